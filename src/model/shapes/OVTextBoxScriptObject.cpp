/*
 * Lets scripts read and set a text box's text, size flag and paragraph format. Each setter hands
 * the current value, the new one and a lambda to change(), and the lambda ends in replaceText() or
 * replaceFixedSize(), which register undo before they touch the box. Paragraph setters work on a
 * clone of the text and pass it whole to replaceText(), so an alignment or spacing change is
 * undone like any other text change.
 */
#include "model/shapes/OVTextBoxScriptObject.h"

#include "model/shapes/OVTextBox.h"
#include "platform/core/UndoManager.h"
#include "platform/scripting/ScriptCodeTable.h"
#include "platform/scripting/ScriptFourCharCode.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using Text = std::shared_ptr<const QTextDocument>;

// Undoing calls replaceText() again with the earlier text, which registers the opposite step in
// turn, so redo needs no code of its own. The copy has to be taken before setText() runs.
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

// Searched both ways, by value in alignment() and by code in setAlignment(). Natural alignment has
// no row because it is the absence of the property.
constexpr ScriptCodeEntry kAlignmentCodes[] = {
    {Qt::AlignLeft, scriptCode("Left")},
    {Qt::AlignRight, scriptCode("Rigt")},
    {Qt::AlignHCenter, scriptCode("Cent")},
    {Qt::AlignJustify, scriptCode("Just")},
};
constexpr quint32 kNaturalAlignmentCode = scriptCode("Natl");

QTextBlockFormat firstParagraph(const OVTextBox &box) { return box.text().firstBlock().blockFormat(); }

// A copy of the box's text with change made to every paragraph's format.
Text withParagraphs(const OVTextBox &box, const std::function<void(QTextBlockFormat &)> &change)
{
    std::shared_ptr<QTextDocument> text(box.text().clone());
    for (QTextBlock block = text->firstBlock(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        change(format);
        // setBlockFormat() replaces the whole format, so change works on the paragraph's own
        // format to keep its other properties.
        QTextCursor(block).setBlockFormat(format);
    }
    return text;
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

QString OVTextBoxScriptObject::richText() const { return textBox()->text().toHtml(); }

QJSValue OVTextBoxScriptObject::alignment() const
{
    const QTextBlockFormat format = firstParagraph(*textBox());
    // An unset property also reads as Qt::AlignLeft, so only hasProperty() tells natural from
    // left. The mask drops vertical bits before the lookup.
    const quint32 code = format.hasProperty(QTextFormat::BlockAlignment)
        ? scriptCodeForValue(kAlignmentCodes, (format.alignment() & Qt::AlignHorizontal_Mask).toInt())
        : 0;
    return scriptValueForCode(code ? code : kNaturalAlignmentCode);
}

void OVTextBoxScriptObject::setAlignment(const QJSValue &code)
{
    // "Cent" gives Qt::AlignHCenter and is applied as "Cent". A code outside the table leaves
    // alignment empty and is compared as "Natl", and the lambda then clears the property.
    const quint32 wanted = fourCharCodeFromScript(code).value_or(kNaturalAlignmentCode);
    const std::optional<int> alignment = valueForScriptCode(kAlignmentCodes, wanted);
    const quint32 applied = alignment ? wanted : kNaturalAlignmentCode;
    change(fourCharCodeFromScript(this->alignment()).value_or(0), applied, [this, alignment](quint32) {
        replaceText(textBox(), withParagraphs(*textBox(), [alignment](QTextBlockFormat &format) {
                        if (alignment)
                            format.setAlignment(Qt::Alignment(QFlag(*alignment)));
                        else
                            format.clearProperty(QTextFormat::BlockAlignment);
                    }));
    });
}

double OVTextBoxScriptObject::lineSpacing() const
{
    const QTextBlockFormat format = firstParagraph(*textBox());
    // Only the type that setLineSpacing() writes counts as points; proportional or fixed line
    // heights read as 0.
    return format.lineHeightType() == QTextBlockFormat::LineDistanceHeight ? format.lineHeight() : 0.0;
}

void OVTextBoxScriptObject::setLineSpacing(double points)
{
    change(lineSpacing(), points, [this](double value) {
        replaceText(textBox(), withParagraphs(*textBox(), [value](QTextBlockFormat &format) {
                        format.setLineHeight(value, QTextBlockFormat::LineDistanceHeight);
                    }));
    });
}

#include "moc_OVTextBoxScriptObject.cpp"
