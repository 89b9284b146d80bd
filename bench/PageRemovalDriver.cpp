// pdforvel-page-removal: removes 1000 pages spread evenly over a document,
// with the cascade that takes their bookmarks and links along, then undoes
// it, timing each inside the process, for compare-page-removal.sh to set
// against qpdf writing the remaining pages as a whole process.
//
//   pdforvel-page-removal IN            prints "read SECONDS remove SECONDS undo SECONDS"
//
// Reading is the first look at the outline and the annotations of every
// page, which the cascade needs and the kit does lazily; it is timed apart
// so that the removal's own cost shows.
//   pdforvel-page-removal IN --ranges   prints the remaining pages as qpdf page ranges
//
// Exits with 0 on success, 1 with a message when the work fails or leaves
// the document other than it should, 2 on a wrong command line.

#include "document/OVPagesCollection.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/ProcessHeap.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>

namespace {

constexpr int kRemovedPages = 1000;

int fail(const QString &message)
{
    std::fprintf(stderr, "pdforvel-page-removal: %s\n", qPrintable(message));
    return 1;
}

QList<int> removedIndexes(int pageCount)
{
    QList<int> indexes;
    for (qint64 k = 0; k < kRemovedPages; ++k)
        indexes.append(int(k * pageCount / kRemovedPages));
    return indexes;
}

// "1-3,5,7-9": the pages not removed, from 1.
QString remainingRanges(int pageCount)
{
    const QList<int> removed = removedIndexes(pageCount);
    QStringList ranges;
    int next = 0;
    auto addUpTo = [&](int end) {
        if (next < end)
            ranges.append(next + 1 == end ? QString::number(end) : QStringLiteral("%1-%2").arg(next + 1).arg(end));
    };
    for (const int index : removed) {
        addUpTo(index);
        next = index + 1;
    }
    addUpTo(pageCount);
    return ranges.join(QLatin1Char(','));
}

int outlineSize(const std::shared_ptr<PDFOutline> &item)
{
    int size = 0;
    for (int child = 0; item && child < item->numberOfChildren(); ++child)
        size += 1 + outlineSize(item->childAtIndex(child));
    return size;
}

int annotationCount(const PDFDocument &document)
{
    int count = 0;
    for (int index = 0; index < document.pageCount(); ++index)
        count += int(document.pageAtIndex(index)->annotations().size());
    return count;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the application does: reading is what this measures.
    ProcessHeap::useLargePages();
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty() || arguments.size() > 2 || (arguments.size() == 2 && arguments[1] != "--ranges")) {
        std::fprintf(stderr, "usage: pdforvel-page-removal IN [--ranges]\n");
        return 2;
    }
    QTemporaryDir settings;
    UserDefaults defaults(settings.filePath(QStringLiteral("bench.defaults")));
    PDFOrvelDocument document(defaults);
    OVPDFDocument &master = document.masterPDFDocument();
    QString error;
    if (!master.loadFile(arguments[0], &error))
        return fail(error);
    const int pageCount = master.pageCount();
    if (pageCount < kRemovedPages)
        return fail(QStringLiteral("%1 has fewer than %2 pages").arg(arguments[0]).arg(kRemovedPages));
    if (arguments.size() == 2) {
        std::printf("%s\n", qPrintable(remainingRanges(pageCount)));
        return 0;
    }
    document.undoManager().setGroupsByEvent(false);

    QElapsedTimer timer;
    timer.start();
    const int outlineBefore = outlineSize(master.outlineRoot());
    const int annotationsBefore = annotationCount(master);
    const double reading = timer.nsecsElapsed() / 1e9;

    timer.restart();
    removePagesCascade(document, removedIndexes(pageCount));
    const double removal = timer.nsecsElapsed() / 1e9;
    const int outlineAfterRemoval = outlineSize(master.outlineRoot());
    const int annotationsAfterRemoval = annotationCount(master);

    timer.restart();
    document.undoManager().undo();
    const double undo = timer.nsecsElapsed() / 1e9;

    if (master.pageCount() != pageCount || outlineSize(master.outlineRoot()) != outlineBefore ||
        annotationCount(master) != annotationsBefore)
        return fail(QStringLiteral("undo did not restore the pages, outline and annotations"));
    std::printf("read %.6f remove %.6f undo %.6f\n", reading, removal, undo);
    std::fprintf(stderr, "pages %d, %d after removal; outline items %d, %d after; annotations %d, %d after\n", pageCount,
                 pageCount - kRemovedPages, outlineBefore, outlineAfterRemoval, annotationsBefore,
                 annotationsAfterRemoval);
    return 0;
}
