#!/usr/bin/env bash
# Times the exports as a whole process (pdforvel-export) against the tool a
# user would otherwise run, on the corpus manual: the whole document to PDF
# against qpdf IN OUT, exploding into one-page files against qpdf
# --split-pages, and 20 pages as PNG against pdftoppm. The two sides run
# alternately, RUNS times each after one untimed run each; printed are the
# medians of wall time and peak memory, their ratios and the goals.
#
# usage: bench/export-compare.sh [BUILD_DIR] [RUNS]
set -euo pipefail
export LC_ALL=C QT_QPA_PLATFORM=offscreen
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
manual=${PDFORVEL_MANUAL:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
exporter=$build/bench/pdforvel-export
dpi=150

for needed in "$exporter" /usr/bin/time "$manual"; do
  [ -e "$needed" ] || { echo "export-compare.sh: $needed is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/compare-functions.sh"

ours=("$exporter" pdf "$manual" "$work/ours.pdf")
theirs=(qpdf --warning-exit-0 "$manual" "$work/qpdf.pdf")
compare "export the manual to PDF (pdforvel-export pdf against qpdf IN OUT)" qpdf 1.2 -
output_sizes "$work/ours.pdf" "$work/qpdf.pdf" -

mkdir -p "$work/ours-files" "$work/theirs-files"
ours=(bash -c 'rm -f "$1"/*; exec "$0" explode "$2" "$1/Manual"' "$exporter" "$work/ours-files" "$manual")
theirs=(bash -c 'rm -f "$1"/*; exec qpdf --warning-exit-0 --split-pages "$2" "$1/Manual.pdf"' qpdf "$work/theirs-files"
        "$manual")
compare "explode the manual into one-page files (against qpdf --split-pages)" qpdf 1.5 -
echo "    files: ours $(ls "$work/ours-files" | wc -l), qpdf $(ls "$work/theirs-files" | wc -l)"

qpdf --warning-exit-0 "$manual" --pages "$manual" 1-20 -- "$work/twenty.pdf"
ours=("$exporter" png "$work/twenty.pdf" "$dpi" "$work/ours-page")
theirs=(pdftoppm -r "$dpi" -png "$work/twenty.pdf" "$work/pdftoppm")
compare "20 pages as PNG at $dpi dpi (pdforvel-export png against pdftoppm -r $dpi -png)" pdftoppm 1.1 -
echo "    first page: ours $(png_size "$work/ours-page 1.png"), pdftoppm $(png_size "$work/pdftoppm-01.png")"
