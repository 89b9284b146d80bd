#include "DocumentOpener.h"

#include "app/OVUnlockDocumentDialog.h"
#include "platform/core/UserDefaults.h"
#include "storage/OVUnlockPrompt.h"
#include "storage/PDFOrvelDocumentInput.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>

namespace {

void showError(const QString &message)
{
    QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}

// Asks a password prompt in place of the unlock panel.
class PasswordPromptUnlock : public OVUnlockPrompt
{
public:
    PasswordPromptUnlock(DocumentOpener::PasswordPrompt prompt, QString fileName)
        : m_prompt(std::move(prompt)), m_fileName(std::move(fileName))
    {
    }
    // The panel's message is empty on the first ask only.
    std::optional<QString> nextPassword(const QString &message) override
    {
        return m_prompt(m_fileName, !message.isEmpty());
    }
    void showProgress(int, int, const QString &) override {}
    void finish() override {}

private:
    DocumentOpener::PasswordPrompt m_prompt;
    QString m_fileName;
};

} // namespace

DocumentOpener::DocumentOpener(QObject *parent) : QObject(parent), m_errorReporter(showError)
{
}

OVOpenResult DocumentOpener::openIntoDocument(PDFOrvelDocument &document, const QString &path)
{
    const OVOpenResult result = readIntoDocument(document, path);
    if (result.status == OVOpenResult::Status::Failed)
        m_errorReporter(result.errorMessage);
    else if (result.status == OVOpenResult::Status::Opened && !result.notice.isEmpty())
        m_errorReporter(result.notice);
    return result;
}

OVOpenResult DocumentOpener::readIntoDocument(PDFOrvelDocument &document, const QString &path)
{
    PDFOrvelDocumentInput input(UserDefaults::standard());
    input.setResourceFolder(m_resourceFolder);
    if (m_passwordPrompt) {
        input.setUnlockPromptFactory([prompt = m_passwordPrompt](const QString &fileName) {
            return std::make_unique<PasswordPromptUnlock>(prompt, QFileInfo(fileName).fileName());
        });
    } else {
        input.setUnlockPromptFactory([](const QString &fileName) {
            return std::make_unique<OVUnlockDocumentDialog>(fileName, QApplication::activeWindow());
        });
    }
    // A long text takes a while to become pages: the dialog shows once it
    // has, and its Cancel stops the opening.
    std::unique_ptr<QProgressDialog> progress;
    input.setTextProgress([&progress, path](double done) {
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(
                tr("Making pages of “%1”…").arg(QFileInfo(path).fileName()), tr("Cancel"), 0, 1000,
                QApplication::activeWindow());
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(500);
        }
        progress->setValue(int(done * 1000));
        return !progress->wasCanceled();
    });
    return input.readFromURL(document, path);
}

#include "moc_DocumentOpener.cpp"
