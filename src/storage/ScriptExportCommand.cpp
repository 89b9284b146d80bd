/*
 * Carries a script's export from its arguments to files on disk. run() checks the keys, the path,
 * the type and the extension in that order, picks the pages, and hands them to the text, bitmap or
 * PDF exporter. The helpers above it turn an exporter's result into a count of files and report a
 * failure to the current script command. The bitmap branch also leaves its resolution in the
 * document's session.
 */
#include "storage/ScriptExportCommand.h"

#include "document/DocumentParts.h"
#include "document/PDFOrvelDocumentSession.h"
#include "imposition/OVImposingPDFDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/scripting/ScriptCommandErrors.h"
#include "platform/scripting/ScriptFourCharCode.h"
#include "storage/ScriptFilePath.h"
#include "storage/export/BitmapExporter.h"
#include "storage/export/ExplodeNaming.h"
#include "storage/export/PDFExporter.h"
#include "storage/export/TextExporter.h"

#include <QDir>
#include <QFileInfo>
#include <QJSValue>

namespace {

// Packs four characters into one number, the first in the highest byte: "xpPD" becomes 0x78705044.
// The array length of 5 counts the closing zero, so a literal of another length does not compile.
// The casts through quint8 keep a character above 127 from spreading its sign into the higher
// bytes.
constexpr quint32 code(const char (&text)[5])
{
    return quint32(quint8(text[0])) << 24 | quint32(quint8(text[1])) << 16 | quint32(quint8(text[2])) << 8 |
           quint32(quint8(text[3]));
}

const QStringList Keys = {QStringLiteral("to"),        QStringLiteral("pageRanges"), QStringLiteral("exportType"),
                          QStringLiteral("groupSize"), QStringLiteral("splitting"),  QStringLiteral("DPI")};

// A script may give the code as text or as a number. Text is passed on as it is; a value of
// another kind must convert to a number, else there is no code and run() reports the argument as
// invalid.
std::optional<quint32> codeFromScript(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QString)
        return fourCharCodeFromScript(QJSValue(value.toString()));
    bool number = false;
    const double n = value.toDouble(&number);
    return number ? fourCharCodeFromScript(QJSValue(n)) : std::nullopt;
}

void fail(ScriptExportCommand::Error error, const QString &key = {})
{
    ScriptCommandErrors::report(error, ScriptExportCommand::errorText(error, key));
}

// The error followed by the reason the export gave.
void failWithReason(ScriptExportCommand::Error error, const QString &reason)
{
    const QString text = ScriptExportCommand::errorText(error);
    ScriptCommandErrors::report(error, reason.isEmpty() ? text : text + QLatin1Char(' ') + reason);
}

// A missing plan counts as a failure without a reason, so the script then gets only the general
// text for the error. The count is returned after a failure too and covers whatever files the
// result lists.
int runPlan(std::optional<PDFExportPlan> plan, ScriptExportCommand::Error error)
{
    ExportProgress progress;
    const ExportResult result = plan ? plan->run(progress) : ExportResult{};
    if (!plan || !result.succeeded())
        failWithReason(error, result.errorMessage);
    return int(result.writtenFiles.size());
}

int explode(PDFExporter &exporter, const QString &destination, int pagesPerFile)
{
    const QFileInfo info(destination);
    // The exploded files get a folder of their own beside the destination: "/tmp/Book.pdf" gives
    // the folder "/tmp/Book" and the base path "/tmp/Book/Book pages.pdf". Only the last extension
    // is dropped, so "a.b.pdf" gives "a.b".
    const QString folder = info.path() + QLatin1Char('/') + info.completeBaseName();
    // mkpath also succeeds when the folder is already there, so a repeated export goes into the
    // same one.
    if (!QDir().mkpath(folder)) {
        fail(ScriptExportCommand::FolderFailed);
        return 0;
    }
    ExplodeNaming naming;
    naming.basePath = folder + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(" pages.pdf");
    naming.pagesPerFile = pagesPerFile;
    return runPlan(exporter.planExplode(naming), ScriptExportCommand::ExplodeFailed);
}

int exportPDF(DocumentParts &document, const OVPDFDocument &pages, const QString &destination,
              const QVariantMap &arguments)
{
    PDFExporter exporter(document, pages);
    // An absent or unreadable groupSize converts to 0, which together with negative numbers means
    // no grouping.
    const int groupSize = arguments.value(QStringLiteral("groupSize")).toInt();
    const bool splitting = arguments.value(QStringLiteral("splitting")).toBool();
    if (groupSize <= 0 && !splitting)
        return runPlan(exporter.planDocument(destination), ScriptExportCommand::SaveFailed) > 0 ? 1 : 0;
    int written = 0;
    // Both ways of dividing can be asked for in one call. They run one after the other and their
    // counts add up; a failure of the first is reported but does not keep the second from running.
    if (splitting)
        written += runPlan(exporter.planEvenOdd(destination), ScriptExportCommand::SaveFailed);
    if (groupSize > 0)
        written += explode(exporter, destination, groupSize);
    return written;
}

int exportBitmaps(DocumentParts &document, const OVPDFDocument &pages, const QString &destination,
                  PDFBitmapFormat format, const QVariantMap &arguments)
{
    // Negative numbers are raised to 0 first, because converting them from double to unsigned is
    // undefined. Fractions are cut off, so 150.9 becomes 150, while 0.5 becomes 0 and then 72 like
    // an absent value.
    const unsigned dotsPerInch = unsigned(std::max(0.0, arguments.value(QStringLiteral("DPI")).toDouble()));
    // The session keeps this value after the export; the exporter is given the same one below.
    document.session().exportBitmapDPIValue = dotsPerInch == 0 ? 72 : dotsPerInch;
    BitmapExporter exporter(document, pages);
    exporter.setFormat(format);
    exporter.setDotsPerInch(document.session().exportBitmapDPIValue);
    ExportProgress progress;
    const ExportResult result = exporter.exportPages(destination, progress);
    if (!result.succeeded())
        failWithReason(ScriptExportCommand::SaveFailed, result.errorMessage);
    return int(result.writtenFiles.size());
}

} // namespace

std::optional<ScriptExportCommand::Type> ScriptExportCommand::typeForCode(quint32 typeCode)
{
    using F = PDFBitmapFormat;
    const auto list = [](std::initializer_list<const char *> names) {
        QStringList result;
        for (const char *name : names)
            result.append(QString::fromLatin1(name));
        return result;
    };
    // Built once, at the first call. The row with neither a bitmap format nor the text mark is
    // PDF, which run() reaches after ruling out the other two; a new type must fit one of these
    // three branches.
    static const QList<Type> types = {
        {code("xpPD"), QStringLiteral("pdf"), list({"pdf"}), std::nullopt, false},
        {code("xpTF"), QStringLiteral("tiff"), list({"tiff", "tif", "TIFF", "TIF"}), F::TIFF, false},
        {code("xpBM"), QStringLiteral("bmp"), list({"bmp", "BMP"}), F::BMP, false},
        {code("xpGF"), QStringLiteral("gif"), list({"gif", "GIF"}), F::GIF, false},
        {code("xpJP"), QStringLiteral("jpg"), list({"jpg", "JPG", "JPEG", "jpeg"}), F::JPEG, false},
        {code("xpPG"), QStringLiteral("png"), list({"png", "PNG"}), F::PNG, false},
        {code("xpJ2"), QStringLiteral("jp2"), list({"JP2", "jp2"}), F::JPEG2000, false},
        {code("xpRT"), QStringLiteral("rtf"), list({"rtf", "RTF"}), std::nullopt, true},
        {code("xpPT"), QStringLiteral("txt"), list({"txt", "TXT"}), std::nullopt, true},
    };
    for (const Type &type : types)
        if (type.code == typeCode)
            return type;
    return std::nullopt;
}

std::optional<QString> ScriptExportCommand::destinationPath(const QString &path, const Type &type)
{
    // The suffix is what follows the last dot. "report" and "report." both have none and become
    // "report.pdf" for PDF, while "report v1.2" has the suffix "2" and is refused.
    const QString extension = QFileInfo(path).suffix();
    if (extension.isEmpty())
        return (path.endsWith(QLatin1Char('.')) ? path : path + QLatin1Char('.')) + type.extension;
    // The comparison is exact, so only the listed spellings pass: "PNG" is accepted for PNG, "Png"
    // is not.
    if (!type.acceptedExtensions.contains(extension))
        return std::nullopt;
    return path;
}

QList<int> ScriptExportCommand::pageIndexes(const QStringList &ranges, int pageCount)
{
    QList<int> indexes;
    for (const QString &range : ranges) {
        const QStringList ends = range.split(QLatin1Char('-'));
        // A single number has no second end to read, so lastRead starts true for it and last takes
        // the value of first.
        bool firstRead = false, lastRead = ends.size() == 1;
        const int first = ends.first().trimmed().toInt(&firstRead);
        const int last = ends.size() == 2 ? ends.last().trimmed().toInt(&lastRead) : first;
        // A range that cannot be read is skipped and the others still count: "-3" has an empty
        // first end, and "1-2-3" has too many.
        if (!firstRead || !lastRead || ends.size() > 2)
            continue;
        // Clamping the ends keeps a huge range from looping past the document: "2-9" in a document
        // of 4 pages gives the indexes 1, 2 and 3.
        for (int number = std::max(first, 1); number <= std::min(last, pageCount); ++number) {
            // Repeated pages are kept, but the list stops at the page count: with 3 pages, "1-2"
            // followed by "1-3" gives 0, 1, 0.
            if (indexes.size() == pageCount)
                return indexes;
            indexes.append(number - 1);
        }
    }
    return indexes;
}

QString ScriptExportCommand::errorText(Error error, const QString &key)
{
    const QString base = tr("An error occured while trying to export the master file");
    switch (error) {
    case InvalidArgument:
        return base + tr(": Invalid argument key \"%1\".").arg(key);
    case SaveFailed:
        return base + tr(": Failed to save file.");
    case NoDocument:
        return base + tr(": The requested PDF document does not exist.");
    case ExplodeFailed:
        return base + tr(" : Failed to save one or more exploded files.");
    case FolderFailed:
        return base + tr(" : Failed to create directory to hold exploded files.");
    }
    return base;
}

int ScriptExportCommand::run(DocumentParts &document, const QVariantMap &arguments)
{
    // Keys are checked before anything else, so a misspelt one ends the command before a file is
    // written.
    for (auto it = arguments.begin(); it != arguments.end(); ++it)
        if (!Keys.contains(it.key())) {
            fail(InvalidArgument, it.key());
            return 0;
        }
    const std::optional<QString> path = scriptFilePath(arguments.value(QStringLiteral("to")));
    if (!path) {
        ScriptCommandErrors::report(6, tr("Missing file argument."));
        return 0;
    }
    // The default is given as text, so it takes the same way through codeFromScript() as a
    // script's own value.
    const QVariant typeValue = arguments.value(QStringLiteral("exportType"), QStringLiteral("xpPD"));
    const std::optional<quint32> typeCode = codeFromScript(typeValue);
    const std::optional<Type> type = typeCode ? typeForCode(*typeCode) : std::nullopt;
    if (!type) {
        fail(InvalidArgument, QStringLiteral("exportType"));
        return 0;
    }
    const std::optional<QString> destination = destinationPath(*path, *type);
    if (!destination) {
        ScriptCommandErrors::report(6, tr("Invalid file extension for this file type."));
        return 0;
    }
    const OVPDFDocument &master = document.masterPDFDocument();
    // Text is taken from the master as a whole, so this branch returns before imposition and page
    // ranges come into play.
    if (type->isText) {
        const ExportResult result = TextExporter::saveDocumentText(master, *destination);
        if (result.succeeded())
            return 1;
        failWithReason(SaveFailed, result.errorMessage);
        return 0;
    }
    // Pages go out as shown: the sheet sides while the document is imposed.
    const OVPDFDocument &shown = document.imposedDocument() ? *document.imposedDocument() : master;
    // Owns the picked pages. The reference pages may point into it, so it has to live until the
    // export calls have returned.
    std::unique_ptr<OVPDFDocument> ranged;
    if (arguments.contains(QStringLiteral("pageRanges")))
        ranged = shown.documentOfPages(
            pageIndexes(arguments.value(QStringLiteral("pageRanges")).toStringList(), shown.pageCount()));
    const OVPDFDocument &pages = ranged ? *ranged : shown;
    // Checked before the bitmap branch, so an export without pages leaves the session's resolution
    // as it was.
    if (pages.pageCount() == 0) {
        fail(NoDocument);
        return 0;
    }
    if (type->bitmapFormat)
        return exportBitmaps(document, pages, *destination, *type->bitmapFormat, arguments);
    return exportPDF(document, pages, *destination, arguments);
}
