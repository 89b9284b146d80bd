#pragma once

#include "PDFAnnotation.h"

// A rubber stamp: a framed name ("Approved", "Draft"…) on the page.
class PDFAnnotationStamp : public PDFAnnotation
{
public:
    using PDFAnnotation::PDFAnnotation;

    Kind kind() const override { return Kind::Stamp; }
    QString type() const override { return QStringLiteral("Stamp"); }
    std::shared_ptr<PDFAnnotation> duplicate() const override;

    QString name() const { return m_name; }
    void setName(const QString &name);

    void paintAppearance(QPainter *painter) const override;
    void readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context) override;
    void writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const override;

protected:
    // Gives copy the stamp's own properties; for subclasses' duplicate().
    void copyStampPropertiesTo(PDFAnnotationStamp &copy) const;

private:
    QString m_name;
};
