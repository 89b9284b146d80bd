#include "TextExporter.h"

#include "RTFWriter.h"
#include "platform/core/WritableFileTarget.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFSelection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFOrvelDocument", text);
}

QByteArray utf16WithByteOrderMark(const QString &text)
{
    QByteArray data;
    data.reserve((text.size() + 1) * 2);
    for (const QChar c : QString(QChar(QChar::ByteOrderMark)) + text) {
        const char16_t unit = c.unicode();
        data += char(unit & 0xff);
        data += char(unit >> 8);
    }
    return data;
}

} // namespace

namespace TextExporter {

ExportResult saveDocumentText(const PDFDocument &document, const QString &path)
{
    ExportResult result;
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension != QLatin1String("rtf") && extension != QLatin1String("txt")) {
        result.errorMessage = tr("Text can be exported only to an RTF file (.rtf) or a plain text file (.txt).");
        return result;
    }
    const std::shared_ptr<PDFSelection> all = document.selectionForEntireDocument();
    QByteArray data;
    if (all && extension == QLatin1String("rtf")) {
        const QList<PDFTextRun> runs = all->attributedString();
        if (std::any_of(runs.begin(), runs.end(), [](const PDFTextRun &run) { return !run.text.isEmpty(); }))
            data = RTFWriter::data(runs);
    } else if (all) {
        if (const QString text = all->string(); !text.isEmpty())
            data = utf16WithByteOrderMark(text);
    }
    if (data.isEmpty()) {
        result.errorMessage = tr("The document has no text to export.");
        return result;
    }
    if (const QString refusal = writableFileTargetError(path); !refusal.isEmpty()) {
        result.errorMessage = tr("The text could not be written: %1").arg(refusal);
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        result.errorMessage = tr("The text could not be written: %1").arg(file.errorString());
        return result;
    }
    result.writtenFiles.append(path);
    return result;
}

} // namespace TextExporter
