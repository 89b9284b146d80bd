#!/usr/bin/env bash
# Outline generation and text linking, as whole processes, against pdftotext
# reading the same pages, on the reference manual: the outline from its
# contents (pages 2 to 31), the contents' lines linked to their pages, and
# the index's page numbers linked (pages 2336 to 2415, two columns). With
# heading guessing off each is set against `pdftotext` of the pages it
# reads; with guessing on (which also reads every page the items or links
# lead to) against pdftotext of the whole file. The two sides run in turn,
# RUNS times each (5 unless told), so that a change in the machine's load
# falls on both; the medians of time, peak memory and processor time and
# their ratios are printed.
#
# usage: bench/compare-outline.sh [BUILD_DIR] [PDF]
#        RUNS=3 bench/compare-outline.sh    fewer runs
#        GUESS=0 bench/compare-outline.sh   guessing off only
set -euo pipefail
export LC_ALL=C
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/compare-functions.sh"
pdf=${2:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
outline=$build/bench/pdforvel-outline
[ -x "$outline" ] || { echo "compare-outline.sh: $outline is missing (make bench)" >&2; exit 1; }
[ -f "$pdf" ] || { echo "compare-outline.sh: $pdf is missing" >&2; exit 1; }
command -v pdftotext >/dev/null || { echo "compare-outline.sh: pdftotext is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

runs=${RUNS:-5}

# outline_compare WHAT OURS... -- THEIRS...: time and peak memory of each
# side, alternated, against a time goal of 1.5x.
outline_compare() {
  local what=$1; shift
  ours=() theirs=()
  while [ "$1" != -- ]; do ours+=("$1"); shift; done
  shift
  theirs=("$@")
  compare "$what" pdftotext 1.5 - 1.5
  # What the other side read: a form feed ends each page's text.
  echo "    pdftotext read $(tr -cd '\f' <"$work/out.txt" | wc -c) pages"
}

# The job's command: job NAME GUESS FIRST LAST AREA...
job() {
  local name=$1 guess=$2 first=$3 last=$4; shift 4
  echo env QT_QPA_PLATFORM=offscreen "$outline" "$name" "$pdf" "$first" "$last" "$guess" "$@"
}
contents="2 31 90 50 440 650"
index="2336 2415 90 100 232 600 322 100 200 600"

# Paths without spaces: the commands are split on them.
case "$outline$pdf$work" in *" "*) echo "compare-outline.sh: paths with spaces" >&2; exit 1 ;; esac

echo "== Outlines and links of $(basename "$pdf")"
for name in outline contents index; do
  [ "$name" = index ] && pages=$index || pages=$contents
  $(job "$name" 0 $pages)
done
outline_compare "outline, pages 2-31, guessing off" \
  $(job outline 0 $contents) -- pdftotext -f 2 -l 31 "$pdf" "$work/out.txt"
outline_compare "contents links, pages 2-31, guessing off" \
  $(job contents 0 $contents) -- pdftotext -f 2 -l 31 "$pdf" "$work/out.txt"
outline_compare "index links, pages 2336-2415, guessing off" \
  $(job index 0 $index) -- pdftotext -f 2336 -l 2415 "$pdf" "$work/out.txt"
[ "${GUESS:-1}" = 1 ] || exit 0
outline_compare "outline, pages 2-31, guessing on" \
  $(job outline 1 $contents) -- pdftotext "$pdf" "$work/out.txt"
outline_compare "contents links, pages 2-31, guessing on" \
  $(job contents 1 $contents) -- pdftotext "$pdf" "$work/out.txt"
outline_compare "index links, pages 2336-2415, guessing on" \
  $(job index 1 $index) -- pdftotext "$pdf" "$work/out.txt"
