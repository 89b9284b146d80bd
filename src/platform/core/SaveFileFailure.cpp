#include "platform/core/SaveFileFailure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>

namespace {

// The system says so through the error's text, which is all a file device
// keeps of it; or, for a write cut short without an error, the disk has less
// room than a block or two: what is left over when the next block of the
// file no longer fits.
bool diskIsFull(const QSaveFile &file)
{
    if (file.error() != QFileDevice::NoError)
        return file.errorString() == qt_error_string(ENOSPC);
    const QStorageInfo disk(QFileInfo(file.fileName()).absolutePath());
    return disk.isValid() && disk.bytesAvailable() < 2 * qint64(disk.blockSize());
}

} // namespace

QString saveFileFailure(const QSaveFile &file)
{
    if (diskIsFull(file))
        return QCoreApplication::translate("SaveFileFailure", "The disk is full.");
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QCoreApplication::translate("SaveFileFailure", "Not all of it could be written to the disk.");
}
