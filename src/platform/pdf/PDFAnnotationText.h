#pragma once

#include "PDFAnnotation.h"

// A note: an icon on the page whose text opens in its popup.
class PDFAnnotationText : public PDFAnnotation
{
public:
    // Values as stored in documents and scripts.
    enum IconType { Comment = 0, Key = 1, Note = 2, Help = 3, NewParagraph = 4, Paragraph = 5, Insert = 6 };

    using PDFAnnotation::PDFAnnotation;

    Kind kind() const override { return Kind::Text; }
    QString type() const override { return QStringLiteral("Text"); }
    std::shared_ptr<PDFAnnotation> duplicate() const override;

    IconType iconType() const { return m_iconType; }
    void setIconType(IconType type);
    // Whether the note's popup shows when the document opens.
    bool isOpen() const { return m_open; }
    void setIsOpen(bool open);

    void paintAppearance(QPainter *painter) const override;
    void readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context) override;
    void writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const override;

private:
    IconType m_iconType = Note;
    bool m_open = false;
};
