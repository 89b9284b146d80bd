#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFImageSize.h"
#include "platform/pdf/PDFLaunchRendering.h"
#include "platform/pdf/PDFLeasePool.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageDrawing.h"
#include "platform/pdf/PDFRenderProcess.h"
#include "platform/pdf/PDFSource.h"
#include "support/HostilePDFFixtures.h"
#include "support/OpenedDocument.h"
#include "support/PDFFixtures.h"
#include "support/RenderProcesses.h"
#include "support/RenderTimeLimit.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <future>

#include <csignal>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The content of a 200 × 200 point page drawn at 72 dpi on white, and
// whether it was drawn.
std::pair<bool, QImage> drawnContent(const PDFPageDrawing &drawing, const std::atomic_bool *cancelled = nullptr)
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, 200);
    painter.scale(1, -1);
    const bool drawn = drawing.drawContent(&painter, cancelled);
    return {drawn, image};
}

bool isBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

struct Counted {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};

// A 200 × 200 point page whose render copy is not the file itself: turned
// a quarter, or with a form field, which only the render copy hides.
QList<QByteArray> filesUnlikeTheirRenderCopies()
{
    const QByteArray square = "0 0 100 100 re f";
    const QByteArray appearance = "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Length "
                                  + QByteArray::number(square.size()) + " >>\nstream\n" + square + "\nendstream";
    return {
        PDFFixtures::rawPDF({"<< /Type /Catalog /Pages 2 0 R >>",
                             "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Rotate 90 /Contents 4 0 R >>",
                             PDFFixtures::stream("0 0 50 200 re f")}),
        PDFFixtures::rawPDF({"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> >>",
                             "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>",
                             "<< /Type /Annot /Subtype /Widget /FT /Tx /T (field) /Rect [0 0 100 100] /P 3 0 R"
                             " /AP << /N 5 0 R >> >>",
                             appearance}),
    };
}

QImage contentOf(const QByteArray &file)
{
    auto document = openedDocument(file);
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);
    page->setDisplaysAnnotations(false);
    return page->imageForBox(PDFDisplayBox::Media, 72);
}

// A PDF of one page of the size given in points, drawn by content.
QByteArray onePagePDF(int width, int height, const QByteArray &content)
{
    return PDFFixtures::rawPDF({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(width) + ' ' +
                                    QByteArray::number(height) + "] /Contents 4 0 R >>",
                                PDFFixtures::stream(content)});
}

// bytes opened as the application opens the file it is launched on: its
// render process started on the file first, then taken over by the document.
std::unique_ptr<PDFDocument> openedAtLaunch(const QByteArray &bytes, const QTemporaryDir &folder)
{
    QFile onDisk(folder.filePath(QStringLiteral("launch.pdf")));
    if (!onDisk.open(QIODevice::WriteOnly) || onDisk.write(bytes) != bytes.size())
        return nullptr;
    onDisk.close();
    PDFLaunchRendering::start(onDisk.fileName());
    PDFSource::setPreparesRenderingOnOpening(true);
    std::unique_ptr<PDFDocument> document = openedDocument(bytes);
    PDFSource::setPreparesRenderingOnOpening(false);
    return document;
}

// The most memory the process has held, in MiB; -1 when it cannot be read.
int peakMebibytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return int(line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024);
    }
    return -1;
}

} // namespace

// Each opens, gives its text, and shows its page, or a blank one when the
// page cannot be drawn within the time limit, never part of it.
TEST(RenderProcessHostileFile, EachOpensAndShowsItsPageOrABlankOne)
{
    const RenderTimeLimit limit(1s);
    const struct {
        QByteArray data;
        bool drawn;
    } cases[] = {
        // The render copy carries no form: the field tree is never walked.
        {HostilePDFFixtures::sharedKidsFormTreePDF(), true},
        {HostilePDFFixtures::hugeDashPDF(), false},
        {HostilePDFFixtures::absurdlyScaledMaskPDF(), false},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.drawn ? "drawn" : "blank");
        std::unique_ptr<PDFDocument> document = openedDocument(item.data);
        ASSERT_TRUE(document);
        ASSERT_EQ(document->pageCount(), 1);
        std::shared_ptr<PDFPage> page = document->pageAtIndex(0);
        EXPECT_TRUE(page->string().trimmed().isEmpty());
        const auto [drawn, image] = drawnContent(page->drawing());
        EXPECT_EQ(drawn, item.drawn);
        if (item.drawn)
            EXPECT_EQ(image.pixel(70, 130), qRgb(0, 0, 255));
        else
            EXPECT_TRUE(isBlank(image));
        page.reset();
        document.reset();
        EXPECT_TRUE(ownRenderProcesses().isEmpty());
    }
}

// A document closed while its page is being drawn leaves no process behind
// drawing it, however long the page would take.
TEST(RenderProcessHostileFile, CancellingStopsTheDrawingAtOnce)
{
    const RenderTimeLimit limit(10min);
    for (const HostilePDFFixtures::Fixture &fixture : HostilePDFFixtures::stallingDrawing()) {
        SCOPED_TRACE(fixture.name);
        std::unique_ptr<PDFDocument> document = openedDocument(fixture.make());
        ASSERT_TRUE(document);
        auto cancelled = std::make_shared<std::atomic_bool>(false);
        std::future<bool> drawn =
            std::async(std::launch::async, [drawing = document->pageAtIndex(0)->drawing(), cancelled] {
                return drawnContent(drawing, cancelled.get()).first;
            });
        ASSERT_TRUE(QTest::qWaitFor([] { return !ownRenderProcesses().isEmpty(); }, 10000));
        *cancelled = true;
        ASSERT_EQ(drawn.wait_for(10s), std::future_status::ready);
        EXPECT_FALSE(drawn.get());
        document.reset();
        EXPECT_TRUE(QTest::qWaitFor([] { return ownRenderProcesses().isEmpty(); }, 5000));
    }
}

TEST(RenderProcessPreparedOnOpening, DrawsTheRenderCopyWhereTheFileIsNotIt)
{
    for (const QByteArray &file : filesUnlikeTheirRenderCopies()) {
        SCOPED_TRACE(file.constData());
        const QImage drawn = contentOf(file);
        PDFSource::setPreparesRenderingOnOpening(true);
        const QImage prepared = contentOf(file);
        PDFSource::setPreparesRenderingOnOpening(false);
        EXPECT_EQ(prepared, drawn);
    }
}

// The render process reads the file before its password arrives: a file
// that needs one is read again with it, one that opens without is drawn as
// first read.
TEST(RenderProcessPassword, DrawsThePageOfAFileItsPasswordOpens)
{
    const QByteArray plain = PDFFixtures::rawPDF({"<< /Type /Catalog /Pages 2 0 R >>",
                                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
                                                  PDFFixtures::stream("0 0 50 200 re f")});
    const struct {
        const char *name;
        QVariantMap options;
        QString password;
    } cases[] = {
        {"no password", {}, {}},
        {"an owner password alone",
         {{PDFDocumentEncryptionKeyLengthOption, 128}, {PDFDocumentOwnerPasswordOption, QStringLiteral("owner")}},
         {}},
        {"a user password",
         {{PDFDocumentEncryptionKeyLengthOption, 128},
          {PDFDocumentUserPasswordOption, QStringLiteral("user")},
          {PDFDocumentOwnerPasswordOption, QStringLiteral("owner")}},
         QStringLiteral("user")},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        QString error;
        const QByteArray data = PDFDocument::makeWithData(plain)->dataRepresentationWithOptions(test.options, &error);
        ASSERT_FALSE(data.isEmpty()) << error.toStdString();
        auto document = PDFDocument::makeWithData(data);
        ASSERT_TRUE(document);
        if (!test.password.isEmpty()) {
            ASSERT_TRUE(document->unlockWithPassword(test.password));
        }
        EXPECT_FALSE(isBlank(document->pageAtIndex(0)->imageForBox(PDFDisplayBox::Media, 72)));
    }
}

TEST(RenderProcessLifetime, OneEndedWhileIdleIsReplaced)
{
    std::unique_ptr<PDFDocument> document = openedDocument(PDFFixtures::textPDF(1, QSizeF(200, 200)));
    ASSERT_TRUE(document);
    const PDFPageDrawing drawing = document->pageAtIndex(0)->drawing();
    ASSERT_TRUE(drawnContent(drawing).first);
    const QList<qint64> idle = ownRenderProcesses();
    ASSERT_EQ(idle.size(), 1);
    const qint64 pid = idle.first();
    ::kill(pid_t(pid), SIGKILL);
    ASSERT_TRUE(QTest::qWaitFor([pid] { return processHasEnded(pid); }, 5000));
    EXPECT_TRUE(drawnContent(drawing).first);
}

// The process started at launch draws a document only when the file it
// was given is what the document was read from, and no password is needed.
TEST(RenderProcessAtLaunch, ServesOnlyTheBytesItWasStartedOn)
{
    const QByteArray leftHalf = onePagePDF(200, 200, "0 0 100 200 re f"),
                     bottomHalf = onePagePDF(200, 200, "0 0 200 100 re f");
    ASSERT_EQ(leftHalf.size(), bottomHalf.size());
    struct Case {
        const char *name;
        QByteArray onDisk, read, password;
        bool adopted;
    };
    const Case cases[] = {
        {"the bytes read", leftHalf, leftHalf, {}, true},
        {"other bytes of the same length", leftHalf, bottomHalf, {}, false},
        {"a password given", leftHalf, leftHalf, "secret", false},
        {"not a PDF", "plain text", "plain text", {}, false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("launch.pdf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test.onDisk);
        file.close();
        PDFLaunchRendering::start(file.fileName());
        std::optional<PDFLaunchRendering::Adopted> adopted = PDFLaunchRendering::take(test.read, test.password);
        ASSERT_EQ(adopted.has_value(), test.adopted);
        EXPECT_FALSE(PDFLaunchRendering::take(test.read, test.password));
        if (!adopted)
            continue;
        const QImage image = adopted->process->render({0, 72});
        ::close(adopted->documentFile);
        ASSERT_EQ(image.size(), QSize(200, 200));
        EXPECT_EQ(qAlpha(image.pixel(50, 100)), 255);
        EXPECT_EQ(qAlpha(image.pixel(150, 100)), 0);
    }
}

// The process started at launch draws the first page while it waits; a first
// page that never finishes drawing does not keep it from the page asked for.
TEST(RenderProcessAtLaunch, GivesWayToTheFirstRequestWhenTheFirstPageStalls)
{
    const RenderTimeLimit limit(20s);
    const QByteArray file = PDFFixtures::rawPDF(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
         PDFFixtures::stream("[0.01 0.01] 0 d 1 w 10 10 m 100000000 10 l S"),
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 6 0 R >>",
         PDFFixtures::stream("0 0 1 rg 20 20 100 100 re f")});
    QTemporaryDir folder;
    std::unique_ptr<PDFDocument> document = openedAtLaunch(file, folder);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->pageCount(), 2);
    // Asked once the warm-up is stuck in the dash pattern.
    QTest::qWait(300);
    const auto [drawn, image] = drawnContent(document->pageAtIndex(1)->drawing());
    EXPECT_TRUE(drawn);
    EXPECT_EQ(image.pixel(70, 130), qRgb(0, 0, 255));
    document.reset();
    EXPECT_TRUE(QTest::qWaitFor([] { return ownRenderProcesses().isEmpty(); }, 5000));
}

// The first page drawn while waiting is drawn at most the size of a page on
// screen, whatever the page's own size: a poster-sized first page would
// otherwise take more than a gigabyte before anything is asked.
TEST(RenderProcessAtLaunch, DrawsAPosterSizedFirstPageSmallWhileItWaits)
{
    const QByteArray poster = onePagePDF(14400, 14400, "0 0 1 rg 0 0 7200 7200 re f");
    QTemporaryDir folder;
    std::unique_ptr<PDFDocument> document = openedAtLaunch(poster, folder);
    ASSERT_TRUE(document);
    const QList<qint64> processes = ownLaunchRenderProcesses();
    ASSERT_EQ(processes.size(), 1);
    QTest::qWait(1500);
    const int peak = peakMebibytes(processes.first());
    ASSERT_GE(peak, 0);
    EXPECT_LT(peak, 300) << "MiB held by the render process";
}

// Told the page and resolution it will be asked for first, the process
// started at launch draws that page while it waits and answers with it: the
// page is drawn once. Whatever is asked, the answer is what a process
// drawing on request draws.
TEST(RenderProcessAtLaunch, DrawsTheFirstPageAskedForOnceWhenToldItAhead)
{
    const QByteArray file = onePagePDF(200, 300, "0 0 1 rg 10 10 120 200 re f 1 0 0 rg 100.3 150.6 80 120 re f");
    QTemporaryDir folder;
    QFile onDisk(folder.filePath(QStringLiteral("launch.pdf")));
    ASSERT_TRUE(onDisk.open(QIODevice::WriteOnly));
    onDisk.write(file);
    onDisk.close();
    const double dotsPerInch = 150;
    // As a drawing of the whole page reaches it: through its own scale.
    const PDFImageSize size(QSizeF(200, 300), dotsPerInch / 72.0);
    const PDFRenderProcess::Request told{0, 72.0 * size.scale(), QRect(QPoint(0, 0), size.pixels()), 0};
    const struct {
        const char *name;
        PDFRenderProcess::Request asked;
        bool drawnOnce;
    } cases[] = {
        {"the page told", told, true},
        {"another resolution", {0, 96, QRect(0, 0, 267, 400), 0}, false},
        {"part of the page", {0, told.dotsPerInch, QRect(40, 60, 100, 100), 0}, false},
        {"turned", {0, told.dotsPerInch, QRect(0, 0, 625, 417), 1}, false},
    };
    const int documentFile = PDFRenderProcess::makeDocumentFile(file);
    ASSERT_GE(documentFile, 0);
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        PDFLaunchRendering::start(onDisk.fileName(), PDFLaunchRendering::FirstPage{0, dotsPerInch});
        std::optional<PDFLaunchRendering::Adopted> adopted = PDFLaunchRendering::take(file, {});
        ASSERT_TRUE(adopted);
        ::close(adopted->documentFile);
        const QImage image = adopted->process->render(test.asked);
        PDFRenderProcess onRequest(documentFile, {});
        const QImage expected = onRequest.render(test.asked);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(image, expected);
        if (test.drawnOnce)
            EXPECT_EQ(adopted->process->drawings(), 1);
    }
    ::close(documentFile);
}

// A file whose render copy is the file with an update after it (a page
// turned, a form hidden) is drawn by the process started at launch, told of
// the update, as a process started for the copy draws it: none is started.
TEST(RenderProcessAtLaunch, DrawsTheRenderCopyGrownFromItsFile)
{
    for (const QByteArray &file : filesUnlikeTheirRenderCopies()) {
        SCOPED_TRACE(file.constData());
        const QImage expected = contentOf(file);
        ASSERT_TRUE(QTest::qWaitFor([] { return ownRenderProcesses().isEmpty(); }, 5000));
        QTemporaryDir folder;
        std::unique_ptr<PDFDocument> document = openedAtLaunch(file, folder);
        ASSERT_TRUE(document);
        const QList<qint64> launched = ownLaunchRenderProcesses();
        ASSERT_EQ(launched.size(), 1);
        const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);
        page->setDisplaysAnnotations(false);
        EXPECT_EQ(page->imageForBox(PDFDisplayBox::Media, 72), expected);
        EXPECT_TRUE(ownRenderProcesses().isEmpty());
        EXPECT_FALSE(processHasEnded(launched.first()));
    }
}

TEST(RenderProcessLeasePool, KeepsAFewIdleObjectsAndDestroysTheRest)
{
    {
        PDFLeasePool<Counted> pool(2);
        EXPECT_EQ(pool.take(), nullptr);
        for (int i = 0; i < 3; ++i)
            pool.give(std::make_unique<Counted>());
        EXPECT_EQ(Counted::alive, 2);
        std::unique_ptr<Counted> first = pool.take(), second = pool.take();
        EXPECT_TRUE(first && second);
        EXPECT_EQ(pool.take(), nullptr);
        pool.give(std::move(first));
        EXPECT_EQ(Counted::alive, 2);
    }
    EXPECT_EQ(Counted::alive, 0);
}
