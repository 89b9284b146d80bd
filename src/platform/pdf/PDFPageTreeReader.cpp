#include "private/PDFPageTreeReader.h"

#include "private/PDFPageBoxEntries.h"

#include <qpdf/QPDF.hh>

#include <algorithm>
#include <stdexcept>

namespace {

// Why the tree cannot be read in one pass; the caller looks pages up instead.
struct UnreadableTree : std::runtime_error {
    UnreadableTree() : std::runtime_error("page tree") {}
};

constexpr int kMaximumDepth = 64;

} // namespace

PDFPageTreeReader::PDFPageTreeReader(QPDF &pdf, PDFStreamedObjects &objects) : m_pdf(pdf), m_objects(objects) {}

std::optional<std::vector<PDFPageTreeReader::Page>> PDFPageTreeReader::pages(int pageCount, FormFields formFields)
{
    if (m_pdf.anyWarnings())
        return std::nullopt;
    m_readsWidgets = formFields == FormFields::Read;
    try {
        QPDFObjectHandle root = m_pdf.getRoot().getKey("/Pages");
        if (!root.isIndirect())
            return std::nullopt;
        m_pages.reserve(size_t(std::max(0, pageCount)));
        visit(root.getObjGen(), {}, 0);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (m_pages.size() != size_t(pageCount))
        return std::nullopt;
    return std::move(m_pages);
}

void PDFPageTreeReader::visit(QPDFObjGen node, const Inherited &inherited, int depth)
{
    if (depth > kMaximumDepth || !m_visited.insert(node).second)
        throw UnreadableTree();
    QPDFObjectHandle dictionary = m_objects.object(node);
    if (!dictionary.isDictionary())
        throw UnreadableTree();
    Inherited own = inherited;
    for (auto [key, value] : {std::pair{"/MediaBox", &own.media}, std::pair{"/CropBox", &own.crop},
                              std::pair{"/Rotate", &own.rotate}}) {
        if (dictionary.hasKey(key))
            *value = entry(dictionary, key);
    }
    QPDFObjectHandle kids = entry(dictionary, "/Kids");
    if (!kids.isArray()) {
        const PDFPageGeometry geometry = PDFPageGeometry::fromEntries(
            {own.media, own.crop, entry(dictionary, "/BleedBox"), entry(dictionary, "/TrimBox"),
             entry(dictionary, "/ArtBox"), own.rotate});
        m_pages.push_back({node, dictionary, own.media, own.crop, own.rotate, geometry,
                           m_readsWidgets && hasWidget(dictionary)});
        return;
    }
    QPDFObjectHandle count = entry(dictionary, "/Count");
    if (!count.isInteger())
        throw UnreadableTree();
    const size_t before = m_pages.size();
    for (int index = 0; index < kids.getArrayNItems(); ++index) {
        QPDFObjectHandle kid = kids.getArrayItem(index);
        if (!kid.isIndirect())
            throw UnreadableTree();
        visit(kid.getObjGen(), own, depth + 1);
    }
    if (m_pages.size() - before != size_t(std::max(0ll, count.getIntValue())))
        throw UnreadableTree();
}

bool PDFPageTreeReader::hasWidget(QPDFObjectHandle page)
{
    QPDFObjectHandle annotations = entry(page, "/Annots");
    if (!annotations.isArray())
        return false;
    for (int index = 0; index < annotations.getArrayNItems(); ++index) {
        QPDFObjectHandle annotation = annotations.getArrayItem(index);
        if (annotation.isIndirect() && !mayBeWidget(annotation.getObjGen()))
            continue;
        annotation = m_objects.resolved(annotation);
        if (annotation.isDictionary() && entry(annotation, "/Subtype").isNameAndEquals("/Widget"))
            return true;
    }
    return false;
}

// Whether an annotation must be parsed to tell: a long file's links are many,
// and the text of one in an object stream shows most are no form field.
bool PDFPageTreeReader::mayBeWidget(QPDFObjGen annotation)
{
    const std::optional<std::string_view> text = m_objects.streamedText(annotation);
    if (!text)
        return true;
    if (text->find("Widget") != std::string_view::npos || text->find('#') != std::string_view::npos)
        return true;
    // A subtype by reference says nothing in the text.
    const size_t subtype = text->find("/Subtype");
    if (subtype == std::string_view::npos)
        return false;
    const size_t value = text->find_first_not_of(" \n\r\t\f", subtype + 8);
    return value != std::string_view::npos && (*text)[value] >= '0' && (*text)[value] <= '9';
}

QPDFObjectHandle PDFPageTreeReader::entry(QPDFObjectHandle dictionary, const char *key)
{
    return m_objects.resolved(dictionary.getKey(key));
}
