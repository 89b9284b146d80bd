/*
 * Shows a dialog that collects the user's message together with a crash log or facts about the
 * system, and saves both as one text file. At launch checkForNewCrashLogs() compares the logs with
 * the date stored in the user defaults and opens the dialog if one is pending;
 * showFeedbackWindow() opens the same dialog in feedback mode. The stored date decides whether a
 * crash is offered again: it moves on when a report is saved or discarded, and stays when the user
 * postpones or saving fails. Feedback mode never touches it.
 */
#include "CrashReporter.h"

#include "platform/core/SystemInformation.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/CrashHandler.h"
#include "platform/services/CrashLogCheck.h"

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CrashReporter", text);
}

const char crashExplanation[] =
    "%%APPNAME quit unexpectedly the last time it ran. A report of what happened was kept. Add what you were "
    "doing, then save the report to a file you can send to the developers.";
const char crashMessage[] = "What I was doing when it quit:\n\n\n%%LONGUSERNAME\n%%EMAILADDRESS";
const char feedbackExplanation[] =
    "Tell the developers of %%APPNAME what you think or what went wrong. Your message is saved to a file "
    "together with facts about your system, for you to send.";
const char feedbackMessage[] = "\n\n%%LONGUSERNAME\n%%EMAILADDRESS";
// No address book exists to read the user's address from.
const char missingEmailAddress[] = "(your e-mail address)";
const char systemInfoTabName[] = "System Information";
const char couldNotSendFeedback[] = "The message could not be saved.";
const char couldNotSendCrashReport[] = "The crash report could not be saved.";
const char couldNotSendOk[] = "OK";

// reportText() replaces this string wherever it occurs in a message or log, so a finished report
// never contains it.
const QString boundary = QStringLiteral("0xOvCrAsHbOuNdArY");

QString displayName()
{
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("PDFOrvel Pro") : name;
}

QString withUserPlaceholders(QString text)
{
    // The user's name goes in first, and the e-mail placeholder becomes a translated hint that the
    // user can overwrite in the message.
    return text.replace(QStringLiteral("%%LONGUSERNAME"), SystemInformation::fullUserName())
        .replace(QStringLiteral("%%EMAILADDRESS"), tr(missingEmailAddress));
}

QString settingsText(const UserDefaults &defaults)
{
    return CrashLogCheck::describeSettings(defaults.persistentDomain());
}

} // namespace

CrashReporter::CrashReporter(const QString &log, UserDefaults &defaults, QWidget *parent)
    : CrashReporter(false, log, defaults, parent)
{
}

// The arguments are worked out before the dialog's members exist, so they rest on free functions
// and the defaults passed in, not on the object.
CrashReporter::CrashReporter(UserDefaults &defaults, QWidget *parent)
    : CrashReporter(true, CrashLogCheck::systemInformationText(displayName(), QApplication::applicationVersion(),
                                                               settingsText(defaults)),
                    defaults, parent)
{
}

CrashReporter::CrashReporter(bool feedbackMode, const QString &log, UserDefaults &defaults, QWidget *parent)
    : QDialog(parent)
    , m_feedbackMode(feedbackMode)
    , m_defaults(defaults)
{
    // build() chooses its texts and buttons by m_feedbackMode, so it has to run after the members
    // are set.
    build(log);
}

void CrashReporter::build(const QString &log)
{
    setWindowTitle(m_feedbackMode ? tr("Feedback") : tr("Problem Report"));
    // The text is translated with its placeholder still in it and the name is filled in
    // afterwards; the other way round, the lookup would not find the text.
    m_explanation = new QLabel(QString(tr(m_feedbackMode ? feedbackExplanation : crashExplanation))
                                   .replace(QStringLiteral("%%APPNAME"), displayName()));
    m_explanation->setWordWrap(true);
    m_message = new QPlainTextEdit(withUserPlaceholders(tr(m_feedbackMode ? feedbackMessage : crashMessage)));
    m_log = new QPlainTextEdit(log);
    m_log->setReadOnly(true);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_tabs = new QTabWidget;
    m_tabs->addTab(m_message, tr("Message"));
    m_tabs->addTab(m_log, m_feedbackMode ? tr(systemInfoTabName) : tr("Crash Log"));

    auto *buttons = new QDialogButtonBox;
    m_sendButton = buttons->addButton(tr("Send…"), QDialogButtonBox::AcceptRole);
    m_sendButton->setToolTip(tr("Saves the message and the log to a file you choose."));
    m_remindButton = buttons->addButton(tr("Remind Me Later"), QDialogButtonBox::RejectRole);
    m_discardButton = buttons->addButton(m_feedbackMode ? tr("Cancel") : tr("Discard"), QDialogButtonBox::DestructiveRole);
    // Postponing makes sense only for a crash report. The button is hidden but still exists, so
    // offersRemindLater() can ask it in both modes.
    m_remindButton->setVisible(!m_feedbackMode);
    // The buttons are connected one by one, not through the box's accepted and rejected signals.
    // Closing the window or pressing Escape therefore runs none of the three, and the stored date
    // stays as it was.
    connect(m_sendButton, &QPushButton::clicked, this, &CrashReporter::sendCrashReport);
    connect(m_remindButton, &QPushButton::clicked, this, &CrashReporter::remindMeLater);
    connect(m_discardButton, &QPushButton::clicked, this, &CrashReporter::discardCrashReport);

    // The widgets above were created without a parent; the layout and the tab widget make them
    // children of the dialog, which then deletes them.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_explanation);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);
    resize(560, 460);
    m_message->setFocus();
}

void CrashReporter::checkForNewCrashLogs(UserDefaults &defaults)
{
    // An exception while looking for logs becomes a warning, so a failed check does not stop the
    // launch.
    try {
        const std::optional<QString> log =
            CrashLogCheck::pendingLog(CrashHandler::reportFolder(), defaults.doubleForKey(lastReportDateKey));
        if (!log)
            return;
        auto *reporter = new CrashReporter(CrashLogCheck::crashReportText(*log, settingsText(defaults)), defaults);
        // Nobody keeps the pointer: the dialog is not modal, outlives this function and deletes
        // itself when closed.
        reporter->setAttribute(Qt::WA_DeleteOnClose);
        reporter->show();
        reporter->raise();
        reporter->activateWindow();
    } catch (const std::exception &error) {
        qWarning("Error during check for crash: %s", error.what());
    }
}

void CrashReporter::showFeedbackWindow()
{
    // Each call opens a new dialog, even when an earlier one is still on screen.
    auto *reporter = new CrashReporter(UserDefaults::standard());
    reporter->setAttribute(Qt::WA_DeleteOnClose);
    reporter->show();
    reporter->raise();
    reporter->activateWindow();
}

void CrashReporter::setFileChooser(std::function<QString()> chooser)
{
    // Takes the place of the save panel in chooseFile(). An empty function brings the panel back,
    // and an empty path from the chooser counts as a cancelled choice.
    m_fileChooser = std::move(chooser);
}

QString CrashReporter::reportText(const QString &message, const QString &log)
{
    // The message comes first, then a line of equals signs, then the log. The replacement runs
    // over the joined text, so it covers both parts.
    QString text = message + QStringLiteral("\n==========\n") + log;
    return text.replace(boundary, QStringLiteral("USED_TO_BE_CRASHBOUNDARY"));
}

bool CrashReporter::isFeedbackMode() const
{
    return m_feedbackMode;
}

QString CrashReporter::explanation() const
{
    return m_explanation->text();
}

QString CrashReporter::message() const
{
    return m_message->toPlainText();
}

QString CrashReporter::log() const
{
    return m_log->toPlainText();
}

bool CrashReporter::offersRemindLater() const
{
    // Asks isHidden() and not isVisible(), which would be false for every button until the dialog
    // itself is on screen.
    return !m_remindButton->isHidden();
}

QString CrashReporter::chooseFile()
{
    if (m_fileChooser)
        return m_fileChooser();
    const QString name = (m_feedbackMode ? QStringLiteral("PDFOrvel Feedback ") : QStringLiteral("PDFOrvel Crash Report "))
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm")) + QStringLiteral(".txt");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(this, tr("Save Report"), QDir(folder).filePath(name),
                                        tr("Text files (*.txt)"));
}

// Written completely or not at all; the user sees why it failed, and a
// crash report not saved is offered again at the next launch.
void CrashReporter::sendCrashReport()
{
    // A cancelled choice leaves the dialog open with the message intact, so the user can try again
    // or pick another button.
    const QString path = chooseFile();
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    const QByteArray bytes = reportText(message(), log()).toUtf8();
    QString error;
    // The tests run in this order and stop at the first failure; a short write counts as one.
    // Without commit() the chosen file is not replaced. The date is stored only after a successful
    // commit, since storing it sooner would lose the report if saving failed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        error = file.errorString();
    else if (!m_feedbackMode)
        storeReportDate();
    finish(error);
}

void CrashReporter::remindMeLater()
{
    // Closes without storing the date, which is what sets this apart from discarding.
    finish({});
}

void CrashReporter::discardCrashReport()
{
    if (!m_feedbackMode)
        storeReportDate();
    finish({});
}

// Seconds with their fraction: a report written a second after the last
// one the user saw must still count as newer.
void CrashReporter::storeReportDate()
{
    // Dividing by 1000.0 keeps the milliseconds: 1500 becomes 1.5, where an integer division would
    // give 1. checkForNewCrashLogs() reads the value back as a double under the same key.
    m_defaults.setObjectForKey(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0, lastReportDateKey);
    m_defaults.synchronize();
}

void CrashReporter::finish(const QString &error)
{
    // An empty error means there is nothing to report. Otherwise exec() waits until the user has
    // read the alert, and the dialog closes in either case, which also deletes it if
    // WA_DeleteOnClose is set.
    if (!error.isEmpty()) {
        QMessageBox alert(QMessageBox::Warning, QStringLiteral("PDFOrvel Pro"),
                          tr(m_feedbackMode ? couldNotSendFeedback : couldNotSendCrashReport), QMessageBox::NoButton, this);
        alert.setInformativeText(error);
        alert.addButton(tr(couldNotSendOk), QMessageBox::AcceptRole);
        alert.exec();
    }
    close();
}

#include "moc_CrashReporter.cpp"
