#include "PDFComposer.h"

#include "PDFComposerItem.h"
#include "PDFObjects.h"
#include "PDFSource.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <cmath>

namespace {

// The page's own resources dictionary and XObject dictionary, direct, so that
// adding to them changes no other page that shared them.
QPDFObjectHandle ownResources(QPDFObjectHandle page)
{
    QPDFObjectHandle resources = QPDFPageObjectHelper(page).getAttribute("/Resources", true);
    resources = resources.isDictionary() ? resources.shallowCopy() : QPDFObjectHandle::newDictionary();
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    resources.replaceKey("/XObject",
                         xobjects.isDictionary() ? xobjects.shallowCopy() : QPDFObjectHandle::newDictionary());
    page.replaceKey("/Resources", resources);
    return resources;
}

} // namespace

PDFComposer::PDFComposer(QPDF &target) : m_target(target) {}

PDFComposer::~PDFComposer() = default;

std::string PDFComposer::addXObject(QPDFObjectHandle resources, QPDFObjectHandle xobject)
{
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    if (!xobjects.isDictionary()) {
        xobjects = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/XObject", xobjects);
    }
    for (int number = 0;; ++number) {
        const std::string name = "/Ov" + std::to_string(number);
        if (!xobjects.hasKey(name)) {
            xobjects.replaceKey(name, xobject);
            return name;
        }
    }
}

QByteArray PDFComposer::contentFor(const Items &items, QPDFObjectHandle resources)
{
    QByteArray content;
    for (const auto &item : items)
        content += "q\n" + item->content(*this, resources) + "\nQ\n";
    return content;
}

void PDFComposer::composePage(QPDFObjectHandle page, const Items &below, const Items &above)
{
    if (below.empty() && above.empty())
        return;
    QPDFObjectHandle resources = ownResources(page);
    const QByteArray under = contentFor(below, resources) + "q\n";
    const QByteArray over = "\nQ\n" + contentFor(above, resources);
    page.addPageContents(QPDFObjectHandle::newStream(&m_target, under.toStdString()), true);
    page.addPageContents(QPDFObjectHandle::newStream(&m_target, over.toStdString()), false);
}

QPDFObjectHandle PDFComposer::makePage(const QRectF &mediaBox, const Items &items)
{
    QPDFObjectHandle page = m_target.makeIndirectObject(QPDFObjectHandle::newDictionary());
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", PDFObjects::rectangleArray(mediaBox));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents",
                    QPDFObjectHandle::newStream(&m_target, contentFor(items, resources).toStdString()));
    return page;
}

QPDFObjectHandle PDFComposer::formXObjectForPage(const PDFSource &source, int index)
{
    const auto key = std::pair{&source, index};
    const auto found = m_pageForms.find(key);
    if (found != m_pageForms.end())
        return found->second;
    // A copy of the page object that is no page of the target, turned into a
    // form in the target: the source is left as it is.
    QPDFObjectHandle original = m_sourcePages ? m_sourcePages(source, index) : source.pageObject(index);
    QPDFObjectHandle page = original.getOwningQPDF() == &m_target
                                ? m_target.makeIndirectObject(original.shallowCopy())
                                : m_target.copyForeignObject(original);
    QPDFObjectHandle form = QPDFPageObjectHelper(page).getFormXObjectForPage(false);
    form.getDict().replaceKey("/BBox", QPDFPageObjectHelper(page).getMediaBox(false).shallowCopy());
    m_pageForms.emplace(key, form);
    return form;
}

QPDFObjectHandle PDFComposer::formXObjectFromPainting(const QRectF &rect,
                                                      const std::function<void(QPainter *)> &paint)
{
    // QPdfWriter pages are whole points; the form's box is cut to the size.
    const QSizeF pageSize(std::max(1.0, std::ceil(rect.width())), std::max(1.0, std::ceil(rect.height())));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // y up from the lower left of the page, rect's origin there.
        painter.translate(0, pageSize.height());
        painter.scale(1, -1);
        painter.translate(-rect.left(), -rect.top());
        paint(&painter);
    }
    QPDF painted;
    painted.setSuppressWarnings(true);
    painted.setImmediateCopyFrom(true);
    const QByteArray bytes = buffer.data();
    painted.processMemoryFile("layer", bytes.constData(), size_t(bytes.size()));
    QPDFObjectHandle form = QPDFPageObjectHelper(painted.getAllPages().at(0)).getFormXObjectForPage(false);
    form.getDict().replaceKey("/BBox", PDFObjects::rectangleArray(
                                            QRectF(0, 0, std::max(rect.width(), 0.01), std::max(rect.height(), 0.01))));
    return m_target.copyForeignObject(form);
}
