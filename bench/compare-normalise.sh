#!/usr/bin/env bash
# Opening the manual turned by qpdf --rotate=+90 (every page rotated) and
# turning its pages upright until the last one is replaced, as a whole
# process (pdforvel-normalise), against qpdf --flatten-rotation on the same
# file, also a whole process. The two sides run alternately, RUNS times each
# after one untimed run each; printed are the medians and their ratio.
#
# usage: bench/compare-normalise.sh [BUILD_DIR] [RUNS]
set -euo pipefail
export LC_ALL=C
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/compare-functions.sh"
manual=${PDFORVEL_MANUAL:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
driver=$build/bench/pdforvel-normalise
goal=1.5

[ -x "$driver" ] || { echo "compare-normalise.sh: $driver is missing (make build)" >&2; exit 1; }
command -v qpdf >/dev/null || { echo "compare-normalise.sh: qpdf is missing" >&2; exit 1; }
[ -f "$manual" ] || { echo "compare-normalise.sh: $manual is missing: skipped" >&2; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
turned=$work/turned.pdf
qpdf --warning-exit-0 "$manual" --rotate=+90 -- "$turned"

# seconds COMMAND...: runs the command, prints its wall time.
seconds() {
  local start=$EPOCHREALTIME
  "$@" >"$work/out" 2>"$work/err"
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", e - s }'
}
ours() { seconds "$driver" "$turned"; }
theirs() { seconds qpdf --warning-exit-0 --flatten-rotation "$turned" "$work/flat.pdf"; }

ours >/dev/null && theirs >/dev/null
"$driver" "$turned" >"$work/summary"
: >"$work/ours" && : >"$work/theirs"
for ((i = 0; i < runs; i++)); do
  ours >>"$work/ours"
  theirs >>"$work/theirs"
done

mine=$(median 1 "$work/ours")
qpdf=$(median 1 "$work/theirs")
echo "open and turn upright every rotated page, until the last is replaced (median of $runs)"
echo "    $(cat "$work/summary")"
awk -v m="$mine" -v q="$qpdf" -v g="$goal" 'BEGIN {
  printf "    pdforvel-normalise           %8.3f s\n", m
  printf "    qpdf --flatten-rotation      %8.3f s\n", q
  printf "    ratio %.2fx  (goal <= %.2fx: %s)\n", m / q, g, (m / q <= g) ? "met" : "NOT MET" }'
