#pragma once

#include <QString>

#include <stdexcept>

// Why FDF data could not be read, in the user's words.
class OVFDFError : public std::runtime_error
{
public:
    explicit OVFDFError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
