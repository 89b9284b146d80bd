#pragma once

#include <QString>

// Walks the successive matches of a pattern over a string, one per call.
class OVMatchEnumerator
{
public:
    OVMatchEnumerator(const QString &string, const QString &regex);

    // The next matched text, or a null string once there is none (and on
    // every later call).
    QString nextObject();

private:
    QString m_string;
    QString m_regex;
    qsizetype m_location = 0;
};
