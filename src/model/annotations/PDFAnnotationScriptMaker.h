#pragma once

#include <QJSValue>
#include <QRectF>
#include <QString>

#include <memory>

class PDFAnnotation;

// New annotations for scripts: "note", "freeText", "link", "square" or
// "circle" in pageBounds (the page's media box), from properties named as
// PDFAnnotationScriptObject's ("bounds", "contents", "color",
// "shouldDisplay", "shouldPrint", "lineWidth", "iconType" of notes) plus
// "url" (a link leading to it). Without bounds the annotation is a 10 by 10
// point square at the centre of the box; a note is yellow unless given a
// colour. The annotation is not yet on a page. A value that is not of its
// property's type, an unknown property or an unknown class reports a script
// error and makes nothing.
bool isScriptAnnotationClass(const QString &className);
std::shared_ptr<PDFAnnotation> makeAnnotationFromScript(const QString &className, const QJSValue &properties,
                                                        const QRectF &pageBounds);
