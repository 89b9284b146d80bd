/*
 * Carries a save from the live document to the package folder and back. saveDocument() captures
 * the state in a job, runs it, and calls finishSave() only once the package is written, so a
 * failed save never reaches the flags set there.
 */
#include "storage/PDFOrvelDocumentSaving.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"

#include <QCoreApplication>

namespace PDFOrvelDocumentSaving {

bool savesInPlace(const PDFOrvelDocument &document)
{
    return document.runtimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile) != 0;
}

void prepareSaveAs(PDFOrvelDocument &document)
{
    document.masterPDFDocument().setDirty(true);
}

bool saveDocument(PDFOrvelDocument &document, const QString &path, OVSaveOperation operation, QString *reason,
                  const PDFOrvelPackageSaveJob::Progress &progress)
{
    const auto job = PDFOrvelPackageSaveJob::capture(document, path, reason);
    if (!job)
        return false;
    // Must come before run(), which reads the choice after exchanging the packages.
    job->setKeepsFilesOfUser(keepsFilesOfUser(operation));
    if (!job->run(progress, reason))
        return false;
    finishSave(document, operation);
    return true;
}

bool keepsFilesOfUser(OVSaveOperation operation)
{
    return operation == OVSaveOperation::Save;
}

void finishSave(DocumentParts &document, OVSaveOperation operation)
{
    // The edits went only into a copy, so the document stays dirty and keeps its home.
    if (operation == OVSaveOperation::SaveTo)
        return;
    document.masterPDFDocument().setDirty(false);
    document.setRuntimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile, 1);
    document.setRuntimeFlag(OVRuntimeFlag::OpenedFromNonPDFFile, 0);
}

QString failureAlert(const QString &reason)
{
    if (reason.isEmpty())
        return QCoreApplication::translate("Localizable", "The save operation failed!");
    // The reason goes in after the lookup, so the translation key stays constant.
    return QCoreApplication::translate("Localizable", "The save operation failed!\nReason: %1").arg(reason);
}

} // namespace PDFOrvelDocumentSaving
