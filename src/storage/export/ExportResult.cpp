/*
 * Composes the message of an export that broke off partway: the error, then the files already
 * finished.
 */
#include "ExportResult.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

// Named one by one up to this many; the rest are counted.
constexpr qsizetype kNamedFiles = 10;

} // namespace

void ExportResult::stopAt(const QString &error)
{
    errorMessage = error;
    // With nothing written, the error stands alone.
    if (writtenFiles.isEmpty())
        return;
    QStringList names;
    // Names appear without their folders, to keep the message short.
    for (qsizetype index = 0; index < std::min(writtenFiles.size(), kNamedFiles); ++index)
        names.append(QStringLiteral("“%1”").arg(QFileInfo(writtenFiles[index]).fileName()));
    // With 12 files written, ten are named and "and 2 more" follows as the last entry.
    if (writtenFiles.size() > kNamedFiles)
        names.append(QCoreApplication::translate("ExportResult", "and %n more", nullptr,
                                                 int(writtenFiles.size() - kNamedFiles)));
    errorMessage += QStringLiteral("\n\n")
                    + QCoreApplication::translate("ExportResult",
                                                  "The export stopped there. These files were written whole "
                                                  "before it: %1.")
                          .arg(names.join(QStringLiteral(", ")));
}
