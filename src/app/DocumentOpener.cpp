#include "DocumentOpener.h"

#include "ContentPDFMaker.h"
#include "foundation/OVContentHelpers.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFDocument.h"
#include "storage/PDFOrvelDocumentInput.h"

#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>

namespace {

std::optional<QString> askForPassword(const QString &fileName, bool wrongPassword)
{
    const QString question =
        wrongPassword ? DocumentOpener::tr("The password is not correct. Enter the password of “%1”:").arg(fileName)
                      : DocumentOpener::tr("“%1” is protected by a password. Enter it to open the document:")
                            .arg(fileName);
    bool ok = false;
    const QString password = QInputDialog::getText(QApplication::activeWindow(), DocumentOpener::tr("Password"),
                                                   question, QLineEdit::Password, QString(), &ok);
    return ok ? std::optional(password) : std::nullopt;
}

void showError(const QString &message)
{
    QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}

// A PDF starts with its header, which readers look for within the first
// kilobyte. A file named as a PDF, or one that cannot be read, goes the PDF
// way too, whose messages say why it does not open.
bool looksLikePDF(const QString &path)
{
    QFile file(path);
    return QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0 ||
           !file.open(QIODevice::ReadOnly) || file.read(1024).contains("%PDF-");
}

} // namespace

DocumentOpener::DocumentOpener(QObject *parent)
    : QObject(parent), m_passwordPrompt(askForPassword), m_errorReporter(showError)
{
}

std::unique_ptr<OVPDFDocument> DocumentOpener::openDocument(const QString &path)
{
    if (!looksLikePDF(path))
        return documentOfContent(path);
    const QString fileName = QFileInfo(path).fileName();
    QString reason;
    std::unique_ptr<OVPDFDocument> document = PDFDocument::makeWithURL<OVPDFDocument>(path, &reason);
    if (!document) {
        m_errorReporter(tr("The document “%1” could not be opened. %2").arg(fileName, reason));
        return nullptr;
    }
    if (document->isLocked() && !unlock(*document, fileName))
        return nullptr;
    return document;
}

OVOpenResult DocumentOpener::openIntoDocument(PDFOrvelDocument &document, const QString &path)
{
    PDFOrvelDocumentInput input(UserDefaults::standard());
    const OVOpenResult result = input.readFromURL(document, path);
    if (result.status == OVOpenResult::Status::Failed)
        m_errorReporter(result.errorMessage);
    return result;
}

std::unique_ptr<OVPDFDocument> DocumentOpener::documentOfContent(const QString &path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor); // word-processing files take a while to convert
    const OVLoadedContent content = OVContentFromURL(QUrl::fromLocalFile(path));
    QString reason = content.errorString();
    QByteArray bytes;
    switch (content.kind()) {
    case OVLoadedContent::Kind::PDFDocument:
        bytes = content.data();
        break;
    case OVLoadedContent::Kind::Image:
        bytes = ContentPDFMaker::imagePDF(content.image());
        break;
    case OVLoadedContent::Kind::AttributedString:
        bytes = ContentPDFMaker::textPDF(content.attributedString());
        break;
    case OVLoadedContent::Kind::ArchiveData:
        reason = tr("Documents of this older kind cannot be opened.");
        break;
    case OVLoadedContent::Kind::Nothing:
        break;
    }
    QApplication::restoreOverrideCursor();
    std::unique_ptr<OVPDFDocument> document =
        bytes.isEmpty() ? nullptr : PDFDocument::makeWithData<OVPDFDocument>(bytes, &reason);
    if (!document)
        m_errorReporter(reason.isEmpty() ? tr("The document “%1” could not be opened.").arg(QFileInfo(path).fileName())
                                         : reason);
    return document;
}

bool DocumentOpener::unlock(PDFDocument &document, const QString &fileName)
{
    bool wrongPassword = false;
    while (document.isLocked()) {
        const std::optional<QString> password = m_passwordPrompt(fileName, wrongPassword);
        if (!password)
            return false;
        wrongPassword = !document.unlockWithPassword(*password) || document.isLocked();
    }
    return true;
}
