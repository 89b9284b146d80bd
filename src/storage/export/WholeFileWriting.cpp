#include "WholeFileWriting.h"

#include <QSaveFile>

ExportResult writeWholeFile(const QString &path, const QByteArray &data, const QString &failureMessage)
{
    ExportResult result;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        result.writtenFiles.append(path);
    else
        result.errorMessage = failureMessage.arg(file.errorString());
    return result;
}
