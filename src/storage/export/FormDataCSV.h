#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Reading comma-separated text as RFC 4180 has it: fields separated by
// commas, records by line breaks (LF or CR LF), a field in double quotes may
// hold commas, line breaks and doubled quotes. Quotes inside a field that
// does not start with one are kept as they are, and so is a quote inside a
// quoted field that neither ends it nor is doubled, so that lines written
// without any quoting still read.
namespace FormDataCSV {

// The records of text, empty lines left out; none, with the reason in the
// user's words in *errorMessage, when a quoted field is never closed.
std::optional<QList<QStringList>> records(const QString &text, QString *errorMessage = nullptr);

} // namespace FormDataCSV
