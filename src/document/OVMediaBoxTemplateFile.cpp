#include "document/OVMediaBoxTemplateFile.h"

#include "platform/core/ArchivePlist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <limits>

const QString OVMediaBoxTemplateFile::fileName = QStringLiteral("MediaBoxTemplates.plist");

namespace {

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

// The values a template record holds: strings, booleans and integers.
plist_t nodeForValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
        // libplist 2.2 has no signed integers: a negative number is stored
        // as its two's complement, which reads back to the same int.
        return plist_new_uint(uint64_t(qint64(value.toInt())));
    default:
        return plist_new_string(value.toString().toUtf8().constData());
    }
}

QVariant valueForNode(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return bool(value);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return qlonglong(qint64(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_STRING: {
        char *text = nullptr;
        plist_get_string_val(node, &text);
        const QString result = QString::fromUtf8(text);
        free(text);
        return result;
    }
    default:
        return QVariant();
    }
}

QVariantMap mapForDictionary(plist_t dictionary)
{
    QVariantMap map;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    char *key = nullptr;
    plist_t value = nullptr;
    for (plist_dict_next_item(dictionary, iterator, &key, &value); value;
         plist_dict_next_item(dictionary, iterator, &key, &value)) {
        map.insert(QString::fromUtf8(key), valueForNode(value));
        free(key);
        key = nullptr;
    }
    free(key);
    free(iterator);
    return map;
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
    const QByteArray data = file.readAll();
    if (data.size() > std::numeric_limits<int>::max() / 2)
        return fail(localized("the file is too large."));
    plist_t root = nullptr;
    if (!data.isEmpty())
        plist_from_xml(data.constData(), uint32_t(data.size()), &root);
    const PlistNode owner(root);
    if (!root || plist_get_node_type(root) != PLIST_ARRAY)
        return fail(localized("the file is damaged."));
    QList<OVMediaBoxTemplate> templates;
    for (plist_t item : plistArrayItems(root)) {
        if (plist_get_node_type(item) == PLIST_DICT)
            templates.append(OVMediaBoxTemplate::fromDictionary(mapForDictionary(item)));
    }
    return templates;
}

bool OVMediaBoxTemplateFile::write(const QList<OVMediaBoxTemplate> &templates, QString *message) const
{
    PlistNode root(plist_new_array());
    for (const OVMediaBoxTemplate &mediaBoxTemplate : templates) {
        plist_t dictionary = plist_new_dict();
        const QVariantMap record = mediaBoxTemplate.dictionaryRepresentation();
        for (auto entry = record.cbegin(); entry != record.cend(); ++entry)
            plist_dict_set_item(dictionary, entry.key().toUtf8().constData(), nodeForValue(entry.value()));
        plist_array_append_item(root.get(), dictionary);
    }
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    const QByteArray data(xml, qsizetype(length));
    free(xml);

    QSaveFile file(m_path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    if (message)
        *message = localized("The media box templates could not be saved to \"%1\": %2").arg(m_path, file.errorString());
    return false;
}
