#pragma once

#include "platform/pdf/PDFPageGeometry.h"
#include "platform/pdf/private/PDFStreamedObjects.h"

#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>
#include <optional>
#include <set>
#include <vector>

class QPDF;

// Reads every page's boxes and rotation in one pass over a file's page tree,
// parsing no object but the tree's own, as copies read through objects (see
// PDFStreamedObjects). It belongs to the thread of the file's QPDF.
class PDFPageTreeReader
{
public:
    PDFPageTreeReader(QPDF &pdf, PDFStreamedObjects &objects);

    // What the tree says of a page: its own entries and those it inherits.
    struct Page {
        QPDFObjGen id;
        QPDFObjectHandle dictionary; // a copy of the page's own entries; only its boxes with Entries::Boxes
        QPDFObjectHandle media, crop, rotate; // inherited included, resolved
        PDFPageGeometry geometry;
    };
    // Whether a page's dictionary is read with all its entries (to write
    // it again, or look at its annotations) or with its boxes only.
    enum class Entries { Boxes, All };

    // The pages in order; nothing when the file was repaired, or its tree
    // holds other than pageCount pages, or other than its counts say, or an
    // object on the way cannot be read.
    std::optional<std::vector<Page>> pages(int pageCount, Entries entries);
    // A page's dictionary its caller has read already with all its entries
    // (an overlong list of annotations, which the caller accounts for, may
    // be left out), taken as it is instead of parsed again: a page listing
    // 100 000 annotations takes as long to parse as the rest of the tree.
    void readAlready(QPDFObjGen page, QPDFObjectHandle entries);

private:
    struct Inherited {
        QPDFObjectHandle media, crop, rotate;
    };
    void visit(QPDFObjGen node, const Inherited &inherited, int depth);
    QPDFObjectHandle dictionaryOf(QPDFObjGen node);
    QPDFObjectHandle entry(QPDFObjectHandle dictionary, const char *key);

    QPDF &m_pdf;
    PDFStreamedObjects &m_objects;
    std::set<QPDFObjGen> m_visited;
    bool m_readsEntries = false;
    std::vector<Page> m_pages;
    std::map<QPDFObjGen, QPDFObjectHandle> m_readAlready;
};
