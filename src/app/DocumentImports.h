#pragma once

#include "storage/import/OVImportOptions.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class DocumentWindow;
class OVImportTask;
class QFileDialog;

// Files brought into one document window's document: pages imported,
// interleaved or overlaid, annotations merged from other PDFs or read from an
// FDF file, form values read from a comma-separated file, and annotations and
// form values written out. Each asks for its files in a panel; reading shows
// progress that can be cancelled, and each change is one undo step. A failure
// is told in the user's words.
class DocumentImports : public QObject
{
    Q_OBJECT
public:
    // Runs a panel; the paths chosen, none when cancelled.
    using PanelRunner = std::function<QStringList(QFileDialog &panel)>;

    explicit DocumentImports(DocumentWindow &window);

    // Runs the panel modally until set (tests answer themselves).
    void setPanelRunner(PanelRunner runner) { m_runPanel = std::move(runner); }
    // The modifier keys held as a panel is accepted: those of the event
    // that accepted it until set.
    using ModifierReader = std::function<Qt::KeyboardModifiers()>;
    void setModifierReader(ModifierReader reader) { m_modifiers = std::move(reader); }

    void importFiles();
    // Imports files dropped before the page at index, as Import Files does.
    void importFilesAtIndex(const QStringList &files, int index);
    void interleaveFiles();
    void overlayFile();
    void mergeAnnotations();
    void exportAnnotationsAsFDF();
    void importFDF();
    void exportFormData();
    void importFormData();

private:
    // The accessory, under the file list while the panel runs, is the
    // caller's again afterwards.
    QStringList chooseFiles(const QString &title, const QStringList &nameFilters, bool several,
                            QWidget *accessory = nullptr);
    QString chooseSavePath(const QString &title, const QString &nameFilter, const QString &suffix);
    // Reads the files under a progress dialog, then tells what failed.
    void run(std::unique_ptr<OVImportTask> task, const QString &failed);
    void tell(const QString &failed, const QString &reason);
    int insertionIndex() const;
    // Ctrl held swaps titles and file names as the pages' source names;
    // Meta held puts the files in the order of their names, where the
    // command takes them in an order at all.
    OVImportOptions options(bool sortable) const;

    DocumentWindow &m_window;
    PanelRunner m_runPanel;
    ModifierReader m_modifiers;
};
