#pragma once

#include "platform/pdf/PDFDisplayBox.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

class DocumentImposition;
class DocumentNotices;
class DocumentUndoContext;
class DocumentViewLink;
class OVPDFPage;
struct OVMediaBoxTemplate;

// The undoable commands on the boxes of a document's pages and on how a
// page's content scales into a changed media box. Each registers its
// inverse before it changes anything, lays the view out again and has the
// inspector show the page; each names its step only where said.
class BoxCommands
{
public:
    // The document whose parts these are owns this.
    BoxCommands(DocumentUndoContext &undo, DocumentViewLink &view, DocumentNotices &notices,
                DocumentImposition &imposition)
        : m_undo(undo), m_view(view), m_notices(notices), m_imposition(imposition)
    {
    }

    // Content scaling into a changed media box, named after the page number.
    void undoableSetPageScalesToCurrentMediaBox(const std::shared_ptr<OVPDFPage> &page, bool scales);
    void undoableSetPageScalesProportionatelyToCurrentMediaBox(const std::shared_ptr<OVPDFPage> &page,
                                                               bool proportionately);
    void undoableSetPageProportionateContentScalingAlignment(const std::shared_ptr<OVPDFPage> &page, int alignment);

    // The localized name of a box; "Invalid Display Box" for a number that
    // is none.
    static QString nameOfDisplayBox(int box);
    // "Set Crop Box of page 2 to (10pt 10pt 20pt 20pt)": the media box by its
    // origin and size, another box by its origin within the media box and
    // what it leaves of the media box's width and height. Empty for no page.
    QString actionNameForBoundsOfBoxOfPage(const QRectF &bounds, PDFDisplayBox box, const OVPDFPage *page) const;
    // One box of page, unnamed. A first media box change in this run while
    // the document shows another box offers to switch to the media box.
    void setBoundsForBoxOfPage(const QRectF &bounds, PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page);
    // The same, named with actionNameForBoundsOfBoxOfPage.
    void undoableSetBoundsForBoxOfPage(const QRectF &bounds, PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page);
    // The mismatch notice above shows once per run; this starts a new run.
    static void forgetMediaBoxMismatchNotice();
    // Copies box of page to the other pages of selectedPages; mirrored copies
    // go to every second page counted from page's place among them.
    void undoableSetDisplayBoxOfSelectedPagesToThatOfPage(PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page,
                                                          const QList<std::shared_ptr<OVPDFPage>> &selectedPages,
                                                          bool mirrorOnOppositePages);
    // Copies box of page and its content scaling to the other selected pages.
    void undoableSetMediaBoxOfSelectedPagesToThatOfPage(PDFDisplayBox box, const std::shared_ptr<OVPDFPage> &page,
                                                        const QList<std::shared_ptr<OVPDFPage>> &selectedPages);
    // Applies template to the pages, named "Adjust Media Box of selected
    // pages".
    void undoableSetMediaBoxOfSelectedPagesUsingTemplate(const OVMediaBoxTemplate &mediaBoxTemplate,
                                                         const QList<std::shared_ptr<OVPDFPage>> &selectedPages);
    // Forces the box page shows on sheets; -1 for none. Unnamed.
    void undoableSetForcedDisplayBoxOfPage(int box, const std::shared_ptr<OVPDFPage> &page);

private:
    template <class Value>
    void undoableSetPageScaling(const std::shared_ptr<OVPDFPage> &page, Value (OVPDFPage::*getter)() const,
                                void (OVPDFPage::*setter)(Value), Value value, const QString &name);

    DocumentUndoContext &m_undo;
    DocumentViewLink &m_view;
    DocumentNotices &m_notices;
    DocumentImposition &m_imposition;
};
