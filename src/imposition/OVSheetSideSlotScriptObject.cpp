/*
 * Lets scripts read and change one slot of a sheet side. The object holds the side weakly, with
 * the slot's index, and looks the slot up on each access, so it shows whatever slot now has that
 * index. Setters ignore a value that can't be converted and otherwise go through change, which
 * hands an edited copy to the document. Once the side is gone, setters do nothing and getters give
 * undefined, null, 0 or false.
 */
#include "imposition/OVSheetSideSlotScriptObject.h"

#include "imposition/OVImposingPDFDocument.h"
#include "imposition/OVImpositionScriptingCodes.h"
#include "imposition/OVPDFSheetSide.h"
#include "imposition/OVSheetGeometry.h"
#include "model/pages/OVPDFPageScriptObject.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/scripting/ScriptValueTypes.h"

#include <QJSEngine>

namespace Codes = OVImpositionScriptingCodes;
using Codes::codeOf;
using Codes::valueOf;

OVSheetSideSlotScriptObject::OVSheetSideSlotScriptObject(OVImposingPDFDocument *sheets,
                                                         const std::shared_ptr<OVPDFSheetSide> &side, qsizetype index,
                                                         std::shared_ptr<OVPageScriptingHost> host)
    : m_sheets(sheets), m_side(side), m_index(index), m_host(std::move(host))
{
}

const OVSheetSideSlot *OVSheetSideSlotScriptObject::slot() const
{
    // This lock ends with the method, so the returned pointer is good only while something else
    // owns the side and its slot list stays unchanged; it must not be stored.
    const std::shared_ptr<OVPDFSheetSide> side = m_side.lock();
    if (!side || m_index < 0 || m_index >= side->sheetSlots().size())
        return nullptr;
    return &side->sheetSlots()[m_index];
}

template <typename Change>
void OVSheetSideSlotScriptObject::change(Change change)
{
    // Held to the end so that current stays valid and the side lives through replaceSlot.
    const std::shared_ptr<OVPDFSheetSide> side = m_side.lock();
    const OVSheetSideSlot *current = slot();
    if (!m_sheets || !current)
        return;
    // The edit goes to a copy, so the side's slot changes only through replaceSlot, and a redraw
    // is asked for only when that reports success.
    OVSheetSideSlot changed = *current;
    change(changed);
    if (m_sheets->replaceSlot(*side, m_index, changed) && side->services())
        side->services()->setEditingViewNeedsDisplay();
}

QJSValue OVSheetSideSlotScriptObject::bounds() const
{
    QJSEngine *engine = qjsEngine(this);
    // qjsEngine gives null for an object that belongs to no engine, and then no script value can
    // be built.
    return slot() && engine ? scriptValueForRectangle(*engine, slot()->bounds) : QJSValue();
}

void OVSheetSideSlotScriptObject::setBounds(const QJSValue &bounds)
{
    // The script's numbers are limited to what a page can hold, 14400 points, before they reach
    // the slot.
    if (const std::optional<QRectF> given = rectangleFromScript(bounds))
        change([&](OVSheetSideSlot &slot) { slot.bounds = OVSheetGeometry::heldMargins(*given); });
}

QJSValue OVSheetSideSlotScriptObject::creep() const
{
    QJSEngine *engine = qjsEngine(this);
    return slot() && engine ? scriptValueForSize(*engine, slot()->creep) : QJSValue();
}

void OVSheetSideSlotScriptObject::setCreep(const QJSValue &creep)
{
    if (const std::optional<QSizeF> given = sizeFromScript(creep))
        change([&](OVSheetSideSlot &slot) { slot.creep = OVSheetGeometry::heldSize(*given); });
}

QJSValue OVSheetSideSlotScriptObject::contentScaling() const
{
    QJSEngine *engine = qjsEngine(this);
    return slot() && engine ? scriptValueForPoint(*engine, slot()->contentScaling) : QJSValue();
}

void OVSheetSideSlotScriptObject::setContentScaling(const QJSValue &scale)
{
    if (const std::optional<QPointF> given = pointFromScript(scale))
        change([&](OVSheetSideSlot &slot) { slot.contentScaling = OVSheetGeometry::heldPoint(*given); });
}

QJSValue OVSheetSideSlotScriptObject::contentFit() const
{
    return slot() ? codeOf(Codes::contentFit(), slot()->contentFit) : QJSValue();
}

void OVSheetSideSlotScriptObject::setContentFit(const QJSValue &code)
{
    // An unknown code yields no value, and the slot keeps its fit.
    if (const std::optional<int> fit = valueOf(Codes::contentFit(), code))
        change([&](OVSheetSideSlot &slot) { slot.contentFit = *fit; });
}

QJSValue OVSheetSideSlotScriptObject::slotPageAlignment() const
{
    return slot() ? codeOf(Codes::alignment(), slot()->alignment) : QJSValue();
}

void OVSheetSideSlotScriptObject::setSlotPageAlignment(const QJSValue &code)
{
    if (const std::optional<int> alignment = valueOf(Codes::alignment(), code))
        change([&](OVSheetSideSlot &slot) { slot.alignment = *alignment; });
}

int OVSheetSideSlotScriptObject::row() const
{
    // 0 is also the first row, so it doesn't tell a script that the slot is gone; bounds is
    // undefined then.
    return slot() ? int(slot()->row) : 0;
}

int OVSheetSideSlotScriptObject::column() const
{
    return slot() ? int(slot()->column) : 0;
}

bool OVSheetSideSlotScriptObject::flipped() const
{
    return slot() && slot()->flipped;
}

QJSValue OVSheetSideSlotScriptObject::page() const
{
    QJSEngine *engine = qjsEngine(this);
    const OVSheetSideSlot *shown = slot();
    // A filler can have a page object of its own, but scripts get null for it, just as for a lost
    // slot.
    if (!engine || !shown || shown->showsFiller || !shown->page)
        return QJSValue(QJSValue::NullValue);
    return OVPDFPageScriptObject::scriptValue(*engine, shown->page, m_host);
}
