#!/usr/bin/env bash
# Times the PDF kit as a whole process (pdforvel-kit) against the tool a user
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
fixtures=$build/bench/pdforvel-bench-fixtures
dpi=150

for needed in "$kit" "$fixtures" /usr/bin/time; do
  [ -x "$needed" ] || { echo "compare.sh: $needed is missing (make build; GNU time)" >&2; exit 1; }
done
for tool in qpdf pdftoppm pdftotext; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$fixtures" "$work"

# run_once SAMPLES COMMAND...: runs the command, appending "seconds kilobytes"
# to SAMPLES when a file is given.
run_once() {
  local samples=$1
  shift
  local start=$EPOCHREALTIME
  if ! /usr/bin/time -f %M -o "$work/peak" "$@" >"$work/log" 2>&1; then
    echo "compare.sh: failed: $*" >&2
    cat "$work/log" >&2
    return 1
  fi
  local end=$EPOCHREALTIME
  [ -z "$samples" ] || awk -v s="$start" -v e="$end" -v k="$(tail -n 1 "$work/peak")" \
    'BEGIN { printf "%.6f %d\n", e - s, k }' >>"$samples"
}

# median COLUMN FILE
median() {
  cut -d' ' -f"$1" "$2" | sort -g | awk '{ v[NR] = $1 }
    END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# ratio_line WHAT OURS THEIRS GOAL: "what 1.23x (goal <= 1.50x: met)"; a goal
# of - prints the ratio alone.
ratio_line() {
  awk -v what="$1" -v a="$2" -v b="$3" -v goal="$4" 'BEGIN {
    r = (b > 0) ? a / b : 0
    if (goal == "-") printf "    %-7s %6.2fx\n", what, r
    else printf "    %-7s %6.2fx  (goal <= %.2fx: %s)\n", what, r, goal, (r <= goal) ? "met" : "NOT MET" }'
}

# compare TITLE TOOL TIME_GOAL MEMORY_GOAL, with the arrays ours and theirs
# holding the two commands.
compare() {
  local title=$1 tool=$2 time_goal=$3 memory_goal=$4
  : >"$work/ours" && : >"$work/theirs"
  run_once "" "${ours[@]}" && run_once "" "${theirs[@]}"
  for ((i = 0; i < runs; i++)); do
    run_once "$work/ours" "${ours[@]}"
    run_once "$work/theirs" "${theirs[@]}"
  done
  local ot ok tt tk
  ot=$(median 1 "$work/ours") ok=$(median 2 "$work/ours")
  tt=$(median 1 "$work/theirs") tk=$(median 2 "$work/theirs")
  echo "$title"
  awk -v n="$runs" -v tool="$tool" -v ot="$ot" -v ok="$ok" -v tt="$tt" -v tk="$tk" 'BEGIN {
    printf "    %-10s %8.3f s %8.1f MB   (median of %d)\n", "kit", ot, ok / 1024, n
    printf "    %-10s %8.3f s %8.1f MB\n", tool, tt, tk / 1024 }'
  ratio_line time "$ot" "$tt" "$time_goal"
  ratio_line memory "$ok" "$tk" "$memory_goal"
}

# output_sizes OURS THEIRS GOAL: the size ratio of two written files.
output_sizes() {
  local a b
  a=$(stat -c %s "$1") b=$(stat -c %s "$2")
  ratio_line output "$a" "$b" "$3"
  [ "$(qpdf --show-npages "$1")" = "$(qpdf --show-npages "$2")" ] || echo "    the page counts differ" >&2
}

png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}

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
  ours=("$kit" watermark "$work/thousand.pdf" "$work/overlay.pdf" "$work/kit.pdf")
  theirs=(qpdf --warning-exit-0 "$work/thousand.pdf" --overlay "$work/overlay.pdf" -- "$work/qpdf.pdf")
  compare "a PDF watermark on 1000 pages (pdforvel-kit watermark against qpdf --overlay)" qpdf 1.5 -
  output_sizes "$work/kit.pdf" "$work/qpdf.pdf" -
}

if [ -f "$manual" ]; then
  name="the manual ($(qpdf --show-npages "$manual") pages)"
  write "$manual" "$name"
  draw "$manual" "$name"
  text "$manual" "$name"
else
  echo "compare.sh: $manual is missing: synthetic files only" >&2
fi
write "$work/long.pdf" "a synthetic file of 2000 pages"
draw "$work/dense.pdf" "a synthetic dense page"
text "$work/book.pdf" "a synthetic book of 200 pages"
overlay
watermark
