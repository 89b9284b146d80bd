#pragma once

#include <QList>
#include <QString>

#include <memory>

class PDFPage;
class PDFSelection;

// Selections scripts ask for by position or by text, over the strings of
// pages taken one after the other (no separator between pages).

// The characters [start, end) counted from 0 across pages, split exactly at
// page boundaries; null when the range is empty or starts past the text.
// An end past the text stops at its end.
std::shared_ptr<PDFSelection> selectionOfCharacterRange(const QList<std::shared_ptr<PDFPage>> &pages, qint64 start,
                                                        qint64 end);

// Every occurrence of text on each page, without overlaps, searched from the
// start of each page; null when there is none or text is empty.
std::shared_ptr<PDFSelection> selectionOfOccurrences(const QList<std::shared_ptr<PDFPage>> &pages,
                                                     const QString &text, Qt::CaseSensitivity sensitivity);

// The length of the pages' text taken together.
qint64 lengthOfText(const QList<std::shared_ptr<PDFPage>> &pages);
