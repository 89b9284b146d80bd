/*
 * Measures text by laying it out in a QTextDocument and taking the extent of the lines that fit
 * the box. The work is done in usedSize: functions given a document pass it a clone, those given a
 * string build a temporary document, and the font variants first wrap the font in a character
 * format. Functions that answer one side leave that side unbounded.
 */
#include "Geometrics.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

namespace {

// Lays doc out in the box and answers the extent of the lines that fit in it.
QSizeF usedSize(QTextDocument &doc, float width, float height)
{
    if (doc.isEmpty())
        return QSizeF(0, 0);
    doc.setDocumentMargin(0);
    // A width of -1 turns wrapping off: 300 wraps at 300, while OVUnboundedTextExtent lies above
    // the limit and becomes -1.
    doc.setTextWidth(width > OVLargestTextLayoutWidth ? -1.0 : qreal(width));
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    layout->documentSize(); // lays the whole text out
    qreal usedWidth = 0;
    qreal usedHeight = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QPointF blockOrigin = layout->blockBoundingRect(block).topLeft();
        const QTextLayout *lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const QRectF rect = line.rect().translated(blockOrigin);
            if (rect.bottom() > qreal(height))
                return QSizeF(usedWidth, usedHeight);
            // The line's rect spans the width it was laid out in, so the natural width is what
            // measures the text itself; the left edge adds an indent.
            usedWidth = std::max(usedWidth, rect.left() + line.naturalTextWidth());
            usedHeight = rect.bottom();
        }
    }
    return QSizeF(usedWidth, usedHeight);
}

std::unique_ptr<QTextDocument> documentWithText(const QString &text, const QTextCharFormat &attributes)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(attributes.font());
    // Line feeds in text start new blocks here, which is why usedSize walks blocks and then their
    // lines.
    QTextCursor(doc.get()).insertText(text, attributes);
    return doc;
}

} // namespace

QSizeF OV_sizeForWidthHeight(const QTextDocument &text, float width, float height)
{
    // usedSize changes the margin and the text width, so it works on a clone and the caller's
    // document stays as it was.
    const std::unique_ptr<QTextDocument> doc(text.clone());
    return usedSize(*doc, width, height);
}

float OV_heightForWidth(const QTextDocument &text, float width)
{
    return float(OV_sizeForWidthHeight(text, width, OVUnboundedTextExtent).height());
}

float OV_widthForHeight(const QTextDocument &text, float height)
{
    return float(OV_sizeForWidthHeight(text, OVUnboundedTextExtent, height).width());
}

QSizeF OV_sizeForWidthHeightAttributes(const QString &text, float width, float height,
                                       const QTextCharFormat &attributes)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    const std::unique_ptr<QTextDocument> doc = documentWithText(text, attributes);
    return usedSize(*doc, width, height);
}

float OV_heightForWidthAttributes(const QString &text, float width, const QTextCharFormat &attributes)
{
    return float(OV_sizeForWidthHeightAttributes(text, width, OVUnboundedTextExtent, attributes).height());
}

float OV_widthForHeightAttributes(const QString &text, float height, const QTextCharFormat &attributes)
{
    return float(OV_sizeForWidthHeightAttributes(text, OVUnboundedTextExtent, height, attributes).width());
}

QSizeF OV_sizeForWidthHeightFont(const QString &text, float width, float height, const std::optional<QFont> &font)
{
    if (!font) {
        qWarning("[QString OV_sizeForWidthHeightFont]: Error: cannot compute size with nil font");
        return QSizeF(0, 0);
    }
    QTextCharFormat attributes;
    attributes.setFont(*font);
    return OV_sizeForWidthHeightAttributes(text, width, height, attributes);
}

float OV_heightForWidthFont(const QString &text, float width, const std::optional<QFont> &font)
{
    return float(OV_sizeForWidthHeightFont(text, width, OVUnboundedTextExtent, font).height());
}

float OV_widthForHeightFont(const QString &text, float height, const std::optional<QFont> &font)
{
    return float(OV_sizeForWidthHeightFont(text, OVUnboundedTextExtent, height, font).width());
}
