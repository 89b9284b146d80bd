#include "DocumentOpener.h"

#include "app/OVUnlockDocumentDialog.h"
#include "platform/core/UserDefaults.h"
#include "storage/OVUnlockPrompt.h"
#include "storage/PDFOrvelDocumentInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>

#include <memory>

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

// The progress of opening a file that takes a while: the conversion of a
// word-processing file, then the making of a long text's pages. One dialog
// with Cancel shows for both, once the work has gone on for a moment.
class OpeningProgress
{
public:
    explicit OpeningProgress(const QString &path) : m_fileName(QFileInfo(path).fileName()) {}

    // The conversion knows no share done: the dialog shows it as busy, and
    // the window is redrawn while LibreOffice works.
    bool converting()
    {
        QProgressDialog &dialog = dialogLabelled(DocumentOpener::tr("Converting “%1”…").arg(m_fileName));
        if (!dialog.isVisible() && m_since.elapsed() >= kShowAfterMs)
            dialog.show();
        // Until the modal dialog shows, the windows take no input: nothing
        // may change under the opening.
        QCoreApplication::processEvents(dialog.isVisible() ? QEventLoop::AllEvents
                                                           : QEventLoop::ExcludeUserInputEvents);
        return !dialog.wasCanceled();
    }

    bool pagesMade(double done)
    {
        QProgressDialog &dialog = dialogLabelled(DocumentOpener::tr("Making pages of “%1”…").arg(m_fileName));
        dialog.setRange(0, 1000);
        dialog.setValue(int(done * 1000));
        return !dialog.wasCanceled();
    }

private:
    static constexpr int kShowAfterMs = 250;

    QProgressDialog &dialogLabelled(const QString &label)
    {
        if (!m_dialog) {
            m_dialog = std::make_unique<QProgressDialog>(label, DocumentOpener::tr("Cancel"), 0, 0,
                                                         QApplication::activeWindow());
            m_dialog->setWindowModality(Qt::ApplicationModal);
            m_dialog->setMinimumDuration(kShowAfterMs);
            m_since.start();
        }
        m_dialog->setLabelText(label);
        return *m_dialog;
    }

    QString m_fileName;
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_since;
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
    // Cancel in the dialog stops the opening.
    OpeningProgress progress(path);
    input.setConversionProgress([&progress] { return progress.converting(); });
    input.setTextProgress([&progress](double done) { return progress.pagesMade(done); });
    return input.readFromURL(document, path);
}

#include "moc_DocumentOpener.cpp"
