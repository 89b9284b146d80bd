#!/usr/bin/env bash
# All text of a PDF exported from a window as a user does it, against
# `pdftotext` of the same file as a whole process. The application opens the
# PDF on an X server of this run's own, with the settings of a user who has
# answered the first-run questions; once page 1 is painted and the window has
# settled, File › Export Text… is clicked with xdotool, a name ending in
# .txt (or .rtf) typed into the panel and Return pressed, and the export runs
# until its file is there. Read from /proc: the window's resident size
# before the export, its peak during the export (its high-water mark reset
# just before), the largest peak of a render process it runs during the
# export, and the window's resident size a second after the export;
# theirs is GNU time's peak of pdftotext. The two sides run in turn, RUNS
# times each (5 unless told); the medians are printed with their ratio, and
# the size and checksum of the text written, to compare with another build's.
#
# The clicks are placed from the window's top left corner as it opens on
# this X server (no window manager): a changed menu needs new places below.
#
# usage: bench/compare-window-text-export.sh [BUILD_DIR] [PDF] [txt|rtf]
set -euo pipefail
export LC_ALL=C
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
pdf=$(realpath "${2:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}")
format=${3:-txt}
runs=${RUNS:-5}
source "$here/first-paint-functions.sh"
source "$here/compare-functions.sh"
app=$build/src/app/pdforvel
[ -x "$app" ] || { echo "compare-window-text-export.sh: $app is missing (make build)" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "compare-window-text-export.sh: xdotool is missing" >&2; exit 1; }
command -v pdftotext >/dev/null || { echo "compare-window-text-export.sh: pdftotext is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start_display || { echo "compare-window-text-export.sh: no X server (Xvfb)" >&2; exit 1; }
as_returning_user "$build"
mkdir -m 700 "$work/runtime"

# File › Export Text…, from the window's top left corner.
file_menu="19 8"
export_text_item="73 273"

status_kb() { # PID FIELD: the field of the process's status, in kilobytes
  awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0
}
children() { # PID: its children, through every thread
  cat /proc/"$1"/task/*/children 2>/dev/null || true
}

# render_peaks PID: until $work/stop is there, the largest high-water mark
# of a child of PID; written to $work/render-peak.
render_peaks() {
  local peak=0 child hwm
  while [ ! -e "$work/stop" ]; do
    for child in $(children "$1"); do
      hwm=$(status_kb "$child" VmHWM)
      ((hwm > peak)) && peak=$hwm
    done
    sleep 0.05
  done
  echo "$peak" >"$work/render-peak"
}

# window_export OUT: one launch; appends "idle-kB peak-kB render-kB seconds".
window_export() {
  local out=$1 pid window x y child start tries
  rm -f "$out" "$work/stop" "$work/first-paint.log"
  PDFORVEL_REPORT_FIRST_PAINT=1 XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" "$app" "$pdf" >/dev/null 2>"$work/first-paint.log" &
  pid=$!
  for ((tries = 0; tries < 600; tries++)); do
    grep -q '^first page painted' "$work/first-paint.log" && break
    sleep 0.05
  done
  # The thumbnails, lists and outline fill in after the first paint.
  sleep 3
  window=$(xdotool search --sync --onlyvisible --pid "$pid" --name "$(basename "$pdf" .pdf)" | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  x=$X y=$Y
  local idle
  idle=$(status_kb "$pid" VmRSS)
  echo 5 >"/proc/$pid/clear_refs"
  for child in $(children "$pid"); do echo 5 >"/proc/$child/clear_refs" 2>/dev/null || true; done
  render_peaks "$pid" &
  local sampler=$!
  read -r dx dy <<<"$file_menu" && xdotool mousemove $((x + dx)) $((y + dy)) click 1
  sleep 0.5
  read -r dx dy <<<"$export_text_item" && xdotool mousemove $((x + dx)) $((y + dy)) click 1
  xdotool search --sync --onlyvisible --name '^Export Text$' >/dev/null
  sleep 0.5
  start=$EPOCHREALTIME
  xdotool type --delay 5 "$out"
  xdotool key Return
  until [ -e "$out" ]; do
    kill -0 "$pid" 2>/dev/null || { echo "compare-window-text-export.sh: the window ended" >&2; return 1; }
    sleep 0.05
  done
  local end=$EPOCHREALTIME peak after
  peak=$(status_kb "$pid" VmHWM)
  touch "$work/stop"
  wait "$sampler"
  # What the window keeps once its export has ended.
  sleep 1
  after=$(status_kb "$pid" VmRSS)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  # Its render processes end once they see it gone.
  sleep 0.5
  awk -v i="$idle" -v p="$peak" -v r="$(cat "$work/render-peak")" -v s="$start" -v e="$end" -v a="$after" \
    'BEGIN { printf "%d %d %d %.3f %d\n", i, p, r, e - s, a }' | tee -a "$work/ours"
}

theirs() {
  /usr/bin/time -f '%M %e' -o "$work/time" pdftotext "$pdf" "$work/theirs.txt"
  awk '{ printf "%d %s\n", $1, $2 }' "$work/time" | tee -a "$work/theirs"
}

: >"$work/ours" && : >"$work/theirs"
echo "each run: the window before, at its peak and its largest render process (kB), seconds, the window after (kB);"
echo "pdftotext's kB, seconds"
for ((i = 0; i < runs; i++)); do
  window_export "$work/ours.$format"
  theirs
done
idle=$(median 1 "$work/ours") peak=$(median 2 "$work/ours") render=$(median 3 "$work/ours")
seconds=$(median 4 "$work/ours") after=$(median 5 "$work/ours")
tk=$(median 1 "$work/theirs") tt=$(median 2 "$work/theirs")
echo "== All text of $(basename "$pdf") exported from a window as .$format (median of $runs)"
awk -v i="$idle" -v p="$peak" -v r="$render" -v s="$seconds" -v a="$after" -v tk="$tk" -v tt="$tt" 'BEGIN {
  printf "    %-34s %8.1f MB\n", "window before the export", i / 1024
  printf "    %-34s %8.1f MB %8.2f s\n", "window at its peak during it", p / 1024, s
  printf "    %-34s %8.1f MB\n", "largest render process meanwhile", r / 1024
  printf "    %-34s %8.1f MB\n", "window a second after the export", a / 1024
  printf "    %-34s %8.1f MB %8.2f s\n", "pdftotext", tk / 1024, tt }'
ratio_line memory "$peak" "$tk" 1.5
ratio_line before "$idle" "$tk" -
# The text written, to compare with another build's.
echo "    written: $(stat -c %s "$work/ours.$format") bytes, sha256 $(sha256sum <"$work/ours.$format" | cut -c1-16)"
