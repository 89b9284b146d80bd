/*
 * Converts between property lists and QVariant trees by way of libplist. Reading takes XML or
 * binary: readFile gets the bytes through readFileBytes and hands them to read, which checks size,
 * depth and number of values before libplist parses them, then copies the nodes out with
 * valueForNode. Writing goes the other way through nodeForValue and produces XML only. Failures to
 * read come back as nullopt with a translated reason, if the caller passed a place for one.
 */
#include "platform/core/XmlPropertyList.h"

#include "platform/core/ArchivePlist.h"
#include "platform/core/PropertyListBounds.h"
#include "platform/core/RegularFile.h"

#include <QCoreApplication>

#include <limits>

namespace {

// Far beyond any file a user builds, and little enough for its values to
// fit in memory and be read in a moment.
constexpr PropertyListBounds::Limits kLimits{64, 2'000'000};
// 67,108,864 bytes, which also keeps the sizes read passes to libplist well within 32 bits.
constexpr qint64 kMaximumFileSize = 64 * 1024 * 1024;

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

QString stringValue(plist_t node)
{
    char *text = nullptr;
    // libplist hands out a copy that the caller must free. If it gives none, text stays null and
    // the result is a null string.
    plist_get_string_val(node, &text);
    const QString result = QString::fromUtf8(text);
    free(text);
    return result;
}

// Depth is bounded before libplist reads the text.
QVariant valueForNode(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return QVariant(bool(value));
    }
    case PLIST_UINT: {
        // libplist 2.2 keeps every integer unsigned: a negative number is
        // its two's complement.
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // For example, -1 arrives as 18446744073709551615 and the cast to qint64 makes it -1
        // again.
        return QVariant(qlonglong(qint64(value)));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return QVariant(value);
    }
    case PLIST_STRING:
    case PLIST_KEY:
        return QVariant(stringValue(node));
    case PLIST_DATA: {
        char *bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        // The constructor copies the bytes, so libplist's buffer can be freed straight after.
        QByteArray data(bytes, qsizetype(std::min<uint64_t>(length, std::numeric_limits<int>::max())));
        free(bytes);
        return QVariant(data);
    }
    case PLIST_ARRAY: {
        QVariantList list;
        for (plist_t item : plistArrayItems(node))
            list.append(valueForNode(item));
        return QVariant(list);
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        char *key = nullptr;
        plist_t item = nullptr;
        // Each key is a copy to be freed here, while item still belongs to the dictionary and must
        // not be. A null item marks the end.
        for (plist_dict_next_item(node, iterator, &key, &item); item;
             plist_dict_next_item(node, iterator, &key, &item)) {
            map.insert(QString::fromUtf8(key), valueForNode(item));
            free(key);
            // Cleared so that the free after the loop cannot release the same key twice.
            key = nullptr;
        }
        free(key);
        free(iterator);
        return QVariant(map);
    }
    // Dates and other kinds without a case become an invalid QVariant, which still holds its place
    // in a list or its key in a map.
    default:
        return QVariant();
    }
}

// Builds a tree that the caller owns; a node added to an array or dictionary belongs to that
// container from then on. Returns null for a type without a case.
plist_t nodeForValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Negative numbers travel as their two's complement, the form valueForNode undoes: -5
        // becomes 18446744073709551611.
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::QByteArray: {
        const QByteArray data = value.toByteArray();
        return plist_new_data(data.constData(), uint64_t(data.size()));
    }
    case QMetaType::QVariantList: {
        plist_t array = plist_new_array();
        for (const QVariant &item : value.toList()) {
            // An item that has no node is left out, so a list of three with one such item becomes
            // an array of two.
            if (plist_t node = nodeForValue(item))
                plist_array_append_item(array, node);
        }
        return array;
    }
    case QMetaType::QVariantMap: {
        plist_t dictionary = plist_new_dict();
        // Held in a local so that both iterators belong to the same map.
        const QVariantMap map = value.toMap();
        for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
            if (plist_t node = nodeForValue(entry.value()))
                plist_dict_set_item(dictionary, entry.key().toUtf8().constData(), node);
        }
        return dictionary;
    }
    default:
        return nullptr;
    }
}

// Gives the source text only; read passes it through localized.
const char *faultText(PropertyListBounds::Fault fault)
{
    switch (fault) {
    case PropertyListBounds::Fault::TooDeep:
        return "The file nests its values too deeply.";
    case PropertyListBounds::Fault::TooLarge:
        return "The file holds too many values.";
    case PropertyListBounds::Fault::Cycle:
        return "The file is damaged: its values contain themselves.";
    default:
        return "The file is not a property list.";
    }
}

} // namespace

namespace XmlPropertyList {

std::optional<QVariant> read(const QByteArray &data, QString *reason)
{
    const auto fail = [&](const char *why) -> std::optional<QVariant> {
        if (reason)
            *reason = localized(why);
        return std::nullopt;
    };
    // Checked first, so that an oversized input is not even scanned.
    if (data.size() > kMaximumFileSize)
        return fail("The file is too large.");
    const bool binary = data.startsWith("bplist00");
    // The bounds are checked on the raw bytes because valueForNode follows the tree by recursion,
    // and a deep or cyclic one would exhaust the stack.
    const PropertyListBounds::Fault fault =
        binary ? PropertyListBounds::checkBinary(data, kLimits) : PropertyListBounds::checkXml(data, kLimits);
    if (fault != PropertyListBounds::Fault::None)
        return fail(faultText(fault));
    plist_t root = nullptr;
    if (binary)
        plist_from_bin(data.constData(), uint32_t(data.size()), &root);
    else
        plist_from_xml(data.constData(), uint32_t(data.size()), &root);
    const PlistNode owner(root);
    if (!root)
        return fail("The file is not a property list.");
    // The result holds copies only, with nothing pointing into libplist's tree.
    return valueForNode(root);
}

std::optional<QByteArray> readFileBytes(const QString &path, QString *reason)
{
    const RegularFile file = RegularFile::open(path);
    // The size is tested before reading, so a huge file is turned away without being loaded. The
    // two failures share this branch, and isOpen tells which reason applies.
    if (!file.isOpen() || file.size() > kMaximumFileSize) {
        if (reason)
            *reason = file.isOpen() ? localized("The file is too large.") : file.errorString();
        return std::nullopt;
    }
    QByteArray data = file.readAll();
    // A read that broke off, or a file whose length changed meanwhile, must not pass as the whole
    // content.
    if (data.size() != file.size()) {
        if (reason)
            *reason = localized("The file could not be read.");
        return std::nullopt;
    }
    return data;
}

std::optional<QVariant> readFile(const QString &path, QString *reason)
{
    // reason has already been filled in when this fails.
    const std::optional<QByteArray> data = readFileBytes(path, reason);
    if (!data)
        return std::nullopt;
    return read(*data, reason);
}

QByteArray write(const QVariant &value)
{
    // Null when the outermost value has no property list form; the result is then empty.
    // Unsupported values further in are merely left out.
    const PlistNode root(nodeForValue(value));
    if (!root)
        return {};
    char *xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    // Copied, since the text libplist allocated is freed on the next line.
    const QByteArray data(xml, qsizetype(length));
    free(xml);
    return data;
}

} // namespace XmlPropertyList
