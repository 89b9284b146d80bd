/*
 * Cuts the document into runs of pagesPerFile pages and gives each run a path ending in its number
 * or label range. Labels and source names go through nameSafe first, and every finished stem
 * through distinct, which sees the names already given out in this call.
 */
#include "ExplodeNaming.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

QString nameSafe(QString text)
{
    return text.replace(QLatin1Char('/'), QLatin1Char('-')).remove(QChar(0));
}

QString withoutExtension(const QString &path)
{
    const QFileInfo info(path);
    // A name with no extension, or ending in a bare dot, is kept whole.
    if (info.suffix().isEmpty())
        return path;
    return path.left(path.size() - info.suffix().size() - 1);
}

// The name with " (n)" for the first n from 2 that no earlier file took.
QString distinct(const QString &stem, QSet<QString> &taken)
{
    QString candidate = stem;
    // The name handed out is recorded too: after "A" and "A" gave "A" and "A (2)", a stem that is
    // itself "A (2)" becomes "A (2) (2)".
    for (int n = 2; taken.contains(candidate); ++n)
        candidate = QStringLiteral("%1 (%2)").arg(stem).arg(n);
    taken.insert(candidate);
    return candidate + QStringLiteral(".pdf");
}

} // namespace

QList<ExplodeNaming::File> ExplodeNaming::files(int pageCount, const PageText &label,
                                                const PageText &sourceName) const
{
    if (pagesPerFile < 1)
        return {};
    const int p = pagesPerFile;
    const bool byLabels = firstFileNumber == NamedByPageLabels;
    const QString folder = QFileInfo(basePath).path() + QLatin1Char('/');
    QList<File> result;
    QSet<QString> taken;
    for (int index = 0; index < pageCount; index += p) {
        // The last run may be short: 7 pages by 3 give last = 2, 5 and 6.
        const int last = std::min(index + p, pageCount) - 1;
        QString first, range;
        if (byLabels) {
            first = nameSafe(label(index));
            if (p >= 2 && index < pageCount - 1)
                range = QLatin1Char('-') + nameSafe(label(last));
        } else {
            // Numbers count pages, not files: 7 pages by 3 from number 1 give "1-3", "4-6" and
            // "7", the last without a range because it starts on the final page. The 64-bit sum
            // keeps a large first number from wrapping.
            first = QString::number(qint64(firstFileNumber) + index);
            if (p >= 2 && index < pageCount - 1)
                range = QLatin1Char('-') + QString::number(qint64(firstFileNumber) + last);
        }
        const QString stem = useSourceNames
                                 ? folder + QStringLiteral("%1 %2%3").arg(nameSafe(sourceName(index)), first, range)
                                 : withoutExtension(basePath) + QStringLiteral(" %1%2").arg(first, range);
        result.append({index, last - index + 1, distinct(stem, taken)});
    }
    return result;
}
