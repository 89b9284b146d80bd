#include "app/OVDocumentSaveController.h"

#include "document/PDFOrvelDocument.h"
#include "platform/core/NativePath.h"
#include "platform/ui/PackageFileDialog.h"
#include "storage/OVDocumentSaveTask.h"
#include "storage/OVPackagePath.h"
#include "app/OVSaveProgressDialog.h"
#include "storage/PDFOrvelDocumentSaving.h"
#include "storage/PDFOrvelPackage.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The package beside a file of another kind, named after it by the first
// name no file takes yet, so that a package saved before is never proposed
// for replacing.
QString proposedPackagePath(const QString &currentPath)
{
    if (currentPath.isEmpty() || QFileInfo(currentPath).suffix() == PDFOrvelPackage::Extension)
        return currentPath;
    return OVUniquePackagePath(currentPath);
}

QString withPackageExtension(const QString &path)
{
    if (path.isEmpty() || QFileInfo(path).suffix() == PDFOrvelPackage::Extension)
        return path;
    return path + QLatin1Char('.') + PDFOrvelPackage::Extension;
}

// The panel shows a name that is not UTF-8 as well as it can, and hands back
// what it showed: the proposed path's own bytes stand for it again, and the
// proposed folder's for another name in that folder.
QString withProposedBytes(const QString &chosen, const QString &proposed)
{
    if (chosen.isEmpty() || proposed.isEmpty())
        return chosen;
    if (chosen == NativePath::displayed(proposed))
        return proposed;
    const QString folder = QFileInfo(proposed).path();
    if (QFileInfo(chosen).path() == NativePath::displayed(folder))
        return folder + QLatin1Char('/') + QFileInfo(chosen).fileName();
    return chosen;
}

} // namespace

OVDocumentSaveController::OVDocumentSaveController(PDFOrvelDocument &document, QWidget *window, QObject *parent)
    : QObject(parent), m_document(&document), m_window(window)
{
}

void OVDocumentSaveController::saveDocument(const QString &currentPath)
{
    if (m_document && PDFOrvelDocumentSaving::savesInPlace(*m_document) && !currentPath.isEmpty())
        saveTo(currentPath, OVSaveOperation::Save);
    else
        saveDocumentAs(currentPath);
}

void OVDocumentSaveController::saveDocumentAs(const QString &currentPath)
{
    if (!m_document || m_saving)
        return;
    const QString proposed = proposedPackagePath(currentPath);
    const QString path = withPackageExtension(withProposedBytes(askForPath(proposed), proposed));
    if (path.isEmpty())
        return;
    PDFOrvelDocumentSaving::prepareSaveAs(*m_document);
    saveTo(path, OVSaveOperation::SaveAs);
}

QString OVDocumentSaveController::askForPath(const QString &proposedPath) const
{
    if (m_chooser)
        return m_chooser(proposedPath);
    // An existing package is chosen to be replaced, not gone into.
    PackageFileDialog panel(m_window, QCoreApplication::translate("Localizable", "Save As"), QString(),
                            {PDFOrvelPackage::Extension});
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setNameFilter(
        QCoreApplication::translate("Localizable", "PDFOrvel Pro document (*.%1)").arg(PDFOrvelPackage::Extension));
    panel.setDefaultSuffix(PDFOrvelPackage::Extension);
    if (!proposedPath.isEmpty())
        panel.selectFile(proposedPath);
    return panel.exec() == QDialog::Accepted ? panel.selectedFiles().value(0) : QString();
}

void OVDocumentSaveController::saveTo(const QString &path, OVSaveOperation operation)
{
    if (!m_document || m_saving)
        return;
    m_saving = true;
    emit saveStarted();
    OVDocumentSaveTask *task = OVDocumentSaveTask::start(*m_document, path, operation, this);
    m_task = task;
    // The sheet goes with the task, whichever way the save ends.
    auto *sheet = m_window ? new OVSaveProgressDialog(task->progress(), m_window) : nullptr;
    if (sheet)
        connect(sheet, &QProgressDialog::canceled, task, &OVDocumentSaveTask::cancel);
    connect(task, &OVDocumentSaveTask::finished, this, [this, sheet, path](bool saved, const QString &alertText) {
        // A modal progress dialog handles events while it sets its value, and
        // the end can arrive then: deleting it at once would pull it from
        // under itself.
        if (sheet) {
            sheet->hide();
            sheet->deleteLater();
        }
        m_saving = false;
        if (saved)
            emit documentSaved(path);
        else if (m_document && !alertText.isEmpty())
            m_document->showAlertMessage(alertText);
        emit saveEnded(saved);
    });
    if (sheet)
        sheet->show();
}

void OVDocumentSaveController::cancelSave()
{
    if (m_task)
        m_task->cancel();
}

#include "moc_OVDocumentSaveController.cpp"
