// The editing view's font and colour commands on the selection and on the
// inspected annotation, and its undoable refresh of a page's annotations.

#include "OVPDFView.h"

#include "document/DocumentUndoContext.h"
#include "document/OVNamedUndoStep.h"
#include "model/annotations/OVAnnotationStamp.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVTextBox.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"

#include <QCoreApplication>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Applies a chosen font or text colour to the selection or to the inspected annotation. Each
// command that asks for a value hands its chooser a current one to start from, and an empty answer
// ends it before an undo step is opened. For the selection, referenceFont and referenceTextColor
// supply the starting value, the selectionTakes tests decide whether to ask at all, and the
// setters in the anonymous namespace report which objects took the value. Those reports decide the
// name of the undo step and, for colours, which pages are refreshed.
QString localized(const char *text)
{
    // QCoreApplication returns the source text itself when no translation is installed, so the
    // English names double as keys.
    return QCoreApplication::translate("Localizable", text);
}

QFont helvetica12()
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(12);
    return font;
}

std::optional<QFont> fontOf(const OVSelectableObject &object)
{
    // An object without an annotation fails each cast, since dynamic_cast of null is null, and
    // ends at nullopt. The kinds differ from those of setFontOf: stamps have a font to read here
    // but are not written there, and text boxes are the reverse.
    if (auto *text = dynamic_cast<PDFAnnotationFreeText *>(object.annotation.get()))
        return text->font();
    if (auto *widget = dynamic_cast<PDFAnnotationWidget *>(object.annotation.get()))
        return widget->font();
    if (auto *stamp = dynamic_cast<OVAnnotationStamp *>(object.annotation.get()))
        return stamp->effectiveFont();
    return std::nullopt;
}

// The font of the first character of box's text.
QFont firstCharacterFont(const OVTextBox &box)
{
    QTextDocument &text = box.text();
    // A QTextDocument always holds a final paragraph separator, so a count of 1 means there is no
    // text.
    if (text.characterCount() <= 1)
        return helvetica12();
    QTextCursor cursor(&text);
    // charFormat describes the character before the cursor, so position 1 reads the first
    // character.
    cursor.setPosition(1);
    return cursor.charFormat().font();
}

// Gives object font when it takes one; false when it does not.
bool setFontOf(const OVSelectableObject &object, const QFont &font)
{
    if (auto widget = std::dynamic_pointer_cast<PDFAnnotationTextWidget>(object.annotation)) {
        undoableSetTextWidgetFont(widget, font);
        return true;
    }
    if (auto text = std::dynamic_pointer_cast<PDFAnnotationFreeText>(object.annotation)) {
        undoableSetFont(text, font);
        return true;
    }
    if (auto *box = dynamic_cast<OVTextBox *>(object.shape.get())) {
        box->undoableSetFont(font);
        return true;
    }
    return false;
}

std::optional<QColor> fontColorOf(const OVSelectableObject &object)
{
    if (auto *text = dynamic_cast<PDFAnnotationFreeText *>(object.annotation.get()))
        return text->fontColor();
    if (auto *widget = dynamic_cast<PDFAnnotationTextWidget *>(object.annotation.get()))
        return widget->fontColor();
    return std::nullopt;
}

// Gives object's text colour; false when it has none.
bool setFontColorOf(const OVSelectableObject &object, const QColor &color)
{
    // Shapes have no branch here, so true also means that object.annotation is set;
    // changeColorOfSelectedObjectsTo relies on that when it asks for the page.
    if (auto widget = std::dynamic_pointer_cast<PDFAnnotationTextWidget>(object.annotation)) {
        undoableSetFontColor(widget, color);
        return true;
    }
    if (auto text = std::dynamic_pointer_cast<PDFAnnotationFreeText>(object.annotation)) {
        undoableSetFontColor(text, color);
        return true;
    }
    return false;
}

} // namespace

QFont OVPDFView::referenceFont() const
{
    QFont reference = helvetica12();
    // Text boxes met before the first annotation with a font replace the fallback, the latest one
    // winning. Two boxes in Times and Courier give Courier; a Times box followed by a free text
    // gives the active object's font, or Times if fontOf finds none for it.
    for (const OVSelectableObject &object : selectedObjects()) {
        if (fontOf(object)) {
            // The active object speaks for the others once one has a font.
            return fontOf(activePageObject()).value_or(reference);
        }
        if (auto *box = dynamic_cast<OVTextBox *>(object.shape.get()))
            reference = firstCharacterFont(*box);
    }
    return reference;
}

bool OVPDFView::selectionTakesFont() const
{
    // These are the kinds setFontOf writes. The two have to change together, or the chooser would
    // open for a selection that then takes nothing.
    for (const OVSelectableObject &object : selectedObjects())
        if (dynamic_cast<PDFAnnotationTextWidget *>(object.annotation.get())
            || dynamic_cast<PDFAnnotationFreeText *>(object.annotation.get())
            || dynamic_cast<OVTextBox *>(object.shape.get()))
            return true;
    return false;
}

bool OVPDFView::selectionTakesTextColor() const
{
    // Matches setFontColorOf, so text boxes alone do not open the colour chooser.
    for (const OVSelectableObject &object : selectedObjects())
        if (dynamic_cast<PDFAnnotationTextWidget *>(object.annotation.get())
            || dynamic_cast<PDFAnnotationFreeText *>(object.annotation.get()))
            return true;
    return false;
}

void OVPDFView::changeFont(const FontChooser &choose)
{
    // Tested before choosing, so the user is not asked for a font that could not be applied.
    if (!undoContext() || !selectionTakesFont())
        return;
    const std::optional<QFont> font = choose(referenceFont());
    if (!font)
        return;
    UndoManager &undo = undoContext()->undoManager();
    undo.beginUndoGrouping();
    int changed = 0;
    for (const OVSelectableObject &object : selectedObjects())
        changed += setFontOf(object, *font) ? 1 : 0;
    // The name is set while the group is still open, and not during undo or redo. One changed
    // object gives the singular, three the plural.
    if (changed > 0 && !undo.isUndoing() && !undo.isRedoing())
        undo.setActionName(localized(changed == 1 ? "Set font of object" : "Set font of objects"));
    undo.endUndoGrouping();
    viewport()->update();
}

void OVPDFView::changeButtonAnnotationFont(const std::shared_ptr<PDFAnnotation> &inspected, const FontChooser &choose)
{
    // A null annotation or one of another type gives null here, and the command ends without
    // asking.
    const auto button = std::dynamic_pointer_cast<PDFAnnotationButtonWidget>(inspected);
    if (!button || !undoContext())
        return;
    if (const std::optional<QFont> font = choose(button->font())) {
        // Created only after a font was chosen, so cancelling leaves no step; it lives to the end
        // of the block and so spans the change.
        OVNamedUndoStep step(undoContext()->undoManager(), localized("Set annotation button font"));
        undoableSetButtonWidgetFont(button, *font);
    }
}

void OVPDFView::changeChoiceWidgetAnnotationFont(const std::shared_ptr<PDFAnnotation> &inspected,
                                                 const FontChooser &choose)
{
    const auto choice = std::dynamic_pointer_cast<PDFAnnotationChoiceWidget>(inspected);
    if (!choice || !undoContext())
        return;
    if (const std::optional<QFont> font = choose(choice->font())) {
        OVNamedUndoStep step(undoContext()->undoManager(), localized("Set choice button font"));
        undoableSetChoiceWidgetFont(choice, *font);
    }
}

void OVPDFView::changeStampAnnotationFont(const std::shared_ptr<PDFAnnotation> &inspected, const FontChooser &choose)
{
    // A plain pointer is enough, as the setter is the stamp's own method and inspected keeps the
    // stamp alive for the call.
    auto *stamp = dynamic_cast<OVAnnotationStamp *>(inspected.get());
    if (!stamp || !undoContext())
        return;
    if (const std::optional<QFont> font = choose(stamp->effectiveFont())) {
        OVNamedUndoStep step(undoContext()->undoManager(), localized("Set stamp annotation font"));
        stamp->undoableSetStampTextFont(font);
    }
}

void OVPDFView::changeFormFieldAnnotationFont(const std::shared_ptr<PDFAnnotation> &inspected,
                                              const FontChooser &choose)
{
    const auto field = std::dynamic_pointer_cast<PDFAnnotationTextWidget>(inspected);
    if (!field || !undoContext())
        return;
    // The inspected field only supplies the starting font. The loop below writes to the text
    // widgets of the selection, so the inspected one changes when it is among them.
    const std::optional<QFont> font = choose(field->font());
    if (!font)
        return;
    UndoManager &undo = undoContext()->undoManager();
    undo.beginUndoGrouping();
    int changed = 0;
    for (const OVSelectableObject &object : selectedObjects()) {
        if (auto widget = std::dynamic_pointer_cast<PDFAnnotationTextWidget>(object.annotation)) {
            undoableSetTextWidgetFont(widget, *font);
            ++changed;
        }
    }
    if (changed > 0 && !undo.isUndoing() && !undo.isRedoing())
        undo.setActionName(localized(changed == 1 ? "Set form field font" : "Set form fields font"));
    undo.endUndoGrouping();
    // New form fields take the font last chosen for one.
    lastUsedDrawingAttributes()->lastFormFieldFont = *font;
}

QColor OVPDFView::referenceTextColor() const
{
    // The active object comes first, then the first selected object with a colour, then black.
    if (const std::optional<QColor> active = fontColorOf(activePageObject()))
        return *active;
    for (const OVSelectableObject &object : selectedObjects())
        if (const std::optional<QColor> color = fontColorOf(object))
            return *color;
    return Qt::black;
}

void OVPDFView::changeTextColor(const ColorChooser &choose)
{
    if (!undoContext() || !selectionTakesTextColor())
        return;
    // An invalid QColor counts as no choice too; Qt's colour dialog returns one when it is
    // cancelled.
    if (const std::optional<QColor> color = choose(referenceTextColor()); color && color->isValid())
        changeColorOfSelectedObjectsTo(*color);
}

void OVPDFView::changeColorOfSelectedObjectsTo(const QColor &color)
{
    if (!undoContext())
        return;
    UndoManager &undo = undoContext()->undoManager();
    undo.beginUndoGrouping();
    QList<OVPDFPage *> pages;
    for (const OVSelectableObject &object : selectedObjects()) {
        // Objects that take no colour are skipped before their annotation is touched, as it may be
        // null.
        if (!setFontColorOf(object, color))
            continue;
        // Each page is listed once, so three recoloured annotations on one page cause a single
        // refresh, after all of them have changed.
        if (auto *page = dynamic_cast<OVPDFPage *>(object.annotation->page()); page && !pages.contains(page))
            pages.append(page);
    }
    for (OVPDFPage *page : std::as_const(pages))
        annotationsChangedOnPage(*page);
    if (!pages.isEmpty() && !undo.isUndoing() && !undo.isRedoing())
        undo.setActionName(localized("Set annotation color"));
    undo.endUndoGrouping();
    viewport()->update();
}

void OVPDFView::undoableAnnotationsChangedOnPage(const std::shared_ptr<OVPDFPage> &page)
{
    // Also ends the chain of undo and redo when the page is gone, since weakPage.lock() then
    // passes null.
    if (!page || !undoContext())
        return;
    // The refresh is its own inverse: undo and redo show the annotations
    // as the step before or after left them.
    const std::weak_ptr<OVPDFPage> weakPage = page;
    // The weak pointer keeps the undo history from holding the page alive.
    undoContext()->undoManager().registerUndo(static_cast<QObject *>(this),
                                              [this, weakPage] { undoableAnnotationsChangedOnPage(weakPage.lock()); });
    annotationsChangedOnPage(*page);
    // Undo and redo come through here as well, so they also bring the view back to the
    // annotations.
    setViewMode(Annotations);
    viewport()->update();
}
