#pragma once

#include "model/shapes/OVShapeScriptObject.h"

class OVTextBox;

// A text box as scripts see it: a shape with its plain text. Setting the
// text drops its styles and keeps the frame.
class OVTextBoxScriptObject : public OVShapeScriptObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool fixedSize READ fixedSize WRITE setFixedSize)
public:
    explicit OVTextBoxScriptObject(const std::shared_ptr<OVTextBox> &textBox);

    QString text() const;
    void setText(const QString &text);
    bool fixedSize() const;
    void setFixedSize(bool fixed);

private:
    std::shared_ptr<OVTextBox> textBox() const;
};
