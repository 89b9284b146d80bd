/*
 * Lets scripts read and change a polygon's side count, handing accepted values to the polygon's
 * undoable setter.
 */
#include "model/shapes/OVPolygonScriptObject.h"

#include "model/shapes/OVPolygon.h"
#include "platform/scripting/ScriptCommand.h"

#include <QJSEngine>

OVPolygonScriptObject::OVPolygonScriptObject(const std::shared_ptr<OVPolygon> &polygon) : OVShapeScriptObject(polygon) {}

// The cast holds because the constructor accepts only an OVPolygon.
OVPolygon &OVPolygonScriptObject::polygon() const { return static_cast<OVPolygon &>(*shape()); }

int OVPolygonScriptObject::numberOfSides() const { return int(polygon().scriptingNumberOfPolygonSides()); }

void OVPolygonScriptObject::setNumberOfSides(int sides)
{
    // Checked before the cast to unsigned below, where -1 would become a huge count.
    if (sides < 3) {
        ScriptCommand(qjsEngine(this)).setScriptError(ScriptCommandErrors::CommandFailed,
                                                       tr("A polygon has at least 3 sides."));
        return;
    }
    change(numberOfSides(), sides, [this](int value) { polygon().setScriptingNumberOfPolygonSides(unsigned(value)); });
}

#include "moc_OVPolygonScriptObject.cpp"
