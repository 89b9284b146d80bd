#pragma once

#include "platform/pdf/private/PDFStreamedObjects.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <unordered_map>
#include <optional>
#include <string>

class QPDF;

// The named destinations of a file: the catalogue's /Dests dictionary, named
// by PDF names, and its /Names /Dests tree, named by strings. A string is
// looked for along the tree's /Limits, which reads a few of its nodes; only
// when that finds nothing, as in a tree whose limits are wrong, is the tree
// read whole, once. The destinations themselves are read as copies (see
// PDFStreamedObjects): a long file keeps each beside the page it leads to, all
// over the file. Belongs to the thread of its QPDF.
class PDFNamedDestinations
{
public:
    PDFNamedDestinations(QPDF &pdf, PDFStreamedObjects &objects);

    // The destination a name or string stands for: an array, or what the
    // /D of a dictionary holds; null when it names none.
    QPDFObjectHandle destination(QPDFObjectHandle name) const;

private:
    QPDFObjectHandle treeRoot() const;
    QPDFObjectHandle searched(QPDFObjectHandle name) const;
    const std::unordered_map<std::string, QPDFObjectHandle> &tree() const;

    QPDF &m_pdf;
    mutable std::optional<std::unordered_map<std::string, QPDFObjectHandle>> m_tree;
    PDFStreamedObjects &m_objects;
};
