/*
 * Exercises PDFServiceInstaller through its static calls, writing only into temporary folders so
 * the desktop entries of the user running the tests stay as they are. The install tests compare
 * the returned sentence in full, then read pdforvel.desktop back as text or hand it to the
 * desktop's own tools. The tests of the folder names write nothing, but change XDG_DATA_HOME for
 * the whole process and have to put it back.
 */
#include "app/PDFServiceInstaller.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString installed = QStringLiteral("Successfully installed PDFOrvel Pro as a PDF service");
const QString alreadyInstalled = QStringLiteral("PDFOrvel Pro is already installed as a PDF service");

// A file that cannot be opened reads as an empty string, so a missing entry shows up as a failed
// comparison in the test.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Runs a tool of the desktop with the user's data folder at share; its output.
QString runTool(const QString &tool, const QStringList &arguments, const QString &share, int *exitCode)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for the child process only; the environment of the test process is left alone.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), share);
    process.setProcessEnvironment(environment);
    // Complaints on standard error land in the returned text too, where the tests look for them.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAll());
}

} // namespace

TEST(PDFServiceInstaller, InstallsAnEntryThatOpensTheFilesOnce)
{
    QTemporaryDir dir;
    // Neither share nor applications exists yet, so install has to make both levels.
    const QString folder = dir.filePath("share/applications");
    // The space in the path is what makes the quotes in the Exec line matter. No such program is
    // there, and install is expected to succeed all the same.
    const QString binary = dir.filePath("built here/pdforvel");
    EXPECT_EQ(PDFServiceInstaller::install(folder, binary), installed);

    const QString path = folder + "/pdforvel.desktop";
    const QStringList entry = readAll(path).split('\n');
    // On a list, contains compares whole lines, so nothing may stand before or after. %F hands all
    // the chosen files to a single launch, and arg leaves it alone because only %1 is a place
    // marker.
    EXPECT_TRUE(entry.contains(QString("Exec=\"%1\" %F").arg(binary)));
    // Without a MimeType line, value(0) is an empty string and each type below fails by name.
    const QString types = entry.filter(QRegularExpression("^MimeType=")).value(0);
    for (const char *type : {"application/pdf;", "image/png;", "image/jpeg;", "image/tiff;", "text/plain;",
                             "application/rtf;", "application/vnd.oasis.opendocument.text;"})
        EXPECT_TRUE(types.contains(type)) << type;

    // QFile::copy does not overwrite, so a copy already there would make it fail.
    QFile::remove(path + ".was");
    ASSERT_TRUE(QFile::copy(path, path + ".was"));
    // Another program path is passed on purpose: the entry in place wins, and the comparison below
    // shows that it still names the first one.
    EXPECT_EQ(PDFServiceInstaller::install(folder, dir.filePath("elsewhere")), alreadyInstalled);
    EXPECT_EQ(readAll(path), readAll(path + ".was"));
}

TEST(PDFServiceInstaller, TheEntryIsOneTheDesktopAccepts)
{
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils): entry not checked";
    QTemporaryDir dir;
    // Has to be called applications and lie directly in dir, since gio is run below with dir as
    // the data folder and looks for entries there.
    const QString folder = dir.filePath("applications");
    // The desktop lists only entries whose program is there.
    ASSERT_EQ(PDFServiceInstaller::install(folder, PDFORVEL_EXECUTABLE), installed);
    int exitCode = -1;
    const QString output = runTool(validate, {folder + "/pdforvel.desktop"}, dir.path(), &exitCode);
    EXPECT_EQ(exitCode, 0) << output.toStdString();
    EXPECT_FALSE(output.contains("error")) << output.toStdString();

    const QString gio = QStandardPaths::findExecutable("gio");
    if (gio.isEmpty())
        GTEST_SKIP() << "gio is not installed: the desktop's choice for PDFs not checked";
    EXPECT_TRUE(runTool(gio, {"mime", "application/pdf"}, dir.path(), &exitCode).contains("pdforvel.desktop"));
}

TEST(PDFServiceInstaller, AFolderThatCannotBeMadeIsNamed)
{
    QTemporaryDir dir;
    // A plain file takes the name the folder needs, so the folder cannot be made whatever rights
    // the user has.
    QFile blocking(dir.filePath("share"));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    const QString folder = dir.filePath("share/applications");
    EXPECT_EQ(PDFServiceInstaller::install(folder, "/usr/bin/pdforvel"),
              QString("Could not create the folder \"%1\"").arg(folder));
}

TEST(PDFServiceInstaller, TheUsersEntriesAreInTheirDataFolder)
{
    // A null value means the variable was not set, as opposed to set but empty; in that case it is
    // left unset at the end.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/somewhere/share");
    EXPECT_EQ(PDFServiceInstaller::applicationsFolder(PDFServiceInstaller::Domain::CurrentUser),
              "/tmp/somewhere/share/applications");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PDFServiceInstaller::applicationsFolder(PDFServiceInstaller::Domain::CurrentUser),
              QDir::homePath() + "/.local/share/applications");
    if (!saved.isNull())
        qputenv("XDG_DATA_HOME", saved);
    EXPECT_EQ(PDFServiceInstaller::applicationsFolder(PDFServiceInstaller::Domain::AllUsers),
              "/usr/local/share/applications");
}
