/*
 * Checks that page records from older files are read and turned into pages with shapes. The first
 * tests exercise the typed stream reader alone, with intact, cut and altered data. The conversion
 * tests then build records in memory, pass them through a keyed archive, and call insertablePage()
 * on the decoded page record. That call takes the page from a PDF record and makes shapes from the
 * drawable records beside it. Links sit inside a record as a typed stream of their own, so damage
 * there surfaces while the page is being decoded.
 */
#include "FakeShapeDocument.h"
#include "TypedStreamWriter.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVFreehandSketch.h"
#include "model/shapes/OVFreehandSourceObject.h"
#include "model/shapes/OVGraphicSourceObject.h"
#include "model/shapes/OVImageShape.h"
#include "model/shapes/OVImageSourceObject.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVLineSourceObject.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVOvalSourceObject.h"
#include "model/shapes/OVPDFSourceObject.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVPolygonSourceObject.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVRectangleSourceObject.h"
#include "model/shapes/OVShapeArchiveClasses.h"
#include "model/shapes/OVSourcePage.h"
#include "model/shapes/OVTextBox.h"
#include "model/shapes/OVTextSourceObject.h"
#include "model/shapes/TypedStreamUnarchiver.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/ArchiveError.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "support/PDFFixtures.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The registry is shared by the whole run. Function statics are initialised once and in order, so
// it exists before the classes are registered; the comma expression gives that registration a
// value to store.
ArchiveClassRegistry &recordRegistry()
{
    static ArchiveClassRegistry registry;
    static const bool registered = (OVRegisterShapeArchiveClasses(registry), true);
    Q_UNUSED(registered);
    return registry;
}

TEST(OlderRecordsTypedStream, ValuesReadBackAsWritten)
{
    // The ü takes two bytes in UTF-8, so this string's length in bytes differs from its length in
    // characters.
    const QVariantMap link{{"type", 2}, {"bounds", QRectF(10.5, -20, 30.25, 40)}, {"URL", "https://example.org/ü"}};
    const QVariant values[] = {
        QString("plain"),
        QString(),
        qlonglong(-110),
        qlonglong(-111),
        qlonglong(40000),
        qlonglong(-2000000000),
        3.25,
        QRectF(-1.5, 2, 612, 792.75),
        QPointF(7, -8.5),
        QVariantList{},
        // Repeated keys and classes come back through the stream's references.
        QVariantList{link, link, QVariantMap{{"index", 300}, {"bounds", QRectF(1, 2, 3, 4)}}},
        QVariantMap{{"nested", QVariantList{QVariantList{"a"}, QVariantMap{}}}},
    };
    for (const QVariant &value : values) {
        SCOPED_TRACE(value.toString().toStdString());
        const QVariant decoded = TypedStreamUnarchiver::unarchiveObjectWithData(
            TypedStreamWriter::archivedDataWithRootObject(value));
        EXPECT_EQ(decoded, value.typeId() == QMetaType::Int ? QVariant(value.toLongLong()) : value);
    }
}

// Passes only if decoding throws an ArchiveError with a message. ADD_FAILURE records the miss
// without stopping, so a loop over many inputs reports each of them. Any other exception is not
// caught here and fails the test.
void expectArchiveError(const QByteArray &data)
{
    try {
        TypedStreamUnarchiver::unarchiveObjectWithData(data);
        ADD_FAILURE() << "no error for " << data.toHex().toStdString();
    } catch (const ArchiveError &error) {
        EXPECT_FALSE(error.message().isEmpty());
    }
}

TEST(OlderRecordsTypedStream, DamagedArchivesRaiseErrors)
{
    const QByteArray valid = TypedStreamWriter::archivedDataWithRootObject(
        QVariantList{QVariantMap{{"bounds", QRectF(1, 2, 3, 4)}, {"index", 5}}, "text"});
    // Every cut of a valid archive.
    for (qsizetype length = 0; length < valid.size(); ++length) {
        SCOPED_TRACE(length);
        expectArchiveError(valid.left(length));
    }
    // NSWindow is as long as NSString, so the stored length still fits and only the class name is
    // wrong. The signature below is altered the same way.
    QByteArray unknownClass = valid;
    unknownClass.replace("NSString", "NSWindow");
    QByteArray badSignature = valid;
    badSignature.replace("streamtyped", "streamtypeX");
    QByteArray badReference = valid;
    // The second "@" type string refers to the first; point it past the table.
    badReference[badReference.indexOf(char(0x92))] = char(0x7f);
    // The two bytes before the first "@" are its 0x84 marker and its length. Cutting there lets
    // the next line write a string that claims 2000000000 bytes but holds one, which must raise an
    // error and not be taken at its word.
    const QByteArray header = valid.left(valid.indexOf("@") - 2);
    const QByteArray hugeLength = header + "\x84" + TypedStreamWriter::integer(2000000000) + "@";
    // Each of the 300 rounds wraps the list once more, giving 301 levels. The data is well formed,
    // so the error expected for it has to come from a limit on depth.
    QVariant nested = QVariantList{};
    for (int depth = 0; depth < 300; ++depth)
        nested = QVariantList{nested};
    const QByteArray deep = TypedStreamWriter::archivedDataWithRootObject(nested);
    for (const QByteArray &damaged : {unknownClass, badSignature, badReference, hugeLength, deep}) {
        SCOPED_TRACE(damaged.left(60).toHex().toStdString());
        expectArchiveError(damaged);
    }
    // Any one byte changed reads or raises, and never reads out of bounds.
    for (qsizetype position = 0; position < valid.size(); ++position) {
        for (const char replacement : {'\x00', '\x7f', '\x81', '\x82', '\x84', '\x85', '\x86', '\x92', '\xff'}) {
            QByteArray changed = valid;
            changed[position] = replacement;
            // Both outcomes are accepted, because a changed byte may just spell another letter or
            // number. Only a different exception or a crash fails the test.
            try {
                TypedStreamUnarchiver::unarchiveObjectWithData(changed);
            } catch (const ArchiveError &) {
            }
        }
    }
}

// A rectangle record that also carries archived links, as older files do.
class LinkedRectangleRecord : public OVRectangleSourceObject
{
public:
    // The base class writes the fields of an ordinary rectangle record first; this adds just one
    // key beside them.
    void encodeWithCoder(KeyedArchiver &coder) const override
    {
        OVRectangleSourceObject::encodeWithCoder(coder);
        coder.encodeDataForKey(archivedLinks, "archivedLinksArrayData");
    }
    // Holds a complete typed stream, built by the test that uses it. The key is written even when
    // this is empty.
    QByteArray archivedLinks;
};

// Supplies the PDF that a page record needs, since insertablePage() gives null without one. Its
// media box is 600 by 800.
std::shared_ptr<OVPDFSourceObject> pdfRecord()
{
    auto record = std::make_shared<OVPDFSourceObject>();
    record->source = PDFFixtures::textPDF(1, QSizeF(600, 800));
    return record;
}

// Sends the record through an archive so that tests see what reading a file yields and not the
// objects they built. An ArchiveError raised on the way is passed on to the caller.
std::shared_ptr<OVSourcePage> decodedPage(const std::shared_ptr<OVSourcePage> &page)
{
    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(page);
    return KeyedUnarchiver::unarchiveObjectOfClassWithData<OVSourcePage>(data, recordRegistry());
}

TEST(OlderRecordsConversion, ABarePageKeepsNameLabelRotationAndStoredBoxes)
{
    auto record = std::make_shared<OVSourcePage>();
    record->sourceName = "old.pdf";
    record->label = "ii";
    // A page turns in quarter turns, so 90.7 is expected to come out as 90.
    record->rotation = 90.7f;
    record->sourceObjects = {pdfRecord()};
    // Box 0 is the media box. The stored 50 by 50 is not used: the page keeps the 600 by 800 of
    // its PDF.
    record->setPageDisplayBoxToBounds(0, QRectF(0, 0, 50, 50));
    record->setPageDisplayBoxToBounds(1, QRectF(10, 20, 300, 400.5));
    record->setPageDisplayBoxToBounds(3, QRectF(30, 40, 200, 300));
    // An empty rectangle removes the entry for box 3, the trim box. With nothing stored, the
    // page's trim box falls back to the crop box, which is checked below.
    record->setPageDisplayBoxToBounds(3, QRectF());
    EXPECT_FALSE(record->displayBoxes.contains("3"));

    const auto page = decodedPage(record)->insertablePage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->document(), nullptr);
    EXPECT_EQ(page->sourceName(), "old.pdf");
    EXPECT_EQ(page->privateLabel(), "ii");
    EXPECT_EQ(page->rotation(), 90);
    EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 600, 800));
    EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Crop), QRectF(10, 20, 300, 400.5));
    EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Trim), page->boundsForBox(PDFDisplayBox::Crop));
    // The PDF record became the page itself, so it does not also appear as an object on it.
    EXPECT_TRUE(page->pageObjects().isEmpty());
}

// An older document from elsewhere may hold any number as a rotation.
TEST(OlderRecordsConversion, RotationsNoPageCanHaveReadAsAQuarterTurnOrNone)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // The finite values are too large for an int, so they must be reduced to one turn before
    // conversion. For example, 3e9 is 8333333 full turns with 120 degrees left, which reads as 90.
    // Turning 270 backwards equals 90 forwards, hence the pair for 1e36 and -1e36. Infinities and
    // NaN have no remainder and count as no turn.
    const struct {
        float stored;
        int turn;
    } cases[] = {{1e36f, 270},  {-1e36f, 90},       {3e9f, 90},
                 {infinity, 0}, {-infinity, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        auto record = std::make_shared<OVSourcePage>();
        record->rotation = c.stored;
        record->bounds = QRectF(0, 0, 100, 200);
        record->sourceObjects = {pdfRecord()};
        const auto decoded = decodedPage(record);
        const auto page = decoded->insertablePage();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->rotation(), c.turn);
        // The record must settle on the same turn as the page: a quarter turn to either side swaps
        // 100 by 200 into 200 by 100.
        EXPECT_EQ(decoded->rotatedBounds().size(), c.turn == 90 || c.turn == 270 ? QSizeF(200, 100) : QSizeF(100, 200));
    }
}

TEST(OlderRecordsConversion, ObjectRecordsBecomeShapesInOrder)
{
    // Nearly every field gets a value of its own, so one that is dropped or mixed up with another
    // shows in the checks below.
    auto rectangle = std::make_shared<LinkedRectangleRecord>();
    rectangle->origin = QPointF(5, 6);
    rectangle->size = QSizeF(70, 80);
    rectangle->rotation = 30;
    rectangle->opacity = 0.5f;
    rectangle->originalSize = QSizeF(35, 40);
    rectangle->lineWidth = 3;
    rectangle->fillColor = QColor(0, 0, 255);
    rectangle->strokeColor = QColor(255, 0, 0);
    rectangle->lineJoinStyle = 1;
    rectangle->lineCapStyle = 2;
    rectangle->drawsFill = true;
    rectangle->strokePattern = 4;
    rectangle->locked = true;
    rectangle->constrainsProportions = true;
    // The second link has no bounds on purpose; it must still take its place in the list of
    // rectangles.
    rectangle->archivedLinks = TypedStreamWriter::archivedDataWithRootObject(
        QVariantList{QVariantMap{{"index", 3}, {"bounds", QRectF(1, 2, 30, 40)}}, QVariantMap{{"URL", "x"}}});
    auto line = std::make_shared<OVLineSourceObject>();
    // A line record stores a frame, not two points. The line starts at the origin and ends at
    // origin plus size: (10 + 30, 20 + 40) = (40, 60).
    line->origin = QPointF(10, 20);
    line->size = QSizeF(30, 40);
    line->endShapeType = 2;
    line->endShapeScale = 1.5f;
    line->lineWidth = 4;
    line->strokeColor = QColor(0, 128, 0);
    line->opacity = 0.25f;
    auto polygon = std::make_shared<OVPolygonSourceObject>();
    polygon->origin = QPointF(100, 200);
    // The frame is not square on purpose. The polygon takes the longer side, 100, for both
    // directions and keeps the centre: the middle is at y = 200 + 30 = 230, so the top moves to
    // 230 - 50 = 180.
    polygon->size = QSizeF(100, 60);
    polygon->numberOfPoints = 6;
    auto oval = std::make_shared<OVOvalSourceObject>();
    oval->origin = QPointF(1, 1);
    oval->size = QSizeF(20, 10);

    auto record = std::make_shared<OVSourcePage>();
    // Of these seven records the first PDF becomes the page, while the plain graphic record and
    // the second PDF yield no shape. The other four keep their order, so indexes on the page
    // differ from those in the record.
    record->sourceObjects = {pdfRecord(),    rectangle, std::make_shared<OVGraphicSourceObject>(), line,
                             polygon,        oval,      pdfRecord()};
    // The decoded record is kept in a variable because the link checks at the end compare raw
    // pointers into it.
    const auto decoded = decodedPage(record);
    const auto page = decoded->insertablePage();
    ASSERT_TRUE(page);
    const OVPageObjectList &objects = page->pageObjects();
    ASSERT_EQ(objects.size(), 4);
    for (const auto &object : objects)
        EXPECT_EQ(object->page(), page.get());

    const auto madeRectangle = std::dynamic_pointer_cast<OVRectangle>(objects[0]);
    ASSERT_TRUE(madeRectangle);
    EXPECT_EQ(madeRectangle->bounds(), QRectF(5, 6, 70, 80));
    EXPECT_EQ(madeRectangle->rotation(), 30);
    EXPECT_EQ(madeRectangle->opacity(), 0.5f);
    EXPECT_EQ(madeRectangle->originalSize(), QSizeF(35, 40));
    EXPECT_EQ(madeRectangle->lineWidth(), 3);
    EXPECT_EQ(madeRectangle->fillColor(), QColor(0, 0, 255));
    EXPECT_EQ(madeRectangle->strokeColor(), QColor(255, 0, 0));
    EXPECT_EQ(madeRectangle->lineJoinStyle(), 1u);
    EXPECT_EQ(madeRectangle->lineCapStyle(), 2u);
    EXPECT_TRUE(madeRectangle->drawsFill());
    EXPECT_EQ(madeRectangle->strokeStyle(), 4u);
    // The record stores no dash lengths; these follow from its stroke settings.
    EXPECT_EQ(madeRectangle->dashPattern(), (QList<double>{3, 6}));
    EXPECT_TRUE(madeRectangle->isLocked());
    EXPECT_TRUE(madeRectangle->constrainsProportions());

    const auto madeLine = std::dynamic_pointer_cast<OVLine>(objects[1]);
    ASSERT_TRUE(madeLine);
    EXPECT_EQ(madeLine->startPoint(), QPointF(10, 20));
    EXPECT_EQ(madeLine->endPoint(), QPointF(40, 60));
    EXPECT_EQ(madeLine->endShapeType(), 2u);
    EXPECT_EQ(madeLine->endShapeScale(), 1.5f);
    // The line keeps its stroke from the record.
    EXPECT_EQ(madeLine->lineWidth(), 4);
    EXPECT_EQ(madeLine->strokeColor(), QColor(0, 128, 0));
    EXPECT_EQ(madeLine->opacity(), 0.25f);

    const auto madePolygon = std::dynamic_pointer_cast<OVPolygon>(objects[2]);
    ASSERT_TRUE(madePolygon);
    EXPECT_EQ(madePolygon->numberOfSides(), 6u);
    EXPECT_EQ(madePolygon->bounds(), QRectF(100, 180, 100, 100));
    EXPECT_TRUE(std::dynamic_pointer_cast<OVOval>(objects[3]));

    // Index 1 is the rectangle record, as the PDF record comes first. Its links were decoded along
    // with the page, and each now also names the record it belongs to.
    const auto &links = decoded->sourceObjects[1]->links();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].value("index"), QVariant(qlonglong(3)));
    EXPECT_EQ(links[0].value("sourceObject").value<OVSourceObject *>(), decoded->sourceObjects[1].get());
    // A link without bounds gives an empty rectangle, so rectangles and links stay matched by
    // index.
    EXPECT_EQ(decoded->sourceObjects[1]->linkRects(), (QList<QRectF>{QRectF(1, 2, 30, 40), QRectF()}));
    // The test never sets an owner, so this pointer back to the page was set during decoding.
    EXPECT_EQ(decoded->sourceObjects[1]->owner, decoded.get());
}

TEST(OlderRecordsConversion, ImageTextAndSketchRecordsBecomeTheirShapes)
{
    auto image = std::make_shared<OVImageSourceObject>();
    // Only the origin is set. The shape's 40 by 30 size is expected to come from the image.
    image->origin = QPointF(10, 20);
    image->source = QImage(40, 30, QImage::Format_RGB32);
    image->source.fill(QColor(200, 10, 10));
    image->opacity = 0.5f;
    auto text = std::make_shared<OVTextSourceObject>();
    text->origin = QPointF(50, 60);
    text->size = QSizeF(120, 40);
    text->source = std::make_shared<QTextDocument>();
    text->source->setPlainText("older words");
    text->fixedSize = false;
    auto sketch = std::make_shared<OVFreehandSourceObject>();
    sketch->origin = QPointF(300, 400);
    sketch->size = QSizeF(50, 20);
    // The path starts away from zero and spans 57 - 7 = 50 by 29 - 9 = 20, the size of the record.
    // After decoding, the offset (7, 9) must be gone and the position come from the record's
    // origin alone.
    QPainterPath stroke(QPointF(7, 9));
    stroke.lineTo(57, 29);
    // QPainterPath fills odd-even by default, so a rule lost in the archive would show.
    stroke.setFillRule(Qt::WindingFill);
    sketch->source = stroke;

    auto record = std::make_shared<OVSourcePage>();
    record->sourceObjects = {pdfRecord(), image, text, sketch};
    const auto page = decodedPage(record)->insertablePage();
    ASSERT_TRUE(page);
    const OVPageObjectList &objects = page->pageObjects();
    ASSERT_EQ(objects.size(), 3);

    const auto madeImage = std::dynamic_pointer_cast<OVImageShape>(objects[0]);
    ASSERT_TRUE(madeImage);
    EXPECT_EQ(madeImage->bounds(), QRectF(10, 20, 40, 30));
    EXPECT_EQ(madeImage->opacity(), 0.5f);

    const auto madeText = std::dynamic_pointer_cast<OVTextBox>(objects[1]);
    ASSERT_TRUE(madeText);
    // Only the corner is compared, as this box is not of fixed size.
    EXPECT_EQ(madeText->bounds().topLeft(), QPointF(50, 60));
    EXPECT_FALSE(madeText->fixedSize());
    EXPECT_EQ(madeText->text().toPlainText(), "older words");

    // The decoded path begins at the frame's origin and keeps its fill rule.
    const auto madeSketch = std::dynamic_pointer_cast<OVFreehandSketch>(objects[2]);
    ASSERT_TRUE(madeSketch);
    EXPECT_EQ(madeSketch->bounds(), QRectF(300, 400, 50, 20));
    EXPECT_EQ(madeSketch->sketchPath().boundingRect(), QRectF(0, 0, 50, 20));
    EXPECT_EQ(madeSketch->sketchPath().fillRule(), Qt::WindingFill);
}

TEST(OlderRecordsConversion, PagesWithoutReadablePDFAndDamagedLinks)
{
    // Three ways to have no usable PDF: no records, only a shape record, and data that merely
    // begins like a PDF. Each gives a null page and no exception.
    auto noPDF = std::make_shared<OVSourcePage>();
    EXPECT_EQ(noPDF->insertablePage(), nullptr);
    noPDF->sourceObjects = {std::make_shared<OVRectangleSourceObject>()};
    EXPECT_EQ(noPDF->insertablePage(), nullptr);
    auto unreadable = pdfRecord();
    unreadable->source = "%PDF-1.4 not really";
    noPDF->sourceObjects = {unreadable};
    EXPECT_EQ(decodedPage(noPDF)->insertablePage(), nullptr);

    auto linked = std::make_shared<LinkedRectangleRecord>();
    // Three bytes are cut from the end of the link stream, while the keyed archive around it stays
    // whole.
    linked->archivedLinks = TypedStreamWriter::archivedDataWithRootObject(QVariantList{"a"}).chopped(3);
    auto record = std::make_shared<OVSourcePage>();
    record->sourceObjects = {pdfRecord(), linked};
    // The error comes from decoding the page, before anyone asks for its links.
    EXPECT_THROW(decodedPage(record), ArchiveError);

    // Links that are not a list are no links.
    linked->archivedLinks = TypedStreamWriter::archivedDataWithRootObject(QString("links"));
    // The page record shares the linked rectangle, so replacing its link data above changes what
    // is archived here.
    EXPECT_TRUE(decodedPage(record)->sourceObjects[1]->links().isEmpty());
}

} // namespace
