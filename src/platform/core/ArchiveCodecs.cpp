/*
 * Finds the codec that turns a Qt value into an archived object or back. One constant table serves
 * both directions: writing searches it by value type, reading by class name. The typed encode and
 * decode functions are wrapped by encoder() and decoder() so that all entries share the QVariant
 * signatures of ArchiveCodec.
 */
#include "platform/core/ArchiveCodecs.h"

#include "platform/core/ArchiveColorCodec.h"
#include "platform/core/ArchiveFontCodec.h"
#include "platform/core/ArchiveFoundationCodecs.h"
#include "platform/core/ArchiveImageCodec.h"
#include "platform/core/ArchivePathCodec.h"
#include "platform/core/ArchiveTextCodec.h"

#include <QTextDocument>

#include <vector>

namespace {

struct CodecEntry
{
    std::vector<QMetaType> types;  // the value types written through the codec
    QStringList alsoReads;         // further class names read through it
    ArchiveCodec codec;
};

template<class T>
std::function<void(const QVariant &, KeyedArchiver &)> encoder(void (*encode)(const T &, KeyedArchiver &))
{
    return [encode](const QVariant &value, KeyedArchiver &coder) { encode(value.value<T>(), coder); };
}

template<class T>
std::function<QVariant(KeyedUnarchiver &)> decoder(T (*decode)(KeyedUnarchiver &))
{
    return [decode](KeyedUnarchiver &coder) { return QVariant::fromValue(decode(coder)); };
}

// The table needs a function taking the stored type, the shared pointer, while
// encodeTextDocument() takes the document itself. The pointer must not be null, as it is
// dereferenced.
void encodeSharedTextDocument(const std::shared_ptr<QTextDocument> &document, KeyedArchiver &coder)
{
    encodeTextDocument(*document, coder);
}

const std::vector<CodecEntry> &entries()
{
    // Built on the first call and not changed afterwards, so the pointers the lookups return into
    // it stay valid. The last two entries list no value types and have an empty encode: they are
    // found by class name only, for reading.
    static const std::vector<CodecEntry> table = {
        {{QMetaType::fromType<QColor>()}, {}, {{"NSColor", "NSObject"}, encoder(encodeColor), decoder(decodeColor)}},
        {{QMetaType::fromType<QFont>()}, {}, {{"NSFont", "NSObject"}, encoder(encodeFont), decoder(decodeFont)}},
        {{QMetaType::fromType<std::shared_ptr<QTextDocument>>()},
         {"NSMutableAttributedString"},
         {{"NSAttributedString", "NSObject"}, encoder(encodeSharedTextDocument), decoder(decodeTextDocument)}},
        {{QMetaType::fromType<QPainterPath>()},
         {},
         {{"NSBezierPath", "NSObject"}, encoder(encodePath), decoder(decodePath)}},
        {{QMetaType::fromType<QImage>()}, {}, {{"NSImage", "NSObject"}, encoder(encodeImage), decoder(decodeImage)}},
        {{QMetaType::fromType<QDateTime>()}, {}, {{"NSDate", "NSObject"}, encoder(encodeDate), decoder(decodeDate)}},
        {{QMetaType::fromType<QPointF>(), QMetaType::fromType<QPoint>(), QMetaType::fromType<QSizeF>(),
          QMetaType::fromType<QSize>(), QMetaType::fromType<QRectF>(), QMetaType::fromType<QRect>()},
         {},
         {{"NSValue", "NSObject"}, encodeGeometryValue, decodeGeometryValue}},
        {{}, {"NSMutableString"}, {{"NSString", "NSObject"}, {}, decoder(decodeStringObject)}},
        {{}, {"NSMutableData"}, {{"NSData", "NSObject"}, {}, decoder(decodeDataObject)}},
    };
    return table;
}

} // namespace

const ArchiveCodec *archiveCodecForType(QMetaType type)
{
    for (const CodecEntry &entry : entries()) {
        for (QMetaType written : entry.types) {
            if (written == type)
                return &entry.codec;
        }
    }
    return nullptr;
}

const ArchiveCodec *archiveCodecForClassName(const QString &className)
{
    for (const CodecEntry &entry : entries()) {
        // Only the first class name is compared, because the later ones are superclasses:
        // "NSObject" stands in every entry and would match the first. "NSMutableString" is found
        // through alsoReads.
        if (entry.codec.classNames.first() == className || entry.alsoReads.contains(className))
            return &entry.codec;
    }
    return nullptr;
}
