#include "ExportTestDocument.h"

#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVTextBox.h"
#include "model/watermarks/OVWatermark.h"
#include "storage/export/ExportWriteOptions.h"
#include "storage/export/PDFExporter.h"

#include <QCoreApplication>
#include <QTextDocument>

namespace {

struct SecurityCase {
    QString owner, user;
    bool noCopying, noPrinting;
};

QString encryptionShown(const QByteArray &pdf, const QString &password)
{
    QStringList arguments{QStringLiteral("--show-encryption")};
    if (!password.isNull())
        arguments << QStringLiteral("--password=") + password;
    return ExternalPDFTools::run(QStringLiteral("qpdf"), arguments << QStringLiteral("%in"), pdf).output;
}

int countPixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return count;
}

QString pageText(const QByteArray &pdf, int page)
{
    const QString number = QString::number(page);
    return ExternalPDFTools::run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("%in"),
                                  QStringLiteral("-")},
                                 pdf)
        .output;
}

TEST(ExportPDFDocument, ObjectsWatermarkAndLabelGoOutAsVectorsAndTheGridStaysOnScreen)
{
    ExportTestDocument test(2);
    const std::shared_ptr<OVPDFPage> page = test.master().orvelPageAtIndex(0);
    page->addShape(std::make_shared<OVTextBox>(page.get(), QRectF(100, 500, 300, 60), QTextDocument("ORVELBOX")));
    page->addShape(std::make_shared<OVRectangle>(page.get(), QRectF(100, 200, 200, 100)));
    page->setLabel(QStringLiteral("ORVELLABEL"));
    test.document.storeFlag(OVPersistentFlag::PageLabelMode, 1);
    test.document.watermarks().push_back(
        std::make_shared<OVWatermark>(QStringLiteral("ORVELMARK"), OVWatermarkSource(), QString(), nullptr));
    PDFOrvelDocumentSettings &settings = test.document.settings();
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
    EXPECT_EQ(images.size(), 2) << images.join('\n').toStdString(); // the two heading lines
    const QString first = pageText(written, 1);
    for (const char *expected : {"Page 1", "ORVELBOX", "ORVELMARK", "ORVELLABEL"})
        EXPECT_TRUE(first.contains(expected)) << expected << " in " << first.toStdString();
    EXPECT_TRUE(pageText(written, 2).contains("ORVELMARK"));
    EXPECT_EQ(countPixelsOf(ExternalPDFTools::render(written, 1), qRgb(0, 255, 0)), 0);
    EXPECT_FALSE(test.document.renderTargetIsExternal());
}

TEST(ExportPDFDocument, TheCreatorIsSetOnTheWrittenFileOnly)
{
    ExportTestDocument test(1);
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8"));
    ASSERT_TRUE(run(PDFExporter(test.document, test.master()).planDocument(test.path("out.pdf"))).succeeded());
    const auto written = PDFDocument::makeWithData(readFile(test.path("out.pdf")));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->documentAttributes().value(PDFDocumentCreatorAttribute).toString(), "PDFOrvel 9.8");
    EXPECT_NE(test.master().documentAttributes().value(PDFDocumentCreatorAttribute).toString(), "PDFOrvel 9.8");
    EXPECT_FALSE(test.master().isDirty());
}

// Both exports withhold what the document withholds, whichever passwords
// are set, and every password set opens the file.
TEST(ExportPDFSecurity, PasswordsOpenTheFileAndPermissionsAreThoseAsked)
{
    const QList<SecurityCase> cases{{"", "", false, false},     {"owner", "", true, false}, {"", "user", false, true},
                                    {"owner", "user", true, true}, {"", "", true, true},     {"owner", "", false, false}};
    for (const SecurityCase &c : cases) {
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
            const bool encrypted = !c.owner.isEmpty() || !c.user.isEmpty() || c.noCopying || c.noPrinting;
            const QString asUser = encryptionShown(written, c.user);
            EXPECT_EQ(asUser.contains("File is not encrypted"), !encrypted) << name << asUser.toStdString();
            if (!encrypted)
                continue;
            EXPECT_TRUE(asUser.contains("R = 6")) << name;
            EXPECT_EQ(asUser.contains("extract for any purpose: not allowed"), c.noCopying) << name;
            EXPECT_EQ(asUser.contains("print high resolution: not allowed"), c.noPrinting) << name;
            if (!c.user.isEmpty()) {
                EXPECT_NE(ExternalPDFTools::run("qpdf", {"--show-npages", "%in"}, written).exitCode, 0) << name;
            }
            if (!c.owner.isEmpty()) {
                const QString asOwner = encryptionShown(written, c.owner);
                EXPECT_TRUE(asOwner.contains("Supplied password is owner password")) << name;
            }
            EXPECT_EQ(ExternalPDFTools::run("qpdf", {"--password=" + (c.user.isEmpty() ? c.owner : c.user),
                                                     "--show-npages", "%in"},
                                            written)
                          .output.trimmed(),
                      file == "whole.pdf" ? "3" : "2")
                << name;
        }
    }
}

TEST(ExportPDFSecurity, RestrictionsWithoutAnOwnerPasswordGetAnOwnerPasswordNobodyKnows)
{
    PDFOrvelDocumentSettings settings;
    settings.userPassword = QStringLiteral("user");
    settings.disallowsPrinting = true;
    const QVariantMap first = ExportWriteOptions::forSettings(settings);
    const QString owner = first.value(PDFDocumentOwnerPasswordOption).toString();
    EXPECT_GE(owner.size(), 16);
    EXPECT_NE(owner, settings.userPassword);
    EXPECT_NE(ExportWriteOptions::forSettings(settings).value(PDFDocumentOwnerPasswordOption).toString(), owner);
}

TEST(ExportPDFPages, SelectedPagesAreWrittenInOrderAndAnEmptySelectionIsRefused)
{
    ExportTestDocument test(5);
    const PDFExporter exporter(test.document, test.master());
    ASSERT_TRUE(run(exporter.planPages({3, 1, 3}, test.path("pages.pdf"))).succeeded());
    const QByteArray written = readFile(test.path("pages.pdf"));
    EXPECT_EQ(pageCountOf(written), 2);
    EXPECT_TRUE(pageText(written, 1).contains("Page 2"));
    EXPECT_TRUE(pageText(written, 2).contains("Page 4"));
    for (const QList<int> &indexes : {QList<int>{}, QList<int>{0, 5}, QList<int>{-1}}) {
        QString error;
        EXPECT_FALSE(exporter.planPages(indexes, test.path("none.pdf"), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(test.writtenNames(), QStringList{"pages.pdf"});
}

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
    for (const int pages : {0, -3}) {
        naming.pagesPerFile = pages;
        QString error;
        EXPECT_FALSE(PDFExporter(test.document, test.master()).planExplode(naming, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(test.writtenNames().isEmpty());
}

TEST(ExportPDFExplode, ACancelledExplodeLeavesNoFiles)
{
    ExportTestDocument test(6);
    ExplodeNaming naming;
    naming.basePath = test.path("Book");
    std::optional<PDFExportPlan> plan = PDFExporter(test.document, test.master()).planExplode(naming);
    ASSERT_TRUE(plan);
    ExportProgress *self = nullptr;
    ExportProgress progress([&](const QString &, const QString &, int done, int) {
        if (done == 3)
            self->cancel();
    });
    self = &progress;
    const ExportResult result = plan->run(progress);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.writtenFiles.isEmpty());
    EXPECT_TRUE(test.writtenNames().isEmpty());
    EXPECT_TRUE(QDir(test.out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// The bar moves with the pages written, in one file as across many, and
// never goes back.
TEST(ExportPDFProgress, CountsThePagesOfAllFiles)
{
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
        ExportProgress progress([&](const QString &, const QString &, int done, int total) {
            EXPECT_EQ(total, 4);
            steps.append(done);
        });
        ASSERT_TRUE(c.plan->run(progress).succeeded());
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
        EXPECT_EQ(steps.last(), 3) << "the last page is written with three before it";
    }
}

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
            EXPECT_EQ(count, odd ? (pages + 1) / 2 : pages / 2);
            for (int page = 1; page <= count; ++page)
                EXPECT_TRUE(pageText(written, page).contains(QStringLiteral("Page %1").arg(odd ? 2 * page - 1 : 2 * page)))
                    << name.toStdString() << " " << page;
        }
    }
}

} // namespace
