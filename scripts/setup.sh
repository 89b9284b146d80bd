#!/usr/bin/env bash
# Installs the Debian packages PDFOrvel Pro needs to build, test and run.
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-image-formats-plugins
  libpoppler-qt6-dev libpoppler-cpp-dev poppler-data poppler-utils
  libqpdf-dev qpdf libicu-dev libplist-dev libplist++-dev
  libgif-dev libopenjp2-7-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  ghostscript libreoffice-writer-nogui
  xvfb xauth imagemagick fonts-dejavu-core
  time
)

# One query for all packages: a process per package takes seconds on a busy
# machine, and this runs before every build.
declare -A installed=()
while read -r name status; do
  [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "setup: these packages are missing; run as root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi
echo "setup: installing ${missing[*]}"
# Through env, as sudo drops the caller's environment.
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
