/*
 * Turns a libplist tree into the bytes of a binary property list in two passes. The first, add,
 * walks the tree depth first and flattens it into m_objects, where an object is known by its
 * index, while maps from value to index let equal strings, data, integers and UIDs share one
 * entry. The second writes the objects in index order, notes where each began, and ends with the
 * offset table and the trailer. The width of a reference depends on the object count, known only
 * after the first pass. Data is viewed in place, so the tree must stay unchanged until write
 * returns.
 */
#include "platform/core/BinaryPropertyList.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Markers of the format's object kinds (high nibble) and fixed values.
enum Marker : uint8_t {
    False = 0x08,
    True = 0x09,
    Integer = 0x10,
    Real = 0x20,
    Date = 0x33,
    Data = 0x40,
    AsciiString = 0x50,
    Utf16String = 0x60,
    Uid = 0x80,
    Array = 0xA0,
    Dictionary = 0xD0,
};

// The smallest width of 1, 2, 4 or 8 bytes that holds value: 255 takes 1, 256 takes 2 and 70000
// takes 4.
int bytesFor(uint64_t value)
{
    if (value <= 0xff)
        return 1;
    if (value <= 0xffff)
        return 2;
    if (value <= 0xffffffff)
        return 4;
    return 8;
}

int log2Of(int bytes)
{
    return bytes == 1 ? 0 : bytes == 2 ? 1 : bytes == 4 ? 2 : 3;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x80; });
}

class Writer
{
public:
    QByteArray write(plist_t root)
    {
        // Children are added before their container, so the root comes last and top is its index.
        const uint32_t top = add(root);
        if (m_failed)
            return {};
        // Taken from the count, not from the highest index, so 256 objects already get two-byte
        // references although the last index is 255.
        const int referenceBytes = bytesFor(m_objects.size());
        m_out.append("bplist00", 8);
        std::vector<uint64_t> offsets;
        offsets.reserve(m_objects.size());
        for (const Object &object : m_objects) {
            offsets.push_back(uint64_t(m_out.size()));
            writeObject(object, referenceBytes);
        }
        const uint64_t tableOffset = uint64_t(m_out.size());
        // The table lies behind every object, so a width that holds its own offset holds each
        // object's offset too.
        const int offsetBytes = bytesFor(tableOffset);
        for (uint64_t offset : offsets)
            appendBigEndian(offset, offsetBytes);
        // The trailer is 32 bytes: six zeros, the two widths, then the object count, the root's
        // index and the table's offset in eight bytes each.
        m_out.append(6, '\0');
        m_out.append(char(offsetBytes));
        m_out.append(char(referenceBytes));
        appendBigEndian(m_objects.size(), 8);
        appendBigEndian(top, 8);
        appendBigEndian(tableOffset, 8);
        return m_out;
    }

private:
    enum class Kind { False, True, Integer, Real, Date, Data, String, Uid, Array, Dictionary };

    struct Object {
        Kind kind;
        std::string_view bytes; // data and strings
        uint64_t value = 0;     // integers and UIDs
        double real = 0;        // reals and dates
        uint32_t firstChild = 0; // arrays and dictionaries: into m_children
        uint32_t childCount = 0; // a dictionary's keys, then as many values
    };

    // The index of node's object, written once for equal scalars.
    uint32_t add(plist_t node)
    {
        switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return shared(value ? m_true : m_false, {value ? Kind::True : Kind::False});
        }
        case PLIST_UINT: {
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            return sharedBy(m_integers, value, Kind::Integer);
        }
        case PLIST_UID: {
            uint64_t value = 0;
            plist_get_uid_val(node, &value);
            return sharedBy(m_uids, value, Kind::Uid);
        }
        case PLIST_REAL: {
            Object object{Kind::Real};
            plist_get_real_val(node, &object.real);
            return append(object);
        }
        case PLIST_DATE: {
            int32_t seconds = 0, microseconds = 0;
            plist_get_date_val(node, &seconds, &microseconds);
            Object object{Kind::Date};
            object.real = seconds + microseconds / 1e6;
            return append(object);
        }
        case PLIST_STRING: {
            uint64_t length = 0;
            const char *text = plist_get_string_ptr(node, &length);
            return string(std::string_view(text, length));
        }
        case PLIST_DATA: {
            uint64_t length = 0;
            const char *bytes = plist_get_data_ptr(node, &length);
            const std::string_view data(bytes ? bytes : "", bytes ? length : 0);
            // The index recorded is the one append gives next, since nothing is added in between.
            auto [it, added] = m_data.try_emplace(data, uint32_t(m_objects.size()));
            if (added)
                append({Kind::Data, data});
            return it->second;
        }
        case PLIST_ARRAY:
            return array(node);
        case PLIST_DICT:
            return dictionary(node);
        default:
            // The walk goes on with a placeholder index of 0; write sees the flag and drops the
            // whole result.
            m_failed = true;
            return 0;
        }
    }

    uint32_t append(const Object &object)
    {
        m_objects.push_back(object);
        return uint32_t(m_objects.size() - 1);
    }

    uint32_t shared(int64_t &index, const Object &object)
    {
        if (index < 0)
            index = append(object);
        return uint32_t(index);
    }

    uint32_t sharedBy(std::unordered_map<uint64_t, uint32_t> &indexes, uint64_t value, Kind kind)
    {
        auto [it, added] = indexes.try_emplace(value, uint32_t(m_objects.size()));
        if (added) {
            Object object{kind};
            object.value = value;
            append(object);
        }
        return it->second;
    }

    // Keys are handed out as copies of their own: those are kept until
    // written.
    uint32_t string(std::string_view text)
    {
        const auto found = m_strings.find(text);
        if (found != m_strings.end())
            return found->second;
        // A deque does not move its elements when it grows at the end, so the views held in
        // m_objects and m_strings stay valid. In a vector, short strings stored inside the string
        // object would move with it.
        const std::string_view kept = m_keptStrings.emplace_back(text);
        const uint32_t index = append({Kind::String, kept});
        m_strings.emplace(kept, index);
        return index;
    }

    uint32_t array(plist_t node)
    {
        // Collected here first, because adding a nested container appends that container's own
        // children to m_children, and the items of one array must lie there in one unbroken run.
        std::vector<uint32_t> items;
        plist_array_iter iterator = nullptr;
        plist_array_new_iter(node, &iterator);
        plist_t item = nullptr;
        for (plist_array_next_item(node, iterator, &item); item; plist_array_next_item(node, iterator, &item))
            items.push_back(add(item));
        free(iterator);
        return container(Kind::Array, items, uint32_t(items.size()));
    }

    uint32_t dictionary(plist_t node)
    {
        std::vector<uint32_t> keys, values;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        char *key = nullptr;
        plist_t value = nullptr;
        for (plist_dict_next_item(node, iterator, &key, &value); value;
             plist_dict_next_item(node, iterator, &key, &value)) {
            // libplist allocates each key anew. It is freed once string has its copy, and the
            // pointer is cleared so that the free after the loop cannot free it twice.
            keys.push_back(string(key));
            free(key);
            key = nullptr;
            values.push_back(add(value));
        }
        free(key);
        free(iterator);
        // Keys first, then values in the same order. For {a: 1, b: 1} as the whole tree the
        // objects are a = 0, the number = 1 and b = 2, so the children are 0, 2, 1, 1 with a count
        // of 2 pairs.
        keys.insert(keys.end(), values.begin(), values.end());
        return container(Kind::Dictionary, keys, uint32_t(values.size()));
    }

    uint32_t container(Kind kind, const std::vector<uint32_t> &children, uint32_t count)
    {
        Object object{kind};
        object.firstChild = uint32_t(m_children.size());
        object.childCount = count;
        m_children.insert(m_children.end(), children.begin(), children.end());
        return append(object);
    }

    void writeObject(const Object &object, int referenceBytes)
    {
        switch (object.kind) {
        case Kind::False:
            m_out.append(char(False));
            break;
        case Kind::True:
            m_out.append(char(True));
            break;
        case Kind::Integer:
            writeInteger(object.value);
            break;
        case Kind::Uid: {
            const int bytes = bytesFor(object.value);
            // The low nibble holds the byte count less one: UID 300 takes two bytes and is written
            // as 81 01 2C.
            m_out.append(char(Uid | (bytes - 1)));
            appendBigEndian(object.value, bytes);
            break;
        }
        case Kind::Real:
            writeReal(object.real);
            break;
        case Kind::Date:
            m_out.append(char(Date));
            appendDouble(object.real);
            break;
        case Kind::Data:
            writeHeader(Data, object.bytes.size());
            m_out.append(object.bytes.data(), qsizetype(object.bytes.size()));
            break;
        case Kind::String:
            writeString(object.bytes);
            break;
        case Kind::Array:
        case Kind::Dictionary: {
            writeHeader(object.kind == Kind::Array ? Array : Dictionary, object.childCount);
            const uint32_t references = object.kind == Kind::Array ? object.childCount : 2 * object.childCount;
            for (uint32_t i = 0; i < references; ++i)
                appendBigEndian(m_children[object.firstChild + i], referenceBytes);
            break;
        }
        }
    }

    // Numbers above the largest signed one are negative numbers stored as
    // unsigned: eight bytes read them back as the signed numbers they are.
    void writeInteger(uint64_t value)
    {
        const int bytes = bytesFor(value);
        // The low nibble holds the width as a power of two: 300 is written as 11 01 2C.
        m_out.append(char(Integer | log2Of(bytes)));
        appendBigEndian(value, bytes);
    }

    void writeReal(double value)
    {
        const float single = float(value);
        // The short form is used only where nothing is lost: 0.5 takes four bytes, 0.1 eight. A
        // NaN is unequal to itself and so takes eight as well.
        if (double(single) == value) {
            uint32_t bits = 0;
            std::memcpy(&bits, &single, sizeof bits);
            m_out.append(char(Real | 2));
            appendBigEndian(bits, 4);
        } else {
            m_out.append(char(Real | 3));
            appendDouble(value);
        }
    }

    void appendDouble(double value)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        appendBigEndian(bits, 8);
    }

    void writeString(std::string_view text)
    {
        if (isAscii(text)) {
            writeHeader(AsciiString, text.size());
            m_out.append(text.data(), qsizetype(text.size()));
            return;
        }
        // The count is in UTF-16 units, not bytes or characters: é, two bytes in UTF-8, is written
        // as 61 00 E9, and a character outside the basic plane counts as two.
        const QString units = QString::fromUtf8(text.data(), qsizetype(text.size()));
        writeHeader(Utf16String, size_t(units.size()));
        for (const QChar unit : units)
            appendBigEndian(unit.unicode(), 2);
    }

    // The marker with the count in its low nibble, or followed by the count
    // as an integer object when it does not fit.
    void writeHeader(uint8_t marker, size_t count)
    {
        // Low nibble 15 marks a count that follows, so 14 is the last to fit: an array of 14
        // starts with AE, one of 15 with AF 10 0F.
        if (count < 15) {
            m_out.append(char(marker | count));
            return;
        }
        m_out.append(char(marker | 0x0f));
        writeInteger(count);
    }

    // Writes the low bytes of value, highest first. Bits above the given width are dropped, so the
    // caller must pass a width that holds the value.
    void appendBigEndian(uint64_t value, int bytes)
    {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            m_out.append(char((value >> shift) & 0xff));
    }

    std::vector<Object> m_objects;
    std::vector<uint32_t> m_children;
    std::deque<std::string> m_keptStrings;
    std::unordered_map<std::string_view, uint32_t> m_strings;
    std::unordered_map<std::string_view, uint32_t> m_data;
    std::unordered_map<uint64_t, uint32_t> m_integers;
    std::unordered_map<uint64_t, uint32_t> m_uids;
    int64_t m_false = -1;
    int64_t m_true = -1;
    bool m_failed = false;
    QByteArray m_out;
};

} // namespace

namespace BinaryPropertyList {

QByteArray write(plist_t root)
{
    // A Writer keeps its objects and its output, so each tree needs a new one.
    return Writer().write(root);
}

} // namespace BinaryPropertyList
