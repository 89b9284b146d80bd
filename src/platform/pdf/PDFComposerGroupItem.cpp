/*
 * Paints a list of items under a shared clip, transform, blend mode and opacity. content writes
 * the operators that set these, then the items: directly when opaque, or through a form XObject
 * when the opacity is below 1. The caller's q and Q end the settings with the group.
 */
#include "PDFComposerGroupItem.h"

#include "private/PDFComposer.h"
#include "private/PDFObjects.h"

#include <qpdf/QPDF.hh>

#include <algorithm>

namespace {

QByteArray clipOperators(const QPainterPath &clip)
{
    using PDFObjects::numberText;
    QByteArray operators;
    for (const QPolygonF &polygon : clip.toFillPolygons()) {
        for (qsizetype i = 0; i < polygon.size(); ++i)
            operators += numberText(polygon[i].x()) + ' ' + numberText(polygon[i].y()) + (i == 0 ? " m\n" : " l\n");
        operators += "h\n";
    }
    // A clip that yields no polygons still needs a path for W; this one has no area, so it hides
    // everything.
    return operators.isEmpty() ? QByteArray("0 0 m h\n") : operators;
}

} // namespace

PDFComposerGroupItem::PDFComposerGroupItem(Items items, Style style)
    : m_items(std::move(items)), m_style(std::move(style))
{
}

void PDFComposerGroupItem::countPlacedPages(std::map<const PDFSource *, int> &counts) const
{
    for (const auto &item : m_items)
        item->countPlacedPages(counts);
}

QByteArray PDFComposerGroupItem::content(PDFComposer &composer, QPDFObjectHandle resources) const
{
    QByteArray content;
    if (!m_style.clip.isEmpty())
        content += clipOperators(m_style.clip) + (m_style.clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n");
    // Comes after the clip, which is in the page's space and must not be transformed.
    if (!m_style.transform.isIdentity())
        content += PDFObjects::matrixText(m_style.transform) + " cm\n";
    const double opacity = std::clamp(m_style.opacity, 0.0, 1.0);
    if (!m_style.blendMode.isEmpty() || opacity < 1) {
        const std::string state =
            PDFComposer::addResource(resources, "/ExtGState", composer.graphicsState(m_style.blendMode, opacity));
        content += QByteArray::fromStdString(state) + " gs\n";
    }
    // Painted one by one at 0.5, two overlapping opaque items would cover 0.75 of the ground where
    // they meet; as one form they cover 0.5.
    if (opacity < 1)
        return content + transparencyGroup(composer, resources);
    return content + composer.contentFor(m_items, resources);
}

QByteArray PDFComposerGroupItem::transparencyGroup(PDFComposer &composer, QPDFObjectHandle resources) const
{
    // The items' names go into the form's own dictionary, apart from the page's.
    QPDFObjectHandle formResources = QPDFObjectHandle::newDictionary();
    const QByteArray operators = composer.contentFor(m_items, formResources);
    QPDFObjectHandle form = QPDFObjectHandle::newStream(&composer.target(), operators.toStdString());
    QPDFObjectHandle dict = form.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    // In the items' space, as cm is already in force; what lies outside is cut off.
    dict.replaceKey("/BBox", PDFObjects::rectangleArray(m_style.bounds));
    dict.replaceKey("/Resources", formResources);
    QPDFObjectHandle group = QPDFObjectHandle::newDictionary();
    group.replaceKey("/S", QPDFObjectHandle::newName("/Transparency"));
    dict.replaceKey("/Group", group);
    return QByteArray::fromStdString(PDFComposer::addXObject(resources, composer.target().makeIndirectObject(form)))
           + " Do";
}
