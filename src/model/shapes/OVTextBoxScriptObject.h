#pragma once

#include "model/shapes/OVShapeScriptObject.h"

class OVTextBox;

// A text box as scripts see it: a shape with its text. Setting the plain
// text drops its styles; no setting refits the frame. The paragraph settings
// read from the first paragraph and are set on every paragraph.
class OVTextBoxScriptObject : public OVShapeScriptObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool fixedSize READ fixedSize WRITE setFixedSize)
    Q_PROPERTY(QString richText READ richText)
    Q_PROPERTY(QJSValue alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(double lineSpacing READ lineSpacing WRITE setLineSpacing)
public:
    explicit OVTextBoxScriptObject(const std::shared_ptr<OVTextBox> &textBox);

    QString text() const;
    void setText(const QString &text);
    bool fixedSize() const;
    void setFixedSize(bool fixed);
    // The styled text, as HTML.
    QString richText() const;
    // "Left", "Rigt", "Cent", "Just", or "Natl" for a paragraph that sets
    // none; another code sets the natural alignment.
    QJSValue alignment() const;
    void setAlignment(const QJSValue &code);
    // Points added between the lines of a paragraph.
    double lineSpacing() const;
    void setLineSpacing(double points);

private:
    std::shared_ptr<OVTextBox> textBox() const;
};
