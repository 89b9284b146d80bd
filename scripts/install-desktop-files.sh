#!/usr/bin/env bash
# Tells the desktop about PDFOrvel Pro: the document package type (a folder
# named *.pdfw that is one document) and the application that opens it and
# PDFs, started as BINARY, so that a file manager opens a package with it.
# Installs for the user, or for everyone when run as root, into SHARE when
# given. Idempotent and quiet: nothing is written, and no database updated,
# when the files are there already.
#   install-desktop-files.sh BINARY [SHARE]
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 BINARY [SHARE]" >&2
  exit 2
fi
binary=$(realpath -m "$1")
resources="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/resources/desktop"
if [ $# -ge 2 ]; then
  share=$2
elif [ "$(id -u)" -eq 0 ]; then
  share=/usr/local/share
else
  share=${XDG_DATA_HOME:-$HOME/.local/share}
fi

# Writes content to target unless it holds it already; true when written.
write_if_changed() {
  local content=$1 target=$2
  if [ -f "$target" ] && [ "$(cat "$target")" = "$content" ]; then
    return 1
  fi
  mkdir -p "$(dirname "$target")"
  printf '%s\n' "$content" >"$target"
}

if write_if_changed "$(cat "$resources/pdforvel-package.xml")" "$share/mime/packages/pdforvel.xml" &&
  command -v update-mime-database >/dev/null 2>&1; then
  update-mime-database "$share/mime" >/dev/null 2>&1 || true
fi

# The command is quoted as desktop entries quote: the path may hold spaces,
# and ", `, $ and \ are escaped.
escaped=$(printf '%s' "$binary" | sed 's/[\\"`$]/\\&/g')
template=$(cat "$resources/pdforvel.desktop.in")
if write_if_changed "${template//@PDFORVEL@/\"$escaped\"}" "$share/applications/pdforvel.desktop" &&
  command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database -q "$share/applications" >/dev/null 2>&1 || true
fi
