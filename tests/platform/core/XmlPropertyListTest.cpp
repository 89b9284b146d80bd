/*
 * Checks that XmlPropertyList::read and readFile accept lists within their bounds, in XML or
 * binary form, and return nullopt with a reason for hostile ones. Hostile inputs come from
 * HostilePropertyLists and go to read as bytes; ordinary lists are built as QVariant or libplist
 * trees, written out and read back. Paths are tried separately, since merely opening or draining
 * one can block for good.
 */
#include "platform/core/ArchivePlist.h"
#include "platform/core/BinaryPropertyList.h"
#include "platform/core/XmlPropertyList.h"
#include "support/HostilePropertyLists.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(XmlPropertyList, nestingCyclesAndExpansionAreRefusedWithAReasonBeforeAnythingRecurses)
{
    for (const HostilePropertyLists::Case &hostile : HostilePropertyLists::all()) {
        SCOPED_TRACE(hostile.what);
        QString reason;
        EXPECT_EQ(XmlPropertyList::read(hostile.data, &reason), std::nullopt);
        EXPECT_FALSE(reason.isEmpty());
    }
    // One string serves three failing reads, so each read must replace the previous reason: text
    // appended to it would fail the exact comparisons. Depth 65 is one past the 64 that the next
    // test accepts.
    QString reason;
    XmlPropertyList::read(HostilePropertyLists::nestedXml("array", 65, true), &reason);
    EXPECT_EQ(reason, QStringLiteral("The file nests its values too deeply."));
    XmlPropertyList::read(HostilePropertyLists::binaryCycle(), &reason);
    EXPECT_EQ(reason, QStringLiteral("The file is damaged: its values contain themselves."));
    XmlPropertyList::read(HostilePropertyLists::binaryExpanding(12), &reason);
    EXPECT_EQ(reason, QStringLiteral("The file holds too many values."));
}

TEST(XmlPropertyList, listsWithinTheBoundsReadInEitherForm)
{
    // As deep as the bound allows, and a value shared by many references.
    const std::optional<QVariant> deep = XmlPropertyList::read(HostilePropertyLists::nestedXml("array", 64, true));
    ASSERT_TRUE(deep.has_value());
    int depth = 0;
    // Each turn steps into the first element. An empty list gives an invalid QVariant from
    // value(0), which is no list, so the walk ends at the innermost list or at a plain value
    // inside it.
    for (QVariant level = *deep; level.typeId() == QMetaType::QVariantList; level = level.toList().value(0))
        ++depth;
    EXPECT_EQ(depth, 64);
    const std::optional<QVariant> shared = XmlPropertyList::read(HostilePropertyLists::binaryExpanding(4));
    ASSERT_TRUE(shared.has_value());
    EXPECT_EQ(shared->toList().size(), 14);

    const QVariantMap root{{QStringLiteral("name"), QStringLiteral("Booklet")},
                           {QStringLiteral("rows"), 2},
                           {QStringLiteral("sequence"), QVariantList{4, 1, 2, 3}}};
    const PlistNode binaryRoot(plist_new_dict());
    plist_dict_set_item(binaryRoot.get(), "name", plist_new_string("Booklet"));
    plist_dict_set_item(binaryRoot.get(), "rows", plist_new_uint(2));
    // The array takes ownership of its items and the dictionary of the nodes set in it, so only
    // the root is held by a PlistNode and this pointer is not freed here.
    plist_t sequence = plist_new_array();
    for (int page : {4, 1, 2, 3})
        plist_array_append_item(sequence, plist_new_uint(uint64_t(page)));
    plist_dict_set_item(binaryRoot.get(), "sequence", sequence);
    for (const QByteArray &form : {XmlPropertyList::write(root), BinaryPropertyList::write(binaryRoot.get())}) {
        const std::optional<QVariant> read = XmlPropertyList::read(form);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->toMap().value(QStringLiteral("name")), QStringLiteral("Booklet"));
        EXPECT_EQ(read->toMap().value(QStringLiteral("rows")).toInt(), 2);
        EXPECT_EQ(read->toMap().value(QStringLiteral("sequence")).toList().size(), 4);
    }
}

TEST(XmlPropertyList, onlyOrdinaryFilesAreRead)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("pipe.plist"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QString reason;
    // A pipe with no writer would be waited on for ever.
    EXPECT_EQ(XmlPropertyList::readFile(pipe, &reason), std::nullopt);
    EXPECT_FALSE(reason.isEmpty());
    // This device never reports an end, so a reader that went on to the end of its input would not
    // return.
    EXPECT_EQ(XmlPropertyList::readFile(QStringLiteral("/dev/zero")), std::nullopt);
    const QString file = writeTestFile(folder, QStringLiteral("list.plist"), XmlPropertyList::write(QVariantList{1}));
    const std::optional<QVariant> read = XmlPropertyList::readFile(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->toList().value(0).toInt(), 1);
}
