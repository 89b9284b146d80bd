#include "PDFDocument.h"

#include "PDFAnnotationWriteContext.h"
#include "PDFAnnotationWriter.h"
#include "PDFComposer.h"
#include "PDFFormFieldWriter.h"
#include "PDFLinkObjects.h"
#include "PDFObjects.h"
#include "PDFOutline.h"
#include "PDFPage.h"
#include "PDFPasswordEncoding.h"
#include "PDFSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <map>
#include <optional>

namespace {

using PageObjects = std::map<const PDFPage *, QPDFObjectHandle>;

void applyGeometry(const PDFPage &page, QPDFObjectHandle object)
{
    const QRectF media = page.boundsForBox(PDFDisplayBox::Media);
    object.replaceKey("/MediaBox", PDFObjects::rectangleArray(media));
    const std::pair<PDFDisplayBox, const char *> boxes[] = {{PDFDisplayBox::Crop, "/CropBox"},
                                                            {PDFDisplayBox::Bleed, "/BleedBox"},
                                                            {PDFDisplayBox::Trim, "/TrimBox"},
                                                            {PDFDisplayBox::Art, "/ArtBox"}};
    const QRectF crop = page.boundsForBox(PDFDisplayBox::Crop);
    for (const auto &[box, key] : boxes) {
        const QRectF bounds = page.boundsForBox(box);
        const QRectF parent = box == PDFDisplayBox::Crop ? media : crop;
        if (bounds == parent)
            object.removeKey(key);
        else
            object.replaceKey(key, PDFObjects::rectangleArray(bounds));
    }
    if (page.rotation() == 0)
        object.removeKey("/Rotate");
    else
        object.replaceKey("/Rotate", QPDFObjectHandle::newInteger(page.rotation()));
}

// The pages' annotations from the kit's model, in place of the ones the
// copied pages brought along, and the form over their widgets.
void writeAnnotations(QPDF &pdf, PDFComposer &composer, const std::vector<std::shared_ptr<PDFPage>> &pages,
                      const PageObjects &written, const PDFLinkObjects::ObjectForPage &objectFor)
{
    PDFAnnotationWriteContext context;
    context.pdf = &pdf;
    context.objectFor = objectFor;
    context.composer = &composer;
    std::vector<PDFAnnotationWriter::WrittenWidget> widgets;
    QPDFObjectHandle form = QPDFObjectHandle::newNull();
    for (const auto &page : pages) {
        context.pageObject = written.at(page.get());
        const auto annotations = page->annotations();
        const auto pageWidgets = PDFAnnotationWriter::writePageAnnotations(annotations, context);
        widgets.insert(widgets.end(), pageWidgets.begin(), pageWidgets.end());
        QPDFObjectHandle sourceForm = page->source()->qpdf().getRoot().getKey("/AcroForm");
        if (form.isNull() && !annotations.isEmpty() && sourceForm.isDictionary())
            form = sourceForm;
    }
    PDFFormFieldWriter::writeForm(pdf, widgets, form, context.formFonts);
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

void writeOutline(QPDF &pdf, const PDFOutline &root, const PDFLinkObjects::ObjectForPage &objectFor)
{
    if (root.numberOfChildren() == 0)
        return;
    QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    writeOutlineChildren(pdf, root, outlines, objectFor);
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(visibleDescendants(root)));
    pdf.getRoot().replaceKey("/Outlines", outlines);
}

void writeInfo(QPDF &pdf, QVariantMap attributes, const QVariantMap &options)
{
    if (options.contains(PDFDocumentTitleOption))
        attributes.insert(PDFDocumentTitleAttribute, options.value(PDFDocumentTitleOption));
    if (options.contains(PDFDocumentCreatorOption))
        attributes.insert(PDFDocumentCreatorAttribute, options.value(PDFDocumentCreatorOption));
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
    if (info.getKeys().empty())
        return;
    pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(info));
}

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

void applyEncryption(QPDFWriter &writer, const QVariantMap &options)
{
    const std::string user = storedPassword(options, PDFDocumentUserPasswordOption).value();
    std::string owner = storedPassword(options, PDFDocumentOwnerPasswordOption).value();
    if (user.empty() && owner.empty())
        return;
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

} // namespace

QByteArray PDFDocument::dataRepresentation() const
{
    return dataRepresentationWithOptions({});
}

QByteArray PDFDocument::dataRepresentationWithOptions(const QVariantMap &options, QString *errorMessage) const
{
    if (m_locked) {
        if (errorMessage)
            *errorMessage = tr("The document is locked. Unlock it with its password before saving it.");
        return {};
    }
    if (const QString problem = passwordProblem(options); !problem.isNull()) {
        if (errorMessage)
            *errorMessage = problem;
        return {};
    }
    post(PDFDocumentDidBeginWriteNotification);
    QByteArray result;
    try {
        QPDF pdf;
        pdf.emptyPDF();
        std::string version = "1.4";
        PageObjects written;
        PDFComposer composer(pdf);
        for (int index = 0; index < pageCount(); ++index) {
            post(PDFDocumentDidBeginPageWriteNotification, {{PDFDocumentPageIndexKey, index}});
            const PDFPage &page = *m_pages[size_t(index)];
            const PDFSource &source = *page.source();
            QPDFObjectHandle foreign = source.pageObject(page.sourcePageIndex());
            pdf.addPage(foreign, false);
            QPDFObjectHandle object = pdf.getAllPages().back();
            applyGeometry(page, object);
            composer.composePage(object, page.outputItemsBelowContent(), page.outputItemsAboveContent());
            written.emplace(&page, object);
            version = std::max(version, source.qpdf().getPDFVersion());
            post(PDFDocumentDidEndPageWriteNotification, {{PDFDocumentPageIndexKey, index}});
        }
        const PDFLinkObjects::ObjectForPage objectFor = [&written](const PDFPage *page) {
            const auto found = written.find(page);
            return found == written.end() ? QPDFObjectHandle::newNull() : found->second;
        };
        writeAnnotations(pdf, composer, m_pages, written, objectFor);
        if (m_outlineRoot)
            writeOutline(pdf, *m_outlineRoot, objectFor);
        m_pageLabels.write(pdf, pageCount());
        writeInfo(pdf, m_attributes, options);

        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setMinimumPDFVersion(version);
        applyEncryption(writer, options);
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        result = QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (const std::exception &) {
        if (errorMessage)
            *errorMessage = tr("The document could not be saved because part of it could not be read.");
        result.clear();
    }
    post(PDFDocumentDidEndWriteNotification);
    return result;
}

bool PDFDocument::writeToFile(const QString &path, const QVariantMap &options, QString *errorMessage)
{
    const QByteArray data = dataRepresentationWithOptions(options, errorMessage);
    if (data.isEmpty())
        return false;
    // The old file is replaced only once the new one is completely written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        if (errorMessage)
            *errorMessage = tr("The document could not be saved as “%1”. %2")
                                .arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    return true;
}
