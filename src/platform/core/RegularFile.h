#pragma once

#include <QByteArray>
#include <QString>

// A file opened for reading only when it is an ordinary file: a named pipe
// is not waited on, a device is not read from, and a file inside a folder is
// not reached through a symbolic link. Its size is known before anything is
// read, so that a caller can refuse what is too large or not of its kind
// from its first bytes.
class RegularFile
{
public:
    enum class Status { Open, Missing, NotAFile, Unreadable };

    // The file at path, following symbolic links: the user named it.
    static RegularFile open(const QString &path);
    // The file called name directly inside folder, never through a link.
    static RegularFile openInFolder(const QString &folder, const QString &name);

    RegularFile(RegularFile &&other) noexcept;
    RegularFile &operator=(RegularFile &&other) noexcept;
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;
    ~RegularFile();

    Status status() const { return m_status; }
    bool isOpen() const { return m_status == Status::Open; }
    // Why it did not open, in the user's words.
    QString errorString() const;
    qint64 size() const { return m_size; }

    // Up to length bytes from offset; fewer at the end of the file.
    QByteArray read(qint64 offset, qint64 length) const;
    // The whole file as its size says; empty when it could not all be read.
    QByteArray readAll() const;

private:
    RegularFile(int descriptor, int error);

    int m_descriptor = -1;
    Status m_status = Status::Missing;
    int m_error = 0;
    qint64 m_size = 0;
};
