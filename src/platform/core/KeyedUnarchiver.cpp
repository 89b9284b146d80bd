/*
 * Reads a keyed archive by checking and parsing all of its bytes at once, then decoding objects
 * only when a key leads to them. Each decode method looks its key up in the innermost frame,
 * follows a reference through Private::objectAt(), and checks the kind of the result. Decoding an
 * object pushes a frame for its dictionary and lets a codec or the object's initWithCoder() call
 * back into the same unarchiver. Results are kept by UID, so shared references give the same
 * object and cycles can close. Missing keys read as null, zero or empty, while values of the wrong
 * kind raise ArchiveError.
 */
#include "platform/core/KeyedUnarchiver.h"

#include "platform/core/ArchiveCodecs.h"
#include "platform/core/ArchivePlist.h"
#include "platform/core/PropertyListBounds.h"
#include "platform/core/GeometryStrings.h"

#include <QTextDocument>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

[[noreturn]] void throwDamaged(const QString &reason)
{
    throw ArchiveError(QStringLiteral("The archive is damaged: %1").arg(reason));
}

[[noreturn]] void throwOutOfRange(const QString &key)
{
    throwDamaged(QStringLiteral("the number under \"%1\" is out of range.").arg(key));
}

// These are the numeric types that scalar() produces; integers of other widths do not occur here.
bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    }
    return false;
}

} // namespace

struct KeyedUnarchiver::Private
{
    // An object moves from NotDecoded to Decoding and ends as Decoded or Failed; neither end state
    // is left again.
    enum State : quint8 { NotDecoded, Decoding, Decoded, Failed };

    KeyedUnarchiver &q;
    // Held by reference, so the registry has to outlive the unarchiver.
    const ArchiveClassRegistry &registry;
    PlistNode archive;
    std::vector<plist_t> objects; // "$objects", by UID
    // Runs parallel to objects and decoded: all three are indexed by UID and keep their size after
    // the constructor.
    std::vector<State> states;
    std::vector<QVariant> decoded;
    struct Frame
    {
        plist_t dictionary;
        // Kept per frame, so reading a nested object does not disturb the position in the one
        // around it.
        int unkeyedCount = 0; // values read without a key so far
    };
    std::vector<Frame> frames; // innermost last

    // Reads from a dictionary for as long as it lives, also when decoding
    // fails and a caller goes on after catching the error.
    class FrameScope
    {
    public:
        FrameScope(Private &p, plist_t dictionary) : m_p(p)
        {
            // Throws before the push, and a constructor that throws runs no destructor, so the
            // stack stays balanced.
            if (m_p.frames.size() > maximumArchiveNesting)
                throwDamaged(QStringLiteral("its objects are nested too deeply."));
            m_p.frames.push_back({dictionary});
        }
        ~FrameScope() { m_p.frames.pop_back(); }

    private:
        Private &m_p;
    };

    Private(KeyedUnarchiver &unarchiver, const QByteArray &data, const ArchiveClassRegistry &classes)
        : q(unarchiver), registry(classes)
    {
        // plist_from_bin() takes a 32-bit length, so a larger size would be cut short by the cast
        // below.
        if (quint64(data.size()) > std::numeric_limits<uint32_t>::max())
            throw ArchiveError(QStringLiteral("The archive is too large to be read."));
        // An archive nests "$top" or "$objects", an object, and a list of
        // references: four levels. No archive needs many more, nor expands to
        // more values than it has bytes.
        if (PropertyListBounds::checkBinary(data, {32, quint64(data.size()) + 1}) != PropertyListBounds::Fault::None)
            throw ArchiveError(QStringLiteral("The archive is damaged or is not an archive."));
        plist_t root = nullptr;
        plist_from_bin(data.constData(), uint32_t(data.size()), &root);
        // The tree gets its owner before the checks that follow, so it is freed when one of them
        // throws. A failed parse leaves root null, which the first check rejects.
        archive.reset(root);
        // string() gives an empty result for a missing or non-string node, so an absent
        // "$archiver" fails the comparison too. For "$version" only the kind is checked, not the
        // number.
        if (!PLIST_IS_DICT(root) || string(plist_dict_get_item(root, "$archiver")) != QLatin1String("NSKeyedArchiver")
            || !PLIST_IS_UINT(plist_dict_get_item(root, "$version")))
            throwDamaged(QStringLiteral("it is not a keyed archive."));
        plist_t top = plist_dict_get_item(root, "$top");
        plist_t list = plist_dict_get_item(root, "$objects");
        if (!PLIST_IS_DICT(top) || !PLIST_IS_ARRAY(list) || plist_array_get_size(list) == 0)
            throwDamaged(QStringLiteral("it has no objects."));
        objects = plistArrayItems(list);
        states.assign(objects.size(), NotDecoded);
        decoded.resize(objects.size());
        // The "$top" frame stays at the bottom for good, so frames.back() is valid outside any
        // object as well.
        frames.push_back({top});
    }

    static QString string(plist_t node)
    {
        if (!PLIST_IS_STRING(node))
            return {};
        uint64_t length = 0;
        const char *bytes = plist_get_string_ptr(node, &length);
        return QString::fromUtf8(bytes, qsizetype(length));
    }

    plist_t valueForKey(const QString &key) const
    {
        return plist_dict_get_item(frames.back().dictionary, storedArchiveKey(key));
    }

    plist_t nextUnkeyedValue()
    {
        // The counter advances even when the key is missing, so further calls go on to later
        // numbers.
        const QByteArray key = '$' + QByteArray::number(frames.back().unkeyedCount++);
        return plist_dict_get_item(frames.back().dictionary, key.constData());
    }

    static quint64 uidOf(plist_t node, const QString &key)
    {
        // A missing node is no UID either, so callers that allow an absent key have to test for it
        // first.
        if (!PLIST_IS_UID(node))
            throwWrongType(key);
        uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        return uid;
    }

    // The value under the key as stored: an inline scalar as itself, a
    // reference as the object it refers to; null when the key is missing.
    QVariant resolvedValue(const QString &key)
    {
        plist_t node = valueForKey(key);
        if (!node)
            return {};
        // Numbers may be stored inline or as a reference into "$objects"; both forms give the same
        // result here.
        if (PLIST_IS_UID(node))
            return objectAt(uidOf(node, key));
        const QVariant value = scalar(node);
        if (!value.isValid())
            throwWrongType(key);
        return value;
    }

    QVariant number(const QString &key)
    {
        const QVariant value = resolvedValue(key);
        // A missing key or a reference to nil passes as null, which the callers turn into 0 or
        // false.
        if (!value.isNull() && !isNumber(value))
            throwWrongType(key);
        return value;
    }

    // A string, number, boolean or data node as its value; anything else as
    // an invalid QVariant.
    static QVariant scalar(plist_t node)
    {
        switch (plist_get_node_type(node)) {
        case PLIST_STRING:
            return string(node);
        case PLIST_UINT: {
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            // Undoes the archiver's cast to quint64, so 18446744073709551615 comes back as -1.
            return qint64(value);
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return value;
        }
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return bool(value);
        }
        case PLIST_DATA: {
            uint64_t length = 0;
            const char *bytes = plist_get_data_ptr(node, &length);
            return QByteArray(bytes, qsizetype(length));
        }
        default:
            return {};
        }
    }

    QVariant objectAt(quint64 uid)
    {
        // UID 0 stands for nil whatever the first entry of "$objects" holds.
        if (uid == 0)
            return {};
        if (uid >= objects.size())
            throwDamaged(QStringLiteral("an object refers to one that does not exist."));
        // Only dictionaries change state. Plain values stay NotDecoded and are read from their
        // node again on each reference.
        switch (states[uid]) {
        case Decoded:
            return decoded[uid];
        case Decoding:
            // An object reached again while it is being filled: fine for an
            // archived object (it exists already), impossible for a value.
            if (!decoded[uid].isNull())
                return decoded[uid];
            throwDamaged(QStringLiteral("a value contains itself."));
        case Failed:
            throwDamaged(QStringLiteral("an object cannot be read."));
        case NotDecoded:
            break;
        }
        plist_t node = objects[uid];
        // Anything that is not a dictionary has to be a plain value; a bare list or a UID in
        // "$objects" is refused.
        if (!PLIST_IS_DICT(node)) {
            const QVariant value = scalar(node);
            if (!value.isValid())
                throwDamaged(QStringLiteral("an object is of an unknown kind."));
            return value;
        }
        // Set before decoding starts, so a reference that leads back here is noticed. An "NSArray"
        // that lists its own UID has no result yet and ends in the error above, while an archived
        // object is returned half filled.
        states[uid] = Decoding;
        try {
            decoded[uid] = decodeObject(uid, node);
        } catch (...) {
            // The failure is remembered, so a later reference to this object raises an error at
            // once instead of decoding it again. Clearing the entry drops the partly filled
            // object.
            states[uid] = Failed;
            decoded[uid].clear();
            throw;
        }
        states[uid] = Decoded;
        return decoded[uid];
    }

    QString className(plist_t object)
    {
        const quint64 uid = uidOf(plist_dict_get_item(object, "$class"), QStringLiteral("$class"));
        // The class record has to be a dictionary within the list, which also rules out "$null".
        // Only "$classname" is read from it, not the chain in "$classes".
        if (uid == 0 || uid >= objects.size() || !PLIST_IS_DICT(objects[uid]))
            throwDamaged(QStringLiteral("an object has no class."));
        const QString name = string(plist_dict_get_item(objects[uid], "$classname"));
        if (name.isEmpty())
            throwDamaged(QStringLiteral("an object has no class."));
        return name;
    }

    QVariant decodeObject(quint64 uid, plist_t object)
    {
        const QString name = className(object);
        // From here on the keys are looked up in this object's dictionary, until the scope ends by
        // a return or an exception.
        FrameScope scope(*this, object);
        if (name == QLatin1String("NSArray") || name == QLatin1String("NSMutableArray"))
            return uidList(QStringLiteral("NS.objects"));
        if (name == QLatin1String("NSDictionary") || name == QLatin1String("NSMutableDictionary"))
            return dictionary();
        // Codecs are asked before the registry, so a factory registered under a class name that a
        // codec handles is not reached.
        if (const ArchiveCodec *codec = archiveCodecForClassName(name))
            return codec->decode(q);

        const ArchiveClassRegistry::Factory factory = registry.factoryForClass(name);
        if (!factory)
            throw ArchiveError(QStringLiteral("The archive holds an object of the class \"%1\", which cannot be read.")
                                   .arg(name));
        const std::shared_ptr<ArchiveCoding> made = factory();
        if (!made)
            throw ArchiveError(QStringLiteral("An object of the class \"%1\" could not be made.").arg(name));
        // Known before it is filled, so that references back to it close.
        decoded[uid] = QVariant::fromValue(made);
        made->initWithCoder(q);
        // objectAt() stores this result in the same slot again, which changes nothing.
        return decoded[uid];
    }

    QVariantList uidList(const QString &key)
    {
        plist_t node = valueForKey(key);
        // A missing list counts as empty, so an "NSArray" without "NS.objects" is an empty array.
        if (!node)
            return {};
        if (!PLIST_IS_ARRAY(node))
            throwWrongType(key);
        QVariantList values;
        // References to nil are kept as null values, so the positions and the count match the
        // stored list.
        for (plist_t item : plistArrayItems(node))
            values.append(objectAt(uidOf(item, key)));
        return values;
    }

    QVariantMap dictionary()
    {
        const QVariantList keys = uidList(QStringLiteral("NS.keys"));
        const QVariantList values = uidList(QStringLiteral("NS.objects"));
        if (keys.size() != values.size())
            throwDamaged(QStringLiteral("a dictionary does not have as many keys as values."));
        QVariantMap map;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            // A nil key arrives as an invalid value and is refused here as well.
            if (keys[i].metaType().id() != QMetaType::QString)
                throwDamaged(QStringLiteral("a dictionary has a key that is not a string."));
            // When a key occurs twice, the later value replaces the earlier one.
            map.insert(keys[i].toString(), values[i]);
        }
        return map;
    }
};

KeyedUnarchiver::KeyedUnarchiver(const QByteArray &data, const ArchiveClassRegistry &registry)
    : d(std::make_unique<Private>(*this, data, registry))
{
}

KeyedUnarchiver::~KeyedUnarchiver() = default;

QVariant KeyedUnarchiver::unarchiveObjectWithData(const QByteArray &data, const ArchiveClassRegistry &registry)
{
    // The unarchiver lives only for this call; the returned value keeps its own hold on the
    // decoded object.
    KeyedUnarchiver unarchiver(data, registry);
    return unarchiver.decodeObjectForKey(QStringLiteral("root"));
}

std::shared_ptr<ArchiveCoding> KeyedUnarchiver::objectFromVariant(const QVariant &value)
{
    // A null result means either nil or a value of another kind; callers that must tell them apart
    // have to look at the variant.
    if (value.metaType() != QMetaType::fromType<std::shared_ptr<ArchiveCoding>>())
        return nullptr;
    return value.value<std::shared_ptr<ArchiveCoding>>();
}

void KeyedUnarchiver::throwWrongType(const QString &key)
{
    throwDamaged(QStringLiteral("the value under \"%1\" is not of the expected kind.").arg(key));
}

bool KeyedUnarchiver::containsValueForKey(const QString &key) const
{
    // Also true for a stored reference to nil, which decodes to the same null as a missing key.
    // Nothing is decoded by asking.
    return d->valueForKey(key) != nullptr;
}

int KeyedUnarchiver::decodeIntForKey(const QString &key)
{
    const qint64 value = decodeInt64ForKey(key);
    // A number that does not fit is an error, not cut short: 2147483648 raises it, 2147483647
    // passes.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throwOutOfRange(key);
    return int(value);
}

qint64 KeyedUnarchiver::decodeInt64ForKey(const QString &key)
{
    const QVariant value = d->number(key);
    // Integers and booleans convert directly, with true giving 1 and a missing value 0.
    if (value.metaType().id() != QMetaType::Double)
        return value.toLongLong();
    // Fractions are dropped towards zero: 3.9 gives 3 and -3.9 gives -3. Without this toLongLong()
    // would round.
    const double real = std::trunc(value.toDouble());
    // The largest double below 2^63 converts safely; 2^63 itself does not.
    if (!(real >= -9223372036854775808.0 && real < 9223372036854775808.0))
        throwOutOfRange(key);
    return qint64(real);
}

bool KeyedUnarchiver::decodeBoolForKey(const QString &key)
{
    const QVariant value = d->number(key);
    // Reals are compared as they are, because toLongLong() would round 0.4 to 0 and turn it into
    // false.
    if (value.metaType().id() == QMetaType::Double)
        return value.toDouble() != 0;
    return value.toLongLong() != 0;
}

float KeyedUnarchiver::decodeFloatForKey(const QString &key)
{
    const double value = decodeDoubleForKey(key);
    // Infinity and NaN exist as floats and pass through. A finite value such as 1e39 does not fit,
    // and converting it would be undefined behaviour.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        throwOutOfRange(key);
    return float(value);
}

double KeyedUnarchiver::decodeDoubleForKey(const QString &key)
{
    return d->number(key).toDouble();
}

QRectF KeyedUnarchiver::decodeRectForKey(const QString &key)
{
    // A missing key gives a null string, which reads as a rectangle of zeros; a value that is not
    // a string raises an error before any parsing.
    return rectFromString(decodeStringForKey(key));
}

QSizeF KeyedUnarchiver::decodeSizeForKey(const QString &key)
{
    return sizeFromString(decodeStringForKey(key));
}

QPointF KeyedUnarchiver::decodePointForKey(const QString &key)
{
    return pointFromString(decodeStringForKey(key));
}

template<class T>
T KeyedUnarchiver::decodeValueOfType(const QString &key)
{
    // Accepts references only, since decodeObjectForKey() refuses inline values.
    const QVariant value = decodeObjectForKey(key);
    if (value.isNull())
        return T();
    // The type has to match exactly: QVariant's own conversions would quietly turn a number into a
    // string, for instance.
    if (value.metaType() != QMetaType::fromType<T>())
        throwWrongType(key);
    return value.value<T>();
}

QString KeyedUnarchiver::decodeStringForKey(const QString &key)
{
    return decodeValueOfType<QString>(key);
}

QByteArray KeyedUnarchiver::decodeDataForKey(const QString &key)
{
    // Bytes may also stand inline in the object, as the platform writes them.
    plist_t node = d->valueForKey(key);
    // Covers what encodeBytesForKey() writes. A missing key fails this test and comes out of the
    // general path as an empty array.
    if (PLIST_IS_DATA(node))
        return d->scalar(node).toByteArray();
    return decodeValueOfType<QByteArray>(key);
}

QByteArray KeyedUnarchiver::decodeDataObject()
{
    plist_t node = d->nextUnkeyedValue();
    if (!node)
        return {};
    // Either form is accepted, inline data or a reference. "$" serves only as the name shown in
    // error messages.
    const QVariant value = PLIST_IS_DATA(node) ? d->scalar(node) : d->objectAt(d->uidOf(node, QStringLiteral("$")));
    if (!value.isNull() && value.metaType().id() != QMetaType::QByteArray)
        throwWrongType(QStringLiteral("$"));
    return value.toByteArray();
}

QDateTime KeyedUnarchiver::decodeDateForKey(const QString &key)
{
    return decodeValueOfType<QDateTime>(key);
}

QVariantList KeyedUnarchiver::decodeArrayForKey(const QString &key)
{
    return decodeValueOfType<QVariantList>(key);
}

QVariantMap KeyedUnarchiver::decodeDictionaryForKey(const QString &key)
{
    return decodeValueOfType<QVariantMap>(key);
}

QColor KeyedUnarchiver::decodeColorForKey(const QString &key)
{
    return decodeValueOfType<QColor>(key);
}

QFont KeyedUnarchiver::decodeFontForKey(const QString &key)
{
    return decodeValueOfType<QFont>(key);
}

std::shared_ptr<QTextDocument> KeyedUnarchiver::decodeTextDocumentForKey(const QString &key)
{
    return decodeValueOfType<std::shared_ptr<QTextDocument>>(key);
}

QPainterPath KeyedUnarchiver::decodePathForKey(const QString &key)
{
    return decodeValueOfType<QPainterPath>(key);
}

QImage KeyedUnarchiver::decodeImageForKey(const QString &key)
{
    return decodeValueOfType<QImage>(key);
}

QVariant KeyedUnarchiver::decodeObjectForKey(const QString &key)
{
    plist_t node = d->valueForKey(key);
    if (!node)
        return {};
    // An inline number or string is not an object, so uidOf() raises an error for it; those are
    // read with the typed methods for numbers.
    return d->objectAt(d->uidOf(node, key));
}
