/*
 * Prints documents through DocumentPrinting and judges the outcome mainly by what was written,
 * reading page sizes, text and pixels back with external PDF tools. PrintRun stands in for the
 * user: its callback gets the print dialog, changes the printer or the panel, and accepts or
 * cancels, after which printEnded reports the result. Tests of page choice count on each fixture
 * page carrying its own "Page n" text, so order and copies can be read from the file. The last
 * test sends the job to a private CUPS server instead of a file. Tests that need the corpus or a
 * CUPS server skip themselves when it is absent.
 */
#include "EditingRun.h"

#include "app/DocumentPrinting.h"
#include "app/PrintAccessory.h"
#include "app/PrintPanel.h"
#include "document/DocumentTestFixtures.h"
#include "document/PDFOrvelDocument.h"
#include "foundation/OVDefaultsKeys.h"
#include "imposition/OVImposingPDFDocument.h"
#include "storage/ExportTestDocument.h"
#include "storage/export/PDFExporter.h"
#include "support/ExternalPDFTools.h"
#include "support/PDFFixtures.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTest>
#include <QSignalSpy>
#include <QTabWidget>

#include <functional>

namespace {

// Compared with whole entries in the prompt's list of questions, so it has to match the wording
// exactly.
const QString paperMismatch = QStringLiteral("The paper selected for printing is not the same size as the document's first page.");

// A window whose prints answer their dialog with choose.
struct PrintRun : EditingRun {
    // Registers the grid before opening the document, but does not switch it on; a test does that
    // with showGrid. Blue matters, because a test later tells grid lines from black text by their
    // colour.
    explicit PrintRun(const QByteArray &pdf)
    {
        // A blue grid, shown on screen when the document's settings ask.
        defaults.registerDefaults({{"GridSize", "{72, 72}"},
                                   {"GridStepsHorizontal", 1},
                                   {"GridStepsVertical", 1},
                                   {"GridSizeColor", UserDefaults::dataFromColor(Qt::blue)}});
        window = open(pdf, QStringLiteral("Printed.pdf"));
    }
    // Takes over a window built by the test, which still has to delete it. The run keeps its own
    // defaults and prompt, separate from those the document was made with.
    explicit PrintRun(DocumentWindow *shown) : window(shown) {}

    DocumentPrinting &printing() { return window->printing(); }
    // True while the document draws its pages for print and not for the screen.
    bool external() const { return window->document()->renderTargetIsExternal(); }

    // Prints with the dialog answered by choose (false: Cancel); true when
    // it printed. Without a dialog shown, false at once.
    bool print(const std::function<bool(QPrintDialog &dialog)> &choose)
    {
        // Hands over this run's defaults at each print, so a setting changed in defaults counts
        // even for a window made with others.
        printing().setDefaults(defaults);
        dialogShown = false;
        // The runner refers to choose, which lives only as long as this call, so each print
        // installs a new one.
        printing().setDialogRunner([&](QPrintDialog &dialog) {
            dialogShown = true;
            // Sampled while the dialog is up, because tests expect the flag to be cleared again by
            // the time print() returns.
            externalWhileShown = external();
            return choose(dialog);
        });
        QSignalSpy ended(&printing(), &DocumentPrinting::printEnded);
        printing().printDocument();
        // A print refused before its dialog sends no signal, so waiting would only cost the full
        // minute.
        if (ended.isEmpty() && !dialogShown)
            return false;
        // The end may already have been signalled inside printDocument(). wait() would miss that
        // one, hence the check for an empty spy first.
        if (ended.isEmpty() && !ended.wait(60000))
            return false;
        return ended.first().first().toBool();
    }
    // Prints into a file of the run's folder with the accessory's choices.
    QString printToFile(const std::function<void(QPrinter &)> &setUp = {})
    {
        const QString path = dir.filePath(QStringLiteral("printed.pdf"));
        // Every print of a run uses the same name; without this, a print that wrote nothing could
        // pass on the file of an earlier one.
        QFile::remove(path);
        EXPECT_TRUE(print([&](QPrintDialog &dialog) {
            // With a file name set, QPrinter writes a PDF there and no queue is involved. setUp
            // runs afterwards and can still change the other settings.
            dialog.printer()->setOutputFileName(path);
            if (setUp)
                setUp(*dialog.printer());
            return true;
        }));
        return path;
    }

    // Not owned here, whichever constructor set it.
    DocumentWindow *window = nullptr;
    // Reset at the start of each print().
    bool dialogShown = false;
    // Keeps its value from an earlier print, so read it only when dialogShown is true.
    bool externalWhileShown = false;
};

// A file that cannot be opened reads as empty, and the failure then shows in what the caller
// compares.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each page's media box of the printed file, as qpdf's JSON tells it.
QList<QSizeF> pageSizes(const QString &path)
{
    // Two parts of the JSON are needed: "pages" gives the order and a reference for each page,
    // "qpdf" holds the objects those references name.
    const ExternalPDFTools::Result json = ExternalPDFTools::run(
        QStringLiteral("qpdf"),
        {QStringLiteral("--json=2"), QStringLiteral("--json-key=pages"), QStringLiteral("--json-key=qpdf"),
         QStringLiteral("%in")},
        fileBytes(path));
    const QJsonObject root = QJsonDocument::fromJson(json.output.toUtf8()).object();
    // In version 2 of the format this is an array of two, a header and then the map of objects,
    // hence at(1). A failed run gives empty values all the way down, and so an empty list.
    const QJsonObject objects = root.value(QStringLiteral("qpdf")).toArray().at(1).toObject();
    QList<QSizeF> sizes;
    for (const QJsonValue page : root.value(QStringLiteral("pages")).toArray()) {
        // A page given as "3 0 R" is found under the key "obj:3 0 R". Only a box on the page
        // object itself is read, not one inherited from its parent.
        const QJsonArray box = objects.value(QStringLiteral("obj:") + page.toObject().value(QStringLiteral("object")).toString())
                                   .toObject()
                                   .value(QStringLiteral("value"))
                                   .toObject()
                                   .value(QStringLiteral("/MediaBox"))
                                   .toArray();
        // The box lists two opposite corners, so [0 0 595 842] gives 595 by 842, and one starting
        // at 10 would have 10 taken off. A missing box gives 0 by 0.
        sizes.append(QSizeF(box.at(2).toDouble() - box.at(0).toDouble(), box.at(3).toDouble() - box.at(1).toDouble()));
    }
    return sizes;
}

// The text of each page of a printed file, in order.
QStringList pageTexts(const QString &path)
{
    // Form feeds separate the pages. Skipping empty parts drops the piece after the last feed, but
    // also a page with no text at all, so the length counts only pages with text.
    return ExternalPDFTools::text(fileBytes(path)).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

// The "Page n" each page of a file of PDFFixtures::textPDF pages shows, in order.
QList<int> printedPageNumbers(const QString &path)
{
    // Takes the first match on a page. A page without one is entered as 0, which keeps the list in
    // step with the pages and fails a comparison.
    static const QRegularExpression number(QStringLiteral("Page (\\d+)"));
    QList<int> numbers;
    for (const QString &text : pageTexts(path))
        numbers.append(number.match(text).captured(1).toInt());
    return numbers;
}

// The share of a page's pixels that are not white.
double inkedShare(const QImage &page)
{
    // Grey runs from 0 for black to 255 for white; counting only values below 200 leaves out
    // near-white pixels.
    qsizetype inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += qGray(page.pixel(x, y)) < 200 ? 1 : 0;
    // A page that could not be rendered counts as blank, which also avoids dividing by zero.
    return page.isNull() ? 0 : double(inked) / (double(page.width()) * page.height());
}

} // namespace

TEST(DocumentPrinting, APDFThatForbidsPrintingGetsTheRefusalAndNoDialog)
{
    const QString forbidding = TestEnvironment::corpusFile(QStringLiteral("acrobat9-owner-password-no-printing.pdf"));
    if (forbidding.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    PrintRun run(fileBytes(forbidding));
    bool securityPaneShown = false;
    run.printing().setSecurityPaneHook([&] { securityPaneShown = true; });
    // Neither answer may lead on to printing: cancelling stops, and asking to enter a password
    // opens the security pane instead of going on.
    for (const char *answer : {"Cancel", "Enter Password…"}) {
        // The ellipsis is outside Latin-1, so the answer has to be decoded as UTF-8 to match the
        // button.
        run.prompt.answers = {QString::fromUtf8(answer)};
        // This callback would accept the dialog, so a false result has to come from the refusal
        // before it.
        EXPECT_FALSE(run.print([](QPrintDialog &) { return true; }));
        EXPECT_FALSE(run.dialogShown);
        EXPECT_EQ(run.prompt.asked, (QStringList{QStringLiteral("Enter Password…"), QStringLiteral("Cancel")}));
        EXPECT_TRUE(run.prompt.questions.last().startsWith(
            QStringLiteral("Without the proper password you do not have permission to print this document.")));
        EXPECT_FALSE(run.external());
    }
    EXPECT_TRUE(securityPaneShown);
}

// The paper question comes only when the paper differs from the first page
// both as it stands and turned; any answer but OK prints nothing.
TEST(DocumentPrinting, AsksAboutThePaperOnlyWhenItDiffersEitherWay)
{
    // The first page is 842 by 595 and matches 595 by 842 only when turned, the second matches as
    // it stands, and the 400 square matches neither way, so only the third is asked about.
    struct Case {
        QSizeF page, paper;
        bool asked;
    } cases[] = {
        {{842, 595}, {595, 842}, false},
        {{595, 842}, {595, 842}, false},
        {{400, 400}, {595, 842}, true},
    };
    for (const Case &c : cases) {
        PrintRun run(PDFFixtures::textPDF(1, c.page));
        run.defaults.setObjectForKey(true, OVDefaultsKeys::WarnAboutPaperSizeMismatch);
        run.window->document()->setPaperSize(c.paper);
        // Print returns false in every case, for two reasons: where the question comes, Cancel
        // ends it there; where it does not, the dialog comes up and the callback cancels.
        run.prompt.answers = {QStringLiteral("Cancel")};
        EXPECT_FALSE(run.print([](QPrintDialog &) { return false; }));
        EXPECT_EQ(run.prompt.questions.contains(paperMismatch), c.asked) << c.page.width();
        EXPECT_EQ(run.dialogShown, !c.asked);
        // With no dialog shown there is no sample to judge, so the check passes.
        EXPECT_TRUE(!run.dialogShown || run.externalWhileShown) << "pages draw for print while the dialog shows";
        EXPECT_FALSE(run.external()) << "cleared when the user cancels";
    }
}

TEST(DocumentPrinting, AWideImposedSheetTurnsThePrintLayoutLandscapeBeforeThePaperCheck)
{
    EditingRun base;
    FakeImposer imposer;
    imposer.templates = {grid(QStringLiteral("Two up"), 1, 2)};
    // Sheets laid out across.
    base.defaults.setObjectForKey(1, QStringLiteral("SheetOrientation"));
    auto document = std::make_unique<PDFOrvelDocument>(base.defaults, &imposer);
    document->setPrompt(&base.prompt);
    document->setPaperSize(QSizeF(842, 595));
    const QString pages = writeTestFile(base.dir, QStringLiteral("pages.pdf"), PDFFixtures::textPDF(2));
    ASSERT_TRUE(document->masterPDFDocument().loadFile(pages));
    auto *window = new DocumentWindow(std::move(document), QString());
    ASSERT_TRUE(window->document()->setImpositionMode(1));
    endTurn();
    PrintRun run(window);
    run.defaults.setObjectForKey(true, OVDefaultsKeys::WarnAboutPaperSizeMismatch);
    // Starts as the opposite of what is expected, so Landscape can only have been read from the
    // dialog's printer.
    QPageLayout::Orientation shown = QPageLayout::Portrait;
    EXPECT_FALSE(run.print([&](QPrintDialog &dialog) {
        shown = dialog.printer()->pageLayout().orientation();
        return false;
    }));
    EXPECT_TRUE(run.dialogShown);
    EXPECT_TRUE(run.prompt.questions.isEmpty()) << "the landscape sheet matches the landscape layout";
    EXPECT_EQ(shown, QPageLayout::Landscape);
    // The orientation stays with the printing object after the dialog is cancelled.
    EXPECT_EQ(run.printing().orientation(), QPageLayout::Landscape);
    // Deleted while base and imposer still exist, since the document inside was given pointers to
    // both.
    delete window;
}

TEST(DocumentPrinting, TheOptionsTabSummarisesItsChoicesAndKeepsThemForTheDocument)
{
    PrintRun run(PDFFixtures::textPDF(1));
    QString tabTitle;
    // The dialog is cancelled, so the result is ignored; the choices made in the tab must be kept
    // all the same.
    run.print([&](QPrintDialog &dialog) {
        auto *tab = dialog.findChild<PrintAccessory *>();
        // An ASSERT cannot be used in a lambda that returns a value, so a missing tab is reported
        // here and then stepped around.
        EXPECT_TRUE(tab);
        if (tab) {
            tabTitle = tab->windowTitle();
            // Button 2 is the one summarised below as "Only Scale Down Large Pages". The rotation
            // box is clicked, not set, so the "On" expected below also means it started unchecked.
            tab->scalingModeRadioButtonMatrix()->button(2)->click();
            tab->autoRotateCheckBox()->click();
        }
        return false;
    });
    EXPECT_FALSE(tabTitle.isEmpty());
    // Read from the printing object after the dialog has been answered, so this is what was kept
    // and not the state of a widget on screen.
    const auto summary = run.printing().accessory().localizedSummaryItems();
    ASSERT_EQ(summary.size(), 2);
    EXPECT_EQ(summary[0], (QPair<QString, QString>{QStringLiteral("Page Auto Rotation"), QStringLiteral("On")}));
    EXPECT_EQ(summary[1],
              (QPair<QString, QString>{QStringLiteral("Page Auto Scaling"), QStringLiteral("Only Scale Down Large Pages")}));
    // The next print shows the same choices.
    bool rotationKept = false;
    // Nothing is clicked this time; the box can be checked only because the earlier choice was
    // carried over.
    run.print([&](QPrintDialog &dialog) {
        rotationKept = dialog.findChild<PrintAccessory *>()->autoRotateCheckBox()->isChecked();
        return false;
    });
    EXPECT_TRUE(rotationKept);
}

// The printed file holds the pages chosen, with their copies, on the paper,
// laid out as the tab says, and nothing of what only the screen shows.
TEST(DocumentPrinting, PrintsTheChosenPagesAndCopiesToAFileOnThePaper)
{
    // Landscape pages on portrait paper, so that turning and fitting both have something to do.
    PrintRun run(PDFFixtures::textPDF(4, QSizeF(842, 595)));
    run.window->document()->setPaperSize(QSizeF(595, 842));
    run.window->document()->settings().showGrid = true;
    run.printing().accessory().setAutoRotatePrintOut(true);
    run.printing().accessory().setPrintedPageScaling(1);
    const QString path = run.printToFile([](QPrinter &printer) {
        printer.setPrintRange(QPrinter::PageRange);
        // Pages 2 and 3, twice and collated, give a file of four pages in the order 2, 3, 2, 3:
        // the copies are written out in the file itself.
        printer.setPageRanges(QPageRanges::fromString(QStringLiteral("2-3")));
        printer.setCopyCount(2);
        printer.setCollateCopies(true);
    });
    EXPECT_FALSE(run.external());
    // The four pages have the size of the paper, not the 842 by 595 of the document's pages.
    EXPECT_EQ(pageSizes(path), QList<QSizeF>(4, QSizeF(595, 842)));
    const QByteArray printed = fileBytes(path);
    const QString text = ExternalPDFTools::text(printed);
    const QStringList order = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(order.size(), 4);
    const char *expected[] = {"Page 2", "Page 3", "Page 2", "Page 3"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(order[i].contains(QString::fromLatin1(expected[i]))) << i << order[i].toStdString();
    // Turned and fitted: the page fills the paper, with no grid lines on it.
    const QImage page = ExternalPDFTools::render(printed, 1, 36);
    // Black, white and grey have no saturation and pure blue has 255. The limit of 60 lets a
    // slight tint from rendering pass but still catches a grid line.
    int coloured = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            coloured += pixel.saturation() > 60 ? 1 : 0;
        }
    EXPECT_EQ(coloured, 0) << "the screen's grid is not printed";
}

TEST(DocumentPrinting, OnePagesPrintStartsAtThatPageAndLeavesTheNextPrintWhole)
{
    PrintRun run(PDFFixtures::textPDF(3));
    // PrintRun::print() cannot name a page, so this test sets the defaults and the runner itself
    // and calls printDocument(2).
    run.printing().setDefaults(run.defaults);
    const QString path = run.dir.filePath(QStringLiteral("one.pdf"));
    // Left empty unless the dialog appears, so a dialog that never came cannot be taken for one
    // offering some range.
    std::optional<QPrinter::PrintRange> offered;
    run.printing().setDialogRunner([&](QPrintDialog &dialog) {
        // Read before anything is changed: the dialog has to open already set to pages 2 to 2.
        offered = dialog.printer()->printRange();
        EXPECT_EQ(dialog.printer()->fromPage(), 2);
        EXPECT_EQ(dialog.printer()->toPage(), 2);
        dialog.printer()->setOutputFileName(path);
        return true;
    });
    QSignalSpy ended(&run.printing(), &DocumentPrinting::printEnded);
    run.printing().printDocument(2);
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_EQ(offered, QPrinter::PageRange);
    const QStringList pages = ExternalPDFTools::text(fileBytes(path)).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Page 2")));

    // The same window prints again with no page named. Three pages show that the earlier choice of
    // page 2 did not stick.
    EXPECT_EQ(pageSizes(run.printToFile()).size(), 3);
}

// An imposed document prints its sheets as the export writes them: the
// constitution two up in reading order is ten sheets with its text on them.
TEST(DocumentPrinting, AnImposedDocumentPrintsItsSheetsAsTheyAreExported)
{
    const QString constitution = TestEnvironment::corpusFile(QStringLiteral("indesign2-us-constitution-19-pages.pdf"));
    if (constitution.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    EditingRun base;
    FakeImposer imposer;
    auto twoUp = grid(QStringLiteral("Two up"), 1, 2, 1);
    twoUp->setPageSequenceFrontSide({1, 2});
    imposer.templates = {twoUp};
    auto document = std::make_unique<PDFOrvelDocument>(base.defaults, &imposer);
    document->setPrompt(&base.prompt);
    ASSERT_TRUE(document->masterPDFDocument().loadFile(constitution));
    auto *window = new DocumentWindow(std::move(document), QString());
    ASSERT_TRUE(window->document()->setImpositionMode(1));
    endTurn();
    const OVImposingPDFDocument &sheets = *window->document()->imposedDocument();
    // Nineteen pages two to a sheet fill nine sheets and leave one page for a tenth.
    ASSERT_EQ(sheets.pageCount(), 10);
    const QString exported = base.dir.filePath(QStringLiteral("exported.pdf"));
    // This run is a function that carries out the export plan; the print helper below is called
    // printRun so as not to hide it.
    ASSERT_TRUE(run(PDFExporter(*window->document(), sheets).planDocument(exported)).succeeded());

    PrintRun printRun(window);
    const QString printed = printRun.printToFile();
    const QStringList texts = pageTexts(printed);
    // Sheets are compared by their text, in order, so a missing, repeated or misplaced sheet fails
    // here.
    EXPECT_EQ(texts, pageTexts(exported));
    ASSERT_EQ(texts.size(), 10);
    EXPECT_TRUE(texts.first().contains(QStringLiteral("We the People"))) << texts.first().left(400).toStdString();
    // Text can be extracted from a sheet that shows nothing, so the first one is also rendered and
    // more than 2% of it must be dark.
    EXPECT_GT(inkedShare(ExternalPDFTools::render(fileBytes(printed), 1, 36)), 0.02) << "the first sheet is blank";
    delete window;
}

// The range, the odd or even pages and the reverse order the dialog offers
// decide what prints, before the copies are made.
TEST(DocumentPrinting, ThePageSetAndReverseOrderShapeWhatPrints)
{
    // Reversing comes before copying: 3-5 reversed twice gives 5, 5, 4, 4, 3, 3, or 5, 4, 3, 5, 4,
    // 3 when collated. Odd and even go by the page's number in the document and not by its place
    // in the range: the odd pages of 2-5 are 3 and 5, where counting places would give 2 and 4.
    struct Case {
        const char *range; // empty: all pages
        int pageSet;       // the dialog's item: all, odd, even
        bool reversed;
        int copies;
        bool collated;
        QList<int> printed;
    } cases[] = {
        {"3-5", 0, true, 2, false, {5, 5, 4, 4, 3, 3}},
        {"3-5", 0, true, 2, true, {5, 4, 3, 5, 4, 3}},
        {"", 1, false, 1, true, {1, 3, 5}},
        {"2-5", 1, false, 1, true, {3, 5}},
        {"2-5", 2, true, 1, true, {4, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.range << " set " << c.pageSet << (c.reversed ? " reversed" : ""));
        PrintRun run(PDFFixtures::textPDF(5));
        const QString path = run.dir.filePath(QStringLiteral("printed.pdf"));
        EXPECT_TRUE(run.print([&](QPrintDialog &dialog) {
            QPrinter &printer = *dialog.printer();
            printer.setOutputFileName(path);
            // Without a range the printer is left as the dialog set it up, which has to mean all
            // pages.
            if (*c.range) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setPageRanges(QPageRanges::fromString(QString::fromLatin1(c.range)));
            }
            printer.setPageOrder(c.reversed ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
            printer.setCopyCount(c.copies);
            printer.setCollateCopies(c.collated);
            // Odd and even pages are chosen in a widget of the dialog, found by its object name;
            // if that name changes, the check below reports it.
            auto *pageSet = dialog.findChild<QComboBox *>(QStringLiteral("pageSetCombo"));
            EXPECT_TRUE(pageSet);
            if (pageSet)
                pageSet->setCurrentIndex(c.pageSet);
            return true;
        }));
        EXPECT_EQ(printedPageNumbers(path), c.printed);
    }
}

// The dialog's page field is ours: it takes the ranges users type, to a file
// as to a queue, and stays open saying why on what names no pages.
TEST(DocumentPrinting, TheTypedPagesFieldTakesTheUsualRanges)
{
    // Spaces around numbers and commas are accepted. A range running backwards, a semicolon, page
    // 0 and an empty field are refused; 7-5 is not read as 5-7.
    struct Case {
        const char *typed;
        QList<int> printed; // empty: refused
    } cases[] = {
        {"1-3", {1, 2, 3}},
        {"1,3,5-7", {1, 3, 5, 6, 7}},
        {" 2 - 3 , 8", {2, 3, 8}},
        {"7-5", {}},
        {"1;3", {}},
        {"0", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        PrintRun run(PDFFixtures::textPDF(8));
        const QString path = run.dir.filePath(QStringLiteral("printed.pdf"));
        bool refused = false;
        // Starts true, so the test passes only if Qt's field was found and is hidden; a field that
        // could not be found fails too.
        bool qtFieldShown = true;
        const bool printed = run.print([&](QPrintDialog &dialog) {
            // Holds only because DocumentPrinting hands its runner a PrintPanel.
            auto &panel = static_cast<PrintPanel &>(dialog);
            // The dialog is never put on screen here, so isVisible() would be false in any case.
            // isVisibleTo() tells whether the field would appear if the dialog did.
            if (auto *qtField = dialog.findChild<QWidget *>(QStringLiteral("pagesLineEdit")))
                qtFieldShown = qtField->isVisibleTo(&dialog);
            dialog.printer()->setOutputFileName(path);
            panel.pagesButton()->setChecked(true);
            QTest::keyClicks(panel.pagesField(), QString::fromLatin1(c.typed));
            // A good entry is accepted without touching the printer's ranges, so the pages printed
            // must come from the field.
            if (!c.printed.isEmpty())
                return true;
            // Does what the OK button would. On a refused entry the dialog must not end as
            // accepted; returning false afterwards then closes the print as a cancel.
            panel.accept();
            refused = dialog.result() != QDialog::Accepted && !panel.findChildren<QLabel *>().isEmpty();
            return false;
        });
        EXPECT_FALSE(qtFieldShown);
        EXPECT_EQ(printed, !c.printed.isEmpty());
        if (!c.printed.isEmpty())
            EXPECT_EQ(printedPageNumbers(path), c.printed);
        else
            EXPECT_TRUE(refused);
    }
}

// Pages chosen that are all outside the document print nothing, rather than
// the whole document.
TEST(DocumentPrinting, PagesOutsideTheDocumentPrintNothing)
{
    PrintRun run(PDFFixtures::textPDF(5));
    const QString path = run.dir.filePath(QStringLiteral("printed.pdf"));
    // The callback accepts, so the false result comes from the check against the five pages of the
    // document.
    EXPECT_FALSE(run.print([&](QPrintDialog &dialog) {
        auto &panel = static_cast<PrintPanel &>(dialog);
        dialog.printer()->setOutputFileName(path);
        // 9-12 is well formed, so the field itself has no reason to refuse it. The pages button is
        // not checked first: typing alone has to choose the range.
        QTest::keyClicks(panel.pagesField(), QStringLiteral("9-12"));
        return true;
    }));
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(run.prompt.messages.size(), 1);
    EXPECT_TRUE(run.prompt.messages.first().contains(QStringLiteral("None of the pages chosen is in the document.")));
}

namespace {

// A CUPS server of the test's own, on a socket in its folder, run as CUPS's
// own tests run one, with one raw queue whose backend keeps each job's file
// and its number of copies.
class PrivateCupsServer
{
public:
    // Writes a configuration and a backend, starts the scheduler, then adds the queue. Giving up
    // at any step leaves m_running false, and the test skips itself.
    PrivateCupsServer()
    {
        if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")))
            return;
        const QString root = m_dir.path();
        m_socket = m_dir.filePath(QStringLiteral("cups.sock"));
        for (const char *folder : {"bin/backend", "spool", "tmp", "log", "cache", "out"})
            QDir(root).mkpath(QString::fromLatin1(folder));
        // The scheduler may run the backend as another user, who must still be able to write the
        // job here.
        QFile::setPermissions(m_dir.filePath(QStringLiteral("out")), QFileDevice::Permissions(0x7777));
        // The server listens on the socket alone, with no network port. The open policy lets
        // lpadmin add a queue without signing in.
        writeFile(QStringLiteral("cupsd.conf"), "Listen " + m_socket.toUtf8()
                                                     + "\nLogLevel warn\nWebInterface No\n"
                                                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                       "<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                                                       "    Allow all\n  </Limit>\n</Policy>\n");
        QByteArray files = "FileDevice Yes\nDataDir /usr/share/cups\n";
        // Moves the server's state, spool and logs into the test's folder, away from those of an
        // installed CUPS. An empty folder name stands for the root itself.
        for (const auto &[key, folder] : {std::pair{"ServerRoot", ""}, std::pair{"StateDir", ""}, std::pair{"CacheDir", "cache"},
                                          std::pair{"ServerBin", "bin"}, std::pair{"RequestRoot", "spool"},
                                          std::pair{"TempDir", "tmp"}, std::pair{"ErrorLog", "log/error_log"},
                                          std::pair{"AccessLog", "log/access_log"}, std::pair{"PageLog", "log/page_log"}})
            files += QByteArray(key) + ' ' + (root + QLatin1Char('/') + QString::fromLatin1(folder)).toUtf8() + '\n';
        writeFile(QStringLiteral("cups-files.conf"), files);
        // The job's file as it came, and the copies asked for beside it.
        writeFile(QStringLiteral("bin/backend/keep"),
                  "#!/bin/sh\n[ $# -eq 0 ] && { echo 'direct keep \"Unknown\" \"Keep\"'; exit 0; }\n"
                  "out=${DEVICE_URI#keep:}\nif [ -n \"$6\" ]; then cp \"$6\" \"$out.part\"; else cat > \"$out.part\"; fi\n"
                  "echo \"$4\" > \"$out.copies\"\nmv \"$out.part\" \"$out\"\n");
        QFile::setPermissions(m_dir.filePath(QStringLiteral("bin/backend/keep")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The scheduler starts backends through its own helpers.
        QFile::link(QStringLiteral("/usr/lib/cups/daemon"), m_dir.filePath(QStringLiteral("bin/daemon")));
        // With -f the scheduler stays in the foreground, so m_cupsd is the server itself and
        // terminating it stops the server.
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), m_dir.filePath(QStringLiteral("cupsd.conf")),
                       QStringLiteral("-s"), m_dir.filePath(QStringLiteral("cups-files.conf"))});
        // A started process is not yet listening; lpadmin can connect only once the socket exists.
        if (!m_cupsd.waitForStarted(10000)
            || !QTest::qWaitFor([&] { return QFileInfo::exists(m_socket); }, 10000))
            return;
        QProcess lpadmin;
        // Placed after -p, -E enables the queue and lets it accept jobs; placed before, it would
        // ask for encryption. The path after "keep:" reaches the backend in DEVICE_URI.
        lpadmin.start(QStringLiteral("/usr/sbin/lpadmin"),
                      {QStringLiteral("-h"), m_socket, QStringLiteral("-p"), QStringLiteral("kept"), QStringLiteral("-v"),
                       QStringLiteral("keep:") + jobPath(), QStringLiteral("-E")});
        m_running = lpadmin.waitForFinished(20000) && lpadmin.exitCode() == 0;
        // The CUPS library reads its server once per process, so this holds only
        // where no test before it printed in the same process (ctest runs each alone).
        if (m_running)
            qputenv("CUPS_SERVER", m_socket.toUtf8());
    }
    ~PrivateCupsServer()
    {
        // Asks the scheduler to stop and kills it after five seconds. The folder goes only
        // afterwards, since m_dir is declared first and so destroyed last.
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000))
            m_cupsd.kill();
    }

    bool isRunning() const { return m_running; }
    // Used both in the queue's URI and by the test, so the two agree on the place; the copies are
    // in the same path with .copies added.
    QString jobPath() const { return m_dir.filePath(QStringLiteral("out/job.pdf")); }

private:
    void writeFile(const QString &name, const QByteArray &data)
    {
        QFile file(m_dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(data);
    }

    // The scheduler's configuration and device URIs cannot hold the spaces of
    // the application's own temporary folder name.
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/cups-XXXXXX")};
    // The one address used by the scheduler, lpadmin and the CUPS library. Socket paths are
    // limited to about a hundred bytes, so the folder's name has to stay short.
    QString m_socket;
    QProcess m_cupsd;
    // True only once the queue has been added.
    bool m_running = false;
};

} // namespace

TEST(DocumentPrinting, HandsTheLaidOutPagesAndTheCopiesToACupsQueue)
{
    // Comes before the print run, so CUPS_SERVER is set before printing first uses the CUPS
    // library and the server outlives the run.
    PrivateCupsServer cups;
    if (!cups.isRunning())
        GTEST_SKIP() << "no CUPS server could be started here";
    PrintRun run(PDFFixtures::textPDF(5));
    run.window->document()->setPaperSize(QSizeF(595, 842));
    EXPECT_TRUE(run.print([](QPrintDialog &dialog) {
        QPrinter &printer = *dialog.printer();
        // The name lpadmin gave the queue.
        printer.setPrinterName(QStringLiteral("kept"));
        printer.setOutputFileName(QString());
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(QPageRanges::fromString(QStringLiteral("2-4")));
        printer.setCopyCount(3);
        return true;
    }));
    EXPECT_FALSE(run.external());
    // The end of printing means the job was handed over; the scheduler runs the backend in its own
    // time, so the file has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(cups.jobPath()); }, 30000)) << "the queue got no job";
    // Pages 2 to 4 appear once each, three and not nine: unlike a print to a file, the queue gets
    // the number of copies beside the pages.
    EXPECT_EQ(pageSizes(cups.jobPath()), QList<QSizeF>(3, QSizeF(595, 842)));
    QFile copies(cups.jobPath() + QStringLiteral(".copies"));
    ASSERT_TRUE(copies.open(QIODevice::ReadOnly));
    EXPECT_EQ(copies.readAll().trimmed(), QByteArray("3"));
}
