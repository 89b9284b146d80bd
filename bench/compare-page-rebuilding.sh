#!/usr/bin/env bash
# Merging two of the manual's pages, splitting one and detaching one, and
# undoing each, timed inside pdforvel-page-rebuilding from the command to its
# end on the manual as opened. Given the driver of another build, the two
# run alternately and the ratios are printed. RUNS times each after one
# untimed run each; printed are the medians.
#
# usage: bench/compare-page-rebuilding.sh [BUILD_DIR] [RUNS] [BASE_DRIVER]
set -euo pipefail
export LC_ALL=C
build=${1:-build}
runs=${2:-5}
base=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/compare-functions.sh"
manual=${PDFORVEL_MANUAL:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
driver=$build/bench/pdforvel-page-rebuilding

[ -x "$driver" ] || { echo "compare-page-rebuilding.sh: $driver is missing (make build)" >&2; exit 1; }
[ -f "$manual" ] || { echo "compare-page-rebuilding.sh: $manual is missing: skipped" >&2; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sides=(ours)
[ -n "$base" ] && sides+=(base)
run() { if [ "$1" = ours ]; then "$driver" "$manual"; else "$base" "$manual"; fi 2>"$work/$1.log"; }
for side in "${sides[@]}"; do run "$side" >/dev/null && : >"$work/$side"; done
for ((i = 0; i < runs; i++)); do
  for side in "${sides[@]}"; do run "$side" >>"$work/$side"; done
done

echo "merge two pages, split one, detach one of $(qpdf --show-npages "$manual" 2>/dev/null || echo the) pages, and undo (median of $runs)"
for side in "${sides[@]}"; do
  echo "  $side: $(cat "$work/$side.log")"
  printf '    %-6s' "$side"
  for column in 2 4 6 8 10 12; do printf ' %s %.3f s' "$(awk -v c=$((column - 1)) 'NR == 1 { print $c }' "$work/$side")" \
    "$(median "$column" "$work/$side")"; done
  echo
done
if [ -n "$base" ]; then
  for column in 2 6 10; do
    ratio_line "$(awk -v c=$((column - 1)) 'NR == 1 { print $c }' "$work/ours")" "$(median "$column" "$work/ours")" \
      "$(median "$column" "$work/base")" -
  done
fi
