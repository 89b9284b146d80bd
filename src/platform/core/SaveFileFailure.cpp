#include "platform/core/SaveFileFailure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

QString saveFileFailure(const QSaveFile &file)
{
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    const QStorageInfo disk(QFileInfo(file.fileName()).absolutePath());
    // A full disk has less room than a block or two: what is left over
    // when the next block of the file no longer fits.
    if (disk.isValid() && disk.bytesAvailable() < 2 * qint64(disk.blockSize()))
        return QCoreApplication::translate("SaveFileFailure", "The disk is full.");
    return QCoreApplication::translate("SaveFileFailure", "Not all of it could be written to the disk.");
}
