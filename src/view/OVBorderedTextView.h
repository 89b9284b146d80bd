#pragma once

#include "model/shapes/OVTextEditor.h"

#include <QImage>
#include <QPointer>
#include <QTextEdit>

class OVTextBox;

// The editor laid over a text box while its text is edited in place. It
// shows the box's own text at the view's zoom and ends the box's editing when
// it loses the keyboard focus to another widget.
class OVBorderedTextView : public QTextEdit, public OVTextEditor
{
public:
    // A child of view editing owner's text.
    OVBorderedTextView(QWidget *view, OVTextBox *owner);
    ~OVBorderedTextView() override;

    OVTextBox *owner() const { return m_owner; }

    QObject *editorObject() override { return this; }
    void setAcceptsRichText(bool accepts) override { setAcceptRichText(accepts); }
    void attachText(QTextDocument *text, float zoom, double width) override;
    void setFrame(const QRect &frame) override { setGeometry(frame); }
    void open(const QMouseEvent *click) override;
    void dismiss() override;

    // Lays the attached text out at another zoom, as the view zooms.
    void setZoom(float zoom);
    // Stops showing the attached text, leaving it as it was.
    void detachText();

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    OVTextBox *m_owner = nullptr;
    // The device the attached text is laid out for: zoom × 72 dots per inch.
    QImage m_zoomDevice;
    float m_zoom = 1;
    double m_width = 0;
    QPointer<QTextDocument> m_attached;
};
