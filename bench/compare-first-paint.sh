#!/usr/bin/env bash
# How soon the window shows page 1 of the manual: pdforvel launched RUNS
# times on an X server of its own (after one untimed launch), each time until
# its first paint of the page's rendering, with the settings of a user who
# has answered the first-run questions; printed are the times from launch
# and their median against the goal, and the median of the main thread's
# processor time up to that paint.
#
# Given BASE_BUILD_DIR, a build of an earlier version, the two builds are
# launched in turn, RUNS times each, and the medians are compared: a change
# to the window may cost at most a tenth over the base. A build from before
# the window had its side pane and lists (commit 6dccb33) is made with
#   git worktree add ../before 6dccb33 && cd ../before &&
#   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
#   cmake --build build --target pdforvel pdforvel-bench-fixtures
#
# usage: bench/compare-first-paint.sh [BUILD_DIR] [RUNS] [IN.pdf] [BASE_BUILD_DIR]
set -euo pipefail
export LC_ALL=C
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
input=${3:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
base=${4:-}
goal=0.2
base_goal=1.1
source "$here/first-paint-functions.sh"

for dir in "$build" ${base:+"$base"}; do
  [ -x "$dir/src/app/pdforvel" ] || { echo "compare-first-paint.sh: $dir/src/app/pdforvel is missing (make build)" >&2; exit 1; }
done
[ -f "$input" ] || { echo "compare-first-paint.sh: $input is missing: skipped" >&2; exit 0; }
root=$(mktemp -d)
work=$root
trap 'rm -rf "$root"' EXIT
start_display || { echo "compare-first-paint.sh: no X server (Xvfb): skipped" >&2; exit 0; }
trap 'stop_display; rm -rf "$root"' EXIT

# Each build keeps its settings, samples and log in a folder of its own.
sides=(ours)
[ -n "$base" ] && sides+=(base)
build_of() { if [ "$1" = ours ]; then echo "$build"; else echo "$base"; fi; }
for side in "${sides[@]}"; do
  work=$root/$side
  mkdir -p "$work"
  as_returning_user "$(build_of "$side")"
  first_paint "$(build_of "$side")/src/app/pdforvel" "$input" >/dev/null
  : >"$work/samples"
  : >"$work/processor"
done
for ((i = 0; i < runs; i++)); do
  for side in "${sides[@]}"; do
    work=$root/$side
    first_paint "$(build_of "$side")/src/app/pdforvel" "$input" >>"$work/samples"
    last_paint_processor_time >>"$work/processor"
  done
done
work=$root

ours=$(median_of "$root/ours/samples")
awk -v n="$runs" -v name="$(basename "$input")" -v m="$ours" -v g="$goal" \
  -v all="$(paste -sd' ' "$root/ours/samples")" -v p="$(median_of "$root/ours/processor")" 'BEGIN {
  printf "first paint of %s from launch (pdforvel under Xvfb), median of %d\n", name, n
  printf "    %.3f s  (goal <= %.2f s: %s)   runs: %s\n", m, g, (m <= g) ? "met" : "NOT MET", all
  printf "    main thread processor time up to it: %.3f s\n", p }'
[ -n "$base" ] || exit 0
theirs=$(median_of "$root/base/samples")
awk -v m="$theirs" -v o="$ours" -v g="$base_goal" -v all="$(paste -sd' ' "$root/base/samples")" -v b="$base" 'BEGIN {
  printf "base build %s, launched in turn with it\n", b
  printf "    %.3f s   runs: %s\n", m, all
  printf "    ratio %.2f (goal <= %.1f: %s)\n", o / m, g, (o / m <= g) ? "met" : "NOT MET" }'
