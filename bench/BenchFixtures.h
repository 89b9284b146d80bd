#pragma once

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <functional>

// The folder every input and output of one benchmark program goes to,
// removed when the program ends.
QString benchFilePath(const QString &name);

// The path of the input named name, made by make the first time it is asked
// for, so that making it is never timed.
QString benchFixtureFile(const QString &name, const std::function<QByteArray()> &make);

// Times the tool a user would otherwise use: program with arguments, once per
// iteration; a failing run ends the benchmark with an error.
void runToolPerIteration(benchmark::State &state, const QString &program, const QStringList &arguments);
