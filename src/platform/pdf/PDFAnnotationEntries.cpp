/*
 * Gives access to a PDF dictionary in Qt values by turning each call into a lookup or replacement
 * on the wrapped object. Nothing is cached, so a value set here is seen by the next read.
 * Conversion is left to the shared PDF helpers, except for streams, which are handled here.
 */
#include "PDFAnnotationEntries.h"

#include "private/PDFAnnotationValues.h"
#include "private/PDFObjects.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>

PDFAnnotationEntries::PDFAnnotationEntries(QPDFObjectHandle &dictionary, QPDF *pdf)
    : m_dictionary(dictionary), m_pdf(pdf)
{
}

bool PDFAnnotationEntries::has(const char *key) const
{
    return m_dictionary.hasKey(key);
}

bool PDFAnnotationEntries::isArray(const char *key) const
{
    return m_dictionary.getKey(key).isArray();
}

QList<QPointF> PDFAnnotationEntries::points(const char *key) const
{
    return PDFAnnotationValues::points(m_dictionary.getKey(key));
}

QString PDFAnnotationEntries::text(const char *key) const
{
    return PDFObjects::text(m_dictionary.getKey(key));
}

double PDFAnnotationEntries::number(const char *key, double fallback) const
{
    return PDFAnnotationValues::number(m_dictionary.getKey(key), fallback);
}

// A missing key gives a null object, which is not a stream and so reads as empty. Data whose
// filters cannot be undone makes qpdf throw, and that reads as empty too.
QByteArray PDFAnnotationEntries::streamData(const char *key) const
{
    QPDFObjectHandle stream = m_dictionary.getKey(key);
    try {
        if (!stream.isStream())
            return {};
        const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
        // Copies the bytes, since the buffer may be freed on return.
        return QByteArray(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
    } catch (const std::exception &) {
        return {};
    }
}

void PDFAnnotationEntries::setPoints(const char *key, const QList<QPointF> &points)
{
    m_dictionary.replaceKey(key, PDFAnnotationValues::pointArray(points));
}

void PDFAnnotationEntries::setText(const char *key, const QString &text)
{
    m_dictionary.replaceKey(key, PDFObjects::textString(text));
}

void PDFAnnotationEntries::setNumber(const char *key, double value)
{
    m_dictionary.replaceKey(key, PDFObjects::number(value));
}

void PDFAnnotationEntries::setStreamData(const char *key, const QByteArray &data)
{
    // A stream must belong to a file, so without one none can be made. Removing the key keeps an
    // earlier stream from passing for the new data.
    if (!m_pdf) {
        remove(key);
        return;
    }
    m_dictionary.replaceKey(key, QPDFObjectHandle::newStream(m_pdf, data.toStdString()));
}

void PDFAnnotationEntries::remove(const char *key)
{
    m_dictionary.removeKey(key);
}
