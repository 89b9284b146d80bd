#!/usr/bin/env bash
# Times saving a PDF as a document package (pdforvel-package-save, a whole
# process: open, capture, write archive, icon, master and preview, exchange)
# against `qpdf IN OUT` writing the same PDF. The two sides run alternately,
# RUNS times each after one untimed run each; printed are the medians of wall
# time and peak memory (GNU time's maximum resident set size) and their
# ratios against the goals (1.2x time, 2x memory).
#
# Then it reopens: pdforvel shows the saved package and the PDF alternately,
# RUNS times each after one untimed launch each, on an X server of its own,
# each until its first paint of page 1; printed are the medians and their
# ratio against the goal (1.5x). Without pdforvel or Xvfb that part is left
# out.
#
# usage: bench/compare-package.sh [BUILD_DIR] [RUNS] [IN.pdf]
set -euo pipefail
export LC_ALL=C
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
input=${3:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
saver=$build/bench/pdforvel-package-save
app=$build/src/app/pdforvel
source "$here/first-paint-functions.sh"
for needed in "$saver" /usr/bin/time; do
  [ -x "$needed" ] || { echo "compare-package.sh: $needed is missing" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# sample FILE COMMAND...: appends "seconds kilobytes" of one run to FILE.
sample() {
  local file=$1 start end
  shift
  rm -rf "$work/out.pdfw" "$work/out.pdf"
  start=$EPOCHREALTIME
  /usr/bin/time -f %M -o "$work/peak" "$@" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" -v k="$(tail -n 1 "$work/peak")" 'BEGIN { printf "%.6f %d\n", e - s, k }' >>"$file"
}

median() {
  cut -d' ' -f"$1" "$2" | sort -g | awk '{ v[NR] = $1 }
    END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ours=("$saver" "$input" "$work/out.pdfw")
theirs=(qpdf --warning-exit-0 "$input" "$work/out.pdf")
sample /dev/null "${ours[@]}"
sample /dev/null "${theirs[@]}"
: >"$work/ours"
: >"$work/theirs"
for ((i = 0; i < runs; i++)); do
  sample "$work/ours" "${ours[@]}"
  sample "$work/theirs" "${theirs[@]}"
done
awk -v n="$runs" -v ot="$(median 1 "$work/ours")" -v ok="$(median 2 "$work/ours")" \
  -v tt="$(median 1 "$work/theirs")" -v tk="$(median 2 "$work/theirs")" -v name="$(basename "$input")" 'BEGIN {
  printf "save %s as a package (pdforvel-package-save against qpdf IN OUT), medians of %d\n", name, n
  printf "    package  %8.3f s %8.1f MB\n    qpdf     %8.3f s %8.1f MB\n", ot, ok / 1024, tt, tk / 1024
  printf "    time   %6.2fx  (goal <= 1.20x: %s)\n", ot / tt, (ot / tt <= 1.2) ? "met" : "NOT MET"
  printf "    memory %6.2fx  (goal <= 2.00x: %s)\n", ok / tk, (ok / tk <= 2) ? "met" : "NOT MET" }'

[ -x "$app" ] || { echo "compare-package.sh: $app is missing: reopening not timed" >&2; exit 0; }
start_display || { echo "compare-package.sh: no X server (Xvfb): reopening not timed" >&2; exit 0; }
as_returning_user "$build"
"$saver" "$input" "$work/reopened.pdfw" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
first_paint "$app" "$work/reopened.pdfw" >/dev/null
first_paint "$app" "$input" >/dev/null
: >"$work/package-paint" && : >"$work/pdf-paint"
for ((i = 0; i < runs; i++)); do
  first_paint "$app" "$work/reopened.pdfw" >>"$work/package-paint"
  first_paint "$app" "$input" >>"$work/pdf-paint"
done
awk -v n="$runs" -v p="$(median_of "$work/package-paint")" -v f="$(median_of "$work/pdf-paint")" 'BEGIN {
  printf "reopen until page 1 is painted (pdforvel under Xvfb, from launch), medians of %d\n", n
  printf "    package  %8.3f s\n    PDF      %8.3f s\n", p, f
  printf "    time   %6.2fx  (goal <= 1.50x: %s)\n", p / f, (p / f <= 1.5) ? "met" : "NOT MET" }'
