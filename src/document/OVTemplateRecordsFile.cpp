/*
 * Converts between a list of variant maps and an XML property list on disk, and puts failures into
 * the caller's optional message.
 */
#include "document/OVTemplateRecordsFile.h"

#include "platform/core/XmlPropertyList.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace OVTemplateRecordsFile {

namespace {

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

} // namespace

QList<QVariantMap> read(const QString &path, const char *what, QString *message)
{
    // exists() follows links, so a link whose target is gone looks missing; the second test sends
    // it on to be read and reported as a failure instead of passing for an empty list.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {};
    const auto fail = [&](const QString &reason) {
        if (message)
            *message = localized("The %1 could not be read from \"%2\": %3").arg(localized(what), path, reason);
        return QList<QVariantMap>();
    };
    QString reason;
    const std::optional<QVariant> root = XmlPropertyList::readFile(path, &reason);
    if (!root)
        return fail(reason);
    if (root->typeId() != QMetaType::QVariantList)
        return fail(localized("the file is damaged."));
    QList<QVariantMap> records;
    for (const QVariant &item : root->toList()) {
        if (item.typeId() == QMetaType::QVariantMap)
            records.append(item.toMap());
    }
    return records;
}

bool write(const QString &path, const QList<QVariantMap> &records, const char *what, QString *message)
{
    QVariantList list;
    for (const QVariantMap &record : records)
        list.append(record);
    const QByteArray data = XmlPropertyList::write(list);
    QSaveFile file(path);
    // The size test catches a short write. Unless commit() succeeds, QSaveFile drops its temporary
    // file and the target stays as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    if (message)
        *message = localized("The %1 could not be saved to \"%2\": %3").arg(localized(what), path, file.errorString());
    return false;
}

} // namespace OVTemplateRecordsFile
