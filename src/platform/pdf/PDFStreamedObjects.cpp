#include "private/PDFStreamedObjects.h"

#include <QByteArray>

#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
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

// Reads the text of one object token by token, as qpdf's own parser does.
class TokenReader
{
public:
    explicit TokenReader(std::string_view text)
        : m_text(text), m_input(std::make_shared<BufferInputSource>("streamed object", std::string(text)))
    {
        m_tokenizer.allowEOF();
    }

    QPDFTokenizer::Token next() { return m_tokenizer.readToken(m_input, "streamed object", true); }
    // Where the last token read starts, and just past it.
    size_t start() const { return size_t(m_input->getLastOffset()); }
    size_t end() const { return size_t(m_input->tell()); }
    void rewindTo(size_t offset) { m_input->seek(qpdf_offset_t(offset), SEEK_SET); }

    // Past the end of an array just opened that holds integers and
    // references alone, read as bytes: a page's annotation list can hold
    // thousands of references, each three tokens. Nothing when the array
    // holds anything else, which the tokens then tell.
    std::optional<size_t> skipArrayOfReferences()
    {
        for (size_t at = end(); at < m_text.size(); ++at) {
            const char c = m_text[at];
            if (c == ']') {
                rewindTo(at + 1);
                return at + 1;
            }
            if (!(isWhiteSpace(c) || (c >= '0' && c <= '9') || c == 'R'))
                return std::nullopt;
        }
        return std::nullopt;
    }

private:
    std::string_view m_text;
    std::shared_ptr<InputSource> m_input;
    QPDFTokenizer m_tokenizer;
};

// Just past the value that starts with first ("12 0 R" being one value);
// nothing where the text is no whole value.
std::optional<size_t> valueEnd(TokenReader &reader, const QPDFTokenizer::Token &first, int depth = 0)
{
    constexpr int kMaximumDepth = 64;
    switch (first.getType()) {
    case QPDFTokenizer::tt_array_open:
        if (const std::optional<size_t> end = reader.skipArrayOfReferences())
            return end;
        [[fallthrough]];
    case QPDFTokenizer::tt_dict_open: {
        const auto close =
            first.getType() == QPDFTokenizer::tt_dict_open ? QPDFTokenizer::tt_dict_close : QPDFTokenizer::tt_array_close;
        for (;;) {
            const QPDFTokenizer::Token token = reader.next();
            if (token.getType() == close)
                return reader.end();
            if (depth >= kMaximumDepth || !valueEnd(reader, token, depth + 1))
                return std::nullopt;
        }
    }
    case QPDFTokenizer::tt_integer: {
        const size_t end = reader.end();
        if (reader.next().getType() == QPDFTokenizer::tt_integer && reader.next().isWord("R"))
            return reader.end();
        reader.rewindTo(end);
        return end;
    }
    case QPDFTokenizer::tt_name:
    case QPDFTokenizer::tt_real:
    case QPDFTokenizer::tt_string:
    case QPDFTokenizer::tt_null:
    case QPDFTokenizer::tt_bool:
    case QPDFTokenizer::tt_word:
        return reader.end();
    default:
        return std::nullopt;
    }
}

// The text of a dictionary with only the entries kept says to keep, each as
// it is written; nothing when the text cannot be read as a dictionary.
std::optional<std::string> withEntries(std::string_view dictionary, const std::function<bool(std::string_view)> &kept)
{
    TokenReader reader(dictionary);
    if (reader.next().getType() != QPDFTokenizer::tt_dict_open)
        return std::nullopt;
    std::string result = "<<";
    for (;;) {
        const QPDFTokenizer::Token name = reader.next();
        if (name.getType() == QPDFTokenizer::tt_dict_close)
            return result + " >>";
        if (name.getType() != QPDFTokenizer::tt_name)
            return std::nullopt;
        const size_t keyStart = reader.start();
        const std::optional<size_t> end = valueEnd(reader, reader.next());
        if (!end)
            return std::nullopt;
        if (kept(name.getValue())) {
            result += ' ';
            result += dictionary.substr(keyStart, *end - keyStart);
        }
    }
}

// The text of the value of a dictionary's entry, the last where the key is
// written twice, as qpdf reads it; nothing when the text cannot be read as a
// dictionary or has no such entry.
std::optional<std::string_view> entryText(std::string_view dictionary, std::string_view key)
{
    TokenReader reader(dictionary);
    if (reader.next().getType() != QPDFTokenizer::tt_dict_open)
        return std::nullopt;
    std::optional<std::string_view> found;
    for (;;) {
        const QPDFTokenizer::Token name = reader.next();
        if (name.getType() == QPDFTokenizer::tt_dict_close)
            return found;
        if (name.getType() != QPDFTokenizer::tt_name)
            return std::nullopt;
        const QPDFTokenizer::Token first = reader.next();
        const size_t valueStart = reader.start();
        const std::optional<size_t> end = valueEnd(reader, first);
        if (!end)
            return std::nullopt;
        if (name.getValue() == key)
            found = dictionary.substr(valueStart, *end - valueStart);
    }
}

bool isDigits(std::string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The items of an array written as "[ 12 0 R 13 0 R ]", integers and
// references alone; nothing for any other text.
std::optional<size_t> referenceArrayItems(std::string_view text)
{
    const size_t open = text.find_first_not_of(" \n\r\t\f");
    const size_t close = text.find_last_not_of(std::string_view(" \n\r\t\f\0", 6));
    if (open == std::string_view::npos || text[open] != '[' || text[close] != ']')
        return std::nullopt;
    size_t items = 0;
    int integersBefore = 0;
    for (size_t at = open + 1; at < close;) {
        while (at < close && isWhiteSpace(text[at]))
            ++at;
        const size_t start = at;
        while (at < close && !isWhiteSpace(text[at]))
            ++at;
        const std::string_view word = text.substr(start, at - start);
        if (word.empty())
            break;
        if (word == "R" && integersBefore >= 2) {
            items -= 1;
            integersBefore = 0;
        } else if (isDigits(word)) {
            ++items;
            ++integersBefore;
        } else {
            return std::nullopt;
        }
    }
    return items;
}

} // namespace

PDFStreamedObjects::PDFStreamedObjects(QPDF &pdf, const QByteArray *file) : m_pdf(pdf), m_file(file) {}

QPDFObjectHandle PDFStreamedObjects::object(QPDFObjGen id)
{
    return parsed(id, [](std::string_view text) { return std::string(text); });
}

QPDFObjectHandle PDFStreamedObjects::objectWithOnly(QPDFObjGen id, std::initializer_list<std::string_view> keys)
{
    const auto kept = [keys](std::string_view key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    return parsed(id, [&kept](std::string_view text) { return withEntries(text, kept).value_or(std::string(text)); });
}

QPDFObjectHandle PDFStreamedObjects::objectWithout(QPDFObjGen id, std::string_view key)
{
    const auto kept = [key](std::string_view name) { return name != key; };
    return parsed(id, [&kept](std::string_view text) { return withEntries(text, kept).value_or(std::string(text)); });
}

std::optional<size_t> PDFStreamedObjects::referencesListed(QPDFObjGen dictionary, std::string_view key)
{
    const std::optional<std::string_view> holder = text(dictionary);
    const std::optional<std::string_view> value = holder ? entryText(*holder, key) : std::nullopt;
    if (!value)
        return std::nullopt;
    if (value->front() == '[')
        return referenceArrayItems(*value);
    // A reference ("12 0 R", which valueEnd takes for one value) is the only
    // value to start with a digit and end with R.
    if (!isDigits(value->substr(0, 1)) || value->back() != 'R')
        return std::nullopt;
    const std::vector<size_t> numbers = leadingNumbers(*value, 2);
    constexpr size_t largest = size_t(std::numeric_limits<int>::max());
    if (numbers[0] > largest || numbers[1] > largest)
        return std::nullopt;
    const QPDFObjGen array{int(numbers[0]), int(numbers[1])};
    const std::optional<std::string_view> listed = placeOf(array) ? text(array) : std::nullopt;
    return listed ? referenceArrayItems(*listed) : std::nullopt;
}

// One in an object stream must parse; one standing alone is qpdf's own
// reading, which repairs what it can, where its text is not there or does
// not parse.
QPDFObjectHandle PDFStreamedObjects::parsed(QPDFObjGen id, const std::function<std::string(std::string_view)> &syntax)
{
    if (const std::optional<std::string_view> text = streamedText(id))
        return QPDFObjectHandle::parse(&m_pdf, syntax(*text), "streamed object");
    if (const std::optional<std::string_view> text = aloneText(*placeOf(id))) {
        try {
            return QPDFObjectHandle::parse(&m_pdf, syntax(*text), "object");
        } catch (const std::exception &) {
        }
    }
    return m_pdf.getObjectByObjGen(id);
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

const PDFStreamedObjects::Place *PDFStreamedObjects::placeOf(QPDFObjGen id)
{
    if (!m_places) {
        const std::map<QPDFObjGen, QPDFXRefEntry> table = m_pdf.getXRefTable();
        m_places.emplace();
        m_places->reserve(table.size());
        for (const auto &[object, entry] : table) {
            const bool streamed = entry.getType() == 2;
            m_places->push_back({object, streamed ? entry.getObjStreamNumber() : 0,
                                 streamed ? entry.getObjStreamIndex() : 0, entry.getType() == 1 ? entry.getOffset() : 0});
        }
    }
    const auto found = std::lower_bound(m_places->begin(), m_places->end(), id,
                                        [](const Place &place, QPDFObjGen sought) { return place.id < sought; });
    return found == m_places->end() || found->id != id ? nullptr : &*found;
}

std::optional<std::string_view> PDFStreamedObjects::streamedText(QPDFObjGen id)
{
    const Place *place = placeOf(id);
    if (!place)
        throw UnreadableObject();
    if (place->stream == 0)
        return std::nullopt;
    const ObjectStream &stream = objectStream(place->stream);
    const size_t index = size_t(place->index);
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

std::optional<std::string_view> PDFStreamedObjects::text(QPDFObjGen id)
{
    const std::optional<std::string_view> streamed = streamedText(id);
    return streamed ? streamed : aloneText(*placeOf(id));
}

std::optional<std::string_view> PDFStreamedObjects::aloneText(const Place &place)
{
    // A page listing a million annotations takes about 10 MB.
    constexpr size_t longest = 32 << 20;
    // Offsets count from the header, which qpdf also finds further in.
    if (!m_file || !m_file->startsWith("%PDF") || m_pdf.isEncrypted() || place.offset <= 0 ||
        place.offset >= m_file->size())
        return std::nullopt;
    const std::string_view rest =
        std::string_view(m_file->constData(), size_t(m_file->size())).substr(size_t(place.offset), longest);
    const size_t keyword = rest.find("obj");
    if (keyword == std::string_view::npos)
        return std::nullopt;
    try {
        const std::vector<size_t> header = leadingNumbers(rest.substr(0, keyword), 2);
        if (header[0] != size_t(place.id.getObj()) || header[1] != size_t(place.id.getGen()))
            return std::nullopt;
    } catch (const UnreadableObject &) {
        return std::nullopt;
    }
    // "endobj" in a string, a comment or a name is not the end: the text
    // up to the end is one whole object. Each try reads the text from its
    // start, so an object holding the word many times is left to qpdf.
    constexpr int mostTries = 8;
    int tries = 0;
    for (size_t end = rest.find("endobj", keyword); end != std::string_view::npos && tries++ < mostTries;
         end = rest.find("endobj", end + 6)) {
        const std::string_view body = rest.substr(keyword + 3, end - keyword - 3);
        if (body.find("stream") != std::string_view::npos)
            return std::nullopt;
        TokenReader reader(body);
        if (valueEnd(reader, reader.next()) && reader.next().getType() == QPDFTokenizer::tt_eof)
            return body;
    }
    return std::nullopt;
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
