#include "PDFDocument.h"

#include <QCoreApplication>
#include <QDateTime>

#include "PDFAction.h"
#include "PDFAnnotation.h"
#include "PDFAnnotationCopies.h"
#include "private/PDFAnnotationOrigin.h"
#include "private/PDFAnnotationWriter.h"
#include "PDFAnnotationPopup.h"
#include "PDFDestination.h"
#include "PDFOutline.h"
#include "PDFPage.h"
#include "PDFPageGeometry.h"
#include "PDFPasswordEncoding.h"
#include "PDFSource.h"
#include "PDFWriteJob.h"
#include "private/PDFWrittenNames.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <map>
#include <set>
#include <optional>
#include <vector>

namespace {

bool allowed(const QVariantMap &options, const QString &key)
{
    return options.value(key, true).toBool();
}

int encryptionRevision(const QVariantMap &options)
{
    return options.value(PDFDocumentEncryptionKeyLengthOption, 256).toInt() == 128 ? 4 : 6;
}

// The password under key as the chosen encryption stores it; nothing when it
// cannot be stored so, or when nothing is left of a password that was typed.
std::optional<std::string> storedPassword(const QVariantMap &options, const QString &key)
{
    const QString typed = options.value(key).toString();
    const std::optional<QByteArray> bytes = PDFPasswordEncoding::encoded(typed, encryptionRevision(options));
    if (!bytes || (bytes->isEmpty() && !typed.isEmpty()))
        return std::nullopt;
    return bytes->toStdString();
}

// Why a password cannot be stored with the chosen encryption; null when both
// can.
QString passwordProblem(const QVariantMap &options)
{
    if (storedPassword(options, PDFDocumentUserPasswordOption)
        && storedPassword(options, PDFDocumentOwnerPasswordOption))
        return {};
    if (encryptionRevision(options) <= 4)
        return QCoreApplication::translate("PDFDocument",
                                           "The password contains characters that 128-bit encryption cannot hold. "
                                           "Choose 256-bit encryption, or another password.");
    return QCoreApplication::translate("PDFDocument",
                                       "The password contains characters that cannot be used in a password, such as "
                                       "control characters or right-to-left text mixed with left-to-right text.");
}

bool asksForEncryption(const QVariantMap &options)
{
    return !storedPassword(options, PDFDocumentUserPasswordOption).value().empty()
           || !storedPassword(options, PDFDocumentOwnerPasswordOption).value().empty();
}

void applyEncryption(QPDFWriter &writer, const QVariantMap &options)
{
    if (!asksForEncryption(options))
        return;
    const std::string user = storedPassword(options, PDFDocumentUserPasswordOption).value();
    std::string owner = storedPassword(options, PDFDocumentOwnerPasswordOption).value();
    if (owner.empty())
        owner = user;
    const bool print = allowed(options, PDFDocumentAllowsPrintingOption);
    const bool copy = allowed(options, PDFDocumentAllowsCopyingOption);
    const qpdf_r3_print_e printing = print ? qpdf_r3p_full : qpdf_r3p_none;
    if (encryptionRevision(options) == 4)
        writer.setR4EncryptionParametersInsecure(user.c_str(), owner.c_str(), true, copy, true, true, true, true,
                                                 printing, true, true);
    else
        writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), true, copy, true, true, true, true, printing,
                                         true);
}

// The job's own copy of an outline item and its descendants; destinations
// to pages not written lose their page.
std::shared_ptr<PDFOutline> outlineCopy(const PDFOutline &item, const std::set<const PDFPage *> &written)
{
    auto copy = std::make_shared<PDFOutline>();
    copy->setLabel(item.label());
    copy->setIsOpen(item.isOpen());
    if (const auto destination = item.destination()) {
        const auto page = destination->page();
        if (page && written.count(page.get()))
            copy->setDestination(std::make_shared<PDFDestination>(*destination));
    }
    if (item.action())
        copy->setAction(item.action()->copy());
    for (int index = 0; index < item.numberOfChildren(); ++index)
        copy->insertChildAtIndex(outlineCopy(*item.childAtIndex(index), written), index);
    return copy;
}

void addOrigin(PDFWriteJob::Page &page, const std::shared_ptr<PDFAnnotation> &copy, const PDFAnnotation &original)
{
    const auto &origin = original.origin();
    if (!origin || !origin->source())
        return;
    PDFWriteJob::AnnotationOrigin reference;
    reference.annotation = copy;
    reference.source = origin->source();
    QPDFObjectHandle dictionary = origin->dictionary();
    if (dictionary.isIndirect()) {
        reference.object = dictionary.getObjectID();
        reference.generation = dictionary.getGeneration();
    } else {
        reference.direct = PDFWrittenNames::syntax(dictionary);
    }
    page.origins.push_back(std::move(reference));
}

// Whether annotation is written as the object of an earlier listing of the
// same object that is as read too: an action can be changed in place, where
// the annotation does not see it, so one holding an action is compared as
// written instead.
bool standsForEarlierListing(const PDFAnnotation &annotation)
{
    return annotation.isAsRead() && !annotation.mouseUpAction() && PDFAnnotationWriter::sharesWrittenObject(annotation);
}

// Copies of the page's annotations for the job, as they are. Listings of one
// object that are as read are one copy listed again: the job writes that
// copy once, as the one object they are.
void captureAnnotations(PDFWriteJob::Page &page, const PDFPage &original)
{
    const auto annotations = original.annotations();
    QList<std::shared_ptr<PDFAnnotation>> distinct;
    std::vector<qsizetype> copyAt;
    copyAt.reserve(size_t(annotations.size()));
    std::map<const PDFAnnotationOrigin *, qsizetype> asRead;
    for (const auto &annotation : annotations) {
        if (standsForEarlierListing(*annotation)) {
            const auto [earlier, first] = asRead.try_emplace(annotation->origin().get(), distinct.size());
            if (!first) {
                copyAt.push_back(earlier->second);
                continue;
            }
        }
        copyAt.push_back(distinct.size());
        distinct.append(annotation);
    }
    const auto copies = PDFAnnotationCopies::duplicates(distinct);
    for (const qsizetype index : copyAt)
        page.annotations.append(copies[index]);
    for (qsizetype index = 0; index < distinct.size(); ++index) {
        const auto &copy = copies[index];
        addOrigin(page, copy, *distinct[index]);
        const std::shared_ptr<PDFAnnotation> popup = distinct[index]->popup();
        if (popup && !annotations.contains(popup) && copy->popup())
            addOrigin(page, copy->popup(), *popup);
    }
}

// What a file says of a page's boxes and rotation: read with every other
// page in one pass where the file's page tree allows.
PDFPageGeometry fileGeometry(const PDFSource &source, int index)
{
    const std::optional<std::vector<PDFPageGeometry>> &all = source.pageGeometries();
    return all ? all->at(size_t(index)) : PDFPageGeometry::read(source, index);
}

const PDFPageWriteOverride &overrideAt(const PDFPageWriteOverrides &overrides, size_t index)
{
    static const PDFPageWriteOverride none;
    return index < overrides.size() ? overrides[index] : none;
}

QRectF writtenBounds(const PDFPage &page, const PDFPageWriteOverride &override, PDFDisplayBox box)
{
    return override.geometry ? override.geometry->boundsForBox(box) : page.boundsForBox(box);
}

int writtenRotation(const PDFPage &page, const PDFPageWriteOverride &override)
{
    return override.geometry ? override.geometry->rotation() : page.rotation();
}

} // namespace

void PDFDocument::readGeometryOfEveryPage() const
{
    for (const auto &page : m_pages) {
        if (!page->m_geometry)
            page->m_geometry = std::make_unique<PDFPageGeometry>(fileGeometry(*page->source(), page->sourcePageIndex()));
    }
}

std::unique_ptr<PDFWriteJob> PDFDocument::writeJob(const QVariantMap &options, QString *errorMessage,
                                                   const PDFPageWriteOverrides &overrides) const
{
    if (m_locked) {
        if (errorMessage)
            *errorMessage = tr("The document is locked. Unlock it with its password before saving it.");
        return nullptr;
    }
    if (const QString problem = passwordProblem(options); !problem.isNull()) {
        if (errorMessage)
            *errorMessage = problem;
        return nullptr;
    }
    PDFWriteJob::Contents contents;
    contents.primary = m_source;
    contents.info = m_attributes;
    if (options.contains(PDFDocumentTitleOption))
        contents.info.insert(PDFDocumentTitleAttribute, options.value(PDFDocumentTitleOption));
    // The program named as the creator is the one writing the file: its
    // producer, changing it now.
    if (options.contains(PDFDocumentCreatorOption)) {
        contents.info.insert(PDFDocumentCreatorAttribute, options.value(PDFDocumentCreatorOption));
        contents.info.insert(PDFDocumentProducerAttribute, options.value(PDFDocumentCreatorOption));
        contents.info.insert(PDFDocumentModificationDateAttribute, QDateTime::currentDateTime());
    }
    contents.configureWriter = [options](QPDFWriter &writer) { applyEncryption(writer, options); };
    // Nothing to capture: the source's pages are not even looked up, which
    // in a long file means reading most of its objects.
    if (isSourceAsRead(overrides)) {
        contents.primaryAsRead = true;
        contents.primaryInfoAsRead = isSourceInfo(contents.info);
        // An encrypted file is written decrypted, and a file whose header
        // is not at its start is written so that every reader finds it.
        contents.primaryAsStored = options.value(PDFDocumentKeepStoredFileOption).toBool()
                                   && contents.primaryInfoAsRead && !asksForEncryption(options)
                                   && !m_source->isEncrypted() && m_source->data().startsWith("%PDF");
        return std::make_unique<PDFWriteJob>(std::move(contents));
    }
    readGeometryOfEveryPage();
    std::set<const PDFPage *> written;
    // Pages whose annotations nobody read are written with them as they are,
    // unless a form's field tree must be rebuilt or the page is shown twice.
    // A page of another file is written so only when that file has no other
    // page: pages copied from another file one by one lose what leads from
    // one to another, so its links must be made to lead to the written pages
    // and those to a page left out must be left out. For the same reason a
    // page of the document's own file is written so only while every page
    // of that file is, and no page of a file whose page was replaced is:
    // its links may lead to the replacement.
    std::set<const PDFSource *> replaced;
    for (const auto &[shown, former] : m_replacedSourcePages)
        replaced.insert(shown.first);
    std::map<const PDFSource *, bool> hasForm;
    std::map<std::pair<const PDFSource *, int>, int> shown;
    std::set<int> shownOfOwnFile;
    for (const auto &original : m_pages) {
        const PDFSource *source = original->source().get();
        if (!hasForm.count(source))
            hasForm[source] = source->qpdf().getRoot().hasKey("/AcroForm");
        ++shown[{source, original->sourcePageIndex()}];
        if (source == m_source.get())
            shownOfOwnFile.insert(original->sourcePageIndex());
    }
    const bool showsWholeOwnFile = m_source && int(shownOfOwnFile.size()) == m_source->pageCount();
    for (size_t index = 0; index < m_pages.size(); ++index) {
        const std::shared_ptr<PDFPage> &original = m_pages[index];
        const PDFPageWriteOverride &override = overrideAt(overrides, index);
        PDFWriteJob::Page page;
        page.identity = original;
        page.source = original->source();
        page.sourceIndex = original->sourcePageIndex();
        for (PDFDisplayBox box : {PDFDisplayBox::Media, PDFDisplayBox::Crop, PDFDisplayBox::Bleed,
                                  PDFDisplayBox::Trim, PDFDisplayBox::Art})
            page.boxes[size_t(box)] = writtenBounds(*original, override, box);
        page.rotation = writtenRotation(*original, override);
        if (!override.contentOnly) {
            page.below = original->outputItemsBelowContent();
            page.above = original->outputItemsAboveContent();
            page.contentPlacement = original->outputContentPlacement();
        }
        page.keepsSourceAnnotations = !hasForm[page.source.get()] && !original->hasReadAnnotations()
                                      && !replaced.count(page.source.get())
                                      && shown[{page.source.get(), page.sourceIndex}] == 1
                                      && (page.source == m_source ? showsWholeOwnFile : page.source->pageCount() == 1);
        if (!page.keepsSourceAnnotations)
            captureAnnotations(page, *original);
        contents.pages.push_back(std::move(page));
        written.insert(original.get());
    }
    if (const std::shared_ptr<PDFOutline> root = outlineRoot())
        contents.outline = outlineCopy(*root, written);
    contents.labels = PDFPageLabels::forLabels(shownLabels());
    // A file that labelled its pages keeps labelling them, even by their numbers.
    if (contents.labels.isEmpty() && !m_pageLabels.isEmpty() && pageCount() > 0)
        contents.labels = PDFPageLabels({{0, QLatin1Char('D'), {}, 1}});
    return std::make_unique<PDFWriteJob>(std::move(contents));
}

bool PDFDocument::isSourceAsRead(const PDFPageWriteOverrides &overrides) const
{
    // A file qpdf repaired is written as the kit reads it, not as it is; so
    // is one whose page tree is not what its counts say (one that holds
    // itself): the file written gets a tree of its own.
    if (!m_source || m_source->isRepaired() || m_outlineRead || pageCount() != m_source->pageCount()
        || !m_source->pageGeometries())
        return false;
    // The layers a page writes depend on its boxes.
    readGeometryOfEveryPage();
    for (int index = 0; index < pageCount(); ++index) {
        const PDFPage &page = *m_pages[size_t(index)];
        const PDFPageWriteOverride &override = overrideAt(overrides, size_t(index));
        if (page.source() != m_source || page.sourcePageIndex() != index || page.hasReadAnnotations())
            return false;
        if (!override.contentOnly
            && (!page.outputItemsBelowContent().empty() || !page.outputItemsAboveContent().empty()
                || !page.outputContentPlacement().isIdentity()))
            return false;
        const PDFPageGeometry read = fileGeometry(*m_source, index);
        if (writtenRotation(page, override) != read.rotation())
            return false;
        for (PDFDisplayBox box : {PDFDisplayBox::Media, PDFDisplayBox::Crop, PDFDisplayBox::Bleed, PDFDisplayBox::Trim,
                                  PDFDisplayBox::Art}) {
            if (writtenBounds(page, override, box) != read.boundsForBox(box))
                return false;
        }
    }
    try {
        const PDFPageLabels read = PDFPageLabels::read(*m_source);
        const QStringList shown = shownLabels();
        for (int index = 0; index < pageCount(); ++index) {
            const QString label = read.labelAtIndex(index);
            if (shown[index] != (label.isNull() ? QString::number(index + 1) : label))
                return false;
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QStringList PDFDocument::shownLabels() const
{
    QStringList labels;
    labels.reserve(pageCount());
    for (const auto &page : m_pages)
        labels.append(page->label());
    return labels;
}

bool PDFDocument::isSourceInfo(const QVariantMap &info) const
{
    try {
        return info == attributesInSource();
    } catch (const std::exception &) {
        return false;
    }
}

QByteArray PDFDocument::dataRepresentation() const
{
    return dataRepresentationWithOptions({});
}

QByteArray PDFDocument::dataRepresentationWithOptions(const QVariantMap &options, QString *errorMessage) const
{
    QByteArray result;
    runWriteJob(options, [&](PDFWriteJob &job) {
        result = job.run(errorMessage);
        return !result.isEmpty();
    }, errorMessage);
    return result;
}

bool PDFDocument::writeToFile(const QString &path, const QVariantMap &options, QString *errorMessage)
{
    return runWriteJob(options, [&](PDFWriteJob &job) { return job.runToFile(path, errorMessage); }, errorMessage);
}

bool PDFDocument::runWriteJob(const QVariantMap &options, const std::function<bool(PDFWriteJob &)> &run,
                              QString *errorMessage) const
{
    const std::unique_ptr<PDFWriteJob> job = writeJob(options, errorMessage);
    if (!job)
        return false;
    post(PDFDocumentDidBeginWriteNotification);
    job->setPageProgress([this](int index, bool done) {
        post(done ? PDFDocumentDidEndPageWriteNotification : PDFDocumentDidBeginPageWriteNotification,
             {{PDFDocumentPageIndexKey, index}});
    });
    const bool written = run(*job);
    post(PDFDocumentDidEndWriteNotification);
    return written;
}
