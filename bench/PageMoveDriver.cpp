// pdforvel-page-move: moves 1000 pages spread evenly over a document to row
// 100 through the pages list's drop, undoes it, then drops the same rows
// into a second open document, timing each inside the process, for
// compare-page-move.sh to set against qpdf writing the pages in the moved
// order as a whole process.
//
//   pdforvel-page-move IN            prints "move SECONDS undo SECONDS drop SECONDS"
//   pdforvel-page-move IN --order    prints the moved order as qpdf page ranges
//
// Exits with 0 on success, 1 with a message when the work fails or leaves
// the documents other than they should be, 2 on a wrong command line.

#include "app/PageRowsImport.h"
#include "app/PagesListModel.h"
#include "document/OVPagesCollection.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMimeData>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <memory>

namespace {

constexpr int kMovedPages = 1000;
constexpr int kTargetRow = 100;

int fail(const QString &message)
{
    std::fprintf(stderr, "pdforvel-page-move: %s\n", qPrintable(message));
    return 1;
}

QList<int> movedRows(int pageCount)
{
    QList<int> rows;
    for (qint64 k = 0; k < kMovedPages; ++k)
        rows.append(int(k * pageCount / kMovedPages));
    return rows;
}

// The page numbers (from 1) in the order the move leaves them.
QList<int> movedOrder(int pageCount)
{
    const QList<int> moved = movedRows(pageCount);
    QList<int> rest;
    for (int index = 0; index < pageCount; ++index) {
        if (!moved.contains(index))
            rest.append(index);
    }
    // The moved rows go before the page at row 100, or before the first
    // page after it that is not moved.
    int anchor = kTargetRow;
    while (moved.contains(anchor))
        ++anchor;
    const int at = anchor < pageCount ? int(rest.indexOf(anchor)) : int(rest.size());
    QList<int> order = rest.mid(0, at) + moved + rest.mid(at);
    for (int &index : order)
        ++index;
    return order;
}

QString ranges(const QList<int> &order)
{
    QStringList parts;
    for (int start = 0; start < order.size();) {
        int end = start;
        while (end + 1 < order.size() && order[end + 1] == order[end] + 1)
            ++end;
        parts.append(start == end ? QString::number(order[start])
                                  : QStringLiteral("%1-%2").arg(order[start]).arg(order[end]));
        start = end + 1;
    }
    return parts.join(QLatin1Char(','));
}

std::unique_ptr<QMimeData> dragOf(const PagesListModel &model, const QList<int> &rows)
{
    QModelIndexList indexes;
    for (const int row : rows)
        indexes.append(model.index(row, 0));
    return std::unique_ptr<QMimeData>(model.mimeData(indexes));
}

bool inOrder(const OVPDFDocument &master, const QList<std::shared_ptr<PDFPage>> &pages, const QList<int> &order)
{
    for (int index = 0; index < order.size(); ++index) {
        if (master.pageAtIndex(index) != pages.at(order[index] - 1))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.isEmpty() || arguments.size() > 2 || (arguments.size() == 2 && arguments[1] != "--order")) {
        std::fprintf(stderr, "usage: pdforvel-page-move IN [--order]\n");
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
    if (pageCount <= kMovedPages)
        return fail(QStringLiteral("%1 has no more than %2 pages").arg(arguments[0]).arg(kMovedPages));
    if (arguments.size() == 2) {
        std::printf("%s\n", qPrintable(ranges(movedOrder(pageCount))));
        return 0;
    }
    document.undoManager().setGroupsByEvent(false);
    QList<std::shared_ptr<PDFPage>> pages;
    for (int index = 0; index < pageCount; ++index)
        pages.append(master.pageAtIndex(index));
    PagesListModel list;
    list.setDocument(&document);
    const QList<int> rows = movedRows(pageCount);

    QElapsedTimer timer;
    timer.start();
    auto drag = dragOf(list, rows);
    if (!list.dropMimeData(drag.get(), Qt::MoveAction, kTargetRow, 0, {}))
        return fail(QStringLiteral("the move was refused"));
    const double move = timer.nsecsElapsed() / 1e9;
    if (!inOrder(master, pages, movedOrder(pageCount)))
        return fail(QStringLiteral("the pages are not in the moved order"));

    timer.restart();
    document.undoManager().undo();
    const double undo = timer.nsecsElapsed() / 1e9;
    QList<int> numbers;
    for (int number = 1; number <= pageCount; ++number)
        numbers.append(number);
    if (!inOrder(master, pages, numbers))
        return fail(QStringLiteral("undo did not restore the order"));

    PDFOrvelDocument target(defaults);
    PagesListModel targetList;
    targetList.setDocument(&target);
    targetList.setDocumentLookup([&document](const QString &) { return &document; });
    QEventLoop loop;
    targetList.setRowsDrop([&](DocumentParts &source, const QList<int> &dropped, int row) {
        PageRowsImport *import = PageRowsImport::start(source, dropped, target, row, nullptr);
        if (import)
            QObject::connect(import, &PageRowsImport::finished, &loop, &QEventLoop::quit);
        return import != nullptr;
    });
    timer.restart();
    drag = dragOf(list, rows);
    if (!targetList.dropMimeData(drag.get(), Qt::CopyAction, 0, 0, {}))
        return fail(QStringLiteral("the drop into another document was refused"));
    loop.exec();
    const double drop = timer.nsecsElapsed() / 1e9;
    if (target.masterPDFDocument().pageCount() != kMovedPages)
        return fail(QStringLiteral("the other document did not get every page"));

    std::printf("move %.6f undo %.6f drop %.6f\n", move, undo, drop);
    std::fprintf(stderr, "pages %d, %d moved to row %d and dropped into another document\n", pageCount,
                 kMovedPages, kTargetRow);
    return 0;
}
