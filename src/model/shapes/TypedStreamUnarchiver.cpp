/*
 * Decodes a typed-stream archive into Qt values: strings, lists, maps, numbers and geometry.
 * Reader makes one forward pass: readHeader() settles the byte order, then readObject() and
 * readNewObject() recurse through groups of values, each led by a type string that says how to
 * read what follows. Two tables grow on the way, one of shared strings and one of objects and
 * classes, and later bytes refer to their entries by index, so entries must be added in stream
 * order. Input that fails a check ends in an ArchiveError thrown by fail().
 */
#include "TypedStreamUnarchiver.h"

#include "platform/core/ArchiveError.h"

#include <QCoreApplication>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtEndian>

#include <cstring>
#include <vector>

namespace {

// Tag bytes of the format, as signed bytes.
constexpr qint8 kInt16Tag = qint8(0x81);
constexpr qint8 kInt32Tag = qint8(0x82);
constexpr qint8 kRealTag = qint8(0x83);
constexpr qint8 kNewTag = qint8(0x84);
constexpr qint8 kNilTag = qint8(0x85);
constexpr qint8 kEndOfObjectTag = qint8(0x86);
// References count from here: the first shared item is 0x92.
constexpr int kFirstReference = -110;
// Bounds how deeply readObject() nests and, counted separately, how long a superclass chain
// readClass() follows, since each level uses stack.
constexpr int kMaximumDepth = 200;

[[noreturn]] void fail(const char *reason)
{
    throw ArchiveError(QCoreApplication::translate("Localizable", "The archive is damaged (%1).")
                           .arg(QString::fromLatin1(reason)));
}

struct DecodedClass {
    QStringList names; // the class first, then its superclasses
};

// One item of the object table: an object while or after it is read, or a
// class.
struct TableEntry {
    bool isClass = false;
    // Stays false while the item is being read; readObject() refuses a reference to such an
    // object, which would be a cycle.
    bool complete = false;
    QVariant object;
    DecodedClass decodedClass;
};

class Reader
{
public:
    explicit Reader(const QByteArray &data) : m_data(data) {}

    QVariant read()
    {
        readHeader();
        // The root must be a single object, whose type string is "@"; bytes after it are not read.
        if (readSharedString() != "@")
            fail("no object at the top");
        return readObject();
    }

private:
    void readHeader()
    {
        const int version = qint8(readByte());
        if (version < 3 || version > 4)
            fail("unknown version");
        // The length is read before the byte order is known, which works because 11, the length of
        // either signature, fits in one byte.
        const QByteArray signature = readBytes(readCount());
        if (signature == "typedstream")
            m_bigEndian = true;
        else if (signature != "streamtyped")
            fail("not a typed stream");
        readInteger(); // the writing system's version
    }

    uchar readByte()
    {
        if (m_position >= m_data.size())
            fail("truncated");
        return uchar(m_data[m_position++]);
    }

    qint8 peekByte() const
    {
        if (m_position >= m_data.size())
            fail("truncated");
        return qint8(m_data[m_position]);
    }

    QByteArray readBytes(qint64 length)
    {
        // Compared with the bytes left, not added to m_position, so a huge length can't overflow
        // the sum.
        if (length < 0 || length > m_data.size() - m_position)
            fail("truncated");
        const QByteArray bytes = m_data.mid(m_position, length);
        m_position += length;
        return bytes;
    }

    template<class T>
    T readFixed()
    {
        const QByteArray bytes = readBytes(sizeof(T));
        T value;
        std::memcpy(&value, bytes.constData(), sizeof(T));
        return m_bigEndian ? qFromBigEndian(value) : qFromLittleEndian(value);
    }

    // A small integer is its own head byte: 0x05 is 5 and 0xFF is -1. Otherwise a tag gives the
    // width, so 0x81 0x2C 0x01 in a little-endian stream is 300. Heads from 0x83 to 0x91 are no
    // integers and fail.
    qint64 integerAfterHead(qint8 head)
    {
        if (head == kInt16Tag)
            return readFixed<qint16>();
        if (head == kInt32Tag)
            return readFixed<qint32>();
        if (head >= kFirstReference)
            return head;
        fail("unexpected tag");
    }

    qint64 readInteger() { return integerAfterHead(qint8(readByte())); }

    qint64 readCount()
    {
        const qint64 count = readInteger();
        if (count < 0 || count > m_data.size() - m_position)
            fail("impossible length");
        return count;
    }

    double readReal(char type)
    {
        // A whole number may be stored as an integer even where the type is real, so without the
        // tag the head byte starts an integer: 0x0C reads as 12.0.
        const qint8 head = qint8(readByte());
        if (head != kRealTag)
            return double(integerAfterHead(head));
        if (type == 'f') {
            const quint32 bits = readFixed<quint32>();
            float value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        const quint64 bits = readFixed<quint64>();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    size_t referenceIndex(qint8 head, size_t tableSize)
    {
        // 0x92 is -110 and gives index 0; 0x95 gives 3. One byte reaches index 237 (0x7F), and
        // higher ones need a tagged integer.
        const qint64 index = integerAfterHead(head) - kFirstReference;
        if (index < 0 || size_t(index) >= tableSize)
            fail("bad reference");
        return size_t(index);
    }

    // A shared C string: new, a reference to one read before, or nil.
    QByteArray readSharedString()
    {
        const qint8 head = qint8(readByte());
        if (head == kNilTag)
            return {};
        if (head == kNewTag) {
            // Only new strings take an index, so the table must grow in stream order for later
            // references to match.
            m_strings.push_back(readBytes(readCount()));
            return m_strings.back();
        }
        return m_strings[referenceIndex(head, m_strings.size())];
    }

    DecodedClass readClass(int depth)
    {
        if (depth > kMaximumDepth)
            fail("nested too deeply");
        const qint8 head = qint8(readByte());
        if (head == kNilTag)
            return {};
        if (head != kNewTag) {
            const TableEntry &entry = m_table[referenceIndex(head, m_table.size())];
            if (!entry.isClass)
                fail("an object where a class belongs");
            return entry.decodedClass;
        }
        const QByteArray name = readSharedString();
        if (name.isEmpty())
            fail("a class without a name");
        readInteger(); // the class's version
        // The class takes its slot before its superclass is read, as references count in that
        // order. The slot is kept as an index because the recursion can grow m_table and move its
        // entries.
        const size_t index = m_table.size();
        m_table.push_back(TableEntry{true, false, {}, {}});
        DecodedClass decoded = readClass(depth + 1);
        // The recursion ends at a nil superclass, so the list runs from the class upwards, such as
        // NSMutableString, NSString, NSObject.
        decoded.names.prepend(QString::fromLatin1(name));
        m_table[index].decodedClass = decoded;
        m_table[index].complete = true;
        return decoded;
    }

    QVariant readObject()
    {
        if (++m_depth > kMaximumDepth)
            fail("nested too deeply");
        const qint8 head = qint8(readByte());
        // Stays invalid for nil, which is accepted as a value.
        QVariant result;
        if (head == kNewTag) {
            result = readNewObject();
        } else if (head != kNilTag) {
            const TableEntry &entry = m_table[referenceIndex(head, m_table.size())];
            if (entry.isClass || !entry.complete)
                fail("an object refers to itself");
            result = entry.object;
        }
        --m_depth;
        return result;
    }

    QVariant readNewObject()
    {
        // The object is numbered before its class: for the first object read, the object is 0x92
        // and its class 0x93.
        const size_t index = m_table.size();
        m_table.push_back(TableEntry{});
        const DecodedClass decodedClass = readClass(0);
        QVariantList values;
        while (peekByte() != kEndOfObjectTag)
            readGroup(values);
        readByte();
        m_table[index].object = objectOfClass(decodedClass, values);
        m_table[index].complete = true;
        return m_table[index].object;
    }

    // One group of values: its type string, then a value for each type.
    void readGroup(QVariantList &values)
    {
        const QByteArray types = readSharedString();
        if (types.isEmpty())
            fail("a value without a type");
        qsizetype position = 0;
        while (position < types.size())
            readValueOfType(types, position, values);
    }

    // position moves past what was read, one letter or a whole structure, so readGroup() can go on
    // from there.
    void readValueOfType(const QByteArray &types, qsizetype &position, QVariantList &values)
    {
        const char type = types[position++];
        switch (type) {
        case 'c': case 'C': case 's': case 'S': case 'i': case 'I':
        case 'l': case 'L': case 'q': case 'Q': case 'B':
            // The type letter doesn't set the width, the stream's tag does. Values are stored as
            // qint64, which countIn() and valueObject() test for as LongLong.
            values.append(readInteger());
            return;
        case 'f': case 'd':
            values.append(readReal(type));
            return;
        case '@':
            values.append(readObject());
            return;
        case '*': case '%': case ':':
            values.append(readSharedString());
            return;
        case '+':
            values.append(readBytes(readCount()));
            return;
        case '{':
            readStruct(types, position, values);
            return;
        default:
            fail("a value of an unsupported type");
        }
    }

    // Members are appended flat, without a mark for the structure:
    // "{_NSRect={_NSPoint=ff}{_NSSize=ff}}" adds four numbers. position enters just after the
    // opening brace and leaves just after the matching closing one.
    void readStruct(const QByteArray &types, qsizetype &position, QVariantList &values)
    {
        const qsizetype equals = types.indexOf('=', position);
        if (equals < 0)
            fail("a bad structure type");
        position = equals + 1;
        while (position < types.size() && types[position] != '}')
            readValueOfType(types, position, values);
        if (position >= types.size())
            fail("a bad structure type");
        ++position;
    }

    // Superclasses count too, so a mutable string or array is read like its plain class.
    static bool hasClass(const DecodedClass &decodedClass, std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            if (decodedClass.names.contains(QLatin1String(name)))
                return true;
        return false;
    }

    static QVariant objectOfClass(const DecodedClass &decodedClass, const QVariantList &values)
    {
        if (hasClass(decodedClass, {"NSString"}))
            return stringObject(values);
        if (hasClass(decodedClass, {"NSArray"}))
            return arrayObject(values);
        if (hasClass(decodedClass, {"NSDictionary"}))
            return dictionaryObject(values);
        if (hasClass(decodedClass, {"NSNumber", "NSValue"}))
            return valueObject(values);
        fail("an object of an unsupported class");
    }

    static QVariant stringObject(const QVariantList &values)
    {
        if (values.isEmpty() || values[0].typeId() != QMetaType::QByteArray)
            fail("a bad string");
        return QString::fromUtf8(values[0].toByteArray());
    }

    // The first value is the count and the rest are the elements: 3 dictionary pairs need 7
    // values, as 3 * 2 = 7 - 1. A mismatch fails, so callers can index up to the count without
    // further checks.
    static qsizetype countIn(const QVariantList &values, int itemsPerElement)
    {
        if (values.isEmpty() || values[0].typeId() != QMetaType::LongLong)
            fail("a collection without a count");
        const qint64 count = values[0].toLongLong();
        if (count < 0 || count * itemsPerElement != values.size() - 1)
            fail("a collection of the wrong size");
        return qsizetype(count);
    }

    static QVariant arrayObject(const QVariantList &values)
    {
        countIn(values, 1);
        return values.mid(1);
    }

    static QVariant dictionaryObject(const QVariantList &values)
    {
        const qsizetype count = countIn(values, 2);
        // Sorted by key, so the stream's order is lost, and a repeated key keeps its last value.
        QVariantMap map;
        for (qsizetype i = 0; i < count; ++i) {
            const QVariant &key = values[1 + 2 * i];
            if (key.typeId() != QMetaType::QString)
                fail("a dictionary key that is not a string");
            map.insert(key.toString(), values[2 + 2 * i]);
        }
        return map;
    }

    // The numbers of a geometry value, which must be count.
    static std::vector<double> geometryNumbers(const QVariantList &numbers, qsizetype count)
    {
        if (numbers.size() != count)
            fail("a bad geometry value");
        std::vector<double> result;
        for (const QVariant &number : numbers)
            result.push_back(number.toDouble());
        return result;
    }

    // A number or a geometry value: its type, then the value of that type.
    static QVariant valueObject(const QVariantList &values)
    {
        if (values.size() < 2 || values[0].typeId() != QMetaType::QByteArray)
            fail("a bad value");
        const QByteArray type = values[0].toByteArray();
        const QVariantList numbers = values.mid(1);
        if (type.startsWith("{_NSRect=") || type.startsWith("{CGRect=")) {
            const auto n = geometryNumbers(numbers, 4);
            return QRectF(n[0], n[1], n[2], n[3]);
        }
        if (type.startsWith("{_NSPoint=") || type.startsWith("{CGPoint=")) {
            const auto n = geometryNumbers(numbers, 2);
            return QPointF(n[0], n[1]);
        }
        if (type.startsWith("{_NSSize=") || type.startsWith("{CGSize=")) {
            const auto n = geometryNumbers(numbers, 2);
            return QSizeF(n[0], n[1]);
        }
        // A plain number comes back as qint64 or double. A boolean isn't told apart: it is
        // returned as an integer.
        if (type.size() == 1 && numbers.size() == 1
            && (numbers[0].typeId() == QMetaType::LongLong || numbers[0].typeId() == QMetaType::Double))
            return numbers[0];
        fail("a value of an unsupported type");
    }

    // A reference, not a copy, so the data must outlive the reader.
    const QByteArray &m_data;
    qsizetype m_position = 0;
    bool m_bigEndian = false;
    int m_depth = 0;
    std::vector<QByteArray> m_strings;
    std::vector<TableEntry> m_table;
};

} // namespace

// Throws ArchiveError on data it can't read. A nil root gives an invalid QVariant.
QVariant TypedStreamUnarchiver::unarchiveObjectWithData(const QByteArray &data)
{
    return Reader(data).read();
}
