/*
 * Runs the exports of one document window: each asks for a path in a save panel, writes the files
 * and ends in finish. The PDF exports share exportPDF, which has a planner work out the files
 * while the panel still exists and then hands the plan to a progress dialog in the background.
 * Images and text are written within the call instead. m_exporting is set while an export runs and
 * makes choosePath refuse a second one; finish clears it, reports errors and signals the end. A
 * cancelled panel returns early, without that signal.
 */
#include "app/DocumentExports.h"

#include "app/BitmapExportAccessory.h"
#include "app/DesktopServices.h"
#include "app/DocumentWindow.h"
#include "app/ExplodeOptions.h"
#include "app/ExportProgressDialog.h"
#include "app/PDFExportAccessory.h"
#include "document/DocumentImposition.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentPrompt.h"
#include "imposition/OVImposingPDFDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "storage/export/BitmapExporter.h"
#include "storage/export/PDFExporter.h"
#include "storage/export/TextExporter.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QRegularExpression>

#include <algorithm>

namespace {

// "pdf" of "PDF documents (*.pdf)", "tif" of "Images (*.tif *.png)".
QString firstExtension(const QString &nameFilter)
{
    // The first pattern counts. A filter without an extension, such as "All files (*)", does not
    // match and gives an empty string.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(nameFilter).captured(1);
}

// A save panel of the application's own (the platform's may not take an
// accessory) with accessory under its file list.
void preparePanel(QFileDialog &panel, const DocumentExports::PanelText &text, QWidget *accessory)
{
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    panel.setWindowTitle(text.message);
    panel.setLabelText(QFileDialog::Accept, text.prompt);
    panel.setNameFilters(text.nameFilters);
    panel.setDefaultSuffix(firstExtension(text.nameFilters.value(0)));
    panel.selectFile(text.name);
    // Each filter names its own extension.
    QObject::connect(&panel, &QFileDialog::filterSelected, &panel,
                     [&panel](const QString &filter) { panel.setDefaultSuffix(firstExtension(filter)); });
    if (!accessory)
        return;
    // rowCount() is the row after the last, so the accessory lands below the panel's own widgets
    // and spans their columns. The layout makes it a child of the panel, which deletes it.
    if (auto *grid = qobject_cast<QGridLayout *>(panel.layout()))
        grid->addWidget(accessory, grid->rowCount(), 0, 1, grid->columnCount());
    // Room for the list of files above the accessory.
    panel.resize(std::max(panel.width(), 720), panel.sizeHint().height() + 240);
}

QStringList pdfFilters()
{
    return {QFileDialog::tr("PDF documents (*.pdf)")};
}

} // namespace

DocumentExports::DocumentExports(DocumentWindow &window)
    : QObject(&window), m_window(window), m_runPanel([](QFileDialog &panel) {
          // An empty string stands for a cancelled panel, and the exports return on it.
          return panel.exec() == QDialog::Accepted ? panel.selectedFiles().value(0) : QString();
      }),
      m_desktop(&DesktopServices::system())
{
}

QString DocumentExports::choosePath(QFileDialog &panel)
{
    // While an export runs the panel is not shown, and the empty path reads as a cancel.
    return m_exporting ? QString() : m_runPanel(panel);
}

void DocumentExports::exportDocument()
{
    exportPDF({tr("Export to PDF"), tr("Export"), m_window.documentBaseName(), pdfFilters()}, nullptr,
              tr("The document could not be exported."),
              [](PDFExporter &exporter, const QString &path, QString *error) {
                  return exporter.planDocument(path, error);
              },
              ExportPreview::Export::WholeDocument);
}

void DocumentExports::exportSelectedPages()
{
    // Read before the panel opens and copied into the planner, so the pages exported are those
    // selected when the export was asked for.
    const QList<int> selected = m_window.documentPages().selectedPageIndexes();
    exportPDF({tr("Export to PDF"), tr("Export"), m_window.documentBaseName(), pdfFilters()}, nullptr,
              tr("The selected pages could not be exported."),
              [selected](PDFExporter &exporter, const QString &path, QString *error) {
                  return exporter.planPages(selected, path, error);
              },
              ExportPreview::Export::Selection);
}

void DocumentExports::explode()
{
    auto *options = new ExplodeOptions(m_window.documentSettings().session());
    exportPDF({tr("The files created will be numbered according to their range of pages."), tr("Explode"),
               m_window.documentBaseName() + tr(" Sheet"), pdfFilters()},
              options, tr("Could not explode file"),
              [options](PDFExporter &exporter, const QString &path, QString *error) {
                  // options hangs in the panel by now; the pointer holds because exportPDF calls
                  // the planner before the panel goes out of scope.
                  options->storeInDocument();
                  return exporter.planExplode(options->naming(path), error);
              },
              std::nullopt);
}

void DocumentExports::exportEvenOdd()
{
    exportPDF({tr("Splitting will add an identifier to the file name for each file created."), tr("Split"),
               tr("Split ") + m_window.documentBaseName(), pdfFilters()},
              nullptr, tr("The odd and even pages could not be exported."),
              [](PDFExporter &exporter, const QString &path, QString *error) {
                  return exporter.planEvenOdd(path, error);
              },
              ExportPreview::Export::EvenOdd);
}

void DocumentExports::exportPDF(const PanelText &text, QWidget *options, const QString &failed, const Planner &plan,
                                std::optional<ExportPreview::Export> preview)
{
    DocumentSettingsContext &settings = m_window.documentSettings();
    QFileDialog panel(&m_window, QString(), m_window.documentFolder());
    auto *accessory = new PDFExportAccessory(settings.settings(), *m_desktop, options);
    preparePanel(panel, text, accessory);
    const QString path = choosePath(panel);
    if (path.isEmpty())
        return;
    // Pages go out as shown: the sheet sides while the document is imposed.
    OVImposingPDFDocument *sheets = m_window.documentImposition().imposedDocument();
    PDFExporter exporter(settings, sheets ? *sheets : m_window.documentPages().masterPDFDocument());
    exporter.setFilter(accessory->filter());
    exporter.setSecurity(accessory->security());
    QString error;
    std::optional<PDFExportPlan> planned = plan(exporter, path, &error);
    // The run has not begun, so m_exporting is still false. finish is called all the same, to show
    // the reason and emit exportEnded.
    if (!planned) {
        finish({{}, error, false}, failed);
        return;
    }
    m_exporting = true;
    // Made on the heap with the window as parent, as the run may outlast this call. For the same
    // reason the callback copies failed and preview instead of keeping the caller's references.
    auto *progress = new ExportProgressDialog(&m_window);
    progress->runInBackground(std::move(*planned), [this, failed, preview](const ExportResult &result) {
        finish(result, failed, preview);
    });
}

void DocumentExports::exportBitmaps()
{
    DocumentSettingsContext &settings = m_window.documentSettings();
    QFileDialog panel(&m_window, QString(), m_window.documentFolder());
    auto *accessory = new BitmapExportAccessory(settings.session(), *m_desktop);
    preparePanel(panel,
                 {tr("Export as Image"), tr("Export"), m_window.documentBaseName(),
                  {tr("Images (*.tif *.bmp *.gif *.jpg *.png *.jp2)")}},
                 accessory);
    // The one filter lists several extensions and preparePanel took the first, tif. The format
    // chosen in the accessory has to correct it, so that choosing another format gives a name
    // typed without an extension the right one.
    connect(accessory, &BitmapExportAccessory::formatChanged, &panel,
            [&panel, accessory] { panel.setDefaultSuffix(extensionForBitmapFormat(accessory->format())); });
    const QString path = choosePath(panel);
    if (path.isEmpty())
        return;
    BitmapExporter exporter(settings, m_window.documentPages().masterPDFDocument());
    // The accessory is a child of the panel, so it is read while the panel is in scope.
    accessory->configure(exporter);
    m_exporting = true;
    ExportProgressDialog progress(&m_window);
    // runHere gives back the result itself, so the dialog can live on the stack and the lambda can
    // capture the exporter by reference.
    const ExportResult result = progress.runHere(
        [&](ExportProgress &reports) { return exporter.exportPages(path, reports); });
    finish(result, tr("Some pages could not be exported."));
}

void DocumentExports::exportText()
{
    const OVPDFDocument &master = m_window.documentPages().masterPDFDocument();
    QFileDialog panel(&m_window, QString(), m_window.documentFolder());
    preparePanel(panel,
                 {tr("Export Text"), tr("Export"), m_window.documentBaseName(),
                  {tr("Rich text (*.rtf)"), tr("Unicode text, UTF-16 (*.txt)")}},
                 nullptr);
    // The chosen filter is not passed on; it acts through the default suffix, which the panel adds
    // to a name typed without one.
    const QString path = choosePath(panel);
    if (path.isEmpty())
        return;
    m_exporting = true;
    ExportProgressDialog progress(&m_window);
    const ExportResult result = progress.runHere([&](ExportProgress &reports) {
        reports.report(tr("Extracting text to RTF file"));
        return TextExporter::saveDocumentText(master, path);
    });
    finish(result, tr("The text could not be exported."));
}

void DocumentExports::finish(const ExportResult &result, const QString &failed,
                             std::optional<ExportPreview::Export> preview)
{
    // Cleared before the message and the signal, so that whoever answers exportEnded can start the
    // next export at once.
    m_exporting = false;
    // Shown for any error text, whatever succeeded() says, with the caller's sentence first and
    // the reason below it.
    if (!result.errorMessage.isEmpty())
        m_window.documentNotices().prompt().showMessage(failed + QStringLiteral("\n\n") + result.errorMessage);
    // Needs a kind of export, a preview that was set and a successful result; explode passes no
    // kind, so its files are not shown.
    if (preview && m_preview && result.succeeded())
        m_preview->showWrittenFiles(*preview, result.writtenFiles);
    emit exportEnded(result.succeeded());
}

#include "moc_DocumentExports.cpp"
