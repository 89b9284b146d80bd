#pragma once

#include "imposition/OVImposingDocumentDelegate.h"
#include "model/pages/OVPDFDocument.h"
#include "support/PDFFixtures.h"

// The sheet settings an imposed document asks its delegate for, as a test
// sets them.
class SheetSettings : public OVImposingDocumentDelegate
{
public:
    OVImpositionSheetSettings impositionSheetSettings() const override { return settings; }
    OVImpositionSheetSettings settings;
};

// A master of text pages and the sheets it is imposed on: what an
// imposition test starts from.
struct ImposingMaster {
    ImposingMaster(int pageCount, const QSizeF &pageSize, const QSizeF &sheetSize, int sheetOrientation)
        : loaded(master.loadData(PDFFixtures::textPDF(pageCount, pageSize)))
    {
        delegate.settings.sheetSize = sheetSize;
        delegate.settings.sheetOrientation = sheetOrientation;
    }

    OVPDFDocument master;
    const bool loaded;
    SheetSettings delegate;
};
