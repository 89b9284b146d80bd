/*
 * Ties an annotation to the dictionary it was read from: notes on construction whether it has an
 * appearance stream and how opaque it is, draws it through a snapshot, and copies its entries into
 * another PDF. Copying rebuilds direct arrays and dictionaries value by value and hands references
 * to qpdf, but only after a walk over what they reach has shown that no page tree would come
 * along.
 */
#include "private/PDFAnnotationOrigin.h"

#include "private/PDFAnnotationSnapshot.h"
#include "private/PDFObjects.h"
#include "PDFSource.h"

#include <algorithm>
#include <set>
#include <vector>

#include <qpdf/QPDF.hh>

namespace {

bool isPage(QPDFObjectHandle object)
{
    return object.isDictionary() && object.getKey("/Type").isNameAndEquals("/Page");
}

// True when value reaches the catalogue or a node of the page tree, without
// passing through a page (copies never cross into pages). qpdf cannot copy
// such a value between files, and within a file it would carry the old page
// tree along.
bool leadsToDocumentStructure(QPDFObjectHandle value)
{
    QPDF *owner = value.getOwningQPDF();
    const QPDFObjGen root = owner ? owner->getRoot().getObjGen() : QPDFObjGen();
    // Direct values have no id to remember; since a cycle needs a reference, tracking indirect
    // objects alone ends the walk.
    std::set<QPDFObjGen> visited;
    std::vector<QPDFObjectHandle> pending{value};
    while (!pending.empty()) {
        QPDFObjectHandle object = pending.back();
        pending.pop_back();
        if (object.isIndirect()) {
            // Compared by id, so a catalogue without a /Type is found too.
            if (object.getObjGen() == root)
                return true;
            if (!visited.insert(object.getObjGen()).second)
                continue;
        }
        if (object.isArray()) {
            for (const QPDFObjectHandle &item : object.getArrayAsVector())
                pending.push_back(item);
            continue;
        }
        QPDFObjectHandle dictionary = object.isStream() ? object.getDict() : object;
        if (!dictionary.isDictionary())
            continue;
        QPDFObjectHandle type = dictionary.getKey("/Type");
        if (type.isNameAndEquals("/Pages") || type.isNameAndEquals("/Catalog"))
            return true;
        // Stops here because a page's /Parent leads into the page tree, which would make every
        // link to a page count as structure.
        if (type.isNameAndEquals("/Page"))
            continue;
        for (const auto &[key, item] : dictionary.getDictAsMap())
            pending.push_back(item);
    }
    return false;
}

} // namespace

PDFAnnotationOrigin::PDFAnnotationOrigin(std::shared_ptr<PDFSource> source, QPDFObjectHandle dictionary)
    : m_source(std::move(source)), m_dictionary(dictionary)
{
    readEntries(dictionary);
}

// dictionary is kept for copiedEntries(), while entries serves only to read the appearance and
// opacity and to make the snapshot.
PDFAnnotationOrigin::PDFAnnotationOrigin(std::shared_ptr<PDFSource> source, QPDFObjectHandle dictionary,
                                         QPDFObjectHandle entries)
    : m_source(std::move(source)), m_dictionary(dictionary)
{
    readEntries(entries);
    m_snapshot = PDFAnnotationSnapshot::make(entries, normalAppearance(entries));
}

void PDFAnnotationOrigin::readEntries(QPDFObjectHandle entries)
{
    m_hasAppearance = normalAppearance(entries).isStream();
    QPDFObjectHandle opacity = PDFObjects::entry(entries, "/CA");
    // Other types leave the opacity as it was; 1.5 becomes 1.
    if (opacity.isNumber())
        m_constantOpacity = std::clamp(PDFObjects::numericValue(opacity), 0.0, 1.0);
}

QPDFObjectHandle PDFAnnotationOrigin::normalAppearance(QPDFObjectHandle dictionary)
{
    QPDFObjectHandle normal = PDFObjects::entry(PDFObjects::entry(dictionary, "/AP"), "/N");
    // /N is either the form itself or a dictionary of states: with /N << /On 8 0 R /Off 9 0 R >>
    // and /AS /On the result is 8 0 R, without /AS it is null.
    if (normal.isDictionary()) {
        QPDFObjectHandle state = PDFObjects::entry(dictionary, "/AS");
        normal = state.isName() ? PDFObjects::entry(normal, state.getName()) : QPDFObjectHandle::newNull();
    }
    // Most annotations have none: the null read stands for it.
    return normal.isStream() || normal.isNull() ? normal : QPDFObjectHandle::newNull();
}

void PDFAnnotationOrigin::drawAnnotation(QPainter *painter, const QRectF &rect) const
{
    if (m_snapshot)
        m_snapshot->draw(painter, rect);
}

std::map<std::string, QPDFObjectHandle> PDFAnnotationOrigin::copiedEntries(QPDF &target,
                                                                           const std::set<std::string> &excluded) const
{
    std::map<std::string, QPDFObjectHandle> entries;
    for (const std::string &key : m_dictionary.getKeys()) {
        if (excluded.count(key))
            continue;
        QPDFObjectHandle value = copyValue(target, m_dictionary.getKey(key));
        // In PDF a null entry means the same as an absent one.
        if (!value.isNull())
            entries.emplace(key, value);
    }
    return entries;
}

QPDFObjectHandle PDFAnnotationOrigin::copyValue(QPDF &target, QPDFObjectHandle value)
{
    if (value.isIndirect()) {
        if (leadsToDocumentStructure(value))
            return QPDFObjectHandle::newNull();
        // Within the file being written an object is itself (a page not
        // written is null there).
        if (value.getOwningQPDF() == &target)
            return value;
        // Pages are never copied along: they belong to the document they are in.
        if (isPage(value))
            return QPDFObjectHandle::newNull();
        return target.copyForeignObject(value);
    }
    if (value.isArray()) {
        QPDFObjectHandle array = QPDFObjectHandle::newArray();
        // Nulls stay in arrays, as the position of an item counts: a direct [7 0 R /Fit] whose 7 0
        // R is a page of another file becomes [null /Fit]. Dictionaries drop such keys instead.
        for (int index = 0; index < value.getArrayNItems(); ++index)
            array.appendItem(copyValue(target, value.getArrayItem(index)));
        return array;
    }
    if (value.isDictionary()) {
        QPDFObjectHandle dictionary = QPDFObjectHandle::newDictionary();
        for (const std::string &key : value.getKeys()) {
            QPDFObjectHandle item = copyValue(target, value.getKey(key));
            if (!item.isNull())
                dictionary.replaceKey(key, item);
        }
        return dictionary;
    }
    // Only scalars and nulls get here, as streams are always indirect; the copy keeps target from
    // sharing the source's object.
    return value.shallowCopy();
}
