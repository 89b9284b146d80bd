/*
 * Encodes a tree of QVariants depth first into one byte array. Strings and classes are written in
 * full the first time and as a small number afterwards, so the order of writing fixes the
 * numbering and may not be changed casually. Each public function starts from a fresh writer,
 * which keeps those numbers from leaking between archives.
 */
#pragma once

// Makes archives in the platform's older non-keyed format for tests: strings,
// numbers, arrays, dictionaries and rectangle, point and size values, with
// class names and type strings shared the way the platform's archiver shares
// them.

#include <QByteArray>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVariant>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

class TypedStreamWriter
{
public:
    static QByteArray archivedDataWithRootObject(const QVariant &root)
    {
        TypedStreamWriter writer;
        // The signature is a length-prefixed string: 11 counts the letters of "streamtyped". 1000
        // does not fit one byte and comes out as 81 E8 03.
        writer.m_out.append(char(4));
        writer.writeInteger(11);
        writer.m_out.append("streamtyped");
        writer.writeInteger(1000);
        writer.writeObjectGroup(root);
        return writer.m_out;
    }

    // The fragments, for tests that build damaged archives by hand.
    static QByteArray integer(qint64 value)
    {
        TypedStreamWriter writer;
        writer.writeInteger(value);
        return writer.m_out;
    }

private:
    // Uses the shortest form: one byte from -110 to 127, otherwise a marker and two or four bytes.
    // The byte values of -128 to -111 are kept free for markers such as 0x81 and 0x84. For example
    // 5 is 05 and 200 is 81 C8 00. Values have to fit in 32 bits.
    void writeInteger(qint64 value)
    {
        if (value >= -110 && value <= 127) {
            m_out.append(char(value));
        } else if (value >= -32768 && value <= 32767) {
            m_out.append(char(0x81));
            appendFixed(qint16(value));
        } else {
            m_out.append(char(0x82));
            appendFixed(qint32(value));
        }
    }

    // Appends the raw bytes lowest first, whatever the byte order of the machine running the
    // tests.
    template<class T>
    void appendFixed(T value)
    {
        const T little = qToLittleEndian(value);
        m_out.append(reinterpret_cast<const char *>(&little), sizeof little);
    }

    // Whole numbers go out as integers, so 20 takes the single byte 14 while 20.5 becomes 83 00 00
    // A4 41. The bound of 1e9 keeps the integer within 32 bits; NaN and infinities fail the test
    // and are written as bits.
    void writeFloat(float value)
    {
        if (value == std::trunc(value) && std::abs(value) < 1e9f) {
            writeInteger(qint64(value));
            return;
        }
        m_out.append(char(0x83));
        quint32 bits;
        std::memcpy(&bits, &value, sizeof bits);
        appendFixed(bits);
    }

    // Unlike a float, a whole double gets no integer form here. The marker is the same as for a
    // float, so the type string written before it is what tells eight bytes from four.
    void writeDouble(double value)
    {
        m_out.append(char(0x83));
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        appendFixed(bits);
    }

    // Numbers count from 0 in order of first appearance and are stored less 110, to use the
    // one-byte range fully: string 0 is referred to as the byte 92.
    void writeSharedString(const QByteArray &string)
    {
        if (m_strings.contains(string)) {
            writeInteger(m_strings.value(string) - 110);
            return;
        }
        m_strings.insert(string, int(m_strings.size()));
        m_out.append(char(0x84));
        writeInteger(string.size());
        m_out.append(string);
    }

    // classes: the class first, then its superclasses.
    void writeClass(const QList<QByteArray> &classes)
    {
        // The end of the superclass chain, marked with the same byte as a null object.
        if (classes.isEmpty()) {
            m_out.append(char(0x85));
            return;
        }
        // A reference to a known class stands for its whole chain, so the superclasses are not
        // written again.
        if (m_classes.contains(classes.first())) {
            writeInteger(m_classes.value(classes.first()) - 110);
            return;
        }
        // The number is taken before the superclasses are written. For a lone string the object is
        // 0, NSString 1 and NSObject 2.
        m_classes.insert(classes.first(), m_objectCount++);
        m_out.append(char(0x84));
        writeSharedString(classes.first());
        writeInteger(0);
        writeClass(classes.mid(1));
    }

    void writeObjectGroup(const QVariant &object)
    {
        writeSharedString("@");
        writeObject(object);
    }

    void writeObject(const QVariant &object)
    {
        if (!object.isValid()) {
            m_out.append(char(0x85));
            return;
        }
        m_out.append(char(0x84));
        // Objects are never referred back to here, but they use up a number in the sequence they
        // share with classes, so each must be counted.
        ++m_objectCount;
        switch (object.typeId()) {
        case QMetaType::QString:
            writeClass({"NSString", "NSObject"});
            writeSharedString("+");
            // The length is in UTF-8 bytes, not characters: "é" counts as 2.
            writeInteger(object.toString().toUtf8().size());
            m_out.append(object.toString().toUtf8());
            break;
        case QMetaType::QVariantList:
            writeClass({"NSMutableArray", "NSArray", "NSObject"});
            writeSharedString("i");
            writeInteger(object.toList().size());
            for (const QVariant &element : object.toList())
                writeObjectGroup(element);
            break;
        case QMetaType::QVariantMap: {
            const QVariantMap map = object.toMap();
            writeClass({"NSMutableDictionary", "NSDictionary", "NSObject"});
            writeSharedString("i");
            writeInteger(map.size());
            // QVariantMap iterates in key order, so the same map always gives the same bytes.
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                writeObjectGroup(it.key());
                writeObjectGroup(it.value());
            }
            break;
        }
        case QMetaType::Double:
            writeValueClass("d");
            writeDouble(object.toDouble());
            break;
        case QMetaType::QRectF: {
            const QRectF rect = object.toRectF();
            writeValueClass("{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
            for (double number : {rect.x(), rect.y(), rect.width(), rect.height()})
                writeFloat(float(number));
            break;
        }
        case QMetaType::QPointF:
            writeValueClass("{_NSPoint=ff}");
            writeFloat(float(object.toPointF().x()));
            writeFloat(float(object.toPointF().y()));
            break;
        default:
            writeValueClass("i");
            writeInteger(object.toLongLong());
        }
        // Closes the object opened with 0x84. Null objects returned earlier and have no closing
        // byte.
        m_out.append(char(0x86));
    }

    // A number or value: its type as a shared string, then a group of that
    // type, whose value the caller writes.
    void writeValueClass(const QByteArray &type)
    {
        // A one-letter type code makes a number; a longer one, such as a structure, makes a plain
        // value.
        writeClass(type.size() == 1 ? QList<QByteArray>{"NSNumber", "NSValue", "NSObject"}
                                    : QList<QByteArray>{"NSValue", "NSObject"});
        writeSharedString("*");
        writeSharedString(type);
        // Written twice on purpose, first as the content of the "*" group and then as the type of
        // the group that follows. The second time it comes out as a reference.
        writeSharedString(type);
    }

    QByteArray m_out;
    QHash<QByteArray, int> m_strings;
    QHash<QByteArray, int> m_classes;
    // The next number for an object or class; m_classes takes its values from here, whereas
    // m_strings numbers separately.
    int m_objectCount = 0;
};

} // namespace
