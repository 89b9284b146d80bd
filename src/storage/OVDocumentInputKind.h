#pragma once

#include <QString>

// What a file the user opens is read as.
enum class OVDocumentInputKind {
    Image,
    Text, // plain text and the word-processing family (RTF, RTFD, Word, OpenDocument text)
    PDF,
    LegacyDocument, // the older single-file format
    Package,
    Unknown
};

// The kind of the file at path. The system's own extensions decide first
// ("pdfw" packages, "pdfq" older documents); then the file's type as the MIME
// database knows it from its name and content, in the order image, text,
// PDF, so a type that is both (an SVG image is XML text) is an image.
OVDocumentInputKind OVDocumentInputKindOfFile(const QString &path);
