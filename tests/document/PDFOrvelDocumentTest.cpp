/*
 * Exercises the document from creation to destruction: starting values taken from the defaults,
 * layout flags, imposition modes with their undo steps, the settings that pages read, and pointers
 * that turn null once the document goes. The imposition tests share a fixture whose fake imposer
 * holds the template library and records what it was asked to impose, while a scripted prompt
 * answers the document's questions. Mode 0 means no imposition, and mode n uses the template at
 * index n - 1. Both plain and undoable switches are used, and just the undoable ones leave a step.
 */
#include "DocumentTestFixtures.h"

#include "document/DocumentPartsPointer.h"
#include "document/PDFOrvelDocument.h"
#include "foundation/OVDefaultsKeys.h"
#include "model/pages/OVGridSettings.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPageBorderSettings.h"
#include "model/pages/OVPageLabelSettings.h"
#include "model/pages/OVPrinterMarksSettings.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace OVDefaultsKeys;

namespace {

class PDFOrvelDocumentImposition : public ::testing::Test
{
protected:
    PDFOrvelDocumentImposition()
    {
        // The last argument is the sheets per signature, so switching to the booklet brings 6 into
        // the settings. Tests address these templates as modes 1, 2 and 3.
        imposer.templates = {grid(QStringLiteral("Single"), 1, 1), grid(QStringLiteral("2-up"), 1, 2, 4),
                             grid(QStringLiteral("Booklet"), 2, 2, 6)};
        // Without this the document's questions would not reach the object that records them and
        // supplies the answer.
        document.setPrompt(&prompt);
        document.undoManager().setGroupsByEvent(false);
    }

    TestDefaults test;
    FakeImposer imposer;
    AnsweringPrompt prompt;
    PDFOrvelDocument document{test.defaults, &imposer};
};

} // namespace

TEST(DocumentCreation, aNewDocumentStartsItsSessionWithItsOwnIdentifierAndFixedState)
{
    TestDefaults test;
    // Set before the documents are built, because the width is taken over at construction. 0.5 has
    // an exact float form, so the equality check below is reliable.
    test.defaults.setObjectForKey(0.5, PageBorderWidth);
    PDFOrvelDocument first(test.defaults);
    PDFOrvelDocument second(test.defaults);

    EXPECT_FALSE(first.sessionID().isEmpty());
    EXPECT_NE(first.sessionID(), second.sessionID());
    EXPECT_EQ(first.settings().pageBorderWidth, 0.5f);
    EXPECT_EQ(first.session().mainSplitterPosition, 186.0f);
    EXPECT_EQ(first.session().outlineGenerationStartIndex, 0x7FFFFFFFu);
    EXPECT_EQ(first.session().outlineGenerationEndIndex, 0x7FFFFFFFu);
    EXPECT_TRUE(first.session().guessOutlineTargetPoints);
    EXPECT_TRUE(first.session().trackAnnotationChanges);
    EXPECT_TRUE(first.session().linkWholeMatch);
    EXPECT_EQ(first.session().exportFirstPageNumberValue, 1u);
    EXPECT_EQ(first.masterPDFDocument().delegate(), &first);
}

TEST(DocumentCreation, theImpositionModeOfTheDefaultsIsTakenOnlyWhenItsTemplateExists)
{
    FakeImposer imposer;
    imposer.templates = {grid(QStringLiteral("2-up"), 1, 2)};
    TestDefaults test;
    test.defaults.setObjectForKey(1, ImpositionMode);
    // With one template, mode 1 maps to index 0 and is accepted. Mode 2 has no template and falls
    // back to 0, as does mode 1 or 2 when there is no imposer.
    EXPECT_EQ(PDFOrvelDocument(test.defaults, &imposer).impositionMode(), 1);
    test.defaults.setObjectForKey(2, ImpositionMode);
    EXPECT_EQ(PDFOrvelDocument(test.defaults, &imposer).impositionMode(), 0);
    EXPECT_EQ(PDFOrvelDocument(test.defaults).impositionMode(), 0);
}

TEST(DocumentCreation, alertsShowTheirTextAsItStands)
{
    TestDefaults test;
    PDFOrvelDocument document(test.defaults);
    AnsweringPrompt prompt;
    document.setPrompt(&prompt);
    // The line break, the percent sequence and the tag must reach the prompt unchanged, so the
    // text may not pass through a formatting step on its way.
    document.showAlertMessage(QStringLiteral("The save operation failed!\nReason: 100%s <b>"));
    EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("The save operation failed!\nReason: 100%s <b>")});
}

TEST(DocumentCreation, theDisplayNameIsMarkedUnsavedOnlyWhileAnInputThatIsNoPackageOpens)
{
    TestDefaults test;
    PDFOrvelDocument document(test.defaults);
    const QString file = QStringLiteral("/tmp/report.final.pdf");
    // Just the last suffix is removed, so the inner dot of report.final stays.
    EXPECT_EQ(document.displayName(file, false), QStringLiteral("report.final"));
    EXPECT_EQ(document.displayName(file, true), QStringLiteral("report.final (Unsaved)"));
    // With this flag set the mark disappears, although the second argument still says true.
    document.setRuntimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile, 1);
    EXPECT_EQ(document.displayName(file, true), QStringLiteral("report.final"));
}

TEST(DocumentLayoutFlags, aFlagSetterKeepsTheFieldWidthAndRegistersItsOldValueUnnamed)
{
    TestDefaults test;
    PDFOrvelDocument document(test.defaults);
    UndoManager &undo = document.undoManager();
    undo.setGroupsByEvent(false);

    // Bits that do not fit the field are dropped: 5 is binary 101 and comes back as 1. In the same
    // way 17 below loses its 16 and leaves 1.
    document.setFlag(OVPersistentFlag::SheetOrientation, 5);
    EXPECT_EQ(document.flag(OVPersistentFlag::SheetOrientation), 1u);
    document.setFlag(OVPersistentFlag::ShowDisplayBoxes, 17);
    EXPECT_EQ(document.flag(OVPersistentFlag::ShowDisplayBoxes), 1u);
    EXPECT_EQ(undo.undoActionName(), QString());
    // Each setter call made its own step, so two undos are needed, the later flag first.
    undo.undo();
    EXPECT_EQ(document.flag(OVPersistentFlag::ShowDisplayBoxes), 0u);
    undo.undo();
    EXPECT_EQ(document.flag(OVPersistentFlag::SheetOrientation), 0u);

    // This flag registers no undo. The check works because both earlier steps are already undone,
    // so a new one would be the sole thing to find.
    document.setFlag(OVPersistentFlag::BasesMarksOnSlotBounds, 1);
    EXPECT_FALSE(undo.canUndo());
}

TEST(DocumentLayoutFlags, orientationChangesLayTheViewOutOnceAfterTheEvent)
{
    TestDefaults test;
    PDFOrvelDocument document(test.defaults);
    QSignalSpy layouts(&document.documentSignals(), &DocumentSignals::editingViewNeedsLayout);
    document.setFlag(OVPersistentFlag::SheetOrientation, 1);
    document.setFlag(OVPersistentFlag::ShowDisplayBoxes, 3);
    // The setters just schedule the layout. Two changes before the event loop runs are merged into
    // one signal, which processEvents() delivers.
    EXPECT_EQ(layouts.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(layouts.count(), 1);
}

TEST(DocumentLayoutFlags, theSheetSizeIsThePaperSizeUntilItIsFixed)
{
    TestDefaults test;
    PDFOrvelDocument document(test.defaults);
    document.setPaperSize(QSizeF(612, 792));
    // The size is stored even while it has no effect, and it comes into force once the flag below
    // is set.
    document.setSheetSize(QSizeF(842, 1191));
    EXPECT_EQ(document.sheetSize(), QSizeF(612, 792));
    document.setFlag(OVPersistentFlag::SheetSizeFixed, 1);
    EXPECT_EQ(document.sheetSize(), QSizeF(842, 1191));
}

TEST_F(PDFOrvelDocumentImposition, switchingToATemplateImposesTheMasterWithItsSignatureCount)
{
    QSignalSpy switched(&document.documentSignals(), &DocumentSignals::impositionModeChanged);
    // Mode 3 is the booklet at index 2, the index the fake imposer records.
    ASSERT_TRUE(document.setImpositionMode(3));
    EXPECT_EQ(imposer.imposedIndexes, QList<int>{2});
    // The library's own template, not a copy.
    EXPECT_EQ(document.activeImpositionTemplate(), imposer.templates[2]);
    EXPECT_EQ(document.settings().sheetsPerSignature, 6u);
    EXPECT_TRUE(document.editingViewShowsImposedDocument());
    EXPECT_EQ(document.editingViewDisplayBox(), PDFDisplayBox::Media);
    EXPECT_EQ(switched.count(), 1);

    // One slot per side: one sheet per signature whatever the template says.
    document.setImpositionMode(1);
    EXPECT_EQ(document.settings().sheetsPerSignature, 1u);

    document.setImpositionMode(0);
    EXPECT_EQ(document.imposedDocument(), nullptr);
    // After the return to mode 0 the last template is still reported as active. A non-null active
    // template therefore doesn't mean that the document is imposed; the mode or imposedDocument()
    // tells that.
    EXPECT_EQ(document.activeImpositionTemplate()->name(), QStringLiteral("Single"));
    EXPECT_TRUE(prompt.questions.isEmpty());
}

TEST_F(PDFOrvelDocumentImposition, aReadInProgressKeepsTheSignatureCountItRead)
{
    document.settings().sheetsPerSignature = 9;
    // While this flag is set, a switch must not overwrite the count in the settings. Otherwise the
    // 2-up would replace the 9 with its own 4.
    document.setRuntimeFlag(OVRuntimeFlag::ReadingFromURL, 1);
    document.setImpositionMode(2);
    EXPECT_EQ(document.settings().sheetsPerSignature, 9u);
    document.setImpositionMode(0);
    EXPECT_EQ(document.settings().sheetsPerSignature, 9u);
}

TEST_F(PDFOrvelDocumentImposition, pagesAreDrawnWithTheTemplatesBoxOrTheDocumentsOwn)
{
    // Set before any template is active, because a box set while imposed does not show in
    // displayBox().
    document.setDisplayBox(int(PDFDisplayBox::Art));
    imposer.templates[1]->settings.displayBoxForDrawingPages = int(PDFDisplayBox::Trim);
    document.setImpositionMode(2);
    document.setImpositionMode(3);
    // The 2-up names Trim and overrides the document. The booklet names no box, so its pages fall
    // back to the document's Art.
    EXPECT_EQ(imposer.imposedBoxes, (QList<PDFDisplayBox>{PDFDisplayBox::Trim, PDFDisplayBox::Art}));
    EXPECT_EQ(document.imposedDocumentDisplayBox(), PDFDisplayBox::Art);
}

TEST_F(PDFOrvelDocumentImposition, aModeWithNoTemplateIsRefused)
{
    // Three templates allow modes 0 to 3, so 4 is the first one past the end.
    EXPECT_FALSE(document.setImpositionMode(4));
    EXPECT_FALSE(document.setImpositionMode(-1));
    EXPECT_EQ(document.impositionMode(), 0);
    document.undoableSetImpositionMode(4);
    EXPECT_FALSE(document.undoManager().canUndo());
}

TEST_F(PDFOrvelDocumentImposition, discardingSheetDisplayBoxesIsAskedAndCancelKeepsTheImposition)
{
    document.setImpositionMode(2);
    // Makes the imposed sheets report changed secondary boxes, the condition that leads to the
    // question.
    imposer.log->modifiedSecondaryBoxes = true;
    const OVImposingPDFDocument *sheets = document.imposedDocument();

    // The answer is an index into the offered buttons: 0 is Cancel and 1 is Switch.
    prompt.answer = 0;
    EXPECT_FALSE(document.setImpositionMode(0));
    ASSERT_EQ(prompt.questions.size(), 1);
    EXPECT_TRUE(prompt.questions.first().startsWith(QStringLiteral("At least one sheet has a secondary display box")));
    EXPECT_EQ(prompt.offeredButtons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Switch")}));
    EXPECT_EQ(document.impositionMode(), 2);
    // The same object is expected, so a cancelled switch must not discard the sheets and impose
    // them anew.
    EXPECT_EQ(document.imposedDocument(), sheets);

    document.undoableSetImpositionMode(0);
    // The prompt still answers Cancel, and a refused switch leaves no step. The plain switch to
    // mode 2 above left none either.
    EXPECT_FALSE(document.undoManager().canUndo());

    prompt.answer = 1;
    EXPECT_TRUE(document.setImpositionMode(0));
    EXPECT_EQ(document.impositionMode(), 0);
    EXPECT_EQ(document.imposedDocument(), nullptr);
}

TEST_F(PDFOrvelDocumentImposition, theUndoableSwitchNamesItsStepAndUndoesToThePreviousMode)
{
    UndoManager &undo = document.undoManager();
    document.undoableSetImpositionMode(3);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Activate imposition template \"Booklet\""));
    document.undoableSetImpositionMode(0);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Remove imposition"));

    // Takes back the removal, so the booklet is active again and the removal's name moves to the
    // redo side.
    undo.undo();
    EXPECT_EQ(document.impositionMode(), 3);
    EXPECT_EQ(undo.redoActionName(), QStringLiteral("Remove imposition"));
    undo.undo();
    EXPECT_EQ(document.impositionMode(), 0);
    undo.redo();
    EXPECT_EQ(document.impositionMode(), 3);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Activate imposition template \"Booklet\""));
}

TEST_F(PDFOrvelDocumentImposition, undoAndRedoFindTheirTemplateAfterTheLibraryIsReordered)
{
    UndoManager &undo = document.undoManager();
    // Holds the templates themselves, so identity can be checked after their positions in the
    // library change.
    const std::shared_ptr<OVImpositionTemplate> booklet = imposer.templates[2];
    const std::shared_ptr<OVImpositionTemplate> single = imposer.templates[0];
    document.undoableSetImpositionMode(3);
    document.undoableSetImpositionMode(1);
    // The editor moves the booklet to the top and removes the 2-up.
    imposer.templates = {booklet, single};

    // A step that remembered the number 3 would now point past the end of the library. The step
    // has to look up its template and take the mode from its present place, which is 1.
    undo.undo();
    EXPECT_EQ(document.activeImpositionTemplate(), booklet);
    EXPECT_EQ(document.impositionMode(), 1);
    EXPECT_EQ(undo.redoActionName(), QStringLiteral("Activate imposition template \"Single\""));
    undo.redo();
    EXPECT_EQ(document.activeImpositionTemplate(), single);
    EXPECT_EQ(document.impositionMode(), 2);
    undo.undo();
    undo.undo();
    EXPECT_EQ(document.impositionMode(), 0);
    // Redo of the first switch also goes by template: it was made as mode 3, yet it must reach the
    // booklet at its new place.
    undo.redo();
    EXPECT_EQ(document.activeImpositionTemplate(), booklet);
}

TEST_F(PDFOrvelDocumentImposition, aTemplateThatFramesPagesFramesThemWhileItIsShown)
{
    OVImpositionTemplate &framing = *imposer.templates[1];
    framing.setFlag(OVImpositionFlag::framesPages, true);
    framing.settings.pageFrameThickness = 3;
    framing.pageFrameColor = QColor(Qt::red);
    // The template already asks for frames, but none appear until it is the one in use.
    EXPECT_FALSE(document.imposedPageFrame());
    document.setImpositionMode(2);
    // The frame is delivered as page border settings, with the template's thickness as the border
    // width.
    const std::optional<OVPageBorderSettings> frame = document.imposedPageFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->pageBorderWidth, 3.0f);
    EXPECT_EQ(frame->pageBorderColor, QColor(Qt::red));
    document.setImpositionMode(1);
    EXPECT_FALSE(document.imposedPageFrame());
}

TEST_F(PDFOrvelDocumentImposition, theDisplayBoxTakesNumbersAndCodesAndIgnoresTheRest)
{
    // The rows run in order on one document, and an ignored input keeps the box set before it. The
    // last three rows expect Media because the row ahead of them chose it, so moving rows changes
    // the expected results. The character codes are packed with the first letter in the highest
    // byte.
    const struct { int given; PDFDisplayBox shown; } cases[] = {
        {3, PDFDisplayBox::Trim},
        {int('e' << 24 | 't' << 16 | 'b' << 8 | 'x'), PDFDisplayBox::Trim},
        {int('e' << 24 | 'a' << 16 | 'b' << 8 | 'x'), PDFDisplayBox::Art},
        {int('e' << 24 | 'm' << 16 | 'b' << 8 | 'x'), PDFDisplayBox::Media},
        {7, PDFDisplayBox::Media},
        {-1, PDFDisplayBox::Media},
        {int('x' << 24 | 'x' << 16 | 'x' << 8 | 'x'), PDFDisplayBox::Media},
    };
    for (const auto &c : cases) {
        document.setDisplayBox(c.given);
        EXPECT_EQ(document.displayBox(), c.shown) << c.given;
    }
    document.setImpositionMode(2);
    document.setDisplayBox(int(PDFDisplayBox::Crop));
    // While a template is active the box reads as Media, whatever is set on the document.
    EXPECT_EQ(document.displayBox(), PDFDisplayBox::Media);
}

TEST(DocumentServices, pagesReadTheDocumentsOwnSettings)
{
    TestDefaults test;
    PDFOrvelDocument document(test.defaults);
    PDFOrvelDocumentSettings &s = document.settings();
    s.paperColor = QColor(250, 240, 230);
    s.flags.setValue(OVPersistentFlag::MirrorPrint, 1);
    s.flags.setValue(OVPersistentFlag::DrawsPageBorders, 1);
    s.flags.setValue(OVPersistentFlag::PageLabelMode, 2);
    s.flags.setValue(OVPersistentFlag::DrawsTrimMarks, 1);
    s.flags.setValue(OVPersistentFlag::FillsRegistrationMarksInnerCircle, 1);
    s.pageBorderWidth = 0.5;
    s.pageLabelFontSize = 9;
    s.gridSize = QSizeF(20, 30);
    s.gridStepsHorizontal = 0;
    s.trimMarkHorizontalGap = 4;
    s.registrationMarkTrimMarkGap = 6;
    s.drawnRegistrationMarks = 0xB6D;
    s.grayBarColors = {Qt::black, Qt::white};

    // Reads through the interface the pages use, so the values written above must pass through its
    // conversions.
    const PDFOrvelDocumentServices &services = document;
    EXPECT_EQ(services.paperColor(), QColor(250, 240, 230));
    EXPECT_TRUE(services.mirrorPrint());
    EXPECT_TRUE(services.pageBorderSettings().drawsPageBorders);
    EXPECT_EQ(services.pageBorderSettings().pageBorderWidth, 0.5f);
    EXPECT_EQ(services.pageLabelSettings().pageLabelMode, unsigned(OVPageLabelSettings::Bottom));
    EXPECT_EQ(services.pageLabelSettings().pageLabelFontSize, 9.0f);
    EXPECT_EQ(services.gridSettings().gridSize, QSizeF(20, 30));
    // The stored 0 steps are raised to 1 on the way out.
    EXPECT_EQ(services.gridSettings().gridStepsHorizontal, 1u);
    const OVPrinterMarksSettings marks = services.printerMarksSettings();
    EXPECT_TRUE(marks.drawsTrimMarks);
    EXPECT_FALSE(marks.drawsBleedMarks);
    EXPECT_TRUE(marks.fillsRegistrationMarksInnerCircle);
    EXPECT_EQ(marks.trimMarkHorizontalGap, 4.0f);
    EXPECT_EQ(marks.registrationMarkTrimMarkGap, 6.0f);
    EXPECT_EQ(marks.drawnRegistrationMarks, 0xB6Du);
    EXPECT_EQ(marks.grayBarColors, (QList<QColor>{Qt::black, Qt::white}));
    EXPECT_EQ(services.impositionMode(), 0);
    EXPECT_FALSE(services.renderTargetIsExternal());
    document.setRuntimeFlag(OVRuntimeFlag::RenderTargetIsExternal, 1);
    // The interface reads the document's present state: a flag set after the reference was taken
    // shows at once.
    EXPECT_TRUE(services.renderTargetIsExternal());
}

TEST(DocumentCreation, workThatOutlivesTheDocumentHoldsItsPartsOnlyWhileItLives)
{
    TestDefaults test;
    auto document = std::make_unique<PDFOrvelDocument>(test.defaults);
    DocumentParts &parts = *document;
    const DocumentPartsPointer pointer(&parts);
    const DocumentPartsPointer copy = pointer;
    const DocumentPartPointer<DocumentUndoContext> undoPart(&parts);
    EXPECT_EQ(pointer.get(), &parts);
    // The cast matters because a base class part can lie at a different address from the whole
    // object.
    EXPECT_EQ(undoPart.get(), static_cast<DocumentUndoContext *>(&parts));
    EXPECT_EQ(&pointer->undoManager(), &document->undoManager());
    // Those told of the close still find the whole document; while its
    // members go, holders that were not told find none.
    DocumentParts *seenAsItCloses = nullptr;
    // Starts out non-null, so the null expected at the end also proves that the handler ran.
    DocumentParts *seenWhileItsMembersGo = &parts;
    QObject::connect(&parts.documentSignals(), &DocumentSignals::documentWillClose,
                     [&] { seenAsItCloses = pointer.get(); });
    // The signals object emits destroyed while the document is tearing down its members, a moment
    // when the pointer must already be null.
    QObject::connect(&parts.documentSignals(), &QObject::destroyed, [&] { seenWhileItsMembersGo = pointer.get(); });

    document.reset();
    EXPECT_EQ(seenAsItCloses, &parts);
    EXPECT_EQ(seenWhileItsMembersGo, nullptr);
    EXPECT_FALSE(pointer);
    // The copy was made before the close and turns null as well, so copies follow the document's
    // lifetime and not that of the pointer they came from.
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(undoPart.get(), nullptr);
    EXPECT_FALSE(DocumentPartsPointer());
    EXPECT_FALSE(DocumentPartPointer<DocumentNotices>());
    EXPECT_FALSE(DocumentPartsPointer(nullptr));
}
