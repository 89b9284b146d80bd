/*
 * Takes one print from the permission check through the dialog to a job written in the background.
 * printDocument() sets up a QPrinter, lets the user change it and passes it to run(), which turns
 * it into a page list and paper layout and plans the job. m_rendering marks a print under way, so
 * once it is set each way out has to go through end(), which clears it and emits printEnded. The
 * orientation outlives the print and is where the next one starts, unless imposed sheets decide
 * it.
 */
#include "DocumentPrinting.h"

#include "DocumentWindow.h"
#include "ExportProgressDialog.h"
#include "PrintAccessory.h"
#include "PrintDestination.h"
#include "PrintPanel.h"
#include "document/DocumentImposition.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentPrompt.h"
#include "foundation/OVDefaultsKeys.h"
#include "imposition/OVImposingPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/PDFView.h"
#include "storage/export/DocumentPrintJob.h"
#include "storage/export/RenderingForExport.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Equal sides do not count as wide, so a square sheet or paper comes out as portrait.
bool wider(const QSizeF &size)
{
    return size.width() > size.height();
}

} // namespace

DocumentPrinting::DocumentPrinting(DocumentWindow &window)
    : QObject(&window), m_window(window),
      m_runDialog([](QPrintDialog &dialog) { return dialog.exec() == QDialog::Accepted; }),
      m_defaults(&UserDefaults::standard())
{
}

// Defined here, where PrintAccessory and RenderingForExport are complete types, as their
// unique_ptr members need for deletion.
DocumentPrinting::~DocumentPrinting() = default;

PrintAccessory &DocumentPrinting::accessory()
{
    if (!m_accessory) {
        m_accessory = std::make_unique<PrintAccessory>();
        connect(m_accessory.get(), &PrintAccessory::autoRotateChosen, this, [this] { orientForSheets(); });
    }
    return *m_accessory;
}

void DocumentPrinting::orientForSheets()
{
    DocumentImposition &imposition = m_window.documentImposition();
    OVImposingPDFDocument *sheets = imposition.imposedDocument();
    if (imposition.impositionMode() == 0 || !sheets || sheets->pageCount() == 0)
        return;
    // 0 is portrait and 1 is landscape; another value leaves it to the first sheet, so 2 with a
    // sheet of 842 by 595 gives landscape.
    const int chosen = imposition.impositionSheetSettings().sheetOrientation;
    const bool landscape = chosen == 0 || chosen == 1 ? chosen == 1 : firstSheetIsWide();
    m_orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Set only while the dialog runs; at other times the remembered orientation is enough.
    if (m_dialogPrinter)
        m_dialogPrinter->setPageOrientation(*m_orientation);
}

QPageLayout::Orientation DocumentPrinting::orientation() const
{
    if (m_orientation)
        return *m_orientation;
    return wider(m_window.documentImposition().paperSize()) ? QPageLayout::Landscape : QPageLayout::Portrait;
}

bool DocumentPrinting::firstSheetIsWide() const
{
    const OVImposingPDFDocument *sheets = m_window.documentImposition().imposedDocument();
    return sheets && sheets->pageCount() > 0
           && wider(sheets->orvelPageAtIndex(0)->effectiveBoundsForBox(m_window.pdfView()->displayBox()).size());
}

QSizeF DocumentPrinting::referenceSize() const
{
    const OVPDFDocument &shown = shownDocument();
    // The empty size means there is nothing to compare with, and paperMatches() then accepts
    // whatever paper it is given.
    if (shown.pageCount() == 0)
        return {};
    return shown.pageAtIndex(0)->boundsForBox(m_window.pdfView()->displayBox()).size();
}

bool DocumentPrinting::paperMatches(const QSizeF &paper) const
{
    // Within half a point: paper sizes are whole points, page boxes need not be.
    const auto same = [](const QSizeF &a, const QSizeF &b) {
        // Paper of 595 by 842 matches a page of 595.28 by 841.89, being off by 0.28 and 0.11;
        // paper 612 wide is off by 16.72 and does not.
        return std::abs(a.width() - b.width()) < 0.5 && std::abs(a.height() - b.height()) < 0.5;
    };
    const QSizeF reference = referenceSize();
    // The paper may lie either way round, since turning it is no mismatch of size.
    return reference.isEmpty() || same(paper, reference) || same(paper, reference.transposed());
}

void DocumentPrinting::printDocument(std::optional<int> onlyPageNumber)
{
    if (isPrinting())
        return;
    DocumentImposition &imposition = m_window.documentImposition();
    DocumentPrompt &prompt = m_window.documentNotices().prompt();
    // The permission is that of the master document, even when imposed sheets are what gets
    // printed.
    if (!m_window.documentPages().masterPDFDocument().allowsPrinting()) {
        const int answer =
            prompt.ask(tr("Without the proper password you do not have permission to print this document.")
                           + QStringLiteral("\n\n") + tr("You can enter the password in the Security Inspector."),
                       {tr("Enter Password…"), tr("Cancel")});
        if (answer == 0 && m_showSecurityPane)
            m_showSecurityPane();
        // No rendering is set yet, so this way out skips end() and printEnded is not emitted.
        return;
    }
    // isPrinting() is true from here on, and a second call returns early until end() resets this.
    m_rendering = std::make_unique<RenderingForExport>(m_window.documentSettings());
    // For imposed sheets this replaces the orientation left by the last print.
    if (imposition.impositionMode() != 0 && imposition.imposedDocument())
        m_orientation = firstSheetIsWide() ? QPageLayout::Landscape : QPageLayout::Portrait;

    QPrinter printer;
    const QSizeF paper = imposition.paperSize();
    // Paper sizes are named upright; the orientation turns them.
    if (!paper.isEmpty())
        printer.setPageSize(QPageSize(wider(paper) ? paper.transposed() : paper, QPageSize::Point));
    printer.setPageOrientation(orientation());
    printer.setDocName(m_window.documentBaseName());
    if (onlyPageNumber) {
        QPageRanges page;
        page.addPage(*onlyPageNumber);
        printer.setPageRanges(page);
        printer.setPrintRange(QPrinter::PageRange);
    }
    // The question comes up only when the default is on and the sizes differ; an answer other than
    // OK ends the print before the dialog.
    if (m_defaults->boolForKey(OVDefaultsKeys::WarnAboutPaperSizeMismatch)
        && !paperMatches(printer.pageLayout().fullRect(QPageLayout::Point).size())
        && prompt.ask(tr("The paper selected for printing is not the same size as the document's first page."),
                      {tr("OK"), tr("Cancel")})
               != 0) {
        end(false, {});
        return;
    }

    bool chosen = false;
    PrintPanel::PageSet pageSet = PrintPanel::PageSet::All;
    {
        // The block destroys the dialog before run() starts, so what is needed from it is copied
        // out first.
        PrintPanel dialog(printer, &m_window);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
        // The range's fields reach no further than the pages there are.
        dialog.setMinMax(1, std::max(1, shownDocument().pageCount()));
        dialog.setOptionTabs({&accessory()});
        m_dialogPrinter = &printer;
        chosen = m_runDialog(dialog);
        // The printer is local to this call, so the pointer must not outlive the dialog's run.
        m_dialogPrinter = nullptr;
        // The tab outlives the dialog, which would take it along.
        m_accessory->setParent(nullptr);
        // Pages typed in the panel replace the range the dialog left on the printer.
        if (const std::optional<QPageRanges> typed = dialog.typedPages()) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setPageRanges(*typed);
        }
        pageSet = dialog.pageSet();
    }
    // Kept even when the dialog was cancelled, so the next print starts with the orientation last
    // seen there.
    m_orientation = printer.pageLayout().orientation();
    if (!chosen) {
        end(false, {});
        return;
    }
    run(printer, pageSet);
}

PDFPaperLayout DocumentPrinting::layoutFor(const QPrinter &printer, PrintPanel::PageSet pageSet) const
{
    PDFPaperLayout layout;
    layout.paper = printer.pageLayout().fullRect(QPageLayout::Point).size();
    layout.autoRotate = m_accessory && m_accessory->autoRotatePrintOut();
    layout.scaling = PDFPaperLayout::Scaling(m_accessory ? m_accessory->printedPageScaling() : 0);
    QList<int> pages;
    // For a range of 2 to 5 the indexes are 1, 2, 3 and 4; Odd keeps 2 and 4, which are pages 3
    // and 5.
    for (int index : chosenPages(printer)) {
        // Odd and even by the page's number, wherever the range starts.
        if (pageSet == PrintPanel::PageSet::All || (index % 2 == 0) == (pageSet == PrintPanel::PageSet::Odd))
            pages.append(index);
    }
    // Reversed before the copies are laid out, so that each copy runs backwards as a whole.
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    // A queue makes the copies itself; a file holds them.
    const int copies = printer.outputFileName().isEmpty() ? 1 : std::max(1, printer.copyCount());
    // Two copies of pages 1 to 3 in a file come out as 1, 2, 3, 1, 2, 3 when collated, and as 1,
    // 1, 2, 2, 3, 3 otherwise.
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            layout.pages += pages;
    } else {
        for (int page : std::as_const(pages))
            layout.pages += QList<int>(copies, page);
    }
    return layout;
}

QList<int> DocumentPrinting::chosenPages(const QPrinter &printer) const
{
    const OVPDFDocument &shown = shownDocument();
    QList<int> pages;
    const int count = shown.pageCount();
    if (printer.printRange() == QPrinter::PageRange) {
        for (const QPageRanges::Range &range : printer.pageRanges().toRangeList()) {
            // Clamps the range to the pages there are: 8 to 20 in a document of 10 gives indexes
            // 7, 8 and 9, and 12 to 20 gives none.
            for (int number = std::max(1, range.from); number <= std::min(count, range.to); ++number)
                pages.append(number - 1);
        }
    } else if (printer.printRange() == QPrinter::CurrentPage && m_window.pdfView()->currentPage()) {
        pages.append(shown.indexForPage(m_window.pdfView()->currentPage().get()));
    } else {
        // Also reached when the current page was asked for but the view has none.
        for (int index = 0; index < count; ++index)
            pages.append(index);
    }
    return pages;
}

const OVPDFDocument &DocumentPrinting::shownDocument() const
{
    const OVImposingPDFDocument *sheets = m_window.documentImposition().imposedDocument();
    const OVPDFDocument &master = m_window.documentPages().masterPDFDocument();
    return sheets ? *sheets : master;
}

void DocumentPrinting::run(QPrinter &printer, PrintPanel::PageSet pageSet)
{
    const PrintDestination destination = PrintDestination::ofPrinter(printer, m_window.documentBaseName());
    if (!destination.isChosen()) {
        end(false, tr("No printer is chosen."));
        return;
    }
    const PDFPaperLayout layout = layoutFor(printer, pageSet);
    // An empty list would print every page.
    if (layout.pages.isEmpty()) {
        // Reached, for example, when Even is chosen for a document of one page.
        end(false, tr("None of the pages chosen is in the document."));
        return;
    }
    QString error;
    // Shared, because the background work below holds the job after this function's own pointer is
    // gone.
    std::shared_ptr<DocumentPrintJob> job =
        DocumentPrintJob::plan(m_window.documentSettings(), shownDocument(), layout, &error);
    if (!job) {
        end(false, error);
        return;
    }
    auto *progress = new ExportProgressDialog(&m_window);
    // Job and destination are captured by value, so the work does not depend on locals of this
    // function. end() waits for the result, which keeps m_rendering in place while the pages are
    // written.
    progress->runInBackground(
        [job, destination](ExportProgress &steps) {
            return destination.deliver([&](const QString &path) { return job->writeTo(path, steps); });
        },
        [this](const ExportResult &result) { end(result.succeeded(), result.errorMessage); });
}

void DocumentPrinting::end(bool succeeded, const QString &error)
{
    // Reset before the alert and the signal, so a listener finds isPrinting() false and can start
    // another print. An empty error, as after a cancelled dialog, shows no alert.
    m_rendering.reset();
    if (!error.isEmpty())
        m_window.documentNotices().showAlertMessage(tr("The document could not be printed.") + QStringLiteral("\n\n")
                                                    + error);
    emit printEnded(succeeded);
}

#include "moc_DocumentPrinting.cpp"
