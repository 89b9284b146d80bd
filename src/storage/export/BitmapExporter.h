#pragma once

#include "ExportFilter.h"
#include "ExportProgress.h"
#include "ExportResult.h"
#include "platform/pdf/PDFBitmapFormat.h"

#include <QString>

#include <memory>
#include <optional>

class DocumentSettingsContext;
class OVPDFDocument;
class PDFDocument;

// Writes every page as a bitmap file through the page's drawing layers: the
// file chosen as "Chapter.tif" gives "Chapter 1.tif", "Chapter 2.tif"… A
// page that cannot be written is left out and the export goes on; the
// result then says how many were left out.
//
// Draws the model's pages, so it runs on the main thread; progress can
// cancel it between pages (and while a filter runs), which removes the
// files it wrote.
class BitmapExporter
{
public:
    // pages are the pages shown: document's master, or its sheets.
    BitmapExporter(DocumentSettingsContext &document, const OVPDFDocument &pages);

    void setFormat(PDFBitmapFormat format) { m_format = format; }
    // 0 means 72.
    void setDotsPerInch(unsigned dotsPerInch) { m_dotsPerInch = dotsPerInch == 0 ? 72 : dotsPerInch; }
    // Leaves out the paper colour, for this export only.
    void setTransparentBackground(bool transparent) { m_transparent = transparent; }
    // A filter the pages pass through, written as one PDF, before they
    // become bitmaps: the bitmaps are then drawn from the filtered PDF.
    void setFilter(const std::optional<ExportFilter> &filter) { m_filter = filter; }

    // The file of page number (from 1) for the chosen path.
    static QString pagePath(const QString &chosenPath, int number, PDFBitmapFormat format);

    ExportResult exportPages(const QString &chosenPath, ExportProgress &progress) const;

private:
    // The pages written to a PDF in folder and passed through the filter;
    // null, with *result saying why (or that it was cancelled), when that
    // did not succeed.
    std::unique_ptr<PDFDocument> filteredPages(const QString &folder, ExportProgress &progress,
                                               ExportResult *result) const;

    DocumentSettingsContext &m_document;
    const OVPDFDocument &m_pages;
    PDFBitmapFormat m_format = PDFBitmapFormat::TIFF;
    unsigned m_dotsPerInch = 72;
    bool m_transparent = false;
    std::optional<ExportFilter> m_filter;
};
