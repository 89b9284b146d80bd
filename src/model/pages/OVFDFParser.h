#pragma once

#include "OVFDFNote.h"

#include <QByteArray>
#include <QList>

// Reading the annotations of FDF files.
namespace OVFDFParser {

// The annotations of an FDF file, in its order: notes, free texts, circles,
// squares, highlights, underlines, strike-outs, lines, form widgets and
// popups. An annotation whose Popup entry refers to a popup read for the
// same page has that popup. Other kinds, and annotations without their type, rectangle or page,
// are left out. Throws OVFDFError when the data is no FDF file that can be
// read, or holds no list of annotations.
QList<OVFDFNote> notesFromFDFData(const QByteArray &data);

} // namespace OVFDFParser
