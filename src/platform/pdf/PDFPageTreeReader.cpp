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
std::vector<size_t> leadingNumbers(const std::string &text, size_t count)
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
        m_pages.push_back(PDFPageGeometry::fromEntries({own.media, own.crop, entry(dictionary, "/BleedBox"),
                                                        entry(dictionary, "/TrimBox"),
                                                        entry(dictionary, "/ArtBox"), own.rotate}));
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

// The object by itself: one outside object streams as qpdf reads it, one
// inside parsed alone from its stream's decoded data.
QPDFObjectHandle PDFPageTreeReader::object(QPDFObjGen id)
{
    const auto found = m_xref.find(id);
    if (found == m_xref.end())
        throw UnreadableTree();
    if (found->second.getType() != 2)
        return m_pdf.getObjectByObjGen(id);
    const ObjectStream &stream = objectStream(found->second.getObjStreamNumber());
    const size_t index = size_t(found->second.getObjStreamIndex());
    if (index >= stream.objects.size() || stream.objects[index].first != id.getObj())
        throw UnreadableTree();
    // Objects need not be stored in the order of the header.
    const size_t start = stream.objects[index].second;
    size_t end = stream.data.size();
    for (const auto &[number, offset] : stream.objects) {
        if (offset > start)
            end = std::min(end, offset);
    }
    return QPDFObjectHandle::parse(&m_pdf, stream.data.substr(start, end - start), "page tree object");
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
    const std::shared_ptr<Buffer> decoded = stream.getStreamData(qpdf_dl_generalized);
    read.data.assign(reinterpret_cast<const char *>(decoded->getBuffer()), decoded->getSize());
    const size_t firstOffset = size_t(first.getIntValue());
    if (firstOffset > read.data.size())
        throw UnreadableTree();
    const std::vector<size_t> header =
        leadingNumbers(read.data.substr(0, firstOffset), size_t(count.getIntValue()) * 2);
    for (size_t index = 0; index + 1 < header.size(); index += 2) {
        const size_t start = firstOffset + header[index + 1];
        if (start >= read.data.size() || header[index] > size_t(std::numeric_limits<int>::max()))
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
