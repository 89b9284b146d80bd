#!/usr/bin/env bash
# Times printing and speech as a whole process against the tool a user would
# otherwise run: the corpus manual printed to a PDF file on A4
# (pdforvel-export print) against qpdf IN OUT, and page 1 of the manual
# rendered to WAV (pdforvel-speech) against espeak-ng -w with its default
# voice and rate, which the synthesizer uses too. The two sides run
# alternately, RUNS times each after one untimed run each; printed are the
# medians of wall time and peak memory, their ratios and the goals.
#
# usage: bench/print-speech-compare.sh [BUILD_DIR] [RUNS]
set -euo pipefail
export LC_ALL=C QT_QPA_PLATFORM=offscreen
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
manual=${PDFORVEL_MANUAL:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
exporter=$build/bench/pdforvel-export
speaker=$build/bench/pdforvel-speech

for needed in "$exporter" "$speaker" /usr/bin/time "$manual" "$(command -v espeak-ng)"; do
  [ -e "$needed" ] || { echo "print-speech-compare.sh: ${needed:-espeak-ng} is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/compare-functions.sh"

ours=("$exporter" print "$manual" "$work/ours.pdf")
theirs=(qpdf --warning-exit-0 "$manual" "$work/qpdf.pdf")
compare "print the manual to a PDF file (pdforvel-export print against qpdf IN OUT)" qpdf 1.5 -
echo "    pages: ours $(qpdf --show-npages "$work/ours.pdf"), qpdf $(qpdf --show-npages "$work/qpdf.pdf")"

pdftotext -f 1 -l 1 "$manual" "$work/page1.txt"
ours=("$speaker" "$work/page1.txt" "$work/ours.wav")
theirs=(espeak-ng -w "$work/espeak.wav" -f "$work/page1.txt")
compare "page 1 of the manual to WAV (pdforvel-speech against espeak-ng -w)" espeak-ng 1.2 -
echo "    sound: ours $(soxi -D "$work/ours.wav" 2>/dev/null || echo ?) s, espeak-ng $(soxi -D "$work/espeak.wav" 2>/dev/null || echo ?) s"
