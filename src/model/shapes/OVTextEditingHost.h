#pragma once

#include <QRectF>

#include <memory>

class OVTextBox;
class OVTextEditor;

// The page view a text box is edited in, as the box sees it: the editor it
// lays over the box, how a rectangle of the edited page appears there, and
// the view's record of the box being edited.
class OVTextEditingHost
{
public:
    virtual ~OVTextEditingHost() = default;

    // A new editor for box over the view, owned by the view.
    virtual OVTextEditor *makeTextEditor(OVTextBox &box) = 0;
    // The bounding rectangle, in the view's coordinates, of a rectangle
    // of the edited page (PDF user space) as the view shows it.
    virtual QRectF widgetRectFromPageRect(const QRectF &pageRect) const = 0;
    // The view's screen pixels per point: its zoom, 1 for 100 % on a
    // screen of 72 pixels an inch.
    virtual float pixelsPerPoint() const = 0;
    // The edited page's rotation in degrees: 0, 90, 180 or 270.
    virtual int pageRotation() const = 0;

    virtual OVTextBox *textBoxBeingEdited() const = 0;
    virtual void setTextBoxBeingEdited(OVTextBox *box) = 0;
    // Remembers the box whose editing just ended.
    virtual void setRecentlyEditedTextBox(OVTextBox *box) = 0;
    // Takes a box left without text off its page, as one undoable step.
    virtual void removeEmptyTextBox(const std::shared_ptr<OVTextBox> &box) = 0;

    // Expires when the host goes, so that a box it edited, which may
    // outlive it, no longer reaches it.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

private:
    std::shared_ptr<const char> m_lifetime = std::make_shared<const char>();
};
