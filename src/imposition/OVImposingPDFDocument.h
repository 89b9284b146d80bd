#pragma once

#include "imposition/OVImposingDocumentDelegate.h"
#include "imposition/OVImpositionTemplate.h"
#include "imposition/OVSheetSideSlot.h"
#include "model/pages/OVPDFDocument.h"

#include <QHash>
#include <QList>

#include <memory>

class OVPDFPage;
class OVPDFSheetSide;
class PDFSource;
struct OVPrinterMarksSettings;

// The sheets a document shows while an imposition template is active: a
// document whose pages are sheet sides, laid out from the master's pages by
// the document's own copy of the template. It holds neither the master nor
// the delegate, and builds every side anew each time it imposes.
class OVImposingPDFDocument : public OVPDFDocument
{
    Q_OBJECT
public:
    // Imposes at once; pages are drawn into their slots in displayBox.
    OVImposingPDFDocument(OVPDFDocument &master, const OVImpositionTemplate &imposition,
                          OVImposingDocumentDelegate &delegate, PDFDisplayBox displayBox);

    const OVImpositionTemplate &impositionTemplate() const { return *m_template; }
    OVPDFDocument &master() const { return m_master; }

    // Lays the sheets out again from the master's current pages and the
    // delegate's current settings.
    virtual void imposeMaster();
    // True when some sheet side has a secondary display box the user set,
    // which switching the imposition discards.
    virtual bool hasModifiedSecondaryDisplayBoxes() const;

    QList<std::shared_ptr<OVPDFSheetSide>> sheetSides() const;
    std::shared_ptr<OVPDFSheetSide> sheetSideAtIndex(int index) const;
    // The side that shows the master page at masterIndex (the last one that
    // does); the first side when none does.
    std::shared_ptr<OVPDFSheetSide> sheetSideForPageAtIndex(int masterIndex) const;
    // The same for a page of the master.
    std::shared_ptr<OVPDFSheetSide> sheetSideForPage(const OVPDFPage &masterPage) const;

    // Puts slot in place of the slot at slotIndex of side and places its page
    // by its bounds, creep, fit and alignment, then lays the side's boxes
    // and marks out again. Until the next imposition, which lays every slot
    // out afresh. False when side has no such slot.
    bool replaceSlot(OVPDFSheetSide &side, qsizetype slotIndex, const OVSheetSideSlot &slot);

    // Whether the last layout stopped before all its template's rules asked
    // for was on the sheets.
    bool layoutWasCutShort() const { return m_layoutCutShort; }

    unsigned numberOfSheetsPerSignature() const { return m_sheetsPerSignature; }
    unsigned numberOfSignatures() const { return m_signatures; }
    QSizeF sheetSize() const { return m_sheetSize; }
    int activeOrientation() const { return m_orientation; }

private:
    void removeAllPages();
    void imposeStandardLayout(const OVImpositionSheetSettings &settings);
    void imposeStepAndRepeatLayout(const OVImpositionSheetSettings &settings);
    void layoutSlots(OVPDFSheetSide &side, int sideIndex, const OVImpositionSheetSettings &settings) const;
    void applyDisplayBoxes(OVPDFSheetSide &side, int sideIndex, const OVPrinterMarksSettings &marks) const;
    void addSide(const std::shared_ptr<OVPDFSheetSide> &side, const OVImpositionSheetSettings &settings);
    std::shared_ptr<OVPDFSheetSide> makeSide(unsigned rows, unsigned columns, bool backSide, unsigned sheetIndex);
    std::shared_ptr<OVPDFPage> makeFillerPage() const;
    QRectF marginsOfSide(int sideIndex) const;
    PDFDisplayBox pageBox(const OVPDFPage &page) const;
    QRectF firstPageBounds() const;

    OVPDFDocument &m_master;
    std::shared_ptr<OVImpositionTemplate> m_template;
    OVImposingDocumentDelegate &m_delegate;
    unsigned m_sheetsPerSignature = 1;
    unsigned m_signatures = 1;
    QSizeF m_sheetSize;
    QRectF m_marginsOdd;
    QRectF m_marginsEven;
    int m_orientation = 0;
    bool m_layoutCutShort = false;
    QHash<int, int> m_sideIndexesOfPages;
    // The blank page every side stands on, made once per sheet size.
    std::shared_ptr<PDFSource> m_blankSource;
    QSizeF m_blankSize;
};
