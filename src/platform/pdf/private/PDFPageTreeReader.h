#pragma once

#include "platform/pdf/PDFPageGeometry.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFXRefEntry.hh>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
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

    // What the tree says of a page: its own entries and those it inherits.
    struct Page {
        QPDFObjGen id;
        QPDFObjectHandle dictionary; // a copy of the page's own entries
        QPDFObjectHandle media, crop, rotate; // inherited included, resolved
        PDFPageGeometry geometry;
        bool hasWidget = false; // read only by pages()
    };

    // The pages' geometry in order; nothing when the file was repaired, or
    // its tree holds other than pageCount pages, or other than its counts
    // say, or an object on the way cannot be read.
    std::optional<std::vector<PDFPageGeometry>> geometries(int pageCount);
    // The pages in order, as geometries() finds them, each with whether one
    // of its annotations is a form field.
    std::optional<std::vector<Page>> pages(int pageCount);

private:
    struct Inherited {
        QPDFObjectHandle media, crop, rotate;
    };
    struct ObjectStream {
        std::shared_ptr<Buffer> data; // decoded
        std::string_view text() const
        {
            return {reinterpret_cast<const char *>(data->getBuffer()), data->getSize()};
        }
        std::vector<std::pair<int, size_t>> objects; // number, start in data
    };

    std::optional<std::vector<Page>> read(int pageCount);
    void visit(QPDFObjGen node, const Inherited &inherited, int depth);
    bool hasWidget(QPDFObjectHandle page);
    bool mayBeWidget(QPDFObjGen annotation);
    QPDFObjectHandle object(QPDFObjGen id);
    // The syntax of an object inside an object stream; null when it is not.
    std::optional<std::string_view> streamedText(QPDFObjGen id);
    QPDFObjectHandle resolved(QPDFObjectHandle value);
    QPDFObjectHandle entry(QPDFObjectHandle dictionary, const char *key);
    const ObjectStream &objectStream(int number);

    QPDF &m_pdf;
    std::map<QPDFObjGen, QPDFXRefEntry> m_xref;
    std::map<int, ObjectStream> m_streams;
    std::set<QPDFObjGen> m_visited;
    bool m_readsWidgets = false;
    std::vector<Page> m_pages;
};
