#!/usr/bin/env bash
# Removing 1000 of the manual's pages with the outline and link cascade, and
# undoing it, each timed inside pdforvel-page-removal, against qpdf writing
# the remaining pages (qpdf IN --pages IN RANGES -- OUT) as a whole process.
# The two sides run alternately, RUNS times each after one untimed run each;
# printed are the medians and their ratios to qpdf's time.
#
# usage: bench/compare-page-removal.sh [BUILD_DIR] [RUNS]
set -euo pipefail
export LC_ALL=C
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/compare-functions.sh"
manual=${PDFORVEL_MANUAL:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
driver=$build/bench/pdforvel-page-removal
goal=0.2

[ -x "$driver" ] || { echo "compare-page-removal.sh: $driver is missing (make build)" >&2; exit 1; }
command -v qpdf >/dev/null || { echo "compare-page-removal.sh: qpdf is missing" >&2; exit 1; }
[ -f "$manual" ] || { echo "compare-page-removal.sh: $manual is missing: skipped" >&2; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ranges=$("$driver" "$manual" --ranges)

ours() { "$driver" "$manual" 2>"$work/log"; }
theirs() {
  local start=$EPOCHREALTIME
  qpdf --warning-exit-0 "$manual" --pages "$manual" "$ranges" -- "$work/qpdf.pdf"
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", e - s }'
}

ours >/dev/null && theirs >/dev/null
: >"$work/ours" && : >"$work/theirs"
for ((i = 0; i < runs; i++)); do
  ours >>"$work/ours"
  theirs >>"$work/theirs"
done

read=$(median 2 "$work/ours") remove=$(median 4 "$work/ours") undo=$(median 6 "$work/ours")
both=$(awk '{ print $2 + $4 }' "$work/ours" | sort -g | awk '{ v[NR] = $1 }
  END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
qpdf=$(median 1 "$work/theirs")
echo "remove 1000 of $(qpdf --show-npages "$manual") pages with outline and link cascade, and undo (median of $runs)"
echo "    $(cat "$work/log")"
echo "    qpdf --pages, remaining pages ($(qpdf --show-npages "$work/qpdf.pdf")): $qpdf s"
line() {
  awk -v w="$1" -v t="$2" -v q="$qpdf" -v g="$goal" 'BEGIN {
    printf "    %-26s %8.3f s  %5.2fx  (goal <= %.2fx: %s)\n", w, t, t / q, g, (t / q <= g) ? "met" : "NOT MET" }'
}
line "remove (outline, links read)" "$remove"
line "undo" "$undo"
line "first reading + remove" "$both"
echo "    first reading of the outline and of every page's annotations alone: $read s"
