#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// A file of template records: an XML property list whose root is an array
// of dictionaries. what names the templates in messages ("media box
// templates").
namespace OVTemplateRecordsFile {

// The records stored; none for a missing file. A file that cannot be read
// or is no such list gives none, and message says so in the user's words;
// entries that are not dictionaries are passed over.
QList<QVariantMap> read(const QString &path, const char *what, QString *message = nullptr);
// Replaces the file as a whole, so that a failure leaves the old one; false
// with message when it cannot be written.
bool write(const QString &path, const QList<QVariantMap> &records, const char *what, QString *message = nullptr);

} // namespace OVTemplateRecordsFile
