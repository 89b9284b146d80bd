/*
 * Exports small documents to PDF files in a test folder and judges the files by reading them back.
 * Each export test sets up an ExportTestDocument, has PDFExporter make a plan (whole document,
 * chosen pages, groups of pages, or odd and even pages) and then runs the plan, which does the
 * writing; a refused request gives no plan and an error text. The results are read mostly with
 * outside tools, qpdf for structure, encryption and outlines and pdftotext for text, so that a
 * mistake shared by the program's own writer and reader would still show. The later tests cover
 * cancelling, killing and the progress reported during a run.
 */
#include "ExportTestDocument.h"

#include "document/PDFOrvelDocument.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVTextBox.h"
#include "model/watermarks/OVWatermark.h"
#include "model/watermarks/OVWatermarkSource.h"
#include "storage/export/ExportWriteOptions.h"
#include "storage/OVNewPages.h"
#include "storage/export/PDFExporter.h"

#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTextDocument>

#include <csignal>
#include <algorithm>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One combination of passwords and restrictions; an empty string means that the password is not
// set.
struct SecurityCase {
    QString owner, user;
    bool noCopying, noPrinting;
};

// Gives qpdf's report on the encryption of a file. A null password leaves the option out, while an
// empty one is still passed on as an empty password, which is how a file with restrictions but no
// user password is opened.
QString encryptionShown(const QByteArray &pdf, const QString &password)
{
    QStringList arguments{QStringLiteral("--show-encryption")};
    if (!password.isNull())
        arguments << QStringLiteral("--password=") + password;
    return ExternalPDFTools::run(QStringLiteral("qpdf"), arguments << QStringLiteral("%in"), pdf).output;
}

// Counts exact matches, leaving the alpha byte out of the comparison; a blended or antialiased
// shade of the colour does not count.
int countPixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return count;
}

// Gives the text of one page, counted from 1: the same number serves as first and last page, and
// the final dash sends the text to standard output.
QString pageText(const QByteArray &pdf, int page)
{
    const QString number = QString::number(page);
    return ExternalPDFTools::run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("%in"),
                                  QStringLiteral("-")},
                                 pdf)
        .output;
}

// Each outline item depth first as qpdf reads it: its title, the number of
// the page it leads to and the view there.
QStringList outlineDestinations(const QByteArray &pdf, const QString &password = {})
{
    QStringList arguments{QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), QStringLiteral("%in")};
    if (!password.isEmpty())
        arguments.prepend(QStringLiteral("--password=") + password);
    const QString output = ExternalPDFTools::run(QStringLiteral("qpdf"), arguments, pdf).output;
    // Parsing starts at the first brace, so that text printed ahead of the JSON does not spoil it.
    const QJsonArray outlines =
        QJsonDocument::fromJson(output.mid(output.indexOf(QLatin1Char('{'))).toUtf8())["outlines"].toArray();
    QStringList destinations;
    // A std::function rather than auto, because the lambda has to call itself for the children of
    // an item.
    std::function<void(const QJsonArray &)> visit = [&](const QJsonArray &items) {
        for (const QJsonValue &item : items) {
            // The first entry of a destination is its page object, whose number may differ between
            // the original and the export. It is dropped and the page's position is used instead,
            // so an item reads like "Title → page 3 [\"/Fit\"]" in both files.
            QJsonArray view = item["dest"].toArray();
            view.removeFirst();
            destinations.append(item["title"].toString() + QStringLiteral(" → page ")
                                + QString::number(item["destpageposfrom1"].toInt()) + QLatin1Char(' ')
                                + QString::fromUtf8(QJsonDocument(view).toJson(QJsonDocument::Compact)));
            visit(item["kids"].toArray());
        }
    };
    visit(outlines);
    return destinations;
}

// Compares the outline read from the encrypted original with that of the export, item by item. The
// original needs its password both in the model and in qpdf; the export is read without one.
TEST(ExportPDFDocument, BookmarksNobodyChangedLeadWhereTheFileSaid)
{
    // Its bookmarks fit the page, its width, its height, a rectangle, or
    // name a point.
    const QString file = TestEnvironment::corpusFile(QStringLiteral("acrobat5-rc4-40-user-password.pdf"));
    const QByteArray original = readFile(file);
    ExportTestDocument test(original);
    ASSERT_TRUE(test.master().unlockWithPassword(QStringLiteral("view")));
    ASSERT_TRUE(run(PDFExporter(test.document, test.master()).planDocument(test.path("whole.pdf"))).succeeded());
    const QStringList read = outlineDestinations(original, QStringLiteral("view"));
    // Makes sure that the password worked and the outline was read; otherwise two empty lists
    // would compare equal and the test would prove nothing.
    ASSERT_TRUE(read.filter(QStringLiteral("[\"/Fit\"]")).size() > 0);
    EXPECT_EQ(outlineDestinations(readFile(test.path("whole.pdf"))), read);
}

// Puts a text box, a rectangle, a label and a watermark on a document of two pages and looks for
// their words as text in the file. Words that pdftotext can find, together with an empty list of
// images, show that the pages were not turned into pictures.
TEST(ExportPDFDocument, ObjectsWatermarkAndLabelGoOutAsVectorsAndTheGridStaysOnScreen)
{
    ExportTestDocument test(2);
    const std::shared_ptr<OVPDFPage> page = test.master().orvelPageAtIndex(0);
    page->addShape(std::make_shared<OVTextBox>(page.get(), QRectF(100, 500, 300, 60), QTextDocument("ORVELBOX")));
    page->addShape(std::make_shared<OVRectangle>(page.get(), QRectF(100, 200, 200, 100)));
    page->setLabel(QStringLiteral("ORVELLABEL"));
    test.held.whole().storeFlag(OVPersistentFlag::PageLabelMode, 1);
    test.held.whole().addWatermark(
        std::make_shared<OVWatermark>(QStringLiteral("ORVELMARK"), OVWatermarkSource(), QString(), nullptr));
    PDFOrvelDocumentSettings &settings = test.document.settings();
    // The grid gets a pure green that nothing else on the page uses, so that a single pixel of it
    // in the rendered export would give the grid away.
    settings.showGrid = true;
    settings.gridSize = QSizeF(36, 36);
    settings.gridSizeColor = settings.gridStepColor = QColor(0, 255, 0);

    QString error;
    const ExportResult result =
        run(PDFExporter(test.document, test.master()).planDocument(test.path("out.pdf"), &error), error);
    ASSERT_TRUE(result.succeeded()) << result.errorMessage.toStdString();
    const QByteArray written = readFile(test.path("out.pdf"));
    EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0);
    const QStringList images =
        ExternalPDFTools::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral("%in")}, written)
            .output.split('\n', Qt::SkipEmptyParts);
    // pdfimages prints two heading lines even when it finds no image, so two lines in all mean
    // none.
    EXPECT_EQ(images.size(), 2) << images.join('\n').toStdString(); // the two heading lines
    const QString first = pageText(written, 1);
    for (const char *expected : {"Page 1", "ORVELBOX", "ORVELMARK", "ORVELLABEL"})
        EXPECT_TRUE(first.contains(expected)) << expected << " in " << first.toStdString();
    // The watermark belongs to the whole document, so the second page carries it too, although no
    // object was added there.
    EXPECT_TRUE(pageText(written, 2).contains("ORVELMARK"));
    EXPECT_EQ(countPixelsOf(ExternalPDFTools::render(written, 1), qRgb(0, 255, 0)), 0);
    // The mode for drawing to an external target must be off again after the run, since the same
    // document goes on being shown in the window.
    EXPECT_FALSE(test.held.whole().renderTargetIsExternal());
}

// Draws the same page through the window's code and through the export, then probes both pictures
// at the same points. A watermark or label placed by the media box instead of the crop box would
// be 100 points off.
TEST(ExportPDFDocument, WatermarksAndLabelsSitWhereTheWindowShowsThemInsideTheCropBox)
{
    // A page whose crop box lies inside its media box, shown by its crop box.
    ExportTestDocument test(PDFFixtures::rawPDF({"<< /Type /Catalog /Pages 2 0 R >>",
                                                 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] "
                                                 "/CropBox [100 100 300 300] >>"}));
    test.held.whole().setDisplayBox(int(PDFDisplayBox::Crop));
    QImage square(40, 40, QImage::Format_RGB32);
    square.fill(Qt::black);
    // 2835 dots per metre is 72 per inch, so the 40 pixel square covers 40 points and fills 0 to
    // 40 both ways from the lower left corner of the crop box.
    square.setDotsPerMeterX(2835);
    square.setDotsPerMeterY(2835);
    auto watermark =
        std::make_shared<OVWatermark>(QStringLiteral("corner"), OVWatermarkSource::image(square), QString(), nullptr);
    watermark->setAlignment(OVWatermarkAlignment::BottomLeft);
    test.held.whole().addWatermark(watermark);
    // A row of wide, heavy letters, so that a scan along one line of pixels is sure to cross ink.
    test.master().orvelPageAtIndex(0)->setLabel(QStringLiteral("MMMMMMMM"));
    test.held.whole().storeFlag(OVPersistentFlag::PageLabelMode, 1);
    test.document.settings().pageLabelOddPagesJustification = 1;
    test.document.settings().pageLabelFontSize = 24;

    const QImage window =
        test.master().orvelPageAtIndex(0)->imageRepresentationForBoxDPIFactor(PDFDisplayBox::Crop, 1);
    ASSERT_TRUE(run(PDFExporter(test.document, test.master()).planDocument(test.path("out.pdf"))).succeeded());
    // At 72 dots per inch one pixel is one point, so the crop box from 100 to 300 gives a picture
    // of 200 by 200, and the same coordinates serve for both pictures.
    const QImage exported = ExternalPDFTools::renderCropBox(readFile(test.path("out.pdf")), 1, 72);
    ASSERT_EQ(exported.size(), QSize(200, 200));
    const auto dark = [](const QImage &image, double x, double y) {
        return qGray(ExternalPDFTools::colorAt(image.convertToFormat(QImage::Format_RGB32), x, y).rgb()) < 96;
    };
    // Points in the crop box's frame: the watermark at its lower left, the
    // label's letters along its top right.
    int labelInk = 0;
    for (int x = 100; x < 198; ++x)
        labelInk += dark(window, x, 190);
    ASSERT_GT(labelInk, 0) << "the window shows the label";
    // The middle of the square and two points near its corners, all within its 40 points; together
    // they show its size as well as its place.
    for (const QPointF &point : {QPointF(20, 20), QPointF(5, 35), QPointF(35, 5)}) {
        EXPECT_TRUE(dark(window, point.x(), point.y())) << point.x() << ", " << point.y();
        EXPECT_TRUE(dark(exported, point.x(), point.y())) << point.x() << ", " << point.y();
    }
    int exportedLabelInk = 0;
    for (int x = 100; x < 198; ++x)
        exportedLabelInk += dark(exported, x, 190);
    // Half the window's count is enough, because two renderers smooth the edges of letters
    // differently and the number of dark pixels need not agree.
    EXPECT_GT(exportedLabelInk, labelInk / 2);
}

// Labels stay with their pages when the document changes. Without its first page the document
// starts at ii instead of counting from i again, and the blank page added at the end, which has no
// label of its own in the source, shows its position, 5.
TEST(ExportPDFDocument, TheFileLabelsItsPagesAsTheWindowDoes)
{
    // Front matter i, ii, then 1, 2, 3.
    QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R /PageLabels << /Nums [0 << /S /r >> 2 << /S /D >>] >> >>",
                              "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R] /Count 5 "
                              "/MediaBox [0 0 200 200] >>"};
    // The pages have no size of their own and inherit the MediaBox of the page tree's root.
    for (int page = 0; page < 5; ++page)
        objects.append("<< /Type /Page /Parent 2 0 R >>");
    ExportTestDocument test(PDFFixtures::rawPDF(objects));
    const auto shownLabels = [](const PDFDocument &document) {
        QStringList labels;
        for (int index = 0; index < document.pageCount(); ++index)
            labels.append(document.pageAtIndex(index)->label());
        return labels;
    };
    test.master().removePageAtIndex(0);
    test.master().insertPageAtIndex(OVNewPages::blankPages(1, QSizeF(200, 200)).first(), test.master().pageCount());
    // Settles what the window shows before exporting, so that a failure further down can be blamed
    // on the export.
    ASSERT_EQ(shownLabels(test.master()), (QStringList{"ii", "1", "2", "3", "5"}));

    const PDFExporter exporter(test.document, test.master());
    ASSERT_TRUE(run(exporter.planDocument(test.path("whole.pdf"))).succeeded());
    // Indexes 0 and 2 are the pages labelled ii and 2. The file must say so itself, because its
    // pages would otherwise count as 1 and 2.
    ASSERT_TRUE(run(exporter.planPages({0, 2}, test.path("pages.pdf"))).succeeded());
    const struct {
        const char *file;
        QStringList labels;
    } cases[] = {{"whole.pdf", {"ii", "1", "2", "3", "5"}}, {"pages.pdf", {"ii", "2"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // Read back with the program's own reader, which has just the written bytes to take the
        // labels from.
        const auto written = PDFDocument::makeWithData(readFile(test.path(c.file)));
        ASSERT_TRUE(written);
        EXPECT_EQ(shownLabels(*written), c.labels);
    }
}

// The written file says by what and when it was written, not what its
// source said; the document keeps its own.
TEST(ExportPDFDocument, TheCreatorProducerAndDateAreSetOnTheWrittenFileOnly)
{
    // The source names a producer and a date in its /Info dictionary but no creator, so the test
    // covers replacing an entry as well as adding one.
    ExportTestDocument test(PDFFixtures::rawPDF({"<< /Type /Catalog /Pages 2 0 R >>",
                                                 "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>",
                                                 "<< /Producer (Old Distiller) /ModDate (D:20030201100000Z) >>"},
                                                "/Info 4 0 R"));
    // The version is set for the whole application, and is part of the creator and producer
    // expected below.
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8"));
    // Dates in a PDF hold whole seconds, so the one written may come out a fraction earlier than
    // the clock read here; the second taken off allows for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(run(PDFExporter(test.document, test.master()).planDocument(test.path("out.pdf"))).succeeded());
    const auto written = PDFDocument::makeWithData(readFile(test.path("out.pdf")));
    ASSERT_TRUE(written);
    const QVariantMap info = written->documentAttributes();
    EXPECT_EQ(info.value(PDFDocumentCreatorAttribute).toString(), "PDFOrvel 9.8");
    EXPECT_EQ(info.value(PDFDocumentProducerAttribute).toString(), "PDFOrvel 9.8");
    EXPECT_GE(info.value(PDFDocumentModificationDateAttribute).toDateTime(), before);
    const QVariantMap own = test.master().documentAttributes();
    EXPECT_NE(own.value(PDFDocumentCreatorAttribute).toString(), "PDFOrvel 9.8");
    EXPECT_EQ(own.value(PDFDocumentProducerAttribute).toString(), "Old Distiller");
    // Setting the attributes for the file must not count as a change to the document, or an export
    // would leave it asking to be saved.
    EXPECT_FALSE(test.master().isDirty());
}

// Both exports withhold what the document withholds, whichever passwords
// are set, and every password set opens the file.
TEST(ExportPDFSecurity, PasswordsOpenTheFileAndPermissionsAreThoseAsked)
{
    // The table includes restrictions with no password at all, which still have to encrypt the
    // file, and no settings at all, which must leave it plain.
    const QList<SecurityCase> cases{{"", "", false, false},     {"owner", "", true, false}, {"", "user", false, true},
                                    {"owner", "user", true, true}, {"", "", true, true},     {"owner", "", false, false}};
    for (const SecurityCase &c : cases) {
        // With three pages, the whole export and the one of two pages give different counts, which
        // the last check uses to tell them apart.
        ExportTestDocument test(3);
        PDFOrvelDocumentSettings &settings = test.document.settings();
        settings.masterPassword = c.owner;
        settings.userPassword = c.user;
        settings.disallowsCopying = c.noCopying;
        settings.disallowsPrinting = c.noPrinting;
        const PDFExporter exporter(test.document, test.master());
        ASSERT_TRUE(run(exporter.planDocument(test.path("whole.pdf"))).succeeded());
        ASSERT_TRUE(run(exporter.planPages({2, 0}, test.path("pages.pdf"))).succeeded());
        const std::string name = (c.owner + "/" + c.user).toStdString() + (c.noCopying ? " no copying" : "")
                                 + (c.noPrinting ? " no printing" : "");
        for (const QString &file : {QStringLiteral("whole.pdf"), QStringLiteral("pages.pdf")}) {
            const QByteArray written = readFile(test.path(file));
            // A PDF can state permissions in its encryption dictionary alone, so a restriction
            // without any password is enough to require encryption.
            const bool encrypted = !c.owner.isEmpty() || !c.user.isEmpty() || c.noCopying || c.noPrinting;
            const QString asUser = encryptionShown(written, c.user);
            EXPECT_EQ(asUser.contains("File is not encrypted"), !encrypted) << name << asUser.toStdString();
            if (!encrypted)
                continue;
            // Revision 6 is the AES-256 encryption of PDF 2.0.
            EXPECT_TRUE(asUser.contains("R = 6")) << name;
            // Checked in both directions: a restriction asked for must be there, and one not asked
            // for must not.
            EXPECT_EQ(asUser.contains("extract for any purpose: not allowed"), c.noCopying) << name;
            EXPECT_EQ(asUser.contains("print high resolution: not allowed"), c.noPrinting) << name;
            // With a user password set, qpdf must fail to open the file when it is given none.
            if (!c.user.isEmpty()) {
                EXPECT_NE(ExternalPDFTools::run("qpdf", {"--show-npages", "%in"}, written).exitCode, 0) << name;
            }
            // qpdf tells the two kinds of password apart, so this shows that the owner's was
            // stored as such and does not merely open the file.
            if (!c.owner.isEmpty()) {
                const QString asOwner = encryptionShown(written, c.owner);
                EXPECT_TRUE(asOwner.contains("Supplied password is owner password")) << name;
            }
            // Opens the file with the user password, or with the owner's where no user password is
            // set. With neither, the empty password must do.
            EXPECT_EQ(ExternalPDFTools::run("qpdf", {"--password=" + (c.user.isEmpty() ? c.owner : c.user),
                                                     "--show-npages", "%in"},
                                            written)
                          .output.trimmed(),
                      file == "whole.pdf" ? "3" : "2")
                << name;
        }
    }
}

// PDF readers lift the restrictions for whoever opens a file with its owner password, so that
// password must be neither missing nor equal to the user's.
TEST(ExportPDFSecurity, RestrictionsWithoutAnOwnerPasswordGetAnOwnerPasswordNobodyKnows)
{
    ExportSecurity security;
    security.userPassword = QStringLiteral("user");
    security.disallowsPrinting = true;
    const QVariantMap first = ExportWriteOptions::forSecurity(security);
    const QString owner = first.value(PDFDocumentOwnerPasswordOption).toString();
    EXPECT_GE(owner.size(), 16);
    EXPECT_NE(owner, security.userPassword);
    // A second call with the same settings must give another password; a constant one would be the
    // same in each file exported this way.
    EXPECT_NE(ExportWriteOptions::forSecurity(security).value(PDFDocumentOwnerPasswordOption).toString(), owner);
}

// The selection is treated as a set in document order: {3, 1, 3} gives two pages, Page 2 and then
// Page 4, not three in the order asked.
TEST(ExportPDFPages, SelectedPagesAreWrittenInOrderAndAnEmptySelectionIsRefused)
{
    ExportTestDocument test(5);
    const PDFExporter exporter(test.document, test.master());
    ASSERT_TRUE(run(exporter.planPages({3, 1, 3}, test.path("pages.pdf"))).succeeded());
    const QByteArray written = readFile(test.path("pages.pdf"));
    EXPECT_EQ(pageCountOf(written), 2);
    EXPECT_TRUE(pageText(written, 1).contains("Page 2"));
    EXPECT_TRUE(pageText(written, 2).contains("Page 4"));
    // Five pages have the indexes 0 to 4, so 5 lies just past the end. One bad index refuses the
    // whole selection, even beside a good one like 0.
    for (const QList<int> &indexes : {QList<int>{}, QList<int>{0, 5}, QList<int>{-1}}) {
        QString error;
        EXPECT_FALSE(exporter.planPages(indexes, test.path("none.pdf"), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // Refusal comes at planning, before any file is created, so the earlier export is still alone
    // in the folder.
    EXPECT_EQ(test.writtenNames(), QStringList{"pages.pdf"});
}

// Ten pages by four make files that start at pages 1, 5 and 9, the last with the two pages left
// over. The first page's text is checked against the name, so a right name on the wrong pages
// would fail.
TEST(ExportPDFExplode, GroupsOfPagesGoToFilesNamedByTheirPages)
{
    ExportTestDocument test(10);
    ExplodeNaming naming;
    naming.basePath = test.path("Book.pdf");
    naming.pagesPerFile = 4;
    const ExportResult result = run(PDFExporter(test.document, test.master()).planExplode(naming));
    ASSERT_TRUE(result.succeeded()) << result.errorMessage.toStdString();
    EXPECT_EQ(test.writtenNames(), (QStringList{"Book 1-4.pdf", "Book 5-8.pdf", "Book 9-10.pdf"}));
    const QList<std::pair<QString, int>> expected{{"Book 1-4.pdf", 1}, {"Book 5-8.pdf", 5}, {"Book 9-10.pdf", 9}};
    for (const auto &[name, firstPage] : expected) {
        const QByteArray written = readFile(test.path(name));
        EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0) << name.toStdString();
        EXPECT_EQ(pageCountOf(written), firstPage == 9 ? 2 : 4) << name.toStdString();
        EXPECT_TRUE(pageText(written, 1).contains(QStringLiteral("Page %1").arg(firstPage))) << name.toStdString();
    }
}

// Two pages share the label A/B. The slash becomes a dash, and the second page gets a (2), since
// the same path twice would let its file replace the first. In the sorted list (2) comes ahead, as
// a space sorts before a dot.
TEST(ExportPDFExplode, RepeatedLabelsStillGiveOneFilePerGroup)
{
    ExportTestDocument test(3);
    for (int index = 0; index < 3; ++index)
        test.master().orvelPageAtIndex(index)->setLabel(index < 2 ? QStringLiteral("A/B") : QStringLiteral("C"));
    ExplodeNaming naming;
    naming.basePath = test.path("Book");
    naming.firstFileNumber = ExplodeNaming::NamedByPageLabels;
    const ExportResult result = run(PDFExporter(test.document, test.master()).planExplode(naming));
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(test.writtenNames(), (QStringList{"Book A-B (2).pdf", "Book A-B.pdf", "Book C.pdf"}));
    EXPECT_TRUE(pageText(readFile(test.path("Book A-B (2).pdf")), 1).contains("Page 2"));
}

TEST(ExportPDFExplode, FewerThanOnePagePerFileIsRefused)
{
    ExportTestDocument test(2);
    ExplodeNaming naming;
    naming.basePath = test.path("Book");
    // Zero and a negative number are both turned down when planning, with a reason given.
    for (const int pages : {0, -3}) {
        naming.pagesPerFile = pages;
        QString error;
        EXPECT_FALSE(PDFExporter(test.document, test.master()).planExplode(naming, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(test.writtenNames().isEmpty());
}

// Cancels once half of the progress is reached and expects the folder to be as empty as before,
// including any file finished by then.
TEST(ExportPDFExplode, ACancelledExplodeLeavesNoFiles)
{
    ExportTestDocument test(6);
    ExplodeNaming naming;
    naming.basePath = test.path("Book");
    std::optional<PDFExportPlan> plan = PDFExporter(test.document, test.master()).planExplode(naming);
    ASSERT_TRUE(plan);
    // The callback has to cancel the very object it is built into, so it goes through a pointer
    // that is filled in once the object exists. It must be set before the run, which calls the
    // callback.
    ExportProgress *self = nullptr;
    ExportProgress progress([&](const QString &, const QString &, int done, int total) {
        if (done >= total / 2)
            self->cancel();
    });
    self = &progress;
    const ExportResult result = plan->run(progress);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.writtenFiles.isEmpty());
    EXPECT_TRUE(test.writtenNames().isEmpty());
    // Hidden entries are listed as well, so a temporary file left under a dotted name would be
    // found too.
    EXPECT_TRUE(QDir(test.out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// Files already there from an earlier explode are replaced as the run goes:
// whenever it is killed, each path holds its old file or a whole new one.
TEST(ExportPDFExplode, AKilledExplodeLeavesOnlyWholeFiles)
{
    // One page per file gives 30 files, enough for the run to be stopped well before its end.
    ExportTestDocument test(30);
    ExplodeNaming naming;
    naming.basePath = test.path("Book");
    const QByteArray older("an older file of the same name");
    // Two paths that the run will write to are taken beforehand, one reached early and one late,
    // so that a file may be found either replaced or untouched.
    for (const char *name : {"Book 2.pdf", "Book 20.pdf"}) {
        QFile file(test.path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(older) == older.size());
    }
    std::optional<PDFExportPlan> plan = PDFExporter(test.document, test.master()).planExplode(naming);
    ASSERT_TRUE(plan);
    // The plan is made before the fork, so the child has it ready. The parent never runs its own
    // copy; it just watches the folder.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Slow enough to be killed part way.
        ExportProgress progress([](const QString &, const QString &, int, int) { usleep(5000); });
        plan->run(progress);
        // _exit ends the child without destructors or exit handlers, so that it neither goes on
        // with the other tests nor cleans up what the parent is still using.
        _exit(0);
    }
    const QStringList before = test.writtenNames();
    // Waits until four more names have appeared, or for about five seconds of sleep at most.
    // Replacing one of the older files adds no name, so at least four new files have been written
    // by then.
    for (int tries = 0; tries < 5000 && test.writtenNames().size() < before.size() + 4; ++tries)
        usleep(1000);
    // SIGKILL can't be caught, so the child has no chance to tidy up. Waiting for its end makes
    // sure that nothing more is written while the folder is read.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const QStringList left = test.writtenNames();
    // The two limits prove that the kill came in the middle of the run; outside them the checks
    // below would say nothing about an interrupted one.
    ASSERT_GT(left.size(), before.size()) << "killed before it wrote a file";
    ASSERT_LT(left.size(), 30) << "killed after it wrote every file";
    for (const QString &name : left) {
        const QByteArray written = readFile(test.path(name));
        // An older file must be unchanged to the byte. Whatever else is there has to be a sound
        // PDF of one page, so a file cut short would fail.
        if (written == older)
            continue;
        EXPECT_EQ(ExternalPDFTools::qpdfCheck(written).exitCode, 0) << name.toStdString();
        EXPECT_EQ(pageCountOf(written), 1) << name.toStdString();
    }
}

// The bar moves with the pages placed and with the objects of each file
// written after them, in one file as across many, never goes back and ends
// full.
TEST(ExportPDFProgress, CountsThePagesOfAllFilesAndTheirWriting)
{
    // Four pages go out once as one file and once as two files of two pages.
    ExportTestDocument test(4);
    ExplodeNaming naming;
    naming.basePath = test.path("Book");
    naming.pagesPerFile = 2;
    const PDFExporter exporter(test.document, test.master());
    struct {
        const char *name;
        std::optional<PDFExportPlan> plan;
    } cases[] = {
        {"one file", exporter.planDocument(test.path("Book.pdf"))},
        {"two files", exporter.planExplode(naming)},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.plan);
        QList<int> steps;
        QSet<int> totals;
        QStringList details;
        ExportProgress progress([&](const QString &, const QString &detail, int done, int total) {
            totals.insert(total);
            steps.append(done);
            details.append(detail);
        });
        ASSERT_TRUE(c.plan->run(progress).succeeded());
        // The total must be the same in each report, since a total that changed on the way would
        // make the bar jump even if the count itself only grew.
        ASSERT_EQ(totals.size(), 1);
        // Equal neighbours pass, so a report may change its text without moving on; a smaller
        // number after a larger one fails.
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
        EXPECT_EQ(steps.last(), *totals.begin());
        // Searched from the back, this finds the last report about a page. What lies between the
        // end of the list and it was reported after the last page was placed, and must include
        // more than one step of post-processing.
        const auto lastPage = std::find_if(details.rbegin(), details.rend(), [](const QString &detail) {
            return detail.startsWith(QLatin1String("Writing page"));
        });
        ASSERT_NE(lastPage, details.rend());
        EXPECT_GT(std::count(details.rbegin(), lastPage, QStringLiteral("Post-processing")), 1)
            << "the bar moves while the last file is written";
    }
}

// Five pages split into 1, 3, 5 and 2, 4. A name that already carries a mark loses it before the
// new ones are added, and a document of one page gives no file for the even pages, rather than an
// empty one.
TEST(ExportPDFEvenOdd, OddAndEvenFilesHoldThePagesOfTheirNumbers)
{
    const QList<std::tuple<int, QString, QStringList>> cases{
        {5, "Split Book.pdf", {"Split Book [Even Pages].pdf", "Split Book [Odd Pages].pdf"}},
        {5, "Book [Odd Pages].pdf", {"Book [Even Pages].pdf", "Book [Odd Pages].pdf"}},
        {1, "Book.pdf", {"Book [Odd Pages].pdf"}}};
    for (const auto &[pages, chosen, names] : cases) {
        ExportTestDocument test(pages);
        ASSERT_TRUE(run(PDFExporter(test.document, test.master()).planEvenOdd(test.path(chosen))).succeeded());
        EXPECT_EQ(test.writtenNames(), names) << chosen.toStdString();
        for (const QString &name : names) {
            const bool odd = name.contains("Odd");
            const QByteArray written = readFile(test.path(name));
            const int count = pageCountOf(written);
            // Rounding up gives the odd pages: 5 pages make 3 odd and 2 even. Page 2 of the odd
            // file is then the original's page 3, and page 2 of the even file its page 4.
            EXPECT_EQ(count, odd ? (pages + 1) / 2 : pages / 2);
            for (int page = 1; page <= count; ++page)
                EXPECT_TRUE(pageText(written, page).contains(QStringLiteral("Page %1").arg(odd ? 2 * page - 1 : 2 * page)))
                    << name.toStdString() << " " << page;
        }
    }
}

} // namespace
