#include "DocumentPDFView.h"

#include "DocumentWindow.h"
#include "OVRemoteDocumentController.h"
#include "platform/pdf/PDFActionRemoteGoTo.h"

#include <QDir>
#include <QApplication>
#include <QMessageBox>

// A link into another file opens that file in a window of its own; a file
// that does not open is told, and no empty window shows.
void DocumentPDFView::openRemoteGoTo(const std::shared_ptr<PDFAction> &action)
{
    const auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(action);
    if (!remote)
        return;
    const auto *documentWindow = qobject_cast<const DocumentWindow *>(window());
    const QString folder = documentWindow ? documentWindow->documentFolder() : QDir::homePath();
    QString error;
    if (OVRemoteDocumentController::showForAction(*remote, folder, &error))
        return;
    auto *box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), error, QMessageBox::Ok,
                                window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
