#pragma once

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QByteArray;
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
//
// Given the bytes the QPDF reads, an object standing alone in the file can
// be looked at as text too: a file written without object streams holds
// every page and annotation so, and having qpdf resolve each would keep
// them all for as long as the file is open.
class PDFStreamedObjects
{
public:
    explicit PDFStreamedObjects(QPDF &pdf, const QByteArray *file = nullptr);

    // The object by itself, a copy parsed from its text() where it has one;
    // otherwise qpdf's own.
    QPDFObjectHandle object(QPDFObjGen id);
    // As object(), with only the entries named of a dictionary, the others
    // left out unparsed: a page's list of annotations holds a reference for
    // each, and parsing a reference makes the file's QPDF note the object it
    // names. Read from its text() where it has one, so that qpdf resolves
    // nothing; the whole object where its text cannot be told apart safely.
    QPDFObjectHandle objectWithOnly(QPDFObjGen id, std::initializer_list<std::string_view> keys);
    // As object(), with the entry named left out unparsed: a dictionary
    // whose other entries are all that is wanted.
    QPDFObjectHandle objectWithout(QPDFObjGen id, std::string_view key);
    // How many items the array of a dictionary's entry holds, written in the
    // dictionary or as an object of its own, counted on their text where
    // the array holds integers and references alone: a page's list of
    // 100 000 annotations is measured without qpdf noting each object it
    // names. Nothing where the text does not tell.
    std::optional<size_t> referencesListed(QPDFObjGen dictionary, std::string_view key);
    // A reference replaced by the object it names, read as object() does;
    // anything else as it is.
    QPDFObjectHandle resolved(QPDFObjectHandle value);
    // As resolved(), but the reference itself where the object cannot be
    // read alone, for qpdf to read as it can; never throws.
    QPDFObjectHandle copied(QPDFObjectHandle value);
    // The syntax of an object inside an object stream; nothing when it is
    // not in one.
    std::optional<std::string_view> streamedText(QPDFObjGen id);
    // As streamedText(), or for an object standing alone in the file given,
    // what lies between its "obj" and "endobj": nothing where that holds a
    // stream, is not as the cross-reference table says, or is written
    // encrypted.
    std::optional<std::string_view> text(QPDFObjGen id);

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
    // holding it and its index there, or stream 0 and its offset in the file
    // for one standing alone.
    struct Place {
        QPDFObjGen id;
        int stream = 0;
        int index = 0;
        qpdf_offset_t offset = 0;
    };

    const ObjectStream &objectStream(int number);
    const Place *placeOf(QPDFObjGen id);
    std::optional<std::string_view> aloneText(const Place &place);
    // The object parsed from what syntax makes of its text.
    QPDFObjectHandle parsed(QPDFObjGen id, const std::function<std::string(std::string_view)> &syntax);

    QPDF &m_pdf;
    const QByteArray *m_file;
    // Taken from qpdf's table when first needed, in the order of ids: a few
    // bytes an object, where a copy of qpdf's map of a long file would keep
    // megabytes for as long as the file is open.
    std::optional<std::vector<Place>> m_places;
    std::map<int, ObjectStream> m_streams;
};
