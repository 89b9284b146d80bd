/*
 * Keeps a program's benchmark files in one temporary folder and writes each input on first
 * request.
 */
#include "BenchFixtures.h"

#include <QFile>
#include <QTemporaryDir>

QString benchFilePath(const QString &name)
{
    static QTemporaryDir folder;
    return folder.filePath(name);
}

QString benchFixtureFile(const QString &name, const std::function<QByteArray()> &make)
{
    const QString path = benchFilePath(name);
    // The name alone decides reuse, so two different inputs need two names.
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(make()) < 0)
            qFatal("cannot write the benchmark input %s", qPrintable(path));
    }
    return path;
}
