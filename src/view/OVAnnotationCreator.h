#pragma once

#include "OVCreationGesture.h"

#include <QSizeF>

#include <functional>
#include <memory>

class OVPDFPage;
class OVPDFView;
class PDFAction;
class PDFAnnotation;
class DocumentParts;
class QUrl;

// The annotation tools of the editing view: each makes its annotation of a
// gesture, or over the text the user selected, and hands it to the
// document, which adds it as one undo step. The tools placed at the press
// (note, stamp, choice, button) disarm as they place.
class OVAnnotationCreator
{
public:
    OVAnnotationCreator(OVPDFView &view, DocumentParts &document, const OVCreationGesture &gesture);

    // One markup per line of the selected text (0 highlight, 1 strike-out,
    // 2 underline), else over the band or about the click.
    void markupSelectionWithType(int type);
    void addInternalPDFLink();
    void addExternalPDFLink();
    void addURLLink(const QUrl &url);
    // A note with icon type; next to the selected text, else centred on the
    // press.
    void addTextAnnotationOfType(int iconType);
    // A text field named after its page and the first number after the
    // page's annotations no field of the document has.
    void addFormField();
    // A dragged line runs from the corner of its band at the press to the
    // one at the release; any other from the lower left corner to the upper
    // right.
    void addLineAnnotation();
    // A square or circle gets 2 points on every side, room for its border.
    void addSquareAnnotation();
    void addCircleAnnotation();
    void addFreeTextAnnotation();
    void addStampAnnotation();
    void addChoiceAnnotation();
    // The button kind of the tool's trigger (0 push, 1 radio, 2 check box),
    // a check box without one.
    void addButtonAnnotation();

private:
    struct Place {
        std::shared_ptr<OVPDFPage> page;
        QRectF rect;
    };
    // Over the selected text, else the band, else fallback about the press
    // (its corner fallbackOffset before the press). The view edits
    // annotations from now on.
    Place annotationPlace(const QSizeF &fallback, const QPointF &fallbackOffset);
    QRectF pressedRect(const QSizeF &size, const QPointF &offset) const;
    bool hasSelectedText() const;
    void addLinkWithAction(const std::shared_ptr<PDFAction> &action);
    // A square or circle made by make over the place, 2 points larger on
    // every side.
    void addFigure(const std::function<std::shared_ptr<PDFAnnotation>(const QRectF &)> &make);
    // For the tools placed at the press: disarms and edits annotations.
    void placeAtPress();

    OVPDFView &m_view;
    DocumentParts &m_document;
    OVCreationGesture m_gesture;
};
