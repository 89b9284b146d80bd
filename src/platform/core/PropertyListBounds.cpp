/*
 * Checks a property list, binary or XML, against limits on nesting depth and number of values
 * without building the values. For binary data, Frame validates the trailer and offset table, then
 * walkBinary follows the references between containers, counting a shared object once for each
 * reference to it. For XML, checkXml streams the elements and counts them as they open. Both stop
 * at the first fault found.
 */
#include "platform/core/PropertyListBounds.h"

#include <QXmlStreamReader>

#include <vector>

namespace {

using PropertyListBounds::Fault;

constexpr qsizetype headerSize = 8;
constexpr qsizetype trailerSize = 32;

// Thrown from deep within the frame's reading; answered as Fault::Damaged.
struct DamagedList
{
};

[[noreturn]] void throwDamaged()
{
    throw DamagedList{};
}

// The layout of a binary list. Once constructed, it guarantees that top is below count and that
// every offset lies between the header and the offset table, so children can read an object's
// marker without checking again.
class Frame
{
public:
    explicit Frame(const QByteArray &data) : m_data(data)
    {
        if (data.size() < headerSize + trailerSize || !data.startsWith("bplist00"))
            throwDamaged();
        const qsizetype trailer = data.size() - trailerSize;
        m_offsetSize = quint8(data[trailer + 6]);
        m_refSize = quint8(data[trailer + 7]);
        const quint64 count = readUnsigned(trailer + 8, 8);
        m_top = readUnsigned(trailer + 16, 8);
        const quint64 tableOffset = readUnsigned(trailer + 24, 8);
        // The order matters: count is held to the data's size before it is multiplied, so the
        // product cannot overflow, and tableOffset is held to the trailer before it is subtracted
        // from it.
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8 || count == 0
            || count > quint64(data.size()) || m_top >= count || tableOffset < quint64(headerSize)
            || tableOffset > quint64(trailer) || count * m_offsetSize > quint64(trailer) - tableOffset)
            throwDamaged();
        m_objectsEnd = qsizetype(tableOffset);
        m_offsets.reserve(count);
        for (quint64 i = 0; i < count; ++i) {
            const quint64 offset = readUnsigned(m_objectsEnd + qsizetype(i) * m_offsetSize, m_offsetSize);
            if (offset < quint64(headerSize) || offset >= quint64(m_objectsEnd))
                throwDamaged();
            m_offsets.push_back(qsizetype(offset));
        }
    }

    quint64 top() const { return m_top; }
    quint64 count() const { return m_offsets.size(); }

    // The objects a container refers to; nothing for any other object.
    std::vector<quint64> children(quint64 object) const
    {
        qsizetype at = m_offsets[object];
        // The high four bits give the type and the low four the length: 0xA3 is an array of three
        // references, 0xD2 a dictionary of two pairs.
        const quint8 marker = quint8(m_data[at++]);
        const int type = marker >> 4;
        const bool isArrayOrSet = type == 0xA || type == 0xC;
        if (!isArrayOrSet && type != 0xD)
            return {};
        quint64 length = marker & 0xF;
        // A length of 15 or more follows as an integer object, whose low four bits give its size
        // as a power of two. AF 10 14 is an array of 20: the size is 1 << 0, one byte, holding
        // 0x14.
        if (length == 0xF) {
            if (at >= m_objectsEnd || (quint8(m_data[at]) >> 4) != 0x1)
                throwDamaged();
            const int lengthSize = 1 << (quint8(m_data[at]) & 0xF);
            if (lengthSize > 8 || at + 1 + lengthSize > m_objectsEnd)
                throwDamaged();
            length = readUnsigned(at + 1, lengthSize);
            at += 1 + lengthSize;
        }
        // A dictionary refers to a key and a value for each pair. Doubling a huge length may wrap
        // around, but the test of length below refuses it first. What passes fits in the object
        // area, which also bounds the reserve.
        const quint64 refCount = isArrayOrSet ? length : 2 * length;
        if (length > quint64(m_objectsEnd) || refCount * m_refSize > quint64(m_objectsEnd - at))
            throwDamaged();
        std::vector<quint64> refs;
        refs.reserve(refCount);
        for (quint64 i = 0; i < refCount; ++i) {
            const quint64 ref = readUnsigned(at + qsizetype(i) * m_refSize, m_refSize);
            if (ref >= count())
                throwDamaged();
            refs.push_back(ref);
        }
        return refs;
    }

private:
    // Reads big-endian, so 01 2C gives 300. Callers make sure that the range lies within the data
    // and that size is at most 8.
    quint64 readUnsigned(qsizetype at, int size) const
    {
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | quint8(m_data[at + i]);
        return value;
    }

    // A reference, not a copy: the data must outlive the frame.
    const QByteArray &m_data;
    int m_offsetSize = 0;
    int m_refSize = 0;
    quint64 m_top = 0;
    qsizetype m_objectsEnd = 0;
    std::vector<qsizetype> m_offsets;
};

Fault walkBinary(const QByteArray &data, const PropertyListBounds::Limits &limits)
{
    const Frame frame(data);
    // Every object stands for one value at least.
    if (frame.count() > limits.values)
        return Fault::TooLarge;
    // Depth-first over the containers, without recursion: each object's depth
    // and expanded size are known once all its children are.
    enum State : quint8 { Unvisited, Open, Done };
    std::vector<State> state(frame.count(), Unvisited);
    std::vector<int> depth(frame.count(), 0);
    std::vector<quint64> size(frame.count(), 0);

    struct Pending
    {
        quint64 object;
        std::vector<quint64> children;
        // Index of the child to visit when this entry is on top of the stack again.
        size_t next = 0;
    };
    std::vector<Pending> stack;
    stack.push_back({frame.top(), frame.children(frame.top())});
    state[frame.top()] = Open;
    while (!stack.empty()) {
        Pending &pending = stack.back();
        if (pending.next < pending.children.size()) {
            const quint64 child = pending.children[pending.next++];
            if (state[child] == Open)
                return Fault::Cycle;
            // Tested before the push, so that the stack stays bounded by the limit however deep
            // the data goes.
            if (stack.size() > size_t(limits.depth))
                return Fault::TooDeep;
            if (state[child] == Unvisited) {
                state[child] = Open;
                // The push may move the stack's entries and leave pending dangling, so the loop
                // starts over without touching it.
                stack.push_back({child, frame.children(child)});
            }
            continue;
        }
        int childDepth = 0;
        quint64 total = 1;
        for (quint64 child : pending.children) {
            childDepth = std::max(childDepth, depth[child]);
            // Adds the child's whole expanded size at each reference: an array naming the same
            // three-value array twice counts 1 + 3 + 3 = 7. Small data can expand enormously this
            // way, so the limit is tested after each addition.
            total += size[child];
            if (total > limits.values)
                return Fault::TooLarge;
        }
        // An object without children has depth 1, so an array of strings has depth 2. This also
        // catches depth reached through Done children, which were not walked again.
        if (childDepth + 1 > limits.depth)
            return Fault::TooDeep;
        depth[pending.object] = childDepth + 1;
        size[pending.object] = total;
        state[pending.object] = Done;
        stack.pop_back();
    }
    return Fault::None;
}

bool isContainer(QStringView element)
{
    return element == QLatin1String("array") || element == QLatin1String("dict");
}

} // namespace

namespace PropertyListBounds {

Fault checkBinary(const QByteArray &data, const Limits &limits)
{
    try {
        return walkBinary(data, limits);
    } catch (const DamagedList &) {
        return Fault::Damaged;
    }
}

Fault checkXml(const QByteArray &data, const Limits &limits)
{
    // Given a piece at a time, so that text past the first fault is never
    // decoded.
    constexpr qsizetype piece = 64 * 1024;
    QXmlStreamReader reader;
    qsizetype given = 0;
    int depth = 0;
    quint64 elementsOpen = 0;
    quint64 values = 0;
    bool rootClosed = false;
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++elementsOpen;
            // Every element counts, wrappers and keys included: a plist holding a dict with one
            // key and one string makes 4.
            if (++values > limits.values)
                return Fault::TooLarge;
            // Only array and dict elements deepen the nesting; for others the increment is
            // skipped.
            if (isContainer(reader.name()) && ++depth > limits.depth)
                return Fault::TooDeep;
            break;
        case QXmlStreamReader::EndElement:
            rootClosed = --elementsOpen == 0;
            if (isContainer(reader.name()))
                --depth;
            break;
        case QXmlStreamReader::EndDocument:
            return Fault::None;
        case QXmlStreamReader::Invalid:
            // Running out of text is how the reader asks for more, and it does so on the first
            // pass, before any data was given. Other errors mean malformed XML.
            if (reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                return Fault::Damaged;
            // Past the last piece, the text ends where it may: after its
            // root element.
            if (given >= data.size())
                return rootClosed ? Fault::None : Fault::Damaged;
            // A piece may end inside a tag; the reader keeps what it has and goes on from there.
            reader.addData(data.mid(given, piece));
            given += piece;
            break;
        default:
            break;
        }
    }
}

} // namespace PropertyListBounds
