/*
 * Runs the desktop set-up script against a temporary share folder and reads back the files it
 * installs. The first run must produce the package type and the application entry; a second run
 * with the same arguments must leave both untouched. Silence counts as success here, so the
 * script's output is compared with nothing at all.
 */
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty string, so a missing file fails the checks on its
// contents.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Runs the set-up step that tells the desktop of the application; its output.
QByteArray installDesktopFiles(const QString &binary, const QString &share)
{
    QProcess script;
    // Merging the error channel into the output lets a warning on either one break the expectation
    // of silence.
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start("bash", {PDFORVEL_SOURCE_DIR "/scripts/install-desktop-files.sh", binary, share});
    EXPECT_TRUE(script.waitForFinished(30000));
    EXPECT_EQ(script.exitCode(), 0);
    return script.readAll();
}

// A file manager learns that a folder named *.pdfw is a document, and that
// pdforvel opens it and PDFs; set up again, nothing changes.
TEST(DesktopFiles, TheSetUpInstallsThePackageTypeAndTheApplicationOnce)
{
    QTemporaryDir dir;
    const QString share = dir.filePath("share");
    // The space in the folder name tests the quoting in the Exec line. No binary is created there,
    // so the script has to accept a path that does not exist yet.
    const QString binary = dir.filePath("built here/pdforvel");
    EXPECT_EQ(installDesktopFiles(binary, share), QByteArray());

    const QString type = readAll(share + "/mime/packages/pdforvel.xml");
    EXPECT_TRUE(type.contains(R"(<mime-type type="application/x-pdforvel-package">)"));
    EXPECT_TRUE(type.contains(R"(<glob pattern="*.pdfw"/>)"));
    EXPECT_TRUE(type.contains(R"(<sub-class-of type="inode/directory"/>)"));
    // The globs2 index is generated by this tool, so it can be expected only where the tool is
    // installed.
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        EXPECT_TRUE(readAll(share + "/mime/globs2").contains("application/x-pdforvel-package:*.pdfw"));
    }

    const QString entryPath = share + "/applications/pdforvel.desktop";
    const QStringList entry = readAll(entryPath).split('\n');
    EXPECT_TRUE(entry.contains("[Desktop Entry]"));
    EXPECT_TRUE(entry.contains(QString("Exec=\"%1\" %F").arg(binary)));
    EXPECT_EQ(entry.filter(QRegularExpression("^MimeType=application/pdf;application/x-pdforvel-package;")).size(), 1);

    // Dated back, so that a rewrite would show.
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString &path : {entryPath, share + "/mime/packages/pdforvel.xml"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Qt sets a file's time through an open handle, hence the open just before.
        ASSERT_TRUE(file.setFileTime(earlier, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(installDesktopFiles(binary, share), QByteArray());
    // Whole seconds are compared because a file system may store times less finely than QDateTime
    // does.
    EXPECT_EQ(QFileInfo(entryPath).lastModified().toSecsSinceEpoch(), earlier.toSecsSinceEpoch());
    EXPECT_EQ(QFileInfo(share + "/mime/packages/pdforvel.xml").lastModified().toSecsSinceEpoch(),
              earlier.toSecsSinceEpoch());
}

} // namespace
