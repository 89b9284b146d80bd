/*
 * Translates between the numeric codes scripts use for stroke styles and blend modes and the
 * shape's own values, passing what scripts set to the shape's undoable setters.
 */
#include "OVShape.h"

#include "OVShapeScriptingCodes.h"
#include "model/pages/OVShapeOwner.h"

void OVShape::setScriptingBounds(const QRectF &bounds)
{
    undoableSetBounds(bounds);
    propagateChangesWithRect(m_page ? m_page->boundsForBox(m_page->effectiveDisplayBox()) : QRectF());
}

quint32 OVShape::scriptingStrokeStyle() const
{
    return OVScriptingCodeForStrokeStyle(m_strokeStyle);
}

void OVShape::setScriptingStrokeStyle(quint32 code)
{
    const unsigned style = OVStrokeStyleForScriptingCode(code);
    undoableSetStrokeStyle(style);
    // Presets are stored from index 0, so style 3 takes entry 1; a style outside 2 to 7 clears the
    // dash pattern.
    const bool preset = style >= 2 && style <= 7;
    undoableSetDashPattern(preset ? dashPatterns().at(style - 2) : QList<double>());
}

quint32 OVShape::scriptingFillBlendMode() const
{
    return OVScriptingCodeForBlendMode(m_fillBlendMode);
}

void OVShape::setScriptingFillBlendMode(quint32 code)
{
    undoableSetFillBlendMode(OVBlendModeForScriptingCode(code));
}
