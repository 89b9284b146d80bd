#!/usr/bin/env bash
# Times the PDF kit as a whole process (pdforvel-kit; the editor's watermark:
# pdforvel-watermark) against the tool a user
# would otherwise run, both doing the same work to the same output, on the
# corpus manual and on synthetic files. The two sides run alternately, RUNS
# times each after one untimed run each that warms the page cache; printed
# are the medians of wall time and of peak memory (GNU time's maximum
# resident set size), their ratios and the goals.
#
# usage: bench/compare.sh [BUILD_DIR] [RUNS]
# PDFORVEL_MANUAL names another long real-world file than the corpus manual.
set -euo pipefail
export LC_ALL=C # decimal points in EPOCHREALTIME and awk
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
manual=${PDFORVEL_MANUAL:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
kit=$build/bench/pdforvel-kit
watermarker=$build/bench/pdforvel-watermark
fixtures=$build/bench/pdforvel-bench-fixtures
dpi=150

for needed in "$kit" "$watermarker" "$fixtures" /usr/bin/time; do
  [ -x "$needed" ] || { echo "compare.sh: $needed is missing (make build; GNU time)" >&2; exit 1; }
done
for tool in qpdf pdftoppm pdftotext; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$fixtures" "$work"

source "$here/compare-functions.sh"

# write IN NAME
write() {
  ours=("$kit" write "$1" "$work/kit.pdf")
  theirs=(qpdf --warning-exit-0 "$1" "$work/qpdf.pdf")
  compare "write $2 (pdforvel-kit write against qpdf IN OUT)" qpdf 1.2 2
  output_sizes "$work/kit.pdf" "$work/qpdf.pdf" 1.1
}

# draw IN NAME
draw() {
  ours=("$kit" draw "$1" 1 "$dpi" "$work/kit.png")
  theirs=(pdftoppm -f 1 -l 1 -r "$dpi" -cropbox -png -singlefile "$1" "$work/pdftoppm")
  compare "draw page 1 of $2 at $dpi dpi (pdforvel-kit draw against pdftoppm -f 1 -l 1)" pdftoppm 1.5 -
  [ "$(png_size "$work/kit.png")" = "$(png_size "$work/pdftoppm.png")" ] ||
    echo "    the pictures differ in size: $(png_size "$work/kit.png") against $(png_size "$work/pdftoppm.png")"
}

# draw_ppm IN NAME: as draw, written uncompressed, so that what comes before
# the page is drawn is not hidden behind the PNG encoder.
draw_ppm() {
  ours=("$kit" draw "$1" 1 "$dpi" "$work/kit.ppm")
  theirs=(pdftoppm -f 1 -l 1 -r "$dpi" -cropbox -singlefile "$1" "$work/pdftoppm")
  compare "draw page 1 of $2 at $dpi dpi as PPM (pdforvel-kit draw against pdftoppm -f 1 -l 1)" pdftoppm 1.5 -
  [ "$(head -c 20 "$work/kit.ppm" | sed -n 2p)" = "$(head -c 20 "$work/pdftoppm.ppm" | sed -n 2p)" ] ||
    echo "    the pictures differ in size"
}

# text IN NAME
text() {
  ours=("$kit" text "$1" "$work/kit.txt")
  theirs=(pdftotext "$1" "$work/pdftotext.txt")
  compare "text of $2 (pdforvel-kit text against pdftotext)" pdftotext 1.5 2
  echo "    words: kit $(wc -w <"$work/kit.txt"), pdftotext $(wc -w <"$work/pdftotext.txt")"
}

overlay() {
  ours=("$kit" overlay "$work/long.pdf" "$work/overlay.pdf" "$work/kit.pdf")
  theirs=(qpdf --warning-exit-0 "$work/long.pdf" --overlay "$work/overlay.pdf" --to=1-z --from= --repeat=1 --
          "$work/qpdf.pdf")
  compare "overlay one page onto 2000 (pdforvel-kit overlay against qpdf --overlay)" qpdf 1.5 2
  output_sizes "$work/kit.pdf" "$work/qpdf.pdf" 1.1
}

watermark() {
  ours=("$watermarker" "$work/thousand.pdf" "$work/overlay.pdf" "$work/kit.pdf")
  # Without --repeat qpdf overlays the one page on page 1 alone.
  theirs=(qpdf --warning-exit-0 "$work/thousand.pdf" --overlay "$work/overlay.pdf" --to=1-z --from= --repeat=1 --
          "$work/qpdf.pdf")
  compare "a PDF watermark on 1000 pages (pdforvel-watermark against qpdf --overlay)" qpdf 1.5 -
  output_sizes "$work/kit.pdf" "$work/qpdf.pdf" -
}

if [ -f "$manual" ]; then
  name="the manual ($(qpdf --show-npages "$manual") pages)"
  write "$manual" "$name"
  draw "$manual" "$name"
  draw_ppm "$manual" "$name"
  text "$manual" "$name"
else
  echo "compare.sh: $manual is missing: synthetic files only" >&2
fi
write "$work/long.pdf" "a synthetic file of 2000 pages"
draw "$work/dense.pdf" "a synthetic dense page"
text "$work/book.pdf" "a synthetic book of 200 pages"
overlay
watermark
