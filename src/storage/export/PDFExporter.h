#pragma once

#include "ExplodeNaming.h"
#include "ExportFilter.h"
#include "ExportSecurity.h"
#include "PDFExportPlan.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class DocumentSettingsContext;
class OVPDFDocument;

// Exports a document's pages to PDF files: the whole document, chosen pages,
// groups of pages (explode) or the odd and even pages (split). Pages go out
// through their drawing layers and the composer, so the document's objects,
// watermarks, labels and marks reach the files as vectors, and the files
// carry the export's passwords and permissions.
//
// Planning takes what writing needs from the model and so belongs to the
// main thread; the plan it gives may then run on any thread. Planning fails,
// with the reason in *errorMessage, on nothing to export.
class PDFExporter
{
public:
    // pages are the pages shown: document's master, or its sheets.
    PDFExporter(DocumentSettingsContext &document, const OVPDFDocument &pages);

    // A filter every written file is passed through.
    void setFilter(const std::optional<ExportFilter> &filter) { m_filter = filter; }
    // The passwords and permissions of every file written; until set, those
    // the document was read with.
    void setSecurity(const ExportSecurity &security) { m_security = security; }

    std::optional<PDFExportPlan> planDocument(const QString &path, QString *errorMessage = nullptr) const;
    // The pages at indexes (from 0), in ascending order.
    std::optional<PDFExportPlan> planPages(QList<int> indexes, const QString &path,
                                           QString *errorMessage = nullptr) const;
    std::optional<PDFExportPlan> planExplode(const ExplodeNaming &naming, QString *errorMessage = nullptr) const;
    // Pages 1, 3, 5… to the odd file and 2, 4, 6… to the even one, named
    // after chosenPath (EvenOddNaming); a file that would hold no page is
    // not written.
    std::optional<PDFExportPlan> planEvenOdd(const QString &chosenPath, QString *errorMessage = nullptr) const;

private:
    QVariantMap writeOptions() const;
    PDFExportPlan newPlan(const QString &progressText) const;
    // The pages at indexes copied into a document of their own, and its job.
    std::unique_ptr<PDFWriteJob> jobForPages(const QList<int> &indexes, QString *errorMessage) const;

    DocumentSettingsContext &m_document;
    const OVPDFDocument &m_pages;
    std::optional<ExportFilter> m_filter;
    ExportSecurity m_security;
};
