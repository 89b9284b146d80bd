#!/usr/bin/env bash
# The benchmarks of a build folder: the whole-process comparisons with the
# tools a user would otherwise run, then the in-process timings.
set -euo pipefail
build=${1:-build}
bash "$(dirname "$0")/compare.sh" "$build"
bash "$(dirname "$0")/compare-page-removal.sh" "$build"
bash "$(dirname "$0")/compare-page-rebuilding.sh" "$build"
bash "$(dirname "$0")/compare-imposition.sh" "$build"
bash "$(dirname "$0")/compare-page-move.sh" "$build"
bash "$(dirname "$0")/compare-settings.sh" "$build"
bash "$(dirname "$0")/compare-package.sh" "$build"
bash "$(dirname "$0")/compare-first-paint.sh" "$build"
bash "$(dirname "$0")/compare-crash-check.sh" "$build"
bash "$(dirname "$0")/export-compare.sh" "$build"
bash "$(dirname "$0")/print-speech-compare.sh" "$build"
bash "$(dirname "$0")/compare-script.sh" "$build"
bash "$(dirname "$0")/compare-fonts.sh" "$build"
bash "$(dirname "$0")/text-pages.sh" "$build"
bash "$(dirname "$0")/compare-scale.sh" "$build"
export QT_QPA_PLATFORM=offscreen
for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  echo "== in-process: $(basename "$program")"
  "$program"
done
