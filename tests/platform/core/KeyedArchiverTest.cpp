/*
 * Exercises the writing and reading of keyed archives. Round-trip tests encode scalars, values and
 * graphs of small test objects, decode the bytes and compare. Layout tests inspect written bytes
 * with libplist, or build archives from plist nodes and give them to the reader alone. Failure
 * tests use wrong types, damaged data and excessive nesting and expect an ArchiveError. Archived
 * objects stand in one numbered list and refer to one another by index, so the archive builders
 * depend on the order of their arguments, and test classes are found in a registry by the name in
 * the archive.
 */
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// A small archived class: a named node with children, a weak reference back
// to its parent and an optional strong reference to any node.
class Node : public ArchiveCoding
{
public:
    QString name;
    int value = 0;
    std::vector<std::shared_ptr<Node>> children;
    // Weak because the parent already owns its children; two strong pointers would keep both alive
    // for ever.
    std::weak_ptr<Node> parent;
    std::shared_ptr<Node> link;

    // This name goes into the archive and is looked up in the registry when reading, so it must
    // match the one nodeRegistry() registers.
    QStringList archiveClassNames() const override { return {QStringLiteral("TestNode")}; }

    void encodeWithCoder(KeyedArchiver &coder) const override
    {
        coder.encodeStringForKey(name, QStringLiteral("name"));
        coder.encodeIntForKey(value, QStringLiteral("value"));
        // The archiver takes lists as QVariantList, so the typed children are wrapped one by one
        // with objectVariant and the list is encoded as a single object. Reading reverses this
        // with decodeArrayOfClassForKey, which returns typed pointers again.
        QVariantList list;
        for (const auto &child : children)
            list.append(KeyedArchiver::objectVariant(child));
        coder.encodeObjectForKey(list, QStringLiteral("children"));
        // A root has no parent, so lock() gives a null pointer here. For a child the parent is
        // still in the middle of its own encoding, so the archiver has to write a reference to it
        // instead of starting on it again.
        coder.encodeObjectForKey(parent.lock(), QStringLiteral("parent"));
        coder.encodeObjectForKey(link, QStringLiteral("link"));
    }

    // Decoding the children runs their initWithCoder while this one is still in progress, and they
    // ask for their parent, which is this node. A child may therefore store the pointer it gets,
    // but must not count on the parent's fields: children and link are not yet set at that point.
    void initWithCoder(KeyedUnarchiver &coder) override
    {
        name = coder.decodeStringForKey(QStringLiteral("name"));
        value = coder.decodeIntForKey(QStringLiteral("value"));
        children = coder.decodeArrayOfClassForKey<Node>(QStringLiteral("children"));
        // The strong pointer returned here is dropped as soon as the weak one is set, so the
        // parent stays reachable only while something else owns it.
        parent = coder.decodeObjectOfClassForKey<Node>(QStringLiteral("parent"));
        link = coder.decodeObjectOfClassForKey<Node>(QStringLiteral("link"));
    }
};

std::shared_ptr<Node> makeNode(const QString &name, int value = 0)
{
    auto node = std::make_shared<Node>();
    node->name = name;
    node->value = value;
    return node;
}

// Keeps both directions in step: the parent gets a strong pointer, the child a weak one. Setting
// just one side would give a graph that the parent checks after decoding cannot match.
void adopt(const std::shared_ptr<Node> &parent, const std::shared_ptr<Node> &child)
{
    parent->children.push_back(child);
    child->parent = parent;
}

const ArchiveClassRegistry &nodeRegistry()
{
    // Static, so the returned reference stays valid after the call and the tests share one
    // registry.
    static ArchiveClassRegistry registry;
    registry.registerClass<Node>(QStringLiteral("TestNode"));
    return registry;
}

std::shared_ptr<Node> roundTrip(const std::shared_ptr<Node> &root)
{
    return KeyedUnarchiver::unarchiveObjectOfClassWithData<Node>(KeyedArchiver::archivedDataWithRootObject(root),
                                                                 nodeRegistry());
}

QVariant roundTripValue(const QVariant &value)
{
    // No registry is handed over, so this serves values such as colours, lists and dates. Node has
    // to go through roundTrip, which passes nodeRegistry().
    return KeyedUnarchiver::unarchiveObjectWithData(KeyedArchiver::archivedDataWithRootObject(value));
}

// The archive as a property list, for looking at its layout.
struct Plist
{
    // The initialiser of node runs before this body, so the pointer is null until libplist has
    // parsed the bytes. The object owns the parsed tree.
    explicit Plist(const QByteArray &data) { plist_from_bin(data.constData(), uint32_t(data.size()), &node); }
    ~Plist() { plist_free(node); }
    // The result is borrowed from the tree and must not be freed; it becomes invalid when the
    // Plist object is destroyed. An absent key gives null.
    plist_t operator[](const char *key) const { return plist_dict_get_item(node, key); }
    plist_t node = nullptr;
};

QString plistString(plist_t node)
{
    // libplist hands out a newly allocated copy that the caller must free. If the node is not a
    // string, value stays null, the result is a null QString, and free(nullptr) does nothing.
    char *value = nullptr;
    plist_get_string_val(node, &value);
    const QString string = QString::fromUtf8(value);
    free(value);
    return string;
}

quint64 plistUid(plist_t node)
{
    // A node that is not a UID leaves this at 0, which is the index of "$null" in the object list.
    uint64_t uid = 0;
    plist_get_uid_val(node, &uid);
    return uid;
}

// Takes over the node: the whole tree is freed here and the caller must not use it again. The
// QByteArray makes its own copy, so libplist's buffer can be released before returning.
QByteArray toBinary(plist_t node)
{
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(node, &bytes, &length);
    QByteArray data(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(node);
    return data;
}

// A hand-made archive: "$top" = {"root": UID 1}, "$objects" = "$null" and
// then the given objects.
QByteArray archiveOf(std::initializer_list<plist_t> objects)
{
    // Set and append calls pass ownership to the container, so the single plist_free in toBinary
    // releases the given objects too, and a node may be given to one archive only.
    plist_t archive = plist_new_dict();
    plist_dict_set_item(archive, "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_dict_set_item(archive, "$version", plist_new_uint(100000));
    plist_t top = plist_new_dict();
    plist_dict_set_item(top, "root", plist_new_uid(1));
    plist_dict_set_item(archive, "$top", top);
    plist_t list = plist_new_array();
    plist_array_append_item(list, plist_new_string("$null"));
    // With "$null" at index 0, the first argument gets index 1 and is the root, the second gets 2,
    // and so on. The callers write their UIDs to fit: archiveOf({object, classRecord("NSArray")})
    // puts the class record at 2, hence the many "$class" entries with UID 2. Inserting an
    // argument shifts the numbers after it.
    for (plist_t object : objects)
        plist_array_append_item(list, object);
    plist_dict_set_item(archive, "$objects", list);
    return toBinary(archive);
}

// The dictionary takes ownership of the values, so nodes can be created directly in the argument
// list and calls can be nested.
plist_t dictionary(std::initializer_list<std::pair<const char *, plist_t>> items)
{
    plist_t dict = plist_new_dict();
    for (const auto &[key, value] : items)
        plist_dict_set_item(dict, key, value);
    return dict;
}

plist_t classRecord(const char *name)
{
    // The class list holds just the class itself, without the "NSObject" entry that the archiver
    // adds, and the tests with hand-made values rely on the reader accepting this.
    plist_t classes = plist_new_array();
    plist_array_append_item(classes, plist_new_string(name));
    return dictionary({{"$classname", plist_new_string(name)}, {"$classes", classes}});
}

plist_t uidArray(std::initializer_list<quint64> uids)
{
    plist_t array = plist_new_array();
    for (quint64 uid : uids)
        plist_array_append_item(array, plist_new_uid(uid));
    return array;
}

// Unlike uidArray, this stores the element as it is, which lets a test put a plain number where
// the reader expects a reference.
plist_t listOf(plist_t element)
{
    plist_t array = plist_new_array();
    plist_array_append_item(array, element);
    return array;
}

// A binary property list of `count` arrays, each holding `fanOut` references
// to the next one: a chain when fanOut is 1, a tree that doubles at each level
// when it is 2.
QByteArray chainedArrays(int count, int fanOut)
{
    // Worked through for count 2 and fanOut 1: the header takes bytes 0 to 7, the first array is a
    // marker and one 4-byte reference at offset 8, and the empty last array is one byte at offset
    // 13. The offset table then starts at 14 with the entries 8 and 13.
    QByteArray data("bplist00");
    QList<quint32> offsets;
    auto appendBigEndian = [&data](quint64 value, int size) {
        for (int i = size - 1; i >= 0; --i)
            data.append(char((value >> (8 * i)) & 0xFF));
    };
    for (int i = 0; i < count; ++i) {
        offsets.append(quint32(data.size()));
        const bool last = i == count - 1;
        // The high half of the byte marks an array and the low half holds its length. The value 15
        // would mean that the length follows separately, so fanOut must stay below 15. The last
        // array has length 0 and ends the chain.
        data.append(char(0xA0 | (last ? 0 : fanOut)));
        for (int r = 0; !last && r < fanOut; ++r)
            appendBigEndian(quint64(i + 1), 4);
    }
    const quint64 tableOffset = quint64(data.size());
    for (quint32 offset : offsets)
        appendBigEndian(offset, 4);
    // The trailer must be exactly 32 bytes, since a reader finds it by counting back from the end:
    // 6 filler bytes, the sizes of an offset and of a reference (4 each, as written above), then
    // the object count, the index of the root and the table offset as 8-byte numbers.
    data.append(QByteArray(6, '\0'));
    data.append(char(4));
    data.append(char(4));
    appendBigEndian(quint64(count), 8);
    appendBigEndian(0, 8);
    appendBigEndian(tableOffset, 8);
    return data;
}

} // namespace

// The layout other readers of the platform's keyed archives expect.
TEST(KeyedArchiverTest, writesThePlatformsArchiveLayout)
{
    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(makeNode(QStringLiteral("n"), 4));
    ASSERT_TRUE(data.startsWith("bplist00"));
    const Plist archive(data);
    EXPECT_EQ(plistString(archive["$archiver"]), QStringLiteral("NSKeyedArchiver"));
    uint64_t version = 0;
    plist_get_uint_val(archive["$version"], &version);
    EXPECT_EQ(version, 100000u);

    plist_t objects = archive["$objects"];
    EXPECT_EQ(plistString(plist_array_get_item(objects, 0)), QStringLiteral("$null"));
    // "$top" holds no object itself, just a UID, which is the position in "$objects". The same two
    // steps, read the UID and then fetch that entry, lead to the name and the class record below.
    plist_t root = plist_array_get_item(objects, uint32_t(plistUid(plist_dict_get_item(archive["$top"], "root"))));
    ASSERT_EQ(plist_get_node_type(root), PLIST_DICT);
    uint64_t value = 0;
    plist_get_uint_val(plist_dict_get_item(root, "value"), &value);
    EXPECT_EQ(value, 4u) << "numbers stand inline in their object";
    const quint64 nameUid = plistUid(plist_dict_get_item(root, "name"));
    EXPECT_EQ(plistString(plist_array_get_item(objects, uint32_t(nameUid))), QStringLiteral("n"))
        << "strings are objects of their own";

    plist_t record = plist_array_get_item(objects, uint32_t(plistUid(plist_dict_get_item(root, "$class"))));
    EXPECT_EQ(plistString(plist_dict_get_item(record, "$classname")), QStringLiteral("TestNode"));
    plist_t classes = plist_dict_get_item(record, "$classes");
    // Node names one class, yet two are expected, because the archiver adds "NSObject" at the end
    // of the list.
    ASSERT_EQ(plist_array_get_size(classes), 2u);
    EXPECT_EQ(plistString(plist_array_get_item(classes, 1)), QStringLiteral("NSObject"));
}

// One value with its writing and its checking half. Both get the same key, made from name, so
// names must differ between cases: they share one archive.
struct ScalarCase
{
    const char *name;
    std::function<void(KeyedArchiver &, const QString &)> encode;
    std::function<void(KeyedUnarchiver &, const QString &)> check;
};

TEST(KeyedArchiverTest, roundTripsEveryScalarType)
{
    // NaN is unequal to itself, so its case checks with isnan. Negative zero equals zero, so that
    // case looks at the sign bit instead.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<ScalarCase> cases = {
        {"int max", [](auto &c, auto &k) { c.encodeIntForKey(INT_MAX, k); },
         [](auto &u, auto &k) { EXPECT_EQ(u.decodeIntForKey(k), INT_MAX); }},
        {"int min", [](auto &c, auto &k) { c.encodeIntForKey(INT_MIN, k); },
         [](auto &u, auto &k) { EXPECT_EQ(u.decodeIntForKey(k), INT_MIN); }},
        {"int64 min", [](auto &c, auto &k) { c.encodeInt64ForKey(LLONG_MIN, k); },
         [](auto &u, auto &k) { EXPECT_EQ(u.decodeInt64ForKey(k), LLONG_MIN); }},
        {"int64 max", [](auto &c, auto &k) { c.encodeInt64ForKey(LLONG_MAX, k); },
         [](auto &u, auto &k) { EXPECT_EQ(u.decodeInt64ForKey(k), LLONG_MAX); }},
        {"true", [](auto &c, auto &k) { c.encodeBoolForKey(true, k); },
         [](auto &u, auto &k) { EXPECT_TRUE(u.decodeBoolForKey(k)); }},
        {"false", [](auto &c, auto &k) { c.encodeBoolForKey(false, k); },
         [](auto &u, auto &k) { EXPECT_FALSE(u.decodeBoolForKey(k)); }},
        {"float", [](auto &c, auto &k) { c.encodeFloatForKey(0.1f, k); },
         [](auto &u, auto &k) { EXPECT_EQ(u.decodeFloatForKey(k), 0.1f); }},
        {"float max", [](auto &c, auto &k) { c.encodeFloatForKey(FLT_MAX, k); },
         [](auto &u, auto &k) { EXPECT_EQ(u.decodeFloatForKey(k), FLT_MAX); }},
        {"float NaN", [nan](auto &c, auto &k) { c.encodeFloatForKey(nan, k); },
         [](auto &u, auto &k) { EXPECT_TRUE(std::isnan(u.decodeFloatForKey(k))); }},
        {"negative zero", [](auto &c, auto &k) { c.encodeDoubleForKey(-0.0, k); },
         [](auto &u, auto &k) { EXPECT_TRUE(std::signbit(u.decodeDoubleForKey(k))); }},
        {"double", [](auto &c, auto &k) { c.encodeDoubleForKey(1.0 / 3.0, k); },
         [](auto &u, auto &k) { EXPECT_EQ(u.decodeDoubleForKey(k), 1.0 / 3.0); }},
        {"infinity", [](auto &c, auto &k) { c.encodeDoubleForKey(-INFINITY, k); },
         [](auto &u, auto &k) { EXPECT_EQ(u.decodeDoubleForKey(k), -INFINITY); }},
        {"rect", [](auto &c, auto &k) { c.encodeRectForKey(QRectF(-1.5, 2, 612, 792.25), k); },
         [](auto &u, auto &k) { EXPECT_EQ(u.decodeRectForKey(k), QRectF(-1.5, 2, 612, 792.25)); }},
        {"size", [](auto &c, auto &k) { c.encodeSizeForKey(QSizeF(0.1, 1e6), k); },
         [](auto &u, auto &k) { EXPECT_EQ(u.decodeSizeForKey(k), QSizeF(0.1, 1e6)); }},
        {"point", [](auto &c, auto &k) { c.encodePointForKey(QPointF(-3, 7.125), k); },
         [](auto &u, auto &k) { EXPECT_EQ(u.decodePointForKey(k), QPointF(-3, 7.125)); }},
        {"string", [](auto &c, auto &k) { c.encodeStringForKey(QStringLiteral("Größe ✓ 𝄞"), k); },
         [](auto &u, auto &k) { EXPECT_EQ(u.decodeStringForKey(k), QStringLiteral("Größe ✓ 𝄞")); }},
        {"empty string", [](auto &c, auto &k) { c.encodeStringForKey(QLatin1String(""), k); },
         [](auto &u, auto &k) {
             // Both checks are needed, as a null QString is empty too. An empty string must come
             // back empty but not null, and the null string in the next case must stay null.
             EXPECT_TRUE(u.decodeStringForKey(k).isEmpty());
             EXPECT_FALSE(u.decodeStringForKey(k).isNull());
         }},
        {"null string", [](auto &c, auto &k) { c.encodeStringForKey(QString(), k); },
         [](auto &u, auto &k) { EXPECT_TRUE(u.decodeStringForKey(k).isNull()); }},
        {"data", [](auto &c, auto &k) { c.encodeDataForKey(QByteArray("\0\1\xff", 3), k); },
         [](auto &u, auto &k) { EXPECT_EQ(u.decodeDataForKey(k), QByteArray("\0\1\xff", 3)); }},
        {"date", [](auto &c, auto &k) {
             // The 123 milliseconds make sure that the fraction of a second survives, not just
             // whole seconds.
             c.encodeObjectForKey(QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC), k);
         },
         [](auto &u, auto &k) {
             EXPECT_EQ(u.decodeDateForKey(k), QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC));
         }},
        {"key starting with $", [](auto &c, auto &) { c.encodeIntForKey(9, QStringLiteral("$class")); },
         [](auto &u, auto &) { EXPECT_EQ(u.decodeIntForKey(QStringLiteral("$class")), 9); }},
    };

    KeyedArchiver archiver;
    // The cases go into one archive, so a value that disturbs its neighbours shows up as well. The
    // last case ignores the key it is given and uses "$class", a name the format itself uses for
    // class references, and must still get its 9 back.
    for (const ScalarCase &c : cases)
        c.encode(archiver, QString::fromLatin1(c.name));
    const QByteArray data = archiver.encodedData();

    KeyedUnarchiver unarchiver(data);
    for (const ScalarCase &c : cases) {
        SCOPED_TRACE(c.name);
        c.check(unarchiver, QString::fromLatin1(c.name));
    }
}

TEST(KeyedArchiverTest, roundTripsCollectionsAndValues)
{
    QTextDocument richText;
    QImage image(3, 2, QImage::Format_ARGB32);
    // A translucent fill with one opaque red pixel in the corner shows lost alpha as well as
    // swapped rows or columns.
    image.fill(QColor(10, 20, 30, 40));
    image.setPixelColor(2, 1, QColor(255, 0, 0, 255));
    QPainterPath path;
    path.moveTo(1, 2);
    path.lineTo(10.5, -3);
    path.cubicTo(4, 5, 6, 7, 8, 9);
    path.closeSubpath();
    path.addEllipse(QRectF(0, 0, 5, 3));
    // Odd-even is Qt's default, so a reader that forgets the fill rule gives a path unequal to
    // this one.
    path.setFillRule(Qt::WindingFill);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(13.5);
    font.setWeight(QFont::DemiBold);
    font.setItalic(true);
    QFont pixelFont(QStringLiteral("DejaVu Sans"));
    // Setting a pixel size resets the point size to -1. A font therefore carries one or the other,
    // and the archive has to keep track of which.
    pixelFont.setPixelSize(17);

    const std::vector<std::pair<const char *, QVariant>> cases = {
        {"rgb colour", QColor(12, 34, 56, 78)},
        {"rgb colour, 16 bits", QColor::fromRgba64(1, 65534, 32769, 12345)},
        {"cmyk colour", QColor::fromCmyk(10, 20, 30, 40, 200)},
        {"font", font},
        {"pixel font", pixelFont},
        {"path", QVariant::fromValue(path)},
        {"empty path", QVariant::fromValue(QPainterPath())},
        {"point value", QPointF(1.25, -2)},
        {"size value", QSizeF(3, 4)},
        {"rect value", QRectF(1, 2, 3, 4)},
        {"array", QVariantList{1, QStringLiteral("two"), 3.5, true, QVariantList{}, QByteArray("x")}},
        {"string list", QStringList{QStringLiteral("a"), QStringLiteral("b")}},
        {"dictionary", QVariantMap{{QStringLiteral("a"), QColor(Qt::red)},
                                   {QStringLiteral("b"), QVariantMap{{QStringLiteral("c"), QRectF(0, 0, 1, 1)}}}}},
        {"date", QDateTime::fromMSecsSinceEpoch(-5, Qt::UTC)},
    };
    for (const auto &[name, value] : cases) {
        SCOPED_TRACE(name);
        const QVariant decoded = roundTripValue(value);
        // A string list may come back as a general variant list, so its strings are compared
        // instead of the variants, whose types can differ.
        if (value.metaType().id() == QMetaType::QStringList)
            EXPECT_EQ(decoded.toStringList(), value.toStringList());
        else
            EXPECT_EQ(decoded, value) << decoded.typeName();
    }

    // The decoded image may use another pixel format, and QImage compares formats too, so it is
    // converted first. That is why the image is not in the table above.
    const QImage decodedImage = roundTripValue(image).value<QImage>();
    EXPECT_EQ(decodedImage.convertToFormat(QImage::Format_ARGB32), image);

    // QColor's comparison includes the colour model, so an HSV colour that comes back as RGB would
    // count as different. Comparing the 64-bit RGBA values checks the visible colour alone.
    const QColor hsv = QColor::fromHsv(200, 100, 50, 128);
    EXPECT_EQ(roundTripValue(hsv).value<QColor>().rgba64(), hsv.rgba64()) << "HSV colours keep their colour";
    EXPECT_FALSE(roundTripValue(QColor()).isValid()) << "an invalid colour is nil";
}

// Values as the platform's own archiver writes them, as older documents hold them.
TEST(KeyedArchiverTest, readsValueClassesAsThePlatformWritesThem)
{
    // Builds an archive whose root has the given entries. Index 1 is the root, 2 its class record,
    // 3 "Helvetica", 4 "plain" and 5 the rectangle text. The three strings are included in each
    // archive whether used or not, so the cases can refer to 3, 4 and 5 by fixed numbers.
    auto object = [](const char *className, std::initializer_list<std::pair<const char *, plist_t>> items) {
        plist_t dict = dictionary(items);
        plist_dict_set_item(dict, "$class", plist_new_uid(2));
        return archiveOf({dict, classRecord(className), plist_new_string("Helvetica"), plist_new_string("plain"),
                          plist_new_string("{{1, 2}, {3, 4}}")});
    };
    // The length includes the terminating zero byte, so the number parser must cope with it at the
    // end of the data.
    auto bytes = [](const char *text) { return plist_new_data(text, strlen(text) + 1); };
    QFont helvetica(QStringLiteral("Helvetica"));
    helvetica.setPointSizeF(12);

    // A colour without a fourth component, or a white without a second, is opaque. Dates count
    // seconds from the start of 2001 in UTC, which is 978307200 in Unix time, so 1.5 gives
    // 978307201500 milliseconds. The font ignores the extra flags entry and takes name and size.
    const std::vector<std::pair<const char *, std::pair<QByteArray, QVariant>>> cases = {
        {"calibrated RGB without alpha",
         {object("NSColor", {{"NSColorSpace", plist_new_uint(1)}, {"NSRGB", bytes("0.5 0.25 0")}}),
          QColor::fromRgbF(0.5f, 0.25f, 0, 1)}},
        {"white with alpha",
         {object("NSColor", {{"NSColorSpace", plist_new_uint(3)}, {"NSWhite", bytes("0.5 0.5")}}),
          QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.5f)}},
        {"device CMYK", {object("NSColor", {{"NSColorSpace", plist_new_uint(5)}, {"NSCMYK", bytes("0 1 0 0.5")}}),
                         QColor::fromCmykF(0, 1, 0, 0.5f, 1)}},
        {"font", {object("NSFont", {{"NSName", plist_new_uid(3)}, {"NSSize", plist_new_real(12)},
                                    {"NSfFlags", plist_new_uint(16)}}),
                  helvetica}},
        {"mutable string", {object("NSMutableString", {{"NS.string", plist_new_uid(4)}}), QStringLiteral("plain")}},
        {"rectangle value", {object("NSValue", {{"NS.special", plist_new_uint(3)},
                                                {"NS.rectval", plist_new_uid(5)}}),
                             QRectF(1, 2, 3, 4)}},
        {"date", {object("NSDate", {{"NS.time", plist_new_real(1.5)}}),
                  QDateTime::fromMSecsSinceEpoch(978307201500, Qt::UTC)}},
    };
    for (const auto &[name, archiveAndValue] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithData(archiveAndValue.first), archiveAndValue.second);
    }

    // Kept out of the table because the variant holds a shared pointer: comparing it would compare
    // addresses, so the text is compared instead.
    const auto text = KeyedUnarchiver::unarchiveObjectWithData(
                          object("NSMutableAttributedString", {{"NSString", plist_new_uid(4)}}))
                          .value<std::shared_ptr<QTextDocument>>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("plain"));
}

TEST(KeyedArchiverTest, roundTripsRichText)
{
    auto document = std::make_shared<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 10, 10));
    cursor.insertText(QStringLiteral("Plain "));
    cursor.insertText(QStringLiteral("bold red"), bold);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("second line"));

    const auto decoded = roundTripValue(QVariant::fromValue(document)).value<std::shared_ptr<QTextDocument>>();
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->toPlainText(), document->toPlainText());
    // The HTML covers character formats and block structure in one go; the checks below name the
    // property that was lost if only one goes missing.
    EXPECT_EQ(decoded->toHtml(), document->toHtml());
    const QTextBlock first = decoded->findBlockByNumber(0);
    // A fragment is a run of text with one format. The first block has "Plain " and then "bold
    // red", so one step from begin() reaches the bold run, provided the decoded text keeps the two
    // runs apart.
    const QTextFragment boldFragment = (++first.begin()).fragment();
    EXPECT_EQ(boldFragment.text(), QStringLiteral("bold red"));
    EXPECT_EQ(boldFragment.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(boldFragment.charFormat().foreground().color(), QColor(200, 10, 10));
}

TEST(KeyedArchiverTest, sharedObjectsAreDecodedOnceAndCyclesClose)
{
    auto root = makeNode(QStringLiteral("root"));
    auto shared = makeNode(QStringLiteral("shared"), 7);
    auto first = makeNode(QStringLiteral("first"));
    auto second = makeNode(QStringLiteral("second"));
    adopt(root, first);
    adopt(root, second);
    first->link = shared;
    second->link = shared;
    // The reader must know the root before it has finished decoding it, otherwise this link would
    // lead to endless recursion or to a second root.
    root->link = root; // an object referring to itself

    const auto decoded = roundTrip(root);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->children.size(), 2u);
    EXPECT_EQ(decoded->children[0]->name, QStringLiteral("first"));
    EXPECT_EQ(decoded->children[0]->link, decoded->children[1]->link) << "the shared node is one object";
    EXPECT_EQ(decoded->children[0]->link->value, 7);
    // The pointer is weak, so a second copy of the root made for a child would have been freed by
    // now and lock() would return null. Equality therefore shows that the child got the very same
    // object.
    EXPECT_EQ(decoded->children[1]->parent.lock(), decoded) << "children refer back to the decoded parent";
    EXPECT_EQ(decoded->link, decoded);
    decoded->link.reset(); // breaks the cycle so the graph is freed
    root->link.reset();
}

// Objects made and dropped while encoding may land at the same address; each
// must still be archived as an object of its own.
TEST(KeyedArchiverTest, temporaryObjectsAreNotMistakenForShared)
{
    KeyedArchiver archiver;
    // The node is a temporary that the caller drops at the end of the statement. The counter goes
    // into value, so a page mistaken for an earlier one reads back with that page's smaller
    // number.
    for (int i = 0; i < 3; ++i)
        archiver.encodeObjectForKey(makeNode(QStringLiteral("page"), i), QStringLiteral("page%1").arg(i));

    KeyedUnarchiver unarchiver(archiver.encodedData(), nodeRegistry());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(unarchiver.decodeObjectOfClassForKey<Node>(QStringLiteral("page%1").arg(i))->value, i);
}

TEST(KeyedArchiverTest, dataWithoutKeysReadsBackInOrder)
{
    KeyedArchiver archiver;
    archiver.encodeDataObject(QByteArray("first"));
    archiver.encodeDataObject(QByteArray("second"));
    // "$0" looks like a name the archiver could make up for data without a key. The keyed entry
    // must neither replace the unkeyed data nor turn up in its sequence.
    archiver.encodeDataForKey(QByteArray("keyed"), QStringLiteral("$0"));
    KeyedUnarchiver unarchiver(archiver.encodedData());
    EXPECT_EQ(unarchiver.decodeDataObject(), QByteArray("first"));
    EXPECT_EQ(unarchiver.decodeDataObject(), QByteArray("second"));
    // Reading past the last item gives null data instead of an error, so a caller can read until
    // null.
    EXPECT_TRUE(unarchiver.decodeDataObject().isNull());
    EXPECT_EQ(unarchiver.decodeDataForKey(QStringLiteral("$0")), QByteArray("keyed"));
}

TEST(KeyedArchiverTest, missingKeysDecodeAsZeroOrNull)
{
    // The archive is valid but has no entries. An absent key must give a default without throwing,
    // unlike a key that is present with the wrong type, which
    // wrongTypesAndUnknownClassesRaiseErrors covers.
    KeyedUnarchiver unarchiver(KeyedArchiver().encodedData());
    const QString key = QStringLiteral("missing");
    EXPECT_FALSE(unarchiver.containsValueForKey(key));
    EXPECT_EQ(unarchiver.decodeIntForKey(key), 0);
    EXPECT_EQ(unarchiver.decodeInt64ForKey(key), 0);
    EXPECT_FALSE(unarchiver.decodeBoolForKey(key));
    EXPECT_EQ(unarchiver.decodeFloatForKey(key), 0.0f);
    EXPECT_EQ(unarchiver.decodeDoubleForKey(key), 0.0);
    EXPECT_EQ(unarchiver.decodeRectForKey(key), QRectF());
    // Zero is spelled out since QSizeF() would be (-1, -1), whereas the default rectangle and
    // point are zero already.
    EXPECT_EQ(unarchiver.decodeSizeForKey(key), QSizeF(0, 0));
    EXPECT_EQ(unarchiver.decodePointForKey(key), QPointF());
    EXPECT_TRUE(unarchiver.decodeStringForKey(key).isNull());
    EXPECT_TRUE(unarchiver.decodeDataForKey(key).isNull());
    EXPECT_FALSE(unarchiver.decodeDateForKey(key).isValid());
    EXPECT_TRUE(unarchiver.decodeArrayForKey(key).isEmpty());
    EXPECT_TRUE(unarchiver.decodeDictionaryForKey(key).isEmpty());
    EXPECT_FALSE(unarchiver.decodeColorForKey(key).isValid());
    EXPECT_FALSE(unarchiver.decodeTextDocumentForKey(key));
    EXPECT_TRUE(unarchiver.decodePathForKey(key).isEmpty());
    EXPECT_TRUE(unarchiver.decodeImageForKey(key).isNull());
    EXPECT_TRUE(unarchiver.decodeObjectForKey(key).isNull());
    EXPECT_FALSE(unarchiver.decodeObjectOfClassForKey<Node>(key));
    EXPECT_TRUE(unarchiver.decodeArrayOfClassForKey<Node>(key).empty());
}

TEST(KeyedArchiverTest, numbersReadAsAnyNumericType)
{
    KeyedArchiver archiver;
    // -2.75 tells truncation from rounding down: towards zero gives -2, rounding down would give
    // -3.
    archiver.encodeDoubleForKey(-2.75, QStringLiteral("real"));
    archiver.encodeBoolForKey(true, QStringLiteral("bool"));
    archiver.encodeIntForKey(3, QStringLiteral("int"));
    // Written through the object call instead of the int call, and the int reader has to find the
    // number all the same.
    archiver.encodeObjectForKey(5, QStringLiteral("number object"));
    KeyedUnarchiver unarchiver(archiver.encodedData());
    EXPECT_EQ(unarchiver.decodeIntForKey(QStringLiteral("real")), -2) << "truncated towards zero";
    EXPECT_EQ(unarchiver.decodeIntForKey(QStringLiteral("bool")), 1);
    EXPECT_TRUE(unarchiver.decodeBoolForKey(QStringLiteral("int")));
    EXPECT_EQ(unarchiver.decodeFloatForKey(QStringLiteral("int")), 3.0f);
    EXPECT_EQ(unarchiver.decodeIntForKey(QStringLiteral("number object")), 5);
}

TEST(KeyedArchiverTest, wrongTypesAndUnknownClassesRaiseErrors)
{
    KeyedArchiver archiver;
    archiver.encodeStringForKey(QStringLiteral("text"), QStringLiteral("string"));
    archiver.encodeIntForKey(1, QStringLiteral("int"));
    // 2^40 is 1099511627776, which fits 64 bits but exceeds INT_MAX, 2147483647. In the same way
    // 1e300 is a valid double but too large for a float, whose limit is about 3.4e38, and for a
    // 64-bit integer. Such values must raise an error instead of being cut down.
    archiver.encodeInt64ForKey(qint64(1) << 40, QStringLiteral("large"));
    archiver.encodeDoubleForKey(1e300, QStringLiteral("huge"));
    archiver.encodeObjectForKey(QColor(Qt::blue), QStringLiteral("colour"));
    archiver.encodeObjectForKey(QVariantList{QColor(Qt::blue)}, QStringLiteral("colours"));
    archiver.encodeObjectForKey(makeNode(QStringLiteral("n")), QStringLiteral("node"));
    const QByteArray data = archiver.encodedData();

    // The keys used here exist in the archive, so the errors come from the type or the range of
    // the value, not from a missing entry.
    const std::vector<std::pair<const char *, std::function<void(KeyedUnarchiver &)>>> cases = {
        {"int from a string", [](auto &u) { u.decodeIntForKey(QStringLiteral("string")); }},
        {"bool from a colour", [](auto &u) { u.decodeBoolForKey(QStringLiteral("colour")); }},
        {"string from an int", [](auto &u) { u.decodeStringForKey(QStringLiteral("int")); }},
        {"data from a string", [](auto &u) { u.decodeDataForKey(QStringLiteral("string")); }},
        {"object from an int", [](auto &u) { u.decodeObjectForKey(QStringLiteral("int")); }},
        {"colour from a string", [](auto &u) { u.decodeColorForKey(QStringLiteral("string")); }},
        {"array from a colour", [](auto &u) { u.decodeArrayForKey(QStringLiteral("colour")); }},
        {"node from a colour", [](KeyedUnarchiver &u) { u.decodeObjectOfClassForKey<Node>(QStringLiteral("colour")); }},
        {"nodes from colours", [](KeyedUnarchiver &u) { u.decodeArrayOfClassForKey<Node>(QStringLiteral("colours")); }},
        {"int out of range", [](auto &u) { u.decodeIntForKey(QStringLiteral("large")); }},
        {"float out of range", [](auto &u) { u.decodeFloatForKey(QStringLiteral("huge")); }},
        {"int from a huge real", [](auto &u) { u.decodeInt64ForKey(QStringLiteral("huge")); }},
        {"unregistered class", [](auto &u) { u.decodeObjectForKey(QStringLiteral("node")); }},
    };
    // With nothing registered, the node in the archive cannot be created, while colours and lists
    // still can, because the reader knows those itself.
    const ArchiveClassRegistry noClasses;
    for (const auto &[name, decode] : cases) {
        SCOPED_TRACE(name);
        // A new reader for each case keeps the state left by one failed decode away from the next.
        KeyedUnarchiver unarchiver(data, noClasses);
        EXPECT_THROW(decode(unarchiver), ArchiveError);
    }

    try {
        KeyedUnarchiver(data, noClasses).decodeObjectForKey(QStringLiteral("node"));
        // Reached only if decoding did not throw. The message has to name the class, so that
        // whoever sees the error knows which one is not registered.
        FAIL();
    } catch (const ArchiveError &error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("TestNode"))) << error.what();
    }
}

TEST(KeyedArchiverTest, valuesThatCannotBeArchivedRaiseErrors)
{
    KeyedArchiver archiver;
    // There is no archived form for a polygon, and the archiver must say so instead of leaving the
    // value out.
    EXPECT_THROW(archiver.encodeObjectForKey(QVariant::fromValue(QPolygonF()), QStringLiteral("p")), ArchiveError);

    // Deeper than can be read back: refused when writing, not discovered when reopening.
    auto root = makeNode(QStringLiteral("0"));
    // Builds a chain in which node 0 links to 1, 1 to 2, up to 499. Encoding one node encodes its
    // link inside it, so the nesting grows with the chain. The pointer last just walks along; root
    // keeps the whole chain alive.
    auto last = root;
    for (int i = 1; i < 500; ++i) {
        auto next = makeNode(QString::number(i));
        last->link = next;
        last = next;
    }
    EXPECT_THROW(KeyedArchiver::archivedDataWithRootObject(root), ArchiveError);
}

TEST(KeyedArchiverTest, malformedArchivesRaiseErrors)
{
    const ArchiveClassRegistry &registry = nodeRegistry();
    // The cases run from bytes that do not parse, through a wrong outer layout, to objects with
    // bad contents. The list that contains itself refers to index 1, its own place. In the
    // doubling tree array 1 is reached twice, array 2 four times and array 63 2^63 times, though
    // the file has just 864 bytes, so the reader needs a limit on the work it does and not only on
    // the input size.
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"not a property list", QByteArray("hello, this is not an archive at all........................")},
        {"XML property list", QByteArray("<?xml version=\"1.0\"?><plist><dict/></plist>")},
        {"no archiver key", toBinary(dictionary({{"$top", plist_new_dict()}}))},
        {"reference past the objects", archiveOf({dictionary({{"$class", plist_new_uid(2)},
                                                              {"link", plist_new_uid(99)}}),
                                                  classRecord("TestNode")})},
        {"object without a class", archiveOf({dictionary({{"name", plist_new_uid(0)}})})},
        {"class record is not a dictionary", archiveOf({dictionary({{"$class", plist_new_uid(2)}}),
                                                        plist_new_string("TestNode")})},
        {"name is a number", archiveOf({dictionary({{"$class", plist_new_uid(2)}, {"name", plist_new_uid(3)}}),
                                        classRecord("TestNode"), plist_new_uint(4)})},
        {"array contains itself", archiveOf({dictionary({{"$class", plist_new_uid(2)},
                                                          {"NS.objects", uidArray({1})}}),
                                             classRecord("NSArray")})},
        {"dictionary keys and values differ in number",
         archiveOf({dictionary({{"$class", plist_new_uid(2)}, {"NS.keys", uidArray({3})}, {"NS.objects", uidArray({})}}),
                    classRecord("NSDictionary"), plist_new_string("k")})},
        {"list entry is not a reference", archiveOf({dictionary({{"$class", plist_new_uid(2)},
                                                                 {"NS.objects", listOf(plist_new_uint(1))}}),
                                                     classRecord("NSArray")})},
        {"colour with text components", archiveOf({dictionary({{"$class", plist_new_uid(2)},
                                                               {"NSColorSpace", plist_new_uint(2)},
                                                               {"NSRGB", plist_new_data("a b c", 5)}}),
                                                   classRecord("NSColor")})},
        {"path with a dangling curve", archiveOf({dictionary({{"$class", plist_new_uid(2)},
                                                              {"elementTypes", plist_new_data("\2", 1)},
                                                              {"coordinates", plist_new_data(QByteArray(16, 0).constData(), 16)}}),
                                                  classRecord("NSBezierPath")})},
        {"image that is not an image", archiveOf({dictionary({{"$class", plist_new_uid(2)},
                                                              {"pngData", plist_new_data("png?", 4)}}),
                                                  classRecord("NSImage")})},
        {"deeply nested arrays", chainedArrays(250000, 1)},
        {"arrays that expand exponentially", chainedArrays(64, 2)},
    };
    for (const auto &[name, data] : cases) {
        SCOPED_TRACE(name);
        // The registry knows TestNode, so the cases that use it fail because of their damaged
        // contents and not because the class is unknown.
        EXPECT_THROW(KeyedUnarchiver::unarchiveObjectWithData(data, registry), ArchiveError);
    }
}

TEST(KeyedArchiverTest, objectsNestedTooDeeplyRaiseAnError)
{
    // 1000 objects, each the only element of the next one's list.
    plist_t archive = plist_new_dict();
    plist_dict_set_item(archive, "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_dict_set_item(archive, "$version", plist_new_uint(100000));
    // The root is at 2 because the class record, shared by the 1000 lists, is stored once at index
    // 1.
    plist_dict_set_item(archive, "$top", dictionary({{"root", plist_new_uid(2)}}));
    plist_t objects = plist_new_array();
    plist_array_append_item(objects, plist_new_string("$null"));
    plist_array_append_item(objects, classRecord("NSArray"));
    const int count = 1000;
    for (int i = 0; i < count; ++i) {
        plist_t elements = plist_new_array();
        // List i stands at index i + 2, after "$null" and the class record, so the next one is at
        // i + 3: list 0 at 2 refers to 3. The last list stays empty to end the chain. The nesting
        // lies in the references alone; the property list itself is shallow.
        if (i + 1 < count)
            plist_array_append_item(elements, plist_new_uid(quint64(i + 3)));
        plist_array_append_item(objects, dictionary({{"$class", plist_new_uid(1)}, {"NS.objects", elements}}));
    }
    plist_dict_set_item(archive, "$objects", objects);
    EXPECT_THROW(KeyedUnarchiver::unarchiveObjectWithData(toBinary(archive)), ArchiveError);
}

// An object whose decoding fails, and one that reads it twice, catching the
// error, and then goes on reading its own keys.
class Fragile : public ArchiveCoding
{
public:
    QStringList archiveClassNames() const override { return {QStringLiteral("Fragile")}; }
    void encodeWithCoder(KeyedArchiver &) const override {}
    // Throws on each decode, while encoding succeeds, so the archive is well formed and the
    // failure arises in the middle of reading it.
    void initWithCoder(KeyedUnarchiver &) override { throw ArchiveError(QStringLiteral("broken")); }
};

class Tolerant : public ArchiveCoding
{
public:
    // One object written under both keys, so the archive has two references to a single entry.
    // That lets the second read meet an object that has already failed.
    std::shared_ptr<Fragile> fragile = std::make_shared<Fragile>();
    int failures = 0;
    QString name;

    QStringList archiveClassNames() const override { return {QStringLiteral("Tolerant")}; }
    void encodeWithCoder(KeyedArchiver &coder) const override
    {
        coder.encodeObjectForKey(fragile, QStringLiteral("first"));
        coder.encodeObjectForKey(fragile, QStringLiteral("again"));
        coder.encodeStringForKey(QStringLiteral("tolerant"), QStringLiteral("name"));
    }
    void initWithCoder(KeyedUnarchiver &coder) override
    {
        // The error passes through the reader's nested decode and is caught in this object's own
        // initWithCoder. On the way out the reader has to return to this object's entries,
        // otherwise the name below would be looked up among those of Fragile.
        for (const QString &key : {QStringLiteral("first"), QStringLiteral("again")}) {
            try {
                coder.decodeObjectForKey(key);
            } catch (const ArchiveError &) {
                ++failures;
            }
        }
        name = coder.decodeStringForKey(QStringLiteral("name"));
    }
};

TEST(KeyedArchiverTest, aFailedObjectIsNeverHandedOut)
{
    ArchiveClassRegistry registry;
    // Registered so that the reader gets as far as Fragile's own initWithCoder; without it the
    // error would just be that of an unknown class.
    registry.registerClass<Fragile>(QStringLiteral("Fragile"));
    registry.registerClass<Tolerant>(QStringLiteral("Tolerant"));
    const auto decoded = KeyedUnarchiver::unarchiveObjectOfClassWithData<Tolerant>(
        KeyedArchiver::archivedDataWithRootObject(std::make_shared<Tolerant>()), registry);
    ASSERT_TRUE(decoded);
    // To close cycles the reader must remember an object before it is complete. If it kept the
    // failed one, the second read would return it half made and the count would stop at 1.
    EXPECT_EQ(decoded->failures, 2) << "the second reference fails too";
    EXPECT_EQ(decoded->name, QStringLiteral("tolerant")) << "reading goes on in the reader's own object";
}
