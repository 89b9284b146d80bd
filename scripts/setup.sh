#!/usr/bin/env bash
# Installs the Debian packages PDFOrvel Pro needs to build, test and run, and
# generates the German locale the tests also run under (its decimal separator
# is ","). Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-image-formats-plugins
  libpoppler-qt6-dev libpoppler-private-dev poppler-data poppler-utils
  libqpdf-dev qpdf libicu-dev libplist-dev libplist++-dev
  libgif-dev libopenjp2-7-dev libfontconfig-dev
  libpulse-dev dbus-daemon
  libcups2-dev cups-daemon cups-client libespeak-ng-dev espeak-ng libsndfile1-dev libasound2-dev sox
  libgtest-dev libgmock-dev libbenchmark-dev
  ghostscript libreoffice-writer-nogui
  xvfb xauth x11-utils imagemagick fonts-dejavu-core locales
  time desktop-file-utils
)
test_locale="de_DE.UTF-8"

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

# "locale -a" spells it de_DE.utf8.
has_test_locale() {
  locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'
}

if [ ${#missing[@]} -eq 0 ] && has_test_locale; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "setup: run as root:" >&2
    [ ${#missing[@]} -eq 0 ] ||
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    has_test_locale ||
      echo "  sed -i 's/^# *\\($test_locale UTF-8\\)/\\1/' /etc/locale.gen && locale-gen" >&2
    exit 1
  fi
else
  SUDO=
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  # Through env, as sudo drops the caller's environment.
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! has_test_locale; then
  echo "setup: generating the $test_locale locale"
  if grep -q "^# *$test_locale UTF-8" /etc/locale.gen 2>/dev/null; then
    $SUDO sed -i "s/^# *\\($test_locale UTF-8\\)/\\1/" /etc/locale.gen
  elif ! grep -q "^$test_locale UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$test_locale UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
