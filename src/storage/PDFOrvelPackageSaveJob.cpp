#include "storage/PDFOrvelPackageSaveJob.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/ArchiveError.h"
#include "platform/pdf/PDFPageWriteOverride.h"
#include "platform/pdf/PDFSource.h"
#include "platform/pdf/PDFWriteJob.h"
#include "storage/PDFOrvelDocumentArchive.h"
#include "storage/PDFOrvelPackage.h"
#include "storage/PDFOrvelPackageIcon.h"
#include "storage/PackageFolderExchange.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <exception>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFOrvelPackageSaveJob", text);
}

bool fail(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
    return false;
}

// The size the icon draws the first page at.
constexpr QSize kIconPageSize(256, 256);

// The master as the package stores it: pages in the form their file gave
// them, drawing their PDF content alone; the pages keep the user's.
PDFPageWriteOverrides masterWritingForm(const OVPDFDocument &master)
{
    PDFPageWriteOverrides overrides(size_t(master.pageCount()));
    for (int index = 0; index < master.pageCount(); ++index) {
        PDFPageWriteOverride &override = overrides[size_t(index)];
        override.contentOnly = true;
        if (const auto page = master.orvelPageAtIndex(index))
            override.geometry = page->geometryForWritingToDisk();
    }
    return overrides;
}

// Copies of the first two pages of the master as the user sees them.
std::unique_ptr<PDFWriteJob> previewJob(PDFOrvelDocument &document)
{
    const OVPDFDocument &master = document.masterPDFDocument();
    OVPDFDocument preview;
    preview.setDelegate(&document);
    for (int index = 0; index < std::min(2, master.pageCount()); ++index)
        preview.insertPageAtIndex(master.pageAtIndex(index)->copy(), index);
    auto job = preview.writeJob();
    preview.setDelegate(nullptr);
    return job;
}

QImage firstPageImage(const PDFOrvelDocument &document)
{
    const OVPDFDocument &master = document.masterPDFDocument();
    return master.pageCount() > 0 ? master.pageAtIndex(0)->thumbnailOfSize(kIconPageSize) : QImage();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

void report(const PDFOrvelPackageSaveJob::Progress &progress, OVPackageSaveStep step)
{
    if (progress.step)
        progress.step(step);
}

// A package keeps the permissions of the one it replaces; a new one gets
// those of a new folder.
QFile::Permissions packagePermissions(const QString &path)
{
    const QFileInfo existing(path);
    if (existing.isDir())
        return existing.permissions();
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
           | QFile::ReadOther | QFile::ExeOther;
}

} // namespace

PDFOrvelPackageSaveJob::~PDFOrvelPackageSaveJob() = default;

std::unique_ptr<PDFOrvelPackageSaveJob> PDFOrvelPackageSaveJob::capture(PDFOrvelDocument &document,
                                                                        const QString &path, QString *errorMessage)
{
    std::unique_ptr<PDFOrvelPackageSaveJob> job(new PDFOrvelPackageSaveJob);
    job->m_path = QFileInfo(path).absoluteFilePath();
    OVPDFDocument &master = document.masterPDFDocument();
    // The icon is drawn by a render process, which starts while the archive
    // is captured.
    if (master.pageCount() > 0)
        master.pageAtIndex(0)->source()->prepareRendering();
    try {
        job->m_archive = PDFOrvelDocumentArchive::archivedDocumentState(document);
    } catch (const ArchiveError &error) {
        fail(errorMessage, tr("Failed to write the data support file to disk.") + QLatin1Char(' ') + error.message());
        return nullptr;
    }
    job->m_masterPageCount = master.pageCount();
    if (master.pageCount() > 0) {
        QString reason;
        job->m_master =
            master.writeJob({{PDFDocumentKeepStoredFileOption, true}}, &reason, masterWritingForm(master));
        if (!job->m_master) {
            fail(errorMessage, tr("Failed to write the master document to disk.") + QLatin1Char(' ') + reason);
            return nullptr;
        }
    }
    // Drawn once the master is captured: drawing reads the annotations of the
    // first page, and a file whose annotations are unread is written as it is.
    job->m_icon = PDFOrvelPackageIcon::iconImage(firstPageImage(document));
    if (master.pageCount() > 0) {
        job->m_preview = previewJob(document);
        // The preview's pages are the master's: read once, for both.
        const auto opened = PDFWriteJob::makeOpenedSources();
        job->m_master->setOpenedSources(opened);
        job->m_preview->setOpenedSources(opened);
    }
    return job;
}

bool PDFOrvelPackageSaveJob::run(const Progress &progress, QString *errorMessage)
{
    try {
        report(progress, OVPackageSaveStep::Folder);
        const QFileInfo target(m_path);
        QTemporaryDir folder(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".saving-XXXXXX"));
        if (!folder.isValid() || !QFile::setPermissions(folder.path(), packagePermissions(m_path)))
            return fail(errorMessage, tr("The folder “%1” cannot be written to.").arg(target.absolutePath()));
        if (!writePackage(folder.path(), progress, errorMessage))
            return false;
        report(progress, OVPackageSaveStep::Exchange);
        // Once exchanged, the temporary folder's place holds the old package,
        // which goes with it (a file the user chose to replace too).
        if (!PackageFolderExchange::exchange(folder.path(), m_path, errorMessage))
            return false;
        if (!QFileInfo(folder.path()).isDir())
            QFile::remove(folder.path());
        return true;
    } catch (const std::exception &error) {
        return fail(errorMessage, QString::fromUtf8(error.what()));
    }
}

bool PDFOrvelPackageSaveJob::writePackage(const QString &folder, const Progress &progress, QString *errorMessage)
{
    const QDir package(folder);
    report(progress, OVPackageSaveStep::Archive);
    if (!writeFile(package.filePath(PDFOrvelPackage::ArchiveName), m_archive))
        return fail(errorMessage, tr("Failed to write the data support file to disk."));
    report(progress, OVPackageSaveStep::Icon);
    // The icon is an extra: a package without one is still whole.
    PDFOrvelPackageIcon::writeIcon(m_icon, folder);
    if (!m_master)
        return true;
    report(progress, OVPackageSaveStep::Master);
    if (progress.page) {
        m_master->setPageProgress(
            [&progress, count = m_masterPageCount](int index, bool done) { progress.page(index, count, done); });
    }
    QString reason;
    if (!m_master->runToFile(package.filePath(PDFOrvelPackage::MasterName), &reason))
        return fail(errorMessage, tr("Failed to write the master document to disk.") + QLatin1Char(' ') + reason);
    report(progress, OVPackageSaveStep::Preview);
    // The preview is an extra too.
    if (m_preview && package.mkpath(PDFOrvelPackage::QuickLookFolderName))
        m_preview->runToFile(package.filePath(PDFOrvelPackage::QuickLookFolderName + QLatin1Char('/')
                                              + PDFOrvelPackage::PreviewName));
    return true;
}
