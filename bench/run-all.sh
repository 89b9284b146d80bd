#!/usr/bin/env bash
# Runs every benchmark program of a build folder, offscreen.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program"
done
