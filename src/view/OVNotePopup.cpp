/*
 * A small framed editor, child of the view's viewport, loads a note's contents when built and
 * writes them back through the undoable setter. open() reuses the pop-up that of() finds for the
 * same note and dismisses one for another note. Focus loss, Escape and the close button all lead
 * to commit(), while scrolling and zooming lead to place().
 */
#include "OVNotePopup.h"

#include "OVPDFView.h"
#include "model/annotations/PDFAnnotation_Extensions.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotation.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

OVNotePopup *OVNotePopup::open(OVPDFView &view, const std::shared_ptr<PDFAnnotation> &note)
{
    OVNotePopup *popup = of(view);
    if (popup && popup->note() != note) {
        popup->dismiss();
        popup = nullptr;
    }
    if (!popup) {
        popup = new OVNotePopup(view, note);
        popup->place();
        popup->show();
    }
    popup->raise();
    popup->m_text->setFocus(Qt::OtherFocusReason);
    return popup;
}

OVNotePopup *OVNotePopup::of(const OVPDFView &view)
{
    // One that was dismissed waits to be deleted, hidden.
    for (OVNotePopup *popup : view.viewport()->findChildren<OVNotePopup *>(Qt::FindDirectChildrenOnly)) {
        // isHidden() is true only for a widget that is itself hidden, so a pop-up in a window not
        // on screen still counts as open.
        if (!popup->isHidden())
            return popup;
    }
    return nullptr;
}

OVNotePopup::OVNotePopup(OVPDFView &view, std::shared_ptr<PDFAnnotation> note)
    : QFrame(view.viewport()), m_view(view), m_note(std::move(note)), m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("notePopup"));
    // close() hides the pop-up at once and schedules its deletion, which is why of() has to skip
    // hidden ones.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    // A child widget paints its palette's Window colour only when it fills its own background.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 250, 205));
    setPalette(colours);

    auto *title = new QLabel(m_note->userName(), this);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("notePopupClose"));
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    close->setToolTip(QCoreApplication::translate("OVNotePopup", "Close"));
    connect(close, &QToolButton::clicked, this, &OVNotePopup::dismiss);
    auto *top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(close);

    m_text->setPlainText(m_note->contents());
    m_text->moveCursor(QTextCursor::End);
    m_text->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(m_text, 1);
    resize(220, 150);
    connect(m_view.horizontalScrollBar(), &QScrollBar::valueChanged, this, &OVNotePopup::place);
    connect(m_view.verticalScrollBar(), &QScrollBar::valueChanged, this, &OVNotePopup::place);
    connect(&m_view, &PDFView::scaleChanged, this, &OVNotePopup::place);
}

// The text loses the focus as it goes; the note is no longer this pop-up's.
OVNotePopup::~OVNotePopup()
{
    m_text->removeEventFilter(this);
}

void OVNotePopup::commit()
{
    const QString typed = m_text->toPlainText();
    // A note taken off its page meanwhile (its creation undone) keeps no text.
    UndoManager *undo = undoManager(*m_note);
    // Closing can commit twice, once from dismiss() and once as the focus leaves; the second finds
    // equal text and adds no undo step.
    if (!undo || typed == m_note->contents())
        return;
    undoableSetContents(m_note, typed);
    undo->setActionName(QCoreApplication::translate("Localizable", "Set annotation contents"));
}

void OVNotePopup::place()
{
    const PDFPage *page = m_note->page();
    if (!page) {
        close();
        return;
    }
    const QRect icon = m_view.convertRectFromPage(m_note->bounds(), page).toAlignedRect();
    const QRect area = m_view.viewport()->rect();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; in a view narrower than the pop-up the left edge wins. With a viewport 500 wide
    // (right edge 499) and a width of 220 the limit is 279: an icon ending at 100 gives x = 104,
    // one ending at 400 gives 279.
    const int x = std::clamp(icon.right() + 4, area.left(), std::max(area.left(), area.right() - width()));
    const int y = std::clamp(icon.top(), area.top(), std::max(area.top(), area.bottom() - height()));
    move(x, y);
}

void OVNotePopup::dismiss()
{
    commit();
    close();
}

bool OVNotePopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text) {
        // The focus event is not consumed, so the editor still handles it itself; Escape is
        // consumed.
        if (event->type() == QEvent::FocusOut)
            commit();
        else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            dismiss();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

#include "moc_OVNotePopup.cpp"
