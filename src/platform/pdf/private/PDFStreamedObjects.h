#pragma once

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class QPDF;

// Reads objects of a file one by one as copies, an object inside an object
// stream parsed alone from its stream's decoded data. qpdf reads an object
// that sits in an object stream by parsing every object of that stream, so
// looking up objects scattered over a long file that way reads most of it.
//
// The copies are direct objects; the references they hold are the file's.
// The file's QPDF resolves none of the objects read. Belongs to the thread
// of that QPDF, which must have read the file before the first object is
// asked for; throws std::runtime_error where the file is not as its
// cross-reference table says. Decoded streams are kept for later reads.
class PDFStreamedObjects
{
public:
    explicit PDFStreamedObjects(QPDF &pdf);

    // The object by itself: one outside object streams as qpdf reads it.
    QPDFObjectHandle object(QPDFObjGen id);
    // As object(), with only the entries named of a dictionary in an object
    // stream, the others left out unparsed: a page's list of annotations
    // holds a reference for each, and parsing a reference makes the file's
    // QPDF note the object it names. The whole object where its text cannot
    // be told apart safely.
    QPDFObjectHandle objectWithOnly(QPDFObjGen id, std::initializer_list<std::string_view> keys);
    // A reference replaced by the object it names, read as object() does;
    // anything else as it is.
    QPDFObjectHandle resolved(QPDFObjectHandle value);
    // As resolved(), but the reference itself where the object cannot be
    // read alone, for qpdf to read as it can; never throws.
    QPDFObjectHandle copied(QPDFObjectHandle value);
    // The syntax of an object inside an object stream; nothing when it is
    // not in one.
    std::optional<std::string_view> streamedText(QPDFObjGen id);

private:
    struct ObjectStream {
        std::shared_ptr<Buffer> data; // decoded
        std::string_view text() const
        {
            return {reinterpret_cast<const char *>(data->getBuffer()), data->getSize()};
        }
        std::vector<std::pair<int, size_t>> objects; // number, start in data
    };

    // Where the cross-reference table puts an object: the object stream
    // holding it and its index there, stream 0 for one standing alone.
    struct Place {
        QPDFObjGen id;
        int stream = 0;
        int index = 0;
    };

    const ObjectStream &objectStream(int number);
    const Place *placeOf(QPDFObjGen id);

    QPDF &m_pdf;
    // Taken from qpdf's table when first needed, in the order of ids: a few
    // bytes an object, where a copy of qpdf's map of a long file would keep
    // megabytes for as long as the file is open.
    std::optional<std::vector<Place>> m_places;
    std::map<int, ObjectStream> m_streams;
};
