#pragma once

#include <QJSValue>
#include <QRectF>
#include <QString>

#include <memory>

class OVPDFPage;
class PDFAnnotation;

// New annotations for scripts: "note", "freeText", "link", "square", "circle", "lineAnnotation" ("line" is the
// drawing object), "stamp", "ink", "textWidget", "buttonWidget" or "choiceWidget" in page's media box, from
// properties named as PDFAnnotationScriptObject's ("bounds", "contents", "color", "shouldDisplay", "shouldPrint",
// "lineWidth", "iconType" of notes), plus per kind: a link's "url", "destination" ({page: an index from 0 in
// page's document, targetPoint}) and "remoteDestination" ({pageIndex from 1, targetPoint} in the file at its url),
// a go-to winning over a plain url; a line's "startPoint" and "endPoint" (from the bounds' origin; corner to
// corner without them), "startLineShape", "endLineShape", "interiorColor"; a stamp's "name"; an ink's "paths"
// (strokes of [x, y] points from the bounds' origin); every widget's "fieldName", "backgroundColor", "fontColor";
// a text widget's "stringValue", "maximumLength", "fontName", "fontSize"; a button's "controlType", "caption",
// "onStateValue", "state"; a choice widget's "choices", "choice" and "showAsList". Without bounds the annotation
// is a 10 by 10 point square at the centre of the box; a note is yellow unless given a colour. The annotation is
// not yet on the page. A value that is not of its property's type, a property of another kind, an unknown property
// or an unknown class reports a script error and makes nothing.
std::shared_ptr<PDFAnnotation> makeAnnotationFromScript(const QString &className, const QJSValue &properties,
                                                        const OVPDFPage &page);
