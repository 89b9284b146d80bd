#pragma once

#include "foundation/OVLoadedContent.h"
#include "foundation/OVOfficeConverter.h"

#include <QString>
#include <QTextDocumentFragment>
#include <QUrl>

// The "file not found" status OVSetHasBundleBit answers for a missing path.
inline constexpr qint16 OVFileNotFoundStatus = -43;

// The type of the file at path: its extension in lower case; for a file
// without one, "pdf" when its content is a PDF, else the empty string.
QString OVPathTypeString(const QString &path);

// Loads what the file at url holds, trying in this order: the raw bytes of an
// older single-file document ("pdfq"); nothing for a text clipping; a PDF
// document; an image of any format Qt reads; rich text (plain text, HTML, and
// RTF, RTFD, Word and OpenDocument text through LibreOffice). While
// LibreOffice converts, stillWanted is asked whether to go on; when it says
// no, nothing loads and the content's error string is empty.
OVLoadedContent OVContentFromURL(const QUrl &url, const OVOfficeConverter::StillWanted &stillWanted = {});

// The height in points that text needs when laid out at width points; 0 for
// empty text or a width no text can be laid out in.
float OVTextHeightForWidth(const QTextDocumentFragment &text, float width);

// Linux has no Finder flags: a document package is a folder recognised by its
// ".pdfw" extension. So this only answers OVFileNotFoundStatus for a missing
// path and 0 otherwise, changing nothing, which keeps callers written for the
// flag working unchanged.
qint16 OVSetHasBundleBit(const QString &path, bool flag);
