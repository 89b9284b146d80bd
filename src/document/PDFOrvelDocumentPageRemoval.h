#pragma once

#include <QList>

#include <memory>

class OVPDFPage;
class PDFOrvelDocument;

// Takes away, undoably and in the caller's step, what points at pages that
// are about to leave the document's master: the links of the other pages
// that go to them.
void removePagesCascade(PDFOrvelDocument &document, const QList<std::shared_ptr<OVPDFPage>> &pages);
