#include "FDFExporter.h"

#include "WholeFileWriting.h"
#include "foundation/NSString_Extensions.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage_FDF.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSource.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFOrvelDocument", text);
}

QByteArray FDFName(const char *name)
{
    return QByteArray("/") + name;
}

// The inside of a string literal holding bytes: delimiters escaped, and
// every byte that is not printable ASCII as an octal escape, so that no
// reader turns a carriage return in a file name into a line feed.
QByteArray literalText(const QByteArray &bytes)
{
    QByteArray text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\')
            text += '\\' + QByteArray(1, c);
        else if (byte >= 0x20 && byte < 0x7f)
            text += c;
        else
            text += '\\' + QByteArray::number(byte, 8).rightJustified(3, '0');
    }
    return text;
}

// F, the file's name for readers of byte strings: reduced to Latin 1.
QByteArray plainPathText(const QString &path)
{
    return literalText(OV_lossyISOLatin1String(path).toLatin1());
}

// UF keeps every character: UTF-16 with its byte order mark once the path
// leaves ASCII.
QByteArray unicodePathText(const QString &path)
{
    const bool ascii = std::all_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return literalText(path.toLatin1());
    QByteArray bytes("\xfe\xff");
    for (const QChar c : path) {
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xff);
    }
    return literalText(bytes);
}

} // namespace

namespace FDFExporter {

QByteArray FDFData(const PDFDocument &document, const QString &documentPath, const QList<QByteArray> &fileID)
{
    QByteArray text("%FDF-1.2\n%\xe2\xe3\xcf\xd3\n");
    QByteArrayList references;
    int number = 1;
    for (int pageIndex = 0; pageIndex < document.pageCount(); ++pageIndex) {
        const std::shared_ptr<PDFPage> page = document.pageAtIndex(pageIndex);
        const int count = int(page->annotations().size());
        for (int index = 0; index < count; ++index) {
            const std::optional<QByteArray> body = FDFStringForAnnotationAtIndexForObjectRefNumber(*page, index, number);
            if (!body)
                continue;
            text += QByteArray::number(number) + " 0 obj<<" + *body + ">>\nendobj\n";
            references += QByteArray::number(number) + " 0 R";
            ++number;
        }
    }
    text += QByteArray::number(number) + " 0 obj<<" + FDFName("FDF") + "<<" + FDFName("Annots") + '['
            + references.join(' ') + ']' + FDFName("F") + '(' + plainPathText(documentPath) + ')';
    if (fileID.size() == 2)
        text += FDFName("ID") + "[<" + fileID[0].toHex() + "><" + fileID[1].toHex() + ">]";
    text += FDFName("UF") + '(' + unicodePathText(documentPath) + ")>>" + FDFName("Type") + FDFName("Catalog")
            + ">>\nendobj\n";
    text += "trailer\n<<" + FDFName("Root") + ' ' + QByteArray::number(number) + " 0 R>>\n";
    return text + "%%EOF\n";
}

QList<QByteArray> fileIDStrings(const OVPDFDocument &master)
{
    if (master.pageCount() == 0)
        return {};
    return master.pageAtIndex(0)->source()->fileIdentifier();
}

QString annotatedFilePath(const OVPDFDocument &master, const QString &documentFilePath)
{
    if (documentFilePath.isEmpty())
        return master.documentURL();
    // A package's master is the PDF of the package's name without its "w";
    // any other file is named as it is.
    if (documentFilePath.endsWith(QLatin1String(".pdfw"), Qt::CaseInsensitive))
        return documentFilePath.chopped(1);
    return documentFilePath;
}

ExportResult saveAnnotationsAsFDF(const OVPDFDocument &master, const QString &path,
                                  const QString &documentFilePath)
{
    const QByteArray data = FDFData(master, annotatedFilePath(master, documentFilePath), fileIDStrings(master));
    return writeWholeFile(path, data, tr("The annotations could not be written: %1"));
}

} // namespace FDFExporter
