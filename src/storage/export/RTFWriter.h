#pragma once

#include "platform/pdf/PDFPageText.h"

#include <QByteArray>
#include <QStringList>
#include <QStringView>

class QIODevice;

// Runs of text in their fonts as an RTF document, given a run at a time:
// each font once in the font table, sizes in half points, every character
// outside ASCII as a Unicode escape, lines as paragraphs. Only the runs'
// RTF is held, not their text, so that a long document's text need not be
// held whole to be written.
class RTFWriter
{
public:
    // Begins a run in font; the text appended from now on is set in it.
    void startRun(const PDFTextFont &font);
    void appendText(QStringView text);
    // The document: the font table of the runs given, then the runs. A
    // device that does not take it all tells so itself (a save file fails
    // its commit).
    void writeTo(QIODevice &device) const;

private:
    QStringList m_fonts; // families, in the order the runs first use them
    QByteArray m_body;
};
