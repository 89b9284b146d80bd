/*
 * Opens a test's PDF from memory; a failed expectation does not stop it, so the null document is
 * returned.
 */
#include "OpenedDocument.h"

#include <gtest/gtest.h>

std::unique_ptr<PDFDocument> openedDocument(const QByteArray &bytes)
{
    QString error;
    auto document = PDFDocument::makeWithData(bytes, &error);
    EXPECT_TRUE(document) << error.toStdString();
    return document;
}
