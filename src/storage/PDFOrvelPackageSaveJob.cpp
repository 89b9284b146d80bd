#include "storage/PDFOrvelPackageSaveJob.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/ArchiveError.h"
#include "platform/pdf/PDFPageGeometry.h"
#include "platform/pdf/PDFSource.h"
#include "platform/pdf/PDFWriteJob.h"
#include "storage/FormValuesScopeGuard.h"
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
#include <optional>
#include <stdexcept>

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

// The master as the package stores it while it is captured: pages in their
// unrotated form with their first boxes, drawing their PDF content alone.
// Everything is put back when it goes.
class MasterWritingForm
{
public:
    explicit MasterWritingForm(OVPDFDocument &master)
        : m_master(master)
    {
        m_master.setDoNotDrawPDFOrvelObjects(true);
        for (int index = 0; index < m_master.pageCount(); ++index) {
            const auto page = m_master.orvelPageAtIndex(index);
            m_saved.push_back(page ? std::optional(page->derotateForWritingToDisk()) : std::nullopt);
        }
    }
    ~MasterWritingForm()
    {
        for (int index = 0; index < int(m_saved.size()); ++index) {
            const auto page = m_master.orvelPageAtIndex(index);
            if (page && m_saved[size_t(index)])
                page->rotateFromArrayValues(*m_saved[size_t(index)]);
        }
        m_master.setDoNotDrawPDFOrvelObjects(false);
    }
    MasterWritingForm(const MasterWritingForm &) = delete;
    MasterWritingForm &operator=(const MasterWritingForm &) = delete;

private:
    OVPDFDocument &m_master;
    std::vector<std::optional<PDFPageGeometry>> m_saved;
};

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
    const FormValuesScopeGuard formValues(master);
    try {
        job->m_archive = PDFOrvelDocumentArchive::archivedDocumentState(document);
    } catch (const ArchiveError &error) {
        fail(errorMessage, tr("Failed to write the data support file to disk.") + QLatin1Char(' ') + error.message());
        return nullptr;
    }
    job->m_masterPageCount = master.pageCount();
    if (master.pageCount() > 0) {
        const MasterWritingForm writingForm(master);
        QString reason;
        job->m_master = master.writeJob({{PDFDocumentKeepStoredFileOption, true}}, &reason);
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
    m_master->setPageProgress([&progress, count = m_masterPageCount](int index, bool done) {
        stopIfCancelled(progress);
        if (progress.page)
            progress.page(index, count, done);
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
