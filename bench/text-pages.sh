#!/usr/bin/env bash
# Text as pages, as a whole process: `pdforvel --script` opens text files of
# 1, 2 and 4 MB, one paragraph without line breaks and one of empty lines
# only, and the time per MB is printed with the peak memory (GNU time) and
# the pages made. Time per MB that stays flat as the text grows is time that
# grows with the text, not faster. Past the page limit the rest of a text is
# left out, and its line says so. Then HTML files of one table each, of
# 1000 rows by 200 cells and 10 000 rows by 10, and of half and a quarter as
# many rows: their time per MB stays flat too.
#
# usage: bench/text-pages.sh [BUILD_DIR]
set -euo pipefail
export LC_ALL=C
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
pdforvel=$build/src/app/pdforvel
[ -x "$pdforvel" ] || { echo "text-pages.sh: $pdforvel is missing (make build)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "text-pages.sh: GNU time (/usr/bin/time) is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Headless, whatever instance of the application runs: a runtime folder of
# its own has no socket.
mkdir -m 700 "$work/runtime"

# head ends the endless `yes` with SIGPIPE, which pipefail would take for a
# failure: the text is made when the file has its size.
make_text() { # kind megabytes file
  local bytes=$(($2 * 1000000))
  if [ "$1" = line ]; then
    yes 'lorem ipsum dolor sit amet' | tr '\n' ' ' | head -c "$bytes" >"$3" || true
  else
    yes '' | head -c "$bytes" >"$3" || true
  fi
  [ "$(stat -c %s "$3")" -eq "$bytes" ] || { echo "text-pages.sh: could not write $3" >&2; exit 1; }
}

echo "== Text as pages (pdforvel --script opens the text)"
printf '%-12s %4s %9s %9s %9s %7s\n' text MB seconds s/MB peak-MB pages
for kind in line empty-lines; do
  for mb in 1 2 4; do
    make_text "$kind" "$mb" "$work/$kind-$mb.txt"
    /usr/bin/time -f '%e %M' -o "$work/time" env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
      "$pdforvel" --script "$here/open-text.js" "$work/$kind-$mb.txt" >"$work/pages"
    read -r seconds kilobytes <"$work/time"
    pages=$(tail -n 1 "$work/pages")
    awk -v k="$kind" -v mb="$mb" -v s="$seconds" -v kb="$kilobytes" -v p="$pages" \
      'BEGIN { printf "%-12s %4d %9.2f %9.2f %9d %7s\n", k, mb, s, s / mb, kb / 1024, p }'
  done
done

make_table() { # rows columns file
  awk -v rows="$1" -v columns="$2" 'BEGIN {
    print "<html><body><table border=1>"
    for (r = 0; r < rows; r++) {
      printf "<tr>"
      for (c = 0; c < columns; c++) printf "<td>r%dc%d</td>", r, c
      print "</tr>"
    }
    print "</table></body></html>"
  }' >"$3"
}

echo "== One HTML table as pages"
printf '%-12s %6s %9s %9s %9s %7s\n' table MB seconds s/MB peak-MB pages
for size in 250x200 500x200 1000x200 2500x10 5000x10 10000x10; do
  make_table "${size%x*}" "${size#*x}" "$work/table-$size.html"
  /usr/bin/time -f '%e %M' -o "$work/time" env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" \
    "$pdforvel" --script "$here/open-text.js" "$work/table-$size.html" >"$work/pages"
  read -r seconds kilobytes <"$work/time"
  pages=$(tail -n 1 "$work/pages")
  awk -v k="$size" -v mb="$(stat -c %s "$work/table-$size.html")" -v s="$seconds" -v kb="$kilobytes" -v p="$pages" \
    'BEGIN { printf "%-12s %6.2f %9.2f %9.2f %9d %7s\n", k, mb / 1e6, s, s / (mb / 1e6), kb / 1024, p }'
done
