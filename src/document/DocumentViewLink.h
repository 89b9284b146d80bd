#pragma once

#include <memory>

class OVEditingView;
class OVPDFPage;
class PDFOutline;
class QVariant;
class ViewState;
enum class PDFDisplayBox;

// What a document keeps of the view that shows it, and the news of its
// changes the view and the inspectors redisplay from.
class DocumentViewLink
{
public:
    virtual ~DocumentViewLink() = default;

    // What the document keeps of its editing view: zoom, page shown, text
    // selection and armed tool.
    virtual ViewState &viewState() = 0;
    // The view that shows the document; null for none.
    virtual OVEditingView *editingView() const = 0;
    // The view the commands keep in step; not owned, null for none.
    virtual void setEditingView(OVEditingView *view) = 0;
    // The box the editing view shows.
    virtual PDFDisplayBox editingViewDisplayBox() const = 0;
    // The editing view, when one shows the document, draws anew.
    virtual void setEditingViewNeedsDisplay() = 0;
    // Redisplays the editing view when it shows page labels.
    virtual void redisplayWhenShowingLabels() = 0;
    // Re-imposes and lays the view out again: now, or once after the current
    // event.
    virtual void relayoutEditingView() = 0;
    virtual void refreshLayouts() = 0;
    virtual void annotationsChangedOnPage(OVPDFPage &page) = 0;
    // The view edits annotations and shows page, when there is one.
    virtual void showAnnotationsForEditing(const std::shared_ptr<OVPDFPage> &page) = 0;
    // The inspectors show object (a QVariant of its shared pointer) anew.
    virtual void announceObjectChange(const QVariant &object) = 0;
    // The inspector shows object (a QVariant of its shared pointer, or
    // nothing), then the inspectors show it anew.
    virtual void postObjectAttributesChangedNotification(const QVariant &object) = 0;
    // The outline list and the inspectors show item anew.
    virtual void announceOutlineChange(const std::shared_ptr<PDFOutline> &item) = 0;
};
