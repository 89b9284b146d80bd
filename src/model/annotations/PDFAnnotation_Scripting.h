#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class PDFAnnotation;
class PDFAnnotationButtonWidget;
class PDFAnnotationLine;
class PDFAnnotationText;
class PDFAnnotationTextWidget;
class PDFPage;

// What scripts read and set of annotations. Enumerations travel as
// four-character codes (PDFAnnotationScriptingCodes.h). Apart from the
// bounds, these are plain changes: no undo, no stamp, no notification.
//
// An accessor that does not apply to the annotation's action reports a script
// error to the current command (ScriptCommandErrors) and answers nothing; a
// setter then changes nothing.

// The bounds, set undoably as by the inspector.
QRectF scriptingBounds(const PDFAnnotation &annotation);
void setScriptingBounds(const std::shared_ptr<PDFAnnotation> &annotation, const QRectF &bounds);

// The border; a setter gives an annotation without one a new border first.
float scriptingLineWidth(const PDFAnnotation &annotation);
void setScriptingLineWidth(PDFAnnotation &annotation, float width);
// "BdSl" when there is no border.
quint32 scriptingBorderStyle(const PDFAnnotation &annotation);
void setScriptingBorderStyle(PDFAnnotation &annotation, quint32 code);
QList<double> dashPattern(const PDFAnnotation &annotation);
void setDashPattern(PDFAnnotation &annotation, const QList<double> &pattern);
float horizontalCornerRadius(const PDFAnnotation &annotation);
void setHorizontalCornerRadius(PDFAnnotation &annotation, float radius);
float verticalCornerRadius(const PDFAnnotation &annotation);
void setVerticalCornerRadius(PDFAnnotation &annotation, float radius);

// Where the mouse-up action leads: a page of this document, a page (from 1)
// of another file, a URL; nothing for an action of another kind.
struct ScriptingDestination {
    std::shared_ptr<PDFPage> page;
    QPointF targetPoint;
};
struct ScriptingRemoteDestination {
    int pageIndex;
    QPointF targetPoint;
};
std::optional<ScriptingDestination> scriptingDestination(const PDFAnnotation &annotation);
std::optional<ScriptingRemoteDestination> scriptingRemoteDestination(const PDFAnnotation &annotation);
std::optional<QString> scriptingURL(const PDFAnnotation &annotation);

// The kind of the mouse-up action; setting one puts a new action of that
// kind in place (a go-to action to the annotation's own page, a remote go-to
// and a URL action to nowhere, a named action naming none, a reset-form
// action), and an unknown code removes the action.
std::optional<quint32> actionType(const PDFAnnotation &annotation);
void setActionType(PDFAnnotation &annotation, quint32 code);

// The go-to action's page; a new page keeps the point.
std::shared_ptr<PDFPage> actionPage(const PDFAnnotation &annotation);
void setActionPage(PDFAnnotation &annotation, const std::shared_ptr<PDFPage> &page);
// The point of a go-to or remote go-to action (a remote go-to's as
// scriptingPoint() reads and stores it).
std::optional<QPointF> actionPoint(const PDFAnnotation &annotation);
void setActionPoint(PDFAnnotation &annotation, const QPointF &point);
// The URL of a URL or remote go-to action; text without a scheme is taken
// for a file's path.
QString actionUrl(const PDFAnnotation &annotation);
void setActionUrl(PDFAnnotation &annotation, const QString &text);
// The name of a named action, as a code.
std::optional<quint32> actionName(const PDFAnnotation &annotation);
void setActionName(PDFAnnotation &annotation, quint32 code);
// The page (from 1) a go-to or remote go-to action leads to; OVNotFound for
// another action. A number that names no page of the annotation's document
// (of a go-to action), or no page at all, is refused.
int actionPageIndex(const PDFAnnotation &annotation);
void setActionPageIndex(PDFAnnotation &annotation, int pageNumber);

// Per kind, as codes.
std::optional<quint32> scriptingStartLineShape(const PDFAnnotationLine &line);
void setScriptingStartLineShape(PDFAnnotationLine &line, quint32 code);
std::optional<quint32> scriptingEndLineShape(const PDFAnnotationLine &line);
void setScriptingEndLineShape(PDFAnnotationLine &line, quint32 code);
std::optional<quint32> scriptingIconType(const PDFAnnotationText &note);
void setScriptingIconType(PDFAnnotationText &note, quint32 code);
quint32 scriptingControlType(const PDFAnnotationButtonWidget &button);
void setScriptingControlType(PDFAnnotationButtonWidget &button, quint32 code);

// A text field's font by family, keeping its size (12 points when it has
// none); a family the system lacks changes nothing. And its size.
void setFontName(PDFAnnotationTextWidget &widget, const QString &family);
void setFontSize(PDFAnnotationTextWidget &widget, float size);
