/*
 * Edits the XMP packet as plain text rather than through an XML parser: the stream is decoded, one
 * regular expression finds the title element, and the whole packet is stored again with that span
 * swapped. Each early return comes before the stream is replaced, so a file that needs no change
 * keeps its metadata bytes.
 */
#include "PDFMetadataTitle.h"

#include <QRegularExpression>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>

namespace PDFMetadataTitle {

void write(QPDF &pdf, const QString &title)
{
    QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
    if (!metadata.isStream())
        return;
    QByteArray packet;
    try {
        const std::shared_ptr<Buffer> data = metadata.getStreamData(qpdf_dl_generalized);
        packet = QByteArray(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
    } catch (const std::exception &) {
        // Metadata that cannot be read cannot be brought up to date either.
        return;
    }
    // The dot has to match line breaks too, because a title element may spread over several lines.
    static const QRegularExpression element(QStringLiteral("<dc:title(\\s[^>]*)?(/>|>.*?</dc:title>)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString xml = QString::fromUtf8(packet);
    const QRegularExpressionMatch found = element.match(xml);
    if (!found.hasMatch())
        return;
    const QString replacement =
        title.isEmpty() ? QString()
                        : QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>")
                              .arg(title.toHtmlEscaped());
    xml.replace(found.capturedStart(), found.capturedLength(), replacement);
    // The new data is unfiltered text, so the filter and decode parameters become null; with the
    // old ones, readers would try to decompress it.
    metadata.replaceStreamData(xml.toUtf8().toStdString(), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
}

} // namespace PDFMetadataTitle
