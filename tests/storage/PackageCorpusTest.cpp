/*
 * Runs each usable corpus file through a package and back, in two ways. The first suite adds
 * objects, a note and a watermark, saves, and compares text summaries of pages and outline taken
 * before saving with those of the reopened package. The second adds one rectangle, saves, and
 * hands the package to the application in a new process, which reports the rectangle and exports a
 * PDF to be checked against the original. openCorpusFile decides for both which files are skipped,
 * and the tests are instantiated from the corpus manifest.
 */
#include "CorpusOutputChecks.h"
#include "ExportTestDocument.h"
#include "PackageTestSupport.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVTextBox.h"
#include "model/watermarks/OVWatermark.h"
#include "model/watermarks/OVWatermarkSource.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "storage/PDFOrvelDocumentSaving.h"
#include "storage/PDFOrvelPackageReader.h"
#include "support/CorpusManifest.h"
#include "support/ExternalPDFTools.h"
#include "support/TestEnvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>

#include <functional>

namespace {

constexpr PDFDisplayBox kBoxes[] = {PDFDisplayBox::Media, PDFDisplayBox::Crop, PDFDisplayBox::Bleed,
                                    PDFDisplayBox::Trim, PDFDisplayBox::Art};

using CorpusManifest::Entry;

// What a reader sees of a document: per page its boxes, rotation, label,
// annotations and drawing objects.
struct PageSummary
{
    // Indexed by the enumerator's value, so the entries of kBoxes must have the values 0 to 4;
    // PrintTo takes slot 0 for the media box.
    std::array<QRectF, 5> boxes;
    int rotation = 0;
    QString label;
    QStringList annotations;
    QStringList objects;
    bool operator==(const PageSummary &) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it has to
// stay in the namespace of PageSummary. Without it the pages would be printed as raw bytes.
void PrintTo(const PageSummary &page, std::ostream *out)
{
    *out << "rotation " << page.rotation << ", label " << page.label.toStdString() << ", annotations "
         << page.annotations.join(',').toStdString() << ", objects " << page.objects.join(',').toStdString()
         << ", media " << page.boxes[0].x() << ' ' << page.boxes[0].y() << ' ' << page.boxes[0].width() << ' '
         << page.boxes[0].height();
}

// Formats numbers with QString's default of six significant digits, so 595.27559 becomes "595.276"
// and smaller deviations from storing the bounds do not show.
QString describe(const QString &kind, const QRectF &bounds)
{
    return QStringLiteral("%1 %2 %3 %4 %5").arg(kind).arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(
        bounds.height());
}

// Builds plain values that keep no hold on the document, so a summary taken before a save can
// still be compared after it. The order of annotations and objects counts, as they go into lists.
std::vector<PageSummary> summary(const OVPDFDocument &document)
{
    std::vector<PageSummary> pages;
    for (int index = 0; index < document.pageCount(); ++index) {
        const auto page = document.orvelPageAtIndex(index);
        PageSummary entry;
        for (PDFDisplayBox box : kBoxes)
            entry.boxes[size_t(box)] = page->boundsForBox(box);
        entry.rotation = page->rotation();
        entry.label = document.pageLabelAtIndex(index);
        for (const auto &annotation : page->annotations())
            entry.annotations.append(describe(annotation->type(), annotation->bounds()));
        for (const auto &object : page->pageObjects()) {
            // An object that is not an OVShape has no bounds to describe here, but still leaves a
            // "?", so that losing it changes the summary.
            const auto shape = std::dynamic_pointer_cast<OVShape>(object);
            entry.objects.append(shape ? describe(shape->archiveClassNames().value(0), shape->bounds())
                                       : QStringLiteral("?"));
        }
        pages.push_back(entry);
    }
    return pages;
}

// The outline as indented labels, each with the page index it leads to.
QStringList outlineSummary(const OVPDFDocument &document)
{
    QStringList lines;
    // A std::function, because the lambda has to call itself. The root is not listed; its children
    // start at depth 0.
    const std::function<void(const PDFOutline &, int)> walk = [&](const PDFOutline &item, int depth) {
        for (int index = 0; index < item.numberOfChildren(); ++index) {
            const auto child = item.childAtIndex(index);
            const auto destination = child->destination();
            // An item without a destination, or whose destination has no page, is listed with -1.
            // A "Chapter" leading to the fourth page and its child "Section" leading nowhere give
            // "Chapter -> 3" and " Section -> -1".
            const auto page = destination ? destination->page() : nullptr;
            lines.append(QString(depth, QLatin1Char(' ')) + child->label() + QStringLiteral(" -> ")
                         + QString::number(page ? document.indexForPage(page.get()) : -1));
            walk(*child, depth + 1);
        }
    };
    if (const auto root = document.outlineRoot())
        walk(*root, 0);
    return lines;
}

// Reads file into master, unlocked; says why a file cannot take part.
QString openCorpusFile(OVPDFDocument &master, const Entry &file)
{
    QString error;
    if (!master.loadFile(TestEnvironment::corpusFile(file.file), &error))
        return QStringLiteral("it does not open: ") + error;
    // The password is tried only on a locked document, and before the page count is looked at.
    if (master.isLocked() && !master.unlockWithPassword(file.password))
        return QStringLiteral("no password opens it");
    if (master.pageCount() == 0)
        return QStringLiteral("it has no pages");
    // An empty string means that the file can be used; callers skip the test on anything else.
    return {};
}

// The parameter is one manifest entry, with the file's name, its password and what its check
// should yield.
class PackageCorpusRoundTrip : public testing::TestWithParam<Entry>
{
};

// Every corpus file that opens, given a rectangle, a text box, a note and a
// text watermark, saves as a package that reads back as it was.
TEST_P(PackageCorpusRoundTrip, KeepsPagesBoxesLabelsOutlineAnnotationsAndObjects)
{
    const Entry &file = GetParam();
    PackageTestDocument edited(0);
    OVPDFDocument &master = edited.document.masterPDFDocument();
    if (const QString skipped = openCorpusFile(master, file); !skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
    QString error;
    const auto first = master.orvelPageAtIndex(0);
    // The additions are placed relative to the crop box, which need not start at the origin. With
    // a corner at (100, 50) the rectangle starts at (120, 70) and the text box at (120, 130), 20
    // above the rectangle's far edge.
    const QRectF crop = first->boundsForBox(PDFDisplayBox::Crop);
    QTextDocument text;
    text.setPlainText(QStringLiteral("Corpus"));
    first->setPageObjects(
        {std::make_shared<OVRectangle>(first.get(), QRectF(crop.topLeft() + QPointF(20, 20), QSizeF(80, 40))),
         std::make_shared<OVTextBox>(first.get(), QRectF(crop.topLeft() + QPointF(20, 80), QSizeF(80, 20)), text)});
    first->claimObjects();
    first->addAnnotation(std::make_shared<PDFAnnotationText>(QRectF(crop.center(), QSizeF(20, 20))));
    edited.held.whole().addWatermark(
        std::make_shared<OVWatermark>(QStringLiteral("DRAFT"), OVWatermarkSource(), QString(), nullptr));
    // Taken after the additions and before the save, so that the additions are part of what has to
    // come back.
    const std::vector<PageSummary> before = summary(master);
    const QStringList outline = outlineSummary(master);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Corpus.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(edited.held.whole(), path, OVSaveOperation::Save, &error))
        << error.toStdString();
    // Saving must leave the open document as it was, since the user goes on working with it.
    EXPECT_EQ(summary(master), before) << "the saved document changed";
    const ExternalPDFTools::Result check =
        ExternalPDFTools::qpdfCheck(packageEntry(path, PDFOrvelPackage::MasterName));
    // Judged by the manifest entry and not against 0, because a corpus file may itself draw
    // complaints from qpdf.
    EXPECT_TRUE(file.checksAsWellAs(check.exitCode)) << check.output.toStdString();

    PackageTestDocument reopened(0);
    ASSERT_TRUE(readPackage(path, reopened.held.whole(), &error)) << error.toStdString();
    EXPECT_EQ(summary(reopened.document.masterPDFDocument()), before);
    EXPECT_EQ(outlineSummary(reopened.document.masterPDFDocument()), outline);
    // Watermarks are not part of the page summaries and are checked apart; the size check is fatal
    // because the next lines use the first element.
    ASSERT_EQ(reopened.held.whole().watermarks().size(), 1u);
    EXPECT_EQ(reopened.held.whole().watermarks()[0]->name(), QStringLiteral("DRAFT"));
    // Its page-count variable is the reopened document's.
    EXPECT_EQ(reopened.held.whole().watermarks()[0]->variables().totalPages,
              reopened.document.masterPDFDocument().pageCount());
}

// testName has to give each entry a unique name of letters, digits and underscores, as GoogleTest
// requires.
INSTANTIATE_TEST_SUITE_P(Corpus, PackageCorpusRoundTrip, testing::ValuesIn(CorpusManifest::entries()),
                         [](const testing::TestParamInfo<Entry> &info) { return CorpusManifest::testName(info.param); });
// Where the manifest yields no entries, GoogleTest would otherwise report the suite without
// instances as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PackageCorpusRoundTrip);

// Opens a package in a process of its own, as a user's next session does:
// prints the bounds of the rectangles of its first page, one line, and
// exports it whole as a PDF.
const char *const kReopenScript = R"(
var doc = app.open(args[0]);
console.log(JSON.stringify(doc.pages[0].rectangles.map(function (r) { return r.bounds; })));
doc.export({to: args[1], exportType: "xpPD"});
)";

// Outcome of one runScript call. The status is the exit code, or -1 when the process crashed, so a
// check for 0 covers both.
struct ProcessRun
{
    int status = -1;
    QString out, err;
};

// Writes the script into folder and runs the application on it; arguments follow the script's path
// and reach it as args, here the package and then the export path.
ProcessRun runScript(const QString &folder, const QStringList &arguments)
{
    const QString script = QDir(folder).filePath(QStringLiteral("reopen.js"));
    QFile file(script);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(kReopenScript) > 0);
    // Closed before the process starts, so that the whole script is on disk when it is read.
    file.close();
    QProcess process;
    process.start(QStringLiteral(PDFORVEL_EXECUTABLE), QStringList{QStringLiteral("--script"), script} + arguments);
    // Waits without a time limit, since -1 switches off QProcess's default timeout; a large file
    // may take long to open and export.
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

class PackageCorpusReopening : public testing::TestWithParam<Entry>
{
};

// Every corpus file that opens, given a rectangle, which leaves its pages as
// they were, saves as a package that the next session opens with the
// rectangle, and exports as a file that checks as well as the original did,
// with the text of a page nobody edited.
TEST_P(PackageCorpusReopening, ReopensInANewProcessAndExports)
{
    const Entry &file = GetParam();
    PackageTestDocument edited(0);
    OVPDFDocument &master = edited.document.masterPDFDocument();
    if (const QString skipped = openCorpusFile(master, file); !skipped.isEmpty())
        GTEST_SKIP() << skipped.toStdString();
    QString error;
    const int pages = master.pageCount();
    const auto first = master.orvelPageAtIndex(0);
    const QRectF crop = first->boundsForBox(PDFDisplayBox::Crop);
    const auto rectangle =
        std::make_shared<OVRectangle>(first.get(), QRectF(crop.topLeft() + QPointF(20, 20), QSizeF(80, 40)));
    first->setPageObjects({rectangle});
    first->claimObjects();
    // Taken from the rectangle itself after the page has claimed it, so the comparison is with the
    // bounds that were saved.
    const QRectF bounds = rectangle->bounds();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Corpus.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(edited.held.whole(), path, OVSaveOperation::Save, &error))
        << error.toStdString();

    const QString exportPath = dir.filePath(QStringLiteral("Exported.pdf"));
    // The new process shares nothing with this one but the files in dir, so whatever it reports
    // must come from the package.
    const ProcessRun reopened = runScript(dir.path(), {path, exportPath});
    ASSERT_EQ(reopened.status, 0) << reopened.err.toStdString();
    const QJsonArray rectangles = QJsonDocument::fromJson(reopened.out.toUtf8()).array();
    // Output that is not a JSON array parses to an empty one and stops here, before the element is
    // read.
    ASSERT_EQ(rectangles.size(), 1) << reopened.out.toStdString();
    const QJsonArray read = rectangles[0].toArray();
    // Read back to within single precision.
    const double precision = 1e-3;
    // The bounds arrive as x, y, width and height. A coordinate of 120.1 held in single precision
    // is off by about 0.0000015, far inside the tolerance.
    EXPECT_NEAR(read[0].toDouble(), bounds.x(), precision);
    EXPECT_NEAR(read[1].toDouble(), bounds.y(), precision);
    EXPECT_NEAR(read[2].toDouble(), bounds.width(), precision);
    EXPECT_NEAR(read[3].toDouble(), bounds.height(), precision);
    const QByteArray exported = readFile(exportPath);
    const QByteArray original = readFile(TestEnvironment::corpusFile(file.file));
    // A plain qpdf rewrite of the original serves as a second yardstick, for differences that come
    // from rewriting a file at all.
    const QByteArray rewrite = qpdfRewrite(original, file.password);
    expectSoundFile(file, exported, rewrite);
    // A file of one page has none unedited: its words stay, though form
    // fields drawn anew may place them on other lines.
    const int unedited = pages > 1 ? 2 : 1;
    // Pages count from 1 here and the rectangle is on the first, so a file of five pages is
    // compared on page 2, in reading order, and a file of one page on page 1, in any order. Only
    // the original needs the password. The rewrite's text is passed as a function, so it is
    // extracted only if the comparison asks for it.
    expectSameText(pagesText(exported, unedited, unedited), pagesText(original, unedited, unedited, file.password),
                   [&] { return pagesText(rewrite, unedited, unedited); },
                   pages > 1 ? TextOrder::AsRead : TextOrder::AnyOrder);
}

INSTANTIATE_TEST_SUITE_P(Corpus, PackageCorpusReopening, testing::ValuesIn(CorpusManifest::entries()),
                         [](const testing::TestParamInfo<Entry> &info) { return CorpusManifest::testName(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PackageCorpusReopening);

} // namespace
