#pragma once

#include <QString>

class QSaveFile;

// Why file was not written whole, in the user's words: the error the system
// gave, or, for a write cut short without one (the system's way of saying
// that a disk has no room left), that the disk is full.
QString saveFileFailure(const QSaveFile &file);
