#pragma once

#include "storage/export/ExportPreview.h"
#include "storage/export/ExportResult.h"
#include "storage/export/PDFExportPlan.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DesktopServices;
class DocumentWindow;
class PDFExporter;
class QFileDialog;

// File › Export of one document window: each command asks for a file in a
// save panel whose accessory holds the export's choices, then writes under
// a progress dialog that can cancel it. The PDF exports run on the thread
// pool; bitmaps and text draw and read the pages, so they run on the main
// thread. A failure is told in the user's words; a cancelled export leaves
// no files behind.
class DocumentExports : public QObject
{
    Q_OBJECT
public:
    // Runs a save panel; the path chosen, or empty when cancelled.
    using PanelRunner = std::function<QString(QFileDialog &panel)>;
    // What a save panel says, proposes and offers.
    struct PanelText {
        QString message;
        QString prompt;
        QString name;
        QStringList nameFilters;
    };

    explicit DocumentExports(DocumentWindow &window);

    // Runs the panel modally until set (tests answer themselves).
    void setPanelRunner(PanelRunner runner) { m_runPanel = std::move(runner); }
    // Shows the PDFs written as the user's defaults ask; until set, none is
    // shown. Not owned.
    void setPreview(const ExportPreview *preview) { m_preview = preview; }
    // Where "Add Filters…" opens the user's filter folder; the desktop's own
    // until set. Not owned.
    void setDesktopServices(DesktopServices &desktop) { m_desktop = &desktop; }
    bool isExporting() const { return m_exporting; }

    void exportDocument();
    void exportSelectedPages();
    void explode();
    void exportEvenOdd();
    void exportBitmaps();
    void exportText();

signals:
    // An export ended, with files written or not.
    void exportEnded(bool succeeded);

private:
    QString choosePath(QFileDialog &panel);
    using Planner = std::function<std::optional<PDFExportPlan>(PDFExporter &exporter, const QString &path,
                                                               QString *errorMessage)>;
    // Asks for the file in a panel with the PDF accessory (options above
    // it), then runs the plan; failed is the main line of a failure's
    // message. The files written are shown as preview says, when given.
    void exportPDF(const PanelText &text, QWidget *options, const QString &failed, const Planner &plan,
                   std::optional<ExportPreview::Export> preview);
    void finish(const ExportResult &result, const QString &failed,
                std::optional<ExportPreview::Export> preview = std::nullopt);

    DocumentWindow &m_window;
    PanelRunner m_runPanel;
    const ExportPreview *m_preview = nullptr;
    DesktopServices *m_desktop;
    bool m_exporting = false;
};
