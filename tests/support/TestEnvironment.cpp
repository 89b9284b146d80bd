/*
 * Points the environment at one temporary folder for a test run and resolves paths of the shared
 * PDFs.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

namespace TestEnvironment {

namespace {

QTemporaryDir &userFolders()
{
    // Created on first use and shared by both functions, so that removal deletes the very folder
    // the variables name.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/pdforvel-test-XXXXXX"));
    return home;
}

} // namespace

void isolateUserFolders()
{
    const QTemporaryDir &home = userFolders();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = home.path() + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(path);
        // The runtime folder must belong to its owner alone; the others get the same rights.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, path.toLocal8Bit());
    }
    // Anything that still looks in the home folder finds the temporary one.
    qputenv("HOME", home.path().toLocal8Bit());
}

void removeUserFolders()
{
    userFolders().remove();
}

QString corpusDir()
{
    return QDir::cleanPath(QStringLiteral(PDFORVEL_CORPUS_DIR));
}

QString corpusFile(const QString &name)
{
    return corpusDir() + QLatin1Char('/') + name;
}

} // namespace TestEnvironment
