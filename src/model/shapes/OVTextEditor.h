#pragma once

class QMouseEvent;
class QObject;
class QRect;
class QTextDocument;

// The editor a text box's host lays over the box while its text is edited in
// place, as the box sees it. The host makes it (OVTextEditingHost); it works
// on the box's own text and ends the box's editing when the user leaves it.
class OVTextEditor
{
public:
    virtual ~OVTextEditor() = default;

    // The object whose end is the editor's: the box watches it, and the
    // box's connections to the editor go with it.
    virtual QObject *editorObject() = 0;
    // Whether pasted and dropped text keeps its formatting.
    virtual void setAcceptsRichText(bool accepts) = 0;
    // Shows text, all selected, laid out at zoom (1 for 100 %) and wrapped
    // at width points; the text stays its owner's.
    virtual void attachText(QTextDocument *text, float zoom, double width) = 0;
    // Where the editor stands, in the coordinates of the host's view.
    virtual void setFrame(const QRect &frame) = 0;
    // Shows the editor with the keyboard focus; click, in the coordinates of
    // the host's view, places the insertion point.
    virtual void open(const QMouseEvent *click) = 0;
    // Leaves the text as it is and goes, without telling the box.
    virtual void dismiss() = 0;
};
