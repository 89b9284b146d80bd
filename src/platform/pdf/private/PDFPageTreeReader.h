#pragma once

#include "platform/pdf/PDFPageGeometry.h"

#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFXRefEntry.hh>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QPDF;

// Reads every page's boxes and rotation in one pass over a file's page tree,
// parsing no object but the tree's own. qpdf reads an object that sits in an
// object stream by parsing every object of that stream, so looking up each
// page of a long file that way reads most of the file.
//
// The objects parsed here are copies: the file's QPDF resolves none of them.
// It belongs to the thread of that QPDF.
class PDFPageTreeReader
{
public:
    explicit PDFPageTreeReader(QPDF &pdf);

    // The pages' geometry in order; nothing when the file was repaired, or
    // its tree holds other than pageCount pages, or other than its counts
    // say, or an object on the way cannot be read.
    std::optional<std::vector<PDFPageGeometry>> geometries(int pageCount);

private:
    struct Inherited {
        QPDFObjectHandle media, crop, rotate;
    };
    struct ObjectStream {
        std::string data;
        std::vector<std::pair<int, size_t>> objects; // number, start in data
    };

    void visit(QPDFObjGen node, const Inherited &inherited, int depth);
    QPDFObjectHandle object(QPDFObjGen id);
    QPDFObjectHandle resolved(QPDFObjectHandle value);
    QPDFObjectHandle entry(QPDFObjectHandle dictionary, const char *key);
    const ObjectStream &objectStream(int number);

    QPDF &m_pdf;
    std::map<QPDFObjGen, QPDFXRefEntry> m_xref;
    std::map<int, ObjectStream> m_streams;
    std::set<QPDFObjGen> m_visited;
    std::vector<PDFPageGeometry> m_pages;
};
