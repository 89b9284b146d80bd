#pragma once

#include "platform/core/ArchiveCoding.h"

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <memory>
#include <type_traits>

// Writes a keyed archive: a binary property list laid out as the platform's
// keyed archives are ("$archiver", "$version", "$top", "$objects"), with every
// object stored once in "$objects" and referred to by UID, and each object's
// class recorded as {"$classname", "$classes"}.
//
// Values are encoded under plain string keys into the object being encoded,
// or, outside any object, into "$top". Numbers and booleans are stored inline;
// everything else is an object:
// - strings and data inline in "$objects" (a null QString or QByteArray is nil);
// - QVariantList / QStringList as "NSArray", QVariantMap as "NSDictionary";
// - QDateTime as "NSDate"; QPointF, QSizeF, QRectF as "NSValue" (string forms);
// - QColor, QFont, QPainterPath, QImage, std::shared_ptr<QTextDocument> through
//   their codecs (ArchiveCodecs.h);
// - std::shared_ptr<ArchiveCoding> as an object of its own class: the same
//   object encoded twice is written once, so shared objects and cycles survive.
// A value of any other type raises ArchiveError.
class KeyedArchiver
{
public:
    KeyedArchiver();
    ~KeyedArchiver();
    KeyedArchiver(const KeyedArchiver &) = delete;
    KeyedArchiver &operator=(const KeyedArchiver &) = delete;

    // An archive holding root under the key "root".
    static QByteArray archivedDataWithRootObject(const QVariant &root);

    template<class T>
    static QByteArray archivedDataWithRootObject(const std::shared_ptr<T> &root)
    {
        return archivedDataWithRootObject(objectVariant(root));
    }

    void encodeIntForKey(int value, const QString &key);
    void encodeInt64ForKey(qint64 value, const QString &key);
    void encodeBoolForKey(bool value, const QString &key);
    void encodeFloatForKey(float value, const QString &key);
    void encodeDoubleForKey(double value, const QString &key);

    // Rectangles, sizes and points as their string forms, as the platform's
    // archiver stores them.
    void encodeRectForKey(const QRectF &rect, const QString &key);
    void encodeSizeForKey(const QSizeF &size, const QString &key);
    void encodePointForKey(const QPointF &point, const QString &key);

    void encodeStringForKey(const QString &string, const QString &key);
    void encodeDataForKey(const QByteArray &data, const QString &key);
    // Bytes stored inline in the object rather than as an object of their
    // own, as the platform stores the small buffers of its value classes.
    // Read back with decodeDataForKey.
    void encodeBytesForKey(const QByteArray &bytes, const QString &key);
    void encodeObjectForKey(const QVariant &object, const QString &key);

    // Data without a key, read back in the same order by decodeDataObject.
    void encodeDataObject(const QByteArray &data);

    template<class T, class = std::enable_if_t<std::is_base_of_v<ArchiveCoding, T>>>
    void encodeObjectForKey(const std::shared_ptr<T> &object, const QString &key)
    {
        encodeObjectForKey(objectVariant(object), key);
    }

    // The archive so far, finished. Encoding may go on afterwards.
    QByteArray encodedData() const;

    // An archived object as a value for encodeObjectForKey, for lists and
    // dictionaries of objects.
    static QVariant objectVariant(const std::shared_ptr<ArchiveCoding> &object);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
