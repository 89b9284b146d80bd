#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

// XML property lists as Qt values: dictionaries as QVariantMap, arrays as
// QVariantList, strings, integers (qlonglong), reals (double), booleans and data
// (QByteArray); other kinds of node read as an empty value. Binary lists are
// read as well, as files from elsewhere may be in that form.
namespace XmlPropertyList {

// Nothing when the data is no property list, or one nested too deeply or
// holding too many values to be read safely; then reason (when given) says
// why in the user's words.
std::optional<QVariant> read(const QByteArray &data, QString *reason = nullptr);
// The bytes of the file at path, which must be an ordinary file no larger
// than a list is read from: a pipe or a device is not read from.
std::optional<QByteArray> readFileBytes(const QString &path, QString *reason = nullptr);
// The list in the file at path, read as readFileBytes() reads it.
std::optional<QVariant> readFile(const QString &path, QString *reason = nullptr);
// Values of other types are left out of the list.
QByteArray write(const QVariant &value);

} // namespace XmlPropertyList
