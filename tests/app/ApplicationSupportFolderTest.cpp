/*
 * Checks where the application keeps its support folder and what a run leaves on disk. Some tests
 * call the folder maker directly with a temporary path and collect its alerts in a list. Others
 * start the built executable as a child process whose home and data folders are temporary, then
 * look at the files it left. The machine-wide folder lies outside that isolation, so its state is
 * noted before a run and compared after it.
 */
#include "app/ApplicationSupportFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// This is mode 775. The comparison is exact, so a folder that came out as 755 would fail.
constexpr QFile::Permissions kRwxRwxRx = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

QFile::Permissions permissionsOf(const QString &path)
{
    // The user's own bits appear twice in Qt's flags.
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// A path that no one can make a folder at, not even the superuser: below a
// plain file.
QString belowAFile(const QTemporaryDir &dir)
{
    // Opening for writing creates the file, and the QFile closes it on return. The path stays
    // unusable only while dir lives, since the temporary folder is removed with it.
    QFile file(dir.filePath("plain-file"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return file.fileName() + "/share";
}

TEST(ApplicationSupportFolder, IsMadeInTheUsersDataFolderWithTheFoldersOnItsWay)
{
    QTemporaryDir dir;
    QStringList alerts;
    const auto alert = [&alerts](const QString &text) { alerts.append(text); };
    const QString user = dir.filePath("home/.local/share");

    // Nothing below the temporary folder exists yet, so this one call has to make four levels,
    // from home down to PDFOrvel.
    EXPECT_EQ(ApplicationSupportFolder::make(user, alert), user + "/PDFOrvel");
    for (const QString &made : {dir.filePath("home"), dir.filePath("home/.local"), user, user + "/PDFOrvel"})
        EXPECT_EQ(permissionsOf(made), kRwxRwxRx) << made.toStdString();
    // An existing folder is kept with what it holds.
    QFile kept(user + "/PDFOrvel/templates");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    EXPECT_EQ(ApplicationSupportFolder::make(user, alert), user + "/PDFOrvel");
    EXPECT_TRUE(kept.exists());
    EXPECT_TRUE(alerts.isEmpty());
}

// The application run with its home, settings and data in a folder of its
// own.
struct IsolatedRun {
    QString path(const QString &name) const { return home.filePath(name); }
    // Returns the exit code, or -1 when the program could not start, crashed or was still running
    // after two minutes. A test that expects 0 therefore catches those too.
    int run(const QStringList &arguments) const
    {
        // Starting from the system's environment keeps what the child needs to load and run; the
        // entries below replace the ones that lead to the user's real folders.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", path("config"));
        environment.insert("XDG_DATA_HOME", path("data"));
        environment.insert("XDG_CACHE_HOME", path("cache"));
        environment.insert("XDG_STATE_HOME", path("state"));
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(PDFORVEL_EXECUTABLE, arguments);
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // Every path under the home folder.
    QStringList written() const
    {
        QStringList paths;
        // Hidden entries are asked for because Qt leaves out dot files otherwise. Folders are
        // listed as well, so even an empty one made by a run shows up.
        QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths.append(QDir(home.path()).relativeFilePath(it.next()));
        // The iterator promises no order, so sorting keeps comparisons stable.
        paths.sort();
        return paths;
    }

    QTemporaryDir home;
    // The session's, outside the home folder, as a desktop session has it.
    QTemporaryDir runtime;
};

const QString kMachineFolder = "/usr/local/share/PDFOrvel";

TEST(ApplicationSupportFolder, HelpAndVersionWriteNothing)
{
    // An installed copy may already have made this folder. Its absence afterwards proves something
    // only if it was absent before.
    const bool machineFolderWasThere = QFileInfo::exists(kMachineFolder);
    for (const char *option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        // A new run for each option gives it an empty home, so leftovers of one cannot be blamed
        // on the other.
        IsolatedRun run;
        EXPECT_EQ(run.run({option}), 0);
        EXPECT_EQ(run.written(), QStringList());
    }
    if (!machineFolderWasThere)
        EXPECT_FALSE(QFileInfo::exists(kMachineFolder));
}

TEST(ApplicationSupportFolder, ARunOfTheSuperuserKeepsItsLibraryInItsOwnDataFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can write the machine's folders";
    const bool machineFolderWasThere = QFileInfo::exists(kMachineFolder);
    IsolatedRun run;
    // An empty script gives the application a full start with nothing to do. It is closed before
    // the child process reads it.
    QFile script(run.path("empty.js"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.close();
    EXPECT_EQ(run.run({"--script", script.fileName()}), 0);
    EXPECT_TRUE(QFileInfo(run.path("data/PDFOrvel/PDFOrvelPro Impositions.plist")).isFile());
    if (!machineFolderWasThere)
        EXPECT_FALSE(QFileInfo::exists(kMachineFolder));
}

TEST(ApplicationSupportFolder, WithoutAFolderTellsTheUserAndThatTheApplicationQuits)
{
    QTemporaryDir dir;
    const QString unusable = belowAFile(dir);
    // The alerts are compared in order. A null data folder adds a first message about the missing
    // folder, and both cases then end with the same two.
    const struct {
        const char *name;
        QString user;
        QStringList alerts;
    } cases[] = {
        {"cannot be made", unusable,
         {"Could not create the application support directory", "PDFOrvel Pro will now quit."}},
        {"no data folder", QString(),
         {"The Application Support folder is missing.", "Could not create the application support directory",
          "PDFOrvel Pro will now quit."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList alerts;
        EXPECT_EQ(ApplicationSupportFolder::make(c.user, [&alerts](const QString &text) { alerts.append(text); }),
                  std::nullopt);
        EXPECT_EQ(alerts, c.alerts);
    }
}

} // namespace
