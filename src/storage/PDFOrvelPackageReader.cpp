#include "storage/PDFOrvelPackageReader.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/ArchiveError.h"
#include "platform/core/BackgroundJob.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/core/NativePath.h"
#include "platform/core/RegularFile.h"
#include "storage/OVLinkedWatermarkSources.h"
#include "storage/PDFOrvelDocumentArchive.h"
#include "storage/PDFOrvelPackage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFOrvelPackageReader", text);
}

bool fail(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
    return false;
}

// Marks the document as being read while it lives.
class ReadingScope
{
public:
    explicit ReadingScope(PDFOrvelDocument &document) : m_document(document)
    {
        m_document.setRuntimeFlag(OVRuntimeFlag::ReadingFromURL, 1);
    }
    ~ReadingScope() { m_document.setRuntimeFlag(OVRuntimeFlag::ReadingFromURL, 0); }
    ReadingScope(const ReadingScope &) = delete;
    ReadingScope &operator=(const ReadingScope &) = delete;

private:
    PDFOrvelDocument &m_document;
};

// A document's settings are a few megabytes even with pictures in them;
// beyond this a file is not settings, and reading it would only fill memory.
constexpr qint64 kLargestArchive = qint64(512) << 20;

// Where a reader looks for a PDF's header and for the end of its last
// cross-reference section; a master without both is damaged, and telling so
// from a few bytes spares reading a file of any length.
constexpr qint64 kHeaderWindow = 1024;
constexpr qint64 kTrailerWindow = 1054;

bool looksWhole(const RegularFile &file)
{
    return file.isOpen() && file.read(0, kHeaderWindow).contains("%PDF-")
           && file.read(std::max<qint64>(0, file.size() - kTrailerWindow), kTrailerWindow).contains("startxref");
}

} // namespace

bool readPackage(const QString &path, PDFOrvelDocument &document, QString *errorMessage)
{
    const QString name = NativePath::displayed(QFileInfo(path).fileName());
    const auto unreadable = [&](const QString &reason) {
        return fail(errorMessage, tr("The document “%1” could not be opened because its settings file “%2” is "
                                     "missing or cannot be read. %3")
                                      .arg(name, PDFOrvelPackage::ArchiveName, reason)
                                      .trimmed());
    };
    if (!NativePath::isFolder(path))
        return unreadable(QString());
    const RegularFile archiveFile = RegularFile::openInFolder(path, PDFOrvelPackage::ArchiveName);
    if (!archiveFile.isOpen())
        return unreadable(archiveFile.errorString());
    if (archiveFile.size() > kLargestArchive)
        return fail(errorMessage, tr("The document “%1” could not be opened because its settings file “%2” is "
                                     "far larger than any document’s settings.")
                                      .arg(name, PDFOrvelPackage::ArchiveName));
    const QByteArray archive = archiveFile.readAll();
    // The settings are parsed while the master is read: neither needs the
    // other until both are there.
    auto parsed = std::make_shared<std::unique_ptr<KeyedUnarchiver>>();
    BackgroundJob parsing([archive, parsed](const BackgroundJob::Context &) {
        *parsed = std::make_unique<KeyedUnarchiver>(archive);
    });
    parsing.start();
    OVPDFDocument &master = document.masterPDFDocument();
    const RegularFile masterFile = RegularFile::openInFolder(path, PDFOrvelPackage::MasterName);
    const bool hasMaster = masterFile.status() != RegularFile::Status::Missing;
    // A master read with repairs is read as any PDF is: packages written
    // before masters were repaired hold their source's bytes as they were.
    const QString masterPath = QDir(path).filePath(PDFOrvelPackage::MasterName);
    const bool masterRead = hasMaster && looksWhole(masterFile)
                            && master.loadDataOfFile(masterFile.readAll(), masterPath);
    OVImpositionTemplateMatching::Choice imposition;
    try {
        parsing.wait();
        const std::unique_ptr<KeyedUnarchiver> unarchiver = std::move(*parsed);
        // A document without pages is saved without a master.
        const bool hasPages = unarchiver->containsValueForKey(QStringLiteral("sourcePageData:0"));
        if ((hasPages || hasMaster) && !masterRead)
            return fail(errorMessage, tr("The document “%1” could not be opened because its pages (“%2”) are "
                                         "missing or damaged. %3")
                                          .arg(name, PDFOrvelPackage::MasterName, masterFile.errorString())
                                          .trimmed());
        // The imposition too keeps what was read (its sheets per signature).
        // The document shows its master while it reads, so that the settings
        // of the master (its display box) take.
        const ReadingScope reading(document);
        document.setImpositionMode(0);
        imposition = PDFOrvelDocumentArchive::restoreDocumentState(document, *unarchiver);
        if (!imposition.imported)
            document.setImpositionMode(imposition.mode);
    } catch (const ArchiveError &error) {
        return fail(errorMessage, tr("The document “%1” could not be opened because its settings file “%2” is "
                                     "damaged. %3")
                                      .arg(name, PDFOrvelPackage::ArchiveName, error.message()));
    } catch (const std::exception &) {
        return fail(errorMessage, tr("The document “%1” could not be opened because its settings file “%2” is "
                                     "damaged.")
                                      .arg(name, PDFOrvelPackage::ArchiveName));
    }
    if (imposition.imported) {
        const ReadingScope reading(document);
        document.setImpositionMode(document.importImpositionTemplate(imposition.imported));
    }
    document.setRuntimeFlag(OVRuntimeFlag::OpenedFromNonPDFFile, 0);
    document.setRuntimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile, 1);
    OVLinkedWatermarkSources::startWatching(document.watermarks(), document.prompt(), name, path);
    document.masterPDFDocument().setDirty(false);
    document.undoManager().removeAllActions();
    return true;
}
