#include "model/shapes/OVTextBoxScriptObject.h"

#include "model/shapes/OVTextBox.h"
#include "platform/core/UndoManager.h"

#include <QTextDocument>

namespace {

using Text = std::shared_ptr<const QTextDocument>;

void replaceText(const std::shared_ptr<OVTextBox> &box, const Text &text)
{
    if (UndoManager *undo = box->undoManager()) {
        const Text before(box->text().clone());
        undo->registerUndo(box.get(), [box, before] { replaceText(box, before); });
    }
    box->setText(*text);
    box->propagateChangesWithRect(box->bounds());
}

void replaceFixedSize(const std::shared_ptr<OVTextBox> &box, bool fixed)
{
    if (UndoManager *undo = box->undoManager())
        undo->registerUndo(box.get(), [box, before = box->fixedSize()] { replaceFixedSize(box, before); });
    box->setFixedSize(fixed);
}

} // namespace

OVTextBoxScriptObject::OVTextBoxScriptObject(const std::shared_ptr<OVTextBox> &textBox) : OVShapeScriptObject(textBox)
{
}

std::shared_ptr<OVTextBox> OVTextBoxScriptObject::textBox() const { return std::static_pointer_cast<OVTextBox>(shape()); }

QString OVTextBoxScriptObject::text() const { return textBox()->text().toPlainText(); }

void OVTextBoxScriptObject::setText(const QString &text)
{
    change(this->text(), text, [this](const QString &value) { replaceText(textBox(), std::make_shared<QTextDocument>(value)); });
}

bool OVTextBoxScriptObject::fixedSize() const { return textBox()->fixedSize(); }

void OVTextBoxScriptObject::setFixedSize(bool fixed)
{
    change(fixedSize(), fixed, [this](bool value) { replaceFixedSize(textBox(), value); });
}
