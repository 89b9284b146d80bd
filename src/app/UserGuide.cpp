/*
 * Looks for the guide among the opener's resources, then opens it like any other document or
 * reports that it is missing.
 */
#include "UserGuide.h"

#include "DocumentController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

DocumentHandle *openUserGuide(DocumentController &documents)
{
    const DocumentOpener &opener = documents.opener();
    const QString path = QDir(opener.resourceFolder()).filePath(QString::fromLatin1(kUserGuideFileName));
    // The empty folder needs its own test: QDir takes an empty path as the current directory, so a
    // file of that name there would be found.
    if (opener.resourceFolder().isEmpty() || !QFileInfo::exists(path)) {
        opener.errorReporter()(QCoreApplication::translate(
            "UserGuide", "The user guide could not be opened: it is missing from PDFOrvel Pro's files."));
        return nullptr;
    }
    return documents.openDocumentWithContentsOfURL(path);
}
