#!/bin/bash
# Makes an input of the package driver from a package folder:
#   make-package-input.sh PACKAGE.pdfw OUTPUT
set -euo pipefail
package=$1 output=$2
archive="$package/main.orveldata" master="$package/master.pdf"
size=$(stat -c %s "$archive")
printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((size & 255)) $((size >> 8 & 255)) $((size >> 16 & 255)) \
  $((size >> 24 & 255)))" >"$output"
cat "$archive" >>"$output"
if [ -f "$master" ]; then cat "$master" >>"$output"; fi
