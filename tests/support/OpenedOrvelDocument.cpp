/*
 * Wraps a master PDF parsed from bytes in an application document; the expectation does not return
 * early, so after a failure a null master is still set.
 */
#include "OpenedOrvelDocument.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"

#include <gtest/gtest.h>

std::unique_ptr<PDFOrvelDocument> openedOrvelDocument(const QByteArray &bytes, const UserDefaults &defaults)
{
    QString error;
    auto master = PDFDocument::makeWithData<OVPDFDocument>(bytes, &error);
    EXPECT_TRUE(master) << error.toStdString();
    auto document = std::make_unique<PDFOrvelDocument>(defaults);
    document->setMasterPDFDocument(std::move(master));
    return document;
}
