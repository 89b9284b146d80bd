/*
 * Drives the imposition editor through its widgets, found by object name, and then reads the
 * template behind them. A host in memory stands in for the library: the editor loads copies from
 * it, edits those, and hands a new list back when it is accepted. The tests therefore look at two
 * places, the editor's own templates for the effect of an edit and the host's for the absence of
 * one. The fixture installs the shared number formatter before a test builds an editor, because
 * margins and sizes are shown and typed as formatted text.
 */
#include "foundation/OVMetricsFormatter.h"
#include "imposition/OVImpositionTemplate.h"
#include "imposition/editor/OVImpositionTemplateControls.h"
#include "imposition/editor/OVImpositionTemplatesModel.h"
#include "imposition/editor/OVImpositionsEditorController.h"
#include "imposition/editor/OVImpositionsEditorHost.h"
#include "imposition/editor/OVSlotCreepFactorModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <bitset>

#include <gtest/gtest.h>

namespace {

// A library in memory that keeps what the editor hands it.
class FakeHost : public OVImpositionsEditorHost
{
public:
    explicit FakeHost(const QStringList &names)
    {
        for (const QString &name : names)
            library.append(std::make_shared<OVImpositionTemplate>(QString(), name));
    }

    // Hands out the shared pointers themselves, so an editor that changed a template in place
    // would change the library too, and the tests would see it.
    QList<std::shared_ptr<OVImpositionTemplate>> impositionTemplates() const override { return library; }
    void replaceImpositionTemplates(const QList<std::shared_ptr<OVImpositionTemplate>> &templates) override
    {
        library = templates;
        // Counts the handovers, which tells a list that was replaced from one that was left alone.
        ++replaced;
    }
    int impositionEditorSelectionIndex() const override { return selection; }
    void setImpositionEditorSelectionIndex(int index) override { selection = index; }

    QList<std::shared_ptr<OVImpositionTemplate>> library;
    int replaced = 0;
    int selection = 0;
};

QStringList names(const QList<std::shared_ptr<OVImpositionTemplate>> &templates)
{
    QStringList names;
    for (const auto &imposition : templates)
        names.append(imposition->name());
    return names;
}

QList<unsigned> sortIDs(const QList<std::shared_ptr<OVImpositionTemplate>> &templates)
{
    QList<unsigned> ids;
    for (const auto &imposition : templates)
        ids.append(imposition->sortID());
    return ids;
}

class ImpositionsEditor : public ::testing::Test
{
protected:
    // Has to run before an editor exists. The "--" given here is the text the tests expect in
    // margin fields that have no value to show.
    void SetUp() override
    {
        formatter = std::make_unique<OVMetricsFormatter>(OVPointsUnit, 3, QStringLiteral("--"));
        OVMetricsFormatter::setSharedFormatter(formatter.get());
    }
    // The shared formatter is a plain pointer to an object the fixture owns, so it is cleared
    // before that object goes with the fixture.
    void TearDown() override { OVMetricsFormatter::setSharedFormatter(nullptr); }

    // Finds a descendant by class and object name. Renaming a widget, or giving it a class that is
    // not derived from Widget, makes the lookup fail, and the failure prints the name that was
    // asked for.
    template <typename Widget>
    static Widget *control(QWidget &editor, const char *name)
    {
        auto *widget = editor.findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Types into a field as the user does and leaves it with Return.
    static void type(QWidget &editor, const char *name, const QString &text)
    {
        auto *field = control<QLineEdit>(editor, name);
        // With the old text selected the first key replaces it; otherwise the new text would be
        // added to the old.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Types the number rather than calling setValue, so the value passes through the box's own
    // range check and is committed with Return.
    static void setNumber(QWidget &editor, const char *name, int value)
    {
        auto *box = control<QSpinBox>(editor, name);
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Return);
    }

    static void choose(QWidget &editor, const char *name, int index)
    {
        auto *box = control<QComboBox>(editor, name);
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the helper emits it itself.
        emit box->activated(index);
    }

    // click() does nothing on a disabled button, so a test that relies on the action needs the
    // button enabled at that point.
    static void click(QWidget &editor, const char *name) { control<QPushButton>(editor, name)->click(); }

    static QList<int> selectedRows(QWidget &editor)
    {
        QList<int> rows;
        for (const QModelIndex &index : control<QListView>(editor, "templatesList")->selectionModel()->selectedRows())
            rows.append(index.row());
        // The selection model promises no order for its rows, so they are sorted before they are
        // compared with a fixed list.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    std::unique_ptr<OVMetricsFormatter> formatter;
};

} // namespace

TEST_F(ImpositionsEditor, DuplicatingGivesACopyWithItsOwnIDAndAddingANewTemplate)
{
    FakeHost host({QStringLiteral("One up"), QStringLiteral("Folio")});
    OVImpositionsEditorController editor(host);
    editor.selectTemplateAtIndex(1);
    const QString folioID = editor.selectedTemplate()->uniqueID();
    click(editor, "duplicateTemplateButton");
    click(editor, "addTemplateButton");

    const auto &edited = editor.impositionTemplates();
    EXPECT_EQ(names(edited), (QStringList{"One up", "Folio", "Folio copy", "New Imposition Template"}));
    // A working copy keeps the unique ID of the library template it came from, while a duplicate
    // or a new template needs one of its own. The sort IDs, in contrast, just number the places in
    // the list from 1.
    EXPECT_EQ(edited[1]->uniqueID(), folioID);
    EXPECT_NE(edited[2]->uniqueID(), folioID);
    EXPECT_NE(edited[3]->uniqueID(), folioID);
    EXPECT_EQ(sortIDs(edited), (QList<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(editor.selectedIndex(), 3) << "the added template is shown";
    EXPECT_EQ(host.library[1]->uniqueID(), folioID) << "the library keeps its own";
    EXPECT_EQ(host.library.size(), 2);
}

TEST_F(ImpositionsEditor, DraggedRowsMoveBeforeTheDropRowAndStaySelected)
{
    // The drop row counts in the list as it was before the move. The block lands at that row less
    // the dragged rows above it: for rows 1 and 3 dropped at 3, one dragged row lies above, so B
    // and D start at 3 - 1 = 2. With -1 the count is taken from the end, 5 - 1 = 4 for a single
    // row.
    const struct {
        const char *name;
        QList<int> dragged;
        int dropRow; // -1: below the last row
        QStringList order;
        QList<int> selected;
    } cases[] = {
        {"two rows down", {0, 1}, 4, {"C", "D", "A", "B", "E"}, {2, 3}},
        {"two rows up", {3, 4}, 0, {"D", "E", "A", "B", "C"}, {0, 1}},
        {"rows on both sides of the drop", {1, 3}, 3, {"A", "C", "B", "D", "E"}, {2, 3}},
        {"one row to the end", {0}, -1, {"B", "C", "D", "E", "A"}, {4}},
        {"onto itself", {2}, 2, {"A", "B", "C", "D", "E"}, {2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host({"A", "B", "C", "D", "E"});
        OVImpositionsEditorController editor(host);
        auto *list = control<QListView>(editor, "templatesList");
        QModelIndexList dragged;
        for (int row : c.dragged)
            dragged.append(list->model()->index(row, 0));
        // mimeData gives the caller a new object to own, hence the unique_ptr. Calling the model's
        // two drag methods directly tests the move without a real drag, which would need a mouse
        // and an event loop.
        std::unique_ptr<QMimeData> data(list->model()->mimeData(dragged));
        ASSERT_TRUE(list->model()->dropMimeData(data.get(), Qt::MoveAction, c.dropRow, 0, {}));
        EXPECT_EQ(names(editor.impositionTemplates()), c.order);
        EXPECT_EQ(selectedRows(editor), c.selected);
        EXPECT_EQ(sortIDs(editor.impositionTemplates()), (QList<unsigned>{1, 2, 3, 4, 5}));
        EXPECT_EQ(editor.selectedTemplate()->name(), c.order[c.selected.first()]) << "its settings show";
    }
}

TEST_F(ImpositionsEditor, RemovingSelectsTheNextTemplateOrTheNewLastOne)
{
    // The selection goes to the first removed row, or to the new last row if the list has become
    // too short. Removing row 1 leaves 1, where C now stands; removing 3 and 4 leaves three
    // templates, so 3 becomes 2.
    const struct {
        QList<int> removed;
        QStringList left;
        int selected;
    } cases[] = {
        {{4}, {"A", "B", "C", "D"}, 3},
        {{1}, {"A", "C", "D", "E"}, 1},
        {{3, 4}, {"A", "B", "C"}, 2},
    };
    for (const auto &c : cases) {
        FakeHost host({"A", "B", "C", "D", "E"});
        OVImpositionsEditorController editor(host);
        auto *list = control<QListView>(editor, "templatesList");
        QItemSelection selection;
        for (int row : c.removed)
            selection.select(list->model()->index(row, 0), list->model()->index(row, 0));
        // ClearAndSelect drops the row the editor selected at the start; if it stayed selected, it
        // would be removed as well.
        list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        click(editor, "removeTemplateButton");
        EXPECT_EQ(names(editor.impositionTemplates()), c.left);
        EXPECT_EQ(editor.selectedIndex(), c.selected);
        // The controls have to move on to the newly selected template, or later edits would go to
        // one that is no longer in the list.
        EXPECT_EQ(editor.templateControls().impositionTemplate(), editor.impositionTemplates()[c.selected]);
        EXPECT_EQ(sortIDs(editor.impositionTemplates()).last(), unsigned(c.left.size()));
    }
}

TEST_F(ImpositionsEditor, AnEmptyListShowsNoTemplateAndEveryActionIsHarmless)
{
    FakeHost host({});
    OVImpositionsEditorController editor(host);
    EXPECT_EQ(editor.selectedTemplate(), nullptr);
    EXPECT_FALSE(editor.templateControls().isEnabled());
    // An index past the end must leave the editor without a template instead of reaching into the
    // list.
    editor.selectTemplateAtIndex(3);
    click(editor, "removeTemplateButton");
    click(editor, "duplicateTemplateButton");
    click(editor, "stepRepeatAddRowButton");
    click(editor, "stepRepeatRemoveRowButton");
    editor.templateControls().setSheetSideEdited(1);
    EXPECT_TRUE(editor.impositionTemplates().isEmpty());
    EXPECT_EQ(editor.selectedTemplate(), nullptr);

    // The controls follow the list in both directions: the first template enables them, and
    // removing it disables them again.
    click(editor, "addTemplateButton");
    EXPECT_TRUE(editor.templateControls().isEnabled());
    click(editor, "removeTemplateButton");
    EXPECT_FALSE(editor.templateControls().isEnabled());
    // An empty list is a valid result too: the host's library ends up empty and its stored index
    // is 0.
    editor.accept();
    EXPECT_TRUE(host.library.isEmpty());
    EXPECT_EQ(host.selection, 0);
}

TEST_F(ImpositionsEditor, TypingInTheSequenceGridsSetsTheEntryOfTheCellsSlot)
{
    // A cell's entry is row * columns + column: with three columns, row 1 and column 0 give entry
    // 3, which changes from 4 to 5. The grids edit one side each, so the other sequence must stay
    // as it was. Text that is no number and negative numbers are refused.
    const struct {
        const char *grid;
        int row, column;
        QString typed;
        QList<int> front, back;
    } cases[] = {
        {"frontSidePageSequenceGrid", 1, 0, "5", {1, 2, 3, 5, 0, 0}, {1, 2, 3, 4, 0, 0}},
        {"frontSidePageSequenceGrid", 0, 2, "7", {1, 2, 7, 4, 0, 0}, {1, 2, 3, 4, 0, 0}},
        {"backSidePageSequenceGrid", 1, 2, "9", {1, 2, 3, 4, 0, 0}, {1, 2, 3, 4, 0, 9}},
        {"frontSidePageSequenceGrid", 1, 0, "x", {1, 2, 3, 4, 0, 0}, {1, 2, 3, 4, 0, 0}},
        {"frontSidePageSequenceGrid", 1, 0, "-2", {1, 2, 3, 4, 0, 0}, {1, 2, 3, 4, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.grid) + " " + c.typed.toStdString());
        FakeHost host({"Grid"});
        host.library[0]->setRows(2);
        host.library[0]->setPageSequenceFrontSide({1, 2, 3, 4});
        host.library[0]->setPageSequenceBackSide({1, 2, 3, 4});
        OVImpositionsEditorController editor(host);
        // Setting the columns through the field takes the sheet to 2 * 3 = 6 slots, and the
        // sequences of four entries are filled up with zeros. It also makes the editor lay out the
        // grids again, so the grid is examined after this step.
        setNumber(editor, "columnsField", 3);
        auto *grid = control<QTableWidget>(editor, c.grid);
        ASSERT_EQ(grid->rowCount(), 2);
        ASSERT_EQ(grid->columnCount(), 3);
        grid->model()->setData(grid->model()->index(c.row, c.column), c.typed);
        EXPECT_EQ(editor.selectedTemplate()->pageSequenceFrontSide(), c.front);
        EXPECT_EQ(editor.selectedTemplate()->pageSequenceBackSide(), c.back);
        // The cell has to show what is stored. After a refused "x" or "-2" that is the old 4, not
        // the typed text.
        EXPECT_EQ(grid->item(c.row, c.column)->text().toInt(),
                  (QString(c.grid).startsWith("front") ? c.front : c.back)[c.row * 3 + c.column]);
    }
}

TEST_F(ImpositionsEditor, CreepFactorsShowFromThreeSlotsAndEditTheSlotOfTheirCell)
{
    // One or two slots give an empty view; from three on there is one cell for each slot.
    const struct {
        unsigned rows, columns;
        int cells;
    } grids[] = {{1, 1, 0}, {1, 2, 0}, {1, 3, 3}, {2, 2, 4}};
    for (const auto &g : grids) {
        FakeHost host({"Grid"});
        host.library[0]->setRows(g.rows);
        host.library[0]->setColumns(g.columns);
        OVImpositionsEditorController editor(host);
        auto *view = control<QTableView>(editor, "creepFactorsView");
        EXPECT_EQ(view->model()->rowCount() * view->model()->columnCount(), g.cells) << g.rows << "x" << g.columns;
    }

    // The two page sequences start with different pages, 4 and 3, so the first factor's page index
    // tells which side the model is showing.
    FakeHost host({"Two by two"});
    host.library[0]->setRows(2);
    host.library[0]->setColumns(2);
    host.library[0]->setPageSequenceFrontSide({4, 1, 2, 3});
    host.library[0]->setPageSequenceBackSide({3, 2, 1, 4});
    OVImpositionsEditorController editor(host);
    auto *view = control<QTableView>(editor, "creepFactorsView");
    auto *factors = qobject_cast<OVSlotCreepFactorModel *>(view->model());
    ASSERT_TRUE(factors);
    EXPECT_EQ(factors->factors().first().pageIndex(), 4u);
    // Row 1 and column 0 of two columns is slot 2. A factor is a pair of whole numbers, split by a
    // comma or just a space; a single number is refused, so slot 0 stays at {0, 0}.
    EXPECT_TRUE(factors->setData(factors->index(1, 0), "2, -1", Qt::EditRole));
    EXPECT_FALSE(factors->setData(factors->index(0, 0), "2", Qt::EditRole));
    // The pointer to the model is used again after this, so changing the side must refill the same
    // model and not put a new one into the view.
    choose(editor, "creepSidePopUp", 1);
    EXPECT_EQ(factors->factors().first().pageIndex(), 3u);
    EXPECT_TRUE(factors->setData(factors->index(0, 1), "1 1", Qt::EditRole));
    const auto &edited = *editor.selectedTemplate();
    EXPECT_EQ(edited.slotCreepIndexesFrontSide(),
              (QList<OVIntegerPoint>{{0, 0}, {0, 0}, {2, -1}, {0, 0}}));
    EXPECT_EQ(edited.slotCreepIndexesBackSide(),
              (QList<OVIntegerPoint>{{0, 0}, {1, 1}, {0, 0}, {0, 0}}));
    EXPECT_EQ(host.library[0]->slotCreepIndexesFrontSide()[2], OVIntegerPoint()) << "only the copy is edited";
}

TEST_F(ImpositionsEditor, CreepIsTheThicknessOfAStackOverItsSheets)
{
    // The thickness of one sheet is the stack divided by its count: 0.4 / 4 = 0.1. A count of 0
    // gives 0 instead of a division by zero. The label depends on the count alone, and takes the
    // plural for 0 as well as for 4.
    const struct {
        int sheets;
        double thickness;
        float sheetThickness;
        const char *label;
    } cases[] = {
        {4, 0.4, 0.1f, "sheets are"},
        {0, 0.4, 0.0f, "sheets are"},
        {1, 0.25, 0.25f, "sheet is"},
        {4, 0, 0.0f, "sheets are"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sheets);
        FakeHost host({"Booklet"});
        OVImpositionsEditorController editor(host);
        // As the user's locale writes it.
        type(editor, "creepStackThicknessField", formatter->stringForObjectValue(c.thickness));
        setNumber(editor, "creepStackSizeField", c.sheets);
        // The quotient is stored as a float, so the comparison allows for the last digits of
        // rounding.
        EXPECT_FLOAT_EQ(editor.selectedTemplate()->settings.sheetThickness, c.sheetThickness);
        EXPECT_EQ(control<QLabel>(editor, "creepStaticLabel")->text(), c.label);
    }
}

TEST_F(ImpositionsEditor, BoxMarginsShowOnlyForABoxSetByHand)
{
    FakeHost host({"Boxes"});
    host.library[0]->settings.cropBoxType = 1;
    // The rectangle is used as four margins, not as a position and a size: x is left, y bottom,
    // width right and height top. That is why (5, 6, 7, 8) shows below as 5, 8, 7, 6 in the order
    // left, top, right, bottom.
    host.library[0]->settings.cropBoxBounds = QRectF(1, 2, 3, 4);
    host.library[0]->settings.trimBoxType = 2;
    host.library[0]->settings.trimBoxBounds = QRectF(5, 6, 7, 8);
    OVImpositionsEditorController editor(host);
    const struct {
        const char *box;
        QStringList shown; // left, top, right, bottom
        bool enabled;
    } cases[] = {
        {"crop", {"--", "--", "--", "--"}, false},
        {"trim", {"5 pt", "8 pt", "7 pt", "6 pt"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        int side = 0;
        for (const char *margin : {"Left", "Top", "Right", "Bottom"}) {
            const QByteArray name = QByteArray(c.box) + "BoxMargin" + margin + "Field";
            auto *field = control<QLineEdit>(editor, name.constData());
            EXPECT_EQ(field->text(), c.shown[side++]) << margin;
            EXPECT_EQ(field->isEnabled(), c.enabled) << margin;
        }
    }
    // Top goes into the height and left into x. The other two numbers must survive, so (5, 6, 7,
    // 8) becomes (1, 6, 7, 20).
    type(editor, "trimBoxMarginTopField", "20");
    type(editor, "trimBoxMarginLeftField", "1");
    EXPECT_EQ(editor.selectedTemplate()->settings.trimBoxBounds, QRectF(1, 6, 7, 20));
    // The crop bounds were kept while their type hid them, so switching to type 2 brings back the
    // stored bottom margin, the y of 2.
    choose(editor, "cropBoxTypePopUp", 2);
    EXPECT_EQ(control<QLineEdit>(editor, "cropBoxMarginBottomField")->text(), "2 pt");
    EXPECT_TRUE(control<QLineEdit>(editor, "cropBoxMarginBottomField")->isEnabled());
}

TEST_F(ImpositionsEditor, SheetMarginsWaitForASheetSizeOfTheTemplate)
{
    FakeHost host({"Sheet"});
    OVImpositionsEditorController editor(host);
    // This pointer is used across several edits, so the editor has to enable and disable the field
    // it has and not build a new one.
    auto *oddTop = control<QLineEdit>(editor, "oddSheetMarginTopField");
    EXPECT_FALSE(oddTop->isEnabled());
    EXPECT_EQ(control<QLineEdit>(editor, "sheetWidthField")->text(), "0 pt");
    type(editor, "sheetWidthField", "800");
    EXPECT_FALSE(oddTop->isEnabled()) << "a width alone is no sheet";
    type(editor, "sheetHeightField", "600");
    EXPECT_TRUE(oddTop->isEnabled());
    type(editor, "oddSheetMarginTopField", "30");
    type(editor, "evenSheetMarginRightField", "12");
    const OVImpositionSettings &settings = editor.selectedTemplate()->settings;
    EXPECT_EQ(settings.sheetSize, QSizeF(800, 600));
    // Sheet margins use a rectangle in the same way as the boxes: the top margin of 30 is the
    // height and the right margin of 12 the width. Odd and even sheets are stored apart, so each
    // edit shows in one of them.
    EXPECT_EQ(settings.sheetMarginsOdd, QRectF(0, 0, 0, 30));
    EXPECT_EQ(settings.sheetMarginsEven, QRectF(0, 0, 12, 0));
}

TEST_F(ImpositionsEditor, ControlsEditTheirSettingOfTheSelectedTemplate)
{
    FakeHost host({"Settings"});
    OVImpositionsEditorController editor(host);
    control<QCheckBox>(editor, "flipEvenColumnsCheckBox")->click();
    // One check box stands for two flags here, the inner bleed marks and the inner trim marks, and
    // has to set both.
    control<QCheckBox>(editor, "forceInnerMarksCheckBox")->click();
    choose(editor, "contentFitPopUp", 5);
    auto *scaling = control<QDoubleSpinBox>(editor, "verticalContentScalingField");
    EXPECT_TRUE(scaling->isEnabled()) << "scaling by hand";
    // The field holds a percentage and the template a factor, so 50 is stored as 0.5. The
    // horizontal factor is not touched and stays 1.
    scaling->setValue(50);
    EXPECT_EQ(control<QLineEdit>(editor, "slotWidthField")->text(), "0 pt") << "no size set";
    choose(editor, "slotSizePopUp", 1);
    type(editor, "slotWidthField", "0.5");
    type(editor, "slotWidthField", "100");
    choose(editor, "displayBoxForDrawingPopUp", 0);

    const OVImpositionTemplate &edited = *editor.selectedTemplate();
    EXPECT_TRUE(edited.flag(OVImpositionFlag::flipsEvenColumns));
    EXPECT_FALSE(edited.flag(OVImpositionFlag::flipsOddColumns));
    EXPECT_TRUE(edited.flag(OVImpositionFlag::forcesInnerBleedMarks));
    EXPECT_TRUE(edited.flag(OVImpositionFlag::forcesInnerTrimMarks));
    EXPECT_EQ(edited.settings.contentScaling, QPointF(1, 0.5));
    EXPECT_EQ(edited.settings.fixedSlotSize, QSizeF(100, 0)) << "a slot narrower than a point is refused";
    EXPECT_EQ(edited.settings.displayBoxForDrawingPages, OVImpositionSettings::DocumentDisplayBox);
    // Leaving the fit by hand locks the scale field again.
    choose(editor, "contentFitPopUp", 1);
    EXPECT_FALSE(scaling->isEnabled());
}

TEST_F(ImpositionsEditor, EveryOnOffSettingOfATemplateHasItsCheckBox)
{
    FakeHost host({"Settings"});
    OVImpositionsEditorController editor(host);
    std::bitset<OVImpositionFlagCount> reached;
    for (QCheckBox *box : editor.findChildren<QCheckBox *>()) {
        // This has to be a copy by value: the click edits the selected template in place, so a
        // pointer would show the new flags on both sides. It is taken afresh for each box because
        // earlier boxes stay clicked.
        const OVImpositionTemplate before = *editor.selectedTemplate();
        box->click();
        // A box may change several flags or none; what counts is that each flag is changed by some
        // box. A flag added to the enum without a control makes the test fail.
        for (int flag = 0; flag < OVImpositionFlagCount; ++flag) {
            const auto which = OVImpositionFlag(flag);
            if (editor.selectedTemplate()->flag(which) != before.flag(which))
                reached.set(size_t(flag));
        }
    }
    // A bitset prints its highest bit first, so the rightmost digit is flag 0, and a 1 marks a
    // flag that no box has changed.
    EXPECT_TRUE(reached.all()) << "flags without a control, from the last: " << (~reached).to_string();
}

TEST_F(ImpositionsEditor, CancelDropsEveryEditAndOKHandsOverTheNumberedList)
{
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        FakeHost host({"A", "B", "C"});
        OVStepRepeatRule rule;
        rule.pageRanges = {OVPageRange{1, 1}};
        rule.distributionAmount = 2;
        host.library[1]->stepAndRepeatRules = {rule};
        host.library[1]->setFlag(OVImpositionFlag::stepAndRepeat, true);
        // Copies the pointers and not the templates, so comparing with it later asks whether the
        // library still holds the very same objects. The checks on rows and rules then show
        // whether those objects were changed in place.
        const auto before = host.library;
        // Made with new because the window deletes itself when it ends.
        auto *editor = new OVImpositionsEditorController(host);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
        editor->selectTemplateAtIndex(1);
        // Typed while there is one rule: the button below adds a second row with a field of the
        // same name, and a lookup by name would no longer be clear.
        type(*editor, "pageRangesField", "3-4");
        setNumber(*editor, "rowsField", 3);
        click(*editor, "stepRepeatAddRowButton");
        QPointer<OVImpositionsEditorController> alive(editor);
        click(*editor, ok ? "okButton" : "cancelButton");
        // No event loop runs here, so the window's deferred deletion is delivered by hand. Without
        // this the QPointer would still be set at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(alive) << "the window goes when it ends";
        // The selected row is kept for next time even when the edits are dropped.
        EXPECT_EQ(host.selection, 1);
        EXPECT_EQ(host.replaced, ok ? 1 : 0);
        const OVImpositionTemplate &kept = *host.library[1];
        if (ok) {
            EXPECT_NE(host.library[1], before[1]);
            EXPECT_EQ(kept.stepAndRepeatRules.size(), 2);
            // A range holds its first page and the number of pages after it, so "3-4" is {3, 1}.
            EXPECT_EQ(kept.stepAndRepeatRules[0].pageRanges, (QList<OVPageRange>{{3, 1}}));
            EXPECT_EQ(kept.rows(), 3u);
            EXPECT_EQ(sortIDs(host.library), (QList<unsigned>{1, 2, 3}));
        } else {
            EXPECT_EQ(host.library, before);
            EXPECT_EQ(kept.stepAndRepeatRules, (QList<OVStepRepeatRule>{rule}));
            EXPECT_EQ(kept.rows(), 1u);
        }
    }
}

TEST_F(ImpositionsEditor, OneSharedWindowReloadsTheLibraryWhenOpenedAfresh)
{
    FakeHost host({"A", "B", "C"});
    host.selection = 2;
    OVImpositionsEditorController::showImpositionsEditor(host);
    OVImpositionsEditorController *editor = OVImpositionsEditorController::existingImpositionsEditor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->selectedIndex(), 2);
    // An edit that is never accepted. It tells the two later openings apart: the window still
    // showing has two templates, the one opened afresh has the library's three again.
    click(*editor, "removeTemplateButton");
    host.selection = 0;
    OVImpositionsEditorController::showImpositionsEditor(host);
    EXPECT_EQ(OVImpositionsEditorController::existingImpositionsEditor(), editor) << "still the one window";
    EXPECT_EQ(editor->impositionTemplates().size(), 2) << "a showing window keeps its edits";
    editor->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OVImpositionsEditorController::existingImpositionsEditor(), nullptr);
    EXPECT_EQ(host.selection, 0);

    OVImpositionsEditorController::showImpositionsEditor(host);
    editor = OVImpositionsEditorController::existingImpositionsEditor();
    EXPECT_EQ(editor->impositionTemplates().size(), 3) << "cancelled edits are gone";
    // The shared window works with a host that is local to this test, so it must be closed and
    // deleted before the test returns.
    editor->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
