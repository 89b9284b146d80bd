#!/usr/bin/env bash
# The manual imposed 2-up on Letter landscape and written by pdforvel-impose,
# against pdfjam --nup 2x1 --landscape, each as a whole process. The two run
# alternately, RUNS times each after one untimed run each; printed are the
# medians of time and peak memory and their ratios to pdfjam's, then a page
# removal the sheets follow and the re-imposing alone, timed inside
# pdforvel-impose.
#
# The memory the sheets take beyond the plain export of the same file
# (pdforvel-export pdf), the two alternated alike: the sheets place the
# pages written, and should hold little more than the export does.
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
theirs=("$exporter" pdf "$manual" "$work/export.pdf")
alternate
echo "$title, against the plain export of the file"
awk -v n="$runs" -v ot="$ot" -v ok="$ok" -v tt="$tt" -v tk="$tk" -v goal="$over_export_goal" 'BEGIN {
  printf "    %-10s %8.3f s %8.1f MB   (median of %d)\n", "2-up", ot, ok / 1024, n
  printf "    %-10s %8.3f s %8.1f MB\n", "export", tt, tk / 1024
  over = (ok - tk) / 1024
  printf "    memory over the export %+8.1f MB  (goal <= %d MB: %s)\n", over, goal, (over <= goal) ? "met" : "NOT MET" }'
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
