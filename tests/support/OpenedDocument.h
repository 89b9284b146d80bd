#pragma once

#include "platform/pdf/PDFDocument.h"

#include <QByteArray>

#include <memory>

// The document of bytes a test made; a failed expectation, with the kit's
// message, when the kit cannot open them.
std::unique_ptr<PDFDocument> openedDocument(const QByteArray &bytes);
