#!/usr/bin/env bash
# How the operations a long document puts to the test grow with it: each as
# whole processes alternated with the tool a user would otherwise run, on
# the corpus manual and on two files qpdf makes from it, the manual four
# times (9660 pages) and 20 000 pages in one flat /Kids array (as qpdf writes
# every page tree). Each side runs RUNS times after one untimed run; printed
# per file and operation are the medians of wall time and of peak memory
# (every process of a side added up: render processes too), the ratios and
# the goals, the output's size against the other side's, and the medians of
# processor time (a render process's too) with their ratio against the time
# goal. Then the growth
# from the manual to 20 000 pages: each side's slope in seconds and MB per
# 1000 pages, their ratio, and the middle file's time against the straight
# line through the two ends (100% is linear).
#
# usage: bench/compare-scale.sh [BUILD_DIR] [RUNS] [OPERATION...]
# OPERATION: export explode text package reopen remove-even page1 (as PNG
# and PPM); all when none is named. PDFORVEL_MANUAL names another long file
# than the manual.
set -euo pipefail
export LC_ALL=C QT_QPA_PLATFORM=offscreen
build=${1:-build}
runs=${2:-5}
shift $(($# > 2 ? 2 : $#))
operations=("$@")
[ ${#operations[@]} -gt 0 ] || operations=(export explode text package reopen remove-even page1)
here=$(cd "$(dirname "$0")" && pwd)
manual=${PDFORVEL_MANUAL:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
kit=$build/bench/pdforvel-kit
exporter=$build/bench/pdforvel-export
saver=$build/bench/pdforvel-package-save
pdforvel=$build/src/app/pdforvel
dpi=150

needed=("$kit" "$exporter" "$saver" /usr/bin/time "$manual")
[[ " ${operations[*]} " =~ " reopen " || " ${operations[*]} " =~ " remove-even " ]] && needed+=("$pdforvel")
for file in "${needed[@]}"; do
  [ -e "$file" ] || { echo "compare-scale.sh: $file is missing (make build; make bench)" >&2; exit 1; }
done
for tool in qpdf pdftotext pdftoppm; do
  command -v "$tool" >/dev/null || { echo "compare-scale.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Headless, whatever instance of the application runs: a runtime folder of
# its own has no socket.
mkdir -m 700 "$work/runtime"
source "$here/compare-functions.sh"
script=(env XDG_RUNTIME_DIR="$work/runtime" "$pdforvel" --script)

pages=$(qpdf --show-npages "$manual")
qpdf --warning-exit-0 --empty --pages "$manual" "$manual" "$manual" "$manual" -- "$work/four.pdf"
copies=()
for ((made = 0; made + pages <= 20000; made += pages)); do copies+=("$manual"); done
((made == 20000)) || copies+=("$manual" "1-$((20000 - made))")
qpdf --warning-exit-0 --empty --pages "${copies[@]}" -- "$work/20000.pdf"
files=("$manual" "$work/four.pdf" "$work/20000.pdf")

# results: "operation pages ours-seconds ours-kB theirs-seconds theirs-kB"
: >"$work/results"

# measure OPERATION PAGES TIME_GOAL MEMORY_GOAL OURS_OUTPUT THEIRS_OUTPUT,
# with the arrays ours and theirs holding the two commands.
measure() {
  local operation=$1 count=$2 time_goal=$3 memory_goal=$4 ours_output=$5 theirs_output=$6
  local ot ok oc tt tk tc
  alternate
  echo "$operation $count $ot $ok $tt $tk" >>"$work/results"
  awk -v op="$operation" -v n="$count" -v ot="$ot" -v ok="$ok" -v tt="$tt" -v tk="$tk" -v tg="$time_goal" \
    -v mg="$memory_goal" -v os="$(du -sb "$ours_output" | cut -f1)" -v ts="$(du -sb "$theirs_output" | cut -f1)" \
    -v oc="$oc" -v tc="$tc" '
    function ratio(a, b, goal) {
      r = (b > 0) ? a / b : 0
      return (goal == "-") ? sprintf("%5.2fx        ", r) : sprintf("%5.2fx (%s %.1f)", r, (r <= goal) ? "met" : "NOT", goal)
    }
    BEGIN {
      printf "%-12s %6d %8.3f %8.3f %s %7.0f %7.0f %s %s %8.3f %8.3f %s\n", op, n, ot, tt, ratio(ot, tt, tg), ok / 1024,
        tk / 1024, ratio(ok, tk, mg), ratio(os, ts, "-"), oc, tc, ratio(oc, tc, tg)
    }'
}

run_operation() { # OPERATION FILE PAGES
  local operation=$1 in=$2 count=$3
  rm -rf "$work/out" "$work/theirs-out" && mkdir -p "$work/out" "$work/theirs-out"
  case $operation in
  export)
    ours=("$exporter" pdf "$in" "$work/out/ours.pdf")
    theirs=(qpdf --warning-exit-0 "$in" "$work/theirs-out/qpdf.pdf")
    measure export "$count" 1.2 - "$work/out/ours.pdf" "$work/theirs-out/qpdf.pdf" ;;
  explode)
    ours=(bash -c 'rm -f "$1"/*; exec "$0" explode "$2" "$1/Page"' "$exporter" "$work/out" "$in")
    theirs=(bash -c 'rm -f "$1"/*; exec qpdf --warning-exit-0 --split-pages "$2" "$1/Page.pdf"' qpdf "$work/theirs-out"
      "$in")
    measure explode "$count" 1.5 - "$work/out" "$work/theirs-out" ;;
  text)
    ours=("$kit" text "$in" "$work/out/ours.txt")
    theirs=(pdftotext "$in" "$work/theirs-out/pdftotext.txt")
    measure text "$count" 1.2 1.5 "$work/out/ours.txt" "$work/theirs-out/pdftotext.txt" ;;
  package)
    ours=(bash -c 'rm -rf "$1"; exec "$0" "$2" "$1"' "$saver" "$work/out/ours.pdfw" "$in")
    theirs=(qpdf --warning-exit-0 "$in" "$work/theirs-out/qpdf.pdf")
    measure package "$count" 1.2 - "$work/out/ours.pdfw" "$work/theirs-out/qpdf.pdf" ;;
  reopen)
    "$saver" "$in" "$work/reopened.pdfw" >/dev/null
    ours=("${script[@]}" "$here/reopen-export.js" "$work/reopened.pdfw" "$work/out/ours.pdf")
    theirs=(qpdf --warning-exit-0 "$in" "$work/theirs-out/qpdf.pdf")
    measure reopen "$count" 1.2 - "$work/out/ours.pdf" "$work/theirs-out/qpdf.pdf"
    rm -rf "$work/reopened.pdfw" ;;
  remove-even)
    ours=("${script[@]}" "$here/remove-even-pages.js" "$in" "$work/out/ours.pdf")
    theirs=(qpdf --warning-exit-0 "$in" --pages "$in" 1-z:odd -- "$work/theirs-out/qpdf.pdf")
    measure remove-even "$count" 1.5 1.5 "$work/out/ours.pdf" "$work/theirs-out/qpdf.pdf" ;;
  page1)
    ours=("$kit" draw "$in" 1 "$dpi" "$work/out/ours.png")
    theirs=(pdftoppm -f 1 -l 1 -r "$dpi" -cropbox -png -singlefile "$in" "$work/theirs-out/pdftoppm")
    measure page1-png "$count" 1.5 - "$work/out/ours.png" "$work/theirs-out/pdftoppm.png"
    # Uncompressed too, so that what comes before the page is drawn is not
    # hidden behind the PNG encoder.
    ours=("$kit" draw "$in" 1 "$dpi" "$work/out/ours.ppm")
    theirs=(pdftoppm -f 1 -l 1 -r "$dpi" -cropbox -singlefile "$in" "$work/theirs-out/pdftoppm")
    measure page1-ppm "$count" 1.5 - "$work/out/ours.ppm" "$work/theirs-out/pdftoppm.ppm" ;;
  *)
    echo "compare-scale.sh: no operation $operation" >&2
    exit 2 ;;
  esac
}

echo "== Growth with the file: pdforvel against qpdf, pdftotext and pdftoppm, medians of $runs"
printf '%-12s %6s %8s %8s %-15s %7s %7s %-15s %-15s %8s %8s %s\n' operation pages ours-s tool-s time ours-MB tool-MB \
  memory output ours-cpu tool-cpu processor
for in in "${files[@]}"; do
  count=$(qpdf --show-npages "$in")
  for operation in "${operations[@]}"; do
    run_operation "$operation" "$in" "$count"
  done
done

echo
echo "== Slopes from $pages to 20000 pages, per 1000 pages; middle: the $((4 * pages))-page time on the straight line (100% linear)"
printf '%-12s %9s %9s %7s %9s %9s %7s %7s\n' operation ours-s tool-s ratio ours-MB tool-MB ratio middle
awk -v small="$pages" -v middle="$((4 * pages))" '
  { t[$1, $2] = $3; m[$1, $2] = $4; qt[$1, $2] = $5; qm[$1, $2] = $6; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
  END {
    span = (20000 - small) / 1000
    for (i = 1; i <= n; i++) {
      op = order[i]
      if (!((op, 20000) in t) || !((op, small) in t)) continue
      os = (t[op, 20000] - t[op, small]) / span; ts = (qt[op, 20000] - qt[op, small]) / span
      om = (m[op, 20000] - m[op, small]) / span / 1024; tm = (qm[op, 20000] - qm[op, small]) / span / 1024
      line = t[op, small] + (t[op, 20000] - t[op, small]) * (middle - small) / (20000 - small)
      printf "%-12s %9.3f %9.3f %6.2fx %9.1f %9.1f %6.2fx %6.0f%%\n", op, os, ts, (ts > 0) ? os / ts : 0, om, tm,
        (tm > 0) ? om / tm : 0, (line > 0 && (op, middle) in t) ? 100 * t[op, middle] / line : 0
    }
  }' "$work/results"
