#pragma once

#include "platform/pdf/private/PDFStreamedObjects.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QPDF;

// The named destinations of a file: the catalogue's /Dests dictionary, named
// by PDF names, and its /Names /Dests tree, named by strings. A string is
// looked for along the tree's /Limits, which reads a few of its nodes, each
// once: a page of an index has links to hundreds of names; only when that
// finds nothing, as in a tree whose limits are wrong, is the tree read
// whole, once. The destinations themselves are read as copies (see
// PDFStreamedObjects): a long file keeps each beside the page it leads to, all
// over the file. Belongs to the thread of its QPDF.
class PDFNamedDestinations
{
public:
    PDFNamedDestinations(QPDF &pdf, PDFStreamedObjects &objects);

    // The destination a name or string stands for: an array, or what the
    // /D of a dictionary holds; null when it names none. A string's is
    // looked up once: the links of an index lead to each page's name many
    // times over. Callers only read what they are given.
    QPDFObjectHandle destination(QPDFObjectHandle name) const;

private:
    // A node of the tree as a search reads it: a leaf's names, the first of
    // each kept, and the kids that are dictionaries, in the tree's order,
    // with the limits they give (nothing: any name).
    struct Node {
        struct Kid {
            QPDFObjectHandle node;
            std::optional<std::pair<std::string, std::string>> limits;
        };
        std::unordered_map<std::string, QPDFObjectHandle> names;
        std::vector<Kid> kids;
    };

    QPDFObjectHandle lookedUp(QPDFObjectHandle name) const;
    QPDFObjectHandle treeRoot() const;
    QPDFObjectHandle searched(QPDFObjectHandle name) const;
    static Node readNode(QPDFObjectHandle node);
    const Node &knownNode(QPDFObjectHandle node) const;
    const std::unordered_map<std::string, QPDFObjectHandle> &tree() const;

    QPDF &m_pdf;
    mutable std::unordered_map<std::string, QPDFObjectHandle> m_found; // by the string's bytes
    mutable std::map<QPDFObjGen, Node> m_nodes; // a direct root as QPDFObjGen()
    mutable std::optional<std::unordered_map<std::string, QPDFObjectHandle>> m_tree;
    PDFStreamedObjects &m_objects;
};
