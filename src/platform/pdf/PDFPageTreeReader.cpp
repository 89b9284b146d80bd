/*
 * Collects a file's pages in order in a single walk down the page tree. pages() starts visit() at
 * the root; visit() calls itself for each kid, handing down the boxes and rotation a page can
 * inherit, and adds a Page for each leaf. Anything irregular throws, which pages() turns into an
 * empty result instead of a partial list. A reader serves one walk, as the visited nodes are not
 * cleared.
 */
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

std::optional<std::vector<PDFPageTreeReader::Page>> PDFPageTreeReader::pages(int pageCount, Entries entries)
{
    if (m_pdf.anyWarnings())
        return std::nullopt;
    m_readsEntries = entries == Entries::All;
    try {
        QPDFObjectHandle root = m_pdf.getRoot().getKey("/Pages");
        // Nodes are visited by object number, which a direct object lacks.
        if (!root.isIndirect())
            return std::nullopt;
        m_pages.reserve(size_t(std::max(0, pageCount)));
        visit(root.getObjGen(), {}, 0);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    // Each node's count may agree with its kids and still differ from what the caller expects.
    if (m_pages.size() != size_t(pageCount))
        return std::nullopt;
    return std::move(m_pages);
}

void PDFPageTreeReader::visit(QPDFObjGen node, const Inherited &inherited, int depth)
{
    // A node met twice means a loop or a shared page; either ends the walk.
    if (depth > kMaximumDepth || !m_visited.insert(node).second)
        throw UnreadableTree();
    QPDFObjectHandle dictionary = dictionaryOf(node);
    if (!dictionary.isDictionary())
        throw UnreadableTree();
    // A copy, so that one kid's entries do not reach its siblings. Under a /Rotate of 90, a kid
    // without the key gets 90 and a kid with 0 gets 0.
    Inherited own = inherited;
    for (auto [key, value] : {std::pair{"/MediaBox", &own.media}, std::pair{"/CropBox", &own.crop},
                              std::pair{"/Rotate", &own.rotate}}) {
        if (dictionary.hasKey(key))
            *value = entry(dictionary, key);
    }
    QPDFObjectHandle kids = entry(dictionary, "/Kids");
    // A node without a /Kids array is taken for a page; its /Type is not consulted.
    if (!kids.isArray()) {
        const PDFPageGeometry geometry = PDFPageGeometry::fromEntries(
            {own.media, own.crop, entry(dictionary, "/BleedBox"), entry(dictionary, "/TrimBox"),
             entry(dictionary, "/ArtBox"), own.rotate});
        m_pages.push_back({node, dictionary, own.media, own.crop, own.rotate, geometry});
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
    // Compares the leaves added below this node: a /Count of 3 over two pages throws. A negative
    // count is taken as 0.
    if (m_pages.size() - before != size_t(std::max(0ll, count.getIntValue())))
        throw UnreadableTree();
}

void PDFPageTreeReader::readAlready(QPDFObjGen page, QPDFObjectHandle entries)
{
    // Used only when all entries are read; a later call for the same page replaces the earlier
    // one.
    m_readAlready.insert_or_assign(page, entries);
}

QPDFObjectHandle PDFPageTreeReader::dictionaryOf(QPDFObjGen node)
{
    if (!m_readsEntries)
        // Only the tree's entries and the boxes are parsed: the annotations,
        // contents and resources are not looked at.
        return m_objects.objectWithOnly(
            node, {"/Kids", "/Count", "/MediaBox", "/CropBox", "/BleedBox", "/TrimBox", "/ArtBox", "/Rotate"});
    const auto read = m_readAlready.find(node);
    return read != m_readAlready.end() ? read->second : m_objects.object(node);
}

QPDFObjectHandle PDFPageTreeReader::entry(QPDFObjectHandle dictionary, const char *key)
{
    return m_objects.resolved(dictionary.getKey(key));
}
