#include "storage/PDFOrvelPackageReader.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/ArchiveError.h"
#include "platform/core/BackgroundJob.h"
#include "platform/core/KeyedUnarchiver.h"
#include "storage/PDFOrvelDocumentArchive.h"
#include "storage/PDFOrvelPackage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

} // namespace

bool readPackage(const QString &path, PDFOrvelDocument &document, QString *errorMessage)
{
    const QDir package(path);
    const QString name = QFileInfo(path).fileName();
    QFile archiveFile(package.filePath(PDFOrvelPackage::ArchiveName));
    if (!QFileInfo(path).isDir() || !archiveFile.open(QIODevice::ReadOnly))
        return fail(errorMessage, tr("The document “%1” could not be opened because its settings file “%2” is "
                                     "missing or cannot be read.")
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
    const QString masterPath = package.filePath(PDFOrvelPackage::MasterName);
    const bool hasMaster = QFileInfo::exists(masterPath);
    QString reason;
    // A master read with repairs is read as any PDF is: packages written
    // before masters were repaired hold their source's bytes as they were.
    const bool masterRead = hasMaster && master.loadFile(masterPath, &reason);
    try {
        parsing.wait();
        const std::unique_ptr<KeyedUnarchiver> unarchiver = std::move(*parsed);
        // A document without pages is saved without a master.
        const bool hasPages = unarchiver->containsValueForKey(QStringLiteral("sourcePageData:0"));
        if ((hasPages || hasMaster) && !masterRead)
            return fail(errorMessage, tr("The document “%1” could not be opened because its pages (“%2”) are "
                                         "missing or damaged.")
                                          .arg(name, PDFOrvelPackage::MasterName));
        // The imposition too keeps what was read (its sheets per signature).
        // The document shows its master while it reads, so that the settings
        // of the master (its display box) take.
        const ReadingScope reading(document);
        document.setImpositionMode(0);
        document.setImpositionMode(PDFOrvelDocumentArchive::restoreDocumentState(document, *unarchiver));
    } catch (const ArchiveError &error) {
        return fail(errorMessage, tr("The document “%1” could not be opened because its settings file “%2” is "
                                     "damaged. %3")
                                      .arg(name, PDFOrvelPackage::ArchiveName, error.message()));
    } catch (const std::exception &) {
        return fail(errorMessage, tr("The document “%1” could not be opened because its settings file “%2” is "
                                     "damaged.")
                                      .arg(name, PDFOrvelPackage::ArchiveName));
    }
    document.setRuntimeFlag(OVRuntimeFlag::OpenedFromNonPDFFile, 0);
    document.setRuntimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile, 1);
    document.masterPDFDocument().setDirty(false);
    document.undoManager().removeAllActions();
    return true;
}
