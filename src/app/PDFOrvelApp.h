#pragma once

#include "model/pages/OVLastUsedDrawingAttributes.h"

#include <QApplication>

#include <functional>
#include <memory>

class DocumentController;
class DocumentHandle;
class OVMetricsFormatter;
class RemoteControlController;

// The application: registers the factory settings, makes its support folder,
// opens the documents it is started with (or the most recent one), and holds
// what all documents share: the document controller, the unit formatter and
// the last-used drawing attributes.
class PDFOrvelApp : public QApplication
{
    Q_OBJECT
public:
    PDFOrvelApp(int &argc, char **argv);
    ~PDFOrvelApp() override;

    // The running application; null in a process whose application object is
    // another one.
    static PDFOrvelApp *instance();

    // Starts with files (or, when none is named, what the settings say) and
    // runs until the last window closes; the status the process ends with,
    // not 0 when the application cannot run.
    int run(const QStringList &files);
    // What run() does before it opens anything: the support folder, the
    // formatters and the archive classes. False when the application cannot
    // run. For callers that work without windows (scripts), which give where
    // what goes wrong is told instead of an alert nobody could dismiss.
    bool prepare(const std::function<void(const QString &)> &alert);

    QString supportDirectory() const { return m_supportDirectory; }
    DocumentController &documentController() { return *m_documentController; }
    // The frontmost document; null when none is open.
    DocumentHandle *currentDocument() const;
    DocumentHandle *documentWithSessionID(const QString &sessionID) const;
    // In the unit of the settings, for every length field.
    OVMetricsFormatter &metricsFormatter() { return *m_metricsFormatter; }
    OVLastUsedDrawingAttributes &lastUsedDrawingAttributes() { return m_lastUsedDrawingAttributes; }

private:
    bool initApplicationSupportDirectory(const std::function<void(const QString &)> &alert);
    void setupFormatters();
    void openStartDocuments(const QStringList &files);
    void applicationDidFinishLaunching();
    void showStartWindow();

    QString m_supportDirectory;
    std::unique_ptr<DocumentController> m_documentController;
    std::unique_ptr<OVMetricsFormatter> m_metricsFormatter;
    std::unique_ptr<RemoteControlController> m_remoteControl;
    OVLastUsedDrawingAttributes m_lastUsedDrawingAttributes;
    bool m_applicationHasStarted = false;
};
