/*
 * Builds a keyed archive as a live libplist tree and serialises it on request. Numbers, booleans
 * and raw bytes go straight into the innermost open dictionary, while other values pass through
 * Private::uid(), which finds or appends an entry in "$objects" and returns its index to be stored
 * as a reference. Objects and codecs call back into the archiver while their own dictionary is on
 * top of the open stack, which is how nested values land in the right place. beginObject() and
 * endObject() therefore have to pair up around an object's contents.
 */
#include "platform/core/KeyedArchiver.h"

#include "platform/core/ArchiveCodecs.h"
#include "platform/core/ArchiveError.h"
#include "platform/core/ArchivePlist.h"
#include "platform/core/BinaryPropertyList.h"
#include "platform/core/GeometryStrings.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QTextDocument>

#include <vector>

namespace {

// A value that stands for nil, as a null string or an invalid colour.
bool isNilValue(const QVariant &value)
{
    // In Qt 6 QVariant::isNull() does not look inside the held value, so a variant holding a null
    // QString is not null itself. An empty string that is not null is no nil and is stored as "".
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    case QMetaType::QColor:
        return !value.value<QColor>().isValid();
    case QMetaType::QImage:
        return value.value<QImage>().isNull();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    }
    if (value.metaType() == QMetaType::fromType<std::shared_ptr<QTextDocument>>())
        return !value.value<std::shared_ptr<QTextDocument>>();
    return false;
}

} // namespace

struct KeyedArchiver::Private
{
    KeyedArchiver &q;
    // The whole archive is built in place, so that finishing it copies nothing.
    PlistNode archive{plist_new_dict()};
    // Both this and objects are borrowed pointers: the constructor hands the nodes to the root
    // dictionary, which frees them with the archive.
    plist_t top = plist_new_dict();
    plist_t objects = plist_new_array(); // by UID; 0 is "$null"
    // Mirrors the length of objects, so it is also the next free UID.
    quint64 objectCount = 0;
    struct OpenObject
    {
        plist_t dictionary;
        int unkeyedCount = 0; // values written without a key so far
    };
    // The bottom entry is "$top" and has to stay, since set() and setUnkeyed() use back() without
    // a check.
    std::vector<OpenObject> open{{top}}; // innermost last
    QHash<const ArchiveCoding *, quint64> objectUids;
    // Holds every encoded object, so that no address is reused for another
    // object (a temporary one) while the archive is being written.
    std::vector<std::shared_ptr<ArchiveCoding>> encodedObjects;
    QHash<QString, quint64> stringUids;
    QHash<QString, quint64> classUids;

    explicit Private(KeyedArchiver &archiver) : q(archiver)
    {
        plist_dict_set_item(archive.get(), "$archiver", plist_new_string("NSKeyedArchiver"));
        plist_dict_set_item(archive.get(), "$version", plist_new_uint(100000));
        plist_dict_set_item(archive.get(), "$top", top);
        plist_dict_set_item(archive.get(), "$objects", objects);
        // Has to be the first append, because uid() returns 0 for nil and that index must hold
        // "$null".
        append(plist_new_string("$null"));
    }

    quint64 append(plist_t node)
    {
        // The list takes ownership of the node. Entries are only appended, so an index once
        // returned stays valid.
        plist_array_append_item(objects, node);
        return objectCount++;
    }

    void set(const QString &key, plist_t node)
    {
        plist_dict_set_item(open.back().dictionary, storedArchiveKey(key), node);
    }

    // Values written without a key go under "$0", "$1"… of their object, as
    // the platform's keyed coders store them.
    void setUnkeyed(plist_t node)
    {
        const QByteArray key = '$' + QByteArray::number(open.back().unkeyedCount++);
        plist_dict_set_item(open.back().dictionary, key.constData(), node);
    }

    quint64 stringUid(const QString &string)
    {
        // Strings with equal contents share one entry; data and numbers get a new entry on each
        // call of uid().
        auto it = stringUids.constFind(string);
        if (it != stringUids.constEnd())
            return *it;
        const quint64 uid = append(plist_new_string(string.toUtf8().constData()));
        stringUids.insert(string, uid);
        return uid;
    }

    quint64 classUid(QStringList classNames)
    {
        if (classNames.isEmpty() || classNames.first().isEmpty())
            throw ArchiveError(QStringLiteral("An object without a class name cannot be archived."));
        // Records are looked up by the first name alone, so the list of names given first for a
        // class is the one kept.
        auto it = classUids.constFind(classNames.first());
        if (it != classUids.constEnd())
            return *it;
        // A list of just "NSArray" is recorded as "NSArray", "NSObject"; one that already ends in
        // the root class is left as it is.
        if (classNames.last() != QLatin1String("NSObject"))
            classNames.append(QStringLiteral("NSObject"));
        plist_t record = plist_new_dict();
        plist_dict_set_item(record, "$classname", plist_new_string(classNames.first().toUtf8().constData()));
        plist_t classes = plist_new_array();
        for (const QString &name : std::as_const(classNames))
            plist_array_append_item(classes, plist_new_string(name.toUtf8().constData()));
        plist_dict_set_item(record, "$classes", classes);
        const quint64 uid = append(record);
        classUids.insert(classNames.first(), uid);
        return uid;
    }

    quint64 beginObject(const QStringList &classNames)
    {
        // The count includes "$top", so with a limit of 3 the third nested object is accepted and
        // the fourth raises the error. The unarchiver's FrameScope counts the same way.
        if (open.size() > maximumArchiveNesting)
            throw ArchiveError(QStringLiteral("The objects are nested too deeply to be archived."));
        // Comes before the new dictionary, so that an error over the class name leaves no node
        // without an owner. It also gives a new class the lower UID: in a fresh archive the class
        // is 1 and its object 2.
        const quint64 classRecord = classUid(classNames);
        plist_t dictionary = plist_new_dict();
        plist_dict_set_item(dictionary, "$class", plist_new_uid(classRecord));
        open.push_back({dictionary});
        // The dictionary joins "$objects" before its contents are written and is filled through
        // the open stack afterwards.
        return append(dictionary);
    }

    void endObject() { open.pop_back(); }

    quint64 archivedObjectUid(const std::shared_ptr<ArchiveCoding> &object)
    {
        auto it = objectUids.constFind(object.get());
        if (it != objectUids.constEnd())
            return *it;
        encodedObjects.push_back(object);
        const quint64 uid = beginObject(object->archiveClassNames());
        // Recorded before the contents are encoded, so an object that leads back to itself finds
        // this UID instead of recursing without end.
        objectUids.insert(object.get(), uid);
        object->encodeWithCoder(q);
        endObject();
        return uid;
    }

    plist_t uidList(const QVariantList &values)
    {
        // Every element is encoded before the list node exists, so that
        // nothing is lost when an element cannot be archived.
        std::vector<quint64> uids;
        uids.reserve(values.size());
        for (const QVariant &value : values)
            uids.push_back(uid(value));
        plist_t list = plist_new_array();
        for (quint64 element : uids)
            plist_array_append_item(list, plist_new_uid(element));
        return list;
    }

    quint64 arrayUid(const QVariantList &values)
    {
        // The list stays open while its elements are encoded, and each element closes what it
        // opened, so set() writes into this dictionary again. A root list holding "a" twice gives
        // the class as 1, the list as 2 and the string as 3, with both references being 3.
        const quint64 uid = beginObject({QStringLiteral("NSArray")});
        set(QStringLiteral("NS.objects"), uidList(values));
        endObject();
        return uid;
    }

    quint64 dictionaryUid(const QVariantMap &map)
    {
        const quint64 uid = beginObject({QStringLiteral("NSDictionary")});
        // QMap returns keys() and values() in the same order, which matches entry i of "NS.keys"
        // with entry i of "NS.objects".
        const QStringList keys = map.keys();
        set(QStringLiteral("NS.keys"), uidList(QVariantList(keys.begin(), keys.end())));
        set(QStringLiteral("NS.objects"), uidList(map.values()));
        endObject();
        return uid;
    }

    quint64 uid(const QVariant &value)
    {
        if (value.isNull() || isNilValue(value))
            return 0;
        switch (value.metaType().id()) {
        case QMetaType::QString:
            return stringUid(value.toString());
        case QMetaType::QByteArray: {
            const QByteArray data = value.toByteArray();
            return append(plist_new_data(data.constData(), data.size()));
        }
        case QMetaType::Bool:
            return append(plist_new_bool(value.toBool()));
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            // Negative numbers wrap modulo 2^64, so -1 becomes 18446744073709551615; the
            // unarchiver's scalar() casts back to qint64 and gets -1.
            return append(plist_new_uint(quint64(value.toLongLong())));
        case QMetaType::Float:
        case QMetaType::Double:
            return append(plist_new_real(value.toDouble()));
        case QMetaType::QVariantList:
        case QMetaType::QStringList:
            return arrayUid(value.toList());
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash:
            return dictionaryUid(value.toMap());
        }
        // Only this exact pointer type matches; objectVariant() converts pointers to derived
        // classes into it.
        if (value.metaType() == QMetaType::fromType<std::shared_ptr<ArchiveCoding>>()) {
            const auto object = value.value<std::shared_ptr<ArchiveCoding>>();
            return object ? archivedObjectUid(object) : 0;
        }
        // The codec writes through the public encode methods into the dictionary opened here.
        // Unlike archived objects, equal values are written anew each time.
        if (const ArchiveCodec *codec = archiveCodecForType(value.metaType())) {
            const quint64 uid = beginObject(codec->classNames);
            codec->encode(value, q);
            endObject();
            return uid;
        }
        throw ArchiveError(QStringLiteral("A value of the type %1 cannot be archived.")
                               .arg(QString::fromLatin1(value.metaType().name())));
    }
};

KeyedArchiver::KeyedArchiver() : d(std::make_unique<Private>(*this)) {}

KeyedArchiver::~KeyedArchiver() = default;

QByteArray KeyedArchiver::archivedDataWithRootObject(const QVariant &root)
{
    KeyedArchiver archiver;
    archiver.encodeObjectForKey(root, QStringLiteral("root"));
    return archiver.encodedData();
}

QVariant KeyedArchiver::objectVariant(const std::shared_ptr<ArchiveCoding> &object)
{
    return object ? QVariant::fromValue(object) : QVariant();
}

void KeyedArchiver::encodeIntForKey(int value, const QString &key)
{
    encodeInt64ForKey(value, key);
}

void KeyedArchiver::encodeInt64ForKey(qint64 value, const QString &key)
{
    d->set(key, plist_new_uint(quint64(value)));
}

void KeyedArchiver::encodeBoolForKey(bool value, const QString &key)
{
    d->set(key, plist_new_bool(value));
}

void KeyedArchiver::encodeFloatForKey(float value, const QString &key)
{
    d->set(key, plist_new_real(value));
}

void KeyedArchiver::encodeDoubleForKey(double value, const QString &key)
{
    d->set(key, plist_new_real(value));
}

void KeyedArchiver::encodeRectForKey(const QRectF &rect, const QString &key)
{
    // The text goes through uid(), so equal rectangles share one string in "$objects".
    encodeStringForKey(stringFromRect(rect), key);
}

void KeyedArchiver::encodeSizeForKey(const QSizeF &size, const QString &key)
{
    encodeStringForKey(stringFromSize(size), key);
}

void KeyedArchiver::encodePointForKey(const QPointF &point, const QString &key)
{
    encodeStringForKey(stringFromPoint(point), key);
}

void KeyedArchiver::encodeStringForKey(const QString &string, const QString &key)
{
    encodeObjectForKey(string, key);
}

void KeyedArchiver::encodeDataForKey(const QByteArray &data, const QString &key)
{
    encodeObjectForKey(data, key);
}

void KeyedArchiver::encodeBytesForKey(const QByteArray &bytes, const QString &key)
{
    // Null bytes leave an empty data node here, where encodeDataForKey() stores a reference to
    // nil.
    d->set(key, plist_new_data(bytes.constData(), bytes.size()));
}

void KeyedArchiver::encodeDataObject(const QByteArray &data)
{
    // Null data gives UID 0 but still uses up a number, which keeps later reads in step.
    const quint64 uid = d->uid(data);
    d->setUnkeyed(plist_new_uid(uid));
}

void KeyedArchiver::encodeObjectForKey(const QVariant &object, const QString &key)
{
    // Encoding comes first because it may open and close other objects; set() then sees the
    // enclosing dictionary again. If encoding throws, nothing is stored under the key.
    const quint64 uid = d->uid(object);
    d->set(key, plist_new_uid(uid));
}

QByteArray KeyedArchiver::encodedData() const
{
    QByteArray data = BinaryPropertyList::write(d->archive.get());
    if (data.isEmpty())
        throw ArchiveError(QStringLiteral("The archive could not be written."));
    return data;
}
