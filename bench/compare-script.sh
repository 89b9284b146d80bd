#!/usr/bin/env bash
# A script run as a whole process: `pdforvel --script` opens the manual,
# removes every even page and exports the rest, against
# `qpdf IN --pages IN 1-z:odd -- OUT`. The two run alternately, RUNS times
# each after one untimed run each; printed are the medians and the ratios.
#
# usage: bench/compare-script.sh [BUILD_DIR] [RUNS]
set -euo pipefail
export LC_ALL=C
build=${1:-build}
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
manual=${PDFORVEL_MANUAL:-$here/../../shared/corpus/r-reference-manual-2415-pages.pdf}
pdforvel=$build/src/app/pdforvel

[ -x "$pdforvel" ] || { echo "compare-script.sh: $pdforvel is missing (make build)" >&2; exit 1; }
command -v qpdf >/dev/null || { echo "compare-script.sh: qpdf is missing" >&2; exit 1; }
[ -f "$manual" ] || { echo "compare-script.sh: $manual is missing: skipped" >&2; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Headless, whatever instance of the application runs: a runtime folder of
# its own has no socket.
mkdir -m 700 "$work/runtime"
source "$here/compare-functions.sh"

ours=(env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" "$pdforvel" --script "$here/remove-even-pages.js"
  "$manual" "$work/ours.pdf")
theirs=(qpdf --warning-exit-0 "$manual" --pages "$manual" 1-z:odd -- "$work/qpdf.pdf")
compare "Script: remove the even pages of the manual and export the rest" qpdf 1.5 -
echo "    pages: $(qpdf --show-npages "$work/ours.pdf") (qpdf: $(qpdf --show-npages "$work/qpdf.pdf"))"
