#pragma once

#include "OVCreationGesture.h"

#include <QPainterPath>
#include <QSizeF>

#include <memory>

class OVPDFPage;
class OVPDFView;
class OVPolyLine;
class OVShape;
class DocumentParts;

// The shape tools of the editing view: each makes its shape of a gesture
// and hands it to the document, which adds it as one undo step "Add …".
// A shape goes on the page under the press, in the band dragged, else a
// 24 × 24 square about the press; with Ctrl held over selected text, over
// the text.
class OVShapeCreator
{
public:
    OVShapeCreator(OVPDFView &view, DocumentParts &document, const OVCreationGesture &gesture);

    void addRectangleShape();
    void addOvalShape();
    void addPolygonShape();
    // From the press to the mouse, else 24 points right and up.
    void addLineShape();
    // "New Text Box", opened for typing: a click puts its lower-left corner
    // there and lets it grow with its text.
    void addTextShape();
    // How far a clicked text box moves on a page turned by rotation, so
    // that it reads upright from the click.
    static QPointF textBoxClickShift(int rotation, const QSizeF &size);
    // The sketch drawn on the page under the press; a path without extent
    // adds nothing.
    void addFreehandShapeWithPath(const QPainterPath &path);
    void addPolyLine(const std::shared_ptr<OVPolyLine> &polyLine);
    // 0 a check mark, 1 a cross, filled black, at the gesture's press; they
    // fill in printed forms and keep their own look.
    void addFormMark(int kind);

private:
    // The page under the press, or, for a shape drawn at once over selected
    // text, the selection's first page.
    std::shared_ptr<OVPDFPage> creationPage() const;
    QRectF creationRect(const std::shared_ptr<OVPDFPage> &page) const;
    bool overSelection() const;

    OVPDFView &m_view;
    DocumentParts &m_document;
    OVCreationGesture m_gesture;
};
