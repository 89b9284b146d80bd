#pragma once

#include <QString>

#include <stdexcept>

// Raised when an archive cannot be written or read back: a damaged or
// truncated archive, a value of the wrong type, an object of a class that may
// not be decoded. Nothing decoded before the error is handed out.
class ArchiveError : public std::runtime_error
{
public:
    explicit ArchiveError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    // The reason, in words a user can be shown.
    QString message() const { return m_message; }

private:
    QString m_message;
};
