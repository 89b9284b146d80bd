#include "PDFComposerContentLayer.h"

#include <qpdf/QPDFObjectHandle.hh>

PDFComposerContentLayer::PDFComposerContentLayer(const QByteArray &operators) : m_operators(operators) {}

QByteArray PDFComposerContentLayer::content(PDFComposer &, QPDFObjectHandle) const
{
    return m_operators;
}
