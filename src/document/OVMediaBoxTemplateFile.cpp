#include "document/OVMediaBoxTemplateFile.h"

#include "platform/core/XmlPropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

const QString OVMediaBoxTemplateFile::fileName = QStringLiteral("MediaBoxTemplates.plist");

namespace {

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

} // namespace

OVMediaBoxTemplateFile::OVMediaBoxTemplateFile(const QString &supportFolder)
    : m_path(QDir(supportFolder).filePath(fileName))
{
}

QList<OVMediaBoxTemplate> OVMediaBoxTemplateFile::read(QString *message) const
{
    QFile file(m_path);
    if (!file.exists())
        return {};
    const auto fail = [&](const QString &reason) {
        if (message)
            *message = localized("The media box templates could not be read from \"%1\": %2").arg(m_path, reason);
        return QList<OVMediaBoxTemplate>();
    };
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const std::optional<QVariant> root = XmlPropertyList::read(file.readAll());
    if (!root || root->typeId() != QMetaType::QVariantList)
        return fail(localized("the file is damaged."));
    QList<OVMediaBoxTemplate> templates;
    for (const QVariant &item : root->toList()) {
        if (item.typeId() == QMetaType::QVariantMap)
            templates.append(OVMediaBoxTemplate::fromDictionary(item.toMap()));
    }
    return templates;
}

bool OVMediaBoxTemplateFile::write(const QList<OVMediaBoxTemplate> &templates, QString *message) const
{
    QVariantList records;
    for (const OVMediaBoxTemplate &mediaBoxTemplate : templates)
        records.append(mediaBoxTemplate.dictionaryRepresentation());
    const QByteArray data = XmlPropertyList::write(records);

    QSaveFile file(m_path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    if (message)
        *message = localized("The media box templates could not be saved to \"%1\": %2").arg(m_path, file.errorString());
    return false;
}
