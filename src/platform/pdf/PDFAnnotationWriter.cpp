#include "private/PDFAnnotationWriter.h"

#include "PDFAnnotation.h"
#include "PDFAnnotationEntries.h"
#include "private/PDFAnnotationOrigin.h"
#include "PDFAnnotationPopup.h"
#include "PDFAnnotationWidget.h"
#include "private/PDFAnnotationWriteContext.h"
#include "private/PDFComposer.h"
#include "private/PDFObjects.h"

#include <QPainter>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>

#include <map>
#include <set>

namespace PDFAnnotationWriter {

namespace {

// Links to other objects the writer makes anew: the page, the field parent,
// the popup and its parent, the annotation replied to.
const std::set<std::string> structuralKeys = {"/P", "/Parent", "/Popup", "/IRT", "/Kids"};

std::set<std::string> excludedKeys(const PDFAnnotation &annotation)
{
    std::set<std::string> excluded = structuralKeys;
    if (annotation.kind() == PDFAnnotation::Kind::Unknown)
        return excluded;
    // Written from the model; the appearance separately.
    excluded.insert({"/A", "/Dest", "/AP"});
    if (!annotation.keepsOriginalAppearance())
        excluded.insert({"/AS", "/RC"});
    return excluded;
}

QPDFObjectHandle paintedForm(const PDFAnnotation &annotation, PDFComposer &composer, const QString &state)
{
    return composer.formXObjectFromPainting(annotation.bounds(), [&annotation, &state](QPainter *painter) {
        if (state.isNull())
            annotation.paintAppearance(painter);
        else
            annotation.paintAppearanceForState(painter, state);
    });
}

QPDFObjectHandle appearance(const PDFAnnotation &annotation, PDFAnnotationWriteContext &context)
{
    if (annotation.keepsOriginalAppearance())
        return PDFAnnotationOrigin::copyValue(*context.pdf, annotation.origin()->dictionary().getKey("/AP"));
    // Read without one and unchanged since, the annotation is left for each
    // reader to draw, as they drew it before: a painted appearance would
    // change how it looks. A form field shows its value only through one.
    if (annotation.isUnchangedSinceRead() && !PDFAnnotationWidget::of(annotation))
        return QPDFObjectHandle::newNull();
    if (!annotation.paintsAppearance() || annotation.bounds().isEmpty() || !context.composer)
        return QPDFObjectHandle::newNull();
    QPDFObjectHandle normal;
    const QStringList states = annotation.appearanceStates();
    if (states.isEmpty()) {
        normal = paintedForm(annotation, *context.composer, QString());
    } else {
        normal = QPDFObjectHandle::newDictionary();
        for (const QString &state : states)
            normal.replaceKey("/" + state.toStdString(), paintedForm(annotation, *context.composer, state));
    }
    QPDFObjectHandle result = QPDFObjectHandle::newDictionary();
    result.replaceKey("/N", normal);
    return result;
}

// The form's field tree is built anew, without the parent fields a widget
// was read with: a widget of a field type the kit does not model (a
// signature) takes along its full name, from which the tree is built, and
// the field entries it inherited.
void writeInheritedFieldEntries(const PDFAnnotationOrigin &origin, QPDFObjectHandle dictionary, QPDF &pdf)
{
    QPDFObjectHandle read = origin.dictionary();
    if (!read.getKey("/Subtype").isNameAndEquals("/Widget"))
        return;
    QPDFFormFieldObjectHelper field(read);
    const std::string name = field.getFullyQualifiedName();
    if (!name.empty())
        dictionary.replaceKey("/T", PDFObjects::textString(QString::fromStdString(name)));
    for (const char *key : {"/FT", "/Ff", "/V", "/DV"}) {
        QPDFObjectHandle value = field.getInheritableFieldValue(key);
        if (!value.isNull() && !dictionary.hasKey(key))
            dictionary.replaceKey(key, PDFAnnotationOrigin::copyValue(pdf, value));
    }
}

// A reply, or a markup grouped with another (a caret and its strike-out),
// keeps its link to the annotation it answers when that one is written on
// the page too.
void linkReplies(const QList<std::shared_ptr<PDFAnnotation>> &annotations,
                 const std::map<const PDFAnnotation *, QPDFObjectHandle> &written,
                 const PDFAnnotationWriteContext &context)
{
    std::map<std::pair<QPDF *, QPDFObjGen>, QPDFObjectHandle> byRead;
    for (const auto &annotation : annotations) {
        const auto read = context.readAs.find(annotation.get());
        if (read != context.readAs.end())
            byRead.emplace(read->second, written.at(annotation.get()));
    }
    for (const auto &annotation : annotations) {
        const auto read = context.readAs.find(annotation.get());
        if (read == context.readAs.end() || !annotation->origin())
            continue;
        QPDFObjectHandle answered = annotation->origin()->dictionary().getKey("/IRT");
        const auto found = answered.isIndirect() ? byRead.find({read->second.first, answered.getObjGen()})
                                                 : byRead.end();
        if (found != byRead.end())
            QPDFObjectHandle(written.at(annotation.get())).replaceKey("/IRT", found->second);
    }
}

// The annotation's dictionary as written, not yet an object of the file.
QPDFObjectHandle writtenDictionary(const PDFAnnotation &annotation, PDFAnnotationWriteContext &context)
{
    QPDFObjectHandle dictionary = QPDFObjectHandle::newDictionary();
    if (const auto &origin = annotation.origin()) {
        for (const auto &[key, value] : origin->copiedEntries(*context.pdf, excludedKeys(annotation)))
            dictionary.replaceKey(key, value);
    }
    annotation.writeProperties(dictionary, context);
    PDFAnnotationEntries ownEntries(dictionary, context.pdf);
    annotation.writeOwnEntries(ownEntries);
    if (annotation.kind() == PDFAnnotation::Kind::Unknown && annotation.origin())
        writeInheritedFieldEntries(*annotation.origin(), dictionary, *context.pdf);
    if (annotation.kind() != PDFAnnotation::Kind::Unknown) {
        QPDFObjectHandle shown = appearance(annotation, context);
        if (!shown.isNull())
            dictionary.replaceKey("/AP", shown);
        else
            dictionary.removeKey("/AP");
    }
    if (context.pageObject.isInitialized())
        dictionary.replaceKey("/P", context.pageObject);
    return dictionary;
}

} // namespace

bool sharesWrittenObject(const PDFAnnotation &annotation)
{
    return !annotation.popup() && annotation.kind() != PDFAnnotation::Kind::Popup
           && !PDFAnnotationWidget::of(annotation) && annotation.kind() != PDFAnnotation::Kind::Unknown;
}

QPDFObjectHandle writeAnnotation(const PDFAnnotation &annotation, PDFAnnotationWriteContext &context)
{
    QPDFObjectHandle dictionary = writtenDictionary(annotation, context);
    const auto read = context.readAs.find(&annotation);
    if (read == context.readAs.end() || read->second.first != context.pdf)
        return context.pdf->makeIndirectObject(dictionary);
    const QPDFObjGen id = read->second.second;
    const auto [replaced, first] = context.replaced.try_emplace(id);
    if (first) {
        context.pdf->replaceObject(id, dictionary);
        replaced->second.object = context.pdf->getObjectByObjGen(id);
        return replaced->second.object;
    }
    if (sharesWrittenObject(annotation)) {
        if (!replaced->second.text)
            replaced->second.text = replaced->second.object.unparseResolved();
        if (*replaced->second.text == dictionary.unparseResolved())
            return replaced->second.object;
    }
    return context.pdf->makeIndirectObject(dictionary);
}

std::vector<WrittenWidget> writePageAnnotations(const QList<std::shared_ptr<PDFAnnotation>> &pageAnnotations,
                                                PDFAnnotationWriteContext &context)
{
    QList<std::shared_ptr<PDFAnnotation>> annotations;
    for (const auto &annotation : pageAnnotations) {
        if (!annotation->leadsToPageNotWritten(context))
            annotations.append(annotation);
    }
    std::vector<WrittenWidget> widgets;
    std::map<const PDFAnnotation *, QPDFObjectHandle> written;
    QPDFObjectHandle list = QPDFObjectHandle::newArray();
    auto write = [&](const PDFAnnotation &annotation) {
        // One annotation listed again is the one object listed again.
        const auto [object, first] = written.try_emplace(&annotation);
        if (first) {
            object->second = writeAnnotation(annotation, context);
            if (object->second.getKey("/Subtype").isNameAndEquals("/Widget"))
                widgets.push_back({&annotation, object->second});
        }
        list.appendItem(object->second);
        if (context.annotationWritten)
            context.annotationWritten();
    };
    for (const auto &annotation : annotations)
        write(*annotation);
    // A popup that is not on the page's list goes in after its parent.
    for (const auto &annotation : annotations) {
        const auto popup = annotation->popup();
        if (popup && !written.count(popup.get()))
            write(*popup);
    }
    for (const auto &annotation : annotations) {
        const auto popup = annotation->popup();
        if (!popup)
            continue;
        QPDFObjectHandle parent = written.at(annotation.get());
        QPDFObjectHandle child = written.at(popup.get());
        parent.replaceKey("/Popup", child);
        child.replaceKey("/Parent", parent);
    }
    linkReplies(annotations, written, context);
    if (list.getArrayNItems() > 0)
        context.pageObject.replaceKey("/Annots", list);
    else
        context.pageObject.removeKey("/Annots");
    return widgets;
}

} // namespace PDFAnnotationWriter
