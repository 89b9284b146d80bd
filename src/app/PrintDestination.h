#pragma once

#include "platform/services/CupsPrintQueue.h"
#include "storage/export/ExportResult.h"

#include <QString>

#include <functional>

class QPrinter;

// Where a print goes, as the print dialog chose: the file it names, or a
// CUPS queue with the copies, collation, sides and paper chosen.
class PrintDestination
{
public:
    static PrintDestination ofPrinter(const QPrinter &printer, const QString &title);

    // False when the dialog named neither a file nor a queue.
    bool isChosen() const { return !m_file.isEmpty() || !m_queue.isEmpty(); }
    bool isFile() const { return !m_file.isEmpty(); }

    // write makes the printed PDF at the path it is given: the file, or a
    // temporary one then handed to the queue. Runs on any thread.
    ExportResult deliver(const std::function<ExportResult(const QString &path)> &write) const;

private:
    QString m_file;
    QString m_queue;
    CupsPrintQueue::Job m_job;
};
