/*
 * Builds page content in a target PDF: it lays items under and over an existing page, makes new
 * pages from items, and supplies the objects the items refer to. contentFor asks each item for its
 * operators; the item calls back for an image, page form or graphics state and enters it in the
 * resources dictionary it was handed. Those three kinds of object are cached, so repeated use
 * refers to one object in the target. QPainter output goes through a small PDF in memory and is
 * not cached.
 */
#include "private/PDFComposer.h"

#include "PDFComposerItem.h"
#include "PDFImageXObject.h"
#include "private/PDFObjects.h"
#include "private/PDFPageFormContents.h"
#include "PDFSource.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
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
    // Resources may be inherited from the page tree; the copy set on the page below replaces them
    // for this page only. Other categories, such as fonts, stay shared until addResource copies
    // them.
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
    return addResource(resources, "/XObject", xobject);
}

std::string PDFComposer::addResource(QPDFObjectHandle resources, const std::string &category,
                                     QPDFObjectHandle object)
{
    // A copy: the dictionary may be shared with other pages or forms, which
    // must not see the new name.
    QPDFObjectHandle entries = resources.getKey(category);
    entries = entries.isDictionary() ? entries.shallowCopy() : QPDFObjectHandle::newDictionary();
    resources.replaceKey(category, entries);
    // Takes the first free name: with /Ov0 and /Ov1 present the object becomes /Ov2. The result
    // keeps its slash, ready for a content stream.
    for (int number = 0;; ++number) {
        const std::string name = "/Ov" + std::to_string(number);
        if (!entries.hasKey(name)) {
            entries.replaceKey(name, object);
            return name;
        }
    }
}

QByteArray PDFComposer::contentHash(const QByteArray &encoded, const QImage &image)
{
    if (!encoded.isEmpty()) {
        // Looked up by buffer address to avoid hashing the same data again. The stored QByteArray
        // holds a share of the buffer, which keeps its address from being reused by a later array.
        auto found = m_hashedBytes.find(encoded.constData());
        if (found == m_hashedBytes.end() || found->second.first.size() != encoded.size())
            found = m_hashedBytes.insert_or_assign(encoded.constData(),
                                                   std::pair{encoded, QCryptographicHash::hash(
                                                                          encoded, QCryptographicHash::Sha256)})
                        .first;
        return "bytes" + found->second.second;
    }
    auto found = m_hashedImages.find(image.cacheKey());
    if (found == m_hashedImages.end()) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // One common format lets equal pictures hash alike and fixes a pixel at 4 bytes.
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < pixels.height(); ++y)
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(pixels.constScanLine(y)), pixels.width() * 4));
        // The size is part of the key since the bytes alone do not tell a 2 by 8 picture from a 4
        // by 4 one: both have 64.
        const QByteArray size = QByteArray::number(pixels.width()) + 'x' + QByteArray::number(pixels.height());
        found = m_hashedImages.emplace(image.cacheKey(), std::pair{image, size + hash.result()}).first;
    }
    return "pixels" + found->second.second;
}

QPDFObjectHandle PDFComposer::imageXObject(const QByteArray &encoded, const QImage &image)
{
    if (encoded.isEmpty() && image.isNull())
        return QPDFObjectHandle::newNull();
    const QByteArray key = contentHash(encoded, image);
    const auto found = m_images.find(key);
    if (found != m_images.end())
        return found->second;
    QPDFObjectHandle xobject = PDFImageXObject::make(m_target, encoded, image);
    m_images.emplace(key, xobject);
    return xobject;
}

QPDFObjectHandle PDFComposer::graphicsState(const QByteArray &blendMode, double alpha)
{
    const auto key = std::pair{blendMode, alpha};
    const auto found = m_graphicsStates.find(key);
    if (found != m_graphicsStates.end())
        return found->second;
    QPDFObjectHandle state = QPDFObjectHandle::newDictionary();
    state.replaceKey("/Type", QPDFObjectHandle::newName("/ExtGState"));
    if (!blendMode.isEmpty())
        state.replaceKey("/BM", QPDFObjectHandle::newName("/" + blendMode.toStdString()));
    if (alpha < 1) {
        state.replaceKey("/ca", PDFObjects::number(alpha));
        state.replaceKey("/CA", PDFObjects::number(alpha));
    }
    state = m_target.makeIndirectObject(state);
    m_graphicsStates.emplace(key, state);
    return state;
}

QByteArray PDFComposer::contentFor(const Items &items, QPDFObjectHandle resources)
{
    QByteArray content;
    // resources is a handle to the caller's dictionary, so names the items add show up there. q
    // and Q keep one item's matrix, clip and state from reaching the next.
    for (const auto &item : items)
        content += "q\n" + item->content(*this, resources) + "\nQ\n";
    return content;
}

void PDFComposer::composePage(QPDFObjectHandle page, const Items &below, const Items &above,
                              const PDFContentPlacement &placement)
{
    if (below.empty() && above.empty() && placement.isIdentity())
        return;
    QPDFObjectHandle resources = ownResources(page);
    // The q left open here is closed by the Q that starts over, so transform and clip hold for the
    // old content alone and the items above paint in plain page space.
    QByteArray under = contentFor(below, resources) + "q\n";
    if (!placement.transform.isIdentity())
        under += PDFObjects::matrixText(placement.transform) + " cm\n";
    // Written after cm, so the rectangle is measured in the old content's coordinates: with a
    // scale of 0.5, a width of 200 covers 100 on the page.
    if (const std::optional<QRectF> &clip = placement.clip) {
        using PDFObjects::numberText;
        under += numberText(clip->x()) + ' ' + numberText(clip->y()) + ' ' + numberText(clip->width()) + ' '
                 + numberText(clip->height()) + " re W n\n";
    }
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
    // Keyed by the source's address, so a source must stay alive while its forms are asked for.
    const auto key = std::pair{&source, index};
    const auto found = m_pageForms.find(key);
    if (found != m_pageForms.end())
        return found->second;
    // The form is made in the target from the page as its file holds it:
    // what the page inherits from its page tree is its own on the sheet.
    QPDFObjectHandle page = m_sourcePages ? m_sourcePages(source, index) : source.pageObject(index);
    const QRectF media = PDFObjects::rectangle(QPDFPageObjectHelper(page).getMediaBox(false))
                             .value_or(QRectF(0, 0, 612, 792));
    if (!m_pageContents)
        m_pageContents = std::make_shared<PDFPageFormContents>();
    QPDFObjectHandle form = m_pageContents->makeForm(m_target, page, media,
                                                     PDFPageFormContents::resourcesOf(m_target, page));
    m_pageForms.emplace(key, form);
    return form;
}

// The lower left corner of rect becomes the form's origin, so the caller has to place the form
// there.
QPDFObjectHandle PDFComposer::formXObjectFromPainting(const QRectF &rect,
                                                      const std::function<void(QPainter *)> &paint)
{
    // QPdfWriter pages are whole points; the form's box is cut to the size.
    const QSizeF pageSize(std::max(1.0, std::ceil(rect.width())), std::max(1.0, std::ceil(rect.height())));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends painter, then writer, which completes the PDF in buffer before it
        // is read.
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // y up from the lower left of the page, rect's origin there.
        painter.translate(0, pageSize.height());
        painter.scale(1, -1);
        // For a rect at (10, 20) on a page 50 points high, the point (10, 20) goes to (0, 0) and
        // then to y 50, the bottom edge in QPainter's downward coordinates.
        painter.translate(-rect.left(), -rect.top());
        paint(&painter);
    }
    QPDF painted;
    painted.setSuppressWarnings(true);
    // Stream data is copied at once, as painted and bytes are gone when this function returns,
    // while the target may be written later.
    painted.setImmediateCopyFrom(true);
    const QByteArray bytes = buffer.data();
    painted.processMemoryFile("layer", bytes.constData(), size_t(bytes.size()));
    QPDFObjectHandle form = QPDFPageObjectHelper(painted.getAllPages().at(0)).getFormXObjectForPage(false);
    // A rect 100.2 wide was painted on a 101 point page; the box cuts it back to 100.2. The 0.01
    // minimum keeps an empty rect from giving a box with no area.
    form.getDict().replaceKey("/BBox", PDFObjects::rectangleArray(
                                            QRectF(0, 0, std::max(rect.width(), 0.01), std::max(rect.height(), 0.01))));
    return m_target.copyForeignObject(form);
}
