/*
 * Creates annotations from a mouse gesture or the selected text and adds them to the document.
 * Links, text fields, lines, figures and free text get page and rectangle from annotationPlace(),
 * which prefers selected text to the dragged band and falls back to a default size at the press.
 * Stamps, choices and buttons go through placeAtPress() and have fixed sizes, whatever is selected
 * or dragged. Markups and notes work out their own places. Where no page is found, nothing is
 * added.
 */
#include "OVAnnotationCreator.h"

#include "OVNotePopup.h"
#include "OVPDFView.h"
#include "document/DocumentParts.h"
#include "document/ViewState.h"
#include "model/annotations/OVAnnotationStamp.h"
#include "model/pages/OVFormFieldNames.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVLineMarkup.h"
#include "platform/core/SystemInformation.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationCircle.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationMarkup.h"
#include "platform/pdf/PDFAnnotationPopup.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFBorder.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFSelection.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QUrl>

#include <algorithm>

namespace {

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

// "Jane Doe - 13/12/26 21:40": who wrote a note and when.
QString signature()
{
    // Both values go into one arg() call, so a "%2" inside the user's name is left as it is.
    return QStringLiteral("%1 - %2").arg(SystemInformation::fullUserName(),
                                         QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
}

// The undo word of a markup type; the look it gets.
QString styleMarkup(PDFAnnotationMarkup &markup, int type)
{
    // Sets type and colour for every markup, but a border only for underlines and strikethroughs.
    // A type without a case here returns an empty word, which the caller passes on as an empty
    // undo name.
    markup.setMarkupType(PDFAnnotationMarkup::MarkupType(type));
    markup.setColor(defaultColorOfMarkupType(type));
    auto border = std::make_shared<PDFBorder>();
    switch (type) {
    case PDFAnnotationMarkup::Underline:
        border->setStyle(PDFBorder::Dashed);
        border->setDashPattern({2, 3});
        markup.setBorder(border);
        return localized("Underline");
    case PDFAnnotationMarkup::StrikeOut:
        border->setLineWidth(3);
        markup.setBorder(border);
        return localized("Strikethrough");
    case PDFAnnotationMarkup::Highlight:
        return localized("Highlight");
    default:
        return QString();
    }
}

// The window a new note's text opens in, right of the note and level with
// its top.
std::shared_ptr<PDFAnnotationPopup> openPopupBeside(const QRectF &note)
{
    const QSizeF size(180, 120);
    // Page coordinates grow upwards, so QRectF's bottom() is the note's upper edge. A note from y
    // 200 to 216 gets a window from y 96 to 216, starting 4 points right of it.
    auto popup = std::make_shared<PDFAnnotationPopup>(
        QRectF(QPointF(note.right() + 4, note.bottom() - size.height()), size));
    popup->setIsOpen(true);
    return popup;
}

// Fields of one name share one value: a new field gets a name no field of
// the document has.
void nameNewField(PDFAnnotationWidget &field, const OVPDFDocument &document, const std::shared_ptr<OVPDFPage> &page)
{
    // Callers name a field before they add it, so the new field is not yet in the document when
    // its name is chosen.
    if (page)
        field.setFieldName(OVFormFieldNames(document).takeFreeName(*page));
}

// These two offsets are half their sizes, which centres a default rectangle on the press.
constexpr QSizeF kFieldSize(86, 20);
constexpr QPointF kFieldOffset(43, 10);
constexpr QSizeF kFigureSize(24, 24);
constexpr QPointF kFigureOffset(12, 12);

} // namespace

OVAnnotationCreator::OVAnnotationCreator(OVPDFView &view, DocumentParts &document, const OVCreationGesture &gesture)
    : m_view(view), m_document(document), m_gesture(gesture)
{
}

bool OVAnnotationCreator::hasSelectedText() const
{
    const std::shared_ptr<PDFSelection> &selection = m_document.viewState().currentSelection();
    return selection && !selection->isEmpty();
}

// The offset is where the press lies inside the rectangle, measured from its origin: a press at
// (100, 100) with kFieldSize and kFieldOffset gives x 57 to 143 and y 90 to 110.
QRectF OVAnnotationCreator::pressedRect(const QSizeF &size, const QPointF &offset) const
{
    return QRectF(m_gesture.pageDown - offset, size);
}

// Chooses where a new annotation goes and switches the view to annotations on the way, even when
// no page is found. The returned page can be null while the rectangle is filled, so callers must
// test the page before they add anything.
OVAnnotationCreator::Place OVAnnotationCreator::annotationPlace(const QSizeF &fallback, const QPointF &fallbackOffset)
{
    Place place;
    if (hasSelectedText()) {
        const std::shared_ptr<PDFSelection> &selection = m_document.viewState().currentSelection();
        // A selection over several pages counts by its first page only. With no pages, or a page
        // of another class, the result is null.
        place.page = std::dynamic_pointer_cast<OVPDFPage>(selection->pages().value(0));
        place.rect = place.page ? selection->boundsForPage(place.page.get()) : QRectF();
    } else {
        place.page = m_gesture.page;
        place.rect = m_gesture.pageBand;
    }
    m_view.setViewMode(OVPDFView::Annotations);
    // isNull() holds only when width and height are both zero, so a flat drag of 50 by 0 keeps its
    // band, while a plain click gets the default size.
    if (place.rect.isNull())
        place.rect = pressedRect(fallback, fallbackOffset);
    return place;
}

// The counterpart of annotationPlace() for annotations of fixed size: it disarms the tool and
// switches the view, and the callers then build the rectangle from the press themselves.
void OVAnnotationCreator::placeAtPress()
{
    m_document.viewState().disarmTool();
    m_view.setViewMode(OVPDFView::Annotations);
}

// Selected text gives one markup for each line, and without it the dragged band or a default
// rectangle gives a single one. Each markup is added to the document on its own, with the page it
// belongs to.
void OVAnnotationCreator::markupSelectionWithType(int type)
{
    QList<OVLineMarkup> markups;
    if (hasSelectedText()) {
        // A highlight covers its line with a point to spare.
        const double outset = type == PDFAnnotationMarkup::Highlight ? 1 : 0;
        markups = markupsOfSelectionByLine(*m_document.viewState().currentSelection(), type,
                                           defaultColorOfMarkupType(type), nullptr, outset);
    } else if (m_gesture.page) {
        QRectF rect = m_gesture.pageBand;
        if (rect.isNull())
            rect = pressedRect(kFieldSize, kFieldOffset);
        markups.append({std::make_shared<PDFAnnotationMarkup>(rect), m_gesture.page});
    }
    for (const OVLineMarkup &line : markups) {
        const QString word = styleMarkup(*line.markup, type);
        // The undo name is put together from the translated word, as in "Highlight selection".
        m_document.addMarkup(line.markup, line.page, word.isEmpty() ? QString() : localized("%1 selection").arg(word));
    }
}

void OVAnnotationCreator::addInternalPDFLink()
{
    const Place place = annotationPlace(kFieldSize, kFieldOffset);
    if (!place.page)
        return;
    const QPointF unspecified(kPDFDestinationUnspecifiedValue, kPDFDestinationUnspecifiedValue);
    auto link = std::make_shared<PDFAnnotationLink>(place.rect);
    // The new link leads to the page it lies on, with no point given, so it has a destination from
    // the start.
    link->setMouseUpAction(std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(place.page, unspecified)));
    m_document.addAnnotation(link, place.page);
}

void OVAnnotationCreator::addExternalPDFLink()
{
    const QPointF unspecified(kPDFDestinationUnspecifiedValue, kPDFDestinationUnspecifiedValue);
    // The target is only a starting value: the first page, index 0, of a file in the home folder,
    // which is not looked for here.
    addLinkWithAction(std::make_shared<PDFActionRemoteGoTo>(
        0, unspecified, QUrl::fromLocalFile(QDir::home().filePath(QStringLiteral("myfile.pdf")))));
}

void OVAnnotationCreator::addURLLink(const QUrl &url)
{
    addLinkWithAction(std::make_shared<PDFActionURL>(url));
}

// Shared by the links that leave the document; only the action differs. The action is built before
// the place is known and is simply dropped when there is no page.
void OVAnnotationCreator::addLinkWithAction(const std::shared_ptr<PDFAction> &action)
{
    const Place place = annotationPlace(kFieldSize, kFieldOffset);
    if (!place.page)
        return;
    auto link = std::make_shared<PDFAnnotationLink>(place.rect);
    link->setMouseUpAction(action);
    m_document.addAnnotation(link, place.page);
}

// Places the note itself rather than through annotationPlace(), because an icon stands beside
// selected text instead of covering it, and a dragged band does not change its size.
void OVAnnotationCreator::addTextAnnotationOfType(int iconType)
{
    std::shared_ptr<OVPDFPage> page;
    QRectF rect;
    if (hasSelectedText()) {
        // Left of the text, level with its middle.
        const std::shared_ptr<PDFSelection> &selection = m_document.viewState().currentSelection();
        page = std::dynamic_pointer_cast<OVPDFPage>(selection->pages().value(0));
        const QRectF text = page ? selection->boundsForPage(page.get()) : QRectF();
        // Text starting at x 100 with its middle at y 206 gets an icon from x 76 to 92 and y 198
        // to 214, which leaves 8 points between the two.
        rect = QRectF(text.x() - 24, text.center().y() - 8, 16, 16);
    } else {
        m_document.viewState().disarmTool();
        page = m_gesture.page;
        rect = pressedRect(QSizeF(16, 16), QPointF(8, 8));
    }
    if (!page)
        return;
    auto note = std::make_shared<PDFAnnotationText>(rect);
    // A number outside the known icons is brought to the nearest end of the range rather than cast
    // to a value the enum does not have.
    note->setIconType(PDFAnnotationText::IconType(std::clamp(iconType, 0, int(PDFAnnotationText::Insert))));
    note->setColor(Qt::yellow);
    note->setContents(signature());
    note->setIsOpen(true);
    note->setPopup(openPopupBeside(rect));
    m_document.addAnnotation(note, page);
    // Comes last, when the note has its text and popup and has been added to its page.
    OVNotePopup::open(m_view, note);
}

void OVAnnotationCreator::addFormField()
{
    const Place place = annotationPlace(kFieldSize, kFieldOffset);
    if (!place.page)
        return;
    auto field = std::make_shared<PDFAnnotationTextWidget>(place.rect);
    // The font is optional: until one has been remembered, the field keeps the font it was made
    // with.
    if (const std::optional<QFont> &font = m_document.lastUsedDrawingAttributes().lastFormFieldFont)
        field->setFont(*font);
    field->setStringValue(localized("<Form Field>"));
    nameNewField(*field, m_document.masterPDFDocument(), place.page);
    m_document.addAnnotation(field, place.page);
}

void OVAnnotationCreator::addLineAnnotation()
{
    const Place place = annotationPlace(kFigureSize, kFigureOffset);
    if (!place.page)
        return;
    // Only a real drag has a direction. For selected text or a plain click the points (0, 0) and
    // (1, 1) stand in, so the line runs from the rectangle's origin to the opposite corner.
    const bool dragged = !hasSelectedText() && !m_gesture.pageBand.isNull();
    const QPointF from = dragged ? m_gesture.pageDown : QPointF();
    const QPointF to = dragged ? m_gesture.pageCurrent : QPointF(1, 1);
    const QSizeF size = place.rect.size();
    auto line = std::make_shared<PDFAnnotationLine>(place.rect);
    // The points are relative to the rectangle's origin, and each axis is decided separately to
    // keep the direction of the drag. From (50, 80) to (20, 100), with a band of 30 by 20, the
    // line starts at (30, 0) and ends at (0, 20).
    line->setStartPoint(QPointF(from.x() <= to.x() ? 0 : size.width(), from.y() <= to.y() ? 0 : size.height()));
    line->setEndPoint(QPointF(from.x() <= to.x() ? size.width() : 0, from.y() <= to.y() ? size.height() : 0));
    m_document.addAnnotation(line, place.page);
}

// Takes the maker as a function so that squares and circles share the placing; it is called only
// when there is a page.
void OVAnnotationCreator::addFigure(const std::function<std::shared_ptr<PDFAnnotation>(const QRectF &)> &make)
{
    const Place place = annotationPlace(kFigureSize, kFigureOffset);
    // The bounds reach 2 points beyond the place on each side, so a default figure of 24 by 24
    // becomes 28 by 28.
    if (place.page)
        m_document.addAnnotation(make(place.rect.adjusted(-2, -2, 2, 2)), place.page);
}

void OVAnnotationCreator::addSquareAnnotation()
{
    addFigure([](const QRectF &bounds) { return std::make_shared<PDFAnnotationSquare>(bounds); });
}

void OVAnnotationCreator::addCircleAnnotation()
{
    addFigure([](const QRectF &bounds) { return std::make_shared<PDFAnnotationCircle>(bounds); });
}

void OVAnnotationCreator::addFreeTextAnnotation()
{
    // Here the offset is not half the size: the press lies 12 points in from the rectangle's
    // origin, and the box extends mostly to one side of it.
    const Place place = annotationPlace(QSizeF(140, 96), kFigureOffset);
    if (!place.page)
        return;
    auto text = std::make_shared<PDFAnnotationFreeText>(place.rect);
    text->setContents(signature());
    m_document.addAnnotation(text, place.page);
}

void OVAnnotationCreator::addStampAnnotation()
{
    placeAtPress();
    if (!m_gesture.page)
        return;
    auto stamp = std::make_shared<OVAnnotationStamp>(pressedRect(QSizeF(100, 100), QPointF(50, 50)));
    // Matches the rectangle above, so the stamp starts at its original size; the two must be
    // changed together.
    stamp->setOriginalSize(QSizeF(100, 100));
    m_document.addAnnotation(stamp, m_gesture.page);
}

void OVAnnotationCreator::addChoiceAnnotation()
{
    placeAtPress();
    if (!m_gesture.page)
        return;
    auto choice = std::make_shared<PDFAnnotationChoiceWidget>(pressedRect(QSizeF(100, 64), QPointF(8, 8)));
    choice->setStringValue(localized("Select from list"));
    // The list starts with a single entry, while the value shown is a prompt that is not among the
    // choices.
    choice->setChoices({localized("Choice 1")});
    choice->setIsListChoice(false);
    nameNewField(*choice, m_document.masterPDFDocument(), m_gesture.page);
    m_document.addAnnotation(choice, m_gesture.page);
}

void OVAnnotationCreator::addButtonAnnotation()
{
    // Read before placeAtPress() disarms the tool, so the type does not depend on what disarming
    // does to the trigger. Without a trigger the button is a check box.
    const QAction *trigger = m_document.viewState().currentActionTrigger();
    const int type = trigger ? trigger->data().toInt() : int(PDFAnnotationButtonWidget::CheckBox);
    placeAtPress();
    if (!m_gesture.page)
        return;
    // A push button is wide enough for a caption; the other types get a square of 24 points.
    const double width = type == PDFAnnotationButtonWidget::PushButton ? 80 : 24;
    auto button = std::make_shared<PDFAnnotationButtonWidget>(pressedRect(QSizeF(width, 24), QPointF(8, 8)));
    button->setControlType(PDFAnnotationButtonWidget::ControlType(type));
    button->setCaption(localized("Button"));
    nameNewField(*button, m_document.masterPDFDocument(), m_gesture.page);
    m_document.addAnnotation(button, m_gesture.page);
}
