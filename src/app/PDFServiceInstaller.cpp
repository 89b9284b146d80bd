/*
 * Writes a desktop entry for the application from a template held in the resources and reports the
 * outcome as a translated sentence. The dialog picks the domain, the domain gives the folder, and
 * install() writes the entry there and then has the desktop's cache refreshed. An entry already
 * present is left as it is, and success and failure alike come back only as text for the second
 * dialog to show.
 */
#include "app/PDFServiceInstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString entryName = QStringLiteral("pdforvel.desktop");
const QString alertTitle = QStringLiteral("PDFOrvel Pro");

// Free functions have no tr() of their own; this one looks texts up under the context
// "PDFServiceInstaller".
QString tr(const char *text)
{
    return QCoreApplication::translate("PDFServiceInstaller", text);
}

// The desktop reads its list of which application opens which type from a
// cache; without the tool the entry is found all the same, only later.
void updateDesktopDatabase(const QString &folder)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (tool.isEmpty())
        return;
    QProcess update;
    update.start(tool, {QStringLiteral("-q"), folder});
    // Blocks for at most ten seconds. The result is not looked at, since the entry is already
    // written by then.
    update.waitForFinished(10000);
}

} // namespace

QString PDFServiceInstaller::applicationsFolder(Domain domain)
{
    if (domain == Domain::AllUsers)
        return QStringLiteral("/usr/local/share/applications");
    // An unset and an empty variable count the same: both fall back to .local/share in the home
    // folder.
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/applications");
}

QString PDFServiceInstaller::desktopEntry(const QString &binary)
{
    QFile templateFile(QStringLiteral(":/desktop/pdforvel.desktop.in"));
    templateFile.open(QIODevice::ReadOnly);
    QString entry = QString::fromUtf8(templateFile.readAll());
    // Quoted as desktop entries quote a command: the path may hold spaces.
    QString escaped = binary;
    // The backslash has to come first: later in the list it would double the backslashes put
    // before the other characters. A path /opt/a$b becomes /opt/a\$b, and the quotes around it are
    // added afterwards.
    for (const QString &special : {QStringLiteral("\\"), QStringLiteral("\""), QStringLiteral("`"), QStringLiteral("$")})
        escaped.replace(special, QLatin1Char('\\') + special);
    return entry.replace(QStringLiteral("@PDFORVEL@"), QLatin1Char('"') + escaped + QLatin1Char('"'));
}

QString PDFServiceInstaller::install(const QString &folder, const QString &binary)
{
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return tr("Could not create the folder \"%1\"").arg(folder);
    const QString path = QDir(folder).filePath(entryName);
    // exists() follows links and is false for one whose target is gone; the second test keeps such
    // a link from being replaced too.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return tr("PDFOrvel Pro is already installed as a PDF service");
    // The entry gets its name only at commit(), so a failed write leaves no half-written entry
    // behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(desktopEntry(binary).toUtf8()) < 0 || !file.commit())
        return tr("Could not install PDFOrvel Pro as a PDF service");
    updateDesktopDatabase(folder);
    return tr("Successfully installed PDFOrvel Pro as a PDF service");
}

void PDFServiceInstaller::installAskingUser(QWidget *parent)
{
    QMessageBox question(QMessageBox::NoIcon, alertTitle,
                         tr("Install for the current user only, or install for all users on this system"),
                         QMessageBox::NoButton, parent);
    QPushButton *currentUser = question.addButton(tr("Current User"), QMessageBox::AcceptRole);
    QPushButton *cancel = question.addButton(QMessageBox::Cancel);
    QPushButton *allUsers = question.addButton(tr("All Users"), QMessageBox::AcceptRole);
    question.setDefaultButton(currentUser);
    question.setEscapeButton(cancel);
    question.exec();
    // Cancel, Escape and closing the dialog all end here with nothing installed.
    if (question.clickedButton() != currentUser && question.clickedButton() != allUsers)
        return;
    const Domain domain = question.clickedButton() == allUsers ? Domain::AllUsers : Domain::CurrentUser;
    const QString message = install(applicationsFolder(domain), QCoreApplication::applicationFilePath());
    QMessageBox outcome(QMessageBox::NoIcon, alertTitle, message, QMessageBox::Ok, parent);
    outcome.exec();
}
