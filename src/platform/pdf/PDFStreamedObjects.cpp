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

bool isDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/'
           || c == '%';
}

bool isRegular(char c)
{
    return !isWhiteSpace(c) && !isDelimiter(c);
}

// Scans the syntax of one object's text just far enough to tell where each
// value ends; npos wherever the text is not as expected.
class ValueScanner
{
public:
    explicit ValueScanner(std::string_view text) : m_text(text) {}

    // The first position from at that is neither white space nor a comment.
    size_t skipSpace(size_t at) const
    {
        while (at < m_text.size()) {
            if (m_text[at] == '%') {
                while (at < m_text.size() && m_text[at] != '\n' && m_text[at] != '\r')
                    ++at;
            } else if (isWhiteSpace(m_text[at])) {
                ++at;
            } else {
                break;
            }
        }
        return at;
    }

    // The end of the value starting at at, which is no white space.
    size_t valueEnd(size_t at, int depth = 0) const
    {
        constexpr int kMaximumDepth = 64;
        if (at >= m_text.size() || depth > kMaximumDepth)
            return npos;
        const char c = m_text[at];
        if (c == '(')
            return literalStringEnd(at);
        if (c == '<' && at + 1 < m_text.size() && m_text[at + 1] == '<')
            return containerEnd(at + 2, ">>", depth);
        if (c == '<') {
            const size_t close = m_text.find('>', at);
            return close == npos ? npos : close + 1;
        }
        if (c == '[')
            return containerEnd(at + 1, "]", depth);
        if (c == '/')
            return regularEnd(at + 1);
        return isRegular(c) ? regularEnd(at) : npos;
    }

    // The end of a value that may be a reference: "12 0 R" as one.
    size_t entryValueEnd(size_t at) const
    {
        const size_t end = valueEnd(at);
        if (end == npos || !isInteger(at, end))
            return end;
        const size_t generation = skipSpace(end);
        const size_t generationEnd = generation < m_text.size() ? regularEnd(generation) : npos;
        if (generationEnd == npos || generationEnd == generation || !isInteger(generation, generationEnd))
            return end;
        const size_t r = skipSpace(generationEnd);
        if (r < m_text.size() && m_text[r] == 'R' && regularEnd(r) == r + 1)
            return r + 1;
        return end;
    }

    static constexpr size_t npos = std::string_view::npos;

private:
    size_t regularEnd(size_t at) const
    {
        while (at < m_text.size() && isRegular(m_text[at]))
            ++at;
        return at;
    }

    bool isInteger(size_t start, size_t end) const
    {
        return start < end && std::all_of(m_text.begin() + ptrdiff_t(start), m_text.begin() + ptrdiff_t(end),
                                          [](char c) { return c >= '0' && c <= '9'; });
    }

    size_t literalStringEnd(size_t at) const
    {
        int open = 0;
        for (; at < m_text.size(); ++at) {
            if (m_text[at] == '\\')
                ++at;
            else if (m_text[at] == '(')
                ++open;
            else if (m_text[at] == ')' && --open == 0)
                return at + 1;
        }
        return npos;
    }

    size_t containerEnd(size_t at, std::string_view close, int depth) const
    {
        for (;;) {
            at = skipSpace(at);
            if (m_text.substr(at, close.size()) == close)
                return at + close.size();
            at = valueEnd(at, depth + 1);
            if (at == npos)
                return npos;
        }
    }

    std::string_view m_text;
};

// Where the entry key and its value lie in the text of a dictionary; nothing
// when the key is not there or the text cannot be scanned.
std::optional<std::pair<size_t, size_t>> entrySpan(std::string_view dictionary, std::string_view key)
{
    const ValueScanner scanner(dictionary);
    size_t at = scanner.skipSpace(0);
    if (dictionary.substr(at, 2) != "<<")
        return std::nullopt;
    at += 2;
    for (;;) {
        at = scanner.skipSpace(at);
        if (at >= dictionary.size() || dictionary[at] != '/')
            return std::nullopt;
        const size_t keyStart = at;
        const size_t keyEnd = scanner.valueEnd(at);
        const size_t value = scanner.skipSpace(keyEnd);
        const size_t valueEnd = scanner.entryValueEnd(value);
        if (valueEnd == ValueScanner::npos)
            return std::nullopt;
        if (dictionary.substr(keyStart, keyEnd - keyStart) == key)
            return std::pair(keyStart, valueEnd);
        at = valueEnd;
    }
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

QPDFObjectHandle PDFStreamedObjects::objectWithout(QPDFObjGen id, std::string_view key)
{
    const std::optional<std::string_view> text = streamedText(id);
    if (!text)
        return m_pdf.getObjectByObjGen(id);
    const std::optional<std::pair<size_t, size_t>> span = entrySpan(*text, key);
    if (!span)
        return QPDFObjectHandle::parse(&m_pdf, std::string(*text), "streamed object");
    std::string rest(text->substr(0, span->first));
    rest += ' ';
    rest += text->substr(span->second);
    return QPDFObjectHandle::parse(&m_pdf, rest, "streamed object");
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
