/*
 * Opens a file by its kind and turns the outcome into an OVOpenResult that reports opened,
 * cancelled or failed. readFromURL picks one reader by kind, and each reader fills the document it
 * is given and returns its own result. Work common to the kinds follows in readFromURL, and only
 * for an opened file: the default imposition, clearing the undo stack and marking resource files.
 * Images, texts, PDFs and legacy documents share editedResult, while a package keeps its own path.
 * One process-wide flag, set as each reader starts, remembers which sort of file came last.
 */
#include "storage/PDFOrvelDocumentInput.h"

#include "document/PDFOrvelDocument.h"
#include "foundation/OVContentHelpers.h"
#include "foundation/OVDefaultsKeys.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/NativePath.h"
#include "platform/core/RegularFile.h"
#include "platform/core/UserDefaults.h"
#include "storage/OVContentPages.h"
#include "storage/OVDocumentInputKind.h"
#include "storage/OVLegacyDocumentReader.h"
#include "storage/OVLinkedWatermarkSources.h"
#include "storage/OVPDFUnlocker.h"
#include "storage/OVPackagePath.h"
#include "storage/OVUnlockPrompt.h"
#include "storage/PDFOrvelPackageReader.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <atomic>

namespace {

// Shared by all inputs and set before reading is tried, so an attempt that fails or is cancelled
// changes it too. A file of unknown kind leaves it as it was.
std::atomic<bool> lastOpenedWasNonPDFOrvelDocument = false;

// The status needs no setting here, because a fresh result already counts as failed.
OVOpenResult failure(const QString &message)
{
    OVOpenResult result;
    result.errorMessage = message;
    return result;
}

// Carries no message, so callers tell a cancel from a failure by the status.
OVOpenResult cancelled()
{
    OVOpenResult result;
    result.status = OVOpenResult::Status::Cancelled;
    return result;
}

// As the user reads it: the name need not be UTF-8.
QString fileName(const QString &path)
{
    return NativePath::displayed(QFileInfo(path).fileName());
}

// NSString's path-extension removal: only the last extension goes.
QString withoutPathExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    // "report.v2.pdf" has its last dot at 9 and becomes "report.v2". A name that starts with its
    // only dot, such as ".profile" or "a/.b", stays whole, as does one without a dot.
    return dot > 0 && dot > slash + 1 ? name.left(dot) : name;
}

// A document of a single file is its settings archive: a few megabytes.
constexpr qint64 kLargestLegacyDocument = qint64(512) << 20;

// Returns an empty array on failure, with the reason in errorString, which must not be null.
QByteArray fileContents(const QString &path, QString *errorString)
{
    const RegularFile file = RegularFile::open(path);
    if (!file.isOpen()) {
        *errorString = file.errorString();
        return {};
    }
    // Checked before readAll, so an oversized file is never loaded into memory. The limit is 512 ×
    // 2^20 = 536,870,912 bytes, and a file of exactly that size still passes.
    if (file.size() > kLargestLegacyDocument) {
        *errorString =
            QCoreApplication::translate("PDFOrvelDocumentInput", "It is far larger than any document of this kind.");
        return {};
    }
    return file.readAll();
}

} // namespace

// The keyboard is asked when sourceName runs, not when the input is built, so the default rule
// follows the key's state at that moment.
PDFOrvelDocumentInput::PDFOrvelDocumentInput(const UserDefaults &defaults)
    : m_defaults(defaults),
      m_invertsSourceNameRule([] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); })
{
}

bool PDFOrvelDocumentInput::loadingNonPDFOrvelDocument()
{
    return lastOpenedWasNonPDFOrvelDocument;
}

OVOpenResult PDFOrvelDocumentInput::readFromURL(PDFOrvelDocument &document, const QString &path)
{
    document.setRuntimeFlag(OVRuntimeFlag::ReadingFromURL, 1);
    // Set for every kind at first; of the readers here, readPDF clears it.
    document.setRuntimeFlag(OVRuntimeFlag::OpenedFromNonPDFFile, 1);
    // Taken before the reader runs, so the mode applied afterwards is the one in force when
    // opening began.
    const int impositionMode = int(m_defaults.integerForKey(OVDefaultsKeys::ImpositionMode));
    OVOpenResult result;
    switch (OVDocumentInputKindOfFile(path)) {
    case OVDocumentInputKind::Image:
        result = readImage(document, path);
        break;
    case OVDocumentInputKind::Text:
        result = readText(document, path);
        break;
    case OVDocumentInputKind::PDF:
        result = readPDF(document, path);
        break;
    case OVDocumentInputKind::LegacyDocument:
        result = readLegacyDocument(document, path);
        break;
    case OVDocumentInputKind::Package:
        result = readPackage(document, path);
        break;
    case OVDocumentInputKind::Unknown:
        result = failure(tr("The document “%1” could not be opened. PDFOrvel Pro cannot open files of this type.")
                             .arg(fileName(path)));
        break;
    }
    if (result.status == OVOpenResult::Status::Opened) {
        // A package brings its own imposition; its reader has applied it.
        if (impositionMode != 0 && !document.runtimeFlag(OVRuntimeFlag::OpenedFromPDFOrvelFile))
            document.setImpositionMode(impositionMode);
        // Comes after the reading and the imposition change, so nothing either of them recorded
        // can be undone.
        document.undoManager().removeAllActions();
        result.fromResources = isResource(path);
    }
    // Reached on every outcome, since readers report failure by returning a result.
    document.setRuntimeFlag(OVRuntimeFlag::ReadingFromURL, 0);
    return result;
}

OVOpenResult PDFOrvelDocumentInput::editedResult(const QString &path) const
{
    OVOpenResult result;
    result.status = OVOpenResult::Status::Opened;
    result.fileURL = OVUniquePackagePath(path);
    result.edited = !isResource(path);
    return result;
}

bool PDFOrvelDocumentInput::isResource(const QString &path) const
{
    // With no folder set, no file counts as a resource.
    if (m_resourceFolder.isEmpty())
        return false;
    // The closing slash keeps sibling folders out: "/app/res/" does not match
    // "/app/resources/a.pdf".
    const QString folder = QDir::cleanPath(QFileInfo(m_resourceFolder).absoluteFilePath()) + QLatin1Char('/');
    return QFileInfo(path).absoluteFilePath().startsWith(folder);
}

OVOpenResult PDFOrvelDocumentInput::readImage(PDFOrvelDocument &document, const QString &path)
{
    lastOpenedWasNonPDFOrvelDocument = true;
    QString reason;
    // The page is made before the new master, so a failed image never reaches
    // setMasterPDFDocument.
    const std::shared_ptr<OVPDFPage> page = OVContentPages::createPageFromImageFile(document, path, &reason);
    if (!page)
        return failure(reason);
    auto master = std::make_unique<OVPDFDocument>();
    master->insertPageAtIndex(page, 0);
    master->setDirty(!isResource(path));
    document.setMasterPDFDocument(std::move(master));
    return editedResult(path);
}

OVOpenResult PDFOrvelDocumentInput::readText(PDFOrvelDocument &document, const QString &path)
{
    lastOpenedWasNonPDFOrvelDocument = true;
    bool stopped = false;
    // The callback notes the stop in a local variable, so a cancel can be told from a read that
    // failed. Without a progress function it always answers to go on.
    const OVLoadedContent content = OVContentFromURL(QUrl::fromLocalFile(path), [this, &stopped] {
        stopped = m_conversionProgress && !m_conversionProgress();
        return !stopped;
    });
    if (stopped)
        return cancelled();
    if (content.kind() != OVLoadedContent::Kind::AttributedString) {
        const QString reason = content.errorString().isEmpty() ? tr("Its text could not be read.") : content.errorString();
        return failure(tr("The document “%1” could not be opened. %2").arg(fileName(path), reason));
    }
    QTextDocument text;
    document.setMasterPDFDocument(std::make_unique<OVPDFDocument>());
    OVContentPages::TextInsertion inserted;
    // A null plain text, as opposed to an empty one, means the content is styled and goes through
    // a text document.
    if (content.plainText().isNull()) {
        QTextCursor(&text).insertFragment(content.attributedString());
        inserted =
            OVContentPages::insertPagesFromAttributedString(document, document, document, text, 0, m_textProgress);
    } else {
        inserted = OVContentPages::insertPagesFromPlainText(document, document, document, content.plainText(),
                                                            text.defaultFont(), 0, m_textProgress);
    }
    // Tested before the page count, so a cancel is not reported as a failure even when no page was
    // made.
    if (inserted.cancelled)
        return cancelled();
    if (inserted.pageCount == 0)
        return failure(tr("The document “%1” could not be opened. %2").arg(fileName(path), inserted.errorMessage));
    document.masterPDFDocument().setDirty(true);
    OVOpenResult result = editedResult(path);
    QStringList leftOut;
    if (!content.notice().isEmpty())
        leftOut.append(content.notice());
    if (inserted.cut)
        leftOut.append(tr("The text of “%1” makes more than %2 pages: only the first %2 were made, and the rest "
                          "of the text was left out.")
                           .arg(fileName(path))
                           .arg(inserted.pageCount));
    result.notice = leftOut.join(QLatin1Char(' '));
    return result;
}

OVOpenResult PDFOrvelDocumentInput::readPDF(PDFOrvelDocument &document, const QString &path)
{
    lastOpenedWasNonPDFOrvelDocument = true;
    document.setRuntimeFlag(OVRuntimeFlag::OpenedFromNonPDFFile, 0);
    QString reason;
    std::unique_ptr<OVPDFDocument> master = PDFDocument::makeWithURL<OVPDFDocument>(path, &reason);
    if (!master)
        return failure(tr("The document “%1” could not be opened. %2").arg(fileName(path), reason));
    // Past this check a locked PDF is sure to have a factory; calling an empty std::function would
    // throw.
    if (master->isLocked() && !m_unlockPromptFactory)
        return failure(tr("The document “%1” could not be opened. It needs a password.").arg(fileName(path)));
    if (master->isLocked()) {
        const std::unique_ptr<OVUnlockPrompt> prompt = m_unlockPromptFactory(fileName(path));
        OVPDFUnlocker::Result unlocked = OVPDFUnlocker::unlock(*master, *prompt);
        if (!unlocked.document) {
            // No document and no message together mean that the user gave up.
            if (unlocked.errorMessage.isEmpty())
                return cancelled();
            return failure(tr("The document “%1” could not be opened. %2").arg(fileName(path), unlocked.errorMessage));
        }
        master = std::move(unlocked.document);
    }
    // Worked out after unlocking, from the document that is kept, and then given to each page.
    const QString name = sourceName(*master, path);
    for (int index = 0; index < master->pageCount(); ++index) {
        if (const std::shared_ptr<OVPDFPage> page = master->orvelPageAtIndex(index))
            page->setSourceName(name);
    }
    // Read before the move below, which leaves master null.
    const bool encrypted = master->isEncrypted();
    master->setDirty(true);
    document.setMasterPDFDocument(std::move(master));
    document.adjustAllMediaBoxes();
    OVOpenResult result = editedResult(path);
    // An encrypted PDF opens as unchanged even outside the resource folder.
    result.edited = result.edited && !encrypted;
    return result;
}

// The title the file gives itself, unless the rule says the file's name;
// the file's name also when its title is missing or empty. A copy unlocked in memory has no
// file of its own and goes by the name of the file it was read from.
QString PDFOrvelDocumentInput::sourceName(const OVPDFDocument &master, const QString &path) const
{
    // The comparison acts as an exclusive or. A setting of 1 picks the file name, and inverting it
    // picks the title; with any other setting, inverting picks the file name.
    const bool useFileName =
        (m_defaults.integerForKey(OVDefaultsKeys::SourceNameSource) == 1) != m_invertsSourceNameRule();
    const QString title = master.documentAttributes().value(PDFDocumentTitleAttribute).toString();
    if (!useFileName && !title.isEmpty())
        return withoutPathExtension(title);
    const QString file = master.documentURL().isEmpty() ? path : master.documentURL();
    return NativePath::displayed(QFileInfo(file).completeBaseName());
}

OVOpenResult PDFOrvelDocumentInput::readLegacyDocument(PDFOrvelDocument &document, const QString &path)
{
    lastOpenedWasNonPDFOrvelDocument = false;
    QString reason;
    const QByteArray data = fileContents(path, &reason);
    if (data.isEmpty() || !OVLegacyDocumentReader::loadLegacyDocument(document, data, m_defaults, &reason))
        return failure(tr("The document “%1” could not be opened. %2").arg(fileName(path), reason));
    // Follows loading, because it works on the watermarks the document has by then.
    OVLinkedWatermarkSources::startWatching(document.watermarks(), document.prompt(), fileName(path), QString());
    document.masterPDFDocument().setDirty(true);
    return editedResult(path);
}

OVOpenResult PDFOrvelDocumentInput::readPackage(PDFOrvelDocument &document, const QString &path)
{
    lastOpenedWasNonPDFOrvelDocument = false;
    QString reason;
    // The leading colons reach the free function, which this member of the same name would
    // otherwise hide.
    if (!::readPackage(path, document, &reason))
        return failure(reason);
    OVOpenResult result;
    result.status = OVOpenResult::Status::Opened;
    result.fileURL = QFileInfo(path).absoluteFilePath();
    return result;
}
