#!/usr/bin/env bash
# The settings sheet's OK with fixed A4 page sizing on the manual (every media
# box set undoably in one step), and its undo, each timed inside
# pdforvel-settings-cascade, against qpdf rewriting the manual as a whole
# process. The two sides run alternately, RUNS times each after one untimed
# run each; printed are the medians and their ratios to qpdf's time.
#
# usage: bench/compare-settings.sh [BUILD_DIR] [RUNS]
set -euo pipefail
export LC_ALL=C
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/compare-functions.sh"
manual=${PDFORVEL_MANUAL:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
driver=$build/bench/pdforvel-settings-cascade
goal=0.2

[ -x "$driver" ] || { echo "compare-settings.sh: $driver is missing (make build)" >&2; exit 1; }
command -v qpdf >/dev/null || { echo "compare-settings.sh: qpdf is missing" >&2; exit 1; }
[ -f "$manual" ] || { echo "compare-settings.sh: $manual is missing: skipped" >&2; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ours() { "$driver" "$manual" 2>"$work/log"; }
theirs() {
  local start=$EPOCHREALTIME
  qpdf --warning-exit-0 "$manual" "$work/qpdf.pdf"
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", e - s }'
}

ours >/dev/null && theirs >/dev/null
: >"$work/ours" && : >"$work/theirs"
for ((i = 0; i < runs; i++)); do
  ours >>"$work/ours"
  theirs >>"$work/theirs"
done

ok=$(median 2 "$work/ours") undo=$(median 4 "$work/ours")
qpdf=$(median 1 "$work/theirs")
echo "settings OK with fixed A4 page sizing, and undo (median of $runs; $(tail -1 "$work/log"))"
echo "    qpdf IN OUT: $qpdf s"
line() {
  awk -v w="$1" -v t="$2" -v q="$qpdf" -v g="$goal" 'BEGIN {
    printf "    %-10s %8.3f s  %5.2fx  (goal <= %.2fx: %s)\n", w, t, t / q, g, (t / q <= g) ? "met" : "NOT MET" }'
}
line "OK" "$ok"
line "undo" "$undo"
