#!/usr/bin/env bash
# Outline generation from a table of contents, as a whole process, against
# pdftotext reading the same pages: the reference manual's contents (pages
# 2 to 31) with heading guessing off against `pdftotext -f 2 -l 31`, and
# with guessing on (which reads every page an item leads to) against
# pdftotext of the whole file. The two sides run in turn, five times each,
# so that a change in the machine's load falls on both; the medians and
# their ratio are printed.
#
# usage: bench/compare-outline.sh [BUILD_DIR] [PDF]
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

# Times each command once into the file named.
timed() { # file command...
  local file=$1; shift
  /usr/bin/time -f '%e' -o "$work/time" "$@" >/dev/null
  cat "$work/time" >> "$file"
}


compare() { # what goal ours-command -- theirs-command
  local what=$1 goal=$2; shift 2
  local ours=() theirs=()
  while [ "$1" != -- ]; do ours+=("$1"); shift; done
  shift
  theirs=("$@")
  : > "$work/ours"
  : > "$work/theirs"
  for _ in 1 2 3 4 5; do
    timed "$work/ours" "${ours[@]}"
    timed "$work/theirs" "${theirs[@]}"
  done
  local a b
  a=$(median 1 "$work/ours")
  b=$(median 1 "$work/theirs")
  awk -v w="$what" -v a="$a" -v b="$b" -v g="$goal" \
    'BEGIN { r = b > 0 ? a / b : 0; printf "%-40s ours %6.2f s  pdftotext %6.2f s  ratio %.2fx (goal %.1fx)\n", w, a, b, r, g }'
}

echo "== Outline from the table of contents of $(basename "$pdf")"
env QT_QPA_PLATFORM=offscreen "$outline" "$pdf" 2 31 90 50 440 650 0
compare "pages 2-31, guessing off" 1.5 \
  env QT_QPA_PLATFORM=offscreen "$outline" "$pdf" 2 31 90 50 440 650 0 -- pdftotext -f 2 -l 31 "$pdf" "$work/out.txt"
compare "pages 2-31, guessing on" 1.5 \
  env QT_QPA_PLATFORM=offscreen "$outline" "$pdf" 2 31 90 50 440 650 1 -- pdftotext "$pdf" "$work/out.txt"
