#pragma once

#include <QString>

#include <stdexcept>

// Raised when a value breaks what the code relies on (a value transformer
// given a value it cannot read). It signals a programming error, not a user
// error, and is not caught where it is raised.
class InternalInconsistencyException : public std::logic_error
{
public:
    explicit InternalInconsistencyException(const QString &reason)
        : std::logic_error(reason.toStdString()), m_reason(reason)
    {
    }

    QString reason() const { return m_reason; }

private:
    QString m_reason;
};
