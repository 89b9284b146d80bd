#pragma once

#include <QJSValue>
#include <QString>

#include <memory>

class OVPDFPage;
class OVShape;

// New drawing objects for scripts: "rectangle", "oval", "polygon", "line" or
// "textBox" on page, from properties named as OVShapeScriptObject's
// ("bounds", "fillColor", …) plus "numberOfSides" (polygons, 3 without it),
// "text" and "fixedSize" (text boxes). Without bounds the object is a 10 by
// 10 point square at the centre of the media box. The object is not yet on
// the page. A value that is not of its property's type, an unknown property
// or an unknown class reports a script error and makes nothing.
bool isScriptShapeClass(const QString &className);
std::shared_ptr<OVShape> makeShapeFromScript(const QString &className, const QJSValue &properties,
                                             const std::shared_ptr<OVPDFPage> &page);
