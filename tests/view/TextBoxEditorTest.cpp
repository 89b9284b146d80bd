/*
 * Drives in-place text editing on a page by sending key presses to a live Qt editor widget, then
 * checks the box, the host and the undo stack. A fake host supplies the parent widget, maps page
 * coordinates to pixels and records what the boxes report to it; a fake page holds the undo
 * manager. An edit runs from startEditing, through keys sent to the editor, to endEditing or a
 * loss of focus. Pending events are processed after typing, before the undo stack is examined.
 * Ordinary boxes resize with their text, while boxes over a free text annotation keep the
 * annotation's bounds and write the text into it.
 */
#include "model/shapes/FakeShapeDocument.h"
#include "model/shapes/OVEditTextAnnotationTextBox.h"
#include "model/shapes/OVTextBox.h"
#include "model/shapes/OVTextEditingHost.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "support/ExposedWindow.h"
#include "view/OVBorderedTextView.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A page view showing the 612 × 792 page unrotated at zoom, its top-left
// corner at the widget's, and a line edit that can take the focus.
class FakeEditingView : public OVTextEditingHost
{
public:
    explicit FakeEditingView(float zoom = 1) : zoom(zoom)
    {
        // Large enough for the page at zoom 2, which takes 1224 × 1584 pixels.
        widget.resize(1400, 1700);
        other = new QLineEdit(&widget);
        other->setGeometry(0, 0, 50, 20);
        // Qt gives a widget the keyboard focus only while its window is active, and the focus
        // tests depend on that.
        showActive(widget);
    }

    // The editor becomes a child of the widget, so destroying this view deletes an editor that is
    // still open.
    OVTextEditor *makeTextEditor(OVTextBox &box) override { return new OVBorderedTextView(&widget, &box); }
    QRectF widgetRectFromPageRect(const QRectF &r) const override
    {
        // Page y runs upward and widget y downward, so the rectangle's top edge becomes its y. A
        // 10 × 10 box at (100, 600) lands at zoom 2 on x 200, y (792 - 600 - 10) * 2 = 364, and
        // measures 20 × 20.
        return QRectF(r.x() * zoom, (792 - r.y() - r.height()) * zoom, r.width() * zoom, r.height() * zoom);
    }
    float pixelsPerPoint() const override { return zoom; }
    int pageRotation() const override { return 0; }
    OVTextBox *textBoxBeingEdited() const override { return beingEdited; }
    void setTextBoxBeingEdited(OVTextBox *box) override { beingEdited = box; }
    void setRecentlyEditedTextBox(OVTextBox *box) override { recentlyEdited = box; }
    void removeEmptyTextBox(const std::shared_ptr<OVTextBox> &box) override { removed = box; }

    QWidget widget;
    QLineEdit *other = nullptr;
    float zoom;
    // The two raw pointers only record identity and do not keep a box alive; the shared pointer
    // below them does.
    OVTextBox *beingEdited = nullptr;
    OVTextBox *recentlyEdited = nullptr;
    std::shared_ptr<OVTextBox> removed;
};

// Builds a box whose bounds follow its text. The 10 × 10 size is a placeholder that
// makeNaturalSize replaces, so tests compare against the bounds measured afterwards instead of
// fixed numbers.
std::shared_ptr<OVTextBox> selfSizingBox(FakeShapeDocument &page, const QString &text)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    document.setPlainText(text);
    auto box = std::make_shared<OVTextBox>(&page, QRectF(100, 600, 10, 10), document);
    box->setFixedSize(false);
    box->makeNaturalSize();
    return box;
}

// Sends the whole text before events are processed once, so it arrives as a single burst, unlike
// typeKeyByKey. Ctrl+End first drops any selection that the typing would otherwise replace.
void typeAtEnd(QWidget *editor, const QString &text)
{
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    QCoreApplication::processEvents();
}

// Gives null when the box has no editor, so it is only useful between the start and the end of an
// edit.
OVBorderedTextView *editorOf(const OVTextBox &box)
{
    return dynamic_cast<OVBorderedTextView *>(box.editor());
}

// In page coordinates the upper edge is y plus height, the value QRectF itself calls bottom.
double top(const QRectF &r)
{
    return r.y() + r.height();
}

TEST(TextBoxEditor, TypingGrowsASelfSizingBoxAsOneTypingStepThatUndoes)
{
    FakeShapeDocument page;
    FakeEditingView view;
    auto box = selfSizingBox(page, QStringLiteral("Hello"));
    const QRectF before = box->bounds();
    box->startEditing(view);
    ASSERT_TRUE(box->editor());
    EXPECT_EQ(view.beingEdited, box.get());
    EXPECT_TRUE(box->isEditing());
    QCoreApplication::processEvents();
    // Opening the editor must not leave anything to undo by itself.
    EXPECT_FALSE(page.undo.canUndo());

    QTest::keyClick(editorOf(*box), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(editorOf(*box), Qt::Key_Return);
    typeAtEnd(editorOf(*box), QStringLiteral("a much longer second line"));
    EXPECT_EQ(box->text().toPlainText(), QStringLiteral("Hello\na much longer second line"));
    const QRectF grown = box->bounds();
    EXPECT_GT(grown.height(), 1.8 * before.height());
    EXPECT_GT(grown.width(), 2 * before.width());
    // The box grows downward: its y falls as its height rises, and the upper edge stays put.
    EXPECT_DOUBLE_EQ(top(grown), top(before));
    EXPECT_NEAR(editorOf(*box)->geometry().height(), grown.height(), 1);
    EXPECT_EQ(page.undo.undoMenuItemTitle(), QStringLiteral("Undo Typing"));

    // The line break, the second line and the resizing go back together in one undo.
    page.undo.undo();
    EXPECT_EQ(box->text().toPlainText(), QStringLiteral("Hello"));
    EXPECT_EQ(box->bounds(), before);
    page.undo.redo();
    EXPECT_EQ(box->text().toPlainText(), QStringLiteral("Hello\na much longer second line"));
    EXPECT_EQ(box->bounds(), grown);
}

// Keys typed one by one, each handled in a turn of its own, as a user types.
void typeKeyByKey(QWidget *editor, const QString &text)
{
    for (const QChar c : text) {
        QTest::keyClicks(editor, QString(c));
        QCoreApplication::processEvents();
    }
}

TEST(TextBoxEditor, ARunOfTypingIsOneStepThatMovingTheInsertionPointEnds)
{
    FakeShapeDocument page;
    FakeEditingView view;
    auto box = selfSizingBox(page, QString());
    const QRectF empty = box->bounds();
    box->startEditing(view);
    QCoreApplication::processEvents();
    // Starts from an empty stack, so that canUndo being false after one undo proves the whole run
    // was a single step.
    page.undo.removeAllActions();

    typeKeyByKey(editorOf(*box), QStringLiteral("hello"));
    // Deleting the "o" and typing it again stays within the same step.
    QTest::keyClick(editorOf(*box), Qt::Key_Backspace);
    QCoreApplication::processEvents();
    typeKeyByKey(editorOf(*box), QStringLiteral("o!"));
    EXPECT_EQ(box->text().toPlainText(), QStringLiteral("hello!"));
    EXPECT_EQ(page.undo.undoMenuItemTitle(), QStringLiteral("Undo Typing"));
    page.undo.undo();
    EXPECT_EQ(box->text().toPlainText(), QString());
    EXPECT_EQ(box->bounds().height(), empty.height());
    EXPECT_FALSE(page.undo.canUndo());
    page.undo.redo();
    EXPECT_EQ(box->text().toPlainText(), QStringLiteral("hello!"));

    // Typing somewhere else starts a step of its own.
    QTest::keyClick(editorOf(*box), Qt::Key_End);
    typeKeyByKey(editorOf(*box), QStringLiteral("?"));
    // Moving the insertion point closes the step that added "?", so "Oh " gets its own. The first
    // undo then gives "hello!?" and the second "hello!".
    QTest::keyClick(editorOf(*box), Qt::Key_Home);
    typeKeyByKey(editorOf(*box), QStringLiteral("Oh "));
    EXPECT_EQ(box->text().toPlainText(), QStringLiteral("Oh hello!?"));
    page.undo.undo();
    EXPECT_EQ(box->text().toPlainText(), QStringLiteral("hello!?"));
    page.undo.undo();
    EXPECT_EQ(box->text().toPlainText(), QStringLiteral("hello!"));
}

// Reads the font of the character before the position, as QTextCursor does: position 1 is the
// first character and 6 is the "!" of "Hello!". The cursor needs a non-const document, but nothing
// is changed through it.
QFont fontAt(const QTextDocument &text, int position)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&text));
    cursor.setPosition(position);
    return cursor.charFormat().font();
}

// A font chosen while the box is edited shows in the editor at once, the box
// grows to it, and what is typed next goes into the box in that font.
TEST(TextBoxEditor, AFontChosenWhileEditingShowsAtOnceAndTypingGoesOnInIt)
{
    FakeShapeDocument page;
    FakeEditingView view;
    auto box = selfSizingBox(page, QStringLiteral("Hello"));
    const QRectF before = box->bounds();
    box->startEditing(view);
    QCoreApplication::processEvents();
    page.undo.removeAllActions();

    QFont large(QStringLiteral("DejaVu Serif"));
    large.setPointSizeF(30);
    // The group puts the font change and the resizing it causes under one undo, separate from the
    // typing that follows.
    page.undo.beginUndoGrouping();
    box->undoableSetFont(large);
    page.undo.setActionName(QStringLiteral("Set font of object"));
    page.undo.endUndoGrouping();
    // The editor works on the box's own document, not a copy, which is why the new font shows
    // without a reload.
    ASSERT_EQ(editorOf(*box)->document(), &box->text());
    EXPECT_EQ(fontAt(box->text(), 1).pointSizeF(), 30);
    // Going from 12 to 30 points is a factor of 2.5, so the height should more than double.
    EXPECT_GT(box->bounds().height(), 2 * before.height());
    EXPECT_DOUBLE_EQ(top(box->bounds()), top(before));
    EXPECT_NEAR(editorOf(*box)->geometry().height(), box->bounds().height(), 1);

    typeAtEnd(editorOf(*box), QStringLiteral("!"));
    box->endEditing();
    EXPECT_EQ(box->text().toPlainText(), QStringLiteral("Hello!"));
    EXPECT_EQ(fontAt(box->text(), 6).pointSizeF(), 30);

    // Undo still works after the editor has closed: the first takes back the "!", the second the
    // font and the size.
    page.undo.undo();
    EXPECT_EQ(box->text().toPlainText(), QStringLiteral("Hello"));
    page.undo.undo();
    EXPECT_EQ(fontAt(box->text(), 1).pointSizeF(), 12);
    EXPECT_EQ(box->bounds(), before);
}

TEST(TextBoxEditor, EditorTakesTheZoomAndStandsOverTheBox)
{
    FakeShapeDocument page;
    FakeEditingView view(2);
    auto box = selfSizingBox(page, QStringLiteral("Zoomed"));
    box->startEditing(view);
    const QRect frame = editorOf(*box)->geometry();
    const QRectF shown = view.widgetRectFromPageRect(box->bounds());
    // The frame is 4 pixels wider than the box while its x is unchanged, so the extra room lies on
    // the right.
    EXPECT_NEAR(frame.width(), shown.width() + 4, 1);
    EXPECT_NEAR(frame.height(), shown.height(), 1);
    EXPECT_NEAR(frame.x(), shown.x(), 1);
    EXPECT_NEAR(frame.y(), shown.y(), 1);
    // The text inside is laid out at twice its size.
    EXPECT_NEAR(editorOf(*box)->document()->size().height(), shown.height(), 2);
}

TEST(TextBoxEditor, FocusLeavingEndsTheEditAndAnEmptyBoxAsksToBeRemoved)
{
    FakeShapeDocument page;
    FakeEditingView view;
    auto kept = selfSizingBox(page, QStringLiteral("Kept"));
    kept->startEditing(view);
    // The edit ends inside this call, as the checks follow without events being processed.
    view.other->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(kept->isEditing());
    EXPECT_FALSE(kept->editor());
    EXPECT_EQ(view.beingEdited, nullptr);
    EXPECT_EQ(view.recentlyEdited, kept.get());
    EXPECT_FALSE(view.removed);
    EXPECT_EQ(kept->text().toPlainText(), QStringLiteral("Kept"));

    auto emptied = selfSizingBox(page, QStringLiteral("Gone"));
    emptied->startEditing(view);
    // One Delete empties the box because editing starts with the whole text selected.
    QTest::keyClick(editorOf(*emptied), Qt::Key_Delete);
    emptied->endEditing();
    EXPECT_EQ(view.removed, emptied);
    EXPECT_FALSE(emptied->editor());
}

// Ending the edit of an empty box asks its view to remove it, and dropping
// the box tells the view the edit is over: neither reaches a view that is gone.
TEST(TextBoxEditor, ABoxOutlivingTheViewItWasEditedInNoLongerReachesIt)
{
    FakeShapeDocument page;
    auto box = selfSizingBox(page, QString());
    auto view = std::make_unique<FakeEditingView>();
    box->startEditing(*view);
    // Deletes the editor along with its parent widget while the box is still being edited.
    view.reset();
    EXPECT_FALSE(box->editor());
    box->endEditing();
    EXPECT_FALSE(box->isEditing());
    box.reset();
}

// Makes an annotation with a fixed size and a known user name, so that a later stamp can be told
// from the starting value.
std::shared_ptr<PDFAnnotationFreeText> note(const QString &contents)
{
    auto annotation = std::make_shared<PDFAnnotationFreeText>(QRectF(100, 500, 200, 40));
    annotation->setContents(contents);
    annotation->setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    annotation->setUserName(QStringLiteral("Before"));
    return annotation;
}

TEST(FreeTextEditBox, AnEditShowsAtOnceAndEndsAsOneStampedUndoableChange)
{
    // These settings are shared by the whole process, so the test removes them again at the end.
    UserDefaults::standard().setObjectForKey(true, QStringLiteral("UserNameStampAnnotationChanges"));
    UserDefaults::standard().setObjectForKey(true, QStringLiteral("TimeStampAnnotationChanges"));
    FakeShapeDocument page;
    FakeEditingView view;
    const auto annotation = note(QStringLiteral("Note"));
    const QDateTime dateBefore = annotation->modificationDate();
    auto box = std::make_shared<OVEditTextAnnotationTextBox>(&page, annotation);
    EXPECT_EQ(box->bounds(), annotation->bounds());
    box->startEditing(view);
    ASSERT_TRUE(box->editor());
    // Here the editor covers exactly the annotation's rectangle: at zoom 1 that is x 100, y 792 -
    // 500 - 40 = 252, 200 × 40.
    EXPECT_EQ(editorOf(*box)->geometry(), view.widgetRectFromPageRect(annotation->bounds()).toAlignedRect());

    QTest::keyClicks(editorOf(*box), QStringLiteral("Changed"));
    QCoreApplication::processEvents();
    EXPECT_EQ(annotation->contents(), QStringLiteral("Changed"));
    // The annotation already holds the new text, but the undo step is registered only when the
    // edit ends.
    EXPECT_FALSE(page.undo.canUndo());
    EXPECT_EQ(box->bounds(), annotation->bounds());

    view.other->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(annotation->contents(), QStringLiteral("Changed"));
    EXPECT_NE(annotation->userName(), QStringLiteral("Before"));
    EXPECT_NE(annotation->modificationDate(), dateBefore);
    EXPECT_EQ(page.undo.undoMenuItemTitle(), QStringLiteral("Undo Typing"));

    // The text, the user name and the date return in one step, leaving the stack empty.
    page.undo.undo();
    EXPECT_EQ(annotation->contents(), QStringLiteral("Note"));
    EXPECT_EQ(annotation->userName(), QStringLiteral("Before"));
    EXPECT_EQ(annotation->modificationDate(), dateBefore);
    EXPECT_FALSE(page.undo.canUndo());
    page.undo.redo();
    EXPECT_EQ(annotation->contents(), QStringLiteral("Changed"));
    UserDefaults::standard().removeObjectForKey(QStringLiteral("UserNameStampAnnotationChanges"));
    UserDefaults::standard().removeObjectForKey(QStringLiteral("TimeStampAnnotationChanges"));
}

// Opening and closing the editor without typing must neither register an undo step nor ask the
// view to remove the box.
TEST(FreeTextEditBox, AnEditThatChangesNothingLeavesNoUndoStep)
{
    FakeShapeDocument page;
    FakeEditingView view;
    const auto annotation = note(QStringLiteral("Same"));
    auto box = std::make_shared<OVEditTextAnnotationTextBox>(&page, annotation);
    box->startEditing(view);
    box->endEditing();
    QCoreApplication::processEvents();
    EXPECT_FALSE(page.undo.canUndo());
    EXPECT_EQ(annotation->contents(), QStringLiteral("Same"));
    EXPECT_FALSE(view.removed);
}

} // namespace
