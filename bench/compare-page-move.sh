#!/usr/bin/env bash
# Moving 1000 of the manual's pages, spread over it, to row 100 through the
# pages list's drop, undoing it, and dropping the same rows into another
# open document, each timed inside pdforvel-page-move, against qpdf writing
# the pages in the moved order (qpdf IN --pages IN ORDER -- OUT) as a whole
# process. The two sides run alternately, RUNS times each after one untimed
# run each; printed are the medians and their ratios to qpdf's time.
#
# usage: bench/compare-page-move.sh [BUILD_DIR] [RUNS]
set -euo pipefail
export LC_ALL=C
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/compare-functions.sh"
manual=${PDFORVEL_MANUAL:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
driver=$build/bench/pdforvel-page-move

[ -x "$driver" ] || { echo "compare-page-move.sh: $driver is missing (make build)" >&2; exit 1; }
command -v qpdf >/dev/null || { echo "compare-page-move.sh: qpdf is missing" >&2; exit 1; }
[ -f "$manual" ] || { echo "compare-page-move.sh: $manual is missing: skipped" >&2; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
order=$("$driver" "$manual" --order)

ours() { "$driver" "$manual" 2>"$work/log"; }
theirs() {
  local start=$EPOCHREALTIME
  qpdf --warning-exit-0 "$manual" --pages "$manual" "$order" -- "$work/qpdf.pdf"
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", e - s }'
}

ours >/dev/null && theirs >/dev/null
: >"$work/ours" && : >"$work/theirs"
for ((i = 0; i < runs; i++)); do
  ours >>"$work/ours"
  theirs >>"$work/theirs"
done

move=$(median 2 "$work/ours") undo=$(median 4 "$work/ours") drop=$(median 6 "$work/ours")
qpdf=$(median 1 "$work/theirs")
echo "move 1000 of $(qpdf --show-npages "$manual") pages to row 100, undo, and drop them into another document (median of $runs)"
echo "    $(grep -v QStandardPaths "$work/log")"
echo "    qpdf --pages, moved order: $qpdf s"
line() {
  awk -v w="$1" -v t="$2" -v q="$qpdf" -v g="$3" 'BEGIN {
    printf "    %-30s %8.3f s  %5.2fx  (goal <= %.2fx: %s)\n", w, t, t / q, g, (t / q <= g) ? "met" : "NOT MET" }'
}
line "move through the drop" "$move" 0.2
line "undo" "$undo" 0.2
line "drop into another document" "$drop" 0.5
