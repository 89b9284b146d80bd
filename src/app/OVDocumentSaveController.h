#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class OVDocumentSaveTask;
class PDFOrvelDocument;
class QWidget;
enum class OVSaveOperation;

// The File menu's save commands for one document window: Save writes in
// place once the document lives in a package and asks where otherwise, as
// Save As always does; the package is written on the thread pool under the
// progress sheet, and a failure is told through the document's alert.
class OVDocumentSaveController : public QObject
{
    Q_OBJECT
public:
    // Answers the path the user chose for a package, proposing one; empty
    // when the user cancelled.
    using PathChooser = std::function<QString(const QString &proposedPath)>;

    OVDocumentSaveController(PDFOrvelDocument &document, QWidget *window, QObject *parent = nullptr);

    // Asks with a save panel until set (tests answer themselves).
    void setPathChooser(PathChooser chooser) { m_chooser = std::move(chooser); }

    // currentPath is where the document lives, or where it came from.
    void saveDocument(const QString &currentPath);
    void saveDocumentAs(const QString &currentPath);
    bool isSaving() const { return m_saving; }
    // Stops the save under way, if any; it ends unsaved.
    void cancelSave();

signals:
    // A save began: it ends with saveEnded().
    void saveStarted();
    // The document now lives in the package at path.
    void documentSaved(const QString &path);
    // The save ended, saved or not.
    void saveEnded(bool saved);

private:
    void saveTo(const QString &path, OVSaveOperation operation);
    QString askForPath(const QString &currentPath) const;

    QPointer<PDFOrvelDocument> m_document;
    QPointer<QWidget> m_window;
    PathChooser m_chooser;
    bool m_saving = false;
    QPointer<OVDocumentSaveTask> m_task;
};
