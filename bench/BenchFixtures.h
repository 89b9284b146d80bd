#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The folder every input and output of one benchmark program goes to,
// removed when the program ends.
QString benchFilePath(const QString &name);

// The path of the input named name, made by make the first time it is asked
// for, so that making it is never timed.
QString benchFixtureFile(const QString &name, const std::function<QByteArray()> &make);
