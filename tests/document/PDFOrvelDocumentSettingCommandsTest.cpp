/*
 * Runs document setting changes through their undoable setters and checks the stored value, the
 * undo step and the redraw or new imposition that follows. The parameterized fixture takes a
 * setting's current value, derives a different one of the same type, writes it inside a named undo
 * group and then walks the undo stack. The plain tests that follow use small documents of their
 * own for list elements, paired fields, null against empty text, and margins with and without a
 * template.
 */
#include "DocumentTestFixtures.h"

#include "document/OVDocumentSettingCommand.h"
#include "document/PDFOrvelDocument.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using FollowUp = OVDocumentSettingCommand::FollowUp;

const QString kStepName = QStringLiteral("Changes to document settings");

// A value of the same type that differs from value.
QVariant otherValue(const QVariant &value)
{
    // A stored type with no case here gives an invalid QVariant, which the first parameterized
    // test reports together with the type's name.
    switch (value.typeId()) {
    case QMetaType::Bool: return !value.toBool();
    case QMetaType::Int: return value.toInt() + 1;
    case QMetaType::UInt: return value.toUInt() + 1;
    // The f suffix keeps the sum a float. With a plain 1.5 the QVariant would hold a double, no
    // longer the setting's own type.
    case QMetaType::Float: return value.toFloat() + 1.5f;
    case QMetaType::QString: return value.toString() + QStringLiteral("x");
    case QMetaType::QColor: return QColor(12, 34, 56, 78);
    case QMetaType::QSizeF: return value.toSizeF() + QSizeF(10, 20);
    // Changes position and size together: (0, 0, 10, 10) becomes x 1, y 2, width 12, height 12.
    case QMetaType::QRectF: return value.toRectF().adjusted(1, 2, 3, 4);
    case QMetaType::QPointF: return value.toPointF() + QPointF(0.5, 0.25);
    default: return QVariant();
    }
}

// The parameter serves as both the index into the command table and the numeric value of the
// setting, so the two orders must agree.
class DocumentSettingCommand : public ::testing::TestWithParam<int>
{
protected:
    DocumentSettingCommand()
    {
        // Makes mode 1 valid, which the imposition test needs before it can observe a new
        // imposition.
        imposer.templates = {grid(QStringLiteral("2-up"), 1, 2)};
        document.undoManager().setGroupsByEvent(false);
    }

    const OVDocumentSettingCommand &command() const { return OVDocumentSettingCommand::all()[GetParam()]; }

    void changeInOneStep(const QVariant &value)
    {
        UndoManager &undo = document.undoManager();
        undo.beginUndoGrouping();
        // The name goes to the group just opened, before the setter runs, so a setter that named
        // the step itself would show up in the name checks.
        undo.setActionName(kStepName);
        document.undoableSetSetting(command().setting, value);
        undo.endUndoGrouping();
    }

    TestDefaults test;
    FakeImposer imposer;
    // Declared last because it is built from the two members above and must be destroyed before
    // them.
    PDFOrvelDocument document{test.defaults, &imposer};
};

} // namespace

TEST_P(DocumentSettingCommand, setUndoAndRedoRestoreTheExactValuesUnderTheCallersStepName)
{
    ASSERT_EQ(int(command().setting), GetParam()) << "table out of order at " << command().name;
    UndoManager &undo = document.undoManager();
    const QVariant before = document.settingValue(command().setting);
    const QVariant requested = otherValue(before);
    ASSERT_TRUE(requested.isValid()) << command().name << " holds a " << before.typeName();

    changeInOneStep(requested);
    // Reads back what was stored instead of expecting the requested value, which leaves room for a
    // setter that limits its input.
    const QVariant after = document.settingValue(command().setting);
    EXPECT_NE(after, before) << command().name;
    EXPECT_EQ(undo.undoActionName(), kStepName);

    undo.undo();
    EXPECT_EQ(document.settingValue(command().setting), before) << command().name;
    EXPECT_EQ(undo.redoActionName(), kStepName);

    undo.redo();
    EXPECT_EQ(document.settingValue(command().setting), after) << command().name;
    EXPECT_EQ(undo.undoActionName(), kStepName);

    // A second undo shows that redo registered a way back to the original value too.
    undo.undo();
    EXPECT_EQ(document.settingValue(command().setting), before) << command().name;
}

TEST_P(DocumentSettingCommand, redrawsOrReimposesOnChangeAndUndoAsItsSettingNeeds)
{
    ASSERT_TRUE(document.setImpositionMode(1));
    QSignalSpy redraws(&document.documentSignals(), &DocumentSignals::editingViewNeedsDisplay);
    QSignalSpy layouts(&document.documentSignals(), &DocumentSignals::editingViewNeedsLayout);
    // Taken after the switch to mode 1, so the difference covers just the change and its undo.
    const int imposedBefore = imposer.log->imposeCount;

    changeInOneStep(otherValue(document.settingValue(command().setting)));
    document.undoManager().undo();

    const bool redisplays = command().followUp == FollowUp::Redisplay;
    const bool reimposes =
        command().followUp == FollowUp::ReimposeWhenImposed || command().followUp == FollowUp::ReimposeAndRelayout;
    // The change and its undo each trigger the follow-up once, hence 2.
    EXPECT_EQ(redraws.count(), redisplays ? 2 : 0) << command().name;
    EXPECT_EQ(imposer.log->imposeCount - imposedBefore, reimposes ? 2 : 0) << command().name;
    if (command().followUp == FollowUp::ReimposeAndRelayout) {
        EXPECT_EQ(layouts.count(), 2) << command().name;
    }
}

// Range leaves out its end, so the parameters run from 0 to Count - 1.
INSTANTIATE_TEST_SUITE_P(EverySetting, DocumentSettingCommand,
                         ::testing::Range(0, int(OVDocumentSetting::Count)),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // GoogleTest needs these suffixes to be unique and made of letters,
                             // digits or underscores, which binds the names in the table.
                             return std::string(OVDocumentSettingCommand::all()[info.param].name);
                         });

TEST(DocumentSettingCommands, aBarColourIsReplacedInPlaceAndUndoPutsTheOldOneBack)
{
    TestDefaults test;
    PDFOrvelDocument document(test.defaults);
    document.settings().colorBarColors = {Qt::red, Qt::green, Qt::blue};
    document.undoManager().setGroupsByEvent(false);

    document.undoableSetColorBarColor(1, Qt::yellow);
    EXPECT_EQ(document.settings().colorBarColors, (QList<QColor>{Qt::red, Qt::yellow, Qt::blue}));
    document.undoManager().undo();
    EXPECT_EQ(document.settings().colorBarColors, (QList<QColor>{Qt::red, Qt::green, Qt::blue}));
    document.undoManager().redo();
    EXPECT_EQ(document.settings().colorBarColors.at(1), QColor(Qt::yellow));

    // An index past the bar changes nothing and leaves no step.
    document.undoableSetGrayBarColor(0, Qt::white);
    EXPECT_FALSE(document.undoManager().canRedo());
    EXPECT_TRUE(document.settings().grayBarColors.isEmpty());
}

TEST(DocumentSettingCommands, theFixedPageSizeAndItsPaperNameChangeAndUndoTogether)
{
    TestDefaults test;
    PDFOrvelDocument document(test.defaults);
    document.undoManager().setGroupsByEvent(false);
    document.settings().fixedPageSize = QSizeF(595, 842);
    document.settings().fixedPageSizePaperName = QStringLiteral("A4");

    document.undoableSetFixedPageSize(QSizeF(612, 792), QStringLiteral("Letter"));
    // One undo must bring back both fields, so the setter has to register size and name as a
    // single step.
    document.undoManager().undo();
    EXPECT_EQ(document.settings().fixedPageSize, QSizeF(595, 842));
    EXPECT_EQ(document.settings().fixedPageSizePaperName, QStringLiteral("A4"));
    document.undoManager().redo();
    EXPECT_EQ(document.settings().fixedPageSize, QSizeF(612, 792));
    EXPECT_EQ(document.settings().fixedPageSizePaperName, QStringLiteral("Letter"));
}

TEST(DocumentSettingCommands, anEmptyPasswordIsKeptApartFromNoPasswordThroughUndo)
{
    TestDefaults test;
    PDFOrvelDocument document(test.defaults);
    document.undoManager().setGroupsByEvent(false);

    document.undoableSetSetting(OVDocumentSetting::UserPassword, QString(""));
    // QString("") compares equal to a null QString, so isNull() is needed to tell the two apart.
    EXPECT_FALSE(document.settings().userPassword.isNull());
    EXPECT_TRUE(document.settings().userPassword.isEmpty());
    document.undoManager().undo();
    EXPECT_TRUE(document.settings().userPassword.isNull());
}

TEST(DocumentSettingCommands, sheetMarginsReimposeOnlyWhileATemplateIsActive)
{
    TestDefaults test;
    FakeImposer imposer;
    imposer.templates = {grid(QStringLiteral("4-up"), 2, 2)};
    PDFOrvelDocument document(test.defaults, &imposer);

    document.undoableSetSetting(OVDocumentSetting::SheetMarginsOdd, QRectF(1, 1, 1, 1));
    EXPECT_EQ(document.settings().sheetMarginsOdd, QRectF(1, 1, 1, 1));
    EXPECT_TRUE(imposer.imposedIndexes.isEmpty());

    document.setImpositionMode(1);
    document.undoableSetSetting(OVDocumentSetting::SheetMarginsOdd, QRectF(2, 2, 2, 2));
    // The count stands at 1 after the switch and the margin change together, so it is not a tally
    // of both.
    EXPECT_EQ(imposer.log->imposeCount, 1);
}
