/*
 * Measures, draws, changes and archives a box of rich text held in one QTextDocument. Measuring
 * runs from maxSize, the room on the page, through requiredSize to the two methods that set the
 * frame: makeNaturalSize, used when text is replaced, and refitToText, used after a typing step is
 * undone or redone. Drawing goes in layers, with the backing below the fill and the border and
 * text above it. Changes register their inverse before they touch the box, and take a separate
 * path while an editor is open, because the editor works on the same document object.
 */
#include "OVTextBox.h"

#include "OVTextLayout.h"
#include "foundation/OVDefaultsKeys.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "model/pages/OVShapeOwner.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UndoManager.h"
#include "platform/core/UserDefaults.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPen>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

OVTextBox::OVTextBox() : m_text(std::make_shared<QTextDocument>())
{
    // Opacity 0 makes drawFrameAndText skip the backing, and NoStroke skips the border; the text
    // depends on neither.
    setOpacity(0);
    setStrokeStyle(NoStroke);
}

OVTextBox::OVTextBox(OVShapeOwner *page, const QRectF &bounds, const QTextDocument &text)
    : OVShape(page, bounds), m_text(OVCopyOfText(text))
{
    setOpacity(0);
    setStrokeStyle(NoStroke);
    // Without an undo manager here, following starts with the first typing step, in
    // nameTypingStep.
    if (UndoManager *undo = undoManager())
        followUndoAndRedoOf(*undo);
}

OVTextBox::~OVTextBox()
{
    dropEditor();
}

std::shared_ptr<OVShape> OVTextBox::copy() const
{
    auto box = copyAs<OVTextBox>(*m_text);
    // The constructor leaves the flag at its default of true, so a self-sizing box would turn into
    // a fixed one if this were not carried over.
    box->m_fixedSize = m_fixedSize;
    return box;
}

void OVTextBox::useCommonRecentValues(const OVLastUsedDrawingAttributes &last)
{
    if (!last.lastTextColor)
        return;
    QTextCursor all(m_text.get());
    all.select(QTextCursor::Document);
    QTextCharFormat color;
    color.setForeground(*last.lastTextColor);
    all.mergeCharFormat(color);
    // What is typed into an empty box takes the paragraph's character format.
    all.mergeBlockCharFormat(color);
}

QStringList OVTextBox::archiveClassNames() const
{
    return {QStringLiteral("OVTextBox"), QStringLiteral("OVShape"), QStringLiteral("NSObject")};
}

void OVTextBox::setText(const QTextDocument &text)
{
    // Swaps in a new document object without refitting the frame or registering an undo step;
    // undoableSetText does both where they apply.
    m_text = OVCopyOfText(text);
}

QString OVTextBox::typingActionName()
{
    return QCoreApplication::translate("Localizable", "Typing");
}

QString OVTextBox::plainText() const
{
    return m_text->toPlainText();
}

// ---- Measuring ----

QSizeF OVTextBox::maxSize() const
{
    OVShapeOwner *owner = page();
    if (!owner)
        return QSizeF(1e6, 1e6);
    const QRectF d = owner->boundsForBox(owner->effectiveDisplayBox());
    const QRectF b = bounds();
    const float r = rotation();
    if (r == 0) {
        // Page coordinates run upwards, so the room for text is from the frame's top edge down to
        // the page's bottom. On a 612 by 792 page at the origin, a box at (100, 600) that is 100
        // high has 700 of height and 512 of width. A frame with no height yet is measured upwards
        // from its y instead, giving 192.
        const double height = b.height() > 0 ? b.y() + b.height() - d.y() : d.height() - d.y() - b.y();
        return QSizeF(d.x() + d.width() - b.x(), height);
    }
    const bool unrotate = UserDefaults::standard().boolForKey(OVDefaultsKeys::UnrotateObjectsWhenAdded);
    // A quarter turn swaps the axes, so the page's height limits the length of the lines and its
    // width limits their stack.
    if (unrotate && (r == 90 || r == 270))
        return QSizeF(d.height() - d.y(), d.width() - d.x());
    if (unrotate && r == 180)
        return QSizeF(b.x() + b.width() - d.x(), d.height() - d.y() - b.y());
    return QSizeF(d.width() - d.x(), d.height() - d.y());
}

QSizeF OVTextBox::requiredSize(const QSizeF &limit) const
{
    if (m_text->isEmpty())
        return minSize();
    const QSizeF most = maxSize();
    const QSizeF room(std::min(most.width(), limit.width()), std::min(most.height(), limit.height()));
    const QSizeF used = OVTextUsedSize(*m_text, room);
    // The minimum size wins over the room: a box squeezed against the page edge still gets
    // minSize(), even if that is more than the page leaves it.
    return QSizeF(std::max(minSize().width(), used.width()), std::max(minSize().height(), used.height()));
}

void OVTextBox::makeNaturalSize()
{
    // The huge limit drops out in requiredSize, leaving maxSize() as the one that counts.
    setBounds(QRectF(bounds().topLeft(), requiredSize(QSizeF(1e6, 1e6))));
}

// ---- Drawing ----

void OVTextBox::drawWithBox(QPainter *painter, PDFDisplayBox box) const
{
    drawFrameAndText(painter);
    if (hasCallout() && paintsLayer(FillLayer::OverFill))
        drawCalloutWithBox(painter, box);
}

void OVTextBox::drawFrameAndText(QPainter *painter) const
{
    painter->save();
    if (opacity() > 0 && paintsLayer(FillLayer::UnderFill))
        drawBacking(painter);
    QPainterPath outline = drawnPath();
    outline.setFillRule(usesEvenOddRule() ? Qt::OddEvenFill : Qt::WindingFill);
    if (drawsFill() && fillColor().isValid())
        paintFill(painter, [&] { painter->fillPath(outline, fillColor()); });
    if (paintsLayer(FillLayer::OverFill))
        drawBorderAndText(painter, outline);
    painter->restore();
}

void OVTextBox::drawBacking(QPainter *painter) const
{
    const PDFOrvelDocumentServices *services = documentServices();
    // A box without document services falls back to white paper.
    QColor paper = services ? services->paperColor() : QColor(Qt::white);
    paper.setAlphaF(std::clamp(opacity(), 0.0f, 1.0f));
    QPainterPath frame;
    frame.addRect(bounds());
    painter->fillPath(currentTransform().map(frame), paper);
}

void OVTextBox::drawBorderAndText(QPainter *painter, const QPainterPath &outline) const
{
    if (strokeStyle() != NoStroke && strokeColor().isValid()) {
        QPen pen = strokePen(strokeColor());
        pen.setColor(strokeColor());
        painter->strokePath(outline, pen);
    }
    // While the box is being edited the editor shows the text, and drawing it here as well would
    // double it.
    if (m_text->isEmpty() || m_isEditing)
        return;
    // Text runs downwards from the frame's top edge.
    const QRectF frame = bounds();
    painter->save();
    painter->setTransform(currentTransform(), true);
    // Moves the origin to the frame's top-left corner, and the next line flips the y axis, since
    // the layout counts downwards and the page upwards. In a frame at y 100 that is 50 high, text
    // 10 below the top lands at y 140.
    painter->translate(frame.x(), frame.y() + frame.height());
    painter->scale(1, -1);
    OVDrawText(*m_text, painter, frame.size());
    painter->restore();
}

std::vector<OVOutputFragment> OVTextBox::outputFragmentsWithBox(PDFDisplayBox box) const
{
    std::vector<OVOutputFragment> fragments =
        fillLayerOutputFragments([this](QPainter *painter) { drawFrameAndText(painter); });
    const std::vector<OVOutputFragment> callout = calloutOutputFragments(box);
    // The callout goes last so that it keeps its place above the frame, as in drawWithBox.
    fragments.insert(fragments.end(), callout.begin(), callout.end());
    return fragments;
}

// ---- Undoable changes ----

void OVTextBox::undoableSetText(const QTextDocument &text)
{
    const std::shared_ptr<QTextDocument> old = m_text;
    // The step keeps the old document itself, which is enough because m_text is replaced below and
    // not edited in place. Undoing runs this method again, which registers the redo.
    registerUndo([self = std::static_pointer_cast<OVTextBox>(shared_from_this()), old] {
        self->undoableSetText(*old);
    });
    const QRectF before = bounds();
    m_text = OVCopyOfText(text);
    if (m_fixedSize) {
        propagateChangesWithRect(QRectF());
        return;
    }
    makeNaturalSize();
    // A self-sizing frame may shrink or grow, so the area reported covers both the old and the new
    // one.
    propagateChangesWithRect(before.united(bounds()));
}

void OVTextBox::undoableSetFont(const QFont &font)
{
    QTextCharFormat format;
    format.setFont(font);
    if (editor()) {
        restyleEditedText(format);
        return;
    }
    // Restyles a copy, so that m_text still holds the old format when undoableSetText saves it for
    // undo.
    const std::shared_ptr<QTextDocument> restyled = OVCopyOfText(*m_text);
    QTextCursor all(restyled.get());
    all.select(QTextCursor::Document);
    all.setCharFormat(format);
    undoableSetText(*restyled);
}

// The editor shows the box's own text: restyled in place, the editor shows
// the new format at once, keeps its insertion point, and what is typed next
// goes into the box.
void OVTextBox::restyleEditedText(const QTextCharFormat &format)
{
    auto self = std::static_pointer_cast<OVTextBox>(shared_from_this());
    // The document is changed in place here, so holding a pointer to it would only keep the
    // changed text; the HTML is a snapshot of the content before.
    registerUndo([self, before = m_text->toHtml()] { self->restoreTextContent(before); });
    m_restoringText = true;
    QTextCursor all(m_text.get());
    all.select(QTextCursor::Document);
    all.setCharFormat(format);
    m_restoringText = false;
    // Refreshes the text kept for the next typing step, which would otherwise date from before the
    // new format.
    m_textBeforeChange = m_text->toHtml();
    positionEditorFrame(QSizeF(-2, 0));
}

void OVTextBox::undoableSetFixedSize(bool fixed)
{
    registerInverse(&OVTextBox::undoableSetFixedSize, m_fixedSize);
    m_fixedSize = fixed;
    propagateChangesWithRect(QRectF());
}

void OVTextBox::nameTypingStep(UndoManager &undo)
{
    undo.setActionName(typingActionName());
    followUndoAndRedoOf(undo);
}

// A typing step is undone and redone on the manager it was recorded in: a
// box follows its document's manager from the start, or, read or moved
// without one, the one it is typed into, and no other's, so that a step of
// one document does not wake every box of every document.
void OVTextBox::followUndoAndRedoOf(UndoManager &undo)
{
    // Following the same manager again changes nothing, so this can be called for every typing
    // step. The pointer is compared and not followed, as the manager may be gone.
    if (m_followedUndoManager == &undo)
        return;
    m_followedUndoManager = &undo;
    NotificationCenter &center = NotificationCenter::defaultCenter();
    const auto handler = [this](const Notification &n) { processUndoOrRedo(n.object); };
    m_didUndoObserver = center.observe(UndoManager::didUndoChangeNotification, &undo, handler);
    m_didRedoObserver = center.observe(UndoManager::didRedoChangeNotification, &undo, handler);
}

void OVTextBox::processUndoOrRedo(const void *manager)
{
    UndoManager *own = undoManager();
    // The box may have moved to another document since it began to follow, so a notice from any
    // manager but its present one is ignored.
    if (!own || own != manager)
        return;
    // An undone step has already moved to the redo stack, so during an undo its name is found as
    // the redo action, and during a redo as the undo action.
    const bool typing = (own->isUndoing() && own->redoActionName() == typingActionName())
                        || (own->isRedoing() && own->undoActionName() == typingActionName());
    if (!typing)
        return;
    const QRectF before = bounds();
    // The step itself brings back only the text here, so a self-sizing frame has to be fitted to
    // it again.
    if (!m_fixedSize)
        refitToText();
    propagateChangesWithRect(before.united(bounds()));
    if (editor())
        placeEditor(QSizeF(-2, 0));
}

void OVTextBox::refitToText()
{
    const QSizeF needed = requiredSize(maxSize());
    const QRectF b = bounds();
    // Lowers y by the growth so that the top edge stays put: a box at y 100, 50 high, that needs
    // 70 moves to y 80, and its top remains at 150.
    setBounds(QRectF(b.x(), b.y() - (needed.height() - b.height()), needed.width(), needed.height()));
}

// ---- Archiving ----

void OVTextBox::encodeWithCoder(KeyedArchiver &coder) const
{
    OVShape::encodeWithCoder(coder);
    coder.encodeObjectForKey(QVariant::fromValue(m_text), QStringLiteral("text"));
    coder.encodeBoolForKey(m_fixedSize, QStringLiteral("fixedSize"));
}

void OVTextBox::initWithCoder(KeyedUnarchiver &coder)
{
    OVShape::initWithCoder(coder);
    // When no text can be decoded the box keeps the document it already has, so m_text is not left
    // null for the methods that use it unchecked.
    if (std::shared_ptr<QTextDocument> text = coder.decodeTextDocumentForKey(QStringLiteral("text")))
        m_text = std::move(text);
    m_fixedSize = coder.decodeBoolForKey(QStringLiteral("fixedSize"));
    m_ignoreInitialEditorPositioning = false;
}
