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

// The first and last names a node's /Limits give; nothing where it gives
// none that can be read, and the node may hold any name.
std::optional<std::pair<std::string, std::string>> limitsOf(QPDFObjectHandle node)
{
    QPDFObjectHandle limits = node.getKey("/Limits");
    if (!limits.isArray() || limits.getArrayNItems() != 2)
        return std::nullopt;
    QPDFObjectHandle first = limits.getArrayItem(0);
    QPDFObjectHandle last = limits.getArrayItem(1);
    if (!first.isString() || !last.isString())
        return std::nullopt;
    return std::pair(first.getStringValue(), last.getStringValue());
}

} // namespace

PDFNamedDestinations::PDFNamedDestinations(QPDF &pdf, PDFStreamedObjects &objects) : m_pdf(pdf), m_objects(objects) {}

QPDFObjectHandle PDFNamedDestinations::treeRoot() const
{
    QPDFObjectHandle names = m_pdf.getRoot().getKey("/Names");
    return names.isDictionary() ? names.getKey("/Dests") : QPDFObjectHandle::newNull();
}

// Depth first through the nodes whose limits may hold the name, in the
// tree's order, so that where a damaged tree names it twice the first one
// counts; null when none of them holds it, or a node qpdf cannot read is on
// the way.
QPDFObjectHandle PDFNamedDestinations::searched(QPDFObjectHandle name) const
{
    try {
        const std::string key = name.getStringValue();
        const std::string text = name.getUTF8Value();
        std::set<QPDFObjGen> seen;
        std::vector<std::pair<QPDFObjectHandle, int>> pending{{treeRoot(), 0}};
        while (!pending.empty()) {
            auto [node, depth] = pending.back();
            pending.pop_back();
            if (!node.isDictionary() || depth > maximumDepth
                || (node.isIndirect() && !seen.insert(node.getObjGen()).second))
                continue;
            std::optional<Node> direct;
            const Node &read = node.isIndirect() || depth == 0 ? knownNode(node) : direct.emplace(readNode(node));
            if (const auto found = read.names.find(text); found != read.names.end())
                return found->second;
            for (auto kid = read.kids.crbegin(); kid != read.kids.crend(); ++kid) {
                if (!kid->limits || (kid->limits->first <= key && key <= kid->limits->second))
                    pending.emplace_back(kid->node, depth + 1);
            }
        }
    } catch (const std::exception &) {
        // The whole tree passes over what cannot be read.
    }
    return QPDFObjectHandle::newNull();
}

PDFNamedDestinations::Node PDFNamedDestinations::readNode(QPDFObjectHandle node)
{
    Node read;
    readLeaf(node.getKey("/Names"), read.names);
    QPDFObjectHandle kids = node.getKey("/Kids");
    const int count = kids.isArray() ? kids.getArrayNItems() : 0;
    for (int index = 0; index < count; ++index) {
        QPDFObjectHandle kid = kids.getArrayItem(index);
        if (kid.isDictionary())
            read.kids.push_back({kid, limitsOf(kid)});
    }
    return read;
}

// The root (direct or not) and every indirect node, each read once; a node
// that cannot be read is not kept, and is tried again when next on the way.
const PDFNamedDestinations::Node &PDFNamedDestinations::knownNode(QPDFObjectHandle node) const
{
    const QPDFObjGen id = node.isIndirect() ? node.getObjGen() : QPDFObjGen();
    const auto known = m_nodes.find(id);
    if (known != m_nodes.end())
        return known->second;
    return m_nodes.emplace(id, readNode(node)).first->second;
}

QPDFObjectHandle PDFNamedDestinations::destination(QPDFObjectHandle name) const
{
    if (!name.isString())
        return lookedUp(name);
    std::string key = name.getStringValue();
    const auto known = m_found.find(key);
    if (known != m_found.end())
        return known->second;
    return m_found.emplace(std::move(key), lookedUp(name)).first->second;
}

QPDFObjectHandle PDFNamedDestinations::lookedUp(QPDFObjectHandle name) const
{
    QPDFObjectHandle target;
    if (name.isName()) {
        QPDFObjectHandle dests = m_pdf.getRoot().getKey("/Dests");
        if (dests.isDictionary())
            target = dests.getKey(name.getName());
    } else if (name.isString()) {
        // Copied before it is looked at: asking qpdf whether a reference is
        // null reads its whole object stream.
        if (!m_tree)
            target = m_objects.copied(searched(name));
        if (!target.isInitialized() || target.isNull()) {
            const auto &names = tree();
            const auto found = names.find(name.getUTF8Value());
            if (found != names.end())
                target = found->second;
        }
    }
    target = m_objects.copied(target);
    if (target.isDictionary())
        target = m_objects.copied(target.getKey("/D"));
    return target;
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
        pending.emplace_back(treeRoot(), 0);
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
