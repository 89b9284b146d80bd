#include "PDFMetadataPacket.h"

#include <QRegularExpression>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>

#include <functional>

namespace {

// Lets change edit the text of the catalogue's metadata stream, and stores
// the text when it answers that it changed it.
void edit(QPDF &pdf, const std::function<bool(QString &xml)> &change)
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
    QString xml = QString::fromUtf8(packet);
    if (change(xml))
        metadata.replaceStreamData(xml.toUtf8().toStdString(), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
}

// Gives the simple property name (a prefixed name such as "pdf:Producer")
// value, in the element or the attribute that holds it; true when the
// packet has either.
bool replaceProperty(QString &xml, const QString &name, const QString &value)
{
    const QString escapedName = QRegularExpression::escape(name);
    const QString escapedValue = value.toHtmlEscaped();
    bool replaced = false;
    const QRegularExpression element(QStringLiteral("(<%1(?:\\s[^>]*)?>)[^<]*(</%1>)").arg(escapedName));
    if (const QRegularExpressionMatch found = element.match(xml); found.hasMatch()) {
        xml.replace(found.capturedStart(), found.capturedLength(), found.captured(1) + escapedValue + found.captured(2));
        replaced = true;
    }
    const QRegularExpression attribute(QStringLiteral("(\\s%1\\s*=\\s*)(\"[^\"]*\"|'[^']*')").arg(escapedName));
    if (const QRegularExpressionMatch found = attribute.match(xml); found.hasMatch()) {
        xml.replace(found.capturedStart(), found.capturedLength(),
                    found.captured(1) + QLatin1Char('"') + escapedValue + QLatin1Char('"'));
        replaced = true;
    }
    return replaced;
}

} // namespace

namespace PDFMetadataPacket {

void writeTitle(QPDF &pdf, const QString &title)
{
    edit(pdf, [&title](QString &xml) {
        static const QRegularExpression element(QStringLiteral("<dc:title(\\s[^>]*)?(/>|>.*?</dc:title>)"),
                                                QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch found = element.match(xml);
        if (!found.hasMatch())
            return false;
        const QString replacement =
            title.isEmpty()
                ? QString()
                : QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>")
                      .arg(title.toHtmlEscaped());
        xml.replace(found.capturedStart(), found.capturedLength(), replacement);
        return true;
    });
}

void writeProducerAndDate(QPDF &pdf, const QString &producer, const QDateTime &modified)
{
    edit(pdf, [&](QString &xml) {
        bool changed = !producer.isEmpty() && replaceProperty(xml, QStringLiteral("pdf:Producer"), producer);
        if (modified.isValid()) {
            // XMP dates carry their offset from UTC.
            const QString date = modified.toOffsetFromUtc(modified.offsetFromUtc()).toString(Qt::ISODate);
            for (const char *name : {"xmp:ModifyDate", "xmp:MetadataDate"})
                changed = replaceProperty(xml, QString::fromLatin1(name), date) || changed;
        }
        return changed;
    });
}

} // namespace PDFMetadataPacket
