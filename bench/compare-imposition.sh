#!/usr/bin/env bash
# The manual imposed 2-up on Letter landscape and written by pdforvel-impose,
# against pdfjam --nup 2x1 --landscape, and as a booklet against pdfjam
# --booklet, each as a whole process. The two run alternately, RUNS times
# each after one untimed run each; printed are the medians of time and peak
# memory and their ratios to pdfjam's, with both files checked, then a page
# removal the sheets follow and the re-imposing alone, timed inside
# pdforvel-impose.
#
# The memory the sheets take beyond the plain export of the same file
# (pdforvel-export pdf), 2-up and as a booklet of one signature, each
# alternated with the export alike: the sheets place the pages written, and
# should hold little more than the export does. Both sides' files are
# checked: their page counts, qpdf --check, and a side of the sheets drawn
# against the export's pages it holds, drawn and fitted to their halves.
#
# pdfjam comes with TeX Live (Debian: texlive-extra-utils), far too large for
# the setup script: where it is missing only our side is measured.
#
# usage: bench/compare-imposition.sh [BUILD_DIR] [RUNS]
set -euo pipefail
export LC_ALL=C
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/compare-functions.sh"
manual=${PDFORVEL_MANUAL:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
driver=$build/bench/pdforvel-impose
exporter=$build/bench/pdforvel-export
reimpose_goal=0.1
over_export_goal=64 # MB

for program in "$driver" "$exporter"; do
  [ -x "$program" ] || { echo "compare-imposition.sh: $program is missing (make bench)" >&2; exit 1; }
done
[ -f "$manual" ] || { echo "compare-imposition.sh: $manual is missing: skipped" >&2; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ours=("$driver" "$manual" "$work/ours.pdf")
title="$(qpdf --show-npages "$manual") pages imposed 2-up on Letter landscape and written"
if command -v pdfjam >/dev/null; then
  theirs=(pdfjam --nup 2x1 --landscape --paper letterpaper --outfile "$work/pdfjam.pdf" "$manual")
  compare "$title" pdfjam 1.0 -
  output_sizes "$work/ours.pdf" "$work/pdfjam.pdf" -
  ours=("$driver" --booklet "$manual" "$work/ours-booklet.pdf")
  theirs=(pdfjam --booklet true --landscape --paper letterpaper --outfile "$work/pdfjam-booklet.pdf" "$manual")
  compare "$(qpdf --show-npages "$manual") pages imposed as a booklet on Letter landscape and written" pdfjam 1.0 -
  output_sizes "$work/ours-booklet.pdf" "$work/pdfjam-booklet.pdf" -
else
  echo "compare-imposition.sh: pdfjam is missing (texlive-extra-utils): our side alone" >&2
  : >"$work/ours"
  run_once "" "${ours[@]}"
  for ((i = 0; i < runs; i++)); do
    run_once "$work/ours" "${ours[@]}"
  done
  echo "$title"
  awk -v n="$runs" -v t="$(median 1 "$work/ours")" -v k="$(median 2 "$work/ours")" \
    'BEGIN { printf "    %-10s %8.3f s %8.1f MB   (median of %d)\n", "kit", t, k / 1024, n }'
fi
pages=$(qpdf --show-npages "$manual")
# checked FILE PAGES: "N pages, qpdf --check clean", or what is wrong.
checked() {
  local count
  count=$(qpdf --show-npages "$1" 2>/dev/null || echo 0)
  printf '%s pages%s, qpdf --check %s' "$count" "$([ "$count" = "$2" ] || echo " (NOT $2)")" \
    "$(qpdf --check "$1" >/dev/null 2>&1 && echo clean || echo FAILED)"
}
# shows SHEETS SIDE LEFT RIGHT: whether the side of the sheets' file, drawn
# by pdftoppm, is the two pages of the plain export drawn, each fitted to its
# half ("same"), with the RMSE of the difference (0 to 1; ImageMagick).
shows() {
  pdftoppm -r 72 -png -singlefile -f "$2" -l "$2" "$1" "$work/side"
  local page
  for page in "$3" "$4"; do
    pdftoppm -r 72 -png -singlefile -f "$page" -l "$page" "$work/export.pdf" "$work/page-$page"
  done
  convert \( -size 396x612 xc:white \( "$work/page-$3.png" -resize 396x612 \) -gravity center -composite \) \
    \( -size 396x612 xc:white \( "$work/page-$4.png" -resize 396x612 \) -gravity center -composite \) \
    +append "$work/expected.png"
  local error
  # compare exits with 1 where the pictures differ at all.
  error=$(compare -metric RMSE "$work/side.png" "$work/expected.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p' || true)
  awk -v e="$error" -v s="$2" -v l="$3" -v r="$4" \
    'BEGIN { printf "side %d shows pages %d and %d: RMSE %.4f, %s", s, l, r, e, (e != "" && e < 0.04) ? "same" : "DIFFERENT" }'
}
for layout in 2-up booklet; do
  option=()
  [ "$layout" = booklet ] && option=(--booklet)
  ours=("$driver" "${option[@]}" "$manual" "$work/$layout.pdf")
  theirs=("$exporter" pdf "$manual" "$work/export.pdf")
  alternate
  echo "$pages pages imposed $layout on Letter landscape and written, against the plain export of the file"
  awk -v n="$runs" -v what="$layout" -v ot="$ot" -v ok="$ok" -v tt="$tt" -v tk="$tk" -v goal="$over_export_goal" 'BEGIN {
    printf "    %-10s %8.3f s %8.1f MB   (median of %d)\n", what, ot, ok / 1024, n
    printf "    %-10s %8.3f s %8.1f MB\n", "export", tt, tk / 1024
    over = (ok - tk) / 1024
    printf "    memory over the export %+8.1f MB  (goal <= %d MB: %s)\n", over, goal, (over <= goal) ? "met" : "NOT MET" }'
  echo "    $layout: $(checked "$work/$layout.pdf" $(((pages + 3) / 4 * 2)))"
  echo "    export: $(checked "$work/export.pdf" "$pages")"
  # The back of the first sheet: pages 3 and 4 side by side, or folded
  # the second and the last.
  if [ "$layout" = booklet ]; then
    echo "    $(shows "$work/$layout.pdf" 2 2 "$pages")"
  else
    echo "    $(shows "$work/$layout.pdf" 2 3 4)"
  fi
done
# The driver's own timings of the last runs, from its output.
: >"$work/inside"
for ((i = 0; i < runs; i++)); do
  "$driver" "$manual" "$work/ours.pdf" >>"$work/inside" 2>/dev/null
done
echo "    sheets $(qpdf --show-npages "$work/ours.pdf"), qpdf --check: $(qpdf --check "$work/ours.pdf" >/dev/null 2>&1 && echo clean || echo FAILED)"
awk -v i="$(median 2 "$work/inside")" -v w="$(median 4 "$work/inside")" \
  'BEGIN { printf "    inside: impose %.3f s, write %.3f s\n", i, w }'
awk -v r="$(median 6 "$work/inside")" 'BEGIN { printf "    page removal, sheets following %8.3f s\n", r }'
awk -v r="$(median 8 "$work/inside")" -v g="$reimpose_goal" \
  'BEGIN { printf "    re-impose after a page removal %8.3f s  (goal <= %.2f s: %s)\n", r, g, (r <= g) ? "met" : "NOT MET" }'
