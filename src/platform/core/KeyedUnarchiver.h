#pragma once

#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/ArchiveCoding.h"
#include "platform/core/ArchiveError.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QTextDocument;

// Reads a keyed archive written by KeyedArchiver (or by the platform's keyed
// archiver, for the value classes both know).
//
// Values are read by key from the object being decoded, or, outside any
// object, from "$top". A missing key reads as 0, NO, 0.0, the zero
// rectangle, size or point, or null. Objects are decoded only when their class
// is one of the value classes or is in the registry; each object is decoded
// once, so shared objects come back as the same pointer and cycles close.
//
// Anything wrong with the archive (damaged or truncated data, a value of the
// wrong type, a bad reference, an unknown class, nesting too deep) raises
// ArchiveError; the objects decoded so far are dropped with the unarchiver.
class KeyedUnarchiver
{
public:
    // The unarchiver reads the registry while it decodes: it must outlive it.
    explicit KeyedUnarchiver(const QByteArray &data,
                             const ArchiveClassRegistry &registry = ArchiveClassRegistry::shared());
    KeyedUnarchiver(const QByteArray &data, ArchiveClassRegistry &&registry) = delete;
    ~KeyedUnarchiver();
    KeyedUnarchiver(const KeyedUnarchiver &) = delete;
    KeyedUnarchiver &operator=(const KeyedUnarchiver &) = delete;

    // The object under "root" of an archive made by archivedDataWithRootObject.
    static QVariant unarchiveObjectWithData(const QByteArray &data,
                                            const ArchiveClassRegistry &registry = ArchiveClassRegistry::shared());

    // The same, which must be an object of class T (or nil).
    template<class T>
    static std::shared_ptr<T> unarchiveObjectOfClassWithData(
        const QByteArray &data, const ArchiveClassRegistry &registry = ArchiveClassRegistry::shared())
    {
        KeyedUnarchiver unarchiver(data, registry);
        return unarchiver.decodeObjectOfClassForKey<T>(QStringLiteral("root"));
    }

    bool containsValueForKey(const QString &key) const;

    // Numbers read as any of these types (a real is truncated towards 0); a
    // value that does not fit the type raises ArchiveError.
    int decodeIntForKey(const QString &key);
    qint64 decodeInt64ForKey(const QString &key);
    bool decodeBoolForKey(const QString &key);
    float decodeFloatForKey(const QString &key);
    double decodeDoubleForKey(const QString &key);

    QRectF decodeRectForKey(const QString &key);
    QSizeF decodeSizeForKey(const QString &key);
    QPointF decodePointForKey(const QString &key);

    QString decodeStringForKey(const QString &key);
    // Data stored as an object or inline (encodeBytesForKey).
    QByteArray decodeDataForKey(const QString &key);
    // The next data written without a key (encodeDataObject); null after the last.
    QByteArray decodeDataObject();
    QDateTime decodeDateForKey(const QString &key);
    QVariantList decodeArrayForKey(const QString &key);
    QVariantMap decodeDictionaryForKey(const QString &key);
    QColor decodeColorForKey(const QString &key);
    QFont decodeFontForKey(const QString &key);
    std::shared_ptr<QTextDocument> decodeTextDocumentForKey(const QString &key);
    QPainterPath decodePathForKey(const QString &key);
    QImage decodeImageForKey(const QString &key);

    // Any object: a value as KeyedArchiver takes it, or, for an object of a
    // registered class, a std::shared_ptr<ArchiveCoding> (see objectFromVariant).
    QVariant decodeObjectForKey(const QString &key);

    template<class T>
    std::shared_ptr<T> decodeObjectOfClassForKey(const QString &key)
    {
        return objectOfClass<T>(decodeObjectForKey(key), key);
    }

    // An array of objects of class T; nil elements are refused.
    template<class T>
    std::vector<std::shared_ptr<T>> decodeArrayOfClassForKey(const QString &key)
    {
        std::vector<std::shared_ptr<T>> objects;
        for (const QVariant &element : decodeArrayForKey(key)) {
            auto object = objectOfClass<T>(element, key);
            if (!object)
                throwWrongType(key);
            objects.push_back(std::move(object));
        }
        return objects;
    }

    // The archived object a decoded value holds, or null when it holds none.
    static std::shared_ptr<ArchiveCoding> objectFromVariant(const QVariant &value);

private:
    template<class T>
    static std::shared_ptr<T> objectOfClass(const QVariant &value, const QString &key)
    {
        if (value.isNull())
            return nullptr;
        auto object = std::dynamic_pointer_cast<T>(objectFromVariant(value));
        if (!object)
            throwWrongType(key);
        return object;
    }

    template<class T>
    T decodeValueOfType(const QString &key);

    [[noreturn]] static void throwWrongType(const QString &key);

    struct Private;
    std::unique_ptr<Private> d;
};
