#include "private/PDFAnnotationReader.h"

#include "PDFAnnotation.h"
#include "PDFAnnotationButtonWidget.h"
#include "PDFAnnotationEntries.h"
#include "PDFAnnotationChoiceWidget.h"
#include "PDFAnnotationCircle.h"
#include "PDFAnnotationFreeText.h"
#include "PDFAnnotationInk.h"
#include "PDFAnnotationLine.h"
#include "PDFAnnotationLink.h"
#include "PDFAnnotationMarkup.h"
#include "private/PDFAnnotationOrigin.h"
#include "PDFAnnotationPopup.h"
#include "private/PDFAnnotationReadContext.h"
#include "PDFAnnotationSquare.h"
#include "PDFAnnotationStamp.h"
#include "PDFAnnotationText.h"
#include "PDFAnnotationTextWidget.h"
#include "private/PDFObjects.h"
#include "PDFSource.h"

#include <QCoreApplication>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>

#include <functional>
#include <map>
#include <unordered_map>

namespace PDFAnnotationReader {

namespace {

using Factory = std::function<std::shared_ptr<PDFAnnotation>()>;

template <class T>
Factory factory()
{
    return [] { return std::make_shared<T>(); };
}

std::shared_ptr<PDFAnnotation> makeWidget(QPDFObjectHandle dictionary)
{
    const std::string type = QPDFFormFieldObjectHelper(dictionary).getFieldType();
    if (type == "/Tx")
        return std::make_shared<PDFAnnotationTextWidget>();
    if (type == "/Btn")
        return std::make_shared<PDFAnnotationButtonWidget>();
    if (type == "/Ch")
        return std::make_shared<PDFAnnotationChoiceWidget>();
    return std::make_shared<PDFAnnotation>();
}

// An entry of /Annots that is the catalogue, a page or a node of the page
// tree is no annotation: taking it for one would copy the document into
// itself when writing. dictionary is the entry as read.
bool isDocumentStructure(QPDF &pdf, QPDFObjectHandle entry, QPDFObjectHandle dictionary)
{
    if (entry.isIndirect() && entry.getObjGen() == pdf.getRoot().getObjGen())
        return true;
    QPDFObjectHandle type = PDFObjects::entry(dictionary, "/Type");
    return type.isNameAndEquals("/Page") || type.isNameAndEquals("/Pages") || type.isNameAndEquals("/Catalog");
}

// A field whose appearance shows its value as text. Where the form asks
// readers to make appearances, the ones such fields came with are often
// empty or stale, and each reader draws the value itself.
bool showsFieldValue(const PDFAnnotation &annotation)
{
    return annotation.kind() == PDFAnnotation::Kind::TextWidget
           || annotation.kind() == PDFAnnotation::Kind::ChoiceWidget;
}

std::multimap<std::string, KindMaker> &registeredKinds()
{
    static std::multimap<std::string, KindMaker> kinds;
    return kinds;
}

} // namespace

void readAnnotation(PDFAnnotation &annotation, QPDFObjectHandle dictionary, const PDFAnnotationReadContext &context)
{
    annotation.readProperties(dictionary, context);
    annotation.readOwnEntries(PDFAnnotationEntries(dictionary, nullptr));
}

void registerKind(const std::string &subtype, KindMaker maker)
{
    registeredKinds().emplace(subtype, std::move(maker));
}

std::shared_ptr<PDFAnnotation> makeAnnotation(QPDFObjectHandle dictionary)
{
    static const std::map<std::string, Factory> factories = {
        {"/Text", factory<PDFAnnotationText>()},       {"/FreeText", factory<PDFAnnotationFreeText>()},
        {"/Link", factory<PDFAnnotationLink>()},       {"/Highlight", factory<PDFAnnotationMarkup>()},
        {"/Underline", factory<PDFAnnotationMarkup>()}, {"/StrikeOut", factory<PDFAnnotationMarkup>()},
        {"/Line", factory<PDFAnnotationLine>()},       {"/Square", factory<PDFAnnotationSquare>()},
        {"/Circle", factory<PDFAnnotationCircle>()},   {"/Stamp", factory<PDFAnnotationStamp>()},
        {"/Ink", factory<PDFAnnotationInk>()},         {"/Popup", factory<PDFAnnotationPopup>()}};
    QPDFObjectHandle subtype = PDFObjects::entry(dictionary, "/Subtype");
    const std::string name = subtype.isName() ? subtype.getName() : std::string();
    const auto [first, last] = registeredKinds().equal_range(name);
    for (auto it = first; it != last; ++it)
        if (std::shared_ptr<PDFAnnotation> annotation = it->second(PDFAnnotationEntries(dictionary, nullptr)))
            return annotation;
    if (name == "/Widget")
        return makeWidget(dictionary);
    const auto found = factories.find(name);
    return found == factories.end() ? std::make_shared<PDFAnnotation>() : found->second();
}

QList<std::shared_ptr<PDFAnnotation>> readPageAnnotations(const std::shared_ptr<PDFSource> &source, int pageIndex,
                                                          const PDFLinkObjects::DestinationForObject &destinationFor)
{
    QList<std::shared_ptr<PDFAnnotation>> annotations;
    QPDFObjectHandle list;
    PDFAnnotationReadContext context;
    bool makesFieldAppearances = false;
    // A page whose annotation list or form qpdf cannot read has none.
    try {
        // Read alone, as each annotation: a long file keeps each page and
        // its links in an object stream with those of other pages, all of
        // which qpdf would parse.
        list = source->readAlone(source->readAlone(source->pageObject(pageIndex)).getKey("/Annots"));
        if (!list.isArray())
            return annotations;
        context.namedDestinations = destinationFor ? &source->namedDestinations() : nullptr;
        context.destinationFor = destinationFor;
        context.acroForm = source->qpdf().getRoot().getKey("/AcroForm");
        QPDFObjectHandle needsAppearances = PDFObjects::entry(context.acroForm, "/NeedAppearances");
        makesFieldAppearances = needsAppearances.isBool() && needsAppearances.getBoolValue();
    } catch (const std::exception &) {
        source->noteRepair(
            QCoreApplication::translate("PDFAnnotationReader", "The annotations of page %1 could not be read.")
                .arg(pageIndex + 1));
        return annotations;
    }
    // An object listed again is the same annotation once more: read once,
    // and what it draws made once, for all of its listings. Its dictionary
    // is not kept: 100 000 notes read would all be held at once.
    struct FirstListing {
        std::shared_ptr<PDFAnnotation> annotation;
        QPDFObjectHandle popup;
    };
    const auto hash = [](QPDFObjGen id) { return std::hash<long long>()(static_cast<long long>(id.getObj()) << 16 ^ id.getGen()); };
    std::unordered_map<QPDFObjGen, FirstListing, decltype(hash)> firstListings(size_t(list.getArrayNItems()), hash);
    std::vector<std::pair<std::shared_ptr<PDFAnnotation>, QPDFObjectHandle>> withPopups;
    for (int index = 0; index < list.getArrayNItems(); ++index) {
        try {
            QPDFObjectHandle entry = list.getArrayItem(index);
            const auto listed = entry.isIndirect() ? firstListings.find(entry.getObjGen()) : firstListings.end();
            QPDFObjectHandle popup;
            std::shared_ptr<PDFAnnotation> annotation;
            if (listed != firstListings.end()) {
                popup = listed->second.popup;
                annotation = listed->second.annotation->duplicate();
            } else {
                QPDFObjectHandle dictionary = source->readAlone(entry);
                if (!dictionary.isDictionary() || dictionary.isStream()
                    || isDocumentStructure(source->qpdf(), entry, dictionary))
                    continue;
                annotation = makeAnnotation(dictionary);
                readAnnotation(*annotation, dictionary, context);
                annotation->setOrigin(std::make_shared<PDFAnnotationOrigin>(source, entry, dictionary));
                if (makesFieldAppearances && showsFieldValue(*annotation))
                    annotation->discardOriginalAppearance();
                popup = PDFObjects::entry(dictionary, "/Popup");
                if (entry.isIndirect())
                    firstListings.emplace(entry.getObjGen(), FirstListing{annotation, popup});
            }
            if (annotation->kind() != PDFAnnotation::Kind::Popup && source->readAlone(popup).isDictionary())
                withPopups.emplace_back(annotation, popup);
            annotations.append(annotation);
        } catch (const std::exception &) {
            // A damaged dictionary costs its annotation, not the page's others.
            source->noteRepair(QCoreApplication::translate("PDFAnnotationReader",
                                                           "An annotation of page %1 could not be read and is left out.")
                                   .arg(pageIndex + 1));
            continue;
        }
    }
    for (const auto &[annotation, popupObject] : withPopups) {
        const auto found = popupObject.isIndirect() ? firstListings.find(popupObject.getObjGen()) : firstListings.end();
        if (found != firstListings.end() && found->second.annotation->kind() == PDFAnnotation::Kind::Popup)
            annotation->setPopup(std::static_pointer_cast<PDFAnnotationPopup>(found->second.annotation));
    }
    return annotations;
}

} // namespace PDFAnnotationReader
