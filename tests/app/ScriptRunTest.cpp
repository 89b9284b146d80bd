/*
 * Runs the built application with --script as a child process and checks its exit code, its two
 * output streams and the files it leaves, the PDFs with the qpdf tool, which has to be installed.
 * The headless tests start the command alone; the instance tests first start a window, whose
 * socket in the shared runtime folder lets the command run its script there. A ScriptEnvironment
 * gives both processes the same temporary home, so it has to outlive them. One test calls the
 * socket's path function in its own process instead.
 */
#include "app/ScriptInstanceSocket.h"
#include "support/HostilePropertyLists.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A status of -1 means that the process crashed or ran out of time; no normal exit code is
// negative. After a time-out both texts are empty too.
struct ScriptRun
{
    int status = -1;
    QString out, err;
};

// A process environment of its own: settings, data and the runtime folder
// (closed to others, as the application wants it) in a temporary folder.
struct ScriptEnvironment
{
    ScriptEnvironment()
    {
        // The member home is already constructed when this body runs, although it is declared
        // last. mkpath() leaves the rights to the umask, so they are set explicitly afterwards.
        QDir().mkpath(runtime());
        QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString runtime() const { return home.filePath(QStringLiteral("runtime")); }
    QString path(const QString &name) const { return home.filePath(name); }
    QProcessEnvironment environment() const
    {
        // Starts from the test's own environment to keep PATH and the like, then replaces what
        // would lead to the user's files. The offscreen platform lets windows open without a
        // display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }
    // The arguments follow the script on the command line and reach it as args, so the first one
    // is args[0]. The default limit is five minutes.
    ScriptRun run(const QString &script, const QStringList &arguments, int waitMs = 300000) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(PDFORVEL_EXECUTABLE), QStringList{QStringLiteral("--script"), script} + arguments);
        if (!process.waitForFinished(waitMs)) {
            process.kill();
            // Waits again after the kill, so that the process is gone before its QProcess is
            // destroyed.
            process.waitForFinished();
            return {};
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }
    // Writing under the same name replaces the earlier script, so two scripts needed at the same
    // time must have different names.
    QString writeScript(const QString &source, const QString &name = QStringLiteral("script.js")) const
    {
        const QString file = home.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(source.toUtf8());
        return file;
    }

    QTemporaryDir home;
};

QString scriptFile(const char *name)
{
    return QStringLiteral(PDFORVEL_TEST_SCRIPTS) + QLatin1Char('/') + QLatin1String(name);
}

// Gives 0 when qpdf prints no number, for example because the file is missing.
int pageCount(const QString &pdf)
{
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), pdf});
    qpdf.waitForFinished();
    return qpdf.readAllStandardOutput().trimmed().toInt();
}

const QString CorpusPDF = QStringLiteral("page-boxes-art-bleed-trim-crop.pdf");

// The script reports its counts on standard output and leaves a package folder and an exported PDF
// in the temporary home, which are then examined from outside the application.
TEST(ScriptRunHeadless, OpensSavesReopensAndExports)
{
    ScriptEnvironment env;
    const QString pdf = TestEnvironment::corpusFile(CorpusPDF);
    const ScriptRun run = env.run(scriptFile("open-save-export.js"), {pdf, env.home.path()});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("opened 1\nhighlights 1\nfiles 1\n"));
    EXPECT_TRUE(QFileInfo::exists(env.path(QStringLiteral("Saved.pdfw/master.pdf"))));
    const QString exported = env.path(QStringLiteral("Exported.pdf"));
    EXPECT_EQ(pageCount(exported), pageCount(pdf));
    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), exported});
    check.waitForFinished();
    // qpdf ends with 0 only when it found neither errors nor warnings.
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    QProcess json;
    json.start(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=qpdf"), exported});
    json.waitForFinished();
    const QByteArray objects = json.readAllStandardOutput();
    // Searched as plain text, so the strings must match qpdf's JSON spacing exactly, with one
    // space after the colon.
    for (const char *subtype : {"\"/Subtype\": \"/Text\"", "\"/Subtype\": \"/Highlight\""})
        EXPECT_TRUE(objects.contains(subtype)) << subtype;
}

TEST(ScriptRunHeadless, MadePageAndAnnotationsSurviveAPackage)
{
    ScriptEnvironment env;
    const QString pdf = TestEnvironment::corpusFile(CorpusPDF);
    const ScriptRun run = env.run(scriptFile("make-page-and-annotations.js"), {pdf, env.home.path()});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("made 1 4\n"));
    const QString master = env.path(QStringLiteral("Made.pdfw/master.pdf"));
    // One page more than the source: the page the script made is in the package's master file.
    EXPECT_EQ(pageCount(master), pageCount(pdf) + 1);
    QProcess json;
    json.start(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=qpdf"), master});
    json.waitForFinished();
    const QByteArray objects = json.readAllStandardOutput();
    // The last entry looks for a text form field by its field type, because form fields of every
    // type share the subtype /Widget.
    for (const char *subtype : {"\"/Subtype\": \"/Line\"", "\"/Subtype\": \"/Stamp\"", "\"/Subtype\": \"/Ink\"",
                                "\"/FT\": \"/Tx\""})
        EXPECT_TRUE(objects.contains(subtype)) << subtype;
}

TEST(ScriptRunHeadless, UncaughtErrorsExitNonZeroWithTheirNumber)
{
    struct Case {
        const char *source;
        QString out, err;
    };
    const QString pdf = TestEnvironment::corpusFile(CorpusPDF);
    // The expected texts show how a thrown value is reported: an object with a number keeps it,
    // while a plain error or a string gets -2700. The first case also prints before it fails, and
    // that output must still arrive, with arguments joined by spaces and the array as 2,3.
    const QList<Case> cases{
        {"console.log('a', 1, [2, 3]); app.open(args[0]).export({to: args[1] + '/Out.png', exportType: 'xpJP'})",
         "a 1 2,3\n", "error 6: Invalid file extension for this file type.\n"},
        {"throw new TypeError('no such thing')", "", "error -2700: no such thing\n"},
        {"throw {number: 42, message: 'own'}", "", "error 42: own\n"},
        {"throw 'text'", "", "error -2700: text\n"},
        {"app.open(args[1] + '/missing.pdf')", "", {}},
        {"app.open(args[0]).export({to: args[1] + '/x.pdf', bogus: 1})", "",
         "error -31000: An error occured while trying to export the master file: Invalid argument key "
         "\"bogus\".\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        // A new home for each case, so no file of an earlier case can influence a later one.
        ScriptEnvironment env;
        const ScriptRun run = env.run(env.writeScript(QString::fromUtf8(c.source)), {pdf, env.home.path()});
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.out, c.out);
        // An empty err stands for a message of which only the beginning is compared.
        if (c.err.isEmpty())
            EXPECT_TRUE(run.err.startsWith(QLatin1String("error 6: "))) << run.err.toStdString();
        else
            EXPECT_EQ(run.err, c.err);
        // The first case asks for a .png name with the type xpJP; the refused export must not
        // write under a .jpg name instead.
        EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("Out.jpg"))));
    }
}

TEST(ScriptRunHeadless, AQuestionTakesItsDefaultAnswerAndIsPrinted)
{
    ScriptEnvironment env;
    const QString pdf = TestEnvironment::corpusFile(CorpusPDF);
    // Changing the media box while displayBox is Ecbx raises the question. Its default answer
    // switches to the media box, so the script then prints Embx. Question and answer go to
    // standard error, which leaves standard output to the script alone.
    const ScriptRun run = env.run(env.writeScript(QStringLiteral(
                                      "const doc = app.open(args[0]); doc.displayBox = 'Ecbx';"
                                      "doc.pages[0].mediaBox = [0, 0, 300, 300]; console.log(doc.displayBox)")),
                                  {pdf});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Embx\n"));
    EXPECT_TRUE(run.err.startsWith(QLatin1String("Display Box Mismatch"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("Answered: Switch To Media Box"))) << run.err.toStdString();
}

TEST(ScriptRunHeadless, AnUnreadableTemplateLibraryIsToldOnStandardErrorAndTheScriptRuns)
{
    // Where the machine's shared data folder can be written, the support
    // folder is there rather than in this test's own.
    if (QFileInfo(QStringLiteral("/usr/local/share")).isWritable())
        GTEST_SKIP() << "the support folder would be the machine's, in /usr/local/share";
    for (const HostilePropertyLists::Case &library :
         {HostilePropertyLists::Case{"nested a million levels", HostilePropertyLists::nestedXml("dict", 1000000, false)},
          HostilePropertyLists::Case{"binary, expanding", HostilePropertyLists::binaryExpanding(12)}}) {
        SCOPED_TRACE(library.what);
        ScriptEnvironment env;
        // XDG_DATA_HOME points to data in the temporary home, so this is where the command looks
        // for its library. The file has to be there before the command starts.
        const QString support = env.path(QStringLiteral("data/PDFOrvel"));
        ASSERT_TRUE(QDir().mkpath(support));
        const QString path = support + QStringLiteral("/PDFOrvelPro Impositions.plist");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(library.data);
        file.close();
        // A shorter limit of one minute: a command that hangs on the library is killed and fails
        // with status -1.
        const ScriptRun run = env.run(env.writeScript(QStringLiteral("console.log('ran')")), {}, 60000);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QStringLiteral("ran\n"));
        EXPECT_TRUE(run.err.contains(path + QStringLiteral(".bak"))) << run.err.toStdString();
    }
}

TEST(ScriptRunInstance, SocketOnlyInARuntimeFolderClosedToOthers)
{
    struct Case {
        const char *what;
        QFileDevice::Permissions permissions; // none: no folder
        bool hasSocket;
    };
    using P = QFileDevice;
    const P::Permissions owner = P::ReadOwner | P::WriteOwner | P::ExeOwner;
    const QList<Case> cases{
        {"user only", owner, true},
        {"group may enter", owner | P::ReadGroup | P::ExeGroup, false},
        {"others may write", owner | P::WriteOther | P::ExeOther, false},
        {"missing", {}, false},
    };
    // This test changes the environment of its own process, which later tests share. The checks in
    // the loop are EXPECT, not ASSERT, so a failed one still reaches the line that restores the
    // value.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("runtime"));
        // Empty permissions convert to false, so the folder is not created and the variable names
        // a path that does not exist.
        if (c.permissions) {
            QDir().mkpath(folder);
            QFile::setPermissions(folder, c.permissions);
        }
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
        EXPECT_EQ(ScriptInstanceSocket::path(), c.hasSocket ? folder + QStringLiteral("/pdforvel-scripts") : QString());
    }
    qputenv("XDG_RUNTIME_DIR", saved);
}

// Starts the application on file and waits until it takes scripts.
bool startInstance(QProcess &instance, const ScriptEnvironment &env, const QString &file)
{
    instance.setProcessEnvironment(env.environment());
    instance.start(QStringLiteral(PDFORVEL_EXECUTABLE), {file});
    if (!instance.waitForStarted())
        return false;
    const QString socket = env.runtime() + QStringLiteral("/pdforvel-scripts");
    // The socket file appearing is the sign that scripts are taken. 600 rounds of 100 ms wait up
    // to a minute.
    for (int i = 0; i < 600 && !QFileInfo::exists(socket); ++i)
        QThread::msleep(100);
    return QFileInfo::exists(socket);
}

TEST(ScriptRunInstance, ScriptActsOnTheRunningWindowsDocument)
{
    ScriptEnvironment env;
    const QString pdf = TestEnvironment::corpusFile(CorpusPDF);
    QProcess instance;
    ASSERT_TRUE(startInstance(instance, env, pdf));

    // The command is given no document, so the count of 1 shows that the script ran in the window.
    // The last export fails on purpose: the output printed before it must still arrive, and the
    // error must cross the socket and become exit code 1.
    const ScriptRun run = env.run(
        env.writeScript(QStringLiteral("console.log(app.documents.length);"
                                       "console.log(app.activeDocument.export({to: 'Front'}));"
                                       "app.activeDocument.export({to: 'x.png', exportType: 'xpPD'});")),
        {});
    instance.kill();
    instance.waitForFinished();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QStringLiteral("1\n1\n"));
    EXPECT_EQ(run.err, QStringLiteral("error 6: Invalid file extension for this file type.\n"));
    // Relative paths are the sender's: the test's working folder.
    const QString front = QDir::current().filePath(QStringLiteral("Front.pdf"));
    EXPECT_EQ(pageCount(front), pageCount(pdf));
    // This file lies in the working folder, not in the temporary home, so nothing else removes it.
    QFile::remove(front);
}

// A script that never ends holds the window only while its command runs:
// ending the command stops it, and the window takes the next script.
TEST(ScriptRunInstance, ARunawayScriptEndsWithItsCommandAndTheWindowTakesTheNext)
{
    ScriptEnvironment env;
    QProcess instance;
    ASSERT_TRUE(startInstance(instance, env, TestEnvironment::corpusFile(CorpusPDF)));
    QProcess runaway;
    runaway.setProcessEnvironment(env.environment());
    runaway.start(QStringLiteral(PDFORVEL_EXECUTABLE),
                  {QStringLiteral("--script"), env.writeScript(QStringLiteral("while (true) {}"))});
    // The command waits for the outcome for as long as the script runs.
    EXPECT_FALSE(runaway.waitForFinished(1500));
    // The kill gives the command no chance to send a farewell; the connection closing with the
    // process must be enough to stop the script.
    runaway.kill();
    runaway.waitForFinished();

    // If the runaway script still held the window, this command would get no turn and end with -1
    // after a minute.
    const ScriptRun next =
        env.run(env.writeScript(QStringLiteral("console.log(app.documents.length);"), QStringLiteral("next.js")), {},
                60000);
    EXPECT_EQ(next.status, 0) << next.err.toStdString();
    EXPECT_EQ(next.out, QStringLiteral("1\n"));
    // The output 1 together with the running process shows that the same window went on, with its
    // document still open.
    EXPECT_EQ(instance.state(), QProcess::Running);
    instance.kill();
    instance.waitForFinished();
}

} // namespace
