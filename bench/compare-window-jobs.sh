#!/usr/bin/env bash
# Outline generation and text linking as a document window runs them
# (pdforvel-window-job: the job started through the window's Tools command,
# its status, spinner and Cancel, its items or links made and drawn), against
# `pdftotext` of the same pages as a whole process, on the reference manual:
# the outline from its contents (pages 2 to 31), the contents' lines linked
# to their pages, and the index's page numbers linked (pages 2336 to 2415,
# two columns). Guessing is off. Ours is the job's time from its start to
# the window's word that it ended, and the processor time of the window's
# process meanwhile; theirs GNU time's wall and user + system time. The two
# sides run in turn, RUNS times each (5 unless told); the medians and their
# ratios are printed, with the longest stall of the window's main thread
# during the job.
#
# usage: bench/compare-window-jobs.sh [BUILD_DIR] [PDF]
#        A window is shown: on $DISPLAY when set (Xvfb for the figures),
#        else offscreen.
set -euo pipefail
export LC_ALL=C
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/compare-functions.sh"
pdf=${2:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
driver=$build/bench/pdforvel-window-job
[ -x "$driver" ] || { echo "compare-window-jobs.sh: $driver is missing (make bench)" >&2; exit 1; }
[ -f "$pdf" ] || { echo "compare-window-jobs.sh: $pdf is missing" >&2; exit 1; }
command -v pdftotext >/dev/null || { echo "compare-window-jobs.sh: pdftotext is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=${RUNS:-5}

contents="2 31 90 50 440 650"
index="2336 2415 90 100 232 600 322 100 200 600"

# One run of ours, appending "wall cpu stall busy made".
ours() {
  local out
  out=$("$driver" "$@" 2>"$work/log") || { echo "compare-window-jobs.sh: $driver failed" >&2; cat "$work/log" >&2; return 1; }
  read -r _ made _ wall _ cpu _ stall _ busy <<<"$out"
  echo "$wall $cpu $stall $busy $made"
}
# One run of theirs, appending "wall cpu".
theirs() {
  /usr/bin/time -f '%e %U %S' -o "$work/time" pdftotext "$@" "$work/out.txt"
  awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$work/time"
}

# job NAME FIRST LAST AREA...
job() {
  local name=$1 first=$2 last=$3
  shift
  : >"$work/ours" && : >"$work/theirs"
  ours "$name" "$pdf" "$@" >/dev/null
  for ((i = 0; i < runs; i++)); do
    ours "$name" "$pdf" "$@" >>"$work/ours"
    theirs -f "$first" -l "$last" "$pdf" >>"$work/theirs"
  done
  local ow oc os ob tw tc
  ow=$(median 1 "$work/ours") oc=$(median 2 "$work/ours") os=$(median 3 "$work/ours") ob=$(median 4 "$work/ours")
  tw=$(median 1 "$work/theirs") tc=$(median 2 "$work/theirs")
  echo "$name, pages $first-$last: made $(awk 'NR == 1 { print $5 }' "$work/ours"); pdftotext read $(tr -cd '\f' <"$work/out.txt" | wc -c) pages (median of $runs)"
  awk -v ow="$ow" -v oc="$oc" -v tw="$tw" -v tc="$tc" 'BEGIN {
    printf "    %-22s %8.3f s wall %8.3f s processor\n", "the window'"'"'s job", ow, oc
    printf "    %-22s %8.3f s wall %8.3f s processor\n", "pdftotext", tw, tc }'
  ratio_line time "$ow" "$tw" 1.5
  ratio_line processor "$oc" "$tc" 1.5
  awk -v s="$os" -v b="$ob" 'BEGIN { printf "    longest stall of the main thread: %.1f ms, of it on the processor %.1f ms\n", s, b }'
}

echo "== Outlines and links in a window, $(basename "$pdf")"
job outline $contents
job contents $contents
job index $index
