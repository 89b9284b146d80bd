#include "storage/PDFOrvelPackageSaveJob.h"

#include "document/DocumentParts.h"
#include "document/DocumentSignals.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/ArchiveError.h"
#include "platform/core/NativePath.h"
#include "platform/core/SaveFileFailure.h"
#include "platform/core/WritableFileTarget.h"
#include "platform/pdf/PDFPageWriteOverride.h"
#include "platform/pdf/PDFSource.h"
#include "platform/pdf/PDFWriteJob.h"
#include "storage/OVPackageStagingFolder.h"
#include "storage/PDFOrvelDocumentArchive.h"
#include "storage/PDFOrvelPackage.h"
#include "storage/PDFOrvelPackageIcon.h"
#include "storage/PackageFolderExchange.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <unistd.h>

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
std::unique_ptr<PDFWriteJob> previewJob(DocumentParts &document)
{
    const OVPDFDocument &master = document.masterPDFDocument();
    OVPDFDocument preview;
    // The master's delegate is its document.
    preview.setDelegate(master.delegate());
    for (int index = 0; index < std::min(2, master.pageCount()); ++index)
        preview.insertPageAtIndex(master.pageAtIndex(index)->copy(), index);
    auto job = preview.writeJob();
    preview.setDelegate(nullptr);
    return job;
}

QImage firstPageImage(const DocumentParts &document)
{
    const OVPDFDocument &master = document.masterPDFDocument();
    return master.pageCount() > 0 ? master.pageAtIndex(0)->thumbnailOfSize(kIconPageSize) : QImage();
}

// Empty when data is at path, whole; else why not.
QString writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return {};
    return saveFileFailure(file, errno);
}

// Why a package could not be written in folder, from the system's error.
QString folderFailure(const QString &folder, int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return tr("The folder “%1” does not exist.").arg(folder);
    case EACCES:
    case EPERM:
        return tr("You don’t have permission to write in the folder “%1”.").arg(folder);
    case EROFS:
        return tr("The folder “%1” is on a disk that cannot be written to.").arg(folder);
    case ENOSPC:
    case EDQUOT:
        return tr("The disk holding the folder “%1” is full.").arg(folder);
    default:
        return tr("The folder “%1” cannot be written to. %2")
            .arg(folder, QString::fromLocal8Bit(std::strerror(error)));
    }
}

// Where a save to path writes: through a symbolic link to where it leads,
// so that the package the link names is replaced, not the link (and the old
// package is never removed through it). Empty for a link that leads nowhere.
QString packagePathToWrite(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    return info.exists() ? info.canonicalFilePath() : QString();
}

// Why a package cannot be called as path says in its folder; empty when it
// can.
QString nameFailure(const QString &path)
{
    const QFileInfo target(path);
    const long longest = ::pathconf(NativePath::toBytes(target.absolutePath()).constData(), _PC_NAME_MAX);
    if (longest <= 0 || NativePath::toBytes(target.fileName()).size() <= longest)
        return {};
    return tr("The name “%1” is too long: a name in the folder “%2” holds at most %3 bytes.")
        .arg(NativePath::displayed(target.fileName()), NativePath::displayed(target.absolutePath()))
        .arg(longest);
}

// What a package holds, in the order a save inside it puts them in place:
// the settings last, as they describe the rest.
QStringList packageMembers()
{
    return {PDFOrvelPackage::MasterName, PDFOrvelPackage::QuickLookFolderName, PDFOrvelPackage::IconName,
            PDFOrvelPackage::DirectoryFileName, PDFOrvelPackage::ArchiveName};
}

// The names inside package that are none of its members, but except (the
// folder a save inside it writes into).
QStringList othersInPackage(const QString &package, const QString &except = {})
{
    const QStringList members = packageMembers();
    QStringList others;
    for (const QString &name : NativePath::entryNames(package)) {
        if (!members.contains(name) && name != except)
            others.append(name);
    }
    return others;
}

// Moves each of names from the folder from into the folder to, but where to
// holds that name already. Through the bytes of the paths: the package's own
// name need not be UTF-8.
void moveEntries(const QStringList &names, const QString &from, const QString &to)
{
    for (const QString &name : names) {
        const QString moved = to + QLatin1Char('/') + name;
        if (!NativePath::exists(moved))
            std::rename(NativePath::toBytes(from + QLatin1Char('/') + name).constData(),
                        NativePath::toBytes(moved).constData());
    }
}

struct SaveCancelled : std::runtime_error {
    SaveCancelled() : std::runtime_error("cancelled") {}
};

void stopIfCancelled(const PDFOrvelPackageSaveJob::Progress &progress)
{
    if (progress.cancelled && progress.cancelled())
        throw SaveCancelled();
}

void report(const PDFOrvelPackageSaveJob::Progress &progress, OVPackageSaveStep step)
{
    stopIfCancelled(progress);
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

std::unique_ptr<PDFOrvelPackageSaveJob> PDFOrvelPackageSaveJob::capture(DocumentParts &document, const QString &path,
                                                                        QString *errorMessage)
{
    std::unique_ptr<PDFOrvelPackageSaveJob> job(new PDFOrvelPackageSaveJob);
    job->m_path = packagePathToWrite(path);
    if (job->m_path.isEmpty()) {
        fail(errorMessage, tr("“%1” is a link to something that does not exist. Save the document elsewhere.")
                               .arg(QFileInfo(path).fileName()));
        return nullptr;
    }
    if (const QString refusal = nameFailure(job->m_path); !refusal.isEmpty()) {
        fail(errorMessage, refusal);
        return nullptr;
    }
    // A package replaces a package or a file, never a pipe or a device.
    if (const QFileInfo target(job->m_path); !target.isDir()) {
        if (const QString refusal = writableFileTargetError(job->m_path); !refusal.isEmpty()) {
            fail(errorMessage, refusal);
            return nullptr;
        }
    }
    OVPDFDocument &master = document.masterPDFDocument();
    // The icon is drawn by a render process, which starts while the archive
    // is captured.
    if (master.pageCount() > 0)
        master.pageAtIndex(0)->source()->prepareRendering();
    emit document.documentSignals().willSave();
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
        OVPackageStagingFolder::removeStale(target.absolutePath(), target.fileName());
        OVPackageStagingFolder beside(target.absolutePath(), target.fileName());
        if (beside.isValid())
            return replaceWhole(beside, progress, errorMessage);
        // A package in a folder the user cannot write to is saved inside
        // itself, one member at a time.
        if ((beside.error() == EACCES || beside.error() == EPERM) && target.isDir() && !target.isSymLink())
            return replaceMembers(progress, errorMessage);
        return fail(errorMessage, folderFailure(target.absolutePath(), beside.error()));
    } catch (const std::exception &error) {
        return fail(errorMessage, QString::fromUtf8(error.what()));
    }
}

bool PDFOrvelPackageSaveJob::replaceWhole(const OVPackageStagingFolder &folder, const Progress &progress,
                                          QString *errorMessage)
{
    if (!QFile::setPermissions(folder.path(), packagePermissions(m_path)))
        return fail(errorMessage, folderFailure(QFileInfo(m_path).absolutePath(), EACCES));
    if (!writePackage(folder.path(), progress, errorMessage))
        return false;
    report(progress, OVPackageSaveStep::Exchange);
    // Once exchanged, the staging folder's place holds the old package,
    // which goes with it (a file the user chose to replace too), once the
    // user's own files are out of it when they are to stay.
    if (!PackageFolderExchange::exchange(folder.path(), m_path, errorMessage))
        return false;
    if (m_keepsFilesOfUser)
        moveEntries(othersInPackage(folder.path()), folder.path(), m_path);
    return true;
}

// The new package is written whole into a staging folder inside the old
// one, which keeps all its members until then; each member then takes the
// place of its old version in one step, the settings last, and the old
// versions go with the staging folder. Files of the user's own inside the
// package stay when they are to, else go with it too.
bool PDFOrvelPackageSaveJob::replaceMembers(const Progress &progress, QString *errorMessage)
{
    const QString package = m_path;
    OVPackageStagingFolder::removeStale(package, QFileInfo(package).fileName());
    const OVPackageStagingFolder folder(package, QFileInfo(package).fileName());
    if (!folder.isValid())
        return fail(errorMessage, folderFailure(package, folder.error()));
    if (!writePackage(folder.path(), progress, errorMessage))
        return false;
    report(progress, OVPackageSaveStep::Exchange);
    const QDir written(folder.path());
    for (const QString &member : packageMembers()) {
        const QString newPath = written.filePath(member);
        const QString oldPath = QDir(package).filePath(member);
        const bool isNew = QFileInfo::exists(newPath);
        if (!isNew && !QFileInfo::exists(oldPath) && !QFileInfo(oldPath).isSymLink())
            continue;
        // A member the new package lacks moves into the staging folder.
        if (!(isNew ? PackageFolderExchange::exchange(newPath, oldPath, errorMessage)
                    : PackageFolderExchange::exchange(oldPath, newPath, errorMessage)))
            return false;
    }
    if (!m_keepsFilesOfUser)
        moveEntries(othersInPackage(package, QFileInfo(folder.path()).fileName()), package, folder.path());
    return true;
}

bool PDFOrvelPackageSaveJob::writePackage(const QString &folder, const Progress &progress, QString *errorMessage)
{
    const QDir package(folder);
    report(progress, OVPackageSaveStep::Archive);
    if (const QString reason = writeFile(package.filePath(PDFOrvelPackage::ArchiveName), m_archive);
        !reason.isEmpty())
        return fail(errorMessage, tr("Failed to write the data support file to disk.") + QLatin1Char(' ') + reason);
    report(progress, OVPackageSaveStep::Icon);
    // The icon is an extra: a package without one is still whole.
    PDFOrvelPackageIcon::writeIcon(m_icon, folder);
    if (!m_master)
        return true;
    report(progress, OVPackageSaveStep::Master);
    m_master->setPageProgress([&progress, count = m_masterPageCount](int index, bool done) {
        stopIfCancelled(progress);
        if (progress.page)
            progress.page(index, count, done);
    });
    m_master->setWriteProgress([&progress](int percent) {
        stopIfCancelled(progress);
        if (progress.written)
            progress.written(percent);
    });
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
