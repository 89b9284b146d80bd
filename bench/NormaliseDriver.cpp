// pdforvel-normalise: opens a PDF into a document and turns its rotated
// pages upright as a window does after opening, until the last rotated page
// is replaced, for compare-normalise.sh to time as a whole process against
// qpdf --flatten-rotation.
//
//   pdforvel-normalise IN      prints "pages N rotated R outline items O"
//
// Exits with 0 on success, 1 with a message when the file cannot be read or
// a rotated page is left, 2 on a wrong command line.

#include "document/OVRotatedPagesNormaliser.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/ProcessHeap.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFOutline.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "pdforvel-normalise: %s\n", qPrintable(message));
    return 1;
}

int outlineSize(const std::shared_ptr<PDFOutline> &item)
{
    int size = 0;
    for (int child = 0; item && child < item->numberOfChildren(); ++child)
        size += 1 + outlineSize(item->childAtIndex(child));
    return size;
}

} // namespace

int main(int argc, char *argv[])
{
    ProcessHeap::useLargePages();
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: pdforvel-normalise IN\n");
        return 2;
    }
    QTemporaryDir settings;
    UserDefaults defaults(settings.filePath(QStringLiteral("bench.defaults")));
    PDFOrvelDocument document(defaults);
    OVPDFDocument &master = document.masterPDFDocument();
    QString error;
    if (!master.loadFile(arguments[0], &error))
        return fail(error);
    const int rotated = master.numberOfRotatedPages();

    OVRotatedPagesNormaliser normaliser(document);
    QEventLoop loop;
    QObject::connect(&normaliser, &OVRotatedPagesNormaliser::finished, &loop, &QEventLoop::quit);
    if (normaliser.start())
        loop.exec();
    if (master.numberOfRotatedPages() != 0)
        return fail(QStringLiteral("%1 pages are still rotated").arg(master.numberOfRotatedPages()));
    std::printf("pages %d rotated %d outline items %d\n", master.pageCount(), rotated,
                outlineSize(master.outlineRoot()));
    // What is timed ends with the last page replaced: taking the documents
    // apart is no part of it.
    std::fflush(stdout);
    std::_Exit(0);
}
