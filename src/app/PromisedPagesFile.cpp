/*
 * Names and writes the PDF for pages dragged to a file manager. write() joins the folder with
 * fileName(), plans the export and runs it to its end before returning. dragFolder() supplies a
 * fresh folder for each drag.
 */
#include "PromisedPagesFile.h"

#include "document/OVPagesCollection.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "storage/export/PDFExporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

// rows must not be empty, which write() checks before calling. Rows count from 0 and the name from
// 1: rows 2, 3 and 6 of pages from "Report" give "Report 3…7.pdf", with the gap not shown.
QString PromisedPagesFile::fileName(DocumentPagesContext &document, const QList<int> &rows)
{
    const auto first = std::dynamic_pointer_cast<OVPDFPage>(document.pages().objectInPagesAtIndex(rows.first()));
    QString name = first ? first->sourceName() : QString();
    // A file name holds no folder separator.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    // Covers a blank source name as well as a first page that is not an OVPDFPage.
    if (name.trimmed().isEmpty())
        name = tr("Pages");
    name += QStringLiteral(" %1").arg(rows.first() + 1);
    if (rows.last() != rows.first())
        name += QStringLiteral("…%1").arg(rows.last() + 1);
    return name + QStringLiteral(".pdf");
}

QString PromisedPagesFile::write(DocumentSettingsContext &settings, DocumentPagesContext &document,
                                 const QList<int> &rows, const QString &folder, QString *errorMessage)
{
    // No rows give an empty path and leave *errorMessage untouched.
    if (rows.isEmpty())
        return {};
    const QString path = QDir(folder).filePath(fileName(document, rows));
    PDFExporter exporter(settings, document.masterPDFDocument());
    std::optional<PDFExportPlan> plan = exporter.planPages(rows, path, errorMessage);
    if (!plan)
        return {};
    ExportProgress progress;
    const ExportResult result = plan->run(progress);
    if (!result.succeeded()) {
        if (errorMessage)
            *errorMessage = result.errorMessage;
        return {};
    }
    return path;
}

QString PromisedPagesFile::dragFolder()
{
    // Created on the first call and shared by later ones. That call should come once the
    // application object exists, as the cleanup is connected only then.
    static QTemporaryDir folder;
    static int drag = 0;
    // The application ends without running destructors, the folder's
    // among them: it goes when the application quits.
    if (drag == 0 && QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { folder.remove(); });
    // A new number for each call keeps two drags of the same pages from writing to the same file.
    const QString path = folder.filePath(QString::number(++drag));
    QDir().mkpath(path);
    return path;
}
