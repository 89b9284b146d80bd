#pragma once

#include "platform/pdf/PDFSelection.h"

#include <QByteArray>
#include <QList>

// Runs of text in their fonts as an RTF document: each font once in the
// font table, sizes in half points, every character outside ASCII as a
// Unicode escape, lines as paragraphs.
namespace RTFWriter {

QByteArray data(const QList<PDFTextRun> &runs);

} // namespace RTFWriter
