/*
 * Saves a watermark to a keyed archive and restores it. Encoding and decoding mirror each other
 * key by key, so a key's name and type must change in both together. The source travels as a
 * variant whose type alone tells its kind, and sourceFromObject picks the factory by that type.
 * Out-of-range enumeration values are pulled into range, whereas a source or page range of the
 * wrong type raises ArchiveError.
 */
#include "OVWatermark.h"

#include "platform/core/ArchiveError.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <QFileInfo>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Images and text as themselves; a PDF source as its document's bytes.
QVariant sourceObject(const OVWatermarkSource &source)
{
    // The type chosen for each kind has to stay distinct, since no separate kind is written:
    // QImage, a shared QTextDocument and QByteArray are what sourceFromObject tells apart.
    switch (source.kind()) {
    case OVWatermarkSource::Kind::Image:
        return source.imageValue();
    case OVWatermarkSource::Kind::Text: {
        // The fragment is copied into a document of its own, shared so that the variant keeps it
        // alive after this function returns.
        auto document = std::make_shared<QTextDocument>();
        QTextCursor(document.get()).insertFragment(source.textValue());
        return QVariant::fromValue(document);
    }
    case OVWatermarkSource::Kind::PDF:
        return source.pdfData();
    case OVWatermarkSource::Kind::None:
        break;
    }
    return QVariant();
}

// The reverse of sourceObject. Content of a known type that turns out unusable, such as a null
// image or bytes that are no PDF, gives an empty source through the factories; only an unknown
// type raises.
OVWatermarkSource sourceFromObject(const QVariant &object)
{
    if (object.metaType() == QMetaType::fromType<QImage>())
        return OVWatermarkSource::image(object.value<QImage>());
    if (object.metaType() == QMetaType::fromType<std::shared_ptr<QTextDocument>>()) {
        const auto document = object.value<std::shared_ptr<QTextDocument>>();
        return document ? OVWatermarkSource::text(QTextDocumentFragment(document.get())) : OVWatermarkSource();
    }
    if (object.metaType() == QMetaType::fromType<QByteArray>())
        return OVWatermarkSource::pdf(object.toByteArray());
    // The invalid variant written for a watermark without a source ends here and restores as an
    // empty source.
    if (object.isNull())
        return {};
    throw ArchiveError(QStringLiteral("The archive is damaged: a watermark's source is neither a picture nor text."));
}

// Checks the exact type first because toString() would quietly convert a number: an element
// holding 3 is refused rather than read as "3".
QStringList stringsFrom(const QVariantList &list)
{
    QStringList strings;
    for (const QVariant &element : list) {
        if (element.metaType() != QMetaType::fromType<QString>())
            throw ArchiveError(
                QStringLiteral("The archive is damaged: a watermark's page ranges hold something other than text."));
        strings.append(element.toString());
    }
    return strings;
}

} // namespace

// Fixed strings, own class first and its ancestor after it; renaming the C++ class does not alter
// them.
QStringList OVWatermark::archiveClassNames() const
{
    return {QStringLiteral("OVWatermark"), QStringLiteral("NSObject")};
}

void OVWatermark::encodeWithCoder(KeyedArchiver &coder) const
{
    coder.encodeObjectForKey(sourceObject(m_source), QStringLiteral("source"));
    coder.encodeObjectForKey(m_name, QStringLiteral("name"));
    coder.encodeObjectForKey(m_pathToSource, QStringLiteral("pathToSource"));
    // Enumerations are stored as plain integers, so renumbering the enumerators would change what
    // existing archives mean.
    coder.encodeIntForKey(int(m_pageDistribution), QStringLiteral("pageDistribution"));
    coder.encodeIntForKey(int(m_pageExclusion), QStringLiteral("pageExclusion"));
    coder.encodeObjectForKey(QVariant(m_pageRanges), QStringLiteral("pageRanges"));
    coder.encodeIntForKey(int(m_alignment), QStringLiteral("alignment"));
    coder.encodeIntForKey(int(m_drawOrder), QStringLiteral("drawOrder"));
    // The layer is unsigned, and a value such as 3000000000 would not fit a 32-bit signed integer,
    // hence the 64-bit encoding.
    coder.encodeInt64ForKey(m_layer, QStringLiteral("layer"));
    coder.encodeFloatForKey(m_rotation, QStringLiteral("rotation"));
    coder.encodeBoolForKey(m_isTilingRotation, QStringLiteral("isTilingRotation"));
    coder.encodeFloatForKey(m_opacity, QStringLiteral("opacity"));
    coder.encodeFloatForKey(m_gutters.left, QStringLiteral("leftGutter"));
    coder.encodeFloatForKey(m_gutters.top, QStringLiteral("topGutter"));
    coder.encodeFloatForKey(m_gutters.right, QStringLiteral("rightGutter"));
    coder.encodeFloatForKey(m_gutters.bottom, QStringLiteral("bottomGutter"));
    coder.encodeIntForKey(int(m_sizingMode), QStringLiteral("sizingMode"));
    coder.encodeFloatForKey(m_width, QStringLiteral("width"));
    coder.encodeFloatForKey(m_height, QStringLiteral("height"));
    coder.encodeSizeForKey(m_originalSize, QStringLiteral("originalSize"));
    coder.encodeIntForKey(m_previewPageNumber, QStringLiteral("previewPageNumber"));
    // The key differs from the field's name; initWithCoder reads the same "watchFile".
    coder.encodeBoolForKey(m_syncToSourcePath, QStringLiteral("watchFile"));
    coder.encodeBoolForKey(m_useNameAsSource, QStringLiteral("useNameAsSource"));
    // An empty set of attributes is written as no value rather than as an empty dictionary.
    coder.encodeObjectForKey(m_fontAttributes.isEmpty() ? QVariant() : QVariant(m_fontAttributes),
                             QStringLiteral("fontAttributes"));
}

// Replaces the fields one after another. A bad source raises before any field has changed, but bad
// page ranges raise after the source, name, path, distribution and exclusion have been replaced,
// so a watermark whose decoding raised is a mixture of old and new.
void OVWatermark::initWithCoder(KeyedUnarchiver &coder)
{
    m_source = sourceFromObject(coder.decodeObjectForKey(QStringLiteral("source")));
    m_name = coder.decodeStringForKey(QStringLiteral("name"));
    m_pathToSource = coder.decodeStringForKey(QStringLiteral("pathToSource"));
    // Each upper bound is the last enumerator's value, so a stored 9 becomes 5 here and a stored
    // -1 becomes 0. A new enumerator needs its bound raised, or it will be read back as the one
    // before it.
    m_pageDistribution = OVWatermarkPageDistribution(
        std::clamp(coder.decodeIntForKey(QStringLiteral("pageDistribution")), 0, 5));
    m_pageExclusion =
        OVWatermarkPageExclusion(std::clamp(coder.decodeIntForKey(QStringLiteral("pageExclusion")), 0, 3));
    m_pageRanges = stringsFrom(coder.decodeArrayForKey(QStringLiteral("pageRanges")));
    m_alignment = OVWatermarkAlignment(std::clamp(coder.decodeIntForKey(QStringLiteral("alignment")), 0, 9));
    // Any number other than that of UnderContent is taken as OverContent, so no clamp is needed.
    m_drawOrder = coder.decodeIntForKey(QStringLiteral("drawOrder")) == int(OVWatermarkDrawOrder::UnderContent)
                      ? OVWatermarkDrawOrder::UnderContent
                      : OVWatermarkDrawOrder::OverContent;
    // Clamped while still 64 bits wide: -1 becomes 0 and 5000000000 becomes 4294967295, where a
    // bare cast would wrap around.
    m_layer = unsigned(std::clamp<qint64>(coder.decodeInt64ForKey(QStringLiteral("layer")), 0, UINT_MAX));
    m_rotation = coder.decodeFloatForKey(QStringLiteral("rotation"));
    m_isTilingRotation = coder.decodeBoolForKey(QStringLiteral("isTilingRotation"));
    m_opacity = coder.decodeFloatForKey(QStringLiteral("opacity"));
    m_gutters.left = coder.decodeFloatForKey(QStringLiteral("leftGutter"));
    m_gutters.top = coder.decodeFloatForKey(QStringLiteral("topGutter"));
    m_gutters.right = coder.decodeFloatForKey(QStringLiteral("rightGutter"));
    m_gutters.bottom = coder.decodeFloatForKey(QStringLiteral("bottomGutter"));
    // The bound of 6 is Manual, the last mode, after ManualTiled at 5.
    m_sizingMode = OVWatermarkSizingMode(std::clamp(coder.decodeIntForKey(QStringLiteral("sizingMode")), 0, 6));
    m_width = coder.decodeFloatForKey(QStringLiteral("width"));
    m_height = coder.decodeFloatForKey(QStringLiteral("height"));
    m_originalSize = coder.decodeSizeForKey(QStringLiteral("originalSize"));
    m_previewPageNumber = coder.decodeIntForKey(QStringLiteral("previewPageNumber"));
    m_useNameAsSource = coder.decodeBoolForKey(QStringLiteral("useNameAsSource"));
    m_fontAttributes = coder.decodeDictionaryForKey(QStringLiteral("fontAttributes"));
    // Decoding reads nothing but the archive: whoever read the archive
    // decides whether the linked file may be read (startWatching).
    m_syncToSourcePath = coder.decodeBoolForKey(QStringLiteral("watchFile"));
}
