#pragma once

#include <QByteArray>
#include <QString>

#include <set>

// Writes a set of files, each whole under a name of its own and renamed over
// its path once complete, and makes the set durable with one sync at its
// end instead of one per file: thousands of small files written one by one
// spend most of their time waiting for the disk.
//
// A process killed part way leaves every path either as it was or holding
// its whole new file, never a part of one.
class FileSetWriter
{
public:
    // Writes data to path; false, with the reason in the user's words, when
    // it could not be written whole (path is then as it was).
    bool write(const QString &path, const QByteArray &data, QString *errorMessage = nullptr);
    // Puts every file written so far, and their names, on the disk.
    bool sync(QString *errorMessage = nullptr);

private:
    std::set<QString> m_folders;
};
