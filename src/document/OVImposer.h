#pragma once

#include "platform/pdf/PDFDisplayBox.h"

#include <QString>

#include <memory>

class OVImposedDocument;
class OVPDFDocument;
class PDFOrvelDocumentServices;

// What a document reads of an imposition template to switch to it.
struct OVImpositionTemplateSummary
{
    // Draw pages with the document's own display box.
    static constexpr int DocumentDisplayBox = 0x7FFFFFFF;

    QString name;
    unsigned rows = 1;
    unsigned columns = 1;
    // 0: computed from the page count.
    unsigned suggestedSheetsPerSignature = 0;
    int displayBoxForDrawingPages = DocumentDisplayBox;
};

// The application's imposition templates, in menu order (mode n selects the
// template at index n - 1), and the imposing of a master with one of them.
class OVImposer
{
public:
    virtual ~OVImposer() = default;

    virtual int templateCount() const = 0;
    virtual OVImpositionTemplateSummary templateAt(int index) const = 0;
    // The sheets of master laid out by the template at index, asking
    // delegate for sheet settings and mark metrics.
    virtual std::unique_ptr<OVImposedDocument> impose(OVPDFDocument &master, int index,
                                                      PDFOrvelDocumentServices &delegate,
                                                      PDFDisplayBox displayBox) = 0;
};
