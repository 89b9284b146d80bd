/*
 * Builds, copies and measures watermarks, and turns a text source into the text that is drawn.
 * Measuring runs through one chain: resetSize() takes the values from variables(), drawnText()
 * chooses the name or the text source and has its variables replaced, and the resulting extent
 * becomes the width, the height and the original size. Owner, name, source, font and preview page
 * therefore have to be in place before a measurement.
 */
#include "OVWatermark.h"

#include "OVWatermarkOwner.h"
#include "OVWatermarkText.h"
#include "foundation/OVContentHelpers.h"
#include "foundation/OVZTKQueue.h"

#include <QFont>
#include <QFontDatabase>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString fontAttribute = QStringLiteral("NSFont");
const QString colorAttribute = QStringLiteral("NSColor");

// An attribute that is missing or cannot be converted leaves its property unset, so the text
// document's default applies.
QTextCharFormat formatFromAttributes(const QVariantMap &attributes)
{
    QTextCharFormat format;
    if (attributes.value(fontAttribute).canConvert<QFont>())
        format.setFont(attributes.value(fontAttribute).value<QFont>());
    if (attributes.value(colorAttribute).canConvert<QColor>())
        format.setForeground(attributes.value(colorAttribute).value<QColor>());
    return format;
}

} // namespace

// The fields keep their initial values from the class, among them opacity 0, no alignment and
// preview page 0, unlike those of the other constructor.
OVWatermark::OVWatermark() = default;

OVWatermark::OVWatermark(const QString &name, const OVWatermarkSource &source, const QString &sourcePath,
                         OVWatermarkOwner *owner)
    : m_owner(owner), m_name(name)
{
    if (!source.isNull()) {
        m_source = source;
        m_pathToSource = sourcePath;
    } else {
        // With a null source the path passed in is not stored.
        m_useNameAsSource = true;
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPointSizeF(24);
        m_fontAttributes = {{fontAttribute, font}};
    }
    m_previewPageNumber = 1;
    m_opacity = 1.0f;
    m_alignment = OVWatermarkAlignment::Center;
    // Comes last because the measurement reads the font and the preview page set above;
    // "$pageNumber" is measured as "1".
    resetSize();
}

OVWatermark::~OVWatermark()
{
    // Detaches the watcher first, so that it holds no pointer to this object while the members are
    // destroyed.
    if (m_fileWatcher)
        m_fileWatcher->setDelegate(nullptr);
}

std::shared_ptr<OVWatermark> OVWatermark::copy() const
{
    // A copy belongs to no document until one takes it (copies wait in undo
    // steps and in the settings sheet's baseline): only the watermark a
    // document holds tells its window that its file went away.
    auto copy = std::make_shared<OVWatermark>(m_name, m_source, m_pathToSource, nullptr);
    // The constructor drops the path of a null source and chooses its own font, alignment, opacity
    // and size, so each setting is assigned again over those defaults.
    copy->m_source = m_source;
    copy->m_pathToSource = m_pathToSource;
    copy->m_pageDistribution = m_pageDistribution;
    copy->m_pageExclusion = m_pageExclusion;
    copy->m_pageRanges = m_pageRanges;
    copy->m_alignment = m_alignment;
    copy->m_drawOrder = m_drawOrder;
    copy->m_layer = m_layer;
    copy->m_rotation = m_rotation;
    copy->m_isTilingRotation = m_isTilingRotation;
    copy->m_opacity = m_opacity;
    copy->m_gutters = m_gutters;
    copy->m_sizingMode = m_sizingMode;
    copy->m_width = m_width;
    copy->m_height = m_height;
    copy->m_originalSize = m_originalSize;
    copy->m_previewPageNumber = m_previewPageNumber;
    copy->m_useNameAsSource = m_useNameAsSource;
    copy->m_fontAttributes = m_fontAttributes;
    // The copy keeps a watcher of its own, and reads the linked file only
    // when the original does.
    copy->m_syncToSourcePath = m_syncToSourcePath;
    if (m_fileWatcher)
        copy->startWatching();
    return copy;
}

void OVWatermark::forcePathToSource(const QString &path)
{
    // The flag is read before stopping, so the restart below does not depend on what
    // stopWatching() does to it. Stopping comes before the new path is stored, while the old one
    // is still in place.
    const bool watching = m_syncToSourcePath;
    if (watching)
        stopWatching();
    m_pathToSource = path;
    // Measures the source already held, not the file at the new path.
    resetSize();
    if (watching)
        startWatching();
}

// Without an owner the texts stay empty and totalPages stays 0, so "$totalPages" is drawn as "0".
OVWatermarkVariables OVWatermark::variables() const
{
    OVWatermarkVariables values;
    if (m_owner) {
        values.title = m_owner->documentTitle();
        values.author = m_owner->documentAuthor();
        values.subject = m_owner->documentSubject();
        values.totalPages = m_owner->masterPageCount();
    }
    values.pageNumber = m_previewPageNumber;
    return values;
}

QTextDocumentFragment OVWatermark::textByParsingVariables(const QTextDocumentFragment &text,
                                                          const OVWatermarkVariables &variables)
{
    QTextDocument document;
    QTextCursor(&document).insertFragment(text);
    // A missing page number is replaced by nothing. Each variable gets its own pass over the text
    // left by the passes before it.
    const std::pair<QString, QString> replacements[] = {
        {QStringLiteral("$title"), variables.title},
        {QStringLiteral("$author"), variables.author},
        {QStringLiteral("$subject"), variables.subject},
        {QStringLiteral("$pageNumber"),
         variables.pageNumber ? QString::number(*variables.pageNumber) : QString()},
        {QStringLiteral("$totalPages"), QString::number(variables.totalPages)},
    };
    for (const auto &[variable, value] : replacements) {
        QTextCursor found = document.find(variable, 0, QTextDocument::FindCaseSensitively);
        while (!found.isNull()) {
            // The value replaces the selected variable in that variable's character format. The
            // search goes on behind the inserted text, so a title that itself contains "$title"
            // does not loop forever.
            found.insertText(value);
            found = document.find(variable, found.position(), QTextDocument::FindCaseSensitively);
        }
    }
    return QTextDocumentFragment(&document);
}

// The name takes precedence: a text source is ignored while m_useNameAsSource is set.
QTextDocumentFragment OVWatermark::drawnText(const OVWatermarkVariables &variables) const
{
    if (m_useNameAsSource) {
        QTextDocument document;
        QTextCursor(&document).insertText(m_name, formatFromAttributes(m_fontAttributes));
        return textByParsingVariables(QTextDocumentFragment(&document), variables);
    }
    if (m_source.kind() == OVWatermarkSource::Kind::Text)
        return textByParsingVariables(m_source.textValue(), variables);
    return {};
}

void OVWatermark::resetSize()
{
    resetSizeWithVariables(variables());
}

// A text extent of 120 by 29 gives a width of 130 and a height of 29. A source that is neither
// picture nor text leaves width and height alone, and the original size is taken from them.
void OVWatermark::resetSizeWithVariables(const OVWatermarkVariables &variables)
{
    if (!m_useNameAsSource && m_source.isPicture()) {
        m_width = float(m_source.pictureSize().width());
        m_height = float(m_source.pictureSize().height());
    } else if (m_useNameAsSource || m_source.kind() == OVWatermarkSource::Kind::Text) {
        const QSizeF extent = OVWatermarkText::extent(drawnText(variables));
        m_width = float(extent.width() + 10);
        m_height = float(extent.height());
    }
    m_originalSize = QSizeF(m_width, m_height);
}

OVWatermarkSource OVWatermark::sourceFromFile(const QString &path)
{
    // fromLocalFile() keeps characters such as "#" in a file name from being read as URL syntax.
    return OVWatermarkSource::fromLoadedContent(OVContentFromURL(QUrl::fromLocalFile(path)));
}
