#include "model/annotations/PDFAnnotationScriptMaker.h"

#include "model/annotations/PDFAnnotationScriptingCodes.h"
#include "model/annotations/PDFAnnotation_Scripting.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotationCircle.h"
#include "platform/pdf/PDFAnnotationFreeText.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/scripting/ScriptColor.h"
#include "platform/scripting/ScriptCommandErrors.h"
#include "platform/scripting/ScriptFourCharCode.h"
#include "platform/scripting/ScriptValueTypes.h"

#include <QCoreApplication>
#include <algorithm>
#include <QJSValueIterator>
#include <QUrl>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("Scripting", text); }

bool fail(const QString &message)
{
    ScriptCommandErrors::report(ScriptCommandErrors::CommandFailed, message);
    return false;
}

std::shared_ptr<PDFAnnotation> construct(const QString &className, const QRectF &bounds)
{
    if (className == QLatin1String("note")) {
        auto note = std::make_shared<PDFAnnotationText>(bounds);
        note->setColor(Qt::yellow);
        return note;
    }
    if (className == QLatin1String("freeText"))
        return std::make_shared<PDFAnnotationFreeText>(bounds);
    if (className == QLatin1String("link"))
        return std::make_shared<PDFAnnotationLink>(bounds);
    if (className == QLatin1String("square"))
        return std::make_shared<PDFAnnotationSquare>(bounds);
    if (className == QLatin1String("circle"))
        return std::make_shared<PDFAnnotationCircle>(bounds);
    return nullptr;
}

using Setter = bool (*)(PDFAnnotation &, const QJSValue &);

const std::pair<const char *, Setter> kProperties[] = {
    {"shouldDisplay",
     [](PDFAnnotation &a, const QJSValue &v) {
         a.setShouldDisplay(v.toBool());
         return v.isBool();
     }},
    {"shouldPrint",
     [](PDFAnnotation &a, const QJSValue &v) {
         a.setShouldPrint(v.toBool());
         return v.isBool();
     }},
    {"color",
     [](PDFAnnotation &a, const QJSValue &v) {
         const auto color = colorFromScript(v);
         if (color)
             a.setColor(*color);
         return color.has_value();
     }},
    {"contents",
     [](PDFAnnotation &a, const QJSValue &v) {
         a.setContents(v.toString());
         return v.isString();
     }},
    {"lineWidth",
     [](PDFAnnotation &a, const QJSValue &v) {
         if (v.isNumber())
             setScriptingLineWidth(a, float(v.toNumber()));
         return v.isNumber() && v.toNumber() >= 0;
     }},
    {"iconType",
     [](PDFAnnotation &a, const QJSValue &v) {
         const auto code = fourCharCodeFromScript(v);
         if (a.kind() != PDFAnnotation::Kind::Text || !code || !numberForIconType(iconTypeForNumber(*code)))
             return false;
         static_cast<PDFAnnotationText &>(a).setIconType(iconTypeForNumber(*code));
         return numberForIconType(iconTypeForNumber(*code)) == code;
     }},
    {"url",
     [](PDFAnnotation &a, const QJSValue &v) {
         const QUrl url(v.toString());
         if (a.kind() != PDFAnnotation::Kind::Link || !v.isString() || !url.isValid() || url.scheme().isEmpty())
             return false;
         a.setMouseUpAction(std::make_shared<PDFActionURL>(url));
         return true;
     }},
};

bool knowsEveryKey(const QJSValue &properties)
{
    for (QJSValueIterator it(properties); it.hasNext();) {
        it.next();
        const bool known = it.name() == QLatin1String("bounds")
            || std::any_of(std::begin(kProperties), std::end(kProperties),
                           [&](const auto &row) { return it.name() == QLatin1String(row.first); });
        if (!known)
            return fail(tr("Unknown property: %1.").arg(it.name()));
    }
    return true;
}

} // namespace

bool isScriptAnnotationClass(const QString &className) { return construct(className, QRectF()) != nullptr; }

std::shared_ptr<PDFAnnotation> makeAnnotationFromScript(const QString &className, const QJSValue &properties,
                                                        const QRectF &pageBounds)
{
    if (!isScriptAnnotationClass(className)) {
        fail(tr("There is no object class by the name %1.").arg(className));
        return nullptr;
    }
    if (!knowsEveryKey(properties))
        return nullptr;
    QRectF bounds(pageBounds.center() - QPointF(5, 5), QSizeF(10, 10));
    const QJSValue boundsValue = properties.property(QStringLiteral("bounds"));
    if (!boundsValue.isUndefined()) {
        const auto given = rectangleFromScript(boundsValue);
        if (!given || given->width() <= 0 || given->height() <= 0) {
            fail(tr("The bounds must be [x, y, width, height] with a width and a height above 0."));
            return nullptr;
        }
        bounds = *given;
    }
    auto annotation = construct(className, bounds);
    for (const auto &[key, set] : kProperties) {
        const QJSValue value = properties.property(QLatin1String(key));
        if (!value.isUndefined() && !set(*annotation, value)) {
            fail(tr("The value of %1 is not one it can take.").arg(QLatin1String(key)));
            return nullptr;
        }
    }
    return annotation;
}
