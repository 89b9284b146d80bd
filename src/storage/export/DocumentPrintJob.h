#pragma once

#include "ExportProgress.h"
#include "ExportResult.h"
#include "PDFExportPlan.h"
#include "platform/pdf/PDFPaperLayout.h"

#include <QString>

#include <memory>
#include <optional>

class DocumentSettingsContext;
class OVPDFDocument;

// Printing a document's shown pages: the pages are composed as vectors
// through the PDF export, exactly as an export writes them, and laid out on
// the paper as they are (rotation, scaling, the pages chosen and their
// copies).
// Planned on the main thread; writing reads nothing of the model, so it may
// run on any thread.
class DocumentPrintJob
{
public:
    // pages are the pages shown: the document's master, or its sheets.
    // Null, with why in *errorMessage, when there is nothing to print.
    static std::unique_ptr<DocumentPrintJob> plan(DocumentSettingsContext &document, const OVPDFDocument &pages,
                                                  const PDFPaperLayout &layout, QString *errorMessage = nullptr);
    ~DocumentPrintJob();

    // Writes the printed pages as a PDF at path, replaced only once whole.
    ExportResult writeTo(const QString &path, ExportProgress &progress);

private:
    explicit DocumentPrintJob(PDFExportPlan printed);

    PDFExportPlan m_printed;
};
