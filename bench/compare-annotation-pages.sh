#!/usr/bin/env bash
# One page of 100 000 annotations, in the two files bench/make-annotation-pages.sh
# writes (1000 squares listed 100 times over; 100 000 distinct notes):
#   - a script opens and exports the file (`pdforvel --script reopen-export.js`),
#     against `qpdf IN OUT` (goal 2): every annotation is written;
#   - a script lists page 1's annotations, then exports the file
#     (`pdforvel --script list-annotations-export.js`), against the same:
#     every annotation is read, then written (goal: seconds);
#   - the window shows page 1, against the same page without annotations
#     (goal 2), the two launched in turn; pdftoppm -f 1 -l 1 draws the page
#     without annotations for reference (it refuses a page listing more than
#     10 000, which the script checks);
#   - the window open on FILE at Actual Size, zoomed in with View › Zoom In
#     step by step to the largest zoom: each step is timed from the key
#     until the window answers a script sent to it (goal 0.5 s), against the
#     same round trip without a key.
# Alternated runs, RUNS of each after one untimed run; medians.
#
# usage: bench/compare-annotation-pages.sh [BUILD_DIR] [RUNS] [ZOOM_FILE]
#   ZOOM_FILE: the file zoomed into (the corpus's annotations-markup-mix-pdftk.pdf
#   unless given)
set -euo pipefail
export LC_ALL=C
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
zoom_file=${3:-$here/../../shared/corpus/annotations-markup-mix-pdftk.pdf}
pdforvel=$build/src/app/pdforvel
time_goal=2
zoom_goal=0.5

[ -x "$pdforvel" ] || { echo "compare-annotation-pages.sh: $pdforvel is missing (make build)" >&2; exit 1; }
for tool in qpdf pdftoppm xdotool; do
  command -v "$tool" >/dev/null || { echo "compare-annotation-pages.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
source "$here/compare-functions.sh"
source "$here/first-paint-functions.sh"
bash "$here/make-annotation-pages.sh" "$work/files" >/dev/null
files=("$work/files/squares-listed.pdf" "$work/files/notes-distinct.pdf")
plain=$work/files/plain.pdf

# annotations_listed PDF: the entries of the /Annots of the file's page 1.
annotations_listed() {
  local page
  page=$(qpdf --show-pages "$1" | sed -n 's/^page 1: \([0-9]*\) .*/\1/p')
  qpdf --show-object="$page" "$1" | grep -o '/Annots \[[^]]*\]' | grep -o ' R' | wc -l
}

for file in "${files[@]}"; do
  name=$(basename "$file")
  # The settings live in $work, so that the user's stay as they are.
  ours=(env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
    XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" "$pdforvel" --script
    "$here/list-annotations-export.js" "$file" "$work/ours.pdf")
  theirs=(qpdf --warning-exit-0 "$file" "$work/qpdf.pdf")
  compare "$name: list page 1's annotations and export (pdforvel --script against qpdf IN OUT)" qpdf - -
  listed=$("${ours[@]}" | tail -1)
  qpdf --check "$work/ours.pdf" >/dev/null 2>&1 && check=ok || check="NOT OK"
  echo "    listed: $listed; written file: qpdf --check $check, $(qpdf --show-npages "$work/ours.pdf") page(s)"
  ours=("${ours[@]/list-annotations-export.js/reopen-export.js}")
  compare "$name: open and export (pdforvel --script against qpdf IN OUT)" qpdf "$time_goal" -
  "${ours[@]}" >/dev/null
  echo "    page 1 lists $(annotations_listed "$work/ours.pdf") annotation(s) written, $(annotations_listed "$work/qpdf.pdf") by qpdf"
  # pdftoppm ends well, and writes an empty picture, where it cannot make
  # the page.
  pdftoppm -f 1 -l 1 -r 72 -png "$file" "$work/peer" 2>"$work/peer.log" || true
  if grep -q "Failed to create page" "$work/peer.log"; then
    echo "    pdftoppm: $(head -1 "$work/peer.log")"
  else
    echo "    pdftoppm draws page 1"
  fi
done

start_display || { echo "compare-annotation-pages.sh: no X server (Xvfb): skipped" >&2; exit 0; }
trap 'stop_display; rm -rf "$work"' EXIT
as_returning_user "$build"
for file in "${files[@]}"; do
  : >"$work/annotated" && : >"$work/plain"
  first_paint "$pdforvel" "$file" >/dev/null
  first_paint "$pdforvel" "$plain" >/dev/null
  for ((i = 0; i < runs; i++)); do
    first_paint "$pdforvel" "$file" >>"$work/annotated"
    first_paint "$pdforvel" "$plain" >>"$work/plain"
  done
  awk -v name="$(basename "$file")" -v a="$(median_of "$work/annotated")" -v p="$(median_of "$work/plain")" \
    -v g="$time_goal" -v n="$runs" 'BEGIN {
    printf "%s: page 1 shown in the window, from launch (median of %d)\n", name, n
    printf "    %.3f s, without annotations %.3f s: ratio %.2f (goal <= %d: %s)\n", a, p, a / p, g, (a / p <= g) ? "met" : "NOT MET" }'
done
ours=(pdftoppm -f 1 -l 1 -r 72 -png "$plain" "$work/plain-page")
theirs=(pdftoppm -f 1 -l 1 -r 72 -png "$plain" "$work/plain-again")
alternate
echo "    pdftoppm -f 1 -l 1 of the page without annotations: $(awk -v t="$ot" 'BEGIN { printf "%.3f", t }') s"

# answer_time: seconds until the window answers a script sent to it.
answer_time() {
  local start end
  start=$(date +%s.%N)
  XDG_RUNTIME_DIR="$work/runtime" "$pdforvel" --script "$work/answer.js" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}
echo 'console.log(app.documents.length);' >"$work/answer.js"
XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
  XDG_RUNTIME_DIR="$work/runtime" "$pdforvel" "$zoom_file" >/dev/null 2>&1 &
app=$!
trap 'kill $app 2>/dev/null; stop_display; rm -rf "$work"' EXIT
for ((tries = 0; tries < 100; tries++)); do
  window=$(xdotool search --pid "$app" --onlyvisible --name . 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 1
: >"$work/steps" && : >"$work/idle"
for ((i = 0; i <= runs; i++)); do
  xdotool key --window "$window" ctrl+0
  sleep 1
  for ((step = 1; step <= 8; step++)); do
    answer_time >>"$work/idle.$i"
    xdotool key --window "$window" ctrl+plus
    answer_time >>"$work/steps.$i"
    sleep 0.5
  done
  # The first round, untimed.
  if ((i > 0)); then paste "$work/steps.$i" >>"$work/steps.all"; cat "$work/idle.$i" >>"$work/idle"; fi
done
import -window root "$work/zoomed.png" 2>/dev/null && cp "$work/zoomed.png" "${PDFORVEL_BENCH_SHOT:-/dev/null}" || true
echo "$(basename "$zoom_file"): View › Zoom In from Actual Size, until the window answers (median of $runs per step)"
for ((step = 1; step <= 8; step++)); do
  for ((i = 1; i <= runs; i++)); do sed -n "${step}p" "$work/steps.$i"; done >"$work/step"
  awk -v s="$step" -v m="$(median_of "$work/step")" -v g="$zoom_goal" 'BEGIN {
    printf "    step %d: %.3f s (goal <= %.1f: %s)\n", s, m, g, (m <= g) ? "met" : "NOT MET" }'
done
echo "    a script answered without a key: $(median_of "$work/idle") s"
