/*
 * Lets scripts read and change one watermark, with every change undoable. A setter hands change()
 * the current value, the new one and a function that writes a value into the watermark; change()
 * drops values that are equal, and applyUndoably() registers the way back, writes the value and
 * redraws. Enum properties travel as four-character codes. Without an undo manager the setters
 * change nothing.
 */
#include "model/watermarks/OVWatermarkScriptObject.h"

#include "model/watermarks/OVWatermark.h"
#include "model/watermarks/OVWatermarkScriptingCodes.h"
#include "platform/core/UndoManager.h"
#include "platform/scripting/ScriptCodeTable.h"
#include "platform/scripting/ScriptCommand.h"
#include "platform/scripting/ScriptFourCharCode.h"
#include "platform/scripting/ScriptValueTypes.h"

#include <QJSEngine>

namespace Codes = OVWatermarkScriptingCodes;

namespace {

// The registered step calls this function again with before and after exchanged, so running it
// registers its own opposite. Turning 0 into 45 degrees registers 45 to 0, and running that
// registers 0 to 45.
void applyUndoably(const QPointer<UndoManager> &undo, const std::shared_ptr<OVWatermark> &watermark,
                   OVWatermarkScriptObject::Apply apply, const QVariant &before, const QVariant &after,
                   const std::function<void()> &redraw)
{
    // The QPointer becomes null when the undo manager is destroyed; the value is then left as it
    // is.
    if (!undo)
        return;
    // The step captures by value, so its shared pointer keeps the watermark alive for as long as
    // the step exists, even after the script object is gone.
    undo->registerUndo(watermark.get(),
                       [=] { applyUndoably(undo, watermark, apply, after, before, redraw); });
    apply(*watermark, after);
    if (redraw)
        redraw();
}

// A value that is no code becomes 0, and the lookup called with it decides what that means.
quint32 codeOf(const QJSValue &value) { return fourCharCodeFromScript(value).value_or(0); }

} // namespace

// Shares ownership of the watermark, which must not be null: the accessors use it unchecked.
// redraw may be empty.
OVWatermarkScriptObject::OVWatermarkScriptObject(std::shared_ptr<OVWatermark> watermark, UndoManager *undoManager,
                                                 std::function<void()> redraw)
    : m_watermark(std::move(watermark)), m_undoManager(undoManager), m_redraw(std::move(redraw))
{
}

OVWatermarkScriptObject::~OVWatermarkScriptObject() = default;

// current and value should have the type the watermark stores, or equal settings may compare as
// different and leave a needless undo step.
void OVWatermarkScriptObject::change(const QVariant &current, const QVariant &value, Apply apply)
{
    if (current == value || !m_undoManager)
        return;
    // The command lives until the function returns, so it spans both the registration and the
    // change.
    ScriptCommand command(qjsEngine(this), m_undoManager);
    applyUndoably(m_undoManager, m_watermark, apply, current, value, m_redraw);
}

QString OVWatermarkScriptObject::name() const { return m_watermark->name(); }

void OVWatermarkScriptObject::setName(const QString &name)
{
    change(m_watermark->name(), name, [](OVWatermark &w, const QVariant &v) { w.setName(v.toString()); });
}

double OVWatermarkScriptObject::rotation() const { return m_watermark->rotation(); }

void OVWatermarkScriptObject::setRotation(double degrees)
{
    // Rounded to float before the comparison, because the watermark stores a float.
    change(m_watermark->rotation(), float(degrees), [](OVWatermark &w, const QVariant &v) { w.setRotation(v.toFloat()); });
}

double OVWatermarkScriptObject::opacity() const { return m_watermark->opacity(); }

void OVWatermarkScriptObject::setOpacity(double opacity)
{
    // As a double 0.1 differs from 0.1 as a float; after the conversion, setting 0.1 twice counts
    // as no change.
    change(m_watermark->opacity(), float(opacity), [](OVWatermark &w, const QVariant &v) { w.setOpacity(v.toFloat()); });
}

// Scripts count layers from 1, the watermark from 0.
int OVWatermarkScriptObject::layer() const { return int(m_watermark->layer()) + 1; }

void OVWatermarkScriptObject::setLayer(int layer)
{
    // Script layer 3 is stored as 2. Layers 0 and -5 are both stored as 0, since a negative number
    // would wrap round to a huge unsigned one.
    change(m_watermark->layer(), unsigned(std::max(0, layer - 1)),
           [](OVWatermark &w, const QVariant &v) { w.setLayer(v.toUInt()); });
}

// Scripts see the draw order as a flag that is true for a watermark under the content.
bool OVWatermarkScriptObject::drawOrder() const { return m_watermark->drawOrder() == OVWatermarkDrawOrder::UnderContent; }

void OVWatermarkScriptObject::setDrawOrder(bool underContent)
{
    change(drawOrder(), underContent, [](OVWatermark &w, const QVariant &v) {
        w.setDrawOrder(v.toBool() ? OVWatermarkDrawOrder::UnderContent : OVWatermarkDrawOrder::OverContent);
    });
}

bool OVWatermarkScriptObject::isTilingRotation() const { return m_watermark->isTilingRotation(); }

void OVWatermarkScriptObject::setIsTilingRotation(bool tiling)
{
    change(m_watermark->isTilingRotation(), tiling,
           [](OVWatermark &w, const QVariant &v) { w.setIsTilingRotation(v.toBool()); });
}

QStringList OVWatermarkScriptObject::pageRanges() const { return m_watermark->pageRanges(); }

void OVWatermarkScriptObject::setPageRanges(const QStringList &ranges)
{
    // The list is replaced as a whole and its strings are stored unparsed; the same ranges in
    // another order count as a change.
    change(m_watermark->pageRanges(), ranges,
           [](OVWatermark &w, const QVariant &v) { w.setPageRanges(v.toStringList()); });
}

QJSValue OVWatermarkScriptObject::pageDistribution() const
{
    return scriptValueForCode(Codes::codeForPageDistribution(m_watermark->pageDistribution()));
}

void OVWatermarkScriptObject::setPageDistribution(const QJSValue &code)
{
    // A code without a matching distribution leaves the property alone and raises no script error.
    // The enum is carried as an int, which the undo step can compare and store, and is cast back
    // when applied.
    if (const auto value = Codes::pageDistributionForCode(codeOf(code)))
        change(int(m_watermark->pageDistribution()), int(*value), [](OVWatermark &w, const QVariant &v) {
            w.setPageDistribution(OVWatermarkPageDistribution(v.toInt()));
        });
}

QJSValue OVWatermarkScriptObject::pageExclusion() const
{
    return scriptValueForCode(Codes::codeForPageExclusion(m_watermark->pageExclusion()));
}

void OVWatermarkScriptObject::setPageExclusion(const QJSValue &code)
{
    // Handled like the page distribution: an unmatched code changes nothing.
    if (const auto value = Codes::pageExclusionForCode(codeOf(code)))
        change(int(m_watermark->pageExclusion()), int(*value), [](OVWatermark &w, const QVariant &v) {
            w.setPageExclusion(OVWatermarkPageExclusion(v.toInt()));
        });
}

QJSValue OVWatermarkScriptObject::alignment() const
{
    return scriptValueForCode(Codes::codeForAlignment(m_watermark->alignment()));
}

void OVWatermarkScriptObject::setAlignment(const QJSValue &code)
{
    if (const auto value = Codes::alignmentForCode(codeOf(code)))
        change(int(m_watermark->alignment()), int(*value), [](OVWatermark &w, const QVariant &v) {
            w.setAlignment(OVWatermarkAlignment(v.toInt()));
        });
}

QJSValue OVWatermarkScriptObject::sizeMode() const
{
    return scriptValueForCode(Codes::codeForSizingMode(m_watermark->sizingMode()));
}

void OVWatermarkScriptObject::setSizeMode(const QJSValue &code)
{
    if (const auto value = Codes::sizingModeForCode(codeOf(code)))
        change(int(m_watermark->sizingMode()), int(*value), [](OVWatermark &w, const QVariant &v) {
            w.setSizingMode(OVWatermarkSizingMode(v.toInt()));
        });
}

QJSValue OVWatermarkScriptObject::fixedSize() const
{
    QJSEngine *engine = qjsEngine(this);
    // Without an engine no size object can be built, so the result is undefined.
    return engine ? scriptValueForSize(*engine, QSizeF(m_watermark->width(), m_watermark->height())) : QJSValue();
}

void OVWatermarkScriptObject::setFixedSize(const QJSValue &size)
{
    const auto value = sizeFromScript(size);
    // Unlike an unmatched code, a value that is no size is reported to the script, and the
    // watermark stays as it was.
    if (!value) {
        ScriptCommand(qjsEngine(this)).setScriptError(ScriptCommandErrors::CommandFailed, tr("Expected a size."));
        return;
    }
    // Width and height travel as one size, so a single undo step restores both.
    change(QSizeF(m_watermark->width(), m_watermark->height()), *value, [](OVWatermark &w, const QVariant &v) {
        w.setWidth(float(v.toSizeF().width()));
        w.setHeight(float(v.toSizeF().height()));
    });
}

QJSValue OVWatermarkScriptObject::originalSize() const
{
    QJSEngine *engine = qjsEngine(this);
    return engine ? scriptValueForSize(*engine, m_watermark->originalSize()) : QJSValue();
}

void OVWatermarkScriptObject::setOriginalSize(const QJSValue &size)
{
    const auto value = sizeFromScript(size);
    if (!value) {
        ScriptCommand(qjsEngine(this)).setScriptError(ScriptCommandErrors::CommandFailed, tr("Expected a size."));
        return;
    }
    // Changes the original size only; the width and height that fixedSize() reports stay as they
    // are.
    change(m_watermark->originalSize(), *value,
           [](OVWatermark &w, const QVariant &v) { w.setOriginalSize(v.toSizeF()); });
}

QString OVWatermarkScriptObject::sourcePath() const
{
    const QString path = m_watermark->pathToSource();
    // A watermark without a path gives scripts an empty string instead of a null one.
    return path.isNull() ? QStringLiteral("") : path;
}

// The pointer to member selects the side, so one method serves all four gutters.
double OVWatermarkScriptObject::gutter(float OVWatermarkGutters::*side) const
{
    return m_watermark->gutters().*side;
}

void OVWatermarkScriptObject::setGutter(float OVWatermarkGutters::*side, double inset)
{
    // Changes one side in a copy of all four: setting left to 20 where each is 10 yields 20, 10,
    // 10, 10.
    OVWatermarkGutters gutters = m_watermark->gutters();
    gutters.*side = float(inset);
    // The order left, top, right, bottom has to match both the indexes read below and the field
    // order of OVWatermarkGutters, or undo would put insets on the wrong sides.
    const auto toVariant = [](const OVWatermarkGutters &g) { return QVariantList {g.left, g.top, g.right, g.bottom}; };
    change(toVariant(m_watermark->gutters()), toVariant(gutters), [](OVWatermark &w, const QVariant &v) {
        const QVariantList sides = v.toList();
        w.setGutters({sides.at(0).toFloat(), sides.at(1).toFloat(), sides.at(2).toFloat(), sides.at(3).toFloat()});
    });
}

#include "moc_OVWatermarkScriptObject.cpp"
