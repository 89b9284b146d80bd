#include "PDFWriteJob.h"

#include "PDFAnnotation.h"
#include "private/PDFComposer.h"
#include "private/PDFAnnotationOrigin.h"
#include "private/PDFAnnotationWriteContext.h"
#include "private/PDFAnnotationWriter.h"
#include "private/PDFDevicePipeline.h"
#include "PDFDisplayBox.h"
#include "PDFDocument.h"
#include "private/PDFFormFieldWriter.h"
#include "private/PDFLinkObjects.h"
#include "PDFMetadataPacket.h"
#include "private/PDFObjects.h"
#include "PDFOutline.h"
#include "PDFSource.h"
#include "private/PDFWrittenNames.h"

#include "platform/core/SaveFileFailure.h"
#include "platform/core/WritableFileTarget.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <map>
#include <optional>
#include <set>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PDFDocument", text);
}

// What failed, for the user's message.
class WriteStepError : public std::runtime_error
{
public:
    explicit WriteStepError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

QRectF box(const PDFWriteJob::Page &page, PDFDisplayBox which)
{
    return page.boxes[size_t(which)];
}

void applyGeometry(const PDFWriteJob::Page &page, QPDFObjectHandle object)
{
    const QRectF media = box(page, PDFDisplayBox::Media);
    object.replaceKey("/MediaBox", PDFObjects::rectangleArray(media));
    const std::pair<PDFDisplayBox, const char *> boxes[] = {{PDFDisplayBox::Crop, "/CropBox"},
                                                            {PDFDisplayBox::Bleed, "/BleedBox"},
                                                            {PDFDisplayBox::Trim, "/TrimBox"},
                                                            {PDFDisplayBox::Art, "/ArtBox"}};
    const QRectF crop = box(page, PDFDisplayBox::Crop);
    for (const auto &[which, key] : boxes) {
        const QRectF bounds = box(page, which);
        const QRectF parent = which == PDFDisplayBox::Crop ? media : crop;
        if (bounds == parent)
            object.removeKey(key);
        else
            object.replaceKey(key, PDFObjects::rectangleArray(bounds));
    }
    if (page.rotation == 0)
        object.removeKey("/Rotate");
    else
        object.replaceKey("/Rotate", QPDFObjectHandle::newInteger(page.rotation));
}

// The visible descendants of an open item, as /Count wants them.
int visibleDescendants(const PDFOutline &item)
{
    int count = item.numberOfChildren();
    for (int index = 0; index < item.numberOfChildren(); ++index) {
        const auto child = item.childAtIndex(index);
        if (child->isOpen())
            count += visibleDescendants(*child);
    }
    return count;
}

void writeOutlineChildren(QPDF &pdf, const PDFOutline &item, QPDFObjectHandle parent,
                          const PDFLinkObjects::ObjectForPage &objectFor)
{
    QPDFObjectHandle previous;
    for (int index = 0; index < item.numberOfChildren(); ++index) {
        const auto child = item.childAtIndex(index);
        QPDFObjectHandle entry = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        entry.replaceKey("/Title", PDFObjects::textString(child->label()));
        entry.replaceKey("/Parent", parent);
        QPDFObjectHandle target = child->destination()
                                      ? PDFLinkObjects::destinationArray(*child->destination(), objectFor)
                                      : QPDFObjectHandle::newNull();
        if (!target.isNull())
            entry.replaceKey("/Dest", target);
        else if (child->action()) {
            QPDFObjectHandle action = PDFLinkObjects::actionDictionary(*child->action(), objectFor);
            if (!action.isNull())
                entry.replaceKey("/A", action);
        }
        if (child->numberOfChildren() > 0) {
            writeOutlineChildren(pdf, *child, entry, objectFor);
            const int count = child->isOpen() ? visibleDescendants(*child) : child->numberOfChildren();
            entry.replaceKey("/Count", QPDFObjectHandle::newInteger(child->isOpen() ? count : -count));
        }
        if (previous.isInitialized()) {
            previous.replaceKey("/Next", entry);
            entry.replaceKey("/Prev", previous);
        } else {
            parent.replaceKey("/First", entry);
        }
        parent.replaceKey("/Last", entry);
        previous = entry;
    }
}

void writeOutline(QPDF &pdf, const PDFOutline *root, const PDFLinkObjects::ObjectForPage &objectFor)
{
    if (!root || root->numberOfChildren() == 0) {
        pdf.getRoot().removeKey("/Outlines");
        return;
    }
    QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    writeOutlineChildren(pdf, *root, outlines, objectFor);
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(visibleDescendants(*root)));
    pdf.getRoot().replaceKey("/Outlines", outlines);
}

void writeInfo(QPDF &pdf, const QVariantMap &attributes)
{
    QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
    const std::pair<const QString *, const char *> texts[] = {
        {&PDFDocumentTitleAttribute, "/Title"},     {&PDFDocumentAuthorAttribute, "/Author"},
        {&PDFDocumentSubjectAttribute, "/Subject"}, {&PDFDocumentCreatorAttribute, "/Creator"},
        {&PDFDocumentProducerAttribute, "/Producer"}};
    for (const auto &[key, pdfKey] : texts) {
        const QString value = attributes.value(*key).toString();
        if (!value.isEmpty())
            info.replaceKey(pdfKey, PDFObjects::textString(value));
    }
    const QVariant keywords = attributes.value(PDFDocumentKeywordsAttribute);
    const QString keywordText =
        keywords.canConvert<QStringList>() ? keywords.toStringList().join(QStringLiteral(", ")) : keywords.toString();
    if (!keywordText.isEmpty())
        info.replaceKey("/Keywords", PDFObjects::textString(keywordText));
    for (const auto &[key, pdfKey] : {std::pair{&PDFDocumentCreationDateAttribute, "/CreationDate"},
                                      std::pair{&PDFDocumentModificationDateAttribute, "/ModDate"}}) {
        const QDateTime date = attributes.value(*key).toDateTime();
        if (date.isValid())
            info.replaceKey(pdfKey, QPDFObjectHandle::newString(PDFObjects::pdfDate(date).toStdString()));
    }
    QPDFObjectHandle existing = pdf.getTrailer().getKey("/Info");
    // Readers that show the metadata's title would show the old one.
    const QString title = attributes.value(PDFDocumentTitleAttribute).toString();
    if (title != PDFObjects::text(PDFObjects::entry(existing, "/Title")))
        PDFMetadataPacket::writeTitle(pdf, title);
    const QString producer = attributes.value(PDFDocumentProducerAttribute).toString();
    const QDateTime modified = attributes.value(PDFDocumentModificationDateAttribute).toDateTime();
    if (producer != PDFObjects::text(PDFObjects::entry(existing, "/Producer"))
        || (modified.isValid() && info.getKey("/ModDate").unparse() != PDFObjects::entry(existing, "/ModDate").unparse()))
        PDFMetadataPacket::writeProducerAndDate(pdf, producer, modified);
    if (info.getKeys().empty()) {
        pdf.getTrailer().removeKey("/Info");
        return;
    }
    // The file's own dictionary takes the entries where it has one: qpdf
    // makes its first new object of a file only after reading every object.
    if (!existing.isIndirect() || !existing.isDictionary()) {
        pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(info));
        return;
    }
    for (const std::string &key : existing.getKeys())
        existing.removeKey(key);
    for (const std::string &key : info.getKeys())
        existing.replaceKey(key, info.getKey(key));
}

// The pages of a page tree qpdf will not walk, one that holds itself: its
// leaves in order, each node walked once.
std::vector<QPDFObjectHandle> pageLeaves(QPDF &pdf)
{
    std::vector<QPDFObjectHandle> pages;
    std::set<QPDFObjGen> seen;
    std::vector<QPDFObjectHandle> pending{pdf.getRoot().getKey("/Pages")};
    while (!pending.empty()) {
        QPDFObjectHandle node = pending.back();
        pending.pop_back();
        if (!node.isDictionary() || (node.isIndirect() && !seen.insert(node.getObjGen()).second))
            continue;
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (!kids.isArray()) {
            pages.push_back(node.isIndirect() ? node : pdf.makeIndirectObject(node));
            continue;
        }
        for (int index = kids.getArrayNItems() - 1; index >= 0; --index)
            pending.push_back(kids.getArrayItem(index));
    }
    return pages;
}

bool usesObjectStreams(QPDF &pdf)
{
    for (const auto &[object, entry] : pdf.getXRefTable()) {
        if (entry.getType() == 2)
            return true;
    }
    return false;
}

// Why file could not be written, in the user's words; systemError is errno
// as the failing call left it.
QString saveFailure(const QSaveFile &file, int systemError)
{
    return tr("The document could not be saved as “%1”. %2")
        .arg(QFileInfo(file.fileName()).fileName(), saveFileFailure(file, systemError));
}

bool reportSaveFailure(const QSaveFile &file, int systemError, QString *errorMessage)
{
    if (errorMessage)
        *errorMessage = saveFailure(file, systemError);
    return false;
}

bool refusesTarget(const QString &path, QString *errorMessage)
{
    const QString reason = writableFileTargetError(path);
    if (!reason.isEmpty() && errorMessage)
        *errorMessage = reason;
    return !reason.isEmpty();
}

} // namespace

class PDFWriteJob::OpenedSources
{
public:
    // The sources stay alive while their files are open.
    std::set<std::shared_ptr<PDFSource>> sources;
    std::map<const PDFSource *, std::unique_ptr<QPDF>> files;
    // Whether each file has object streams, found once: the question walks
    // a copy of the whole cross-reference table.
    std::map<const PDFSource *, bool> objectStreams;
    // Each file's pages, found once.
    std::map<const QPDF *, std::vector<QPDFObjectHandle>> pages;
    // The jobs reading these files: a job alone keeps nothing for others.
    int jobs = 0;
};

// One run of the job: the qpdf objects it opened and what it wrote so far.
class PDFWriteJob::Run
{
public:
    Run(const Contents &contents, OpenedSources *shared, const std::function<void(int)> &writeProgress)
        : m_contents(contents), m_shared(shared && shared->jobs > 1 ? shared : nullptr), m_writeProgress(writeProgress)
    {
    }

    void write(const std::function<void(int, bool)> &progress, Pipeline &out)
    {
        openBase();
        const size_t pageCount =
            m_contents.primaryAsRead ? size_t(m_contents.primary->pageCount()) : m_contents.pages.size();
        for (size_t index = 0; index < pageCount; ++index) {
            if (progress)
                progress(int(index), false);
            if (!m_contents.primaryAsRead)
                placePage(m_contents.pages[index]);
            if (progress)
                progress(int(index), true);
        }
        if (m_contents.primaryAsRead) {
            if (!m_contents.primaryInfoAsRead)
                writeInfo(*m_base, m_contents.info);
            finish(out);
            return;
        }
        replacePageTree();
        const PDFLinkObjects::ObjectForPage objectFor = [this](const std::weak_ptr<PDFPage> &page) {
            const auto found = m_written.find(page);
            return found == m_written.end() ? QPDFObjectHandle::newNull() : found->second;
        };
        writeAnnotations(objectFor);
        writeOutline(*m_base, m_contents.outline.get(), objectFor);
        m_contents.labels.write(*m_base, int(m_contents.pages.size()));
        writeInfo(*m_base, m_contents.info);
        finish(out);
    }

private:
    // The job's own QPDF of source, opened from its bytes once.
    QPDF &local(const PDFSource &source)
    {
        auto found = m_local.find(&source);
        if (found != m_local.end())
            return *found->second;
        std::map<const PDFSource *, std::unique_ptr<QPDF>> &files = sharesFileOf(source) ? m_shared->files : m_owned;
        auto opened = files.find(&source);
        if (opened == files.end())
            opened = files.emplace(&source, open(source)).first;
        return *m_local.emplace(&source, opened->second.get()).first->second;
    }

    // The primary source becomes the written file, so it is shared only
    // when the file is written as it was read.
    bool sharesFileOf(const PDFSource &source) const
    {
        return m_shared
               && (&source != m_contents.primary.get()
                   || (m_contents.primaryAsRead && m_contents.primaryInfoAsRead));
    }

    static std::unique_ptr<QPDF> open(const PDFSource &source)
    {
        auto pdf = std::make_unique<QPDF>();
        pdf->setSuppressWarnings(true);
        pdf->setAttemptRecovery(true);
        try {
            pdf->processMemoryFile("source", source.data().constData(), size_t(source.data().size()),
                                   source.password().constData());
        } catch (const std::exception &) {
            throw WriteStepError(tr("A file its pages come from could not be read again."));
        }
        return pdf;
    }

    // The primary source's file is written with its pages replaced. Without
    // one, the file of the source most pages are placed from (sheets laid
    // out from a document) under a catalogue of its own: what the placed
    // pages use is written from where it was read instead of being copied,
    // which would hold all of it twice until the file is written. Else an
    // empty file.
    void openBase()
    {
        if (m_contents.primary) {
            m_base = &local(*m_contents.primary);
        } else if (const PDFSource *placed = mostPlacedSource()) {
            m_base = &local(*placed);
            pagesOf(*m_base);
            QPDFObjectHandle catalogue = QPDFObjectHandle::parse("<< /Type /Catalog >>");
            m_base->getTrailer().replaceKey("/Root", m_base->makeIndirectObject(catalogue));
        } else {
            m_ownBase.emplace();
            m_ownBase->emptyPDF();
            m_base = &*m_ownBase;
        }
        m_composer.emplace(*m_base);
        m_composer->setSourcePages([this](const PDFSource &source, int index) { return sourcePage(source, index); });
    }

    // The source whose pages are placed most often on the pages written;
    // none when none are placed, when the job's files are shared with other
    // jobs, which must find them as read, or when the source's pages are
    // written as pages too, whose forms must not show what is composed onto
    // them.
    const PDFSource *mostPlacedSource() const
    {
        if (m_shared)
            return nullptr;
        std::map<const PDFSource *, int> counts;
        for (const Page &page : m_contents.pages) {
            for (const PDFComposerItems *items : {&page.below, &page.above}) {
                for (const auto &item : *items)
                    item->countPlacedPages(counts);
            }
        }
        for (const Page &page : m_contents.pages)
            counts.erase(page.source.get());
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](const auto &a, const auto &b) { return a.second < b.second; });
        return most == counts.end() ? nullptr : most->first;
    }

    // The page objects of pdf as its page tree has them, found in the job's
    // own objects: the source's QPDF belongs to the main thread.
    const std::vector<QPDFObjectHandle> &pagesOf(QPDF &pdf)
    {
        std::map<const QPDF *, std::vector<QPDFObjectHandle>> &known =
            m_shared && &pdf != m_base ? m_shared->pages : m_pages;
        auto found = known.find(&pdf);
        if (found != known.end())
            return found->second;
        std::vector<QPDFObjectHandle> pages;
        try {
            pages = pdf.getAllPages();
        } catch (const std::exception &) {
            pages = pageLeaves(pdf);
        }
        return known.emplace(&pdf, std::move(pages)).first->second;
    }

    // A page tree qpdf repaired when the source was opened has page objects
    // the repair made: walking it here makes them again. A page the file
    // counts or names but does not hold is written blank, so the file
    // written can be read back.
    // Pages may share one resource dictionary, which what is composed onto
    // one of them must not reach.
    static QPDFObjectHandle withOwnResources(QPDFObjectHandle page)
    {
        QPDFObjectHandle resources = page.getKey("/Resources");
        if (resources.isDictionary())
            page.replaceKey("/Resources", resources.shallowCopy());
        return page;
    }

    QPDFObjectHandle sourcePage(const PDFSource &source, int index)
    {
        QPDF &pdf = local(source);
        const std::vector<QPDFObjectHandle> &pages = pagesOf(pdf);
        if (index >= 0 && size_t(index) < pages.size()) {
            QPDFObjectHandle page = pages[size_t(index)];
            if (page.isDictionary())
                return page;
        }
        return pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page >>"));
    }

    bool isShownAgain(const Page &page)
    {
        if (!m_shownAgain) {
            std::set<std::pair<const PDFSource *, int>> shown;
            m_shownAgain.emplace();
            for (const Page &each : m_contents.pages) {
                if (!shown.insert({each.source.get(), each.sourceIndex}).second)
                    m_shownAgain->insert({each.source.get(), each.sourceIndex});
            }
        }
        return m_shownAgain->count({page.source.get(), page.sourceIndex}) > 0;
    }

    void placePage(const Page &page)
    {
        QPDFObjectHandle object;
        try {
            QPDFObjectHandle original = sourcePage(*page.source, page.sourceIndex);
            // The page leaves its page tree: what it inherited becomes its own.
            QPDFObjectHandle resources = QPDFPageObjectHelper(original).getAttribute("/Resources", false);
            if (!original.hasKey("/Resources") && resources.isDictionary())
                original.replaceKey("/Resources", resources);
            object = original.getOwningQPDF() == m_base ? original : m_base->copyForeignObject(original);
            // A page shown twice is written twice, each with its own boxes,
            // contents and resources: copied from the page as it was before
            // anything was composed onto its first showing. Only such pages
            // keep that copy, which would otherwise hold a second dictionary
            // of every page until the file is written.
            if (!m_placed.insert(object.getObjGen()).second)
                object = m_base->makeIndirectObject(m_unplaced.at(object.getObjGen()).shallowCopy());
            else if (isShownAgain(page))
                m_unplaced.emplace(object.getObjGen(), withOwnResources(object.shallowCopy()));
            withOwnResources(object);
            applyGeometry(page, object);
            m_composer->composePage(object, page.below, page.above, page.contentPlacement);
        } catch (const WriteStepError &) {
            throw;
        } catch (const std::exception &) {
            throw WriteStepError(tr("Page %1 could not be read from its file.").arg(m_kids.size() + 1));
        }
        m_kids.push_back(object);
        m_written.emplace(page.identity, object);
    }

    // One flat page tree of the pages written. The source's pages that are
    // not written become null, so that what still names them (destinations,
    // structure) does not drag them into the file.
    void replacePageTree()
    {
        std::vector<QPDFObjGen> primaryPages;
        if (m_contents.primary) {
            for (const QPDFObjectHandle &page : pagesOf(*m_base))
                primaryPages.push_back(page.getObjGen());
        }
        QPDFObjectHandle tree = m_base->makeIndirectObject(QPDFObjectHandle::newDictionary());
        tree.replaceKey("/Type", QPDFObjectHandle::newName("/Pages"));
        tree.replaceKey("/Kids", QPDFObjectHandle::newArray(m_kids));
        tree.replaceKey("/Count", QPDFObjectHandle::newInteger(qlonglong(m_kids.size())));
        for (QPDFObjectHandle kid : m_kids)
            kid.replaceKey("/Parent", tree);
        m_base->getRoot().replaceKey("/Pages", tree);
        m_base->updateAllPagesCache();
        for (const QPDFObjGen &page : primaryPages) {
            if (!m_placed.count(page))
                m_base->replaceObject(page, QPDFObjectHandle::newNull());
        }
    }

    // The annotations' dictionaries read again from the job's own objects,
    // each as a copy that stays as it was read when the written annotation
    // takes the place of the original. An object the page lists many times
    // is read and copied once for all of its listings.
    void rebaseOrigins(const Page &page, PDFAnnotationWriteContext &context)
    {
        std::map<std::pair<QPDF *, QPDFObjGen>, std::shared_ptr<const PDFAnnotationOrigin>> rebased;
        for (const AnnotationOrigin &origin : page.origins) {
            if (m_annotationStep)
                m_annotationStep();
            QPDF &pdf = local(*origin.source);
            if (origin.object > 0) {
                const std::pair<QPDF *, QPDFObjGen> id{&pdf, QPDFObjGen(origin.object, origin.generation)};
                std::shared_ptr<const PDFAnnotationOrigin> &shared = rebased[id];
                if (!shared) {
                    QPDFObjectHandle dictionary = pdf.getObjectByObjGen(id.second);
                    if (!dictionary.isDictionary())
                        continue;
                    shared = std::make_shared<PDFAnnotationOrigin>(origin.source, dictionary.shallowCopy());
                }
                context.readAs.emplace(origin.annotation.get(), id);
                origin.annotation->rebaseOrigin(shared);
                continue;
            }
            QPDFObjectHandle dictionary = QPDFObjectHandle::parse(&pdf, origin.direct);
            if (dictionary.isDictionary())
                origin.annotation->rebaseOrigin(
                    std::make_shared<PDFAnnotationOrigin>(origin.source, dictionary.shallowCopy()));
        }
    }

    // Once a page's annotations are written, the copies of what they were
    // read with are no longer needed: kept until the file is written, they
    // would hold a second copy of every annotation of a long file.
    static void releaseOrigins(const Page &page)
    {
        for (const AnnotationOrigin &origin : page.origins)
            origin.annotation->rebaseOrigin(nullptr);
    }

    // The pages' annotations from the job's copies, in place of the ones the
    // pages came with, and the form over their widgets.
    void writeAnnotations(const PDFLinkObjects::ObjectForPage &objectFor)
    {
        QPDFObjectHandle originalForm = m_base->getRoot().getKey("/AcroForm");
        m_base->getRoot().removeKey("/AcroForm");
        PDFAnnotationWriteContext context;
        context.pdf = m_base;
        context.objectFor = objectFor;
        context.composer = &*m_composer;
        countAnnotationsWritten(context);
        std::vector<PDFAnnotationWriter::WrittenWidget> widgets;
        QPDFObjectHandle form = QPDFObjectHandle::newNull();
        QPDFObjectHandle anyForm = QPDFObjectHandle::newNull();
        for (size_t index = 0; index < m_contents.pages.size(); ++index) {
            const Page &page = m_contents.pages[index];
            if (page.keepsSourceAnnotations)
                continue;
            try {
                rebaseOrigins(page, context);
                context.pageObject = m_kids[index];
                const auto pageWidgets = PDFAnnotationWriter::writePageAnnotations(page.annotations, context);
                widgets.insert(widgets.end(), pageWidgets.begin(), pageWidgets.end());
                releaseOrigins(page);
            } catch (const std::exception &) {
                throw WriteStepError(tr("The annotations of page %1 could not be written.").arg(index + 1));
            }
            // The form of a file whose page brings annotations, else of any
            // file a page comes from: a form without fields keeps its
            // resources and settings.
            QPDFObjectHandle sourceForm = page.source == m_contents.primary
                                              ? originalForm
                                              : local(*page.source).getRoot().getKey("/AcroForm");
            if (!sourceForm.isDictionary())
                continue;
            if (form.isNull() && !page.annotations.isEmpty())
                form = sourceForm;
            if (anyForm.isNull())
                anyForm = sourceForm;
        }
        PDFFormFieldWriter::writeForm(*m_base, widgets, form.isNull() ? anyForm : form, context.formFonts);
    }

    bool hasObjectStreams(const PDFSource &source, QPDF &pdf)
    {
        const bool shared = m_shared && m_shared->files.count(&source) && m_shared->files[&source].get() == &pdf;
        if (!shared)
            return usesObjectStreams(pdf);
        const auto known = m_shared->objectStreams.find(&source);
        if (known != m_shared->objectStreams.end())
            return known->second;
        return m_shared->objectStreams[&source] = usesObjectStreams(pdf);
    }

    void finish(Pipeline &out)
    {
        if (m_contents.paper)
            m_contents.paper->writeInto(*m_base, out);
        else
            output(out);
    }

    void output(Pipeline &out)
    {
        std::string version = m_base->getPDFVersion();
        // A file of pages from other files alone (each file of an explode)
        // is written as qpdf writes such files, without object streams:
        // making them costs more than the bytes they save.
        bool objectStreams = false;
        for (const auto &[source, pdf] : m_local) {
            version = std::max(version, pdf->getPDFVersion());
            objectStreams = objectStreams || (m_contents.primary && pdf != m_base && hasObjectStreams(*source, *pdf));
        }
        try {
            QPDFWriter writer(*m_base);
            writer.setOutputPipeline(&out);
            writer.setPreserveEncryption(false);
            writer.setDecodeLevel(qpdf_dl_none);
            writer.setMinimumPDFVersion(version);
            // The primary file's object streams are kept as they were; pages
            // from files that had them go into new ones.
            if (objectStreams)
                writer.setObjectStreamMode(qpdf_o_generate);
            if (m_contents.configureWriter)
                m_contents.configureWriter(writer);
            if (m_writeProgress)
                writer.registerProgressReporter(
                    std::make_shared<QPDFWriter::FunctionProgressReporter>([this](int percent) {
                        reportWriteProgress(100 - m_objectsShare + percent * m_objectsShare / 100);
                    }));
            // qpdf writes the trailer's /Size only where the file had one.
            m_base->getTrailer().replaceKey("/Size", QPDFObjectHandle::newInteger(0));
            const PDFWrittenNames names(*m_base);
            writer.write();
        } catch (const std::exception &) {
            throw WriteStepError(tr("The new file could not be written."));
        }
    }

    // The write progress counts the annotations read again and written,
    // half of it where there are any, and the objects qpdf writes.
    void countAnnotationsWritten(PDFAnnotationWriteContext &context)
    {
        size_t count = 0;
        for (const Page &page : m_contents.pages) {
            if (!page.keepsSourceAnnotations)
                count += page.origins.size() + size_t(page.annotations.size());
        }
        if (!m_writeProgress || count == 0)
            return;
        m_objectsShare = 50;
        m_annotationStep = [this, count, done = size_t(0), reported = 0]() mutable {
            done = std::min(done + 1, count);
            const int percent = int(done * 50 / count);
            if (percent != reported)
                reportWriteProgress(reported = percent);
        };
        context.annotationWritten = [this] { m_annotationStep(); };
    }

    void reportWriteProgress(int percent) const
    {
        if (m_writeProgress)
            m_writeProgress(percent);
    }

    const Contents &m_contents;
    OpenedSources *m_shared;
    const std::function<void(int)> &m_writeProgress;
    int m_objectsShare = 100;
    std::function<void()> m_annotationStep;
    std::map<const PDFSource *, std::unique_ptr<QPDF>> m_owned;
    std::map<const QPDF *, std::vector<QPDFObjectHandle>> m_pages;
    // Every file this run reads, its own or shared.
    std::map<const PDFSource *, QPDF *> m_local;
    std::optional<QPDF> m_ownBase;
    QPDF *m_base = nullptr;
    std::optional<PDFComposer> m_composer;
    std::set<QPDFObjGen> m_placed;
    std::map<QPDFObjGen, QPDFObjectHandle> m_unplaced;
    // The source pages the job writes more than once, found on first use.
    std::optional<std::set<std::pair<const PDFSource *, int>>> m_shownAgain;
    std::vector<QPDFObjectHandle> m_kids;
    std::map<std::weak_ptr<PDFPage>, QPDFObjectHandle, std::owner_less<>> m_written;
};

PDFWriteJob::PDFWriteJob(Contents contents) : m_contents(std::move(contents)) {}

PDFWriteJob::~PDFWriteJob() = default;

void PDFWriteJob::setPageProgress(std::function<void(int, bool)> progress)
{
    m_progress = std::move(progress);
}

void PDFWriteJob::setWriteProgress(std::function<void(int)> progress)
{
    m_writeProgress = std::move(progress);
}

int PDFWriteJob::pageCount() const
{
    return m_contents.primaryAsRead ? m_contents.primary->pageCount() : int(m_contents.pages.size());
}

std::shared_ptr<PDFWriteJob::OpenedSources> PDFWriteJob::makeOpenedSources()
{
    return std::make_shared<OpenedSources>();
}

void PDFWriteJob::setOpenedSources(std::shared_ptr<OpenedSources> sources)
{
    m_openedSources = std::move(sources);
    if (!m_openedSources)
        return;
    ++m_openedSources->jobs;
    if (m_contents.primary)
        m_openedSources->sources.insert(m_contents.primary);
    for (const Page &page : m_contents.pages) {
        m_openedSources->sources.insert(page.source);
        for (const AnnotationOrigin &origin : page.origins)
            m_openedSources->sources.insert(origin.source);
    }
}

bool PDFWriteJob::runInto(QIODevice &device, QString *errorMessage)
{
    if (m_contents.primaryAsStored && !m_contents.paper)
        return copyPrimaryInto(device, errorMessage);
    try {
        Run run(m_contents, m_openedSources.get(), m_writeProgress);
        PDFDevicePipeline out(device);
        run.write(m_progress, out);
        return true;
    } catch (const WriteStepError &error) {
        if (errorMessage)
            *errorMessage = tr("The document could not be saved. %1").arg(error.message());
    } catch (const std::exception &) {
        if (errorMessage)
            *errorMessage = tr("The document could not be saved because part of it could not be read.");
    }
    return false;
}

bool PDFWriteJob::copyPrimaryInto(QIODevice &device, QString *errorMessage)
{
    const QByteArray &bytes = m_contents.primary->data();
    if (m_progress) {
        for (int index = 0; index < m_contents.primary->pageCount(); ++index) {
            m_progress(index, false);
            m_progress(index, true);
        }
    }
    // A device may take part of the bytes; asked for the rest, it says why
    // it takes no more.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 step = device.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0) {
            if (errorMessage)
                *errorMessage = tr("The document could not be saved. %1").arg(tr("The new file could not be written."));
            return false;
        }
        written += step;
    }
    return true;
}

QByteArray PDFWriteJob::run(QString *errorMessage)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    return runInto(buffer, errorMessage) ? data : QByteArray();
}

bool PDFWriteJob::runToFile(const QString &path, QString *errorMessage)
{
    if (refusesTarget(path, errorMessage))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return reportSaveFailure(file, errno, errorMessage);
    QString failure;
    errno = 0;
    if (!runInto(file, &failure)) {
        // A device that refused bytes says why better than the writer can.
        const int systemError = errno;
        if (errorMessage)
            *errorMessage = file.error() != QFileDevice::NoError ? saveFailure(file, systemError) : failure;
        return false;
    }
    // A buffered file may learn only as it flushes that the disk is full, and
    // then not always say so: what reached the disk must be all of it.
    if (!file.flush() || file.size() != file.pos() || !file.commit())
        return reportSaveFailure(file, errno, errorMessage);
    return true;
}

bool PDFWriteJob::saveData(const QByteArray &data, const QString &path, QString *errorMessage)
{
    if (refusesTarget(path, errorMessage))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return reportSaveFailure(file, errno, errorMessage);
    return true;
}
