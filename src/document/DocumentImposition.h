#pragma once

#include <QSizeF>

#include <memory>

class OVImposingPDFDocument;
class OVImpositionTemplate;
class OVSheetsCollection;
enum class PDFDisplayBox;
struct OVImpositionSheetSettings;

// How a document's master is shown: unimposed in one of its boxes, or as the
// sheets an imposition template lays its pages out on.
class DocumentImposition
{
public:
    virtual ~DocumentImposition() = default;

    virtual QSizeF sheetSize() const = 0;
    virtual QSizeF paperSize() const = 0;
    // 0 shows the master, n the sheets of the n-th imposition template.
    virtual int impositionMode() const = 0;
    // Switches to mode, building new sheets for a template even when the
    // mode stays. Refuses a mode with no template, and asks before discarding
    // display boxes the user set on sheets; false when nothing switched.
    virtual bool setImpositionMode(int mode) = 0;
    // The library's template the mode selected last (kept when the mode
    // returns to 0); null before any.
    virtual const std::shared_ptr<OVImpositionTemplate> &activeImpositionTemplate() const = 0;
    // The sheet settings the imposition lays the sheets out with.
    virtual OVImpositionSheetSettings impositionSheetSettings() const = 0;
    // The sheets while a template is active; null while the master shows.
    virtual OVImposingPDFDocument *imposedDocument() const = 0;
    virtual OVSheetsCollection sheets() const = 0;
    // The box the master's pages show.
    virtual PDFDisplayBox displayBox() const = 0;
    // A value of 5 or more is read as a box code ('embx', 'ecbx', 'ebbx',
    // 'etbx', 'eabx'); anything else that is no box is ignored, as is any
    // change while the sheets are shown.
    virtual void setDisplayBox(int box) = 0;
};
