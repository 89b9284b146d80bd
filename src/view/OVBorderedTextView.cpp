/*
 * Lays a text box's own document out in a frameless editor, as if for a device whose resolution
 * follows the view's zoom. attachText comes first and sets the zoom, open then shows the editor
 * and places the caret, and dismiss lets go of both the owner and the text before the editor is
 * deleted.
 */
#include "OVBorderedTextView.h"

#include "model/shapes/OVTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

OVBorderedTextView::OVBorderedTextView(QWidget *view, OVTextBox *owner)
    : QTextEdit(view), m_owner(owner), m_zoomDevice(1, 1, QImage::Format_ARGB32)
{
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setUndoRedoEnabled(false);
}

OVBorderedTextView::~OVBorderedTextView()
{
    detachText();
}

void OVBorderedTextView::attachText(QTextDocument *text, float zoom, double width)
{
    // The undo setting belongs to the document, so the constructor's call does not reach a text
    // attached later.
    text->setUndoRedoEnabled(false);
    text->setDocumentMargin(0);
    setDocument(text);
    m_attached = text;
    m_width = width;
    setZoom(zoom);
    selectAll();
}

void OVBorderedTextView::setZoom(float zoom)
{
    // The device is compared too, so that a newly attached text is laid out even when the zoom has
    // not changed.
    if (!m_attached || (zoom == m_zoom && m_attached->documentLayout()->paintDevice() == &m_zoomDevice))
        return;
    m_zoom = zoom;
    // An inch is 0.0254 m, so zoom 1 gives 72 / 0.0254, rounded to 2835 dots per metre, and zoom 2
    // gives 5669.
    const int dotsPerMeter = qRound(72 * zoom / 0.0254);
    m_zoomDevice.setDotsPerMeterX(dotsPerMeter);
    m_zoomDevice.setDotsPerMeterY(dotsPerMeter);
    m_attached->documentLayout()->setPaintDevice(&m_zoomDevice);
    // The layout keeps the same device object while its resolution changes, so the whole text has
    // to be marked for a new layout.
    m_attached->markContentsDirty(0, m_attached->characterCount());
    setLineWrapColumnOrWidth(qMax(1, qRound(m_width * zoom)));
}

void OVBorderedTextView::open(const QMouseEvent *click)
{
    show();
    setFocus(Qt::OtherFocusReason);
    if (!click)
        return;
    // The click comes in the parent's coordinates. Replaying it as a press on the viewport puts
    // the caret under the mouse, in place of the selection of all the text that attachText made.
    const QPointF at = viewport()->mapFrom(parentWidget(), click->position().toPoint());
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport()->mapToGlobal(at), click->button(), click->buttons(),
                      click->modifiers());
    QApplication::sendEvent(viewport(), &press);
}

void OVBorderedTextView::dismiss()
{
    // Cleared before hiding, since hiding can take the focus away and focusOutEvent would then end
    // the owner's editing again.
    m_owner = nullptr;
    detachText();
    hide();
    deleteLater();
}

void OVBorderedTextView::detachText()
{
    if (!m_attached)
        return;
    QAbstractTextDocumentLayout *layout = m_attached->documentLayout();
    // The device is a member of this editor, so the text must not keep pointing to it. A device
    // set by someone else in the meantime is left alone.
    if (layout->paintDevice() == &m_zoomDevice)
        layout->setPaintDevice(nullptr);
    m_attached = nullptr;
    setDocument(nullptr);
}

void OVBorderedTextView::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
}

void OVBorderedTextView::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    // A window losing the focus, or a menu opening, leaves the editing on.
    const bool toOtherWidget =
        event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (toOtherWidget && m_owner)
        m_owner->endEditing();
}
