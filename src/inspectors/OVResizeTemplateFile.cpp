/*
 * Loads and stores the whole list of size templates as one property list, leaving each record to
 * OVResizeTemplate.
 */
#include "inspectors/OVResizeTemplateFile.h"

#include "platform/core/XmlPropertyList.h"

#include <QDir>
#include <QSaveFile>

const QString OVResizeTemplateFile::fileName = QStringLiteral("ShapeSizeTemplates.plist");

// An empty folder must not reach QDir, which would take it for the working directory; the empty
// path makes read() and write() give up early.
OVResizeTemplateFile::OVResizeTemplateFile(const QString &supportFolder)
    : m_path(supportFolder.isEmpty() ? QString() : QDir(supportFolder).filePath(fileName))
{
}

QList<OVResizeTemplate> OVResizeTemplateFile::read() const
{
    if (m_path.isEmpty())
        return {};
    const std::optional<QVariant> root = XmlPropertyList::readFile(m_path);
    if (!root || root->typeId() != QMetaType::QVariantList)
        return {};
    QList<OVResizeTemplate> templates;
    for (const QVariant &record : root->toList()) {
        if (record.typeId() == QMetaType::QVariantMap)
            templates.append(OVResizeTemplate::fromDictionary(record.toMap()));
    }
    return templates;
}

bool OVResizeTemplateFile::write(const QList<OVResizeTemplate> &templates) const
{
    if (m_path.isEmpty())
        return false;
    QVariantList records;
    for (const OVResizeTemplate &sizeTemplate : templates)
        records.append(sizeTemplate.dictionaryRepresentation());
    const QByteArray data = XmlPropertyList::write(records);
    QSaveFile file(m_path);
    // QSaveFile fills a temporary file and replaces the target in commit(), so a failed or short
    // write ends the chain before the old file is touched.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}
