/*
 * Copies the print dialog's choices out of the QPrinter, so that delivery no longer needs the
 * printer, then has the PDF written and, for a queue, submitted. An output file name takes
 * precedence over a queue.
 */
#include "PrintDestination.h"

#include <QPrinter>
#include <QTemporaryDir>

namespace {

QString sidesOf(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexNone:
        return QStringLiteral("one-sided");
    case QPrinter::DuplexLongSide:
        return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide:
        return QStringLiteral("two-sided-short-edge");
    // The automatic mode names no sides, so the job carries an empty string.
    case QPrinter::DuplexAuto:
        break;
    }
    return {};
}

} // namespace

PrintDestination PrintDestination::ofPrinter(const QPrinter &printer, const QString &title)
{
    PrintDestination destination;
    destination.m_file = printer.outputFileName();
    destination.m_queue = printer.printerName();
    destination.m_job.title = title;
    destination.m_job.copies = printer.copyCount();
    destination.m_job.collate = printer.collateCopies();
    destination.m_job.sides = sidesOf(printer.duplex());
    // The full sheet in points, margins included and orientation applied: A4 is about 595 by 842
    // upright, 842 by 595 in landscape.
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Point).size();
    destination.m_job.media = CupsPrintQueue::mediaForSize(paper.width(), paper.height());
    return destination;
}

ExportResult PrintDestination::deliver(const std::function<ExportResult(const QString &path)> &write) const
{
    if (isFile())
        return write(m_file);
    // Deleted with the PDF in it when this method returns, so submit must be done with the path by
    // then.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("print.pdf"));
    ExportResult result = write(path);
    QString why;
    // A job number of 0 means the queue refused it; its reason then becomes the result's message.
    if (result.succeeded() && CupsPrintQueue(m_queue).submit(path, m_job, &why) == 0)
        return {{}, why, false};
    return result;
}
