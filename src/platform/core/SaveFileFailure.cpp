#include "platform/core/SaveFileFailure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>

namespace {

// The system says so; or, for a write cut short without an error, the disk
// has less room than a block or two: what is left over when the next block of
// the file no longer fits.
bool diskIsFull(const QSaveFile &file, int systemError)
{
    if (systemError == ENOSPC || systemError == EDQUOT)
        return true;
    if (file.error() != QFileDevice::NoError)
        return false;
    const QStorageInfo disk(QFileInfo(file.fileName()).absolutePath());
    return disk.isValid() && disk.bytesAvailable() < 2 * qint64(disk.blockSize());
}

} // namespace

QString saveFileFailure(const QSaveFile &file, int systemError)
{
    if (diskIsFull(file, systemError))
        return QCoreApplication::translate("SaveFileFailure", "The disk is full.");
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QCoreApplication::translate("SaveFileFailure", "Not all of it could be written to the disk.");
}
