#pragma once

#include <QStringList>

// The files an import takes, in order: paths or file URLs as chosen, each
// folder replaced by the files it holds (its subfolders' too) that could be
// imported, in natural order of their names, hidden files left out. A
// package or RTFD folder counts as one file. With sortByName the chosen
// entries themselves are first put in natural order of their names.
QStringList OVImportFileList(const QStringList &chosen, bool sortByName);
