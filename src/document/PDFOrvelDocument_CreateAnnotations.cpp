// The document's annotations made from the editing view's last gesture, or
// over the text the user selected.

#include "PDFOrvelDocument.h"

#include "document/OVEditingView.h"
#include "foundation/OVDefaultsKeys.h"
#include "model/annotations/OVAnnotationStamp.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "model/pages/OVFormFieldNames.h"
#include "model/pages/OVLineMarkup.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/SystemInformation.h"
#include "platform/core/UserDefaults.h"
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

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLocale>

namespace {

// Qt hands back the text itself when no translation is found, so the result is usable without a
// translation file.
QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

// A null selection counts as no text, so callers may dereference the selection once this returns
// true.
bool hasText(const std::shared_ptr<PDFSelection> &selection)
{
    return selection && !selection->isEmpty();
}

// "Jane Doe - 13/12/26 21:40": who wrote a note and when.
QString signature()
{
    return QStringLiteral("%1 - %2").arg(SystemInformation::fullUserName(),
                                         QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
}

// The undo word of a markup type; the look it gets.
QString styleMarkup(PDFAnnotationMarkup &markup, int type)
{
    // The type arrives as a plain int. One that matches no case below still gets its type and
    // colour set, but no border and an empty undo word.
    markup.setMarkupType(PDFAnnotationMarkup::MarkupType(type));
    markup.setColor(defaultColorOfMarkupType(type));
    // The border is attached only for underline and strikethrough; a highlight leaves it unused
    // and keeps the border it was made with.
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
    // The page's y axis points up, so QRectF's bottom() is the note's upper edge. A 16-point note
    // at (100, 200) has right() 116 and bottom() 216; its window starts at (120, 96) and, being
    // 120 high, also ends at 216.
    const QSizeF size(180, 120);
    auto popup = std::make_shared<PDFAnnotationPopup>(
        QRectF(QPointF(note.right() + 4, note.bottom() - size.height()), size));
    popup->setIsOpen(true);
    return popup;
}

// Fields of one name share one value: a new field gets a name no field of
// the document has.
void nameNewField(PDFAnnotationWidget &field, const OVPDFDocument &document, const std::shared_ptr<OVPDFPage> &page)
{
    // Without a page the field stays unnamed, which does no harm because addCreatedAnnotation()
    // then drops it.
    if (page)
        field.setFieldName(OVFormFieldNames(document).takeFreeName(*page));
}

// Each offset is half of its size (43 of 86, 10 of 20, 12 of 24), so a default rectangle is
// centred on the press. Change the two together.
constexpr QSizeF kFieldSize(86, 20);
constexpr QPointF kFieldOffset(43, 10);
constexpr QSizeF kFigureSize(24, 24);
constexpr QPointF kFigureOffset(12, 12);

} // namespace

// Gives a new annotation its stamps before it goes on a page. The name and the time hang on
// separate defaults, so either may be set without the other; a link is kept from printing whatever
// the defaults say.
void PDFOrvelDocument::finishAnnotationSetup(PDFAnnotation &annotation)
{
    const UserDefaults &defaults = UserDefaults::standard();
    if (defaults.boolForKey(OVDefaultsKeys::UserNameStampAnnotationChanges))
        annotation.setUserName(SystemInformation::fullUserName());
    if (defaults.boolForKey(OVDefaultsKeys::TimeStampAnnotationChanges))
        annotation.setModificationDate(QDateTime::currentDateTime());
    if (annotation.kind() == PDFAnnotation::Kind::Link)
        annotation.setShouldPrint(false);
}

// The offset is the distance from the rectangle's origin to the press: a press at (100, 100) with
// size 86 × 20 and offset (43, 10) gives the area from (57, 90) to (143, 110). The editing view
// must exist, which callers check first.
QRectF PDFOrvelDocument::pressedRect(const QSizeF &size, const QPointF &offset) const
{
    return QRectF(m_editingView->mouseDownPagePoint() - offset, size);
}

// Finds the page and rectangle for a new annotation: the selected text if there is some, else the
// dragged band, else the fallback size about the press. The page is null when there is no view or
// no page was found, so callers must test it or pass it on to addCreatedAnnotation(), which does.
PDFOrvelDocument::AnnotationPlace PDFOrvelDocument::annotationPlace(const QSizeF &fallback,
                                                                    const QPointF &fallbackOffset) const
{
    AnnotationPlace place;
    if (!m_editingView)
        return place;
    if (hasText(m_currentSelection)) {
        // Only the selection's first page is used, even when the text runs over several. value(0)
        // gives null for an empty list, and the cast gives null for a page of another class.
        place.page = std::dynamic_pointer_cast<OVPDFPage>(m_currentSelection->pages().value(0));
        place.rect = place.page ? m_currentSelection->boundsForPage(place.page.get()) : QRectF();
    } else {
        place.page = m_editingView->mouseDownObjectsPage();
        place.rect = m_editingView->feedbackPageRect();
    }
    // The view changes to annotation mode even when no page was found.
    m_editingView->setViewMode(OVEditingView::Annotations);
    // isNull() is true only when width and height are both zero, so a perfectly level or upright
    // drag keeps its band and does not fall back.
    if (place.rect.isNull())
        place.rect = pressedRect(fallback, fallbackOffset);
    return place;
}

// The common last step for new annotations. A null page drops the annotation silently, which lets
// callers such as addSquareAnnotation() skip their own test.
void PDFOrvelDocument::addCreatedAnnotation(const std::shared_ptr<PDFAnnotation> &annotation,
                                            const std::shared_ptr<OVPDFPage> &page)
{
    if (!page)
        return;
    finishAnnotationSetup(*annotation);
    undoableAddAnnotationToPageMultiple(annotation, page, false);
    setEditingViewNeedsDisplay();
}

// Selected text gives one markup for each line. Without it a single markup is made over the
// dragged band, or over a field-sized area about the press after a plain click. The markups are
// collected first so that both routes share the styling and adding below.
void PDFOrvelDocument::markupSelectionWithType(int type)
{
    if (!m_editingView)
        return;
    QList<OVLineMarkup> markups;
    if (hasText(m_currentSelection)) {
        // A highlight covers its line with a point to spare.
        const double outset = type == PDFAnnotationMarkup::Highlight ? 1 : 0;
        markups = markupsOfSelectionByLine(*m_currentSelection, type, defaultColorOfMarkupType(type), nullptr, outset);
    } else if (const std::shared_ptr<OVPDFPage> page = m_editingView->mouseDownObjectsPage()) {
        QRectF rect = m_editingView->feedbackPageRect();
        if (rect.isNull())
            rect = pressedRect(kFieldSize, kFieldOffset);
        markups.append({std::make_shared<PDFAnnotationMarkup>(rect), page});
    }
    // Every entry carries its own page, so lines of one selection can go to different pages.
    for (const OVLineMarkup &line : markups) {
        finishAnnotationSetup(*line.markup);
        const QString word = styleMarkup(*line.markup, type);
        // An underline names the step "Underline selection" before translation; a type without a
        // word passes an empty name.
        nameStep(word.isEmpty() ? QString() : localized("%1 selection").arg(word));
        addMarkupToPage(line.markup, line.page);
    }
}

void PDFOrvelDocument::addInternalPDFLink()
{
    // The place comes first because the link's destination is the very page it lies on, which is
    // why addLinkWithAction() is not used here.
    const AnnotationPlace place = annotationPlace(kFieldSize, kFieldOffset);
    if (!place.page)
        return;
    // The destination names a page but no point on it.
    const QPointF unspecified(kPDFDestinationUnspecifiedValue, kPDFDestinationUnspecifiedValue);
    auto link = std::make_shared<PDFAnnotationLink>(place.rect);
    link->setMouseUpAction(std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(place.page, unspecified)));
    addCreatedAnnotation(link, place.page);
}

void PDFOrvelDocument::addExternalPDFLink()
{
    // The new link leads to page index 0 of myfile.pdf in the user's home folder. Only the path is
    // built here; the file is not opened.
    const QPointF unspecified(kPDFDestinationUnspecifiedValue, kPDFDestinationUnspecifiedValue);
    addLinkWithAction(std::make_shared<PDFActionRemoteGoTo>(
        0, unspecified, QUrl::fromLocalFile(QDir::home().filePath(QStringLiteral("myfile.pdf")))));
}

void PDFOrvelDocument::addURLLink(const QUrl &url)
{
    addLinkWithAction(std::make_shared<PDFActionURL>(url));
}

// Shared by the links whose action does not depend on where they are placed. The action is made
// before the place is known and is simply released when there is no page.
void PDFOrvelDocument::addLinkWithAction(const std::shared_ptr<PDFAction> &action)
{
    const AnnotationPlace place = annotationPlace(kFieldSize, kFieldOffset);
    if (!place.page)
        return;
    auto link = std::make_shared<PDFAnnotationLink>(place.rect);
    link->setMouseUpAction(action);
    addCreatedAnnotation(link, place.page);
}

// Places its icon itself and not through annotationPlace(), since a note sits beside the selected
// text and keeps a fixed size whatever was dragged. The tool is disarmed only when the note comes
// from a press.
void PDFOrvelDocument::addTextAnnotationOfType(int iconType)
{
    if (!m_editingView)
        return;
    std::shared_ptr<OVPDFPage> page;
    QRectF rect;
    if (hasText(m_currentSelection)) {
        // Left of the text, level with its middle.
        page = std::dynamic_pointer_cast<OVPDFPage>(m_currentSelection->pages().value(0));
        const QRectF text = page ? m_currentSelection->boundsForPage(page.get()) : QRectF();
        // Starting 24 points to the left with a width of 16 leaves a gap of 8: text at x 100 gets
        // an icon from 76 to 92. Taking 8, half the icon's height, from the middle centres it on
        // the text.
        rect = QRectF(text.x() - 24, text.center().y() - 8, 16, 16);
    } else {
        disarmTool();
        page = m_editingView->mouseDownObjectsPage();
        rect = pressedRect(QSizeF(16, 16), QPointF(8, 8));
    }
    auto note = std::make_shared<PDFAnnotationText>(rect);
    // The clamp keeps the cast within the known icons: -1 becomes 0, and a number above Insert
    // becomes Insert.
    note->setIconType(PDFAnnotationText::IconType(std::clamp(iconType, 0, int(PDFAnnotationText::Insert))));
    note->setColor(Qt::yellow);
    note->setContents(signature());
    note->setIsOpen(true);
    note->setPopup(openPopupBeside(rect));
    addCreatedAnnotation(note, page);
}

void PDFOrvelDocument::addFormField()
{
    const AnnotationPlace place = annotationPlace(kFieldSize, kFieldOffset);
    if (!place.page)
        return;
    auto field = std::make_shared<PDFAnnotationTextWidget>(place.rect);
    // Without a remembered font the field keeps the one it was made with.
    if (const std::optional<QFont> &font = lastUsedDrawingAttributes().lastFormFieldFont)
        field->setFont(*font);
    field->setStringValue(localized("<Form Field>"));
    // Named before it is added, so that it does not join the page under a name another field
    // already has.
    nameNewField(*field, *m_master, place.page);
    addCreatedAnnotation(field, place.page);
}

// A dragged line runs from the corner of its band at the press to the one
// at the release; any other from the lower left corner to the upper right.
void PDFOrvelDocument::addLineAnnotation()
{
    const AnnotationPlace place = annotationPlace(kFigureSize, kFigureOffset);
    if (!place.page)
        return;
    // With selected text or a plain click there is no band to follow, so the points (0, 0) and (1,
    // 1) below stand for a line rising to the right.
    const bool dragged = !hasText(m_currentSelection) && !m_editingView->feedbackPageRect().isNull();
    const QPointF from = dragged ? m_editingView->mouseDownPagePoint() : QPointF();
    const QPointF to = dragged ? m_editingView->currentMousePagePoint() : QPointF(1, 1);
    const QSizeF size = place.rect.size();
    auto line = std::make_shared<PDFAnnotationLine>(place.rect);
    // Both ends are relative to the rectangle's origin. A drag from (50, 80) to (20, 100) makes a
    // 30 × 20 rectangle; x falls and y rises, so the line starts at (30, 0) and ends at (0, 20).
    line->setStartPoint(QPointF(from.x() <= to.x() ? 0 : size.width(), from.y() <= to.y() ? 0 : size.height()));
    line->setEndPoint(QPointF(from.x() <= to.x() ? size.width() : 0, from.y() <= to.y() ? size.height() : 0));
    addCreatedAnnotation(line, place.page);
}

// A square or circle gets 2 points on every side, room for its border.
void PDFOrvelDocument::addSquareAnnotation()
{
    // The page goes on untested because addCreatedAnnotation() ignores a null one. A plain click
    // gives 24 points a side, 28 with the added room.
    const AnnotationPlace place = annotationPlace(kFigureSize, kFigureOffset);
    addCreatedAnnotation(std::make_shared<PDFAnnotationSquare>(place.rect.adjusted(-2, -2, 2, 2)), place.page);
}

void PDFOrvelDocument::addCircleAnnotation()
{
    const AnnotationPlace place = annotationPlace(kFigureSize, kFigureOffset);
    addCreatedAnnotation(std::make_shared<PDFAnnotationCircle>(place.rect.adjusted(-2, -2, 2, 2)), place.page);
}

void PDFOrvelDocument::addFreeTextAnnotation()
{
    // The offset is smaller than half the box, so after a click the press lies 12 points in from
    // the lower left corner, not in the middle.
    const AnnotationPlace place = annotationPlace(QSizeF(140, 96), kFigureOffset);
    auto text = std::make_shared<PDFAnnotationFreeText>(place.rect);
    text->setContents(signature());
    addCreatedAnnotation(text, place.page);
}

// Takes neither the selection nor the dragged band into account: a stamp starts as a 100-point
// square centred on the press.
void PDFOrvelDocument::addStampAnnotation()
{
    if (!m_editingView)
        return;
    disarmTool();
    m_editingView->setViewMode(OVEditingView::Annotations);
    auto stamp = std::make_shared<OVAnnotationStamp>(pressedRect(QSizeF(100, 100), QPointF(50, 50)));
    stamp->setOriginalSize(QSizeF(100, 100));
    addCreatedAnnotation(stamp, m_editingView->mouseDownObjectsPage());
}

// Like a stamp, a choice field ignores the band and the selection. Its press point lies 8 points
// in from the lower left corner.
void PDFOrvelDocument::addChoiceAnnotation()
{
    if (!m_editingView)
        return;
    disarmTool();
    m_editingView->setViewMode(OVEditingView::Annotations);
    auto choice = std::make_shared<PDFAnnotationChoiceWidget>(pressedRect(QSizeF(100, 64), QPointF(8, 8)));
    choice->setStringValue(localized("Select from list"));
    choice->setChoices({localized("Choice 1")});
    // False makes it a pop-up menu and not a scrolling list.
    choice->setIsListChoice(false);
    nameNewField(*choice, *m_master, m_editingView->mouseDownObjectsPage());
    addCreatedAnnotation(choice, m_editingView->mouseDownObjectsPage());
}

void PDFOrvelDocument::addButtonAnnotation()
{
    if (!m_editingView)
        return;
    // The type is the number stored in the action that triggered the command, or a check box when
    // there is none. It is copied before disarmTool() runs, so disarming cannot change it.
    const int type = m_currentActionTrigger ? m_currentActionTrigger->data().toInt()
                                            : int(PDFAnnotationButtonWidget::CheckBox);
    disarmTool();
    m_editingView->setViewMode(OVEditingView::Annotations);
    // A push button is wide enough for its caption; the other types are 24-point squares.
    const double width = type == PDFAnnotationButtonWidget::PushButton ? 80 : 24;
    auto button = std::make_shared<PDFAnnotationButtonWidget>(pressedRect(QSizeF(width, 24), QPointF(8, 8)));
    button->setControlType(PDFAnnotationButtonWidget::ControlType(type));
    button->setCaption(localized("Button"));
    nameNewField(*button, *m_master, m_editingView->mouseDownObjectsPage());
    addCreatedAnnotation(button, m_editingView->mouseDownObjectsPage());
}

// Empties text fields and sets buttons to state 0, through undoable setters; annotations of other
// classes are left alone.
void PDFOrvelDocument::clearAllFormFields()
{
    for (int index = 0; index < m_master->pageCount(); ++index) {
        const std::shared_ptr<OVPDFPage> page = m_master->orvelPageAtIndex(index);
        for (const auto &annotation : page->annotations()) {
            if (const auto field = std::dynamic_pointer_cast<PDFAnnotationTextWidget>(annotation))
                undoableSetStringValue(field, QString());
            else if (const auto button = std::dynamic_pointer_cast<PDFAnnotationButtonWidget>(annotation))
                undoableSetButtonWidgetState(button, 0);
        }
        // The view is told once for each page, after all its fields are done, and also for pages
        // without fields.
        if (m_editingView)
            m_editingView->annotationsChangedOnPage(*page);
    }
    nameStep(localized("Clear All Form Fields"));
}
