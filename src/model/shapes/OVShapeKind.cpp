#include "model/shapes/OVShapeKind.h"

#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/PDFOrvelDocumentServices.h"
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
#include "platform/scripting/ScriptCommandErrors.h"

#include <QCoreApplication>
#include <QJSValue>
#include <QTextDocument>

#include <algorithm>

namespace {

std::nullptr_t fail(const char *message)
{
    ScriptCommandErrors::report(ScriptCommandErrors::CommandFailed, QCoreApplication::translate("Scripting", message));
    return nullptr;
}

template <typename Shape>
std::shared_ptr<OVShape> makeInBounds(const QJSValue &, OVPDFPage *page, const QRectF &bounds)
{
    return std::make_shared<Shape>(page, bounds);
}

std::shared_ptr<OVShape> makePolygon(const QJSValue &properties, OVPDFPage *page, const QRectF &bounds)
{
    const QJSValue sides = properties.property(QStringLiteral("numberOfSides"));
    if (!sides.isUndefined() && (!sides.isNumber() || sides.toInt() < 3))
        return fail(QT_TRANSLATE_NOOP("Scripting", "A polygon has at least 3 sides."));
    unsigned lastSides = 3;
    if (PDFOrvelDocumentServices *services = page ? page->services() : nullptr)
        lastSides = std::max(3u, services->lastUsedDrawingAttributes().lastNumberOfPolygonSides);
    return std::make_shared<OVPolygon>(page, bounds, sides.isUndefined() ? lastSides : unsigned(sides.toInt()));
}

std::shared_ptr<OVShape> makeTextBox(const QJSValue &properties, OVPDFPage *page, const QRectF &bounds)
{
    const QJSValue text = properties.property(QStringLiteral("text"));
    const QJSValue fixed = properties.property(QStringLiteral("fixedSize"));
    if (!fixed.isUndefined() && !fixed.isBool())
        return fail(QT_TRANSLATE_NOOP("Scripting", "The value of fixedSize must be true or false."));
    auto box =
        std::make_shared<OVTextBox>(page, bounds, QTextDocument(text.isUndefined() ? QString() : text.toString()));
    if (fixed.isBool())
        box->setFixedSize(fixed.toBool());
    return box;
}

template <typename Shape>
OVShapeKind kind(const char *archiveClassName, const char *scriptName, const char *word,
                 OVShapeKind::ScriptMaker makeForScript = nullptr)
{
    return {typeid(Shape),
            [](const OVShape &shape) { return dynamic_cast<const Shape *>(&shape) != nullptr; },
            [](ArchiveClassRegistry &registry, const QString &className) { registry.registerClass<Shape>(className); },
            archiveClassName,
            scriptName,
            word,
            makeForScript};
}

} // namespace

const std::vector<OVShapeKind> &OVShapeKind::all()
{
    static const std::vector<OVShapeKind> kinds = {
        kind<OVTextBox>("OVTextBox", "textBox", QT_TRANSLATE_NOOP("Localizable", "Text Box"), makeTextBox),
        kind<OVRectangle>("OVRectangle", "rectangle", QT_TRANSLATE_NOOP("Localizable", "Rectangle"),
                          makeInBounds<OVRectangle>),
        kind<OVOval>("OVOval", "oval", QT_TRANSLATE_NOOP("Localizable", "Oval"), makeInBounds<OVOval>),
        kind<OVPolygon>("OVPolygon", "polygon", QT_TRANSLATE_NOOP("Localizable", "Polygon"), makePolygon),
        kind<OVLine>("OVLine", "line", QT_TRANSLATE_NOOP("Localizable", "Line"), makeInBounds<OVLine>),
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

const OVShapeKind *OVShapeKind::withScriptName(const QString &name)
{
    const auto found = std::find_if(all().begin(), all().end(), [&name](const OVShapeKind &kind) {
        return name == QLatin1String(kind.scriptName);
    });
    return found == all().end() ? nullptr : &*found;
}
