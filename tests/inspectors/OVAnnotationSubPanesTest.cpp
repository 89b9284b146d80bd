/*
 * Tests the sub-panes that the annotation pane shows for buttons, text fields, choice fields,
 * notes and markup. The fixture adds typed access to the current sub-pane and helpers that select
 * and drag rows of the choices table. A test inspects an annotation through the panel, changes it
 * by way of the sub-pane inside a step, and compares annotation, controls and undo action name.
 * Values set directly on an annotation already inspected need updateAttributes() before the
 * controls are read.
 */
#include "AnnotationPaneFixture.h"

#include "inspectors/OVAlignmentSegments.h"
#include "inspectors/OVAnnotationChoiceController.h"
#include "inspectors/OVAnnotationPopupController.h"
#include "inspectors/OVButtonWidgetController.h"
#include "inspectors/OVChoicesModel.h"
#include "inspectors/OVFormFieldController.h"
#include "inspectors/OVInspectorStepper.h"
#include "inspectors/OVLinkInspectorController.h"
#include "inspectors/OVMarkupInspectorController.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationMarkup.h"
#include "platform/pdf/PDFAnnotationPopup.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTableView>

namespace {

class OVAnnotationSubPanes : public OVAnnotationPane
{
protected:
    template <class SubPane>
    SubPane &subPane()
    {
        // The sub-pane is looked up on each call because inspecting another object may replace it.
        // The cast gives null for a sub-pane of another kind, so each lookup also checks that the
        // right one is shown.
        auto *sub = qobject_cast<SubPane *>(pane().currentSpecificController());
        EXPECT_NE(sub, nullptr);
        return *sub;
    }

    std::shared_ptr<PDFAnnotationChoiceWidget> inspectChoices(const QStringList &choices)
    {
        auto choice = std::make_shared<PDFAnnotationChoiceWidget>(QRectF(10, 10, 100, 60));
        // The choices are set before the annotation is inspected, so the sub-pane finds them when
        // it first loads and needs no refresh.
        choice->setChoices(choices);
        return inspect(choice);
    }

    void selectRows(QList<int> rows)
    {
        QTableView *table = subPane<OVAnnotationChoiceController>().choicesTableView();
        // The rows given replace the old selection, so an empty list leaves nothing selected.
        table->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Drags rows of the choices table of the sub-pane shown and drops them
    // above dropRow of model, as the table view hands them over.
    bool drag(QList<int> rows, int dropRow, OVChoicesModel *model = nullptr)
    {
        // The data comes from the table shown even when model names another target, which is how a
        // drop from a foreign table is tried.
        OVChoicesModel *source = subPane<OVAnnotationChoiceController>().choicesModel();
        OVChoicesModel *target = model ? model : source;
        QModelIndexList indexes;
        for (int row : rows)
            indexes.append(source->index(row));
        // mimeData() hands ownership to its caller, and dropMimeData() only reads the data, so it
        // is freed here.
        std::unique_ptr<QMimeData> data(source->mimeData(indexes));
        bool dropped = false;
        // The empty parent index makes this a drop between rows. dropRow counts the rows as they
        // stand before the move, so the row count itself means below the last one.
        step([&] { dropped = target->dropMimeData(data.get(), Qt::MoveAction, dropRow, 0, {}); });
        return dropped;
    }
};

TEST_F(OVAnnotationSubPanes, ButtonTypeShowsItsFieldsAndMakesTogglesSquare)
{
    auto button = std::make_shared<PDFAnnotationButtonWidget>(QRectF(10, 10, 80, 20));
    button->setControlType(PDFAnnotationButtonWidget::PushButton);
    button->setCaption(QStringLiteral("Send"));
    inspect(button);
    auto &sub = subPane<OVButtonWidgetController>();
    EXPECT_EQ(sub.captionTextField()->text(), QStringLiteral("Send"));
    // A field that does not apply to the button's type shows "<N/A>" and not an empty text, which
    // could pass for a value.
    EXPECT_EQ(sub.onStateValueTextField()->text(), QStringLiteral("<N/A>"));
    EXPECT_FALSE(sub.onStateValueTextField()->isEnabled());

    step([&] { sub.setButtonWidgetType(PDFAnnotationButtonWidget::CheckBox); });
    EXPECT_EQ(button->controlType(), PDFAnnotationButtonWidget::CheckBox);
    // The toggle keeps its corner at 10, 10 while the 80 by 20 button shrinks to 20 by 20.
    EXPECT_EQ(button->bounds(), QRectF(10, 10, 20, 20));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set annotation button type"));
    EXPECT_EQ(sub.captionTextField()->text(), QStringLiteral("<N/A>"));
    EXPECT_EQ(sub.onStateValueTextField()->text(), QStringLiteral("Yes"));
    undo().undo();
    EXPECT_EQ(button->controlType(), PDFAnnotationButtonWidget::PushButton);
    EXPECT_EQ(button->bounds(), QRectF(10, 10, 80, 20));
    EXPECT_FALSE(undo().canUndo()) << "type and square are one step";

    // The undo has made it a push button again, so the text typed here must not reach the
    // annotation.
    type(sub.onStateValueTextField(), QStringLiteral("Ignored"));
    EXPECT_EQ(button->onStateValue(), QStringLiteral("Yes")) << "a push button has no on state to type";
    type(sub.captionTextField(), QStringLiteral("Go"));
    EXPECT_EQ(button->caption(), QStringLiteral("Go"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set annotation button caption"));
}

TEST_F(OVAnnotationSubPanes, ButtonsShareOneSubPaneWithTheLinkUnderThoseThatLeadSomewhere)
{
    inspect(std::make_shared<PDFAnnotationButtonWidget>(QRectF(10, 10, 20, 20)));
    QPointer<OVAnnotationSpecificController> first = pane().currentSpecificController();
    // The link part is made only when a button needs it: a first button without an action leaves
    // it null.
    EXPECT_EQ(subPane<OVButtonWidgetController>().linkController(), nullptr);

    auto leading = std::make_shared<PDFAnnotationButtonWidget>(QRectF(50, 10, 20, 20));
    leading->setMouseUpAction(std::make_shared<PDFActionURL>(QUrl(QStringLiteral("https://example.org/"))));
    inspect(leading);
    EXPECT_EQ(pane().currentSpecificController(), first) << "button to button keeps the sub-pane";
    OVLinkInspectorController *link = subPane<OVButtonWidgetController>().linkController();
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->isHidden());
    EXPECT_EQ(link->urlTextField()->text(), QStringLiteral("https://example.org/"));

    // Once made, the link part is hidden and not deleted, so the pointer taken above can still be
    // asked. No link part therefore shows as null before the first use and as hidden afterwards.
    inspect(std::make_shared<PDFAnnotationButtonWidget>(QRectF(90, 10, 20, 20)));
    EXPECT_TRUE(link->isHidden());
}

TEST_F(OVAnnotationSubPanes, TextFieldSegmentsMapToAlignmentsAndLengthIsTyped)
{
    auto field = inspect(std::make_shared<PDFAnnotationTextWidget>(QRectF(10, 10, 100, 20)));
    auto &sub = subPane<OVFormFieldController>();
    // Segments from the left: left, centre, right.
    const struct {
        int segment;
        PDFTextAlignment alignment;
    } cases[] = {{0, PDFTextAlignment::Left}, {1, PDFTextAlignment::Center}, {2, PDFTextAlignment::Right}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.segment);
        step([&] { QTest::mouseClick(sub.alignmentControl()->buttons()->button(test.segment), Qt::LeftButton); });
        EXPECT_EQ(field->alignment(), test.alignment);
        EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set form field text alignment"));
        // The click above tested the way from control to annotation; this tests the way back, from
        // an alignment set directly to the checked segment.
        field->setAlignment(test.alignment);
        pane().updateAttributes();
        EXPECT_EQ(sub.alignmentControl()->buttons()->checkedId(), test.segment);
    }
    // The typed text has to arrive as a number in the annotation and in the stepper beside the
    // field.
    type(sub.maximumLengthTextField(), QStringLiteral("12"));
    EXPECT_EQ(field->maximumLength(), 12u);
    EXPECT_EQ(sub.maximumLengthStepper()->value(), 12);
    type(sub.fieldNameTextField(), QStringLiteral("zip"));
    EXPECT_EQ(field->fieldName(), QStringLiteral("zip"));
    // The name was typed as a step of its own, so one undo brings back the empty name.
    undo().undo();
    EXPECT_TRUE(field->fieldName().isEmpty());
}

TEST_F(OVAnnotationSubPanes, ChoicesAreAddedRemovedAndEdited)
{
    auto choice = inspectChoices({"a", "b", "c", "d"});
    auto &sub = subPane<OVAnnotationChoiceController>();
    // With row 2 selected the new entry goes in at index 2, above "c"; with no selection, as tried
    // next, it goes to the end.
    selectRows({2});
    step([&] { sub.addChoice(); });
    EXPECT_EQ(choice->choices(), QStringList({"a", "b", "NEW VALUE", "c", "d"}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Add annotation choice"));
    selectRows({});
    step([&] { sub.addChoice(); });
    EXPECT_EQ(choice->choices().last(), QStringLiteral("NEW VALUE"));

    // The list is now a, b, NEW VALUE, c, d, NEW VALUE. The selected rows are not adjacent, and
    // all three numbers refer to this list, so removing one must not shift the others: b, c, d
    // remain.
    selectRows({0, 2, 5});
    step([&] { sub.removeChoice(); });
    EXPECT_EQ(choice->choices(), QStringList({"b", "c", "d"}));
    step([&] { sub.removeChoice(); });
    EXPECT_EQ(choice->choices(), QStringList({"b", "c", "d"})) << "nothing selected removes nothing";

    // Goes through the model with the edit role, as the table does when a cell is edited in place.
    step([&] { sub.choicesModel()->setData(sub.choicesModel()->index(1), QStringLiteral("C"), Qt::EditRole); });
    EXPECT_EQ(choice->choices(), QStringList({"b", "C", "d"}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Edit choice"));
    // The first undo takes back the edit and the second the removal. That two are enough to reach
    // the six entries shows that removing with nothing selected left no step behind.
    undo().undo();
    undo().undo();
    EXPECT_EQ(choice->choices(), QStringList({"a", "b", "NEW VALUE", "c", "d", "NEW VALUE"}));
}

TEST_F(OVAnnotationSubPanes, DraggedChoicesLandAsOneBlockWhereDropped)
{
    auto choice = inspectChoices({"a", "b", "c", "d"});
    // Row 4 is below the last row. Taking out a and b leaves c, d, and the block then starts at
    // row 4 - 2 = 2, with its rows in the order b, a.
    ASSERT_TRUE(drag({0, 1}, 4));
    EXPECT_EQ(choice->choices(), QStringList({"c", "d", "b", "a"}));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Move choices"));
    QTableView *table = subPane<OVAnnotationChoiceController>().choicesTableView();
    QList<int> selected;
    for (const QModelIndex &index : table->selectionModel()->selectedRows())
        selected.append(index.row());
    // selectedRows() promises no order, so the rows are sorted before they are compared.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, QList<int>({2, 3})) << "the moved block is selected";
    undo().undo();
    EXPECT_EQ(choice->choices(), QStringList({"a", "b", "c", "d"}));

    // Above the second "x", which reads like the first.
    choice = inspectChoices({"x", "y", "x", "z"});
    // Moves "z" from row 3 to above row 2. A model that looked for the target by its text would
    // find the "x" in row 0 and give z, x, y, x.
    ASSERT_TRUE(drag({3}, 2));
    EXPECT_EQ(choice->choices(), QStringList({"x", "y", "z", "x"}));
    // One moved row gives the singular name, two gave "Move choices" above.
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Move choice"));

    // Rows from another field's table are refused.
    OVChoicesModel other;
    // The other model gets a field of its own, so that the refusal is due to where the rows come
    // from and not to a missing target.
    other.setChoiceWidget(std::make_shared<PDFAnnotationChoiceWidget>(QRectF(0, 0, 10, 10)));
    EXPECT_FALSE(drag({0}, 1, &other));
    QMimeData foreign;
    // The right type name is not enough: data that does not describe rows has to be refused as
    // well.
    foreign.setData(OVChoicesModel::movedRowsMimeType, QByteArray("junk"));
    EXPECT_FALSE(subPane<OVAnnotationChoiceController>().choicesModel()->dropMimeData(&foreign, Qt::MoveAction, 0, 0, {}));
    EXPECT_EQ(choice->choices(), QStringList({"x", "y", "z", "x"}));
}

TEST_F(OVAnnotationSubPanes, ChoiceTypeSetsTheValueItNeeds)
{
    auto choice = inspectChoices({"a", "b"});
    choice->setStringValue(QStringLiteral("a"));
    // The value was set on the annotation after it was inspected, so the pane has to read it
    // again.
    pane().updateAttributes();
    auto &sub = subPane<OVAnnotationChoiceController>();
    // Type 1 is the list and type 0 the pop-up. Changing to a list clears the value, and changing
    // back puts in the prompt, not the earlier "a".
    step([&] { sub.changeChoiceType(1); });
    EXPECT_TRUE(choice->isListChoice());
    EXPECT_TRUE(choice->stringValue().isEmpty());
    step([&] { sub.changeChoiceType(0); });
    EXPECT_FALSE(choice->isListChoice());
    EXPECT_EQ(choice->stringValue(), QStringLiteral("Select from list"));
    EXPECT_EQ(sub.defaultValueTextField()->text(), QStringLiteral("Select from list"));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set annotation choice type"));
    // Type and value were changed in one step, so a single undo brings back the list together with
    // its empty value.
    undo().undo();
    EXPECT_TRUE(choice->isListChoice());
    EXPECT_TRUE(choice->stringValue().isEmpty());
}

} // namespace

namespace {

TEST_F(OVAnnotationSubPanes, PanelHeightIsTheGeneralSectionAndTheSubPane)
{
    panel.setInspected({});
    // With nothing inspected there is no sub-pane, so this gives the bare heights that the later
    // ones are measured against.
    const int general = pane().generalView()->sizeHint().height();
    EXPECT_EQ(pane().preferredHeight(), general + 53);
    const int bare = panel.targetFrame().height();

    inspect(std::make_shared<PDFAnnotationTextWidget>(QRectF(10, 10, 100, 20)));
    const int field = subPane<OVFormFieldController>().sizeHint().height();
    EXPECT_EQ(pane().preferredHeight(), general + 53 + field - 11);
    // The sub-pane adds its size hint less 11 to the pane, and the panel's frame has to grow by
    // the same amount: a hint of 200 would make both 189 higher.
    EXPECT_EQ(panel.targetFrame().height(), bare + field - 11);

    // A button without an action is measured first, so that the growth caused by the link part can
    // be told from the button part's own height.
    inspect(std::make_shared<PDFAnnotationButtonWidget>(QRectF(10, 10, 20, 20)));
    const int button = panel.targetFrame().height();
    auto leading = std::make_shared<PDFAnnotationButtonWidget>(QRectF(50, 10, 20, 20));
    leading->setMouseUpAction(std::make_shared<PDFActionURL>(QUrl(QStringLiteral("https://example.org/"))));
    inspect(leading);
    const int link = subPane<OVButtonWidgetController>().linkController()->sizeHint().height();
    // Only a lower bound, so the space between the two parts may change without breaking the test.
    EXPECT_GE(panel.targetFrame().height(), button + link) << "the link part shows under the button's";
    // Going back to an object without a sub-pane has to give back the whole height, with nothing
    // kept from the button or the link part.
    inspect(std::make_shared<PDFAnnotationSquare>(QRectF(10, 10, 20, 20)));
    EXPECT_EQ(panel.targetFrame().height(), bare);
}

} // namespace

namespace {

TEST_F(OVAnnotationSubPanes, NoteIconAndPopUpStateAndMarkupType)
{
    auto note = std::make_shared<PDFAnnotationText>(QRectF(10, 10, 20, 20));
    inspect(note);
    auto &noteSub = subPane<OVAnnotationPopupController>();
    EXPECT_FALSE(noteSub.popupOpenByDefaultSwitch()->isEnabled()) << "a note without a pop-up has no state to set";
    step([&] { noteSub.changeAnnotationTextIconType(PDFAnnotationText::Help); });
    EXPECT_EQ(note->iconType(), PDFAnnotationText::Help);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set annotation note type"));

    auto popup = std::make_shared<PDFAnnotationPopup>(QRectF(40, 10, 100, 60));
    // The pop-up is attached after the note was inspected, so the switch stays disabled until the
    // refresh below. That refresh keeps the sub-pane of the same note, which is why noteSub can
    // still be used.
    note->setPopup(popup);
    page(0)->addAnnotation(popup);
    pane().updateAttributes();
    // A disabled button ignores click(), so the pop-up opening also shows that the switch has been
    // enabled.
    step([&] { noteSub.popupOpenByDefaultSwitch()->click(); });
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set annotation popup default state"));

    auto markup = std::make_shared<PDFAnnotationMarkup>(QRectF(10, 40, 100, 12));
    inspect(markup);
    // The sub-pane is fetched again here, since the markup has replaced the note as the inspected
    // object.
    step([&] { subPane<OVMarkupInspectorController>().setMarkupType(PDFAnnotationMarkup::Underline); });
    EXPECT_EQ(markup->markupType(), PDFAnnotationMarkup::Underline);
    EXPECT_EQ(subPane<OVMarkupInspectorController>().markupTypePopupButton()->currentIndex(), 2);
    undo().undo();
    // The test never sets a type before the change, so the undo has to return to Highlight, the
    // type a new markup starts with.
    EXPECT_EQ(markup->markupType(), PDFAnnotationMarkup::Highlight);
}

} // namespace
