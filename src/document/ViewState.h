#pragma once

#include <QPointer>

#include <memory>

class DocumentSignals;
class DocumentViewLink;
class PDFSelection;
class QAction;

// What a document keeps of its editing view, so that commands and scripts
// find it without a window too: the zoom, the page shown, the text
// selection, and the creation tool armed for the view's next gesture.
class ViewState
{
public:
    // The document whose signals and view link these are owns this.
    ViewState(DocumentSignals &documentSignals, const DocumentViewLink &view) : m_signals(documentSignals), m_view(view)
    {
    }

    // The editing view's zoom, which the window keeps up to date and the
    // document keeps with its view state, and the screen pixels a point
    // takes there at zoom 1, which the view keeps up to date.
    void setEditingViewScaleFactor(float factor) { m_scaleFactor = factor; }
    void setEditingViewActualSizeScale(float scale) { m_actualSizeScale = scale > 0 ? scale : 1; }
    // Screen pixels per point: the zoom on this screen.
    float editingViewScaleFactor() const { return m_scaleFactor * m_actualSizeScale; }
    // The page (from 0) the editing view shows, which the window keeps up to
    // date; 0 without a window.
    int editingViewPageIndex() const { return m_pageIndex; }
    void setEditingViewPageIndex(int index) { m_pageIndex = index; }

    // The text selection commands act on: the editing view's. Null for none.
    // Setting it tells the document's currentSelectionChanged.
    const std::shared_ptr<PDFSelection> &currentSelection() const { return m_currentSelection; }
    void setCurrentSelection(const std::shared_ptr<PDFSelection> &selection);

    // The tools the editing view carries out on its next gesture: notes,
    // stamps, choice fields and buttons are placed at the press, freehand
    // sketches and polylines take several gestures, the others take the band
    // dragged or a click.
    enum ActionType {
        MarkupTool = 0,
        InternalLinkTool = 1,
        ExternalLinkTool = 2,
        WebLinkTool = 3,
        FileLinkTool = 4,
        MailLinkTool = 5,
        NoteTool = 6,
        FormFieldTool = 7,
        LineAnnotationTool = 8,
        SquareAnnotationTool = 9,
        CircleAnnotationTool = 10,
        StampTool = 11,
        FreeTextTool = 12,
        ChoiceTool = 13,
        ButtonTool = 14,
        TextBoxTool = 15,
        RectangleTool = 16,
        OvalTool = 17,
        PolygonTool = 18,
        LineTool = 19,
        FreehandTool = 20,
        PolyLineTool = 21,
        NoActionType = 2147483647,
    };
    static bool createsAtMouseDown(int type)
    {
        return type == NoteTool || type == StampTool || type == ChoiceTool || type == ButtonTool;
    }
    int currentActionType() const { return m_currentActionType; }
    void setCurrentActionType(int type) { m_currentActionType = type; }
    // The menu item or button that armed the tool; its data is the sub-type
    // of the tools that have one: the markup (0 highlight, 1 strike-out, 2
    // underline), the note's icon, the button's kind (0 push, 1 radio, 2
    // check box).
    QAction *currentActionTrigger() const;
    void setCurrentActionTrigger(QAction *trigger);
    // Arms tool type for the editing view's next gesture (the view's
    // OVCreationTools); nothing without a view.
    void armTool(int type, QAction *trigger);
    void disarmTool();

private:
    DocumentSignals &m_signals;
    const DocumentViewLink &m_view;
    float m_scaleFactor = 1;
    float m_actualSizeScale = 1;
    int m_pageIndex = 0;
    std::shared_ptr<PDFSelection> m_currentSelection;
    int m_currentActionType = 0;
    QPointer<QAction> m_currentActionTrigger;
};
