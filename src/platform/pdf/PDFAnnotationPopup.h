#pragma once

#include "PDFAnnotation.h"

// The window that shows the text of another annotation, its parent.
class PDFAnnotationPopup : public PDFAnnotation
{
public:
    using PDFAnnotation::PDFAnnotation;

    Kind kind() const override { return Kind::Popup; }
    QString type() const override { return QStringLiteral("Popup"); }
    std::shared_ptr<PDFAnnotation> duplicate() const override;

    bool isOpen() const { return m_open; }
    void setIsOpen(bool open);
    // The annotation whose popup this is, or null (also once it is gone).
    PDFAnnotation *parent() const { return m_parent.lock().get(); }

    // Readers show a popup as a window of their own, never on the page.
    bool paintsAppearance() const override { return false; }
    void readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context) override;
    void writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const override;

private:
    friend class PDFAnnotation;
    void setParent(std::weak_ptr<PDFAnnotation> parent) { m_parent = std::move(parent); }

    bool m_open = false;
    std::weak_ptr<PDFAnnotation> m_parent;
};
