#pragma once

#include <QImage>
#include <QPointer>
#include <QTextEdit>

class OVTextBox;

// The editor laid over a text box while its text is edited in place. It
// shows the box's own text at the view's zoom and ends the box's editing when
// it loses the keyboard focus to another widget.
class OVBorderedTextView : public QTextEdit
{
public:
    explicit OVBorderedTextView(QWidget *parent);
    ~OVBorderedTextView() override;

    OVTextBox *owner() const { return m_owner; }
    void setOwner(OVTextBox *owner) { m_owner = owner; }

    // Shows text, laid out at zoom (1 for 100 %) and wrapped at width
    // points; the text stays its owner's.
    void attachText(QTextDocument *text, float zoom, double width);
    // Stops showing the attached text, leaving it as it was.
    void detachText();

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    OVTextBox *m_owner = nullptr;
    // The device the attached text is laid out for: zoom × 72 dots per inch.
    QImage m_zoomDevice;
    QPointer<QTextDocument> m_attached;
};
