/*
 * Checks how the editing view changes fonts and text colours, and how its annotation refresh
 * behaves under undo and redo. The helpers put text boxes and annotations with known fonts on a
 * page, and a Chooser or a lambda takes the place of the dialog. The view passes it a reference
 * font or colour and applies what it returns. Tests can thus check the value the dialog opens on,
 * the objects that take the answer, and the name of the single undo step.
 */
#include "EditingViewWindow.h"

#include "model/annotations/OVAnnotationStamp.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "model/shapes/OVTextBox.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

QFont fontOf(const char *family, double points, bool bold = false)
{
    QFont font{QString::fromLatin1(family)};
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The font goes in with the inserted characters, so an empty text leaves it nowhere in the
// content. The reference font test relies on that for a box with no font to offer.
std::shared_ptr<OVTextBox> addTextBox(EditingDocument &doc, const QString &text, const QFont &font)
{
    QTextDocument content;
    QTextCursor cursor(&content);
    QTextCharFormat format;
    format.setFont(font);
    cursor.insertText(text, format);
    auto box = std::make_shared<OVTextBox>(doc.page().get(), QRectF(50, 50, 200, 40), content);
    doc.page()->addShape(box);
    return box;
}

// A type without setFont compiles too and ignores the font, since the branch is dropped when the
// call is not valid for it. If no font is given, the annotation keeps what it was built with.
template<class Annotation>
std::shared_ptr<Annotation> addAnnotation(EditingDocument &doc, const std::optional<QFont> &font = {})
{
    auto annotation = std::make_shared<Annotation>(QRectF(100, 300, 120, 20));
    if constexpr (requires { annotation->setFont(*font); })
        if (font)
            annotation->setFont(*font);
    doc.page()->addAnnotation(annotation);
    return annotation;
}

QFont firstCharacterFont(const OVTextBox &box)
{
    QTextCursor cursor(&box.text());
    // charFormat describes the character before the cursor, so position 1 reads the first one; the
    // box has to hold some text.
    cursor.setPosition(1);
    return cursor.charFormat().font();
}

// Answers with chosen after noting the reference it was shown.
struct Chooser {
    QFont chosen;
    // Stays empty until the view asks, which is how tests tell that no dialog was opened.
    std::optional<QFont> shown;
    OVPDFView::FontChooser function()
    {
        // Captures this, so the Chooser has to outlive the returned function.
        return [this](const QFont &reference) -> std::optional<QFont> {
            shown = reference;
            return chosen;
        };
    }
};

} // namespace

TEST(EditingViewFormat, TheReferenceFontIsTheActiveObjectsOnceOneHasAFontElseTheTextBoxes)
{
    EditingViewWindow window;
    EditingDocument &doc = window.doc;
    const auto box = addTextBox(doc, QStringLiteral("Hello"), fontOf("Courier", 17));
    const auto empty = addTextBox(doc, QString(), fontOf("Courier", 30));
    const auto field = addAnnotation<PDFAnnotationTextWidget>(doc, fontOf("Times", 9));
    const auto note = addAnnotation<PDFAnnotationFreeText>(doc, fontOf("Times", 21));
    const auto rectangle = doc.addShape(QRectF(10, 10, 20, 20));
    // In the first case the active rectangle has no font, so the text box answers with 17. The
    // empty box has no character to read and gives Helvetica 12. In the last case the box comes
    // first in the selection, yet the active note wins with 21.
    const struct {
        const char *name;
        QList<OVSelectableObject> selection;
        OVSelectableObject active;
        QFont reference;
    } cases[] = {
        {"a text box", {of(rectangle), of(box)}, of(rectangle), fontOf("Courier", 17)},
        {"an empty text box", {of(empty)}, of(empty), fontOf("Helvetica", 12)},
        {"the active one of two fonts", {of(box), of(field), of(note)}, of(note), fontOf("Times", 21)},
    };
    // Mode 3 is set where shapes and annotations are selected together; tests that work on one
    // kind set 2 or 1.
    window.view.setViewMode(3);
    for (const auto &c : cases) {
        window.view.setSelectedObjects(c.selection);
        window.view.setActivePageObject(c.active);
        const QFont reference = window.view.referenceFont();
        EXPECT_EQ(reference.family(), c.reference.family()) << c.name;
        EXPECT_EQ(reference.pointSizeF(), c.reference.pointSizeF()) << c.name;
    }
}

TEST(EditingViewFormat, AChosenFontGoesToEveryObjectThatTakesOneAsOneNamedStep)
{
    EditingViewWindow window;
    EditingDocument &doc = window.doc;
    const auto box = addTextBox(doc, QStringLiteral("Hello"), fontOf("Courier", 17));
    const auto field = addAnnotation<PDFAnnotationTextWidget>(doc, fontOf("Times", 9));
    const auto note = addAnnotation<PDFAnnotationFreeText>(doc, fontOf("Times", 21));
    const auto rectangle = doc.addShape(QRectF(10, 10, 20, 20));
    UndoManager &undo = doc.undoManager();
    Chooser chooser{fontOf("Courier", 24, true), {}};
    window.view.setViewMode(3);

    window.view.setSelectedObjects({of(rectangle)});
    window.view.changeFont(chooser.function());
    // The chooser would answer if asked, so an empty value shows that the view looks at the
    // selection before it opens the dialog.
    EXPECT_FALSE(chooser.shown) << "nothing takes a font: no dialog";
    EXPECT_FALSE(undo.canUndo());

    window.view.setSelectedObjects({of(box)});
    window.view.changeFont(chooser.function());
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Set font of object"));

    window.view.setSelectedObjects({of(rectangle), of(box), of(field), of(note)});
    window.view.changeFont(chooser.function());
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Set font of objects"));
    EXPECT_TRUE(firstCharacterFont(*box).bold());
    EXPECT_EQ(firstCharacterFont(*box).pointSizeF(), 24);
    EXPECT_EQ(field->font().pointSizeF(), 24);
    EXPECT_EQ(note->font().pointSizeF(), 24);
    undo.undo();
    // One undo puts back two different sizes, 9 and 21, so the old font was kept per object. The
    // box stays at 24 because the step before had already set it.
    EXPECT_EQ(field->font().pointSizeF(), 9);
    EXPECT_EQ(note->font().pointSizeF(), 21);
    EXPECT_EQ(firstCharacterFont(*box).pointSizeF(), 24) << "the first step stays";
}

TEST(EditingViewFormat, TheInspectedAnnotationsFontChangersActOnlyOnTheirKind)
{
    using Changer = void (OVPDFView::*)(const std::shared_ptr<PDFAnnotation> &, const OVPDFView::FontChooser &);
    EditingViewWindow window;
    EditingDocument &doc = window.doc;
    const auto button = addAnnotation<PDFAnnotationButtonWidget>(doc, fontOf("Times", 9));
    const auto choice = addAnnotation<PDFAnnotationChoiceWidget>(doc, fontOf("Times", 9));
    const auto stamp = addAnnotation<OVAnnotationStamp>(doc);
    const auto field = addAnnotation<PDFAnnotationTextWidget>(doc, fontOf("Times", 9));
    // Pointers to members let one loop run the different changers. A changer given another kind of
    // annotation must neither ask for a font nor leave a step. The stamp was given no font, so its
    // dialog opens on size 12.
    const struct {
        const char *name;
        Changer change;
        std::shared_ptr<PDFAnnotation> inspected;
        const char *undoName; // none: nothing happens
        double referenceSize;
    } cases[] = {
        {"button", &OVPDFView::changeButtonAnnotationFont, button, "Set annotation button font", 9},
        {"choice", &OVPDFView::changeChoiceWidgetAnnotationFont, choice, "Set choice button font", 9},
        {"stamp without a font", &OVPDFView::changeStampAnnotationFont, stamp, "Set stamp annotation font", 12},
        {"choice changer on a button", &OVPDFView::changeChoiceWidgetAnnotationFont, button, nullptr, 0},
        {"field changer on a choice", &OVPDFView::changeFormFieldAnnotationFont, choice, nullptr, 0},
    };
    for (const auto &c : cases) {
        // Clears the step of the case before, or canUndo would be true in the cases where nothing
        // may happen.
        doc.undoManager().removeAllActions();
        Chooser chooser{fontOf("Courier", 30), {}};
        (window.view.*c.change)(c.inspected, chooser.function());
        if (!c.undoName) {
            EXPECT_FALSE(chooser.shown) << c.name;
            EXPECT_FALSE(doc.undoManager().canUndo()) << c.name;
            continue;
        }
        ASSERT_TRUE(chooser.shown) << c.name;
        EXPECT_EQ(chooser.shown->pointSizeF(), c.referenceSize) << c.name;
        EXPECT_EQ(doc.undoManager().undoActionName(), QString::fromLatin1(c.undoName)) << c.name;
    }
    EXPECT_EQ(stamp->font()->pointSizeF(), 30);
    EXPECT_EQ(button->font().pointSizeF(), 30);
}

TEST(EditingViewFormat, AFormFieldsFontGoesToEverySelectedFieldAndToTheNextNewOne)
{
    EditingViewWindow window;
    EditingDocument &doc = window.doc;
    const auto first = addAnnotation<PDFAnnotationTextWidget>(doc, fontOf("Times", 9));
    const auto second = addAnnotation<PDFAnnotationTextWidget>(doc, fontOf("Times", 11));
    const auto note = addAnnotation<PDFAnnotationFreeText>(doc, fontOf("Times", 21));
    window.view.setViewMode(1);
    window.view.setSelectedObjects({of(first), of(second), of(note)});
    Chooser chooser{fontOf("Courier", 14), {}};
    // The inspected field is the second, so the reference is its 11 and not the 9 of the field
    // selected first. The new font still goes to both fields, while the selected free text keeps
    // 21.
    window.view.changeFormFieldAnnotationFont(second, chooser.function());
    EXPECT_EQ(chooser.shown->pointSizeF(), 11);
    EXPECT_EQ(doc.undoManager().undoActionName(), QStringLiteral("Set form fields font"));
    EXPECT_EQ(first->font().pointSizeF(), 14);
    EXPECT_EQ(second->font().pointSizeF(), 14);
    EXPECT_EQ(note->font().pointSizeF(), 21);
    // The font is also remembered for the next new field. The assertion ends the test before an
    // empty optional could be read.
    ASSERT_TRUE(window.view.lastUsedDrawingAttributes()->lastFormFieldFont);
    EXPECT_EQ(window.view.lastUsedDrawingAttributes()->lastFormFieldFont->pointSizeF(), 14);
}

TEST(EditingViewFormat, TextColourGoesToFreeTextAndFieldsOnly)
{
    EditingViewWindow window;
    EditingDocument &doc = window.doc;
    const auto field = addAnnotation<PDFAnnotationTextWidget>(doc);
    const auto note = addAnnotation<PDFAnnotationFreeText>(doc);
    const auto box = addTextBox(doc, QStringLiteral("Hello"), fontOf("Courier", 17));
    UndoManager &undo = doc.undoManager();
    window.view.setViewMode(3);

    window.view.setSelectedObjects({of(box)});
    // A text box takes a font but not this colour, so selecting it alone makes the change do
    // nothing and leave no step.
    EXPECT_FALSE(window.view.selectionTakesTextColor());
    window.view.changeColorOfSelectedObjectsTo(Qt::red);
    EXPECT_FALSE(undo.canUndo());

    window.view.setSelectedObjects({of(box), of(field), of(note)});
    EXPECT_TRUE(window.view.selectionTakesTextColor());
    window.view.changeColorOfSelectedObjectsTo(Qt::red);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Set annotation color"));
    EXPECT_EQ(field->fontColor(), QColor(Qt::red));
    EXPECT_EQ(note->fontColor(), QColor(Qt::red));
    undo.undo();
    EXPECT_NE(field->fontColor(), QColor(Qt::red));
    EXPECT_NE(note->fontColor(), QColor(Qt::red));
}

TEST(EditingViewFormat, TheTextColourDialogOpensOnTheSelectionsColour)
{
    EditingViewWindow window;
    EditingDocument &doc = window.doc;
    const auto field = addAnnotation<PDFAnnotationTextWidget>(doc);
    field->setFontColor(Qt::blue);
    const auto note = addAnnotation<PDFAnnotationFreeText>(doc);
    note->setFontColor(Qt::red);
    const auto box = addTextBox(doc, QStringLiteral("Hello"), fontOf("Courier", 17));
    // In the second case the active text box offers no colour, so the selection is searched in
    // order and the blue field is met before the red note.
    const struct {
        const char *name;
        QList<OVSelectableObject> selection;
        OVSelectableObject active;
        QColor shown;
    } cases[] = {
        {"the active one's", {of(field), of(note)}, of(note), Qt::red},
        {"the first with a colour", {of(box), of(field), of(note)}, of(box), Qt::blue},
    };
    window.view.setViewMode(3);
    for (const auto &c : cases) {
        window.view.setSelectedObjects(c.selection);
        window.view.setActivePageObject(c.active);
        // Empty unless the view calls the chooser, so the comparison also fails if the dialog
        // never opens.
        std::optional<QColor> shown;
        window.view.changeTextColor([&shown](const QColor &reference) -> std::optional<QColor> {
            shown = reference;
            return std::nullopt;
        });
        EXPECT_EQ(shown, std::optional<QColor>(c.shown)) << c.name;
    }
    EXPECT_EQ(note->fontColor(), QColor(Qt::red)) << "a cancelled dialog changes nothing";
    EXPECT_FALSE(doc.undoManager().canUndo());

    // The selection of the last case still holds, so the green reaches the field although the text
    // box is the active object.
    window.view.changeTextColor([](const QColor &) -> std::optional<QColor> { return QColor(Qt::green); });
    EXPECT_EQ(field->fontColor(), QColor(Qt::green));
    EXPECT_EQ(doc.undoManager().undoActionName(), QStringLiteral("Set annotation color"));
}

TEST(EditingViewFormat, TheAnnotationRefreshComesBackWithEveryUndoAndRedo)
{
    EditingViewWindow window;
    UndoManager &undo = window.doc.undoManager();
    window.view.setViewMode(2);
    // The call switches to mode 1 and records a step that does the same again. The mode is changed
    // before the undo and the redo, so the refresh shows by bringing it back to 1.
    window.view.undoableAnnotationsChangedOnPage(window.doc.page());
    EXPECT_EQ(window.view.viewMode(), 1);
    ASSERT_TRUE(undo.canUndo());
    window.view.setViewMode(2);
    undo.undo();
    EXPECT_EQ(window.view.viewMode(), 1);
    // The undo has to record its own counterpart, or there would be no refresh to redo.
    EXPECT_TRUE(undo.canRedo());
    window.view.setViewMode(0);
    undo.redo();
    EXPECT_EQ(window.view.viewMode(), 1);
    EXPECT_TRUE(undo.canUndo());
}
