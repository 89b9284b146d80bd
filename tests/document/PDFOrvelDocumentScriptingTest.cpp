/*
 * Drives a document from scripts and compares what the script reads with the state of the model
 * behind it. It covers coded settings, document information, watermarks, pages, text selection and
 * markup, outlines, media box templates and imposition. A test usually evaluates a short script,
 * looks at the document in C++, then checks the undo history: a real change can be undone, while
 * equal, unknown or refused values leave no step. Page positions come in two countings, from 0 for
 * pages and from 1 for the page index of an outline's action.
 */
#include "DocumentTestFixtures.h"
#include "ScriptedDocument.h"
#include "document/PDFOrvelDocument.h"
#include "document/ViewState.h"
#include "support/OpenedOrvelDocument.h"
#include "support/PDFFixtures.h"
#include "support/TestFiles.h"
#include "support/TextPdfBuilder.h"

#include "document/OVMediaBoxTemplatesMenu.h"
#include "document/PDFOrvelDocumentPageScripting.h"
#include "document/PDFOrvelDocumentScriptFiles.h"
#include "document/PDFOrvelDocumentScriptObject.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPDFPageScriptObject.h"
#include "model/watermarks/OVWatermark.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionNamed.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFSelection.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Ties a script property to the setting behind it, so that one test can write a code through the
// script and read the number in the document.
struct CodedSetting {
    const char *property;
    // The setting's value in the document for each code, in table order.
    std::function<int(const PDFOrvelDocument &)> value;
    QList<std::pair<int, const char *>> table;
    bool relayout;
};

// Scripts see four-character codes, and shorter ones are padded: the space in "Top " is part of
// the code. Both alignment settings share this table.
const QList<std::pair<int, const char *>> kAlignmentCodes = {
    {0, "none"}, {1, "topL"}, {2, "ctrL"}, {3, "botL"}, {4, "Top "},
    {5, "ACtr"}, {6, "Botm"}, {7, "topR"}, {8, "ctrR"}, {9, "botR"},
};

const QList<CodedSetting> kCodedSettings = {
    {"slotPageFit", [](const PDFOrvelDocument &d) { return d.settings().slotPageFit; },
     {{0, "none"}, {1, "Cfpr"}, {2, "Cfsn"}, {3, "Widt"}, {4, "Heig"}, {5, "manu"}}, true},
    {"slotPageAlignment", [](const PDFOrvelDocument &d) { return d.settings().slotPageAlignment; }, kAlignmentCodes,
     true},
    {"mediaBoxAlignment", [](const PDFOrvelDocument &d) { return d.settings().mediaBoxAlignment; }, kAlignmentCodes,
     true},
    {"pageSizingMode", [](const PDFOrvelDocument &d) { return d.settings().pageSizingMode; },
     {{0, "Szdn"}, {1, "Szfx"}, {2, "Szpf"}}, true},
    {"pageLabelEvenPagesJustification",
     [](const PDFOrvelDocument &d) { return int(d.settings().pageLabelEvenPagesJustification); },
     {{0, "DAlb"}, {1, "DAlt"}, {2, "Cent"}}, false},
    {"pageLabelOddPagesJustification",
     [](const PDFOrvelDocument &d) { return int(d.settings().pageLabelOddPagesJustification); },
     {{0, "DAlb"}, {1, "DAlt"}, {2, "Cent"}}, false},
    {"pageLabelMode", [](const PDFOrvelDocument &d) { return int(d.flag(OVPersistentFlag::PageLabelMode)); },
     {{0, "none"}, {1, "Top "}, {2, "Botm"}}, false},
};

TEST(DocumentScriptingSettings, EveryCodeOfEveryEnumerationSetsAndReadsBack)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1));
    for (const CodedSetting &setting : kCodedSettings) {
        // Writing by script and reading the setting in C++ checks one direction; reading the
        // property back checks the other. A pair of swapped table entries in the document would
        // pass the second check but not the first.
        for (const auto &[value, code] : setting.table) {
            SCOPED_TRACE(std::string(setting.property) + " " + code);
            scripted.run(QStringLiteral("doc.%1 = '%2'").arg(QLatin1String(setting.property), QLatin1String(code)));
            EXPECT_EQ(setting.value(*scripted.document), value);
            EXPECT_EQ(scripted.run(QStringLiteral("doc.%1").arg(QLatin1String(setting.property))).toString(),
                      QLatin1String(code));
        }
    }
}

TEST(DocumentScriptingSettings, UnknownCodeChangesNothingButStillRefreshes)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1));
    // Set directly on the settings, past the script, so these starting values leave no undo step
    // of their own.
    scripted.document->settings().slotPageFit = 2;
    scripted.document->settings().pageLabelEvenPagesJustification = 1;
    QSignalSpy layouts(&scripted.document->documentSignals(), &DocumentSignals::editingViewNeedsLayout);
    QSignalSpy redisplays(&scripted.document->documentSignals(), &DocumentSignals::editingViewNeedsDisplay);

    scripted.run(QStringLiteral("doc.slotPageFit = 'XXXX'; doc.pageLabelEvenPagesJustification = 'Embx'"));
    // The refresh signals arrive once the event loop runs, so they are counted after this call.
    // The two assignments together lead to one layout and one redisplay.
    QCoreApplication::processEvents();
    EXPECT_EQ(scripted.document->settings().slotPageFit, 2);
    EXPECT_EQ(scripted.document->settings().pageLabelEvenPagesJustification, 1u);
    EXPECT_EQ(layouts.count(), 1);
    EXPECT_EQ(redisplays.count(), 1);
    EXPECT_FALSE(scripted.undo().canUndo());
}

TEST(DocumentScriptingSettings, ValueOutsideItsTableReadsZeroAndEqualValuesRecordNoStep)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1));
    // The table for this setting ends at 5, so 6 has no code and the script reads the number 0
    // instead of a string.
    scripted.document->settings().slotPageFit = 6;
    scripted.document->settings().pageSizingMode = 1;
    EXPECT_TRUE(scripted.run(QStringLiteral("doc.slotPageFit === 0")).toBool());

    scripted.run(QStringLiteral("doc.pageSizingMode = 'Szfx'"));
    EXPECT_FALSE(scripted.undo().canUndo());
    scripted.run(QStringLiteral("doc.oddSheetMargins = [1, 2, 3, 4]; doc.sheetSize = [500, 600]"));
    // The first run may have changed the values and recorded steps. Clearing them lets the second,
    // equal run show that arrays are compared by their numbers.
    scripted.undo().removeAllActions();
    scripted.run(QStringLiteral("doc.oddSheetMargins = [1, 2, 3, 4]; doc.sheetSize = [500, 600]"));
    EXPECT_FALSE(scripted.undo().canUndo());

    scripted.run(QStringLiteral("doc.pageSizingMode = 'Szpf'"));
    ASSERT_TRUE(scripted.undo().canUndo());
    // Undo returns to 1, the value set directly above, and not to a default.
    scripted.undo().undo();
    EXPECT_EQ(scripted.document->settings().pageSizingMode, 1);
}

TEST(DocumentScriptingSettings, GeometryTravelsAsArrays)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1));
    // Four numbers are x, y, width and height, so [1, 2, 3, 4] becomes the rectangle at (1, 2)
    // that is 3 wide and 4 high. Two numbers make a pair, here the horizontal and vertical scale.
    scripted.run(QStringLiteral("doc.evenSheetMargins = [1, 2, 3, 4]; doc.manualSlotFitScale = [0.5, 2];"
                                "doc.fixedPageSize = [300, 400]"));
    EXPECT_EQ(scripted.document->settings().sheetMarginsEven, QRectF(1, 2, 3, 4));
    EXPECT_EQ(scripted.document->settings().manualSlotFitScale, QPointF(0.5, 2));
    EXPECT_EQ(scripted.run(QStringLiteral("JSON.stringify(doc.fixedPageSize)")).toString(),
              QStringLiteral("[300,400]"));
}

TEST(DocumentScriptingInformation, TitleLosesItsLastExtensionAndEachChangeIsOneNamedStep)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1));
    OVPDFDocument &master = scripted.document->masterPDFDocument();
    master.setDocumentAttributes({{PDFDocumentTitleAttribute, QStringLiteral("Annual.Report.pdf")},
                                  {PDFDocumentAuthorAttribute, QStringLiteral("Ann")}});
    master.setDirty(false);
    // Only the last extension is cut, and only for the reader: "Annual.Report.pdf" reads as
    // "Annual.Report", while the stored attribute keeps its full text, as the check after the
    // undos shows.
    EXPECT_EQ(scripted.run(QStringLiteral("doc.title")).toString(), QStringLiteral("Annual.Report"));

    // The author already has this value, so the assignment records no step.
    scripted.run(QStringLiteral("doc.author = 'Ann'"));
    EXPECT_FALSE(scripted.undo().canUndo());

    const struct {
        const char *script;
        const char *undoName;
    } changes[] = {
        {"doc.title = 'New'", "Set title attribute"},
        {"doc.author = 'Bo'", "Set author attribute"},
        {"doc.subject = 'S'", "Set subject attribute"},
        {"doc.keywords = ['a', 'b']", "Set keywords attribute"},
    };
    for (const auto &change : changes) {
        scripted.run(QLatin1String(change.script));
        EXPECT_EQ(scripted.undo().undoActionName(), QLatin1String(change.undoName));
    }
    EXPECT_TRUE(master.isDirty());
    EXPECT_EQ(scripted.run(QStringLiteral("doc.keywords.join(',')")).toString(), QStringLiteral("a,b"));
    // One undo for each of the four changes above.
    for (int i = 0; i < 4; ++i)
        scripted.undo().undo();
    EXPECT_EQ(master.documentAttributes().value(PDFDocumentTitleAttribute).toString(),
              QStringLiteral("Annual.Report.pdf"));
    EXPECT_EQ(master.documentAttributes().value(PDFDocumentAuthorAttribute).toString(), QStringLiteral("Ann"));
    // The document had no keywords at first, so undo must remove the entry and not leave an empty
    // one.
    EXPECT_FALSE(master.documentAttributes().contains(PDFDocumentKeywordsAttribute));
}

TEST(DocumentScriptingMake, WatermarkNeedsASourceOrANameAndASourceThatLoads)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1));
    // Errors read as number and message. An opacity alone does not say what to draw, so the call
    // is refused before any watermark is added; a path that cannot be loaded ends the same way.
    EXPECT_EQ(scripted.error(QStringLiteral("doc.make('watermark', {opacity: 0.5})")),
              QStringLiteral("5: Missing property: you must provide either a source path or source name."));
    EXPECT_EQ(scripted.error(QStringLiteral("doc.make('watermark', {scriptingSourcePath: '/no/such/file.pdf'})")),
              QStringLiteral("6: Could not load the file at the requested source path."));
    EXPECT_TRUE(scripted.document->watermarks().empty());
    EXPECT_FALSE(scripted.undo().canUndo());

    // A name without a source is enough, and the watermark then has no source. Layers count from 1
    // in scripts and from 0 in the model, so layer 1 is stored as 0.
    scripted.run(QStringLiteral("doc.make('watermark', {name: 'Draft', layer: 1, opacity: 0.25})"));
    ASSERT_EQ(scripted.document->watermarks().size(), 1u);
    const auto &watermark = scripted.document->watermarks().front();
    EXPECT_EQ(watermark->name(), QStringLiteral("Draft"));
    EXPECT_EQ(watermark->layer(), 0u);
    EXPECT_FLOAT_EQ(watermark->opacity(), 0.25f);
    EXPECT_TRUE(watermark->source().isNull());
    scripted.undo().undo();
    EXPECT_TRUE(scripted.document->watermarks().empty());
}

TEST(DocumentScriptingMake, AWatermarkMadeByAScriptBelongsToTheDocument)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(3));
    AnsweringPrompt prompt;
    // Set before the watermark is made, so that the later message about its source has somewhere
    // to go.
    scripted.document->setPrompt(&prompt);
    scripted.document->masterPDFDocument().setDocumentAttributes({{PDFDocumentTitleAttribute, "Report"},
                                                                  {PDFDocumentAuthorAttribute, "Ann"},
                                                                  {PDFDocumentSubjectAttribute, "Sales"}});
    QTemporaryDir dir;
    const QString path = writeTestFile(dir, QStringLiteral("mark.pdf"), PDFFixtures::textPDF(1));
    scripted.host.setGlobal(QStringLiteral("path"), path);
    scripted.run(QStringLiteral("doc.make('watermark', {scriptingSourcePath: path})"));
    ASSERT_EQ(scripted.document->watermarks().size(), 1u);
    const auto watermark = scripted.document->watermarks().front();

    const QTextDocumentFragment text = QTextDocumentFragment::fromPlainText(QStringLiteral("$title $author $subject $totalPages"));
    // The variables are filled from the document that made the watermark: its title, author and
    // subject, and its three pages.
    EXPECT_EQ(OVWatermark::textByParsingVariables(text, watermark->variables()).toPlainText(),
              QStringLiteral("Report Ann Sales 3"));

    // Its source going away is told on the document's window.
    watermark->setSyncedToSource(true);
    ASSERT_TRUE(QFile::remove(path));
    // The loss of the file is noticed through the event loop, which this wait keeps running until
    // a message arrives or five seconds have passed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !prompt.messages.isEmpty(); }, 5000));
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages.first().startsWith(QStringLiteral("Watermark Source Changed.")));
    // Stops the syncing before the test's folder and prompt go away; both are destroyed ahead of
    // the document.
    watermark->setSyncedToSource(false);
}

TEST(DocumentScriptingWatermarks, PropertiesAndCodesAreUndoableAndEqualValuesRecordNothing)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1));
    scripted.run(QStringLiteral("var w = doc.make('watermark', {name: 'Draft', scriptingWatermarkAlignment: 'topL'})"));
    // Drops the step of making the watermark, so that the history below holds changes to its
    // properties alone.
    scripted.undo().removeAllActions();
    const auto watermark = scripted.document->watermarks().front();
    EXPECT_EQ(scripted.run(QStringLiteral("doc.watermarks[0].alignment")).toString(), QStringLiteral("topL"));

    // Three values equal what the watermark has, with layer 1 matching the stored 0, and the size
    // mode is an unknown code. None of the four records a step.
    scripted.run(QStringLiteral("w.alignment = 'topL'; w.layer = 1; w.name = 'Draft'; w.sizeMode = 'XXXX'"));
    EXPECT_FALSE(scripted.undo().canUndo());

    scripted.run(QStringLiteral("w.alignment = 'botR'; w.layer = 3; w.opacity = 0.5; w.drawOrder = true;"
                                "w.pageDistribution = 'odPg'; w.pageRanges = ['1-2']"));
    EXPECT_EQ(watermark->alignment(), OVWatermarkAlignment::BottomRight);
    // Layer 3 of the script is stored as 2, and reads back as 3 below.
    EXPECT_EQ(watermark->layer(), 2u);
    EXPECT_EQ(watermark->drawOrder(), OVWatermarkDrawOrder::UnderContent);
    EXPECT_EQ(watermark->pageDistribution(), OVWatermarkPageDistribution::OddPages);
    EXPECT_EQ(scripted.run(QStringLiteral("w.layer + ':' + w.pageRanges[0]")).toString(), QStringLiteral("3:1-2"));
    // Six properties were changed, each as a step of its own, so six undos lead back to the
    // watermark as it was made.
    for (int step = 0; step < 6; ++step)
        scripted.undo().undo();
    EXPECT_EQ(watermark->alignment(), OVWatermarkAlignment::TopLeft);
    EXPECT_EQ(watermark->layer(), 0u);
    EXPECT_FLOAT_EQ(watermark->opacity(), 1);
    EXPECT_TRUE(watermark->pageRanges().isEmpty());
}

TEST(DocumentScriptingMake, WatermarkSourcePathIsTakenAsGivenColonsIncluded)
{
    QTemporaryDir dir;
    // The colon is part of the file name. If it were taken for a separator in the path the file
    // would not be found; the name of the watermark is the file name without its extension.
    const QString path = writeTestFile(dir, QStringLiteral("a:b.pdf"), PDFFixtures::textPDF(1));

    ScriptedDocument scripted(PDFFixtures::textPDF(1));
    scripted.host.setGlobal(QStringLiteral("path"), path);
    scripted.run(QStringLiteral("doc.make('watermark', {scriptingSourcePath: path})"));
    ASSERT_EQ(scripted.document->watermarks().size(), 1u);
    EXPECT_EQ(scripted.document->watermarks().front()->name(), QStringLiteral("a:b"));
    EXPECT_FALSE(scripted.document->watermarks().front()->source().isNull());
}

TEST(DocumentScriptingPages, RemovingEveryEvenPageIsOneUndoStep)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(6));
    const auto third = scripted.page(2);
    // Indexes start at 0, so the odd ones, 1, 3 and 5, are the even pages 2, 4 and 6. They are
    // passed in one call, which makes the removal a single step.
    scripted.run(QStringLiteral("doc.removePages(doc.pages.map(p => p.index).filter(i => i % 2 == 1))"));
    EXPECT_EQ(scripted.run(QStringLiteral("doc.pageCount")).toInt(), 3);
    // The third page has moved up to index 1 as the same object.
    EXPECT_EQ(scripted.page(1), third);
    EXPECT_EQ(scripted.undo().undoActionName(), QStringLiteral("Remove pages"));
    scripted.undo().undo();
    EXPECT_EQ(scripted.document->masterPDFDocument().pageCount(), 6);
    EXPECT_FALSE(scripted.undo().canUndo());

    // Indexes the document does not have change nothing.
    scripted.run(QStringLiteral("doc.removePages([6, -1]); doc.removePage(99)"));
    EXPECT_FALSE(scripted.undo().canUndo());
}

TEST(DocumentScriptingPages, ReadingThePagesAgainAndAgainKeepsNothingMore)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(40));
    const QStringList reads{QStringLiteral("doc.pages.length"), QStringLiteral("doc.pages[3].index"),
                            QStringLiteral("doc.currentPage.index"),
                            QStringLiteral("doc.pages.filter(p => p.index % 2).length")};
    for (const QString &read : reads)
        scripted.run(read);
    // Taken after each expression has run once, so that objects made on first use are already
    // counted.
    const size_t handedOut = scripted.host.objectsHandedOut();
    for (const QString &read : reads)
        scripted.run(QStringLiteral("for (let i = 0; i < 50; ++i) %1").arg(read));
    // Two hundred more reads must reuse the objects already handed out. Were new ones kept on each
    // read, a long loop in a script would go on growing.
    EXPECT_EQ(scripted.host.objectsHandedOut(), handedOut);
}

TEST(DocumentScriptingPages, RotationTurnsThePageAsTheMenuDoesAndScriptsUndoAndRedoIt)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(2));
    // Rotations are brought into the range from 0: -90 is stored, read back and named in the undo
    // step as 270.
    scripted.run(QStringLiteral("doc.pages[1].rotation = -90"));
    EXPECT_EQ(scripted.page(1)->rotation(), 270);
    EXPECT_EQ(scripted.run(QStringLiteral("doc.pages[1].rotation")).toInt(), 270);
    EXPECT_EQ(scripted.undo().undoActionName(), QStringLiteral("Rotate page by 270 degrees"));
    EXPECT_EQ(scripted.page(0)->rotation(), 0);

    // The same rotation records no step; one that is not a quarter turn is
    // an error and changes nothing.
    scripted.run(QStringLiteral("doc.pages[1].rotation = 630"));
    EXPECT_EQ(scripted.undo().undoActionName(), QStringLiteral("Rotate page by 270 degrees"));
    EXPECT_FALSE(scripted.error(QStringLiteral("doc.pages[1].rotation = 45")).isEmpty());
    EXPECT_EQ(scripted.page(1)->rotation(), 270);

    // The script's undo() and redo() return whether there was a step to take, so the second call
    // of each answers false.
    EXPECT_TRUE(scripted.run(QStringLiteral("doc.undo()")).toBool());
    EXPECT_EQ(scripted.page(1)->rotation(), 0);
    EXPECT_FALSE(scripted.run(QStringLiteral("doc.undo()")).toBool());
    EXPECT_TRUE(scripted.run(QStringLiteral("doc.redo()")).toBool());
    EXPECT_EQ(scripted.page(1)->rotation(), 270);
    EXPECT_FALSE(scripted.run(QStringLiteral("doc.redo()")).toBool());
}

TEST(DocumentScriptingPages, MadePagesAreBlankWithTheirBoxesAndLabel)
{
    struct Case {
        const char *script;
        int index;
        const char *label;
        QRectF media, crop, trim;
        const char *undoName;
    };
    // The insets run left, bottom, right, top. On a media box of 300 by 400, [10, 20, 30, 40]
    // leaves 300 - 10 - 30 = 260 by 400 - 20 - 40 = 340, starting at (10, 20). A trim box of null
    // falls back to the crop box. Without a media box the page is 612 by 792.
    const Case cases[] = {
        {"doc.make('page')", 4, "5", QRectF(0, 0, 612, 792), QRectF(0, 0, 612, 792), QRectF(0, 0, 612, 792),
         "Insert page"},
        // Other boxes are insets from the media box's sides; null resets one.
        {"doc.make('page', {mediaBox: [0, 0, 300, 400], cropBox: [10, 20, 30, 40], trimBox: null}, 0)", 0, "1",
         QRectF(0, 0, 300, 400), QRectF(10, 20, 260, 340), QRectF(10, 20, 260, 340), ""},
        {"doc.make('page', {cropBox: [0, 0, 0, 0]}, 2)", 2, "3", QRectF(0, 0, 612, 792), QRectF(0, 0, 612, 792),
         QRectF(0, 0, 612, 792), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        ScriptedDocument scripted(PDFFixtures::textPDF(4));
        // A made page is labelled by its position, so index 4 reads "5". Without an index it goes
        // to the end.
        EXPECT_EQ(scripted.run(QStringLiteral("var p = %1; p.index + '|' + p.label").arg(QLatin1String(c.script)))
                      .toString(),
                  QStringLiteral("%1|%2").arg(c.index).arg(QLatin1String(c.label)));
        const auto page = scripted.page(c.index);
        EXPECT_TRUE(page->string().isEmpty());
        EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Media), c.media);
        EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Crop), c.crop);
        EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Trim), c.trim);
        EXPECT_EQ(scripted.undo().undoActionName(), QLatin1String(c.undoName));
        scripted.undo().undo();
        EXPECT_EQ(scripted.document->masterPDFDocument().pageCount(), 4);
        // Making the page and setting its boxes is one step, since a single undo leaves nothing
        // behind.
        EXPECT_FALSE(scripted.undo().canUndo());
    }

    ScriptedDocument scripted(PDFFixtures::textPDF(4));
    // An unknown property, an index outside 0 to 4 on four pages, an index that is no number and
    // an unknown kind of object are each refused with the same error number. Index 4 would still
    // be allowed, as it appends.
    for (const char *script : {"doc.make('page', {bogus: 1})", "doc.make('page', {}, 5)", "doc.make('page', {}, -1)",
                               "doc.make('page', {}, 'first')", "doc.make('sheet')"}) {
        EXPECT_TRUE(scripted.error(QLatin1String(script)).startsWith(QLatin1String("-10000: "))) << script;
    }
    EXPECT_EQ(scripted.document->masterPDFDocument().pageCount(), 4);
    EXPECT_FALSE(scripted.undo().canUndo());
}

TEST(DocumentScriptingPages, SlicesOfPagesStayTheirPagesAndCommandsTakeThem)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(6));
    const auto first = scripted.page(0);
    const auto fourth = scripted.page(3);
    // The kept objects stand for pages and not for positions. They were taken at 3 and 4, and once
    // pages 1 and 2 are gone they answer 1 and 2.
    scripted.run(QStringLiteral("var kept = doc.pages.slice(3, 5); doc.removePages(doc.pages.slice(1, 3))"));
    EXPECT_EQ(scripted.undo().undoActionName(), QStringLiteral("Remove pages"));
    EXPECT_EQ(scripted.document->masterPDFDocument().pageCount(), 4);
    EXPECT_EQ(scripted.page(0), first);
    EXPECT_EQ(scripted.page(1), fourth);
    EXPECT_EQ(scripted.run(QStringLiteral("kept.map(p => p.index).join()")).toString(), QStringLiteral("1,2"));

    // Pages no longer in the document are left out.
    scripted.undo().removeAllActions();
    // The last command gets a page that has just been removed. It takes nothing away and adds no
    // step, so a single undo empties the history.
    scripted.run(QStringLiteral("var gone = doc.pages[0]; doc.removePage(0); doc.removePages([gone])"));
    EXPECT_EQ(scripted.document->masterPDFDocument().pageCount(), 3);
    scripted.undo().undo();
    EXPECT_FALSE(scripted.undo().canUndo());
}

// The window keeps answering while a script runs, so the user may close a
// document the script holds: from then on the script reads nothing of it
// and its pages are in no document.
TEST(DocumentScriptingPages, ADocumentClosedWhileAScriptHoldsItAnswersNothingMore)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(3));
    QTimer close;
    close.setSingleShot(true);
    QObject::connect(&close, &QTimer::timeout, [&scripted] { scripted.document.reset(); });
    // The timer fires in the middle of the script below, which works because the host handles
    // events while a script runs.
    close.start(100);
    // The loop waits until the document is gone, and gives up after 20 seconds so that a failure
    // does not hang the test. In the joined text the undefined title and the undefined result of
    // removePage() turn into empty places, while an assignment yields its right-hand side, hence
    // the 90 at the end.
    const QJSValue after = scripted.run(QStringLiteral(
        "var page = doc.pages[1]; var until = Date.now() + 20000;"
        "while (doc.pageCount > 0 && Date.now() < until) {}"
        "[doc.pageCount, page.index, String(doc.pages), doc.title, doc.removePage(0), page.rotation = 90].join()"));
    EXPECT_EQ(after.toString(), QStringLiteral("0,-1,undefined,,,90"));
}

TEST(DocumentScriptingPages, SortBySourceNameDescendingComparesDigitRunsAsNumbers)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(3));
    const QStringList names = {QStringLiteral("scan 9"), QStringLiteral("scan 10"), QStringLiteral("scan 2")};
    for (int i = 0; i < 3; ++i)
        scripted.page(i)->setSourceName(names[i]);
    // Descending by number gives 10, 9, 2. By plain text "scan 9" would lead.
    scripted.run(QStringLiteral("doc.sortPages({by: 'SNmS', direction: 'srtD'})"));
    QStringList sorted;
    for (int i = 0; i < 3; ++i)
        sorted.append(scripted.page(i)->sourceName());
    EXPECT_EQ(sorted, (QStringList {QStringLiteral("scan 10"), QStringLiteral("scan 9"), QStringLiteral("scan 2")}));

    // A key that is none sorts nothing and does not fail.
    scripted.undo().removeAllActions();
    scripted.run(QStringLiteral("doc.sortPages({by: 'XXXX'})"));
    EXPECT_FALSE(scripted.undo().canUndo());
}

QByteArray twoPagesOfText()
{
    using namespace TextPdfBuilder;
    // The word appears three times in three spellings, on both pages, which serves the search
    // regardless of case. The first page has two lines, the second one.
    return build({pageOfLines({QStringLiteral("Alpha beta"), QStringLiteral("gamma ALPHA")}),
                  pageOfLines({QStringLiteral("delta alpha")})});
}

QList<PDFTextRange> rangesOn(const PDFSelection *selection, const PDFPage *page)
{
    // No selection counts as no ranges, so a test can compare without asking for null first.
    return selection ? selection->rangesOnPage(page) : QList<PDFTextRange> {};
}

TEST(DocumentScriptingSelectText, CharacterRangesMapExactlyAcrossPageBoundaries)
{
    ScriptedDocument scripted(twoPagesOfText());
    const int first = int(scripted.page(0)->string().size());
    const int total = first + int(scripted.page(1)->string().size());
    // Scripts count characters from 1 through the whole document and include the end; a
    // PDFTextRange has an offset from 0 on its page and a length. So first - 1 to first + 2 is
    // offset first - 2 with length 2 on page one, and offset 0 with length 2 on page two. A
    // missing start means the first character, a missing end the last.
    const struct {
        QString arguments;
        QList<PDFTextRange> onFirst, onSecond;
    } cases[] = {
        // The last two characters of page 1 and the first two of page 2.
        {QStringLiteral("{startCharacter: %1, endCharacter: %2}").arg(first - 1).arg(first + 2),
         {{first - 2, 2}}, {{0, 2}}},
        // Starting on the first character of page 2 takes nothing of page 1.
        {QStringLiteral("{startCharacter: %1, endCharacter: %1}").arg(first + 1), {}, {{0, 1}}},
        {QStringLiteral("{startCharacter: %1}").arg(first + 2), {}, {{1, total - first - 1}}},
        {QStringLiteral("{endCharacter: 3}"), {{0, 3}}, {}},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.arguments.toStdString());
        EXPECT_TRUE(scripted.run(QStringLiteral("doc.selectText(%1)").arg(each.arguments)).toBool());
        // Fetched anew in each round, because the view state replaces its selection with every
        // call.
        const PDFSelection *selection = scripted.document->viewState().currentSelection().get();
        EXPECT_EQ(rangesOn(selection, scripted.page(0).get()), each.onFirst);
        EXPECT_EQ(rangesOn(selection, scripted.page(1).get()), each.onSecond);
    }

    // A start after the end clears the selection; a start outside the text is an error.
    EXPECT_FALSE(scripted.run(QStringLiteral("doc.selectText({startCharacter: 5, endCharacter: 4})")).toBool());
    EXPECT_EQ(scripted.document->viewState().currentSelection(), nullptr);
    // These are the nearest values outside the valid starts, which run from 1 to the total.
    for (const int start : {0, total + 1})
        EXPECT_FALSE(scripted.error(QStringLiteral("doc.selectText({startCharacter: %1})").arg(start)).isEmpty());
}

TEST(DocumentScriptingSelectText, OccurrencesOnEveryPageInAnyCase)
{
    ScriptedDocument scripted(twoPagesOfText());
    EXPECT_TRUE(scripted.run(QStringLiteral("doc.selectText({occurrences: 'alpha'})")).toBool());
    const PDFSelection *selection = scripted.document->viewState().currentSelection().get();
    const QString first = scripted.page(0)->string();
    // The place of the second hit is searched for rather than written down, so the test does not
    // depend on how the text of two lines is joined.
    EXPECT_EQ(rangesOn(selection, scripted.page(0).get()),
              (QList<PDFTextRange> {{0, 5}, {int(first.indexOf(QStringLiteral("ALPHA"))), 5}}));
    // "delta " takes six characters, so the word starts at offset 6.
    EXPECT_EQ(rangesOn(selection, scripted.page(1).get()), (QList<PDFTextRange> {{6, 5}}));
}

TEST(DocumentScriptingMarkup, OneMarkupPerSelectedLineOnItsOwnPage)
{
    ScriptedDocument scripted(twoPagesOfText());
    // Without a selection the command marks nothing, returns 0 and records no step.
    EXPECT_EQ(scripted.run(QStringLiteral("doc.highlight()")).toInt(), 0);
    EXPECT_FALSE(scripted.undo().canUndo());

    scripted.run(QStringLiteral("doc.selectText({startCharacter: 3})"));
    // From the third character on, the selection covers the rest of line one, line two, and the
    // line on page two: three markups, two of them on the first page.
    EXPECT_EQ(scripted.run(QStringLiteral("doc.strikethrough()")).toInt(), 3);
    ASSERT_EQ(scripted.page(0)->annotations().size(), 2);
    ASSERT_EQ(scripted.page(1)->annotations().size(), 1);
    // Blue is the colour used when the script names none.
    EXPECT_EQ(scripted.page(1)->annotations().front()->color(), QColor(Qt::blue));

    scripted.run(QStringLiteral("doc.underline({markupColor: '#00ff00'})"));
    EXPECT_EQ(scripted.page(1)->annotations().back()->color(), QColor(Qt::green));
    // One undo for the underlining and one for the strikethrough. Each command is a single step,
    // however many lines and pages it marked.
    scripted.undo().undo();
    scripted.undo().undo();
    EXPECT_TRUE(scripted.page(0)->annotations().isEmpty());
}

// An outline of two top-level items; the first goes to page 2 and has a child.
std::shared_ptr<PDFOutline> outlineOf(ScriptedDocument &scripted)
{
    auto root = std::make_shared<PDFOutline>();
    auto first = std::make_shared<PDFOutline>();
    first->setLabel(QStringLiteral("First"));
    first->setAction(std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(scripted.page(1), QPointF(5, 6))));
    root->insertChildAtIndex(first, 0);
    auto child = std::make_shared<PDFOutline>();
    child->setLabel(QStringLiteral("Child"));
    first->insertChildAtIndex(child, 0);
    auto second = std::make_shared<PDFOutline>();
    second->setLabel(QStringLiteral("Second"));
    second->setAction(std::make_shared<PDFActionNamed>(kPDFActionNamedGoForward));
    root->insertChildAtIndex(second, 1);
    // The tree is set on the PDF directly, so it adds no undo step, and the dirty mark is cleared
    // so that a test can see whether its own script changed anything.
    scripted.document->masterPDFDocument().setOutlineRoot(root);
    scripted.document->masterPDFDocument().setDirty(false);
    return root;
}

TEST(DocumentScriptingOutlines, ReadTheTreeAndEditItUndoably)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(4));
    const auto root = outlineOf(scripted);
    // The index of an outline item counts from 1 among its siblings.
    EXPECT_EQ(scripted.run(QStringLiteral("doc.outlines.map(o => o.label + o.index).join()")).toString(),
              QStringLiteral("First1,Second2"));
    EXPECT_EQ(scripted.run(QStringLiteral("doc.outlines[0].outlines[0].label")).toString(), QStringLiteral("Child"));
    // The item leads to the page at index 1, which the action's page index gives as 2.
    EXPECT_EQ(scripted.run(QStringLiteral("doc.outlines[0].actionPageIndex")).toInt(), 2);
    EXPECT_EQ(scripted.run(QStringLiteral("doc.outlines[1].actionName")).toString(), QStringLiteral("goFw"));

    // Equal values record nothing.
    scripted.run(QStringLiteral("doc.outlines[0].label = 'First'; doc.outlines[1].actionName = 'goFw'"));
    EXPECT_FALSE(scripted.undo().canUndo());
    // An equal value must not mark the PDF as changed either.
    EXPECT_FALSE(scripted.document->masterPDFDocument().isDirty());

    scripted.run(QStringLiteral("doc.outlines[0].label = 'Renamed'"));
    EXPECT_TRUE(scripted.document->masterPDFDocument().isDirty());
    // Changes the page alone; the point [5, 6] of the old destination is carried over.
    scripted.run(QStringLiteral("doc.outlines[0].actionPageIndex = 3"));
    EXPECT_EQ(scripted.run(QStringLiteral("doc.outlines[0].actionPageIndex")).toInt(), 3);
    EXPECT_EQ(scripted.run(QStringLiteral("JSON.stringify(doc.outlines[0].actionPoint)")).toString(),
              QStringLiteral("[5,6]"));
    // Two undos, for the page and then for the label.
    scripted.undo().undo();
    scripted.undo().undo();
    EXPECT_EQ(root->childAtIndex(0)->label(), QStringLiteral("First"));
    EXPECT_EQ(scripted.run(QStringLiteral("doc.outlines[0].actionPageIndex")).toInt(), 2);
}

// Generated items lead by a destination of their own, with no action:
// scripts read where they lead through the go-to action's properties.
TEST(DocumentScriptingOutlines, AnItemWithADestinationAndNoActionReadsAsAGoTo)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(4));
    const auto root = outlineOf(scripted);
    // Gives the child a destination but no action, the case under test.
    root->childAtIndex(0)->childAtIndex(0)->setDestination(
        std::make_shared<PDFDestination>(scripted.page(2), QPointF(7, 8)));
    // The same page reads as 2 through the page object, which counts from 0, and as 3 through the
    // action's page index, which counts from 1.
    const std::pair<const char *, const char *> cases[] = {
        {"doc.outlines[0].outlines[0].actionPage.index", "2"},
        {"doc.outlines[0].outlines[0].actionPageIndex", "3"},
        {"JSON.stringify(doc.outlines[0].outlines[0].actionPoint)", "[7,8]"},
    };
    for (const auto &[script, value] : cases)
        EXPECT_EQ(scripted.run(QString::fromLatin1(script)).toString(), QString::fromLatin1(value)) << script;
    // An item that leads nowhere still has no action page.
    EXPECT_FALSE(scripted.error(QStringLiteral("doc.outlines[1].actionPage")).isEmpty());
}

TEST(DocumentScriptingOutlines, MakeInsertAndRemoveAreUndoable)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(4));
    const auto root = outlineOf(scripted);
    // A made item goes in front of the others, so it is found at index 0 below. The plain path
    // given as URL reads back as a file URL.
    scripted.run(QStringLiteral("doc.make('outline', {label: 'New', actionType: 'RGTo', actionPageIndex: 3,"
                                "actionUrl: '/tmp/other.pdf'})"));
    EXPECT_EQ(scripted.run(QStringLiteral("doc.outlines[0].label")).toString(), QStringLiteral("New"));
    EXPECT_EQ(scripted.run(QStringLiteral("doc.outlines[0].actionPageIndex")).toInt(), 3);
    EXPECT_EQ(scripted.run(QStringLiteral("doc.outlines[0].actionUrl")).toString(),
              QStringLiteral("file:///tmp/other.pdf"));
    EXPECT_TRUE(scripted.document->masterPDFDocument().isDirty());

    // Inserting copies the label, open state and action, not the item.
    scripted.run(QStringLiteral("doc.outlines[2].insert(doc.outlines[0], 0)"));
    const auto copy = root->childAtIndex(2)->childAtIndex(0);
    EXPECT_EQ(copy->label(), QStringLiteral("New"));
    // The copy needs an action of its own. With a shared one, an edit to either item would change
    // both.
    EXPECT_NE(copy->action(), root->childAtIndex(0)->action());
    EXPECT_EQ(copy->action()->kind(), PDFAction::Kind::RemoteGoTo);

    // Removing past the last item changes nothing.
    scripted.undo().removeAllActions();
    // There are three top-level items, so 3 is one past the last.
    scripted.run(QStringLiteral("doc.removeOutline(3)"));
    EXPECT_FALSE(scripted.undo().canUndo());
    scripted.run(QStringLiteral("doc.removeOutline(0)"));
    EXPECT_EQ(root->numberOfChildren(), 2);
    scripted.undo().undo();
    EXPECT_EQ(root->childAtIndex(0)->label(), QStringLiteral("New"));
}

TEST(DocumentScriptingOutlines, MadeActionsLeadWhereTheirPropertiesSayAndNeverToAMissingPage)
{
    struct Case {
        const char *properties;
        const char *reads; // actionType|actionPageIndex|actionUrl, for the actions that have them
    };
    // actionPageIndex counts from 1, while a number given as actionPage counts from 0, so
    // actionPage 1 reads back as 2. An action with no page given leads to page 1. A local path
    // becomes a file URL with its space written as %20.
    const Case cases[] = {
        {"{actionType: 'GoTo', actionPageIndex: 3}", "GoTo|3|"},
        {"{actionType: 'GoTo', actionPage: 1, actionPoint: [5, 6]}", "GoTo|2|"},
        {"{actionType: 'GoTo', actionPage: doc.pages[3]}", "GoTo|4|"},
        {"{actionType: 'GoTo'}", "GoTo|1|"},
        {"{actionType: 'RGTo', actionPageIndex: 3, actionUrl: 'https://example.org/a.pdf'}",
         "RGTo|3|https://example.org/a.pdf"},
        {"{actionType: 'RGTo'}", "RGTo|1|"},
        {"{actionType: 'URLT'}", "URLT||"},
        {"{actionType: 'URLT', actionUrl: '/tmp/a b.pdf'}", "URLT||file:///tmp/a%20b.pdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.properties);
        ScriptedDocument scripted(PDFFixtures::textPDF(4));
        scripted.run(QStringLiteral("var o = doc.make('outline', %1)").arg(QLatin1String(c.properties)));
        // The page index is not asked of a URL action, for which it is an error; its place stays
        // empty instead.
        EXPECT_EQ(scripted.run(QStringLiteral("[o.actionType, o.actionType == 'URLT' ? '' : o.actionPageIndex,"
                                              " o.actionUrl].join('|')"))
                      .toString(),
                  QLatin1String(c.reads));
        const auto goTo = std::dynamic_pointer_cast<PDFActionGoTo>(
            scripted.document->masterPDFDocument().outlineRoot()->childAtIndex(0)->action());
        if (goTo) {
            // For an action inside this document the page object must match as well, one less than
            // the index the script reads.
            EXPECT_EQ(goTo->destination()->page(),
                      scripted.page(scripted.run(QStringLiteral("o.actionPageIndex")).toInt() - 1));
        }
    }

    // A page the document does not have makes no outline.
    ScriptedDocument scripted(PDFFixtures::textPDF(4));
    ScriptedDocument other(PDFFixtures::textPDF(1));
    // A page object from another document. Its index 0 would be valid here too, so it has to be
    // refused by the page it stands for and not by number. The script engine takes ownership of
    // the object, as it has no parent.
    auto *elsewhere = new OVPDFPageScriptObject(other.page(0),
                                                std::make_shared<PDFOrvelDocumentPageScripting>(other.document.get()));
    scripted.host.setGlobal(QStringLiteral("elsewhere"), scripted.host.engine().newQObject(elsewhere));
    // On four pages the valid values are 1 to 4 for the index and 0 to 3 for a number given as
    // page. For the remote action the value tried is 0, below the first page of any file.
    for (const char *properties :
         {"{actionType: 'GoTo', actionPageIndex: 5}", "{actionType: 'GoTo', actionPageIndex: 0}",
          "{actionType: 'GoTo', actionPage: 4}", "{actionType: 'GoTo', actionPage: elsewhere}",
          "{actionType: 'RGTo', actionPageIndex: 0}"}) {
        const QString error = scripted.error(QStringLiteral("doc.make('outline', %1)").arg(QLatin1String(properties)));
        EXPECT_EQ(error, QStringLiteral("-10000: There is no page with this index.")) << properties;
    }
    EXPECT_EQ(scripted.run(QStringLiteral("doc.outlines.length")).toInt(), 0);
    // A refused outline leaves no trace, neither an item nor an undo step.
    EXPECT_FALSE(scripted.undo().canUndo());

    // Nor does it change one.
    scripted.run(QStringLiteral("var go = doc.make('outline', {actionType: 'GoTo', actionPageIndex: 2});"
                                "var far = doc.make('outline', {actionType: 'RGTo', actionPageIndex: 2})"));
    // Clears the steps of making the two outlines, so that the last check sees only what the
    // refused assignments left.
    scripted.undo().removeAllActions();
    for (const char *script :
         {"go.actionPage = 4", "go.actionPage = elsewhere", "go.actionPageIndex = 5", "far.actionPageIndex = 0"}) {
        EXPECT_EQ(scripted.error(QLatin1String(script)), QStringLiteral("-10000: There is no page with this index."))
            << script;
    }
    // Both actions still lead where they did before the refused assignments.
    EXPECT_EQ(scripted.run(QStringLiteral("[go.actionPageIndex, far.actionPageIndex].join()")).toString(),
              QStringLiteral("2,2"));
    EXPECT_FALSE(scripted.undo().canUndo());
}

TEST(DocumentScriptingOutlines, ActionTypesAndTheErrorsOfActionProperties)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(2));
    outlineOf(scripted);
    scripted.run(QStringLiteral("doc.outlines[1].actionType = 'URLT'"));
    EXPECT_EQ(scripted.run(QStringLiteral("doc.outlines[1].actionType")).toString(), QStringLiteral("URLT"));
    // An action turned into a URL action starts with an empty address.
    EXPECT_EQ(scripted.run(QStringLiteral("doc.outlines[1].actionUrl")).toString(), QString());
    scripted.run(QStringLiteral("doc.outlines[1].actionType = 'XXXX'"));
    // An unknown type is no error: it leaves the item without an action, so the type reads as
    // undefined.
    EXPECT_TRUE(scripted.run(QStringLiteral("doc.outlines[1].actionType === undefined")).toBool());

    // Each property belongs to certain kinds of action, and reading or setting it on another kind
    // has its own message. The last named-action case has the right kind but an unknown name.
    const struct {
        const char *type;
        const char *script;
        const char *message;
    } errors[] = {
        {"URLT", "o.actionPage", "Attempt to request the action page of an object that has no action page property."},
        {"Namd", "o.actionPage = 0", "Attempt to set the action page of an object that has no action page property."},
        {"URLT", "o.actionPoint", "Attempt to request the action point of an object that has no action point property."},
        {"RstF", "o.actionPoint = [1, 2]", "Attempt to set the action point of an object that has no action point property."},
        {"GoTo", "o.actionUrl = 'x'", "Attempt to set the URL of an object that has no URL property."},
        {"GoTo", "o.actionName", "Attempt to request the action name of an object that is not a named action."},
        {"URLT", "o.actionName = 'none'", "Attempt to set the action name of an object that is not a named action."},
        {"Namd", "o.actionName = 'XXXX'", "There is no named action by this name."},
        {"URLT", "o.actionPageIndex", "You can only request the page index of \"Go To\" and \"Remote Go To\" actions."},
        {"Namd", "o.actionPageIndex = 1", "You can only set the page index of \"Go To\" and \"Remote Go To\" actions."},
    };
    for (const auto &each : errors) {
        SCOPED_TRACE(each.script);
        // Sets the type anew for each case, so none depends on the action the case before it left.
        scripted.run(QStringLiteral("var o = doc.outlines[1]; o.actionType = '%1'").arg(QLatin1String(each.type)));
        const QString error = scripted.error(QLatin1String(each.script));
        // Compares the end of the text because the error number stands in front of the message.
        EXPECT_TRUE(error.endsWith(QLatin1String(each.message))) << error.toStdString();
    }
}

} // namespace

namespace {

// Where the documents of a script live and the user's own files are kept.
class FolderScriptFiles : public PDFOrvelDocumentScriptFiles
{
public:
    // Installs itself for as long as it lives. The destructor installs nothing rather than the
    // handler before it, so two of these must not overlap.
    explicit FolderScriptFiles(QString folder) : m_folder(std::move(folder)) { install(this); }
    ~FolderScriptFiles() override { install(nullptr); }
    QVariant save(PDFOrvelDocument &, const QVariantMap &) override { return {}; }
    QVariant exportDocument(DocumentParts &, const QVariantMap &) override { return {}; }
    QVariant importFiles(DocumentParts &, const QVariantMap &) override { return {}; }
    QString filePath(const PDFOrvelDocument &) const override { return m_folder + QStringLiteral("/Book.pdfw"); }
    QString supportFolder() const override { return m_folder; }

private:
    QString m_folder;
};

} // namespace

TEST(DocumentScriptingProperties, FilePathStyledTextAndTheCurrentPageOfTheView)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(3));
    EXPECT_EQ(scripted.run(QStringLiteral("doc.filePath")).toString(), QString());
    QTemporaryDir folder;
    // Has to be a named variable: a temporary would be gone, and the handler with it, before the
    // next script runs.
    const FolderScriptFiles files(folder.path());
    EXPECT_EQ(scripted.run(QStringLiteral("doc.filePath")).toString(), folder.filePath(QStringLiteral("Book.pdfw")));

    QTextDocument styled;
    styled.setHtml(scripted.run(QStringLiteral("doc.styledText")).toString());
    // The styled text is HTML, so it is read back through a text document, and runs of white space
    // are folded on both sides because the two forms break lines differently.
    EXPECT_EQ(styled.toPlainText().simplified(), scripted.run(QStringLiteral("doc.text")).toString().simplified());
    // Guards the comparison above, which two empty texts would also pass.
    EXPECT_FALSE(styled.toPlainText().trimmed().isEmpty());

    // Without a selected page, the page the window shows.
    scripted.document->viewState().setEditingViewPageIndex(2);
    // The selection wins over the page shown: with page 1 selected the answer changes from 2 to 1,
    // although the view has not moved.
    EXPECT_EQ(scripted.run(QStringLiteral("doc.currentPage.index")).toInt(), 2);
    scripted.document->setSelectedPageIndexes({1});
    EXPECT_EQ(scripted.run(QStringLiteral("doc.currentPage.index")).toInt(), 1);
}

TEST(DocumentScriptingProperties, AMediaBoxTemplateIsMadeFromAPageAndKept)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(2, QSizeF(420, 595)));
    // No handler is installed yet, so there is no support folder to keep a template in and the
    // call fails.
    EXPECT_EQ(scripted.error(QStringLiteral("doc.addMediaBoxTemplate({})")),
              QStringLiteral("-10000: Media box templates cannot be kept: there is no folder for them."));
    QTemporaryDir folder;
    const FolderScriptFiles files(folder.path());
    EXPECT_EQ(scripted.run(QStringLiteral("doc.addMediaBoxTemplate({page: doc.pages[1], name: 'A5'})")).toInt(), 1);
    // Neither a page nor a name is needed; the template then gets the default name of a new
    // OVMediaBoxTemplate. The results 1 and 2 go along with the number of templates kept.
    EXPECT_EQ(scripted.run(QStringLiteral("doc.addMediaBoxTemplate({})")).toInt(), 2);
    // The document has pages 0 and 1, so 5 is refused, and the count below stays at two.
    EXPECT_EQ(scripted.error(QStringLiteral("doc.addMediaBoxTemplate({page: 5})")),
              QStringLiteral("-10000: There is no page with this index."));
    // A second menu object on the same folder shows that the templates were stored there and do
    // not just live in memory.
    const QList<OVMediaBoxTemplate> kept = OVMediaBoxTemplatesMenu(folder.path()).templates();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].name, QStringLiteral("A5"));
    EXPECT_EQ(kept[0].bounds, QRectF(0, 0, 420, 595));
    EXPECT_EQ(kept[1].name, OVMediaBoxTemplate().name);
    // Templates are kept outside the document, so adding one is no step of its history.
    EXPECT_FALSE(scripted.undo().canUndo());
}

TEST(DocumentScriptingImposition, ModeAndTemplateChooseTheImpositionAsUndoSteps)
{
    TestDefaults test;
    FakeImposer imposer;
    // Three templates, chosen by mode from 1 in this order; mode 0 means no imposition.
    imposer.templates = {grid(QStringLiteral("Single"), 1, 1), grid(QStringLiteral("2-up"), 1, 2, 4),
                         grid(QStringLiteral("Booklet"), 2, 2, 6)};
    PDFOrvelDocument document(test.defaults, &imposer);
    document.undoManager().setGroupsByEvent(false);
    ScriptHost host{[](const QString &) {}};
    // Built by hand instead of through the scripted fixture, because this document needs an
    // imposer.
    host.setGlobal(QStringLiteral("doc"), host.engine().newQObject(new PDFOrvelDocumentScriptObject(&document)));

    EXPECT_TRUE(host.evaluate(QStringLiteral("doc.impositionTemplate")).isNull());
    host.evaluate(QStringLiteral("doc.impositionMode = 2"));
    EXPECT_EQ(document.impositionMode(), 2);
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Activate imposition template \"2-up\""));
    // The template reads as its unique ID, not its name. Mode 2 is the second in the list, at
    // index 1.
    EXPECT_EQ(host.evaluate(QStringLiteral("doc.impositionTemplate")).toString(), imposer.templates[1]->uniqueID());

    // Setting the template by ID moves the mode along: index 2 in the list is mode 3.
    host.evaluate(QStringLiteral("doc.impositionTemplate = '%1'").arg(imposer.templates[2]->uniqueID()));
    EXPECT_EQ(document.impositionMode(), 3);
    // An ID that no template has and a mode beyond the three templates are both passed over,
    // leaving mode 3 in force.
    host.evaluate(QStringLiteral("doc.impositionTemplate = 'no such template'; doc.impositionMode = 9"));
    EXPECT_EQ(document.impositionMode(), 3);
    host.evaluate(QStringLiteral("doc.impositionMode = 0"));
    EXPECT_EQ(document.impositionMode(), 0);
    // Going back to mode 0 is a step with a name of its own, not one named after a template.
    EXPECT_EQ(document.undoManager().undoActionName(), QStringLiteral("Remove imposition"));
}
