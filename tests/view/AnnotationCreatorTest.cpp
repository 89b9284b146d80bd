/*
 * Tests what the creation tools make from a gesture on the page or from selected text. Most tests
 * set the tool and its trigger in the view state, run create with the recorded gesture, and
 * inspect the newest annotation on the page. The arming tests go through armTool instead and watch
 * whether something is made at once or the view is left waiting. Expected positions are in page
 * space, where y grows upwards.
 */
#include "CreationToolFixtures.h"

#include "document/ViewState.h"
#include "model/annotations/OVAnnotationStamp.h"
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
#include <QDir>

#include <typeinfo>

namespace {

// Keeps the last gesture between steps, so that a test can press once and create several times.
// Without a press, m_pressed stays a default gesture, which the tests of selected text rely on.
class AnnotationCreator : public CreationToolTest
{
protected:
    // A press at down on page index, the band dragged (null for a click).
    void press(const QPointF &down, const QRectF &band = QRectF(), int index = 0)
    {
        // A click uses the press as its release too. For a drag the release is the band's
        // bottomRight, the corner with the larger x and y, whatever point down names.
        m_pressed = gesture(down, band.isNull() ? down : band.bottomRight(), band, index);
    }
    std::shared_ptr<PDFSelection> wholePages(int count)
    {
        // Pages are taken from the first on, so count must not exceed the pages of the fixture's
        // document.
        QList<std::shared_ptr<PDFPage>> pages;
        for (int index = 0; index < count; ++index)
            pages.append(page(index));
        return PDFSelection::selectionOfWholePages(pages);
    }
    OVPDFView &view() { return window.view; }

    OVCreationGesture m_pressed;
};

} // namespace

TEST_F(AnnotationCreator, ToolsPlaceTheirAnnotationInTheBandElseAboutThePress)
{
    struct Case {
        int tool;
        // Goes into the trigger's data and picks the variant where a tool has several, such as the
        // kind of button.
        int tag;
        // Null for a click. The note's case has a band on purpose: its bounds still lie about the
        // press.
        QRectF band;
        // A reference, since type_info cannot be copied; the objects behind typeid last for the
        // whole program.
        const std::type_info &kind;
        // All follow from the press at 100, 300 or from the band. A clicked field of 86 by 20 is
        // centred, so it starts at 100 - 43 = 57 and 300 - 10 = 290. Free text, choices and
        // buttons start slightly left of and below the press instead, and the dragged circle's
        // band of 50 by 40 grows by 2 on each side to 54 by 44.
        QRectF bounds;
    } cases[] = {
        {ViewState::FormFieldTool, 0, {}, typeid(PDFAnnotationTextWidget), {57, 290, 86, 20}},
        {ViewState::FormFieldTool, 0, {100, 200, 150, 30}, typeid(PDFAnnotationTextWidget), {100, 200, 150, 30}},
        {ViewState::LineAnnotationTool, 0, {}, typeid(PDFAnnotationLine), {88, 288, 24, 24}},
        {ViewState::SquareAnnotationTool, 0, {}, typeid(PDFAnnotationSquare), {86, 286, 28, 28}},
        {ViewState::CircleAnnotationTool, 0, {100, 200, 50, 40}, typeid(PDFAnnotationCircle), {98, 198, 54, 44}},
        {ViewState::FreeTextTool, 0, {}, typeid(PDFAnnotationFreeText), {88, 288, 140, 96}},
        {ViewState::InternalLinkTool, 0, {}, typeid(PDFAnnotationLink), {57, 290, 86, 20}},
        {ViewState::WebLinkTool, 0, {100, 200, 50, 40}, typeid(PDFAnnotationLink), {100, 200, 50, 40}},
        {ViewState::NoteTool, 2, {100, 200, 50, 40}, typeid(PDFAnnotationText), {92, 292, 16, 16}},
        {ViewState::StampTool, 0, {}, typeid(OVAnnotationStamp), {50, 250, 100, 100}},
        {ViewState::ChoiceTool, 0, {}, typeid(PDFAnnotationChoiceWidget), {92, 292, 100, 64}},
        {ViewState::ButtonTool, PDFAnnotationButtonWidget::PushButton, {}, typeid(PDFAnnotationButtonWidget),
         {92, 292, 80, 24}},
        {ViewState::ButtonTool, PDFAnnotationButtonWidget::RadioButton, {}, typeid(PDFAnnotationButtonWidget),
         {92, 292, 24, 24}},
    };
    for (const Case &c : cases) {
        const std::string name = std::to_string(c.tool) + "/" + std::to_string(c.tag);
        press({100, 300}, c.band);
        // Starting in shape mode makes the later check of the mode tell: a note leaves it, while
        // the other tools must switch to annotations.
        view().setViewMode(OVPDFView::Shapes);
        QAction trigger;
        trigger.setData(c.tag);
        viewState().setCurrentActionType(c.tool);
        viewState().setCurrentActionTrigger(&trigger);
        create(m_pressed);
        const std::shared_ptr<PDFAnnotation> made = lastAnnotation();
        ASSERT_TRUE(made) << name;
        // typeid of the object compares its exact class, so a subclass or a base would fail where
        // a dynamic cast might pass.
        EXPECT_EQ(typeid(*made), c.kind) << name;
        EXPECT_EQ(made->bounds(), c.bounds) << name;
        // Links are the one kind here that does not print.
        EXPECT_EQ(made->shouldPrint(), made->kind() != PDFAnnotation::Kind::Link) << name;
        EXPECT_EQ(view().activePageObject(), OVSelectableObject::of(made)) << name;
        // Level 0 means that the creation closed the undo group it ran in; an open group would
        // swallow the next case.
        EXPECT_EQ(undo().groupingLevel(), 0) << name;
        // Placed at the press, they leave no tool armed; notes stay as they
        // are in the mode, the rest edit annotations.
        EXPECT_EQ(viewState().currentActionType() == ViewState::NoActionType, ViewState::createsAtMouseDown(c.tool))
            << name;
        EXPECT_EQ(view().viewMode(), c.tool == ViewState::NoteTool ? OVPDFView::Shapes : OVPDFView::Annotations)
            << name;
        // A single undo must take the annotation away again, which also leaves the page empty for
        // the next case.
        undo().undo();
        EXPECT_FALSE(lastAnnotation()) << name;
    }
}

TEST_F(AnnotationCreator, EachKindGetsItsDefaults)
{
    // One press serves all cases. Nothing is undone between them, so the annotations pile up and
    // each check gets the newest.
    press({100, 300});
    QAction pushButton;
    pushButton.setData(int(PDFAnnotationButtonWidget::PushButton));
    QAction helpNote;
    helpNote.setData(int(PDFAnnotationText::Help));
    struct Case {
        int tool;
        QAction *trigger;
        // An ASSERT inside a check returns from that lambda alone, so the loop goes on with the
        // remaining cases after a failure.
        std::function<void(const std::shared_ptr<PDFAnnotation> &)> check;
    } cases[] = {
        {ViewState::NoteTool, &helpNote,
         [](const std::shared_ptr<PDFAnnotation> &made) {
             auto note = std::dynamic_pointer_cast<PDFAnnotationText>(made);
             EXPECT_EQ(note->iconType(), PDFAnnotationText::Help);
             EXPECT_TRUE(note->isOpen());
             ASSERT_TRUE(note->popup()) << "its text opens in a pop-up";
             EXPECT_TRUE(note->popup()->isOpen());
             EXPECT_EQ(note->color(), QColor(Qt::yellow));
             // Checks just the separator, leaving the text on either side of it open.
             EXPECT_TRUE(note->contents().contains(QStringLiteral(" - ")));
         }},
        {ViewState::ButtonTool, nullptr,
         [](const std::shared_ptr<PDFAnnotation> &made) {
             auto button = std::dynamic_pointer_cast<PDFAnnotationButtonWidget>(made);
             // Without a trigger the button tool falls back to a check box.
             EXPECT_EQ(button->controlType(), PDFAnnotationButtonWidget::CheckBox);
             EXPECT_EQ(button->bounds().size(), QSizeF(24, 24));
         }},
        {ViewState::ButtonTool, &pushButton,
         [](const std::shared_ptr<PDFAnnotation> &made) {
             auto button = std::dynamic_pointer_cast<PDFAnnotationButtonWidget>(made);
             EXPECT_EQ(button->controlType(), PDFAnnotationButtonWidget::PushButton);
             EXPECT_EQ(button->caption(), QStringLiteral("Button"));
         }},
        {ViewState::ChoiceTool, nullptr,
         [](const std::shared_ptr<PDFAnnotation> &made) {
             auto choice = std::dynamic_pointer_cast<PDFAnnotationChoiceWidget>(made);
             EXPECT_EQ(choice->choices(), QStringList{QStringLiteral("Choice 1")});
             // The new choice is no list, although it already has an entry to show.
             EXPECT_FALSE(choice->isListChoice());
         }},
        {ViewState::ExternalLinkTool, nullptr,
         [](const std::shared_ptr<PDFAnnotation> &made) {
             // Checks the kind of action alone, not where it leads.
             EXPECT_TRUE(std::dynamic_pointer_cast<PDFActionRemoteGoTo>(made->mouseUpAction()));
         }},
        {ViewState::InternalLinkTool, nullptr,
         [this](const std::shared_ptr<PDFAnnotation> &made) {
             auto goTo = std::dynamic_pointer_cast<PDFActionGoTo>(made->mouseUpAction());
             ASSERT_TRUE(goTo);
             // A fresh internal link leads to the page it was placed on.
             EXPECT_EQ(goTo->destination()->page(), page(0));
         }},
        {ViewState::FileLinkTool, nullptr,
         [](const std::shared_ptr<PDFAnnotation> &made) {
             auto url = std::dynamic_pointer_cast<PDFActionURL>(made->mouseUpAction());
             ASSERT_TRUE(url);
             // Built from the home folder at run time, because the tests may run with a temporary
             // one.
             EXPECT_EQ(url->URL(), QUrl::fromLocalFile(QDir::home().filePath(QStringLiteral("myfile.name"))));
         }},
        {ViewState::MailLinkTool, nullptr,
         [](const std::shared_ptr<PDFAnnotation> &made) {
             auto url = std::dynamic_pointer_cast<PDFActionURL>(made->mouseUpAction());
             ASSERT_TRUE(url);
             EXPECT_EQ(url->URL().scheme(), QStringLiteral("mailto"));
         }},
    };
    for (const Case &c : cases) {
        viewState().setCurrentActionType(c.tool);
        viewState().setCurrentActionTrigger(c.trigger);
        create(m_pressed);
        ASSERT_TRUE(lastAnnotation()) << c.tool;
        c.check(lastAnnotation());
    }
}

TEST_F(AnnotationCreator, AFormFieldTakesTheFirstPageCountNameNoFieldHas)
{
    auto taken = std::make_shared<PDFAnnotationTextWidget>(QRectF(10, 10, 20, 20));
    // The name belongs to the second page's series while the field sits on the first, so the
    // search for a free name has to cover the whole document.
    taken->setFieldName(QStringLiteral("2-1"));
    page(0)->addAnnotation(taken);
    QStringList names;
    for (int field = 0; field < 2; ++field) {
        // Index 1 is the second page, which gives the names their leading 2.
        press({100, 300}, QRectF(), 1);
        viewState().setCurrentActionType(ViewState::FormFieldTool);
        create(m_pressed);
        auto made = std::dynamic_pointer_cast<PDFAnnotationTextWidget>(lastAnnotation(1));
        ASSERT_TRUE(made);
        names.append(made->fieldName());
        EXPECT_EQ(made->stringValue(), QStringLiteral("<Form Field>"));
    }
    // The count starts at 0: the first field gets 2-0, and the second passes over the taken 2-1 to
    // 2-2.
    EXPECT_EQ(names, QStringList({QStringLiteral("2-0"), QStringLiteral("2-2")}));
}

// Fields of one name share one value: every new field has a name of its
// own, whatever tool made it.
TEST_F(AnnotationCreator, EveryNewFieldHasANameNoOtherFieldHas)
{
    QAction radio;
    radio.setData(int(PDFAnnotationButtonWidget::RadioButton));
    QAction push;
    push.setData(int(PDFAnnotationButtonWidget::PushButton));
    // Different kinds of field in mixed order, with the choice tool at both ends, show that one
    // count serves them all.
    const struct {
        int tool;
        QAction *trigger;
    } tools[] = {{ViewState::ChoiceTool, nullptr},    {ViewState::ButtonTool, nullptr},
                 {ViewState::ButtonTool, &radio},     {ViewState::ButtonTool, &push},
                 {ViewState::FormFieldTool, nullptr}, {ViewState::ChoiceTool, nullptr}};
    QStringList names;
    for (const auto &tool : tools) {
        press({100, 300});
        viewState().setCurrentActionType(tool.tool);
        viewState().setCurrentActionTrigger(tool.trigger);
        create(m_pressed);
        const auto field = std::dynamic_pointer_cast<PDFAnnotationWidget>(lastAnnotation());
        ASSERT_TRUE(field) << tool.tool;
        names.append(field->fieldName());
    }
    // All six sit on the first page, so the prefix stays 1 and the count runs from 0 to 5 without
    // a gap or a fresh start per kind.
    EXPECT_EQ(names, QStringList({"1-0", "1-1", "1-2", "1-3", "1-4", "1-5"}));
}

// A line annotation runs from the press to the release, as the user drew it.
TEST_F(AnnotationCreator, ADraggedLineRunsFromThePressToTheRelease)
{
    // Rising, the same line backwards, falling, and level. The backwards one shows that the
    // direction is kept, and the level one that a band without height still counts as a drag.
    const struct {
        QPointF down, up;
    } drags[] = {{{300, 300}, {400, 340}}, {{400, 340}, {300, 300}}, {{300, 340}, {400, 300}}, {{100, 200}, {160, 200}}};
    for (const auto &drag : drags) {
        // Normalized because a backwards drag would give a band of negative size; the direction
        // survives in the press and release points.
        m_pressed = gesture(drag.down, drag.up, QRectF(drag.down, drag.up).normalized());
        viewState().setCurrentActionType(ViewState::LineAnnotationTool);
        create(m_pressed);
        const auto line = std::dynamic_pointer_cast<PDFAnnotationLine>(lastAnnotation());
        ASSERT_TRUE(line);
        // A line's ends are relative to the corner of its bounds, so adding that corner brings
        // them back to page space.
        const QPointF origin = line->bounds().topLeft();
        EXPECT_EQ(line->startPoint() + origin, drag.down);
        EXPECT_EQ(line->endPoint() + origin, drag.up);
    }
    // A click runs it across its square, lower left to upper right.
    press({100, 300});
    viewState().setCurrentActionType(ViewState::LineAnnotationTool);
    create(m_pressed);
    const auto clicked = std::dynamic_pointer_cast<PDFAnnotationLine>(lastAnnotation());
    ASSERT_TRUE(clicked);
    // The square is 24 wide about the press at 100, 300, so it runs from 88 to 112 and from 288 to
    // 312.
    EXPECT_EQ(clicked->startPoint() + clicked->bounds().topLeft(), QPointF(88, 288));
    EXPECT_EQ(clicked->endPoint() + clicked->bounds().topLeft(), QPointF(112, 312));
}

TEST_F(AnnotationCreator, MarkupsGoOnePerLineOfTheSelectedText)
{
    const std::shared_ptr<PDFSelection> text = wholePages(2);
    const QList<std::shared_ptr<PDFSelection>> lines = text->selectionsByLine();
    // Each of the two pages holds one line of text, so below the same index picks both a line and
    // its page.
    ASSERT_EQ(lines.size(), 2);
    struct Case {
        int type;
        // How far the markup reaches beyond the line's bounds on each side; a highlight is 1 point
        // larger all round.
        double outset;
        QColor color;
        // Style and width are not compared for the highlight, whose values here just fill the row.
        PDFBorder::Style style;
        double lineWidth;
        const char *undo;
    } cases[] = {
        {PDFAnnotationMarkup::Highlight, 1, Qt::yellow, PDFBorder::Solid, 1, "Undo Highlight selection"},
        {PDFAnnotationMarkup::StrikeOut, 0, Qt::blue, PDFBorder::Solid, 3, "Undo Strikethrough selection"},
        {PDFAnnotationMarkup::Underline, 0, Qt::red, PDFBorder::Dashed, 1, "Undo Underline selection"},
    };
    for (const Case &c : cases) {
        // Set again for every case, so that no markup depends on what the previous creation left
        // selected.
        viewState().setCurrentSelection(text);
        viewState().setCurrentActionType(ViewState::MarkupTool);
        QAction trigger;
        trigger.setData(c.type);
        viewState().setCurrentActionTrigger(&trigger);
        // No press has been made: the place comes from the selection, not from the gesture.
        create(m_pressed);
        // The title names the kind of markup, so each type must give its undo group a name of its
        // own.
        EXPECT_EQ(undo().undoMenuItemTitle(), QString::fromLatin1(c.undo));
        for (int index = 0; index < 2; ++index) {
            auto markup = std::dynamic_pointer_cast<PDFAnnotationMarkup>(lastAnnotation(index));
            ASSERT_TRUE(markup) << c.undo << index;
            const double o = c.outset;
            EXPECT_EQ(markup->bounds(), lines.at(index)->boundsForPage(page(index).get()).adjusted(-o, -o, o, o))
                << c.undo;
            EXPECT_EQ(int(markup->markupType()), c.type);
            EXPECT_EQ(markup->color(), c.color) << c.undo;
            if (c.type != PDFAnnotationMarkup::Highlight) {
                ASSERT_TRUE(markup->border()) << c.undo;
                EXPECT_EQ(markup->border()->style(), c.style) << c.undo;
                EXPECT_EQ(markup->border()->lineWidth(), c.lineWidth) << c.undo;
            }
        }
        // One undo removes the markups of both pages, which shows that they were made in a single
        // group.
        undo().undo();
        for (int index = 0; index < 2; ++index)
            EXPECT_FALSE(lastAnnotation(index)) << c.undo;
    }
}

TEST_F(AnnotationCreator, ANoteOnSelectedTextSitsLeftOfItAndKeepsTheToolArmed)
{
    const std::shared_ptr<PDFSelection> text = wholePages(1);
    const QRectF bounds = text->boundsForPage(page(0).get());
    viewState().setCurrentSelection(text);
    viewState().setCurrentActionType(ViewState::NoteTool);
    create(m_pressed);
    ASSERT_TRUE(lastAnnotation());
    // The note is 16 wide and starts 24 left of the text, leaving a gap of 8; taking 8 from the
    // centre's y puts its middle level with the text's. Text from x 72 with its centre at y 700
    // would give a note at 48, 692.
    EXPECT_EQ(lastAnnotation()->bounds(), QRectF(bounds.x() - 24, bounds.center().y() - 8, 16, 16));
    // Unlike a tool that is done after one use, the note tool stays current for the next note.
    EXPECT_EQ(viewState().currentActionType(), ViewState::NoteTool);
}

TEST_F(AnnotationCreator, ArmingActsAtOnceOnlyOverSelectedText)
{
    const std::shared_ptr<PDFSelection> text = wholePages(1);
    struct Case {
        int tool;
        int mode;
        bool textSelected;
        // Whether arming alone makes the object. Otherwise the tool waits for the user, and the
        // page must stay as it was.
        bool actsAtOnce;
        // Whether the selection outlives the arming. This is separate from acting at once: the
        // stamp tool waits and keeps it, the web link acts and drops it.
        bool keepsText;
    } cases[] = {
        {ViewState::MarkupTool, OVPDFView::Browse, true, true, true},
        {ViewState::MarkupTool, OVPDFView::Browse, false, false, false},
        {ViewState::WebLinkTool, OVPDFView::Annotations, true, true, false},
        {ViewState::FormFieldTool, OVPDFView::Shapes, true, true, false},
        {ViewState::NoteTool, OVPDFView::Browse, true, true, true},
        {ViewState::StampTool, OVPDFView::Browse, true, false, true},
        {ViewState::ButtonTool, OVPDFView::Browse, true, false, true},
        {ViewState::ChoiceTool, OVPDFView::Browse, true, false, false},
        {ViewState::RectangleTool, OVPDFView::Browse, true, true, false},
        // Shape mode starts without the text selected.
        {ViewState::RectangleTool, OVPDFView::Annotations, true, false, false},
        {ViewState::FreehandTool, OVPDFView::Browse, true, false, false},
        {ViewState::PolyLineTool, OVPDFView::Annotations, false, false, false},
    };
    for (const Case &c : cases) {
        const std::string name = std::to_string(c.tool) + " mode " + std::to_string(c.mode) +
                                 (c.textSelected ? " over text" : "");
        press({100, 300});
        // From here to the selection, state left by the previous case is reset, since one view
        // serves all of them and an armed tool or an open sketch would carry over.
        view().setViewMode(c.mode);
        view().setTrackingCrosshairCursor(false);
        if (view().creatingFreehandObject())
            view().endFreehandCreation();
        viewState().setCurrentActionType(ViewState::NoActionType);
        viewState().setCurrentActionTrigger(nullptr);
        // Set after the mode, so that a change of mode cannot drop the text again.
        viewState().setCurrentSelection(c.textSelected ? text : nullptr);
        // Annotations and page objects are counted together, so that one check fits tools that add
        // to either list.
        const qsizetype before = page(0)->annotations().size() + page(0)->pageObjects().size();
        QAction trigger;
        step([&] { viewState().armTool(c.tool, &trigger); });
        const qsizetype after = page(0)->annotations().size() + page(0)->pageObjects().size();
        EXPECT_EQ(after, before + (c.actsAtOnce ? 1 : 0)) << name;
        const bool freehand = c.tool == ViewState::FreehandTool || c.tool == ViewState::PolyLineTool;
        // The crosshair marks a tool that waits for a press or a band. Freehand and polyline tools
        // wait too, but start a sketch in its place.
        EXPECT_EQ(view().trackingCrosshairCursor(), !c.actsAtOnce && !freehand) << name;
        EXPECT_EQ(view().creatingFreehandObject(), freehand) << name;
        // The trigger is held while the tool waits, as the later creation reads its variant from
        // it, and let go once the tool has acted.
        EXPECT_EQ(viewState().currentActionTrigger() == &trigger, !c.actsAtOnce) << name;
        EXPECT_EQ(bool(viewState().currentSelection()), c.keepsText && c.textSelected) << name;
        // The trigger is local to this round, so the view state must drop the pointer before it is
        // destroyed.
        viewState().setCurrentActionTrigger(nullptr);
    }
}

TEST_F(AnnotationCreator, ArmingAnotherToolEndsTheSketchUnderWay)
{
    // The oval is no freehand tool, so a sketch still open after arming it could only be the old
    // one.
    view().startFreehandCreation(false);
    viewState().armTool(ViewState::OvalTool, nullptr);
    EXPECT_FALSE(view().creatingFreehandObject());
}
