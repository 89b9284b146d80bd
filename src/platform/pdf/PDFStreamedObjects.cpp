#include "private/PDFStreamedObjects.h"

#include <qpdf/QPDF.hh>

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

struct UnreadableObject : std::runtime_error {
    UnreadableObject() : std::runtime_error("streamed object") {}
};

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// The first count unsigned integers of text, separated by white space.
std::vector<size_t> leadingNumbers(std::string_view text, size_t count)
{
    std::vector<size_t> numbers;
    const char *at = text.data();
    const char *end = text.data() + text.size();
    while (numbers.size() < count) {
        while (at < end && isWhiteSpace(*at))
            ++at;
        size_t number = 0;
        const auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc() || (next < end && !isWhiteSpace(*next)))
            throw UnreadableObject();
        numbers.push_back(number);
        at = next;
    }
    return numbers;
}

} // namespace

PDFStreamedObjects::PDFStreamedObjects(QPDF &pdf) : m_pdf(pdf) {}

QPDFObjectHandle PDFStreamedObjects::object(QPDFObjGen id)
{
    const std::optional<std::string_view> text = streamedText(id);
    if (!text)
        return m_pdf.getObjectByObjGen(id);
    return QPDFObjectHandle::parse(&m_pdf, std::string(*text), "streamed object");
}

QPDFObjectHandle PDFStreamedObjects::resolved(QPDFObjectHandle value)
{
    return value.isIndirect() ? object(value.getObjGen()) : value;
}

QPDFObjectHandle PDFStreamedObjects::copied(QPDFObjectHandle value)
{
    try {
        return resolved(value);
    } catch (const std::exception &) {
        return value;
    }
}

std::optional<std::string_view> PDFStreamedObjects::streamedText(QPDFObjGen id)
{
    if (!m_xref)
        m_xref = m_pdf.getXRefTable();
    const auto found = m_xref->find(id);
    if (found == m_xref->end())
        throw UnreadableObject();
    if (found->second.getType() != 2)
        return std::nullopt;
    const ObjectStream &stream = objectStream(found->second.getObjStreamNumber());
    const size_t index = size_t(found->second.getObjStreamIndex());
    if (index >= stream.objects.size() || stream.objects[index].first != id.getObj())
        throw UnreadableObject();
    // Objects need not be stored in the order of the header.
    const size_t start = stream.objects[index].second;
    const std::string_view data = stream.text();
    size_t end = data.size();
    for (const auto &[number, offset] : stream.objects) {
        if (offset > start)
            end = std::min(end, offset);
    }
    return data.substr(start, end - start);
}

const PDFStreamedObjects::ObjectStream &PDFStreamedObjects::objectStream(int number)
{
    const auto known = m_streams.find(number);
    if (known != m_streams.end())
        return known->second;
    QPDFObjectHandle stream = m_pdf.getObjectByID(number, 0);
    if (!stream.isStream())
        throw UnreadableObject();
    QPDFObjectHandle dictionary = stream.getDict();
    QPDFObjectHandle count = resolved(dictionary.getKey("/N"));
    QPDFObjectHandle first = resolved(dictionary.getKey("/First"));
    if (!count.isInteger() || !first.isInteger() || count.getIntValue() < 0 || first.getIntValue() < 0)
        throw UnreadableObject();
    ObjectStream read;
    read.data = stream.getStreamData(qpdf_dl_generalized);
    const std::string_view data = read.text();
    const size_t firstOffset = size_t(first.getIntValue());
    if (firstOffset > data.size())
        throw UnreadableObject();
    const std::vector<size_t> header =
        leadingNumbers(data.substr(0, firstOffset), size_t(count.getIntValue()) * 2);
    for (size_t index = 0; index + 1 < header.size(); index += 2) {
        const size_t start = firstOffset + header[index + 1];
        if (start >= data.size() || header[index] > size_t(std::numeric_limits<int>::max()))
            throw UnreadableObject();
        read.objects.emplace_back(int(header[index]), start);
    }
    return m_streams.emplace(number, std::move(read)).first->second;
}
