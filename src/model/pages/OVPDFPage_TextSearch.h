#pragma once

#include "platform/pdf/PDFPageText.h"

#include <QPointF>
#include <QString>

class PDFPage;

// Finding words of a page's text for the outline and link automation, which
// must find a heading's words however the page breaks and spaces them.
// Ranges are in the page's string (PDFPage::string); a range not found has
// the location OVNotFound.

// The first match of needle within range of text (all of text when the
// range's location is OVNotFound; a range past the text is cut to it).
// Without permissive, an exact search, ignoring case unless caseSensitive.
// With permissive, when that finds nothing, case-insensitive searches follow:
// the needle without its blanks, then the needle in the text with every run
// of white space (line breaks too) read as one blank. The range answered
// always selects the matched characters of text itself, white space runs
// included.
PDFTextRange rangeOfStringInTextInRangeCaseSensitivePermissive(const QString &text, const QString &needle,
                                                               PDFTextRange range, bool caseSensitive,
                                                               bool permissive);
// The same over the page's string.
PDFTextRange rangeOfStringInRangeCaseSensitivePermissive(const PDFPage &page, const QString &needle,
                                                         PDFTextRange range, bool caseSensitive, bool permissive);

// Where text found at range starts, for placing what points at it: slop
// points left of and above the top left of the range's characters (PDF user
// space). For a range not found, or not on the page, the point
// (FLT_MAX, height of the media box).
QPointF basePointForRangeSlop(const PDFPage &page, PDFTextRange range, float slop);
