#pragma once

#include "document/OVObjectsChange.h"

#include <QCoreApplication>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class DocumentNotices;
class DocumentSettingsContext;
class DocumentUndoContext;
class DocumentViewLink;
class OVObjectGroup;
class OVPDFPage;
class OVShape;
class PDFAnnotation;
class PDFPage;

// The undoable commands on the objects that lie on a document's pages: PDF
// annotations and the editor's shapes added and removed, moved and resized,
// grouped and ungrouped. Each registers its inverse before it changes
// anything and names its step (unless undoing or redoing) only where said.
// They tell what they added and removed through the document's signals, and
// the view showing the document follows with its mode and selection.
class ObjectCommands
{
    // Its step names keep the translations they had as the document's.
    Q_DECLARE_TR_FUNCTIONS(PDFOrvelDocument)

public:
    // The document whose parts these are owns this.
    ObjectCommands(DocumentUndoContext &undo, DocumentViewLink &view, DocumentNotices &notices,
                   const DocumentSettingsContext &settings)
        : m_undo(undo), m_view(view), m_notices(notices), m_settings(settings)
    {
    }

    // Annotations. multiple only picks the plural step name. The annotation is
    // told as edited and the inspector shows it. The no-feedback forms are
    // told quietly.
    void undoableAddAnnotationToPageMultiple(const std::shared_ptr<PDFAnnotation> &annotation,
                                             const std::shared_ptr<OVPDFPage> &page, bool multiple);
    void undoableRemoveAnnotationMultiple(const std::shared_ptr<PDFAnnotation> &annotation, bool multiple);
    void undoableNoFeedbackAddAnnotationToPageMultiple(const std::shared_ptr<PDFAnnotation> &annotation,
                                                       const std::shared_ptr<OVPDFPage> &page, bool multiple);
    void undoableNoFeedbackRemoveAnnotationMultiple(const std::shared_ptr<PDFAnnotation> &annotation, bool multiple);
    // Annotations leaving with a page and coming back, named "Remove
    // annotation(s)" and "Add annotation(s)". The annotation goes back to its
    // place in the page's stacking order on undo.
    void undoableNoFeedbackRemoveAnnotation(const std::shared_ptr<PDFAnnotation> &annotation, bool multiple);
    void undoableNoFeedbackAddAnnotationToPage(const std::shared_ptr<PDFAnnotation> &annotation,
                                               const std::shared_ptr<PDFPage> &page, int index, bool multiple);
    // The undoable pair markups are added and taken away through; the caller
    // names the step after the kind of markup.
    void addMarkupToPage(const std::shared_ptr<PDFAnnotation> &markup, const std::shared_ptr<OVPDFPage> &page);
    void removeMarkupFromPage(const std::shared_ptr<PDFAnnotation> &markup, const std::shared_ptr<OVPDFPage> &page);

    // Drawing objects: "Add Rectangle", "Remove Image"…, "Add objects" and
    // "Remove objects" when multiple.
    void undoableAddShapeToPageMultiple(const std::shared_ptr<OVShape> &shape, const std::shared_ptr<OVPDFPage> &page,
                                        bool multiple);
    void undoableRemoveShapeMultiple(const std::shared_ptr<OVShape> &shape, bool multiple);
    // The shapes that do not lie on page yet added in one go, as each one
    // added in turn, the last one selected.
    void undoableAddShapesToPage(const std::vector<std::shared_ptr<OVShape>> &shapes,
                                 const std::shared_ptr<OVPDFPage> &page);
    // Moves or resizes object; nothing at all when bounds are its bounds.
    void undoableSetBoundsOfObject(const QRectF &bounds, const OVSelectableObject &object);
    // The same for each object with the bounds of its index, the step named
    // once after the first that changes.
    void undoableSetBoundsOfObjects(const QList<QRectF> &bounds, const QList<OVSelectableObject> &objects);

    // Binds the shapes that lie on page into a new group on top of the page's
    // objects, named "Group static annotations". Undo puts every object back
    // in its place; redo binds the same group again.
    void undoableGroupShapesOnPage(const std::vector<std::shared_ptr<OVShape>> &shapes,
                                   const std::shared_ptr<OVPDFPage> &page);
    // Unbinds group, its members taking its place on top; names no step.
    void undoableUngroup(const std::shared_ptr<OVObjectGroup> &group);
    // Unbinds every group among objects, named "Ungroup static annotations";
    // undo rebuilds each group as it was.
    void undoableUngroupShapesOnPage(const std::vector<std::shared_ptr<OVShape>> &objects,
                                     const std::shared_ptr<OVPDFPage> &page);
    // The objects turned by 22.5 degrees, or set to the angle of a menu tag
    // (1: 22, 2: -22, 3: 180, other: 0), as the step "Set rotation". Grouped
    // shapes and objects that cannot turn are left alone.
    void rotateObjectsRight(const QList<std::shared_ptr<OVShape>> &shapes,
                            const QList<std::shared_ptr<PDFAnnotation>> &annotations);
    void setRotationOfObjects(int tag, const QList<std::shared_ptr<OVShape>> &shapes,
                              const QList<std::shared_ptr<PDFAnnotation>> &annotations);

    // A step that redraws the view when undone and redone.
    void undoableRedrawPDFView();

private:
    struct GroupingState;

    // Tells the view showing the document what changed; it decides what to
    // select and edit.
    void tell(OVObjectsChange::Kind kind, QList<OVSelectableObject> objects,
              OVObjectsChange::Presentation presentation);
    void addAnnotation(const std::shared_ptr<PDFAnnotation> &annotation, const std::shared_ptr<OVPDFPage> &page,
                       bool multiple, bool feedback);
    void removeAnnotation(const std::shared_ptr<PDFAnnotation> &annotation, bool multiple, bool feedback);
    // Sets each shape's bounds with one inverse for them all, which undo
    // replays the same way: thousands of shapes aligned at once register
    // and replay one closure, not one each.
    void setBoundsOfShapesAsOneChange(const QList<QRectF> &bounds, const QList<std::shared_ptr<OVShape>> &shapes);
    void restoreGrouping(const std::shared_ptr<OVPDFPage> &page, const GroupingState &state);
    void rotateObjectsBy(float degrees, const QList<std::shared_ptr<OVShape>> &shapes,
                         const QList<std::shared_ptr<PDFAnnotation>> &annotations);

    DocumentUndoContext &m_undo;
    DocumentViewLink &m_view;
    DocumentNotices &m_notices;
    const DocumentSettingsContext &m_settings;
};
