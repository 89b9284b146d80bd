/*
 * Assembles property lists byte by byte, in XML by repeating tags and in binary by hand-encoded
 * objects. binaryList() puts the header before those objects and the offset table and trailer
 * after them. Its callers give offsets from the start of the data, so the first object lies at 8,
 * just past the header.
 */
#include "support/HostilePropertyLists.h"

namespace HostilePropertyLists {

namespace {

// The binary form's closing: sizes of offsets and references, the number of
// objects, the top object and where the offset table starts.
QByteArray binaryList(const QByteArray &objects, const QList<int> &offsets)
{
    QByteArray data = "bplist00" + objects;
    const int table = int(data.size());
    for (int offset : offsets)
        data.append(char(offset));
    // The trailer is 32 bytes: six zeros, the two sizes of one byte each, then three 8-byte
    // numbers, highest byte first.
    data.append(6, '\0');
    data.append(char(1)).append(char(1));
    for (quint64 value : {quint64(offsets.size()), quint64(0), quint64(table)}) {
        for (int shift = 56; shift >= 0; shift -= 8)
            data.append(char((value >> shift) & 0xff));
    }
    return data;
}

} // namespace

QByteArray nestedXml(const char *container, int depth, bool closed)
{
    const QByteArray name(container);
    // A dictionary needs a key before its value, so the key is part of the repeated opening; the
    // closing needs only the container's tag.
    const QByteArray open = name == "dict" ? "<dict><key>k</key>" : "<" + name + ">";
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + open.repeated(depth);
    if (closed)
        xml += ("</" + name + ">").repeated(depth) + "</plist>\n";
    return xml;
}

QByteArray binaryCycle()
{
    // Object 0, at offset 8: an array of one reference, to object 0.
    return binaryList(QByteArray("\xA1\x00", 2), {8});
}

QByteArray binaryExpanding(int levels)
{
    constexpr int fanOut = 14;
    QByteArray objects;
    QList<int> offsets;
    // Each array refers only to the object after it. With levels 3, objects 0 and 1 are arrays at
    // offsets 8 and 23, and object 2 is the integer at 38.
    for (int level = 0; level + 1 < levels; ++level) {
        offsets.append(8 + int(objects.size()));
        // The low half of the marker byte holds the count, and 14 is the most that fits, as 15
        // announces a separate count.
        objects.append(char(0xA0 | fanOut));
        objects.append(fanOut, char(level + 1));
    }
    offsets.append(8 + int(objects.size()));
    // The explicit length keeps the zero byte, at which a plain C string would end.
    objects.append(QByteArray("\x10\x00", 2)); // the integer 0
    return binaryList(objects, offsets);
}

// Every call builds all the cases anew; the closed dictionaries alone take about 25 MB, at 18
// bytes to open and 7 to close each level.
QList<Case> all()
{
    constexpr int million = 1000000;
    return {{"a million nested arrays", nestedXml("array", million, true)},
            {"a million nested dictionaries", nestedXml("dict", million, true)},
            {"a million arrays left open", nestedXml("array", million, false)},
            {"a million dictionaries left open", nestedXml("dict", million, false)},
            {"a binary array holding itself", binaryCycle()},
            {"a binary list expanding to 14^12 values", binaryExpanding(12)}};
}

} // namespace HostilePropertyLists
