/*
 * Builds one archive from a small object graph, damages copies of it and decodes each copy,
 * accepting either a result or an ArchiveError and nothing else. The bytes from sampleArchive go
 * through damaged, which picks one of five kinds of damage, and then into the unarchiver, which
 * calls Sample::initWithCoder for the objects it restores. One seeded generator is passed by
 * reference through the helpers, so each case depends on the draws before it, and an extra draw
 * anywhere changes the later cases. Graphs that do decode must go through release, because damaged
 * references can form ownership cycles.
 */
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <QTextDocument>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <iostream>
#include <random>
#include <set>

namespace {

// An object that archives one value of every kind and reads each back with
// its typed getter, so that damage anywhere reaches a decoder.
class Sample : public ArchiveCoding
{
public:
    int number = 0;
    std::vector<std::shared_ptr<Sample>> children;
    // Weak because the root already owns its children: a strong pointer here would make every
    // intact sample a cycle that is never freed.
    std::weak_ptr<Sample> parent;
    // A strong reference, harmless in the intact graph, where it leads only to the shared object.
    // A damaged reference can make it lead back to an ancestor, and release then has to cut it.
    std::shared_ptr<Sample> link;

    QStringList archiveClassNames() const override { return {QStringLiteral("Sample"), QStringLiteral("Base")}; }

    // The keys must stay in step with initWithCoder: a value written here but not read there is
    // damaged without its decoder ever being tried.
    void encodeWithCoder(KeyedArchiver &coder) const override
    {
        coder.encodeIntForKey(number, QStringLiteral("int"));
        // This is -1099511627776, which does not fit in 32 bits, so the value needs the 64-bit
        // form.
        coder.encodeInt64ForKey(-(qint64(1) << 40), QStringLiteral("int64"));
        coder.encodeBoolForKey(true, QStringLiteral("bool"));
        coder.encodeFloatForKey(0.5f, QStringLiteral("float"));
        coder.encodeDoubleForKey(1e-3, QStringLiteral("double"));
        coder.encodeRectForKey(QRectF(1, 2, 3, 4), QStringLiteral("rect"));
        coder.encodeSizeForKey(QSizeF(5, 6), QStringLiteral("size"));
        coder.encodePointForKey(QPointF(7, 8), QStringLiteral("point"));
        coder.encodeStringForKey(QStringLiteral("Sample ✓"), QStringLiteral("string"));
        coder.encodeDataForKey(QByteArray("\x01\x02\x03"), QStringLiteral("data"));
        coder.encodeObjectForKey(QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC), QStringLiteral("date"));
        coder.encodeObjectForKey(QVariantList{1, 2.5, QStringLiteral("x"), QRectF(0, 0, 1, 1)},
                                 QStringLiteral("array"));
        coder.encodeObjectForKey(QVariantMap{{QStringLiteral("k"), QSizeF(1, 2)}}, QStringLiteral("dictionary"));
        coder.encodeObjectForKey(QColor(10, 20, 30, 40), QStringLiteral("rgb"));
        coder.encodeObjectForKey(QColor::fromCmykF(0.1f, 0.2f, 0.3f, 0.4f), QStringLiteral("cmyk"));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(11);
        coder.encodeObjectForKey(font, QStringLiteral("font"));
        QPainterPath path;
        path.moveTo(0, 0);
        path.cubicTo(1, 2, 3, 4, 5, 6);
        coder.encodeObjectForKey(QVariant::fromValue(path), QStringLiteral("path"));
        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(Qt::green);
        coder.encodeObjectForKey(image, QStringLiteral("image"));
        auto text = std::make_shared<QTextDocument>();
        text->setHtml(QStringLiteral("<b>bold</b> text"));
        coder.encodeObjectForKey(QVariant::fromValue(text), QStringLiteral("text"));

        QVariantList list;
        for (const auto &child : children)
            list.append(KeyedArchiver::objectVariant(child));
        coder.encodeObjectForKey(list, QStringLiteral("children"));
        // The root and the shared object have neither parent nor link, so the archive holds null
        // references under these two keys as well as real ones.
        coder.encodeObjectForKey(parent.lock(), QStringLiteral("parent"));
        coder.encodeObjectForKey(link, QStringLiteral("link"));
    }

    // Only number, children, parent and link are kept. The other values are decoded for the sake
    // of running their decoders, and the results are dropped.
    void initWithCoder(KeyedUnarchiver &coder) override
    {
        number = coder.decodeIntForKey(QStringLiteral("int"));
        coder.decodeInt64ForKey(QStringLiteral("int64"));
        coder.decodeBoolForKey(QStringLiteral("bool"));
        coder.decodeFloatForKey(QStringLiteral("float"));
        coder.decodeDoubleForKey(QStringLiteral("double"));
        coder.decodeRectForKey(QStringLiteral("rect"));
        coder.decodeSizeForKey(QStringLiteral("size"));
        coder.decodePointForKey(QStringLiteral("point"));
        coder.decodeStringForKey(QStringLiteral("string"));
        coder.decodeDataForKey(QStringLiteral("data"));
        coder.decodeDateForKey(QStringLiteral("date"));
        coder.decodeArrayForKey(QStringLiteral("array"));
        coder.decodeDictionaryForKey(QStringLiteral("dictionary"));
        coder.decodeColorForKey(QStringLiteral("rgb"));
        coder.decodeColorForKey(QStringLiteral("cmyk"));
        coder.decodeFontForKey(QStringLiteral("font"));
        coder.decodePathForKey(QStringLiteral("path"));
        coder.decodeImageForKey(QStringLiteral("image"));
        // The document may come back null from damaged data. When there is one, extracting its
        // text also walks the content that was built.
        if (auto text = coder.decodeTextDocumentForKey(QStringLiteral("text")))
            text->toPlainText();
        children = coder.decodeArrayOfClassForKey<Sample>(QStringLiteral("children"));
        // The result is held only weakly, so the parent survives the decode only if something else
        // owns it.
        parent = coder.decodeObjectOfClassForKey<Sample>(QStringLiteral("parent"));
        link = coder.decodeObjectOfClassForKey<Sample>(QStringLiteral("link"));
    }
};

std::shared_ptr<Sample> makeSample(int number)
{
    auto sample = std::make_shared<Sample>();
    sample->number = number;
    return sample;
}

// A root with two children that share a third object, each child pointing
// back at the root.
QByteArray sampleArchive()
{
    // The root must stay owned here until the archive is written, since the children refer to it
    // only weakly and would otherwise encode a null parent.
    auto root = makeSample(1);
    auto shared = makeSample(4);
    for (int number : {2, 3}) {
        auto child = makeSample(number);
        child->parent = root;
        // Both children get the same pointer, so the graph has four objects, numbered 1 to 4, and
        // one of them is reached by two routes.
        child->link = shared;
        root->children.push_back(child);
    }
    return KeyedArchiver::archivedDataWithRootObject(root);
}

// Takes its data by value, so the caller's archive stays intact for the next case. The data must
// not be empty, because the position is drawn modulo its size.
QByteArray flipBytes(QByteArray data, std::mt19937 &random)
{
    const int flips = 1 + int(random() % 4);
    // The mask runs from 1 to 255 and never 0, so each flip changes its byte. Two flips can still
    // land on the same byte.
    for (int i = 0; i < flips; ++i)
        data[qsizetype(random() % data.size())] ^= char(1 + random() % 255);
    return data;
}

QByteArray truncate(const QByteArray &data, std::mt19937 &random)
{
    // Keeps between 0 and size - 1 bytes, so at least one byte is lost and an empty archive is
    // possible.
    return data.left(qsizetype(random() % data.size()));
}

QByteArray insertBytes(QByteArray data, std::mt19937 &random)
{
    QByteArray inserted;
    const int count = 1 + int(random() % 16);
    for (int i = 0; i < count; ++i)
        inserted.append(char(random()));
    // The modulus is size + 1 so that the new bytes can also land after the last one.
    return data.insert(qsizetype(random() % (data.size() + 1)), inserted);
}

// Damage to the trailer and the offset table, where the frame of the
// property list lives, with the values that most often break bounds.
QByteArray damageFrame(QByteArray data, std::mt19937 &random)
{
    static const char boundaries[] = {'\0', '\x01', '\x08', '\x0f', '\x7f', '\x80', '\xff'};
    // The trailer of a binary property list takes the last 32 bytes, so a 96-byte window also
    // reaches into what precedes it. For 1000 bytes the index drawn below lies between 904 and
    // 999.
    const qsizetype tail = std::min<qsizetype>(data.size(), 96);
    data[data.size() - 1 - qsizetype(random() % tail)] = boundaries[random() % sizeof boundaries];
    return data;
}

// The caller owns the returned node until it puts it into a container, which then frees it along
// with the rest of the tree.
plist_t randomNode(std::mt19937 &random, quint64 objectCount)
{
    switch (random() % 7) {
    case 0:
        // Goes up to three past the end: with 50 objects the references run from 0 to 52, and 50,
        // 51 and 52 point at nothing.
        return plist_new_uid(random() % (objectCount + 3));
    case 1:
        // Widened before the shift so that large values use all 64 bits. Shifts above 32 can push
        // high bits out, which unsigned arithmetic simply drops.
        return plist_new_uint(quint64(random()) << (random() % 40));
    case 2:
        return plist_new_real(double(int(random())) / 7.0);
    case 3:
        return plist_new_string("{{1, 2}, {3, 4}}");
    case 4:
        return plist_new_data("\x89PNG", 4);
    case 5:
        return plist_new_array();
    default:
        return plist_new_bool(random() % 2);
    }
}

// A well-formed property list with one value in one object replaced: the
// damage a buggy writer or a careless edit leaves, which the frame check
// cannot see.
QByteArray replaceValue(const QByteArray &data, std::mt19937 &random)
{
    // Expects the intact archive, since the parse result is used unchecked. The nodes fetched
    // below belong to this tree and must not be freed on their own.
    plist_t archive = nullptr;
    plist_from_bin(data.constData(), uint32_t(data.size()), &archive);
    plist_t objects = plist_dict_get_item(archive, "$objects");
    const uint32_t count = plist_array_get_size(objects);
    plist_t object = plist_array_get_item(objects, uint32_t(random() % count));
    if (plist_get_node_type(object) == PLIST_DICT && plist_dict_get_size(object) > 0) {
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(object, &iterator);
        char *key = nullptr;
        plist_t value = nullptr;
        const uint32_t skip = uint32_t(random() % plist_dict_get_size(object));
        // Runs skip + 1 times, so a skip of 2 stops on the third key. Each step hands out a newly
        // allocated key, so the previous one is freed first; the last one is kept for the
        // replacement below.
        for (uint32_t i = 0; i <= skip; ++i) {
            free(key);
            key = nullptr;
            plist_dict_next_item(object, iterator, &key, &value);
        }
        free(iterator);
        // The dictionary frees the old value and takes over the new node, so neither is freed
        // here.
        plist_dict_set_item(object, key, randomNode(random, count));
        free(key);
    } else {
        // Reached when the chosen object is not a dictionary or is an empty one. The index is
        // drawn afresh, so the entry replaced can be a different one.
        plist_array_set_item(objects, randomNode(random, count), uint32_t(random() % count));
    }
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(archive, &bytes, &length);
    // Copies the bytes, so the library's buffer can be freed straight afterwards.
    QByteArray damaged(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(archive);
    return damaged;
}

QByteArray damaged(const QByteArray &data, std::mt19937 &random)
{
    switch (random() % 5) {
    case 0:
        return flipBytes(data, random);
    case 1:
        return truncate(data, random);
    case 2:
        return insertBytes(data, random);
    case 3:
        return damageFrame(data, random);
    default:
        return replaceValue(data, random);
    }
}

// Damage can link objects into strong cycles (a child's link to the root);
// cut every reference so that the graph is freed.
void release(const std::shared_ptr<Sample> &root)
{
    std::vector<std::shared_ptr<Sample>> pending{root};
    std::set<Sample *> seen;
    while (!pending.empty()) {
        // Copied rather than referenced, because pop_back destroys the element, and this copy
        // keeps the object alive while its references are cut.
        const auto sample = pending.back();
        pending.pop_back();
        // Skips null links and objects already visited; without the second check a cycle would
        // keep the loop running forever.
        if (!sample || !seen.insert(sample.get()).second)
            continue;
        // The references go onto the stack before they are cleared, so that no object is destroyed
        // before its own references have been cut.
        pending.insert(pending.end(), sample->children.begin(), sample->children.end());
        pending.push_back(sample->link);
        sample->children.clear();
        sample->link.reset();
    }
}

void quietMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

// Damaged archives decode to an error or to a complete object graph, never
// to a crash or a hang. Run under the sanitizers too (-DPDFORVEL_SANITIZE=ON).
TEST(KeyedUnarchiverFuzzTest, damagedArchivesDecodeToAnErrorOrAValidResult)
{
    ArchiveClassRegistry registry;
    registry.registerClass<Sample>(QStringLiteral("Sample"));
    const QByteArray original = sampleArchive();
    // The intact archive must decode first, or a decoder that refuses everything would look
    // correct in the loop below. It also stops the test before the message handler is replaced.
    ASSERT_TRUE(KeyedUnarchiver::unarchiveObjectOfClassWithData<Sample>(original, registry));

    // Corrupted images and markup make Qt warn; thousands of warnings say nothing.
    const QtMessageHandler previous = qInstallMessageHandler(quietMessages);
    // A fixed seed gives the same sequence on each run, so a reported case can be reproduced, but
    // only by running the cases before it too.
    std::mt19937 random(20261212);
    int errors = 0;
    int decoded = 0;
    for (int i = 0; i < 5000; ++i) {
        const QByteArray data = damaged(original, random);
        try {
            const auto root = KeyedUnarchiver::unarchiveObjectOfClassWithData<Sample>(data, registry);
            ++decoded;
            // A null root without an exception still counts as decoded.
            if (root) {
                for (const auto &child : root->children)
                    EXPECT_TRUE(child) << "case " << i;
                release(root);
            }
        } catch (const ArchiveError &) {
            ++errors;
        } catch (const std::exception &other) {
            // Records the failure and goes on, so one run reports every case that raises the wrong
            // exception.
            ADD_FAILURE() << "case " << i << " raised " << other.what();
        }
    }
    // The handler is global to the process, so leaving it in place would silence later tests as
    // well.
    qInstallMessageHandler(previous);
    std::cout << "decoded " << decoded << ", refused " << errors << " of 5000 damaged archives\n";
    // Both outcomes must occur: if every case ended the same way, the damage would be exercising
    // only one side of the decoder.
    EXPECT_GT(errors, 0);
    EXPECT_GT(decoded, 0);
}
