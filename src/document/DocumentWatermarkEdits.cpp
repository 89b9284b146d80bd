/*
 * Edits go straight to the document's live watermarks, while m_baseline holds deep copies to
 * return to or to record as the old state. The size methods share m_previousSize, which carries
 * the last extents from one call to the next as the proportion to keep.
 */
#include "document/DocumentWatermarkEdits.h"

#include "document/PDFOrvelDocument.h"
#include "model/watermarks/OVWatermark.h"
#include "model/watermarks/OVWatermarks.h"

namespace {

constexpr int widthTag = 1;
constexpr int heightTag = 2;

} // namespace

DocumentWatermarkEdits::DocumentWatermarkEdits(PDFOrvelDocument &document)
    : m_document(document)
    , m_baseline(OVWatermarks::deepCopy(document.watermarks()))
{
}

bool DocumentWatermarkEdits::edited() const
{
    return !m_baseline.empty() || !m_document.watermarks().empty();
}

void DocumentWatermarkEdits::cancel()
{
    // Sets copies, so that later edits to the live watermarks don't reach the baseline.
    if (edited())
        m_document.setWatermarks(OVWatermarks::deepCopy(m_baseline));
    m_document.setEditingViewNeedsDisplay();
}

void DocumentWatermarkEdits::apply()
{
    if (edited())
        m_document.undoableReplaceWatermarks(OVWatermarks::deepCopy(m_document.watermarks()),
                                             OVWatermarks::deepCopy(m_baseline));
    // A later cancel now returns to the applied state.
    m_baseline = OVWatermarks::deepCopy(m_document.watermarks());
}

void DocumentWatermarkEdits::resetToOriginalSize(OVWatermark &watermark)
{
    watermark.setWidth(float(watermark.originalSize().width()));
    watermark.setHeight(float(watermark.originalSize().height()));
    m_previousSize = QSizeF(watermark.width(), watermark.height());
}

void DocumentWatermarkEdits::sizeChanged(OVWatermark &watermark, int tag, double value, bool constrained)
{
    // isNull holds only when both extents are 0, as after selectionChanged.
    if (m_previousSize.isNull())
        m_previousSize = watermark.originalSize();
    if (tag == widthTag)
        watermark.setWidth(float(value));
    else if (tag == heightTag)
        watermark.setHeight(float(value));
    // Both old extents must be positive, as either can be the divisor. From 200 by 100, a width of
    // 300 gives a height of 300 * 100 / 200 = 150.
    const bool proportional = constrained && m_previousSize.width() > 0 && m_previousSize.height() > 0;
    if (proportional && tag == heightTag)
        watermark.setWidth(float(value * m_previousSize.width() / m_previousSize.height()));
    else if (proportional && tag == widthTag)
        watermark.setHeight(float(value * m_previousSize.height() / m_previousSize.width()));
    m_previousSize = QSizeF(watermark.width(), watermark.height());
}

float DocumentWatermarkEdits::normalisedRotation(float degrees)
{
    if (degrees >= 360)
        return degrees - 360;
    if (degrees < 0)
        return degrees + 360;
    return degrees;
}
