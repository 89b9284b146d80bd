#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class PDFDocument;
class PDFPage;

// Pages by what the user reads on them: their labels and numbers.
namespace OVPageLabelLookup {

// Each page's label, in page order.
QStringList labels(const PDFDocument &document);

// The page each non-empty label names; of pages sharing a label, the last.
QHash<QString, std::shared_ptr<PDFPage>> pagesByLabel(const PDFDocument &document);

// The page numbers of range strings such as "3" and "5-7", in order; a
// range from a higher number to a lower gives none, and parts after a
// range's second are ignored. Nothing when a part is not a number or lies
// outside 1 to pageCount.
std::optional<QList<int>> pageNumbersOfRanges(const QStringList &ranges, int pageCount);

} // namespace OVPageLabelLookup
