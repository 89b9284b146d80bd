#!/usr/bin/env bash
# What the crash handler and the check for an unseen crash report add to a
# launch: pdforvel-crash-check started with and without them, in batches of 20
# launches whose time is divided by 20 (one launch is too short to time against
# the machine's noise), RUNS batches of each side alternately after one untimed
# batch of each, over a report folder of 20 old reports. Printed are the
# medians and their difference against the goal of 5 ms.
#
# usage: bench/compare-crash-check.sh [BUILD_DIR] [RUNS]
set -euo pipefail
export LC_ALL=C
build=${1:-build}
runs=${2:-7}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/compare-functions.sh"
driver=$build/bench/pdforvel-crash-check
goal_ms=5

[ -x "$driver" ] || { echo "compare-crash-check.sh: $driver is missing (make build)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME=$work/state
reports=$XDG_STATE_HOME/PDFOrvel/CrashReports
mkdir -p "$reports"
for ((i = 1; i <= 20; i++)); do
  printf 'Process: pdforvel\nSignal: 11\n' >"$reports/pdforvel_2026-01-$(printf %02d "$i")T000000Z.crash"
  touch -d "2026-01-$(printf %02d "$i")" "$reports/pdforvel_2026-01-$(printf %02d "$i")T000000Z.crash"
done

# batch SAMPLES ARGS...: 20 launches of the driver, appending the time of one.
batch() {
  local samples=$1
  shift
  local start=$EPOCHREALTIME
  for ((n = 0; n < 20; n++)); do
    "$driver" "$@" || { echo "compare-crash-check.sh: the driver failed" >&2; exit 1; }
  done
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", (e - s) / 20 }' >>"$samples"
}

batch /dev/null --with-crash-check && batch /dev/null
: >"$work/with" && : >"$work/without"
for ((i = 0; i < runs; i++)); do
  batch "$work/with" --with-crash-check
  batch "$work/without"
done
with=$(median 1 "$work/with")
without=$(median 1 "$work/without")
echo "a start with and without the crash handler and report check (medians of $runs batches, load $(cut -d' ' -f1 /proc/loadavg))"
awk -v w="$with" -v o="$without" -v g="$goal_ms" 'BEGIN {
  d = (w - o) * 1000
  printf "    with      %8.2f ms\n    without   %8.2f ms\n", w * 1000, o * 1000
  printf "    added     %8.2f ms  (goal <= %d ms: %s)\n", d, g, (d <= g) ? "met" : "NOT MET" }'
