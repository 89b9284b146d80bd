/*
 * Converts the list of templates to and from dictionary records and leaves the file access to
 * OVTemplateRecordsFile, which also receives the caller's message pointer.
 */
#include "document/OVMediaBoxTemplateFile.h"

#include "document/OVTemplateRecordsFile.h"

#include <QCoreApplication>
#include <QDir>

const QString OVMediaBoxTemplateFile::fileName = QStringLiteral("MediaBoxTemplates.plist");

namespace {

// QT_TRANSLATE_NOOP only marks the text for the translation tools; the value passed on is still
// the untranslated source text, the same for reading and writing.
const char *const what = QT_TRANSLATE_NOOP("Localizable", "media box templates");

} // namespace

OVMediaBoxTemplateFile::OVMediaBoxTemplateFile(const QString &supportFolder)
    : m_path(QDir(supportFolder).filePath(fileName))
{
}

QList<OVMediaBoxTemplate> OVMediaBoxTemplateFile::read(QString *message) const
{
    QList<OVMediaBoxTemplate> templates;
    for (const QVariantMap &record : OVTemplateRecordsFile::read(m_path, what, message))
        templates.append(OVMediaBoxTemplate::fromDictionary(record));
    return templates;
}

bool OVMediaBoxTemplateFile::write(const QList<OVMediaBoxTemplate> &templates, QString *message) const
{
    QList<QVariantMap> records;
    for (const OVMediaBoxTemplate &mediaBoxTemplate : templates)
        records.append(mediaBoxTemplate.dictionaryRepresentation());
    return OVTemplateRecordsFile::write(m_path, records, what, message);
}
