#pragma once

#include <QString>

// The package an opened file is saved as until the user chooses otherwise:
// its path without the extension plus ".pdfw", or, when something already
// lies there, the first free of "NAME 1.pdfw", "NAME 2.pdfw" and so on, so
// that saving never writes over another file.
QString OVUniquePackagePath(const QString &openedPath);
