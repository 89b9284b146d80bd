#pragma once

#include "PrintPanel.h"
#include "platform/pdf/PDFPaperLayout.h"

#include <QObject>
#include <QPageLayout>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>

class DocumentWindow;
class OVPDFDocument;
class PrintAccessory;
class QPrintDialog;
class QPrinter;
class RenderingForExport;
class UserDefaults;

// File › Print… of one document window. Prints what the window shows: the
// sheets while the document is imposed, its pages otherwise. Refuses a PDF
// that forbids printing, can ask when the paper differs from the first
// page, and adds the document's own choices to the print dialog as a tab.
// The pages are composed as vectors, laid out on the paper and written to
// the file the dialog names or handed to its CUPS queue, on the thread pool
// with progress and Cancel. Pages draw for print from the start until the
// job is written or handed over, however it ends.
class DocumentPrinting : public QObject
{
    Q_OBJECT
public:
    // Runs the print dialog; true when the user chose to print.
    using DialogRunner = std::function<bool(QPrintDialog &dialog)>;

    explicit DocumentPrinting(DocumentWindow &window);
    ~DocumentPrinting() override;

    // Runs the dialog modally until set (tests answer themselves).
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    // Where "WarnAboutPaperSizeMismatch" is read; the standard defaults
    // until set. Not owned.
    void setDefaults(const UserDefaults &defaults) { m_defaults = &defaults; }
    // Shows the inspector's security pane; nothing until set.
    void setSecurityPaneHook(std::function<void()> show) { m_showSecurityPane = std::move(show); }

    // With a page number (from 1), the dialog starts at that page alone;
    // the range belongs to this print only.
    void printDocument(std::optional<int> onlyPageNumber = std::nullopt);
    // The dialog's tab, made on the first print and kept.
    PrintAccessory &accessory();
    // The print layout's orientation, as the last print left it; until a
    // print, that of the document's paper.
    QPageLayout::Orientation orientation() const;
    bool isPrinting() const { return m_rendering != nullptr; }

    // The layout on the paper the printer is set up for of the pages it
    // names, those of pageSet alone, in the order it prints them.
    PDFPaperLayout layoutFor(const QPrinter &printer, PrintPanel::PageSet pageSet) const;

signals:
    // A print ended: succeeded when the file was written or the job handed
    // to its queue.
    void printEnded(bool succeeded);

private:
    // The print layout of an imposition turns to its sheets.
    void orientForSheets();
    // The first sheet shown is wider than high.
    bool firstSheetIsWide() const;
    bool paperMatches(const QSizeF &paper) const;
    QSizeF referenceSize() const;
    // The pages the printer's range names, by index, in the document's order.
    QList<int> chosenPages(const QPrinter &printer) const;
    // The sheets while the document is imposed, its pages otherwise.
    const OVPDFDocument &shownDocument() const;
    void run(QPrinter &printer, PrintPanel::PageSet pageSet);
    void end(bool succeeded, const QString &error);

    DocumentWindow &m_window;
    DialogRunner m_runDialog;
    std::function<void()> m_showSecurityPane;
    const UserDefaults *m_defaults;
    std::unique_ptr<PrintAccessory> m_accessory;
    std::optional<QPageLayout::Orientation> m_orientation;
    // The printer of the dialog showing, which follows the orientation.
    QPrinter *m_dialogPrinter = nullptr;
    std::unique_ptr<RenderingForExport> m_rendering;
};
