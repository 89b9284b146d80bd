/*
 * Hands back ready-made operators unchanged, after entering the standard font they use, if one was
 * given, in the resources under a fixed name.
 */
#include "PDFComposerContentLayer.h"

#include <qpdf/QPDFObjectHandle.hh>

PDFComposerContentLayer::PDFComposerContentLayer(const QByteArray &operators, const QByteArray &standardFont)
    : m_operators(operators), m_standardFont(standardFont)
{
}

QByteArray PDFComposerContentLayer::content(PDFComposer &, QPDFObjectHandle resources) const
{
    if (!m_standardFont.isEmpty()) {
        // No font file or widths are given: a reader supplies the 14 standard fonts itself.
        QPDFObjectHandle font = QPDFObjectHandle::newDictionary();
        font.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
        font.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type1"));
        font.replaceKey("/BaseFont", QPDFObjectHandle::newName("/" + m_standardFont.toStdString()));
        font.replaceKey("/Encoding", QPDFObjectHandle::newName("/WinAnsiEncoding"));
        // A copy: the dictionary may be shared with other pages or forms.
        QPDFObjectHandle fonts = resources.getKey("/Font");
        fonts = fonts.isDictionary() ? fonts.shallowCopy() : QPDFObjectHandle::newDictionary();
        fonts.replaceKey(standardFontName, font);
        // Needed because fonts is now a separate dictionary that resources does not yet hold.
        resources.replaceKey("/Font", fonts);
    }
    return m_operators;
}
