#pragma once

#include <QJSValue>
#include <QObject>

#include <functional>
#include <memory>

class OVPageScriptingHost;
class PDFAnnotation;
class QJSEngine;

// An annotation as scripts see it (an element of a page's "annotations").
// Made anew on every read; it keeps its annotation. Each change is one undo
// step on the document of the annotation's page and marks it changed;
// setting the value it has records none, and an annotation on no page of a
// document changes nothing. Enumerations are the codes of
// PDFAnnotationScriptingCodes.h (the number 0 for a value without one);
// a property of another kind, or of another kind of action, reads null and
// its setting throws an error.
class PDFAnnotationScriptObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString kind READ kind)
    Q_PROPERTY(QJSValue bounds READ bounds WRITE setBounds)
    Q_PROPERTY(QString contents READ contents WRITE setContents)
    Q_PROPERTY(QJSValue color READ color WRITE setColor)
    Q_PROPERTY(bool shouldDisplay READ shouldDisplay WRITE setShouldDisplay)
    Q_PROPERTY(bool shouldPrint READ shouldPrint WRITE setShouldPrint)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth)
    Q_PROPERTY(QJSValue borderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(QJSValue iconType READ iconType WRITE setIconType)
    Q_PROPERTY(QJSValue startLineShape READ startLineShape WRITE setStartLineShape)
    Q_PROPERTY(QJSValue endLineShape READ endLineShape WRITE setEndLineShape)
    Q_PROPERTY(QJSValue controlType READ controlType WRITE setControlType)
    Q_PROPERTY(QJSValue actionType READ actionType WRITE setActionType)
    Q_PROPERTY(QJSValue actionUrl READ actionUrl WRITE setActionUrl)
    Q_PROPERTY(QJSValue actionPageIndex READ actionPageIndex WRITE setActionPageIndex)
    Q_PROPERTY(QJSValue actionPage READ actionPage WRITE setActionPage)
    Q_PROPERTY(QJSValue actionPoint READ actionPoint WRITE setActionPoint)
    Q_PROPERTY(QJSValue actionName READ actionName WRITE setActionName)
    Q_PROPERTY(QJSValue dashPattern READ dashPattern WRITE setDashPattern)
    Q_PROPERTY(double horizontalCornerRadius READ horizontalCornerRadius WRITE setHorizontalCornerRadius)
    Q_PROPERTY(double verticalCornerRadius READ verticalCornerRadius WRITE setVerticalCornerRadius)
    Q_PROPERTY(QJSValue interiorColor READ interiorColor WRITE setInteriorColor)
public:
    // host answers the pages an action leads to as page objects.
    PDFAnnotationScriptObject(std::shared_ptr<PDFAnnotation> annotation, std::shared_ptr<OVPageScriptingHost> host);
    ~PDFAnnotationScriptObject() override;

    static QJSValue scriptValue(QJSEngine &engine, const std::shared_ptr<PDFAnnotation> &annotation,
                                const std::shared_ptr<OVPageScriptingHost> &host);
    // "text" (a note), "freeText", "link", "markup", "line", "square",
    // "circle", "stamp", "ink", "popup", "textWidget", "buttonWidget",
    // "choiceWidget"; "unknown" for another kind.
    static QString kindName(const PDFAnnotation &annotation);

    const std::shared_ptr<PDFAnnotation> &annotation() const { return m_annotation; }

    QString kind() const { return kindName(*m_annotation); }
    QJSValue bounds() const;
    void setBounds(const QJSValue &rectangle);
    QString contents() const;
    void setContents(const QString &contents);
    // "#aarrggbb", null for none.
    QJSValue color() const;
    void setColor(const QJSValue &color);
    bool shouldDisplay() const;
    void setShouldDisplay(bool display);
    bool shouldPrint() const;
    void setShouldPrint(bool print);
    double lineWidth() const;
    void setLineWidth(double width);
    QJSValue borderStyle() const;
    void setBorderStyle(const QJSValue &code);
    // Notes only.
    QJSValue iconType() const;
    void setIconType(const QJSValue &code);
    // Lines only.
    QJSValue startLineShape() const { return lineShape(true); }
    void setStartLineShape(const QJSValue &code) { setLineShape(true, code); }
    QJSValue endLineShape() const { return lineShape(false); }
    void setEndLineShape(const QJSValue &code) { setLineShape(false, code); }
    // Buttons only.
    QJSValue controlType() const;
    void setControlType(const QJSValue &code);
    // The mouse-up action: its kind, its URL, the page it leads to (from 1).
    QJSValue actionType() const;
    void setActionType(const QJSValue &code);
    QJSValue actionUrl() const;
    void setActionUrl(const QJSValue &url);
    QJSValue actionPageIndex() const;
    void setActionPageIndex(const QJSValue &pageNumber);
    // A go-to action's page: a page object; set from a page object or an
    // index from 0 of the annotation's document.
    QJSValue actionPage() const;
    void setActionPage(const QJSValue &page);
    // [x, y] of a go-to or remote go-to action.
    QJSValue actionPoint() const;
    void setActionPoint(const QJSValue &point);
    // A named action's name, as a code.
    QJSValue actionName() const;
    void setActionName(const QJSValue &code);
    // The border's dash (numbers) and corner radii.
    QJSValue dashPattern() const;
    void setDashPattern(const QJSValue &pattern);
    double horizontalCornerRadius() const;
    void setHorizontalCornerRadius(double radius);
    double verticalCornerRadius() const;
    void setVerticalCornerRadius(double radius);
    // Lines (their closed ends), squares and circles: the fill; null for none.
    QJSValue interiorColor() const;
    void setInteriorColor(const QJSValue &color);

private:
    // Whether the annotation is of kind K; reports an error when not.
    template <typename K>
    std::shared_ptr<K> as(bool report) const;
    // Runs apply as one undo step, unless the annotation is on no page of a
    // document.
    void change(const std::function<void()> &apply);
    // Applies a plain scripting setter to a copy of the border (or of the
    // mouse-up action), then puts the copy in place undoably; when the
    // setter reports an error nothing changes.
    void changeBorder(const std::function<void(PDFAnnotation &)> &apply);
    void changeAction(const std::function<void(PDFAnnotation &)> &apply);
    void reportNotApplicable() const;
    QJSValue lineShape(bool start) const;
    void setLineShape(bool start, const QJSValue &code);

    std::shared_ptr<PDFAnnotation> m_annotation;
    std::shared_ptr<OVPageScriptingHost> m_host;
};
