/*
 * Reads page labels from a document, as a list in page order or as a map from label to page, and
 * expands ranges written as text into page numbers.
 */
#include "automation/OVPageLabelLookup.h"

#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"

namespace OVPageLabelLookup {

QStringList labels(const PDFDocument &document)
{
    QStringList all;
    all.reserve(document.pageCount());
    for (int index = 0; index < document.pageCount(); ++index)
        all.append(document.pageAtIndex(index)->label());
    return all;
}

QHash<QString, std::shared_ptr<PDFPage>> pagesByLabel(const PDFDocument &document)
{
    QHash<QString, std::shared_ptr<PDFPage>> pages;
    const QStringList all = labels(document);
    for (int index = 0; index < all.size(); ++index) {
        // Pages without a label are left out. When two pages share one, insert replaces the
        // earlier, so the last page wins.
        if (!all[index].isEmpty())
            pages.insert(all[index], document.pageAtIndex(index));
    }
    return pages;
}

// Numbers count from 1: "2-4" and "7" with 9 pages give 2, 3, 4, 7. A single part that is no
// number or lies outside the pages voids the whole result.
std::optional<QList<int>> pageNumbersOfRanges(const QStringList &ranges, int pageCount)
{
    QList<int> numbers;
    for (const QString &range : ranges) {
        const QStringList parts = range.split(QLatin1Char('-'));
        bool ok = false;
        const int first = parts[0].trimmed().toInt(&ok);
        if (!ok || first < 1 || first > pageCount)
            return std::nullopt;
        int last = first;
        if (parts.size() >= 2) {
            last = parts[1].trimmed().toInt(&ok);
            if (!ok || last < 1 || last > pageCount)
                return std::nullopt;
        }
        for (int number = first; number <= last; ++number)
            numbers.append(number);
    }
    return numbers;
}

} // namespace OVPageLabelLookup
