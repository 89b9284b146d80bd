#pragma once

#include <QJSValue>
#include <QObject>

#include <functional>
#include <memory>

class OVShape;
class QJSEngine;

// A drawing object as scripts see it (an element of a page's "shapes"). Made
// anew on every read; it keeps its shape and the page the shape points back
// to, so a script holding it after the document closed reaches no freed
// page, and a shape in no document changes nothing. Each change is one undo
// step on the shape's document; setting the value the shape has records
// none.
// Stroke style and fill blend mode are the codes of OVShapeScriptingCodes.h;
// colours read as "#aarrggbb" (null for none) and take what ScriptColor.h
// reads.
class OVShapeScriptObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString kind READ kind)
    Q_PROPERTY(QJSValue bounds READ bounds WRITE setBounds)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
    Q_PROPERTY(double lineWidth READ lineWidth WRITE setLineWidth)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(bool drawsFill READ drawsFill WRITE setDrawsFill)
    Q_PROPERTY(QJSValue strokeStyle READ strokeStyle WRITE setStrokeStyle)
    Q_PROPERTY(QJSValue dashPattern READ dashPattern WRITE setDashPattern)
    Q_PROPERTY(bool constrainsProportions READ constrainsProportions WRITE setConstrainsProportions)
    Q_PROPERTY(bool usesEvenOddRule READ usesEvenOddRule WRITE setUsesEvenOddRule)
    Q_PROPERTY(bool locked READ locked WRITE setLocked)
    Q_PROPERTY(bool linkStrokePatternToLineWidth READ linkStrokePatternToLineWidth WRITE
                   setLinkStrokePatternToLineWidth)
    Q_PROPERTY(QJSValue fillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(QJSValue strokeColor READ strokeColor WRITE setStrokeColor)
    Q_PROPERTY(double horizontalCornerRadius READ horizontalCornerRadius WRITE setHorizontalCornerRadius)
    Q_PROPERTY(double verticalCornerRadius READ verticalCornerRadius WRITE setVerticalCornerRadius)
    Q_PROPERTY(QJSValue fillBlendMode READ fillBlendMode WRITE setFillBlendMode)
public:
    explicit OVShapeScriptObject(std::shared_ptr<OVShape> shape);
    ~OVShapeScriptObject() override;

    // The object for shape, of the class its kind needs, owned by the script.
    static QJSValue scriptValue(QJSEngine &engine, const std::shared_ptr<OVShape> &shape);
    // "rectangle", "oval", "polygon", "line", "polyline", "textBox", "image",
    // "placedPage", "sketch", "group"; empty for another kind.
    static QString kindName(const OVShape &shape);

    const std::shared_ptr<OVShape> &shape() const { return m_shape; }

    QString kind() const { return kindName(*m_shape); }
    QJSValue bounds() const;
    void setBounds(const QJSValue &rectangle);
    double rotation() const;
    void setRotation(double degrees);
    double lineWidth() const;
    void setLineWidth(double width);
    double opacity() const;
    void setOpacity(double opacity);
    bool drawsFill() const;
    void setDrawsFill(bool fill);
    QJSValue strokeStyle() const;
    void setStrokeStyle(const QJSValue &code);
    QJSValue dashPattern() const;
    void setDashPattern(const QJSValue &pattern);
    bool constrainsProportions() const;
    void setConstrainsProportions(bool constrains);
    bool usesEvenOddRule() const;
    void setUsesEvenOddRule(bool evenOdd);
    bool locked() const;
    void setLocked(bool locked);
    bool linkStrokePatternToLineWidth() const;
    void setLinkStrokePatternToLineWidth(bool link);
    QJSValue fillColor() const;
    void setFillColor(const QJSValue &color);
    QJSValue strokeColor() const;
    void setStrokeColor(const QJSValue &color);
    double horizontalCornerRadius() const;
    void setHorizontalCornerRadius(double radius);
    double verticalCornerRadius() const;
    void setVerticalCornerRadius(double radius);
    QJSValue fillBlendMode() const;
    void setFillBlendMode(const QJSValue &code);

protected:
    // Runs apply as one undo step of the shape's document, unless the value
    // is already current or the shape is in no document.
    template <typename T, typename Apply>
    void change(const T &current, const T &value, Apply apply)
    {
        if (current == value || !canChange())
            return;
        runCommand([&] { apply(value); });
    }
    bool canChange() const;
    void runCommand(const std::function<void()> &work);

private:
    std::shared_ptr<OVShape> m_shape;
    std::shared_ptr<const void> m_page;
};
