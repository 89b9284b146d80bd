#pragma once

#include <QString>

class QSaveFile;

// Why file was not written whole, in the user's words. systemError is errno
// as the failing open, write, flush or commit left it: a file device keeps
// only the error's text. A write cut short without an error is the system's
// other way of saying that the disk has no room left.
QString saveFileFailure(const QSaveFile &file, int systemError);
