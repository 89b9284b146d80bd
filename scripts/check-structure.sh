#!/usr/bin/env bash
# Checks the rules of docs/architecture.md that the compiler does not:
#  - no #include runs up the layers (the table below, which follows the
#    libraries' link order in the folders' CMakeLists);
#  - qpdf and poppler are included only inside src/platform/pdf, and there
#    only by its sources and its private headers (private/, and the render
#    process's renderer/), which nothing outside the kit includes;
#  - widgets only in src/app, src/platform/ui, src/view, src/inspectors and src/imposition/editor,
#    and only those folders include from them.
#  - a folder's library links only libraries of folders below it, and Qt
#    Widgets only where widgets may be used;
#  - a class with a meta-object has its moc output included by its source;
#  - below the view nothing includes its headers or reads its gestures;
#  - the exports, the automation, the imports, the editing view, the
#    inspectors and the tests of the automation and the inspectors include
#    DocumentParts, not the document (but the import's loader, which makes
#    one).
# Prints each offending file and line and fails, or prints nothing.
#
# Usage: check-structure.sh [SOURCE_DIR [QTWIDGETS_INCLUDE_DIR]]
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
widgets_dir=${2:-}
if [ -z "$widgets_dir" ]; then
  for candidate in /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets; do
    [ -d "$candidate" ] && widgets_dir=$candidate && break
  done
fi
if [ ! -d "$widgets_dir" ]; then
  echo "check-structure: no QtWidgets include folder found; pass it as the second argument" >&2
  exit 2
fi

# Each folder of src/ with its layer. A folder may include from its own
# folder and from folders of lower layers, never from its own layer's other
# folders or above. A new folder gets its line here.
layers='
platform/core 0
platform/pdf 1
platform/scripting 1
platform/services 1
foundation 2
platform/ui 3
model/pages 3
model/shapes 4
model/watermarks 4
model/annotations 5
imposition 6
document 7
storage/export 8
automation 8
storage 9
storage/import 10
view 11
imposition/editor 11
inspectors 12
app 13
'
# Folders where widgets may be used.
widget_folders='app platform/ui view inspectors imposition/editor'

cd "$root"
widget_headers=$(ls "$widgets_dir" | grep -v '\.h$' | tr '\n' ' ')

find src -name '*.h' -o -name '*.cpp' | sort > /tmp/check-structure-files.$$
trap 'rm -f /tmp/check-structure-files.$$' EXIT

status=0
# Every #include line, as file:line:text.
xargs grep -n -E '^[[:space:]]*#[[:space:]]*include' < /tmp/check-structure-files.$$ |
awk -v layers="$layers" -v widgetFolders="$widget_folders" -v widgetHeaders="$widget_headers" \
    -v fileList="/tmp/check-structure-files.$$" '
BEGIN {
  n = split(layers, lines, "\n")
  for (i = 1; i <= n; i++)
    if (split(lines[i], f, " ") == 2) { rank[f[1]] = f[2]; order = order " " f[1] }
  split(widgetFolders, w, " "); for (i in w) widgetOK[w[i]] = 1
  split(widgetHeaders, h, " "); for (i in h) widgetHeader[h[i]] = 1
  while ((getline path < fileList) > 0) exists[path] = 1
  failed = 0
}
function isPrivate(p) { return p ~ /^src\/platform\/pdf\/(private|renderer)\// }
function dirname(p) { sub(/\/[^\/]*$/, "", p); return p }
function normalise(p,    parts, k, m, out, i) {
  m = split(p, parts, "/"); k = 0
  for (i = 1; i <= m; i++) {
    if (parts[i] == "." || parts[i] == "") continue
    if (parts[i] == "..") { if (k > 0) k--; continue }
    out[++k] = parts[i]
  }
  p = out[1]; for (i = 2; i <= k; i++) p = p "/" out[i]
  return p
}
# The folder of the table a file of src/ belongs to: the longest match.
function folderOf(p,    d, best, name) {
  d = substr(dirname(p), 5); best = ""
  for (name in rank)
    if ((d == name || index(d, name "/") == 1) && length(name) > length(best)) best = name
  return best
}
function report(file, line, text, why) {
  printf "%s:%s: %s\n    %s\n", file, line, text, why
  failed = 1
}
{
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
  text = substr(rest, length(line) + 2); sub(/^[[:space:]]+/, "", text)
  if (!(file in folder)) {
    folder[file] = folderOf(file)
    if (folder[file] == "") {
      report(file, 1, "(folder " dirname(file) ")", "this folder has no layer in scripts/check-structure.sh")
      folder[file] = "?"
    }
  }
  own = folder[file]
  if (own == "?") next
  if (match(text, /<[^>]+>/)) {
    name = substr(text, RSTART + 1, RLENGTH - 2)
    if ((name ~ /^qpdf\// || name ~ /^poppler/) && own != "platform/pdf")
      report(file, line, text, "qpdf and poppler are used only inside src/platform/pdf")
    else if ((name ~ /^qpdf\// || name ~ /^poppler/) && file ~ /\.h$/ && !isPrivate(file))
      report(file, line, text, "a kit header that includes qpdf or poppler belongs in src/platform/pdf/private/")
    header = name; sub(/^QtWidgets\//, "", header)
    if (!(own in widgetOK) && (name == "QtWidgets" || name ~ /^QtWidgets\// || header in widgetHeader))
      report(file, line, text, "widgets are used only in src/app, src/platform/ui, src/view, src/inspectors and src/imposition/editor")
    next
  }
  if (!match(text, /"[^"]+"/)) next
  name = substr(text, RSTART + 1, RLENGTH - 2)
  target = normalise(dirname(file) "/" name)
  if (!(target in exists)) target = normalise("src/" name)
  if (!(target in exists)) next
  if (isPrivate(target) && own != "platform/pdf")
    report(file, line, text, "the kit'"'"'s private headers are for the kit alone")
  else if (isPrivate(target) && file ~ /\.h$/ && !isPrivate(file))
    report(file, line, text, "a public kit header may not include a private one")
  theirs = folderOf(target)
  if (theirs == "" || theirs == own) next
  if (rank[theirs] >= rank[own])
    report(file, line, text, "src/" own " may not include from src/" theirs ", which is not below it")
  else if ((theirs in widgetOK) && !(own in widgetOK))
    report(file, line, text, "src/" own " may not include widgets of src/" theirs)
}
END { exit failed }
' || status=1

# The libraries each folder's CMakeLists links (pdforvel_add_library), named
# after their folders with "_" for "/".
find src -name CMakeLists.txt | sort | xargs awk -v layers="$layers" -v widgetFolders="$widget_folders" '
BEGIN {
  n = split(layers, lines, "\n")
  for (i = 1; i <= n; i++)
    if (split(lines[i], f, " ") == 2) { name = f[1]; gsub("/", "_", name); folderOfLibrary[name] = f[1]; rank[f[1]] = f[2] }
  split(widgetFolders, w, " "); for (i in w) widgetOK[w[i]] = 1
  failed = 0
}
FNR == 1 { open = 0 }
/pdforvel_add_library\(/ { open = 1; startLine = FNR; text = "" }
open {
  text = text " " $0
  if (index($0, ")")) {
    open = 0
    sub(/.*pdforvel_add_library\(/, "", text); sub(/\).*/, "", text)
    m = split(text, words, " ")
    own = folderOfLibrary[words[1]]
    if (own == "") {
      printf "%s:%d: library %s\n    this folder has no layer in scripts/check-structure.sh\n", FILENAME, startLine, words[1]
      failed = 1; next
    }
    for (i = 2; i <= m; i++) {
      if (words[i] == "Qt6::Widgets" && !(own in widgetOK)) {
        printf "%s:%d: links Qt6::Widgets\n    widgets are used only in src/app, src/platform/ui, src/view, src/inspectors and src/imposition/editor\n", FILENAME, startLine
        failed = 1
      }
      theirs = folderOfLibrary[words[i]]
      if (theirs != "" && rank[theirs] >= rank[own]) {
        printf "%s:%d: links %s\n    src/%s may not link src/%s, which is not below it\n", FILENAME, startLine, words[i], own, theirs
        failed = 1
      } else if ((theirs in widgetOK) && !(own in widgetOK)) {
        printf "%s:%d: links %s\n    src/%s may not link the widgets of src/%s\n", FILENAME, startLine, words[i], own, theirs
        failed = 1
      }
    }
  }
}
END { exit failed }
' || status=1

# Each header of a class with a meta-object has its moc output included by a
# source of its folder. A library's headers whose output no source includes
# are compiled together into one file, and a program that uses any of those
# classes then links all of them and every library they call (Qt Qml for the
# script objects), used or not.
while read -r header; do
  moc="moc_$(basename "$header" .h).cpp"
  if ! grep -qsF "#include \"$moc\"" "$(dirname "$header")"/*.cpp; then
    echo "$header: its moc output is included by no source of its folder"
    echo "    end its source with #include \"$moc\""
    status=1
  fi
done < <(grep -lE '^[[:space:]]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)\b' $(grep '\.h$' /tmp/check-structure-files.$$))

# The editing view makes new objects of its gestures and hands them to the
# document's commands: below the view no file includes a header of src/view
# nor names the view's gesture (the press, the mouse, the band drawn, the
# point of a context click). The widget folders below it handle their own
# mouse.
view_rank=$(echo "$layers" | awk '$1 == "view" { print $2 }')
gesture_free=$(echo "$layers" | awk -v top="$view_rank" -v widgets=" $widget_folders " \
  'NF == 2 && $2 < top && index(widgets, " " $1 " ") == 0 { printf " src/%s", $1 }')
gesture_names='mouseDown[A-Za-z]*|currentMouse[A-Za-z]*|feedback[A-Za-z]*Rect|contextPoint|contextObjects[A-Za-z]*'
# shellcheck disable=SC2086
if find $gesture_free -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
  xargs -0 grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"view/|\\b($gesture_names)\\b" |
  awk '{ print; print "    below the view nothing reads the view'"'"'s gesture or includes its headers: the view hands over what it made" }' |
  grep .; then
  status=1
fi

# The document's commands tell what they changed through the document's
# signals and the view decides its mode and selection: the document asks the
# view (OVEditingView) for little, by any of its names, and never sets its
# mode.
view_calls=$(grep -oE 'virtual [^(]*\b[A-Za-z_]+\(' "$root/src/document/OVEditingView.h" |
  sed -E 's/.*\b([A-Za-z_]+)\($/\1/' | sort -u | paste -sd '|')
calls_into_view=$(cd "$root" && find src/document -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \) ! -name OVEditingView.h -print0 |
  sort -z | xargs -0 grep -noE "[Vv]iew(\(\))?(->|\.)($view_calls)\(" || true)
if [ "$(printf '%s' "$calls_into_view" | grep -c .)" -gt 10 ]; then
  printf '%s\n' "$calls_into_view"
  echo "    the document calls its editing view more than 10 times: tell the view through DocumentSignals instead"
  status=1
fi
if printf '%s' "$calls_into_view" | grep -E '(->|\.)setViewMode\('; then
  echo "    the document sets the editing view's mode: the view decides it from what the document tells"
  status=1
fi

# The exports, the automation, the imports, the editing view and the
# inspectors work on a document through DocumentParts: none includes the
# document's own header, so a change to the document's state rebuilds none of
# them. The import's loader makes a whole document to read each file into.
# The automation's and the inspectors' tests hold their documents the same way.
parts_only='src/storage/export src/automation src/storage/import src/view src/inspectors tests/automation tests/inspectors'
# shellcheck disable=SC2086
if find $parts_only -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \) ! -path src/storage/import/OVImportLoader.cpp -print0 |
  sort -z |
  xargs -0 grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"document/PDFOrvelDocument\.h"' |
  awk '{ print; print "    the exports, the automation, the imports, the view, the inspectors and the automation\x27s and inspectors\x27 tests take the document as DocumentParts (document/DocumentParts.h)" }' |
  grep .; then
  status=1
fi

if [ $status -ne 0 ]; then
  echo "Layers, lowest first:$(echo "$layers" | awk 'NF == 2 { printf " %s", $1 }')"
fi
exit $status
