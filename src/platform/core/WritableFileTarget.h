#pragma once

#include <QString>

// Files are written beside their path and renamed over it once whole; over
// a named pipe, a device or a folder that would put a plain file in its
// place. Empty when a file may be written at path (nothing there yet, or a
// file, or a link to one); else why not, in the user's words.
QString writableFileTargetError(const QString &path);
