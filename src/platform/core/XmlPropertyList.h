#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

// XML property lists as Qt values: dictionaries as QVariantMap, arrays as
// QVariantList, strings, integers (qlonglong), reals (double), booleans and data
// (QByteArray); other kinds of node read as an empty value.
namespace XmlPropertyList {

// Nothing when the text is no property list; then reason (when given) says
// why in the user's words.
std::optional<QVariant> read(const QByteArray &xml, QString *reason = nullptr);
// Values of other types are left out of the list.
QByteArray write(const QVariant &value);

} // namespace XmlPropertyList
