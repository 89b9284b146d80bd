#!/usr/bin/env bash
# Writes the two one-page files of 100 000 annotations that
# compare-annotation-pages.sh opens and exports, made from scratch and put in
# order by qpdf:
#   squares-listed.pdf  1000 squares, each with an appearance stream of its
#                       own, listed 100 times over in the page's /Annots
#   notes-distinct.pdf  100 000 distinct text notes without appearances
# and plain.pdf, the same page without annotations.
#
# usage: bench/make-annotation-pages.sh OUT_DIR [COUNT]
#   COUNT: the notes of notes-distinct.pdf and the squares' listings × 1000
#   of squares-listed.pdf (100000 unless given)
set -euo pipefail
export LC_ALL=C
out=${1:?usage: make-annotation-pages.sh OUT_DIR [COUNT]}
count=${2:-100000}
mkdir -p "$out"

# write_pdf KIND FILE: an uncompressed PDF with a correct cross-reference
# table, objects numbered as they are written.
write_pdf() {
  awk -v kind="$1" -v count="$count" '
    function put(text) { printf "%s", text; at += length(text) }
    function object(number, body) { offset[number] = at; put(number " 0 obj\n" body "\nendobj\n") }
    function stream(number, dict, data) {
      object(number, "<< " dict " /Length " length(data) " >>\nstream\n" data "\nendstream")
    }
    BEGIN {
      at = 0
      put("%PDF-1.7\n%\342\343\317\323\n")
      object(1, "<< /Type /Catalog /Pages 2 0 R >>")
      object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>")
      content = "BT /F1 24 Tf 72 720 Td (A page of many annotations) Tj ET"
      for (line = 0; line < 40; line++)
        content = content sprintf("\nBT /F1 10 Tf 72 %d Td (Line %d of the page text under the annotations.) Tj ET", 690 - line * 15, line + 1)
      stream(4, "", content)
      object(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
      listed = 0
      next_number = 6
      if (kind == "squares") {
        squares = 1000
        for (i = 0; i < squares; i++) {
          x = 40 + (i % 40) * 13.5; y = 80 + int(i / 40) * 26
          look = next_number++; annotation = next_number++
          stream(look, sprintf("/Type /XObject /Subtype /Form /BBox [0 0 12 12] /Resources << >>"),
                 sprintf("%.3f %.3f %.3f RG 1 w 0.5 0.5 11 11 re S", (i % 7) / 7, (i % 5) / 5, (i % 3) / 3))
          object(annotation, sprintf("<< /Type /Annot /Subtype /Square /Rect [%.1f %.1f %.1f %.1f] /C [1 0 0] /F 4 /AP << /N %d 0 R >> >>",
                                     x, y, x + 12, y + 12, look))
          first[i] = annotation
        }
        for (round = 0; round < int(count / squares); round++)
          for (i = 0; i < squares; i++)
            listing[listed++] = first[i]
      } else if (kind == "notes") {
        for (i = 0; i < count; i++) {
          x = 20 + (i % 500) * 1.1; y = 20 + int(i / 500) % 200 * 3.6
          number = next_number++
          object(number, sprintf("<< /Type /Annot /Subtype /Text /Rect [%.1f %.1f %.1f %.1f] /Contents (Note %d) /C [1 0.8 0] /F 4 >>",
                                 x, y, x + 20, y + 20, i + 1))
          listing[listed++] = number
        }
      }
      # Put piece by piece: one string of 100 000 references grown by
      # appending would be copied as often.
      offset[3] = at
      put("3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >>")
      if (listed > 0) {
        put(" /Annots [")
        for (n = 0; n < listed; n++)
          put(listing[n] " 0 R ")
        put("]")
      }
      put(" >>\nendobj\n")
      xref = at
      put("xref\n0 " next_number "\n0000000000 65535 f \n")
      for (n = 1; n < next_number; n++)
        put(sprintf("%010d 00000 n \n", offset[n]))
      put("trailer\n<< /Size " next_number " /Root 1 0 R >>\nstartxref\n" xref "\n%%EOF\n")
    }' >"$2"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for kind in squares notes plain; do
  write_pdf "$kind" "$scratch/$kind.pdf"
done
# As a writer of long files would: objects in object streams.
qpdf --object-streams=generate "$scratch/squares.pdf" "$out/squares-listed.pdf"
qpdf "$scratch/notes.pdf" "$out/notes-distinct.pdf"
qpdf "$scratch/plain.pdf" "$out/plain.pdf"
for file in squares-listed notes-distinct plain; do
  qpdf --check "$out/$file.pdf" >/dev/null
done
ls -l "$out"/squares-listed.pdf "$out"/notes-distinct.pdf "$out"/plain.pdf
