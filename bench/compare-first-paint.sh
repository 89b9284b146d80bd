#!/usr/bin/env bash
# How soon the window shows page 1 of the manual: pdforvel launched RUNS
# times on an X server of its own (after one untimed launch), each time until
# its first paint of the page's rendering, with the settings of a user who
# has answered the first-run questions; printed are the times from launch
# and their median against the goal, and the median of the main thread's
# processor time up to that paint.
#
# usage: bench/compare-first-paint.sh [BUILD_DIR] [RUNS] [IN.pdf]
set -euo pipefail
export LC_ALL=C
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
input=${3:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
app=$build/src/app/pdforvel
goal=0.2
source "$here/first-paint-functions.sh"

[ -x "$app" ] || { echo "compare-first-paint.sh: $app is missing (make build)" >&2; exit 1; }
[ -f "$input" ] || { echo "compare-first-paint.sh: $input is missing: skipped" >&2; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start_display || { echo "compare-first-paint.sh: no X server (Xvfb): skipped" >&2; exit 0; }
as_returning_user "$build"

first_paint "$app" "$input" >/dev/null
: >"$work/samples"
: >"$work/processor"
for ((i = 0; i < runs; i++)); do
  first_paint "$app" "$input" >>"$work/samples"
  last_paint_processor_time >>"$work/processor"
done
awk -v n="$runs" -v name="$(basename "$input")" -v m="$(median_of "$work/samples")" -v g="$goal" \
  -v all="$(paste -sd' ' "$work/samples")" -v p="$(median_of "$work/processor")" 'BEGIN {
  printf "first paint of %s from launch (pdforvel under Xvfb), median of %d\n", name, n
  printf "    %.3f s  (goal <= %.2f s: %s)   runs: %s\n", m, g, (m <= g) ? "met" : "NOT MET", all
  printf "    main thread processor time up to it: %.3f s\n", p }'
