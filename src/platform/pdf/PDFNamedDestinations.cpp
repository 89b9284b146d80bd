#include "private/PDFNamedDestinations.h"

#include <qpdf/QPDF.hh>

#include <set>
#include <utility>
#include <vector>

namespace {

// Name trees deeper than this are cut: a damaged file could nest its kids
// without end.
constexpr int maximumDepth = 64;

// The keys and values of one node's /Names array, added where the key is new.
void readLeaf(QPDFObjectHandle names, std::unordered_map<std::string, QPDFObjectHandle> &into)
{
    if (!names.isArray())
        return;
    const int count = names.getArrayNItems();
    for (int index = 0; index + 1 < count; index += 2) {
        QPDFObjectHandle key = names.getArrayItem(index);
        if (key.isString())
            into.emplace(key.getUTF8Value(), names.getArrayItem(index + 1));
    }
}

} // namespace

PDFNamedDestinations::PDFNamedDestinations(QPDF &pdf, PDFStreamedObjects &objects) : m_pdf(pdf), m_objects(objects) {}

QPDFObjectHandle PDFNamedDestinations::destination(QPDFObjectHandle name) const
{
    QPDFObjectHandle target;
    if (name.isName()) {
        QPDFObjectHandle dests = m_pdf.getRoot().getKey("/Dests");
        if (dests.isDictionary())
            target = dests.getKey(name.getName());
    } else if (name.isString()) {
        const auto &names = tree();
        const auto found = names.find(name.getUTF8Value());
        if (found != names.end())
            target = found->second;
    }
    target = copied(target);
    if (target.isDictionary())
        target = copied(target.getKey("/D"));
    return target;
}

// What qpdf would read, read alone; the reference itself where it cannot be,
// for qpdf to read as it can.
QPDFObjectHandle PDFNamedDestinations::copied(QPDFObjectHandle value) const
{
    if (!value.isIndirect())
        return value;
    try {
        return m_objects.object(value.getObjGen());
    } catch (const std::exception &) {
        return value;
    }
}

// Every node in the order of the tree, so that where a damaged tree names a
// destination twice the first one counts, as a search through it would find.
const std::unordered_map<std::string, QPDFObjectHandle> &PDFNamedDestinations::tree() const
{
    if (m_tree)
        return *m_tree;
    m_tree.emplace();
    std::set<QPDFObjGen> seen;
    std::vector<std::pair<QPDFObjectHandle, int>> pending;
    try {
        QPDFObjectHandle names = m_pdf.getRoot().getKey("/Names");
        if (names.isDictionary())
            pending.emplace_back(names.getKey("/Dests"), 0);
    } catch (const std::exception &) {
        return *m_tree;
    }
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        // A node qpdf cannot read costs its own names, not the others.
        try {
            if (!node.isDictionary() || depth > maximumDepth ||
                (node.isIndirect() && !seen.insert(node.getObjGen()).second))
                continue;
            readLeaf(node.getKey("/Names"), *m_tree);
            QPDFObjectHandle kids = node.getKey("/Kids");
            for (int index = kids.isArray() ? kids.getArrayNItems() - 1 : -1; index >= 0; --index)
                pending.emplace_back(kids.getArrayItem(index), depth + 1);
        } catch (const std::exception &) {
            continue;
        }
    }
    return *m_tree;
}
