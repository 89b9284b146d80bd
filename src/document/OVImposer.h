#pragma once

#include "platform/pdf/PDFDisplayBox.h"

#include <memory>

class OVImposingDocumentDelegate;
class OVImposingPDFDocument;
class OVImpositionTemplate;
class OVPDFDocument;

// The application's imposition templates, in menu order (mode n selects the
// template at index n - 1), and the imposing of a master with one of them.
class OVImposer
{
public:
    virtual ~OVImposer() = default;

    virtual int templateCount() const = 0;
    // The library's own template, not a copy.
    virtual std::shared_ptr<OVImpositionTemplate> templateAt(int index) const = 0;
    // Adds a template a document brought along to the library, under a new
    // unique ID when the library has its ID already, keeps the library and
    // answers the mode that selects it.
    virtual int importTemplate(const std::shared_ptr<OVImpositionTemplate> &imposition) = 0;
    // The sheets of master laid out by the template at index, asking
    // delegate for sheet settings and mark metrics.
    virtual std::unique_ptr<OVImposingPDFDocument> impose(OVPDFDocument &master, int index,
                                                          OVImposingDocumentDelegate &delegate,
                                                          PDFDisplayBox displayBox) = 0;
};
