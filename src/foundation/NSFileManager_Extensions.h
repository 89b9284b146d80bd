#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

// File-system helpers for files the user drops or picks.

// The paths with every folder replaced by the files inside it, walked
// recursively in name order. The paths are taken from the last to the first,
// and the result keeps that order. Inside a folder, an "rtfd" package counts
// as one file, and entries whose path relative to the folder starts with "."
// (hidden entries at its top level, and everything in hidden folders there)
// are skipped. A path that is not a folder, or does not exist, is kept as it is.
QStringList OV_pathsToFilePaths(const QStringList &paths);

// Whether the file's content is of a type the image reader can read; false
// when the file cannot be read or its type is unknown.
bool OV_isImageFile(const QString &path);

// Whether types holds the file's type. Files on Linux carry no type code, so
// the type is the file's extension.
bool OV_fileIsValidForTypes(const QString &path, const QStringList &types);

// The type by which dragged data says that its files are written only when a
// receiver asks for them (rows of a pages list, written out as a PDF).
QString OV_promisedFilesType();

// The local files dragged data carries. Data that only promises its files
// carries none: inside the application nothing takes such a drag as files,
// and writing them would hold the window as long as they take to write.
QStringList OV_localFilesOfDrag(const QMimeData *data);
