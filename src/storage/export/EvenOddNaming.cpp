/*
 * Builds both paths of an even/odd split from one chosen path; choosing either file of an earlier
 * split gives the same pair again.
 */
#include "EvenOddNaming.h"

#include <QFileInfo>

namespace {

const QString OddMark = QStringLiteral(" [Odd Pages]");
const QString EvenMark = QStringLiteral(" [Even Pages]");

} // namespace

EvenOddNaming EvenOddNaming::forChosenPath(const QString &path)
{
    const QFileInfo info(path);
    QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    for (const QString &mark : {EvenMark, OddMark}) {
        const qsizetype at = stem.lastIndexOf(mark);
        // A mark found before the last slash belongs to a folder and stays.
        if (at >= 0 && at > stem.lastIndexOf(QLatin1Char('/'))) {
            stem.truncate(at);
            break;
        }
    }
    return {stem + OddMark + QStringLiteral(".pdf"), stem + EvenMark + QStringLiteral(".pdf")};
}
