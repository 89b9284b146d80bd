/*
 * Holds the one table of shape kinds and the searches over it. Each row is built by a template
 * that ties a C++ type to its archive name, script name and translatable word. The searches return
 * pointers into the table, which is built on first use and then stays for the life of the program,
 * so callers may keep them.
 */
#include "model/shapes/OVShapeKind.h"

#include "model/shapes/OVFreehandSketch.h"
#include "model/shapes/OVImageShape.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVObjectGroup.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVPDFPageShape.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVTextBox.h"
#include "platform/core/ArchiveClassRegistry.h"

#include <algorithm>

namespace {

// The lambdas capture nothing and so convert to the plain function pointers of OVShapeKind; the
// type Shape is fixed inside them, which lets code without templates test or register it.
template <typename Shape>
OVShapeKind kind(const char *archiveClassName, const char *scriptName, const char *word)
{
    return {typeid(Shape),
            [](const OVShape &shape) { return dynamic_cast<const Shape *>(&shape) != nullptr; },
            [](ArchiveClassRegistry &registry, const QString &className) { registry.registerClass<Shape>(className); },
            archiveClassName,
            scriptName,
            word};
}

} // namespace

const std::vector<OVShapeKind> &OVShapeKind::all()
{
    // Order matters to of(), which takes the first match: a kind derived from another listed kind
    // must come before it. QT_TRANSLATE_NOOP only marks the word for translation and leaves the
    // literal as it is.
    static const std::vector<OVShapeKind> kinds = {
        kind<OVTextBox>("OVTextBox", "textBox", QT_TRANSLATE_NOOP("Localizable", "Text Box")),
        kind<OVRectangle>("OVRectangle", "rectangle", QT_TRANSLATE_NOOP("Localizable", "Rectangle")),
        kind<OVOval>("OVOval", "oval", QT_TRANSLATE_NOOP("Localizable", "Oval")),
        kind<OVPolygon>("OVPolygon", "polygon", QT_TRANSLATE_NOOP("Localizable", "Polygon")),
        kind<OVLine>("OVLine", "line", QT_TRANSLATE_NOOP("Localizable", "Line")),
        kind<OVPolyLine>("OVPolyLine", "polyline", QT_TRANSLATE_NOOP("Localizable", "Polyline")),
        kind<OVImageShape>("OVImageShape", "image", QT_TRANSLATE_NOOP("Localizable", "Image")),
        kind<OVPDFPageShape>("OVPDFPageShape", "placedPage", QT_TRANSLATE_NOOP("Localizable", "PDF Page")),
        kind<OVFreehandSketch>("OVFreehandSketch", "sketch", QT_TRANSLATE_NOOP("Localizable", "Sketch")),
        kind<OVObjectGroup>("OVObjectGroup", "group", QT_TRANSLATE_NOOP("Localizable", "Group")),
    };
    return kinds;
}

const OVShapeKind *OVShapeKind::of(const OVShape &shape)
{
    const auto found =
        std::find_if(all().begin(), all().end(), [&shape](const OVShapeKind &kind) { return kind.isOfKind(shape); });
    return found == all().end() ? nullptr : &*found;
}

// The comparison is exact, case included: "rectangle" finds its row, "Rectangle" gives null.
const OVShapeKind *OVShapeKind::withScriptName(const QString &name)
{
    const auto found = std::find_if(all().begin(), all().end(), [&name](const OVShapeKind &kind) {
        return name == QLatin1String(kind.scriptName);
    });
    return found == all().end() ? nullptr : &*found;
}
