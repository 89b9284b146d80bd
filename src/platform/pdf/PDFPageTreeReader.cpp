#include "private/PDFPageTreeReader.h"

#include "private/PDFPageBoxEntries.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace {

// Why the tree cannot be read in one pass; the caller looks pages up instead.
struct UnreadableTree : std::runtime_error {
    UnreadableTree() : std::runtime_error("page tree") {}
};

constexpr int kMaximumDepth = 64;

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// The first count unsigned integers of text, separated by white space.
std::vector<size_t> leadingNumbers(std::string_view text, size_t count)
{
    std::vector<size_t> numbers;
    const char *at = text.data();
    const char *end = text.data() + text.size();
    while (numbers.size() < count) {
        while (at < end && isWhiteSpace(*at))
            ++at;
        size_t number = 0;
        const auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc() || (next < end && !isWhiteSpace(*next)))
            throw UnreadableTree();
        numbers.push_back(number);
        at = next;
    }
    return numbers;
}

} // namespace

PDFPageTreeReader::PDFPageTreeReader(QPDF &pdf) : m_pdf(pdf) {}

std::optional<std::vector<PDFPageGeometry>> PDFPageTreeReader::geometries(int pageCount)
{
    std::optional<std::vector<Page>> read = this->read(pageCount);
    if (!read)
        return std::nullopt;
    std::vector<PDFPageGeometry> result;
    result.reserve(read->size());
    for (const Page &page : *read)
        result.push_back(page.geometry);
    return result;
}

std::optional<std::vector<PDFPageTreeReader::Page>> PDFPageTreeReader::pages(int pageCount)
{
    m_readsWidgets = true;
    return read(pageCount);
}

std::optional<std::vector<PDFPageTreeReader::Page>> PDFPageTreeReader::read(int pageCount)
{
    if (m_pdf.anyWarnings())
        return std::nullopt;
    try {
        m_xref = m_pdf.getXRefTable();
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
    QPDFObjectHandle dictionary = object(node);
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
        annotation = resolved(annotation);
        if (annotation.isDictionary() && entry(annotation, "/Subtype").isNameAndEquals("/Widget"))
            return true;
    }
    return false;
}

// Whether an annotation must be parsed to tell: a long file's links are many,
// and the text of one in an object stream shows most are no form field.
bool PDFPageTreeReader::mayBeWidget(QPDFObjGen annotation)
{
    const std::optional<std::string_view> text = streamedText(annotation);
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

// The object by itself: one outside object streams as qpdf reads it, one
// inside parsed alone from its stream's decoded data.
QPDFObjectHandle PDFPageTreeReader::object(QPDFObjGen id)
{
    const std::optional<std::string_view> text = streamedText(id);
    if (!text)
        return m_pdf.getObjectByObjGen(id);
    return QPDFObjectHandle::parse(&m_pdf, std::string(*text), "page tree object");
}

std::optional<std::string_view> PDFPageTreeReader::streamedText(QPDFObjGen id)
{
    const auto found = m_xref.find(id);
    if (found == m_xref.end())
        throw UnreadableTree();
    if (found->second.getType() != 2)
        return std::nullopt;
    const ObjectStream &stream = objectStream(found->second.getObjStreamNumber());
    const size_t index = size_t(found->second.getObjStreamIndex());
    if (index >= stream.objects.size() || stream.objects[index].first != id.getObj())
        throw UnreadableTree();
    // Objects need not be stored in the order of the header.
    const size_t start = stream.objects[index].second;
    const std::string_view data = stream.text();
    size_t end = data.size();
    for (const auto &[number, offset] : stream.objects) {
        if (offset > start)
            end = std::min(end, offset);
    }
    return data.substr(start, end - start);
}

const PDFPageTreeReader::ObjectStream &PDFPageTreeReader::objectStream(int number)
{
    const auto known = m_streams.find(number);
    if (known != m_streams.end())
        return known->second;
    QPDFObjectHandle stream = m_pdf.getObjectByID(number, 0);
    if (!stream.isStream())
        throw UnreadableTree();
    QPDFObjectHandle dictionary = stream.getDict();
    QPDFObjectHandle count = resolved(dictionary.getKey("/N"));
    QPDFObjectHandle first = resolved(dictionary.getKey("/First"));
    if (!count.isInteger() || !first.isInteger() || count.getIntValue() < 0 || first.getIntValue() < 0)
        throw UnreadableTree();
    ObjectStream read;
    read.data = stream.getStreamData(qpdf_dl_generalized);
    const std::string_view data = read.text();
    const size_t firstOffset = size_t(first.getIntValue());
    if (firstOffset > data.size())
        throw UnreadableTree();
    const std::vector<size_t> header =
        leadingNumbers(data.substr(0, firstOffset), size_t(count.getIntValue()) * 2);
    for (size_t index = 0; index + 1 < header.size(); index += 2) {
        const size_t start = firstOffset + header[index + 1];
        if (start >= data.size() || header[index] > size_t(std::numeric_limits<int>::max()))
            throw UnreadableTree();
        read.objects.emplace_back(int(header[index]), start);
    }
    return m_streams.emplace(number, std::move(read)).first->second;
}

// A reference replaced by the object it names, read as the tree's objects
// are; anything else as it is.
QPDFObjectHandle PDFPageTreeReader::resolved(QPDFObjectHandle value)
{
    return value.isIndirect() ? object(value.getObjGen()) : value;
}

QPDFObjectHandle PDFPageTreeReader::entry(QPDFObjectHandle dictionary, const char *key)
{
    return resolved(dictionary.getKey(key));
}
