#pragma once

#include <QJSValue>
#include <QObject>

#include <functional>
#include <memory>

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
public:
    explicit PDFAnnotationScriptObject(std::shared_ptr<PDFAnnotation> annotation);
    ~PDFAnnotationScriptObject() override;

    static QJSValue scriptValue(QJSEngine &engine, const std::shared_ptr<PDFAnnotation> &annotation);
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
};
