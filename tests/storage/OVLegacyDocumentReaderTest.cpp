/*
 * Builds older single-file documents in memory with a KeyedArchiver, loads them into a held
 * document and checks what arrives there. legacyFile writes the settings and the page records, and
 * pageRecord makes one page with its PDF and, if wanted, its links. The fixture's load passes the
 * bytes to the reader and keeps the reason for a refusal. Much of what is expected turns on the
 * FileVersion written first, which decides how margins, marks, sheet size, positions and opacity
 * are read.
 */
#include "storage/OVLegacyDocumentReader.h"

#include "document/DocumentTestFixtures.h"

#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/PDFOrvelDocumentSettings.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVPDFSourceObject.h"
#include "model/shapes/OVRectangleSourceObject.h"
#include "model/shapes/OVShape.h"
#include "model/shapes/OVShapeArchiveClasses.h"
#include "model/shapes/OVSourcePage.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "model/shapes/TypedStreamWriter.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "support/HeldOrvelDocument.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>

namespace {

// A page's PDF record carrying the page's links, as older files store them.
class LinkedPDFRecord : public OVPDFSourceObject
{
public:
    // The base class writes the ordinary PDF record first, and the links follow in the same object
    // under a key of their own.
    void encodeWithCoder(KeyedArchiver &coder) const override
    {
        OVPDFSourceObject::encodeWithCoder(coder);
        coder.encodeDataForKey(archivedLinks, QStringLiteral("archivedLinksArrayData"));
    }
    QByteArray archivedLinks;
};

// Links are archived as a typed stream inside the record, a second archive within the first.
// Without links archivedLinks stays a null byte array, which is still written under its key.
std::shared_ptr<OVSourcePage> pageRecord(const QString &name, const QVariantList &links = {})
{
    auto pdf = std::make_shared<LinkedPDFRecord>();
    if (!links.isEmpty())
        pdf->archivedLinks = TypedStreamWriter::archivedDataWithRootObject(links);
    pdf->source = PDFFixtures::textPDF(1);
    auto record = std::make_shared<OVSourcePage>();
    record->sourceName = name;
    record->bounds = QRectF(0, 0, 595, 842);
    record->sourceObjects = {pdf};
    return record;
}

// An older file of version with the settings every test reads back.
QByteArray legacyFile(int version, int pageCount = 0, int recordCount = 0, const QVariantList &firstPageLinks = {})
{
    // pageCount is what the file claims and recordCount what it holds, so a test can make the two
    // disagree. Record keys count from 1: two records are sourcePage:1 and sourcePage:2, and the
    // links go to the first.
    KeyedArchiver archiver;
    archiver.encodeIntForKey(version, QStringLiteral("FileVersion"));
    archiver.encodeStringForKey(QStringLiteral("{{10, 20}, {30, 40}}"), QStringLiteral("SheetMargins"));
    archiver.encodeIntForKey(1, QStringLiteral("SheetCropMarks"));
    archiver.encodeStringForKey(QStringLiteral("{500, 700}"), QStringLiteral("SheetSize"));
    archiver.encodeBoolForKey(false, QStringLiteral("trimMarksManual"));
    archiver.encodeBoolForKey(false, QStringLiteral("bleedMarksManual"));
    archiver.encodeIntForKey(pageCount, QStringLiteral("NumOfSourcePages"));
    for (int i = 1; i <= recordCount; ++i)
        archiver.encodeObjectForKey(pageRecord(QStringLiteral("Page %1").arg(i), i == 1 ? firstPageLinks : QVariantList()),
                                    QStringLiteral("sourcePage:%1").arg(i));
    return archiver.encodedData();
}

class StorageLegacyDocument : public ::testing::Test
{
protected:
    StorageLegacyDocument()
    {
        OVRegisterShapeArchiveClasses(ArchiveClassRegistry::shared());
        // These start values differ from those in legacyFile, which has crop marks 1 and a sheet
        // of 500 by 700, so a value that was read can be told from one left alone.
        held.settings().settings().flags.setValue(OVPersistentFlag::DrawsTrimMarks, 0);
        held.settings().settings().sheetSize = QSizeF(1, 1);
    }

    bool load(const QByteArray &data)
    {
        // Cleared first, so that a reason left by an earlier load in the same test cannot satisfy
        // a later check.
        reason.clear();
        return OVLegacyDocumentReader::loadLegacyDocument(held.whole(), data, test.defaults, &reason);
    }

    TestDefaults test;
    // Built from test.defaults, so it has to stay declared after test: members are initialised in
    // the order of their declaration.
    HeldOrvelDocument held{test.defaults};
    QString reason;
};

} // namespace

TEST_F(StorageLegacyDocument, whatIsReadFollowsTheFileVersion)
{
    struct Case
    {
        int version;
        QRectF margins;
        unsigned manualMarks;
        unsigned trimMarks;
        QSizeF sheetSize;
    };
    // Up to version 7 the second and fourth numbers of the stored margins change places: {{10,
    // 20}, {30, 40}} is read as 10, 40, 30, 20.
    const QRectF swapped(10, 40, 30, 20);
    const QRectF asStored(10, 20, 30, 40);
    // The versions stand on both sides of each change. Crop marks are taken over from version 4,
    // margins stand as stored from 8, and the manual mark flags and the sheet size follow the file
    // from 9. Versions 0 and -3 are read like 3.
    for (const Case &c : {Case{0, swapped, 1, 0, QSizeF(1, 1)}, Case{-3, swapped, 1, 0, QSizeF(1, 1)},
                          Case{3, swapped, 1, 0, QSizeF(1, 1)}, Case{4, swapped, 1, 1, QSizeF(1, 1)},
                          Case{7, swapped, 1, 1, QSizeF(1, 1)}, Case{8, asStored, 1, 1, QSizeF(1, 1)},
                          Case{9, asStored, 0, 1, QSizeF(500, 700)}}) {
        SCOPED_TRACE(c.version);
        // One document serves all the cases. Without this reset the 1 read at version 4 would
        // still be there at 7, 8 and 9 and hide a reader that no longer sets it.
        held.settings().settings().flags.setValue(OVPersistentFlag::DrawsTrimMarks, 0);
        held.settings().settings().sheetSize = QSizeF(1, 1);
        ASSERT_TRUE(load(legacyFile(c.version))) << reason.toStdString();
        EXPECT_EQ(held.settings().settings().sheetMarginsOdd, c.margins);
        EXPECT_EQ(held.settings().settings().sheetMarginsEven, c.margins);
        EXPECT_EQ(held.settings().settings().flags.value(OVPersistentFlag::TrimMarksManual), c.manualMarks);
        EXPECT_EQ(held.settings().settings().flags.value(OVPersistentFlag::BleedMarksManual), c.manualMarks);
        EXPECT_EQ(held.settings().settings().flags.value(OVPersistentFlag::DrawsTrimMarks), c.trimMarks);
        EXPECT_EQ(held.settings().settings().sheetSize, c.sheetSize);
        EXPECT_EQ(held.pages().masterPDFDocument().pageCount(), 0);
    }
}

TEST_F(StorageLegacyDocument, versionsOneAndTwoAreRefusedWithAdviceAndNothingRead)
{
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        // The file claims a page and holds its record, so the page count of 0 below shows that
        // reading stopped before the pages.
        EXPECT_FALSE(load(legacyFile(version, 1, 1)));
        EXPECT_EQ(reason, QStringLiteral("To import this legacy PDFOrvel file, please open and save it in an earlier "
                                         "version of PDFOrvel; then import it into PDFOrvel Pro."));
        EXPECT_EQ(held.settings().settings().sheetMarginsOdd, QRectF());
        EXPECT_EQ(held.pages().masterPDFDocument().pageCount(), 0);
    }
}

TEST_F(StorageLegacyDocument, pageRecordsBecomePagesAndMissingOnesMakeTheFileDamaged)
{
    ASSERT_TRUE(load(legacyFile(9, 2, 2))) << reason.toStdString();
    ASSERT_EQ(held.pages().masterPDFDocument().pageCount(), 2);
    EXPECT_EQ(held.pages().masterPDFDocument().orvelPageAtIndex(1)->sourceName(), QStringLiteral("Page 2"));

    // The first number is the claimed count, the second the records present: 3 with 2 lacks
    // sourcePage:3, the largest int has a single record behind it, and -1 is no possible count.
    // Each must end in a refusal, not in a document with fewer pages.
    for (const auto &[count, records] : {std::pair{3, 2}, std::pair{0x7FFFFFFF, 1}, std::pair{-1, 0}}) {
        SCOPED_TRACE(count);
        EXPECT_FALSE(load(legacyFile(9, count, records)));
        EXPECT_TRUE(reason.contains(QStringLiteral("damaged"))) << reason.toStdString();
    }
    EXPECT_FALSE(load("not an archive at all"));
    EXPECT_TRUE(reason.contains(QStringLiteral("damaged")));
}

TEST_F(StorageLegacyDocument, storedLinksBecomeLinkAnnotationsWhenTheirTargetPageExists)
{
    const auto link = [](const char *type, const QVariantMap &more) {
        QVariantMap map = more;
        map.insert(QStringLiteral("type"), QString::fromLatin1(type));
        return QVariant(map);
    };
    // A destination's index counts pages from 0, unlike the record keys. In this file of three
    // pages index 2 is the last page and 3 is already one past it. That link, the one with the
    // largest int and the one of type mail are dropped without failing the load, which leaves two
    // of five.
    const QVariantList links = {
        link("destination", {{"index", 2}, {"point", QPointF(10, 20)}, {"bounds", QRectF(1, 2, 30, 40)}}),
        link("URL", {{"URL", QStringLiteral("https://example.org/")}, {"bounds", QRectF(5, 5, 10, 10)}}),
        link("destination", {{"index", 0x7FFFFFFF}, {"bounds", QRectF(1, 1, 1, 1)}}),
        link("destination", {{"index", 3}, {"bounds", QRectF(1, 1, 1, 1)}}),
        link("mail", {{"bounds", QRectF(1, 1, 1, 1)}}),
    };

    ASSERT_TRUE(load(legacyFile(9, 3, 3, links))) << reason.toStdString();

    OVPDFDocument &master = held.pages().masterPDFDocument();
    const QList<std::shared_ptr<PDFAnnotation>> annotations = master.pageAtIndex(0)->annotations();
    ASSERT_EQ(annotations.size(), 2);
    // The annotations keep the order of the stored links, so the destination comes before the URL.
    const auto internal = std::dynamic_pointer_cast<PDFAnnotationLink>(annotations[0]);
    ASSERT_TRUE(internal && internal->destination());
    EXPECT_EQ(internal->bounds(), QRectF(1, 2, 30, 40));
    EXPECT_EQ(internal->destination()->page(), master.pageAtIndex(2));
    EXPECT_EQ(internal->destination()->point(), QPointF(10, 20));
    const auto external = std::dynamic_pointer_cast<PDFAnnotationLink>(annotations[1]);
    ASSERT_TRUE(external);
    EXPECT_EQ(external->URL(), QUrl(QStringLiteral("https://example.org/")));
    EXPECT_TRUE(master.pageAtIndex(1)->annotations().isEmpty());
}

TEST_F(StorageLegacyDocument, objectsOfFilesBeforeVersionEightStandWhereTheyWereDrawn)
{
    struct Case
    {
        int version;
        bool preserveLinks;
        double y;
        float opacity;
    };
    // Before version 8 a position is turned over within the page height of 842 when PreserveLinks
    // is on: y 100 with height 30 becomes 842 - (100 + 30) = 712. With it off, or from version 8,
    // y stays 100. Opacity changes at another version: 0 at 6 and 1 from 7.
    for (const Case &c : {Case{6, true, 842 - (100 + 30), 0}, Case{7, true, 842 - (100 + 30), 1},
                          Case{7, false, 100, 1}, Case{8, true, 100, 1}}) {
        SCOPED_TRACE(c.version);
        test.defaults.setObjectForKey(c.preserveLinks, QStringLiteral("PreserveLinks"));
        const std::shared_ptr<OVSourcePage> record = pageRecord(QStringLiteral("Drawn"));
        auto rectangle = std::make_shared<OVRectangleSourceObject>();
        rectangle->origin = QPointF(10, 100);
        rectangle->size = QSizeF(20, 30);
        record->sourceObjects.append(rectangle);
        // Archived by hand because legacyFile makes its own records and could not carry the added
        // rectangle.
        KeyedArchiver archiver;
        archiver.encodeIntForKey(c.version, QStringLiteral("FileVersion"));
        archiver.encodeIntForKey(1, QStringLiteral("NumOfSourcePages"));
        archiver.encodeObjectForKey(record, QStringLiteral("sourcePage:1"));

        ASSERT_TRUE(load(archiver.encodedData())) << reason.toStdString();

        const OVPageObjectList objects = held.pages().masterPDFDocument().orvelPageAtIndex(0)->pageObjects();
        // The record holds the page's PDF and the rectangle; the PDF becomes the page itself, so
        // the rectangle is the one object left on it.
        ASSERT_EQ(objects.size(), 1);
        const auto shape = std::dynamic_pointer_cast<OVShape>(objects.front());
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->bounds().topLeft(), QPointF(10, c.y));
        EXPECT_EQ(shape->opacity(), c.opacity);
    }
}
