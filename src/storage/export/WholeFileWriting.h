#pragma once

#include "ExportResult.h"

#include <QByteArray>
#include <QString>

// Writes data to path through a temporary file beside it, which takes the
// path's place only once complete: the file at path is the new one whole or
// the old one untouched. On failure the result's message is failureMessage
// with the system's reason for %1.
ExportResult writeWholeFile(const QString &path, const QByteArray &data, const QString &failureMessage);
