#!/usr/bin/env bash
# Finding a word through the 2415-page manual in a document window
# (pdforvel-find: opening it, showing it, a second for it to settle, and
# finding to the end of the find) against `pdftotext manual - | grep -ci
# word`, both as whole processes, run alternately RUNS times each after one
# untimed run each. Printed are the medians of the wall time and of the
# memory, the peak resident sizes of every process a side starts added up
# (ours: the driver and the render processes it starts; theirs: pdftotext
# and grep), their ratios, and the longest stall of the window's main
# thread while finding with the part of it the process spent on the
# processor. Then, RUNS times more, the window's memory through a session:
# the resident size of the window's process and its render processes once
# settled after opening, after the find, at its highest while exporting the
# document as PDF and after the export (medians).
#
# usage: bench/compare-find.sh [BUILD_DIR] [RUNS] [WORD]
set -euo pipefail
export LC_ALL=C
# A window is shown: offscreen unless a display is asked for.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
build=${1:-build}
runs=${2:-5}
word=${3:-regression}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/compare-functions.sh"
manual=${PDFORVEL_MANUAL:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
driver=$build/bench/pdforvel-find
goal=1.5

[ -x "$driver" ] || { echo "compare-find.sh: $driver is missing (make build)" >&2; exit 1; }
command -v pdftotext >/dev/null || { echo "compare-find.sh: pdftotext is missing" >&2; exit 1; }
[ -f "$manual" ] || { echo "compare-find.sh: $manual is missing: skipped" >&2; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    descendants "$child"
  done
}

# watch_descendants PID: until PID ends, samples the peak resident size of
# every process below it; prints their sum in kilobytes.
watch_descendants() {
  local root=$1 pid hwm
  declare -A peak=()
  while kill -0 "$root" 2>/dev/null; do
    for pid in $(descendants "$root"); do
      hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
      if [ -n "$hwm" ] && ((hwm > ${peak[$pid]:-0})); then peak[$pid]=$hwm; fi
    done
    sleep 0.05
  done
  local sum=0
  for pid in "${!peak[@]}"; do sum=$((sum + peak[$pid])); done
  echo "$sum"
}

# One run each, appending "seconds kilobytes" (ours: and "stall busy").
ours() {
  local start=$EPOCHREALTIME
  /usr/bin/time -f %M -o "$work/peak" "$driver" "$manual" "$word" >"$work/out" 2>"$work/log" &
  local timed=$!
  sleep 0.05
  local driven
  driven=$(pgrep -P "$timed" | head -n 1)
  local children
  children=$(watch_descendants "${driven:-$timed}")
  wait "$timed" || { echo "compare-find.sh: $driver failed" >&2; cat "$work/log" >&2; return 1; }
  local end=$EPOCHREALTIME
  read -r _ matches _ stall _ busy <"$work/out"
  echo "$matches" >"$work/matches"
  awk -v s="$start" -v e="$end" -v k="$(tail -n 1 "$work/peak")" -v c="$children" -v st="$stall" -v b="$busy" \
    'BEGIN { printf "%.6f %d %s %s\n", e - s, k + c, st, b }'
}
theirs() {
  local start=$EPOCHREALTIME
  { /usr/bin/time -f %M -o "$work/peak-pdftotext" pdftotext "$manual" - 2>/dev/null |
    /usr/bin/time -f %M -o "$work/peak-grep" grep -ci "$word" >"$work/lines"; } || true
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" -v a="$(tail -n 1 "$work/peak-pdftotext")" -v b="$(tail -n 1 "$work/peak-grep")" \
    'BEGIN { printf "%.6f %d\n", e - s, a + b }'
}

ours >/dev/null && theirs >/dev/null
: >"$work/ours" && : >"$work/theirs"
for ((i = 0; i < runs; i++)); do
  ours >>"$work/ours"
  theirs >>"$work/theirs"
done

ot=$(median 1 "$work/ours") ok=$(median 2 "$work/ours")
tt=$(median 1 "$work/theirs") tk=$(median 2 "$work/theirs")
echo "find \"$word\" through $(basename "$manual"): $(cat "$work/matches") matches, pdftotext | grep -ci: $(cat "$work/lines") lines (median of $runs)"
awk -v ot="$ot" -v ok="$ok" -v tt="$tt" -v tk="$tk" 'BEGIN {
  printf "    %-18s %8.3f s %8.1f MB\n", "pdforvel-find", ot, ok / 1024
  printf "    %-18s %8.3f s %8.1f MB\n", "pdftotext | grep", tt, tk / 1024 }'
ratio_line time "$ot" "$tt" "$goal"
ratio_line memory "$ok" "$tk" -
awk '{ if ($3 > s) s = $3; if ($4 > b) b = $4 } END {
  printf "    longest stall of the main thread while finding: %.1f ms, of it on the processor at most %.1f ms (goal under 16 ms)\n", s, b }' \
  "$work/ours"

: >"$work/session"
for ((i = 0; i < runs; i++)); do
  "$driver" "$manual" "$word" "$work/export.pdf" 2>"$work/log" | tail -n 1 >>"$work/session" ||
    { echo "compare-find.sh: $driver failed" >&2; cat "$work/log" >&2; exit 1; }
done
echo "the window's resident memory, its render processes included (median of $runs):"
for stage in opened found exporting exported; do
  column=$(awk -v s="$stage" '{ for (i = 1; i < NF; i += 2) if ($i == s) print i + 1; exit }' "$work/session")
  awk -v s="$stage" -v kb="$(median "$column" "$work/session")" 'BEGIN { printf "    %-10s %8.1f MB\n", s, kb / 1024 }'
done
