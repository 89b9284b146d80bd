/*
 * Carries out the commands that bring other files into a document window and those that write its
 * annotations and form data out. Each command first runs a file panel and stops quietly when no
 * file comes back. Imports, interleaving, overlays and annotation merges then build a task and
 * give it to run, which waits in a nested event loop behind a progress dialog until the task has
 * finished. The FDF and form data commands call their importer or exporter directly, without a
 * progress dialog. Failures on both ways end in tell.
 */
#include "app/DocumentImports.h"

#include "app/DocumentWindow.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentViewLink.h"
#include "document/DocumentPrompt.h"
#include "document/OVPagesCollection.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/PackageFileDialog.h"
#include "storage/PDFOrvelPackage.h"
#include "storage/export/FDFExporter.h"
#include "storage/export/FDFImporter.h"
#include "storage/export/FormDataExporter.h"
#include "storage/export/FormDataImporter.h"
#include "storage/import/OVAnnotationMerge.h"
#include "storage/import/OVFileImport.h"
#include "storage/import/OVFileInterleave.h"
#include "storage/import/OVFileOverlay.h"

#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QSpinBox>

#include <algorithm>

namespace {

// Borrows QFileDialog's tr, since a free function has none of its own; translations of these
// filters are therefore looked up in the QFileDialog context.
QStringList pdfFilters()
{
    return {QFileDialog::tr("PDF documents and packages (*.pdf *.pdfw)")};
}

QStringList importFilters()
{
    return {QFileDialog::tr("Documents, images and text (*.pdf *.pdfw *.png *.jpg *.jpeg *.tif *.tiff *.gif *.bmp "
                            "*.txt *.rtf *.doc *.docx *.odt)"),
            QFileDialog::tr("All files (*)")};
}

} // namespace

// The window is the QObject parent and deletes this object with itself. The default runner turns a
// cancelled panel into an empty list, which the commands take as the sign to stop.
DocumentImports::DocumentImports(DocumentWindow &window)
    : QObject(&window), m_window(window), m_runPanel([](QFileDialog &panel) {
          return panel.exec() == QDialog::Accepted ? panel.selectedFiles() : QStringList();
      })
{
}

QStringList DocumentImports::chooseFiles(const QString &title, const QStringList &nameFilters, bool several,
                                         QWidget *accessory)
{
    PackageFileDialog panel(&m_window, title, m_window.documentFolder(), {PDFOrvelPackage::Extension});
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    panel.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    panel.setNameFilters(nameFilters);
    // The accessory gets a new row at the bottom, across all columns. If the panel's layout is not
    // a grid, the accessory is not shown and its controls keep their initial values.
    if (accessory)
        if (auto *grid = qobject_cast<QGridLayout *>(panel.layout()))
            grid->addWidget(accessory, grid->rowCount(), 0, 1, grid->columnCount());
    // While it is in the layout, the accessory is a child of the panel, which deletes its children
    // when it goes. It has to be detached after the run, or the caller's unique_ptr would delete
    // it a second time.
    const QStringList files = m_runPanel(panel);
    // The caller reads the choices after the panel has gone.
    if (accessory)
        accessory->setParent(nullptr);
    return files;
}

QString DocumentImports::chooseSavePath(const QString &title, const QString &nameFilter, const QString &suffix)
{
    QFileDialog panel(&m_window, title, m_window.documentFolder());
    panel.setOption(QFileDialog::DontUseNativeDialog);
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setNameFilter(nameFilter);
    panel.setDefaultSuffix(suffix);
    // Proposes the document's name with the new suffix, so a base name of "Report" gives
    // "Report.fdf".
    panel.selectFile(m_window.documentBaseName() + QLatin1Char('.') + suffix);
    // value(0) gives an empty string for the empty list of a cancelled panel, where first() would
    // be invalid.
    return m_runPanel(panel).value(0);
}

// Before the first selected page, else after the last page.
int DocumentImports::insertionIndex() const
{
    const QList<int> &selection = m_window.documentPages().selectedPageIndexes();
    if (selection.isEmpty())
        return m_window.documentPages().pages().countOfPages();
    // The minimum is searched for, so the selection need not be in order: pages 4, 2 and 7 give 2.
    // Without a selection, a document of ten pages gives 10, one past its last index.
    return *std::min_element(selection.begin(), selection.end());
}

void DocumentImports::importFiles()
{
    const QStringList files = chooseFiles(tr("Import"), importFilters(), true);
    // options is called after the panel has closed, so the modifier keys held at that moment are
    // the ones that count.
    if (!files.isEmpty())
        run(OVFileImport::importFiles(*m_window.documentParts(), UserDefaults::standard(), files, insertionIndex(),
                                      options(true)),
            tr("The files could not be imported."));
}

// For files and a place already known: no panel is shown, and neither the page selection nor the
// modifier keys are asked for here.
void DocumentImports::importFilesAtIndex(const QStringList &files, int index)
{
    if (!files.isEmpty())
        run(OVFileImport::importFiles(*m_window.documentParts(), UserDefaults::standard(), files, index),
            tr("The files could not be imported."));
}

void DocumentImports::interleaveFiles()
{
    // Lives until the end of the method, so the spin box inside it can still be read after
    // chooseFiles has returned.
    const auto accessory = std::make_unique<QWidget>();
    auto *row = new QHBoxLayout(accessory.get());
    auto *groupSize = new QSpinBox;
    // Starts at 1, so a group of no pages cannot be asked for.
    groupSize->setRange(1, 1000);
    row->addWidget(new QLabel(tr("Pages at each place:")));
    row->addWidget(groupSize);
    row->addStretch();
    const QStringList files = chooseFiles(tr("Interleave"), pdfFilters(), true, accessory.get());
    if (files.isEmpty())
        return;
    run(OVFileInterleave::interleaveFiles(*m_window.documentParts(), UserDefaults::standard(), files, insertionIndex(),
                                          m_window.documentPages().selectedPageIndexes(), groupSize->value(),
                                          options(false)),
        tr("The files could not be interleaved."));
}

void DocumentImports::overlayFile()
{
    const QStringList files = chooseFiles(tr("Overlay"), pdfFilters(), false);
    // The panel takes a single existing file, so front() is the whole choice; the check for an
    // empty list must come before it.
    if (!files.isEmpty())
        run(OVFileOverlay::overlayFile(*m_window.documentParts(), UserDefaults::standard(), files.front(),
                                       options(false)),
            tr("The document could not be overlaid."));
}

void DocumentImports::mergeAnnotations()
{
    const QStringList files = chooseFiles(tr("Merge annotations from other PDF documents"), pdfFilters(), true);
    if (!files.isEmpty())
        run(OVAnnotationMerge::mergeAnnotations(*m_window.documentParts(), UserDefaults::standard(), files,
                                                options(true)),
            tr("The annotations could not be merged."));
}

void DocumentImports::exportAnnotationsAsFDF()
{
    const QString path = chooseSavePath(tr("Export Annotations"), tr("FDF files (*.fdf)"), QStringLiteral("fdf"));
    if (path.isEmpty())
        return;
    const ExportResult result =
        FDFExporter::saveAnnotationsAsFDF(m_window.documentPages().masterPDFDocument(), path, m_window.filePath());
    if (!result.succeeded())
        tell(tr("The annotations could not be exported."), result.errorMessage);
}

void DocumentImports::importFDF()
{
    const QStringList files = chooseFiles(tr("Import Annotations"), {tr("FDF files (*.fdf)")}, false);
    if (files.isEmpty())
        return;
    // Gets the undo context and the object commands along with the pages. The editing view is
    // redrawn only on success; a failure shows its reason instead.
    const DataImportResult result = FDFImporter::importAnnotationsFromFDF(
        m_window.documentPages(), m_window.documentUndo(), m_window.documentFamilies().objectCommands(), files.front());
    if (result.succeeded())
        m_window.documentViewLink().setEditingViewNeedsDisplay();
    else
        tell(tr("The annotations could not be imported."), result.errorMessage);
}

void DocumentImports::exportFormData()
{
    const QString path = chooseSavePath(tr("Export Form Data"), tr("Comma-separated values (*.csv)"),
                                        QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    const ExportResult result = FormDataExporter::saveFormData(m_window.documentPages().masterPDFDocument(), path);
    if (!result.succeeded())
        tell(tr("The form data could not be exported."), result.errorMessage);
}

void DocumentImports::importFormData()
{
    const QStringList files = chooseFiles(tr("Import Form Data"), {tr("Comma-separated values (*.csv)")}, false);
    if (files.isEmpty())
        return;
    const DataImportResult result =
        FormDataImporter::importFormData(m_window.documentPages(), m_window.documentUndo(), files.front());
    if (result.succeeded())
        m_window.documentViewLink().setEditingViewNeedsDisplay();
    else
        tell(tr("The form data could not be imported."), result.errorMessage);
}

OVImportOptions DocumentImports::options(bool sortable) const
{
    // m_modifiers, when set, stands in for the real keyboard. On macOS Qt by default reports the
    // Command key as ControlModifier and the Control key as MetaModifier.
    const Qt::KeyboardModifiers held = m_modifiers ? m_modifiers() : QGuiApplication::keyboardModifiers();
    OVImportOptions options;
    // What could not be read is told here, with what was asked.
    options.showsAlerts = false;
    options.invertsSourceNameRule = held.testFlag(Qt::ControlModifier);
    // Commands that pass false, interleaving and overlaying, ignore this key.
    options.sortByName = sortable && held.testFlag(Qt::MetaModifier);
    return options;
}

// Returns only after the task has finished. The task is owned here until then, and the lambdas
// below may capture locals by reference because the loop keeps this call alive.
void DocumentImports::run(std::unique_ptr<OVImportTask> task, const QString &failed)
{
    // Each file a hundred steps, gone through as its pages are read.
    constexpr int stepsPerFile = 100;
    QProgressDialog progress(tr("Reading files…"), tr("Cancel"), 0, task->fileCount() * stepsPerFile, &m_window);
    progress.setWindowModality(Qt::WindowModal);
    // In milliseconds: an import expected to be shorter shows no dialog.
    progress.setMinimumDuration(300);
    QEventLoop loop;
    OVImportResult result;
    int filesRead = 0;
    // The dialog is the context object, so the lambda runs in the dialog's thread even if the
    // signal comes from another one. With one of three files done, the value is 100 of 300.
    connect(task.get(), &OVImportTask::progress, &progress, [&](int done, int) {
        filesRead = done;
        progress.setValue(done * stepsPerFile);
    });
    // Page 5 of 20 in the second file gives 100 + 5 * 100 / 20 = 125. A page count of 0 is raised
    // to 1 to avoid dividing by zero.
    connect(task.get(), &OVImportTask::pageProgress, &progress, [&](const QString &path, int page, int pageCount) {
        // The file being read is the one after those read. The dialog
        // changes only a hundred times a file, however long it is.
        const int value = filesRead * stepsPerFile + page * stepsPerFile / std::max(pageCount, 1);
        // In a file of 1000 pages the integer division moves the value on every tenth page only.
        // Skipping the others matters because setValue on a modal dialog also processes events.
        if (value == progress.value())
            return;
        progress.setLabelText(tr("Reading page %1 of %2 of “%3”…").arg(page).arg(pageCount).arg(QFileInfo(path).fileName()));
        progress.setValue(value);
    });
    // Only asks the task to stop; the loop below goes on until the task emits finished.
    connect(&progress, &QProgressDialog::canceled, task.get(), &OVImportTask::cancel);
    connect(task.get(), &OVImportTask::finished, &loop, [&](const OVImportResult &ended) {
        result = ended;
        loop.quit();
    });
    // Comes after all the connections, so no signal is missed. The finished signal has to arrive
    // once exec is running, since quitting a loop that has not started has no effect.
    task->start();
    loop.exec();
    progress.reset();
    // A cancelled task is not reported, even if it carries a message, as the user ended it.
    if (!result.cancelled && !result.errorMessage.isEmpty())
        tell(failed, result.errorMessage);
}

// Puts the general sentence first and the reason below it, after an empty line.
void DocumentImports::tell(const QString &failed, const QString &reason)
{
    m_window.documentNotices().prompt().showMessage(failed + QStringLiteral("\n\n") + reason);
}

#include "moc_DocumentImports.cpp"
