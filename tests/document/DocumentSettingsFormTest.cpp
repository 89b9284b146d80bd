/*
 * Checks how document settings travel through an editable form and back: the form is read from the
 * document, changed, and written by cascadeChanges() as a single undo step. The fixture's form()
 * and apply() carry out that round trip, and the tests compare the document, or a freshly read
 * form, with what was entered. Watermarks take another path, as they are edited live in the
 * document while a DocumentWatermarkEdits made beforehand keeps the state to return to. Cancelling
 * restores that state without undo, and passing the object to cascadeChanges() makes the watermark
 * edits part of the step.
 */
#include "DocumentTestFixtures.h"
#include "support/PDFFixtures.h"
#include "support/TestFiles.h"

#include "document/DocumentSettingsForm.h"
#include "document/DocumentWatermarkEdits.h"
#include "document/OVDocumentSetting.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFDocument_Extensions.h"
#include "model/pages/OVPDFPage.h"
#include "model/watermarks/OVWatermark.h"
#include "platform/pdf/PDFDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString kStepName = QStringLiteral("Changes to document settings");
// Points per millimetre, about 2.835. 25.4 is a double, so this is not an integer division.
constexpr double kMillimetre = 72 / 25.4;

class SettingsCascade : public ::testing::Test
{
protected:
    SettingsCascade()
    {
        EXPECT_TRUE(document.masterPDFDocument().loadData(PDFFixtures::textPDF(2, QSizeF(200, 300))));
        // With grouping by event off, steps do not depend on turns of an event loop, so one undo()
        // takes back what one cascade wrote.
        document.undoManager().setGroupsByEvent(false);
        imposer.templates = {grid(QStringLiteral("2-up"), 1, 2)};
    }

    // Reads the document anew on each call, so an earlier form compared with a later one shows
    // what a cascade, an undo or a redo changed.
    DocumentSettingsForm form() const { return DocumentSettingsForm::fromDocument(document); }
    // The form with the user's edits applied.
    bool apply(const std::function<void(DocumentSettingsForm &)> &edit, DocumentWatermarkEdits *watermarks = nullptr)
    {
        DocumentSettingsForm edited = form();
        // The callbacks assign plain fields, which marks nothing as edited, so the mark is set by
        // hand.
        edited.edited = true;
        edit(edited);
        return cascadeChanges(edited, document, watermarks);
    }
    std::shared_ptr<OVWatermark> addWatermark(const QString &name)
    {
        // The watermark has no source and no file. It goes straight into the document and leaves
        // no undo step, which the test of cancelling relies on.
        auto watermark = std::make_shared<OVWatermark>(name, OVWatermarkSource(), QString(), &document);
        document.addWatermark(watermark);
        return watermark;
    }
    QStringList watermarkNames() const
    {
        QStringList names;
        for (const auto &watermark : document.watermarks())
            names << watermark->name();
        return names;
    }
    UndoManager &undo() { return document.undoManager(); }

    TestDefaults test;
    FakeImposer imposer;
    // Declared last because it is built from the two members above, which must also outlive it.
    PDFOrvelDocument document{test.defaults, &imposer};
};

// Every control of every tab set to something the document does not hold.
void changeEverything(DocumentSettingsForm &form)
{
    // The big test applies these changes twice, to the form that is written and to a copy of the
    // earlier form. They must therefore depend on nothing but the form passed in, so that equal
    // starting values give exactly equal results when the two are compared with ==.
    form.title = QStringLiteral("Title");
    form.author = QStringLiteral("Author");
    form.subject = QStringLiteral("Subject");
    form.keywords = {QStringLiteral("one"), QStringLiteral("two")};
    // Mode 2 with proportional scaling has three alignments, 0 to 2. An alignment above 2 would be
    // shown as the centre and not as entered.
    form.pageSizingMode = 2;
    form.scaleContents = true;
    form.scaleProportionately = true;
    form.mediaBoxAlignment = 2;
    form.fixedPageSize = QSizeF(595, 842);
    form.paperName = QStringLiteral("A4");
    // Stepping by one with a wrap gives another valid choice whatever the current one is: 0, 1 and
    // 2 become 1, 2 and 0. Where the values are 0 and 1, subtracting from 1 does the same.
    form.sheetOrientation = (form.sheetOrientation + 1) % 3;
    form.sheetSizeFixed = 1 - form.sheetSizeFixed;
    form.sheetSize += QSizeF(11, 13);
    form.sheetMarginsOdd.adjust(1, 2, 3, 4);
    form.sheetMarginsEven.adjust(4, 3, 2, 1);
    form.creepSheets = 2;
    // The added 1 keeps the thickness positive even when the document holds 0, as a thickness of 0
    // or less is stored as 0. Starting from 0 it becomes 1, and over 2 sheets 0.5 is stored.
    form.creepThickness = form.creepThickness * 2 + 1;
    form.pageBorderWidth += 1.5f;
    form.pageBorderColor = QColor(1, 2, 3);
    form.slotBorderWidth += 2.5f;
    form.slotBorderColor = QColor(4, 5, 6);
    form.slotPageAlignment = (form.slotPageAlignment + 1) % 9;
    form.slotPageFit = (form.slotPageFit + 1) % 6;
    form.manualSlotFitScale += QPointF(10, 20);
    form.finishingMarksLineWidth += 0.5f;
    // A red entry turns green and any other turns red, so none can keep its colour.
    for (QColor &color : form.colorBarColors)
        color = color == Qt::red ? Qt::green : Qt::red;
    for (QColor &color : form.grayBarColors)
        color = color == Qt::blue ? Qt::yellow : Qt::blue;
    form.paperColor = QColor(7, 8, 9);
    form.bleedMarkColor = QColor(10, 11, 12);
    form.trimMarkColor = QColor(13, 14, 15);
    form.registrationMarkColor = QColor(16, 17, 18);
    // The list holds addresses, so the loop changes the form's own members and not copies of them.
    for (float *number : {&form.tintBarSquareSize, &form.tintBarMarkGap, &form.tintBarPageGap,
                          &form.registrationMarkInnerCircleDiameter, &form.registrationMarkOuterCircleDiameter,
                          &form.registrationMarkCrosshairLength, &form.registrationMarkPageGap,
                          &form.registrationMarkTrimMarkGap, &form.trimMarkHorizontalLength,
                          &form.trimMarkVerticalLength, &form.trimMarkHorizontalGap, &form.trimMarkVerticalGap,
                          &form.trimMarkHorizontalInset, &form.trimMarkVerticalInset,
                          &form.bleedMarkHorizontalLength, &form.bleedMarkVerticalLength,
                          &form.bleedMarkHorizontalGap, &form.bleedMarkVerticalGap, &form.bleedMarkHorizontalInset,
                          &form.bleedMarkVerticalInset, &form.pageLabelHorizontalMargin,
                          &form.pageLabelVerticalMargin})
        *number += 3.25f;
    // Flips the low twelve bits, whatever the document holds in them.
    form.drawnRegistrationMarks ^= 0xfff;
    for (bool *box : {&form.fillsRegistrationMarksInnerCircle, &form.drawsCenterTrimMarks,
                      &form.forcesInnerTrimMarks, &form.trimMarksManual, &form.drawsCenterBleedMarks,
                      &form.forcesInnerBleedMarks, &form.bleedMarksManual, &form.disallowsPrinting,
                      &form.disallowsCopying})
        *box = !*box;
    form.basesMarksOnSlotBounds = 1 - form.basesMarksOnSlotBounds;
    form.pageLabelMode = (form.pageLabelMode + 1) % 3;
    form.pageLabelEvenPageJustification = (form.pageLabelEvenPageJustification + 1) % 3;
    form.pageLabelOddPageJustification = (form.pageLabelOddPageJustification + 1) % 3;
    form.pageLabelOpacity = 0.5f;
    form.pageLabelFontName = QStringLiteral("Courier");
    form.pageLabelFontSize = 9;
    form.requiresUserPassword = true;
    form.userPassword = QStringLiteral("user");
    // The toggle above may have left this false. A master password is kept only while printing or
    // copying is disallowed, so this makes sure that the one set below is stored.
    form.disallowsPrinting = true;
    form.masterPassword = QStringLiteral("owner");
}

} // namespace

TEST_F(SettingsCascade, okWithNothingChangedMakesNoStep)
{
    EXPECT_FALSE(cascadeChanges(form(), document));
    EXPECT_FALSE(undo().canUndo());

    // Keywords alone are a change, though editing them marks nothing.
    DocumentSettingsForm keywords = form();
    // The edited mark stays false here, unlike in apply(), so the keywords have to be noticed by
    // themselves.
    keywords.keywords = {QStringLiteral("alpha")};
    EXPECT_TRUE(cascadeChanges(keywords, document));
    EXPECT_EQ(document.masterPDFDocument().documentAttributes().value(PDFDocumentKeywordsAttribute).toStringList(),
              keywords.keywords);
}

TEST_F(SettingsCascade, everyChangeIsOneStepThatOneUndoTakesBackWithTheWatermarks)
{
    addWatermark(QStringLiteral("Before"));
    // Has to be made before the rename below: it keeps "Before" as the state that undo restores,
    // while the rename changes the document's watermark at once.
    DocumentWatermarkEdits watermarks(document);
    document.watermarks().front()->setName(QStringLiteral("After"));
    const DocumentSettingsForm before = form();
    const QVariantMap attributesBefore = document.masterPDFDocument().documentAttributes();
    const QRectF mediaBefore = document.masterPDFDocument().orvelPageAtIndex(0)->boundsForBox(PDFDisplayBox::Media);

    ASSERT_TRUE(apply(changeEverything, &watermarks));
    DocumentSettingsForm wanted = before;
    changeEverything(wanted);
    DocumentSettingsForm after = form();
    // Shown as one sheet of the creep per sheet.
    EXPECT_DOUBLE_EQ(after.creepThickness, float(wanted.creepThickness / 2));
    // Both creep fields are set to the entered values, because they come back as one sheet and
    // half the thickness. The other fields must match as they are.
    after.creepThickness = wanted.creepThickness;
    after.creepSheets = wanted.creepSheets;
    EXPECT_TRUE(after == wanted);
    EXPECT_EQ(document.masterPDFDocument().orvelPageAtIndex(0)->boundsForBox(PDFDisplayBox::Media).size(),
              QSizeF(595, 842));
    EXPECT_EQ(undo().undoActionName(), kStepName);
    EXPECT_EQ(watermarkNames(), QStringList{QStringLiteral("After")});

    undo().undo();
    EXPECT_TRUE(form() == before);
    EXPECT_EQ(document.masterPDFDocument().documentAttributes(), attributesBefore);
    EXPECT_EQ(document.masterPDFDocument().orvelPageAtIndex(0)->boundsForBox(PDFDisplayBox::Media), mediaBefore);
    EXPECT_EQ(watermarkNames(), QStringList{QStringLiteral("Before")});
    // A step still left here would mean that the attributes, the page sizes or the watermarks were
    // recorded apart from the settings.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(SettingsCascade, theSheetsAreLaidOutAgainAfterOkUndoAndRedo)
{
    // Imposition is turned on first, so that there is an imposed document whose sheet size can be
    // compared.
    ASSERT_TRUE(document.setImpositionMode(1));
    const QSizeF before = document.imposedDocument()->sheetSize();
    const QSizeF bigger = before + QSizeF(100, 100);
    // The sheet size alone lays nothing out again.
    ASSERT_TRUE(apply([&](DocumentSettingsForm &form) {
        form.sheetSizeFixed = 1;
        form.sheetSize = bigger;
    }));
    EXPECT_EQ(document.imposedDocument()->sheetSize(), bigger);
    // The size is read from the imposed document and not from the settings, so undo has to lay the
    // sheets out again as well as restore the setting.
    undo().undo();
    EXPECT_EQ(document.imposedDocument()->sheetSize(), before);
    undo().redo();
    EXPECT_EQ(document.imposedDocument()->sheetSize(), bigger);
}

TEST_F(SettingsCascade, alignmentShownByThePageSizingControls)
{
    struct Case { int mode; bool scales; bool proportionately; int alignment; int shown; };
    const Case cases[] = {
        {0, false, false, 5, -1}, // no sizing selects nothing
        {1, false, false, 5, 5},  // ten names
        {2, true, true, 5, 1},    // three names: past them reads as the centre
        {2, true, true, 2, 2},
        {1, true, false, 5, -1},  // scaled freely: no alignment
    };
    // shownAlignment() is static and works on these four values alone, so the fixture's document
    // has no part in the result.
    for (const Case &c : cases)
        EXPECT_EQ(DocumentSettingsForm::shownAlignment(c.mode, c.scales, c.proportionately, c.alignment), c.shown)
            << c.mode << c.scales << c.proportionately << c.alignment;
}

TEST_F(SettingsCascade, creepIsStoredPerSheetAndShownAsOneSheet)
{
    struct Case { unsigned sheets; double thickness; double perSheet; };
    const Case cases[] = {
        {0, kMillimetre, 0},
        {10, kMillimetre, kMillimetre / 10},
        {4, -2, 0},
        {4, 0, 0},
    };
    // All cases write to the same document, so the 0 of the third replaces the amount left by the
    // second. There, 2.835 points over 10 sheets are stored as 0.2835. With 0 sheets the result is
    // 0 and not a division by zero.
    for (const Case &c : cases) {
        ASSERT_TRUE(apply([&](DocumentSettingsForm &form) {
            form.creepSheets = c.sheets;
            form.creepThickness = c.thickness;
        }));
        EXPECT_FLOAT_EQ(document.settings().creepAmount, float(c.perSheet)) << c.sheets << " " << c.thickness;
        // The number of sheets is not kept, only the quotient, so one sheet is shown whatever was
        // entered, even 0.
        EXPECT_EQ(form().creepSheets, 1u);
        EXPECT_FLOAT_EQ(float(form().creepThickness), float(c.perSheet));
    }
}

TEST_F(SettingsCascade, registrationBoxesAreWrittenBitByBitAndUndoneTogether)
{
    const unsigned before = document.settings().drawnRegistrationMarks;
    // Bits 3 and 10 make 8 + 1024 = 1032. The exclusive or flips these two and must leave the
    // other bits as they were.
    const unsigned two = (1u << 3) | (1u << 10);
    ASSERT_TRUE(apply([&](DocumentSettingsForm &form) { form.drawnRegistrationMarks ^= two; }));
    EXPECT_EQ(document.settings().drawnRegistrationMarks, before ^ two);
    undo().undo();
    EXPECT_EQ(document.settings().drawnRegistrationMarks, before);
}

TEST_F(SettingsCascade, fixedSheetSizeIsWrittenWhileTheSheetSizeIsNotFixed)
{
    // Makes sure of the starting point, as the test would show nothing if the size were already
    // fixed.
    ASSERT_EQ(form().sheetSizeFixed, 0);
    ASSERT_TRUE(apply([](DocumentSettingsForm &form) { form.sheetSize = QSizeF(500, 700); }));
    EXPECT_EQ(document.settings().sheetSize, QSizeF(500, 700));
}

TEST_F(SettingsCascade, aMissingTitleIsWrittenEmpty)
{
    QVariantMap attributes = document.masterPDFDocument().documentAttributes();
    attributes.remove(PDFDocumentTitleAttribute);
    undoableSetDocumentAttributes(document.masterPDFDocument(), attributes);
    // The opacity is changed only to give the cascade something to write; the callback leaves the
    // title alone.
    ASSERT_TRUE(apply([](DocumentSettingsForm &form) { form.pageLabelOpacity = 0.25f; }));
    const QVariant title = document.masterPDFDocument().documentAttributes().value(PDFDocumentTitleAttribute);
    // The type tells an empty string from a missing entry. For a missing key value() gives an
    // invalid QVariant, whose toString() is empty as well.
    EXPECT_EQ(title.typeId(), QMetaType::QString);
    EXPECT_EQ(title.toString(), QString());
}

TEST_F(SettingsCascade, passwordsAreRemovedWhenNotRequiredOrLeftEmpty)
{
    struct Case {
        bool requiresUser; QString userField; QString user;
        bool disallowsPrinting; bool disallowsCopying; QString masterField; QString master;
    };
    const QString stored = QStringLiteral("stored");
    const QString typed = QStringLiteral("typed");
    // The first case types passwords that nothing requires, and the second requires them but
    // leaves the fields empty; both end with none stored. In the third, disallowing copying alone
    // is enough to keep the master password.
    const Case cases[] = {
        {false, typed, {}, false, false, typed, {}},
        {true, {}, {}, true, false, {}, {}},
        {true, typed, typed, false, true, typed, typed},
        {true, stored, stored, true, true, stored, stored},
    };
    for (const Case &c : cases) {
        // Written straight into the settings, past the form, so that each case starts with stored
        // passwords that have to be removed or replaced.
        document.settings().userPassword = stored;
        document.settings().masterPassword = stored;
        ASSERT_TRUE(apply([&](DocumentSettingsForm &form) {
            form.requiresUserPassword = c.requiresUser;
            form.userPassword = c.userField;
            form.disallowsPrinting = c.disallowsPrinting;
            form.disallowsCopying = c.disallowsCopying;
            form.masterPassword = c.masterField;
        }));
        EXPECT_EQ(document.settings().userPassword, c.user);
        EXPECT_EQ(document.settings().masterPassword, c.master);
        EXPECT_EQ(document.settings().disallowsPrinting, c.disallowsPrinting);
        EXPECT_EQ(document.settings().disallowsCopying, c.disallowsCopying);
    }
}

TEST_F(SettingsCascade, labelFontDefaultsToHelveticaAndIsWrittenByNameAndSize)
{
    // With no name in the document, the default has to be supplied while the form is read.
    document.settings().pageLabelFontName.clear();
    EXPECT_EQ(form().pageLabelFontName, QStringLiteral("Helvetica"));
    EXPECT_EQ(form().pageLabelFontSize, 12);
    ASSERT_TRUE(apply([](DocumentSettingsForm &form) {
        form.pageLabelFontName = QStringLiteral("Times");
        form.pageLabelFontSize = 18;
    }));
    EXPECT_EQ(document.settings().pageLabelFontName, QStringLiteral("Times"));
    EXPECT_EQ(document.settings().pageLabelFontSize, 18);
}

TEST_F(SettingsCascade, cancelPutsTheWatermarksBackWithoutUndo)
{
    {
        // The block ends these edits before the second part takes its own starting state. Here
        // that state is an empty list, so cancelling removes the watermark added since.
        DocumentWatermarkEdits edits(document);
        addWatermark(QStringLiteral("Modify Me"));
        edits.cancel();
        EXPECT_TRUE(document.watermarks().empty());
    }
    const auto original = addWatermark(QStringLiteral("Old"));
    DocumentWatermarkEdits edits(document);
    original->setName(QStringLiteral("New"));
    edits.cancel();
    EXPECT_EQ(watermarkNames(), QStringList{QStringLiteral("Old")});
    // Cancelling puts in a copy kept from before the rename, not the object that was edited. A
    // pointer taken earlier no longer leads to a watermark the document holds.
    EXPECT_NE(document.watermarks().front(), original);
    EXPECT_EQ(document.watermarks().front()->owner(), &document);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(SettingsCascade, okReplacesTheWatermarksWithCopiesThatUndoPutsBack)
{
    const auto first = addWatermark(QStringLiteral("First"));
    DocumentWatermarkEdits edits(document);
    addWatermark(QStringLiteral("Second"));
    // The callback changes no setting, so the watermarks are what this step is about.
    ASSERT_TRUE(apply([](DocumentSettingsForm &) {}, &edits));
    EXPECT_EQ(watermarkNames(), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    // OK replaces the watermark objects too, so code that holds one has to fetch it again from the
    // document.
    EXPECT_NE(document.watermarks().front(), first);

    undo().undo();
    EXPECT_EQ(watermarkNames(), QStringList{QStringLiteral("First")});
    undo().redo();
    EXPECT_EQ(watermarkNames(), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    // The baseline follows what OK wrote: a later Cancel keeps it.
    edits.cancel();
    EXPECT_EQ(watermarkNames(), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
}

// The copies OK keeps for undo and for a later Cancel are not the document's:
// only the watermark the document holds tells of its file going away.
TEST_F(SettingsCascade, aSourceGoneAfterOkIsToldOnce)
{
    AnsweringPrompt prompt;
    document.setPrompt(&prompt);
    QTemporaryDir dir;
    const QString path = writeTestFile(dir, QStringLiteral("mark.pdf"), PDFFixtures::textPDF(1));
    const auto watermark = std::make_shared<OVWatermark>(QStringLiteral("Mark"), OVWatermark::sourceFromFile(path),
                                                         path, &document);
    document.addWatermark(watermark);
    // Set before the edits object is made, so that the state it keeps is that of a synced
    // watermark.
    watermark->setSyncedToSource(true);
    DocumentWatermarkEdits edits(document);
    document.watermarks().front()->setOpacity(0.5f);
    ASSERT_TRUE(apply([](DocumentSettingsForm &) {}, &edits));

    ASSERT_TRUE(QFile::remove(path));
    // The loss of the file is told only after a while, hence the wait. The 300 ms that follow give
    // a second message, from one of the copies, time to arrive and spoil the count.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !prompt.messages.isEmpty(); }, 5000));
    QTest::qWait(300);
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages.first().startsWith(QStringLiteral("Watermark Source Changed.")));
}

TEST(DocumentWatermarkEdits, rotationIsBroughtIntoAFullTurnOnce)
{
    // A full turn is added or taken away at most once: -10 becomes 350 and 370 becomes 10, but 800
    // becomes 440 and not 80. 360 itself becomes 0.
    const std::pair<float, float> cases[] = {{370, 10}, {-10, 350}, {360, 0}, {45, 45}, {0, 0}, {800, 440}};
    for (const auto &[entered, shown] : cases)
        EXPECT_FLOAT_EQ(DocumentWatermarkEdits::normalisedRotation(entered), shown) << entered;
}

TEST_F(SettingsCascade, constrainedSizeKeepsTheWatermarksProportion)
{
    const auto watermark = addWatermark(QStringLiteral("Sized"));
    watermark->setOriginalSize(QSizeF(200, 100));
    watermark->setWidth(200);
    watermark->setHeight(100);
    DocumentWatermarkEdits edits(document);

    // The second argument tells which side was entered, 1 for the width and 2 for the height. From
    // 200 by 100, a height of 50 gives a width of 100, and a width of 300 then gives a height of
    // 150.
    edits.sizeChanged(*watermark, 2, 50, true);
    EXPECT_FLOAT_EQ(watermark->width(), 100);
    EXPECT_FLOAT_EQ(watermark->height(), 50);
    edits.sizeChanged(*watermark, 1, 300, true);
    EXPECT_FLOAT_EQ(watermark->height(), 150);
    // With the constraint off only the width moves. That leaves 40 by 150, out of proportion, so
    // the reset has to go by the original size and not by the current one.
    edits.sizeChanged(*watermark, 1, 40, false);
    EXPECT_FLOAT_EQ(watermark->width(), 40);
    EXPECT_FLOAT_EQ(watermark->height(), 150);
    edits.resetToOriginalSize(*watermark);
    EXPECT_EQ(QSizeF(watermark->width(), watermark->height()), QSizeF(200, 100));

    // A watermark with no extent yet is sized freely, not by a division by 0.
    watermark->setOriginalSize(QSizeF(0, 0));
    edits.selectionChanged();
    edits.sizeChanged(*watermark, 2, 60, true);
    EXPECT_FLOAT_EQ(watermark->height(), 60);
    // Dividing by a zero extent would give infinity or NaN, and isfinite() is false for both.
    EXPECT_TRUE(std::isfinite(watermark->width()));
}
