// pdforvel-kit: the PDF kit as a command-line tool, so that the benchmarks
// can time it as a whole process against the tools a user would otherwise
// run, each doing the same work to the same output:
//
//   pdforvel-kit write IN OUT                 as  qpdf IN OUT
//   pdforvel-kit annotations IN OUT           as  qpdf IN OUT, every page's annotations read (and their
//                                             number printed) before writing, as an editor that showed them
//   pdforvel-kit draw IN PAGE DPI OUT.png     as  pdftoppm -f PAGE -l PAGE -r DPI -cropbox -png -singlefile
//   pdforvel-kit draw IN PAGE DPI OUT.ppm     as  pdftoppm -f PAGE -l PAGE -r DPI -cropbox -singlefile
//     (the picture's format follows OUT's suffix)
//   pdforvel-kit text IN OUT.txt              as  pdftotext IN OUT.txt
//   pdforvel-kit overlay IN OVERLAY OUT       as  qpdf IN --overlay OVERLAY --to=1-z --from= --repeat=1 -- OUT
//
// It links the kit alone: every library loaded is one a command uses, since
// loading them is most of what a short command costs (the editor's watermark
// is pdforvel-watermark's).
//
// Exits with 0 on success, 1 with a message when the work fails, 2 on a
// wrong command line.

#include "platform/core/ProcessHeap.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFLaunchRendering.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFPageText.h"
#include "platform/pdf/PDFPageWordReader.h"
#include "platform/pdf/PDFSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QThreadPool>

#include "OverlaidDocument.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "pdforvel-kit: %s\n", qPrintable(message));
    return 1;
}

// The document a command opened. It lives as long as the process: main
// ends it without taking apart what a command leaves.
std::unique_ptr<PDFDocument> openedDocument;

PDFDocument *open(const QString &path, QString &error)
{
    openedDocument = PDFDocument::makeWithURL(path, &error);
    if (openedDocument && openedDocument->isLocked()) {
        error = QStringLiteral("%1 needs a password").arg(path);
        return nullptr;
    }
    return openedDocument.get();
}

int writeDocument(const QStringList &arguments)
{
    QString error;
    PDFDocument *const document = open(arguments[0], error);
    if (!document || !document->writeToFile(arguments[1], {}, &error))
        return fail(error);
    return 0;
}

int writeWithAnnotations(const QStringList &arguments)
{
    QString error;
    PDFDocument *const document = open(arguments[0], error);
    if (!document)
        return fail(error);
    qsizetype listed = 0;
    for (int index = 0; index < document->pageCount(); ++index)
        listed += document->pageAtIndex(index)->annotations().size();
    std::printf("%lld\n", static_cast<long long>(listed));
    if (!document->writeToFile(arguments[1], {}, &error))
        return fail(error);
    return 0;
}

int drawPage(const QStringList &arguments)
{
    PDFSource::setPreparesRenderingOnOpening(true);
    QString error;
    PDFDocument *const document = open(arguments[0], error);
    if (!document)
        return fail(error);
    bool pageIsNumber = false, dpiIsNumber = false;
    const int page = arguments[1].toInt(&pageIsNumber);
    const double dpi = arguments[2].toDouble(&dpiIsNumber);
    if (!pageIsNumber || !dpiIsNumber || page < 1 || page > document->pageCount() || dpi <= 0)
        return fail(QStringLiteral("no page %1 to draw at %2 dpi").arg(arguments[1], arguments[2]));
    // Qt blends a large picture on the threads of its pool: started for
    // one picture, they cost more than they share.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QImage image = document->pageAtIndex(page - 1)->imageForBox(PDFDisplayBox::Crop, dpi);
    // The picture is PNG or PPM, which Qt writes itself: without this,
    // writing it loads every image plugin with its libraries to ask each
    // whether it would rather.
    QCoreApplication::setLibraryPaths({});
    // Drawn on white, every pixel is opaque, so its bytes are an RGB
    // picture's already (as pdftoppm writes): taken as one in place rather
    // than converted into a copy, which for a large picture starts a pool
    // of threads.
    if (image.isNull() || !image.reinterpretAsFormat(QImage::Format_RGB32) || !image.save(arguments[3]))
        return fail(QStringLiteral("cannot write %1").arg(arguments[3]));
    return 0;
}

// Page after page, each ended by a form feed, in UTF-8. The pages are the
// file's own, read through one word reader and let go as soon as written:
// asking the document for each page would have qpdf parse and keep every
// page's objects, which the text engine reads on its own, and the page's
// copy of its text and the recent texts the kit keeps serve an editor coming
// back to a page, where across a long document they would hold the whole
// text with many pages' bounds.
int writeText(const QStringList &arguments)
{
    QString error;
    PDFDocument *const document = open(arguments[0], error);
    if (!document)
        return fail(error);
    QFile out(arguments[1]);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    if (document->pageCount() == 0)
        return 0;
    const std::shared_ptr<PDFPageWordReader> reader = document->pageAtIndex(0)->source()->wordReader();
    if (!reader)
        return fail(QStringLiteral("cannot read the text of %1").arg(arguments[0]));
    for (int index = 0; index < reader->pageCount(); ++index) {
        const QString text = PDFPageText::fromWordReader(*reader, index)->string();
        if (out.write(text.toUtf8()) < 0 || !out.putChar('\f'))
            return fail(out.errorString());
    }
    return 0;
}

int writeOverlaid(const QStringList &arguments)
{
    QFile overlayFile(arguments[1]);
    if (!overlayFile.open(QIODevice::ReadOnly))
        return fail(overlayFile.errorString());
    OverlaidDocument document(PDFSource::fromData(overlayFile.readAll()));
    QString error;
    if (!document.loadFile(arguments[0], &error) || !document.writeToFile(arguments[2], {}, &error))
        return fail(error);
    return 0;
}

struct Command {
    int argumentCount;
    std::function<int(const QStringList &)> run;
};

} // namespace

int main(int argc, char **argv)
{
    // As the application does.
    ProcessHeap::useLargePages();
    // As the application does for the file it shows: the page's render
    // process is forked while this one is still single-threaded, with its
    // libraries loaded already, and reads the file and draws the page asked
    // for while qpdf reads the file.
    if (argc == 6 && std::strcmp(argv[1], "draw") == 0)
        PDFLaunchRendering::start(QFile::decodeName(argv[2]),
                                  PDFLaunchRendering::FirstPage{std::atoi(argv[3]) - 1, std::atof(argv[4])});
    const QCoreApplication application(argc, argv);
    // qpdf reads reals with the C library, which must not follow the locale.
    std::setlocale(LC_NUMERIC, "C");
    const std::map<QString, Command> commands{
        {QStringLiteral("write"), {2, writeDocument}},   {QStringLiteral("annotations"), {2, writeWithAnnotations}},
        {QStringLiteral("draw"), {4, drawPage}},         {QStringLiteral("text"), {2, writeText}},
        {QStringLiteral("overlay"), {3, writeOverlaid}},
    };
    const QStringList arguments = application.arguments().mid(1);
    const auto command = commands.find(arguments.value(0));
    if (command == commands.end() || arguments.size() != command->second.argumentCount + 1) {
        std::fprintf(stderr, "usage: pdforvel-kit write IN OUT | annotations IN OUT | draw IN PAGE DPI OUT.png|OUT.ppm "
                             "| text IN OUT.txt | "
                             "overlay IN OVERLAY OUT\n");
        return 2;
    }
    const int status = command->second.run(arguments.mid(1));
    // Ended at once, output written: taking apart a long document's objects
    // and the libraries' state piece by piece is work no one waits for, and
    // a render process ends by itself when this one has gone.
    std::fflush(nullptr);
    std::_Exit(status);
}
