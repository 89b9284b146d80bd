#!/usr/bin/env bash
# The fonts of a 50-page selection of the manual, read as the inspector's
# fonts pane reads them (pdforvel-fonts: opening the file, selecting the
# pages' whole text, reading its distinct fonts on a worker to the last
# delivery), against `pdftotext -f A -l B` and `pdffonts -f A -l B` of the
# same pages, all as whole processes, run alternately RUNS times each after
# one untimed run each. Printed are the medians of the wall time and of the
# peak memory, and the ratios to each tool.
#
# usage: bench/compare-fonts.sh [BUILD_DIR] [RUNS] [FIRST]
set -euo pipefail
export LC_ALL=C
build=${1:-build}
runs=${2:-5}
first=${3:-1001}
last=$((first + 49))
here=$(cd "$(dirname "$0")" && pwd)
source "$here/compare-functions.sh"
manual=${PDFORVEL_MANUAL:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
driver=$build/bench/pdforvel-fonts
goal=1.5

[ -x "$driver" ] || { echo "compare-fonts.sh: $driver is missing (make build)" >&2; exit 1; }
for tool in pdftotext pdffonts; do
  command -v "$tool" >/dev/null || { echo "compare-fonts.sh: $tool is missing" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "compare-fonts.sh: GNU time (/usr/bin/time) is missing" >&2; exit 1; }
[ -f "$manual" ] || { echo "compare-fonts.sh: $manual is missing: skipped" >&2; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ours=("$driver" "$manual" "$first" "$last")
text=(pdftotext -f "$first" -l "$last" "$manual" "$work/pages.txt")
fonts=(pdffonts -f "$first" -l "$last" "$manual")

run_once "" "${ours[@]}" && run_once "" "${text[@]}" && run_once "" "${fonts[@]}"
: >"$work/ours" && : >"$work/text" && : >"$work/fonts"
for ((i = 0; i < runs; i++)); do
  run_once "$work/ours" "${ours[@]}"
  run_once "$work/text" "${text[@]}"
  run_once "$work/fonts" "${fonts[@]}"
done
summary=$("${ours[@]}")

ot=$(median 1 "$work/ours") ok=$(median 2 "$work/ours")
tt=$(median 1 "$work/text") tk=$(median 2 "$work/text")
ft=$(median 1 "$work/fonts") fk=$(median 2 "$work/fonts")
echo "fonts of pages $first to $last of the manual (median of $runs): $summary"
awk -v ot="$ot" -v ok="$ok" -v tt="$tt" -v tk="$tk" -v ft="$ft" -v fk="$fk" 'BEGIN {
  printf "    %-10s %8.3f s %8.1f MB\n", "pdforvel", ot, ok / 1024
  printf "    %-10s %8.3f s %8.1f MB\n", "pdftotext", tt, tk / 1024
  printf "    %-10s %8.3f s %8.1f MB\n", "pdffonts", ft, fk / 1024 }'
echo "  against pdftotext"
ratio_line time "$ot" "$tt" "$goal"
ratio_line memory "$ok" "$tk" -
echo "  against pdffonts"
ratio_line time "$ot" "$ft" -
ratio_line memory "$ok" "$fk" -
