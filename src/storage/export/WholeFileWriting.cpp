/*
 * Refuses an unwritable target first, then writes the data through a QSaveFile and reports either
 * the path or the reason.
 */
#include "WholeFileWriting.h"

#include "platform/core/WritableFileTarget.h"

#include <QSaveFile>

ExportResult writeWholeFile(const QString &path, const QByteArray &data, const QString &failureMessage)
{
    ExportResult result;
    if (const QString refusal = writableFileTargetError(path); !refusal.isEmpty()) {
        result.errorMessage = failureMessage.arg(refusal);
        return result;
    }
    QSaveFile file(path);
    // The order matters: a short write skips the commit, and the uncommitted QSaveFile leaves the
    // old file in place.
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        result.writtenFiles.append(path);
    else
        result.errorMessage = failureMessage.arg(file.errorString());
    return result;
}
