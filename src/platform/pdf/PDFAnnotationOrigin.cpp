#include "PDFAnnotationOrigin.h"

#include "PDFObjects.h"
#include "PDFSource.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include <poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

bool isPage(QPDFObjectHandle object)
{
    return object.isDictionary() && object.getKey("/Type").isNameAndEquals("/Page");
}

QTransform formMatrix(QPDFObjectHandle form)
{
    QPDFObjectHandle matrix = form.getDict().getKey("/Matrix");
    if (!matrix.isArray() || matrix.getArrayNItems() != 6)
        return {};
    double m[6];
    for (int index = 0; index < 6; ++index) {
        QPDFObjectHandle item = matrix.getArrayItem(index);
        if (!item.isNumber())
            return {};
        m[index] = item.getNumericValue();
    }
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

} // namespace

PDFAnnotationOrigin::PDFAnnotationOrigin(std::shared_ptr<PDFSource> source, QPDFObjectHandle dictionary)
    : m_source(std::move(source)), m_dictionary(dictionary)
{
}

QPDFObjectHandle PDFAnnotationOrigin::normalAppearance() const
{
    QPDFObjectHandle ap = m_dictionary.getKey("/AP");
    QPDFObjectHandle normal = ap.isDictionary() ? ap.getKey("/N") : QPDFObjectHandle::newNull();
    if (normal.isDictionary() && !normal.isStream()) {
        QPDFObjectHandle state = m_dictionary.getKey("/AS");
        normal = state.isName() ? normal.getKey(state.getName()) : QPDFObjectHandle::newNull();
    }
    return normal.isStream() ? normal : QPDFObjectHandle::newNull();
}

QByteArray PDFAnnotationOrigin::appearanceDocument() const
{
    QMutexLocker locker(&m_lock);
    if (!m_appearanceDocument.isNull())
        return m_appearanceDocument;
    m_appearanceDocument = QByteArray("");
    const std::optional<QRectF> rect = PDFObjects::rectangle(m_dictionary.getKey("/Rect"));
    QPDFObjectHandle form = normalAppearance();
    const std::optional<QRectF> box = form.isStream() ? PDFObjects::rectangle(form.getDict().getKey("/BBox"))
                                                      : std::nullopt;
    if (!rect || !box)
        return m_appearanceDocument;
    try {
        QPDF pdf;
        pdf.emptyPDF();
        // The form's box, through its matrix, goes onto the whole page.
        const QRectF shown = formMatrix(form).mapRect(*box);
        if (shown.isEmpty())
            return m_appearanceDocument;
        const double sx = rect->width() / shown.width(), sy = rect->height() / shown.height();
        QPDFObjectHandle page = QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 " + PDFObjects::numberText(rect->width()).toStdString() + " "
            + PDFObjects::numberText(rect->height()).toStdString()
            + "] /Resources << /XObject << >> >> >>");
        page.getKey("/Resources").getKey("/XObject").replaceKey("/A", pdf.copyForeignObject(form));
        const QByteArray content = QByteArray("q ") + PDFObjects::numberText(sx) + " 0 0 " + PDFObjects::numberText(sy)
                                   + ' ' + PDFObjects::numberText(-shown.left() * sx) + ' '
                                   + PDFObjects::numberText(-shown.top() * sy) + " cm /A Do Q";
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content.toStdString()));
        pdf.addPage(pdf.makeIndirectObject(page), false);
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        m_appearanceDocument = QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()),
                                          qsizetype(buffer->getSize()));
    } catch (const std::exception &) {
        m_appearanceDocument = QByteArray("");
    }
    return m_appearanceDocument;
}

QImage PDFAnnotationOrigin::rendering(double dotsPerInch) const
{
    const QByteArray bytes = appearanceDocument();
    QMutexLocker locker(&m_lock);
    if (m_renderingResolution == dotsPerInch)
        return m_rendering;
    m_rendering = QImage();
    m_renderingResolution = dotsPerInch;
    const std::unique_ptr<Poppler::Document> document =
        bytes.isEmpty() ? nullptr : Poppler::Document::loadFromData(bytes);
    if (!document || document->numPages() < 1)
        return m_rendering;
    document->setPaperColor(Qt::transparent);
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    if (const std::unique_ptr<Poppler::Page> page = document->page(0))
        m_rendering = page->renderToImage(dotsPerInch, dotsPerInch);
    return m_rendering;
}

void PDFAnnotationOrigin::drawAppearance(QPainter *painter, const QRectF &rect) const
{
    // Poppler's painter output ignores the painter's transform: the
    // appearance is rendered at the device's resolution and placed.
    const double scale = std::sqrt(std::abs(painter->combinedTransform().determinant()));
    const QImage image = rendering(std::clamp(72.0 * scale, 18.0, 1200.0));
    if (image.isNull())
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(rect.left(), rect.bottom());
    painter->scale(1, -1);
    painter->drawImage(QRectF(QPointF(0, 0), rect.size()), image);
    painter->restore();
}

std::map<std::string, QPDFObjectHandle> PDFAnnotationOrigin::copiedEntries(QPDF &target,
                                                                           const std::set<std::string> &excluded) const
{
    std::map<std::string, QPDFObjectHandle> entries;
    for (const std::string &key : m_dictionary.getKeys()) {
        if (excluded.count(key))
            continue;
        QPDFObjectHandle value = copyValue(target, m_dictionary.getKey(key));
        if (!value.isNull())
            entries.emplace(key, value);
    }
    return entries;
}

QPDFObjectHandle PDFAnnotationOrigin::copyValue(QPDF &target, QPDFObjectHandle value)
{
    if (value.isIndirect()) {
        // Pages are never copied along: they belong to the document they are in.
        if (isPage(value))
            return QPDFObjectHandle::newNull();
        return target.copyForeignObject(value);
    }
    if (value.isArray()) {
        QPDFObjectHandle array = QPDFObjectHandle::newArray();
        for (int index = 0; index < value.getArrayNItems(); ++index)
            array.appendItem(copyValue(target, value.getArrayItem(index)));
        return array;
    }
    if (value.isDictionary()) {
        QPDFObjectHandle dictionary = QPDFObjectHandle::newDictionary();
        for (const std::string &key : value.getKeys()) {
            QPDFObjectHandle item = copyValue(target, value.getKey(key));
            if (!item.isNull())
                dictionary.replaceKey(key, item);
        }
        return dictionary;
    }
    return value.shallowCopy();
}
