/*
 * Paints a note as a sheet of paper and keeps its icon and open state in the annotation's /Name
 * and /Open entries. The icon travels as a name in the document and as an IconType in memory, with
 * iconNames translating both ways. Whatever can't be translated, on reading or on writing, becomes
 * Note.
 */
#include "PDFAnnotationText.h"

#include <QPainter>
#include <QPainterPath>

#include <qpdf/QPDFObjectHandle.hh>

namespace {

// Indexed by IconType, so the order must match the enum's values: iconNames[2] is "Note" because
// Note is 2.
constexpr const char *iconNames[] = {"Comment", "Key", "Note", "Help", "NewParagraph", "Paragraph", "Insert"};

} // namespace

std::shared_ptr<PDFAnnotation> PDFAnnotationText::duplicate() const
{
    auto note = std::make_shared<PDFAnnotationText>();
    copyPropertiesTo(*note);
    // A property added to this class has to be copied here too, or duplicates get its default.
    note->m_iconType = m_iconType;
    note->m_open = m_open;
    return note;
}

void PDFAnnotationText::setIconType(IconType type)
{
    m_iconType = type;
    didChange();
}

void PDFAnnotationText::setIsOpen(bool open)
{
    m_open = open;
    didEdit();
}

void PDFAnnotationText::paintAppearance(QPainter *painter) const
{
    // A sheet in the note's colour with a folded corner and lines of text.
    const QRectF r = bounds().adjusted(0.5, 0.5, -0.5, -0.5);
    if (r.isEmpty())
        return;
    // The fold starts no lower than 0.7 of the height from r.top() and the last line lies at 0.6,
    // so the lines stay clear of it.
    const double fold = std::min(r.width(), r.height()) * 0.3;
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.bottom());
    sheet.lineTo(r.right() - fold, r.bottom());
    sheet.lineTo(r.right(), r.bottom() - fold);
    sheet.lineTo(r.right(), r.top());
    sheet.lineTo(r.left(), r.top());
    sheet.closeSubpath();
    painter->save();
    painter->setPen(QPen(Qt::black, 0.75));
    painter->setBrush(paintColor(QColor(255, 255, 0)));
    painter->drawPath(sheet);
    const double step = r.height() / 5;
    for (int line = 1; line <= 3; ++line) {
        const double y = r.top() + step * line;
        painter->drawLine(QPointF(r.left() + r.width() * 0.2, y), QPointF(r.right() - r.width() * 0.2, y));
    }
    painter->restore();
}

void PDFAnnotationText::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    PDFAnnotation::readProperties(dictionary, context);
    QPDFObjectHandle name = dictionary.getKey("/Name");
    m_iconType = Note;
    for (int index = 0; name.isName() && index < 7; ++index) {
        // getName() includes the leading slash, which the table leaves out.
        if (name.getName().substr(1) == iconNames[index])
            m_iconType = IconType(index);
    }
    m_open = dictionary.getKey("/Open").isBool() && dictionary.getKey("/Open").getBoolValue();
}

void PDFAnnotationText::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    PDFAnnotation::writeProperties(dictionary, context);
    // A value cast from outside the enum would index past the table; 9, for instance, is written
    // as /Note.
    const int icon = m_iconType >= 0 && m_iconType <= 6 ? m_iconType : Note;
    dictionary.replaceKey("/Name", QPDFObjectHandle::newName(std::string("/") + iconNames[icon]));
    dictionary.replaceKey("/Open", QPDFObjectHandle::newBool(m_open));
}
