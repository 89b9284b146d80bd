/*
 * Adds an open state to the shared annotation properties and carries it through duplicating,
 * reading and writing, each time after the base class has done its part.
 */
#include "PDFAnnotationPopup.h"

#include <qpdf/QPDFObjectHandle.hh>

std::shared_ptr<PDFAnnotation> PDFAnnotationPopup::duplicate() const
{
    auto popup = std::make_shared<PDFAnnotationPopup>();
    copyPropertiesTo(*popup);
    popup->m_open = m_open;
    return popup;
}

void PDFAnnotationPopup::setIsOpen(bool open)
{
    m_open = open;
    didChange();
}

void PDFAnnotationPopup::readProperties(QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    PDFAnnotation::readProperties(dictionary, context);
    // A missing /Open, or one that is no boolean, counts as closed.
    m_open = dictionary.getKey("/Open").isBool() && dictionary.getKey("/Open").getBoolValue();
}

void PDFAnnotationPopup::writeProperties(QPDFObjectHandle dictionary, PDFAnnotationWriteContext &context) const
{
    PDFAnnotation::writeProperties(dictionary, context);
    dictionary.replaceKey("/Open", QPDFObjectHandle::newBool(m_open));
}
