/*
 * Checks how the settings of a PDF page pass between a live page, a state record and a keyed
 * archive. A filled-in record goes through archiving to test the keys, is applied to a page of a
 * generated PDF to test the setters, and is captured back from a page to test what a save stores.
 * Capturing depends on the save count: zero normalises boxes and rotation, while a later count
 * leaves the boxes as they are. The registry is shared by the tests, but documents are built
 * afresh in each.
 */
#include "FakeShapeDocument.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFDocument.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVPDFFillerPage.h"
#include "model/shapes/OVPersistentPageState.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVShapeArchiveClasses.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The numeric value of a box is also its index in a record's two box arrays, so Media is entry 0
// and Crop is entry 1.
constexpr PDFDisplayBox kAllBoxes[] = {PDFDisplayBox::Media, PDFDisplayBox::Crop, PDFDisplayBox::Bleed,
                                       PDFDisplayBox::Trim, PDFDisplayBox::Art};

// Built on first use and kept for the whole run, so the classes are registered a single time
// however many tests decode.
ArchiveClassRegistry &stateRegistry()
{
    static ArchiveClassRegistry registry;
    // The comma expression runs the registration and then yields true, which lets a static
    // initialiser do the work once. It must stand after the registry, which has to exist before
    // classes are added to it.
    static const bool registered = (OVRegisterShapeArchiveClasses(registry), true);
    Q_UNUSED(registered);
    return registry;
}

// Gives a new document on each call, with pages of 600 by 800, so that changes made to a page in
// one test or loop pass do not reach another. The tests rely on that size where they expect the
// PDF's own media box.
std::unique_ptr<OVPDFDocument> stateDocument(int pages = 1)
{
    auto document = PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::textPDF(pages, QSizeF(600, 800)));
    EXPECT_TRUE(document);
    return document;
}

// The archiver takes a shared object, so the record is copied into one first. The copy's list
// points at the same shapes as the argument's, whereas the decoded record has shapes of its own,
// built from the archive.
std::shared_ptr<OVPersistentPageState> stateRoundTrip(const OVPersistentPageState &state)
{
    auto shared = std::make_shared<OVPersistentPageState>(state);
    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(shared);
    return KeyedUnarchiver::unarchiveObjectOfClassWithData<OVPersistentPageState>(data, stateRegistry());
}

// Every field its own value, none of them a default.
OVPersistentPageState distinctState(OVShapeOwner *owner)
{
    // The owner goes only to the two shapes and may be null, as in the tests that apply the record
    // and expect the page to become the owner.
    OVPersistentPageState state;
    state.sourceName = "scan.pdf";
    state.forcedDisplayBox = 3;
    state.pageObjects = {std::make_shared<OVRectangle>(owner, QRectF(1, 2, 30, 40)),
                         std::make_shared<OVOval>(owner, QRectF(5, 6, 70, 80))};
    // Not a quarter turn on purpose: the archive has to return the raw number, as rounding happens
    // only when the record is applied to a page.
    state.originalRotation = 7.5f;
    state.userRotation = 270;
    // Box 1 gets the original box (1, 11, 501, 601) and the user box (0, 22, 301, 201), which lies
    // inside the media box's span of -1.5 to 398.75 across and 20 to 320 down. The media box needs
    // its own branch also because box is unsigned: -1 + box wraps round to box - 1 from 1 upwards,
    // but would be a huge number at 0.
    for (size_t box = 0; box < 5; ++box) {
        state.originalBoxes[box] = QRectF(box, 10 + box, 500 + box, 600 + box);
        // Inside the media box, as the kit keeps every other box.
        state.userBoxes[box] =
            box == 0 ? QRectF(-1.5, 20, 400.25, 300) : QRectF(-1 + box, 21 + box, 300 + box, 200 + box);
    }
    state.scalesToCurrentMediaBox = true;
    state.scalesProportionately = true;
    state.proportionateScalingAlignment = 2;
    state.privateLabel = "$currentPageNumber/$totalPages";
    state.annotationWidgetFieldNamesAndUserValues = {{"name", "Ann"}, {"agree", "1"}};
    state.detached = true;
    return state;
}

// Leaves out the page objects and the form values. Decoded shapes are new objects, so comparing
// the lists of pointers would fail even for a perfect copy, and form values are not read back; the
// tests that care look at both themselves.
void expectSameFields(const OVPersistentPageState &actual, const OVPersistentPageState &expected)
{
    EXPECT_EQ(actual.sourceName, expected.sourceName);
    EXPECT_EQ(actual.forcedDisplayBox, expected.forcedDisplayBox);
    EXPECT_EQ(actual.originalRotation, expected.originalRotation);
    EXPECT_EQ(actual.userRotation, expected.userRotation);
    EXPECT_EQ(actual.originalBoxes, expected.originalBoxes);
    EXPECT_EQ(actual.userBoxes, expected.userBoxes);
    EXPECT_EQ(actual.scalesToCurrentMediaBox, expected.scalesToCurrentMediaBox);
    EXPECT_EQ(actual.scalesProportionately, expected.scalesProportionately);
    EXPECT_EQ(actual.proportionateScalingAlignment, expected.proportionateScalingAlignment);
    EXPECT_EQ(actual.privateLabel, expected.privateLabel);
    EXPECT_EQ(actual.detached, expected.detached);
}

TEST(PersistentPageStateArchive, EveryKeyReadsBackItsOwnValue)
{
    FakeShapeDocument owner;
    const OVPersistentPageState state = distinctState(&owner);
    const auto decoded = stateRoundTrip(state);
    ASSERT_TRUE(decoded);
    expectSameFields(*decoded, state);
    // The size is asserted before the entries are indexed. The list must also keep its order,
    // rectangle first and oval second, since the casts below go by position.
    ASSERT_EQ(decoded->pageObjects.size(), 2);
    const auto rectangle = std::dynamic_pointer_cast<OVRectangle>(decoded->pageObjects[0]);
    ASSERT_TRUE(rectangle);
    EXPECT_EQ(rectangle->bounds(), QRectF(1, 2, 30, 40));
    EXPECT_TRUE(std::dynamic_pointer_cast<OVOval>(decoded->pageObjects[1]));
    // The form values are written for older readers but a page keeps those
    // of its PDF, so they are not read back.
    EXPECT_TRUE(decoded->annotationWidgetFieldNamesAndUserValues.isEmpty());
}

TEST(PersistentPageStateArchive, FormValuesAreWrittenAndNoLayerGroups)
{
    FakeShapeDocument owner;
    KeyedArchiver archiver;
    // Encodes straight into the archiver instead of as a root object, so the keys lie at the top
    // level and the unarchiver can ask for them by name without decoding a record.
    distinctState(&owner).encodeWithCoder(archiver);
    KeyedUnarchiver unarchiver(archiver.encodedData(), stateRegistry());
    EXPECT_EQ(unarchiver.decodeDictionaryForKey("annotationWidgetFieldNamesAndUserValues"),
              (QVariantMap{{"name", "Ann"}, {"agree", "1"}}));
    EXPECT_FALSE(unarchiver.containsValueForKey("layerGroups"));
}

// A record as an archive holding none of the keys has it.
class BareStateRecord : public ArchiveCoding
{
public:
    // Names the real class, so the registry builds an OVPersistentPageState from this archive and
    // lets it read from a record without keys.
    QStringList archiveClassNames() const override { return {"OVPersistentPageState", "NSObject"}; }
    void encodeWithCoder(KeyedArchiver &) const override {}
    void initWithCoder(KeyedUnarchiver &) override {}
};

TEST(PersistentPageStateArchive, MissingKeysReadAsDefaultsAndApplyAsZeros)
{
    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(std::make_shared<BareStateRecord>());
    const auto decoded = KeyedUnarchiver::unarchiveObjectOfClassWithData<OVPersistentPageState>(data, stateRegistry());
    ASSERT_TRUE(decoded);
    // A default-built record is the yardstick, so a new field whose default differs from what a
    // missing key gives will fail here.
    expectSameFields(*decoded, OVPersistentPageState());
    EXPECT_TRUE(decoded->pageObjects.isEmpty());

    auto document = stateDocument();
    const auto page = document->orvelPageAtIndex(0);
    // Puts a shape on the page beforehand, so the check below shows that an empty record clears
    // the list and does not merely add nothing to it.
    page->addShape(std::make_shared<OVRectangle>(page.get(), QRectF(0, 0, 10, 10)));
    decoded->copySettingsToPage(*page);
    EXPECT_TRUE(page->pageObjects().isEmpty());
    // A page cannot lose its media box: the kit keeps the PDF's.
    EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 600, 800));
    EXPECT_EQ(page->forcedDisplayBox(), 0);
}

TEST(PersistentPageStateApply, EveryFieldReachesThePageAndItsObjects)
{
    auto document = stateDocument();
    const auto page = document->orvelPageAtIndex(0);
    // The shapes start without an owner. The rotations are then replaced, because the 7.5 of the
    // shared record would not come back from a page unchanged.
    OVPersistentPageState state = distinctState(nullptr);
    state.originalRotation = 90;
    // A fraction near a quarter turn: 270.9 has 270 as its nearest quarter, and the page must
    // report exactly that.
    state.userRotation = 270.9f;
    state.copySettingsToPage(*page);

    EXPECT_EQ(page->sourceName(), state.sourceName);
    EXPECT_EQ(page->forcedDisplayBox(), 3);
    // Compares pointers, so the page has to take over the record's own shapes and not clones. The
    // loop then checks that each one was given this page as its owner.
    EXPECT_EQ(page->pageObjects(), state.pageObjects);
    for (const auto &object : page->pageObjects())
        EXPECT_EQ(object->page(), page.get());
    EXPECT_TRUE(page->scalesToCurrentMediaBox());
    EXPECT_TRUE(page->scalesProportionately());
    EXPECT_EQ(page->proportionateScalingAlignment(), 2);
    EXPECT_EQ(page->originalRotation(), 90);
    EXPECT_EQ(page->rotation(), 270);
    for (PDFDisplayBox box : kAllBoxes) {
        // Original and user boxes differ for each index in the record, so a swap of the two sets,
        // or of two boxes within a set, shows up.
        EXPECT_EQ(page->originalBoundsForBox(box), state.originalBoxes[size_t(box)]);
        EXPECT_EQ(page->boundsForBox(box), state.userBoxes[size_t(box)]);
    }
    EXPECT_EQ(page->privateLabel(), state.privateLabel);
    EXPECT_TRUE(page->isDetached());
}

// A package from elsewhere may hold any number as a rotation; each reads as
// the nearest quarter turn of its remainder after whole turns, or none.
TEST(PersistentPageStateApply, RotationsNoPageCanHaveReadAsAQuarterTurnOrNone)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // For example, 3e9 leaves 120 after whole turns, and 90 is nearer to 120 than 180 is; -3e9
    // leaves -120, which goes to -90 and so to 270. Both lie outside the range of a 32-bit int, so
    // the whole turns have to come off before any conversion to int. Infinities and NaN have no
    // remainder and read as 0.
    const struct {
        float stored;
        int turn;
    } cases[] = {{1e36f, 270}, {-1e36f, 90},    {3e9f, 90},  {-3e9f, 270},
                 {infinity, 0}, {-infinity, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {-90, 270}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        auto document = stateDocument();
        const auto page = document->orvelPageAtIndex(0);
        OVPersistentPageState state = distinctState(nullptr);
        state.originalRotation = c.stored;
        state.userRotation = c.stored;
        state.copySettingsToPage(*page);
        EXPECT_EQ(page->originalRotation(), c.turn);
        EXPECT_EQ(page->rotation(), c.turn);
        // The geometry meant for the file must carry the same turn as the page on screen.
        EXPECT_EQ(page->geometryForWritingToDisk().rotation(), c.turn);
    }
}

struct FirstSaveCase {
    int rotation;
    // The boxes the record should hold after the first save. Width and height trade places at 90
    // and 270, because the original turn is worked into the boxes.
    QRectF originalMedia, originalCrop, userMedia, userCrop;
};

// Original media (10, 20, 600, 800), crop (30, 40, 500, 700); the user has
// moved the crop box to (50, 60, 400, 600) and kept the rotation.
TEST(PersistentPageStateCapture, FirstSaveMovesToTheOriginAndUndoesTheOriginalTurn)
{
    // Each original box lands at its own origin. The user boxes fit this arithmetic: at 0 the
    // original media origin is subtracted, so the crop goes from (50, 60) to (40, 40); at 90 and
    // 270 x and y are swapped first, giving (60 - 10, 50 - 20) = (50, 30); at 180 the origin is
    // added, giving (60, 80).
    const FirstSaveCase cases[] = {
        {0, QRectF(0, 0, 600, 800), QRectF(0, 0, 500, 700), QRectF(0, 0, 600, 800), QRectF(40, 40, 400, 600)},
        {90, QRectF(0, 0, 800, 600), QRectF(0, 0, 700, 500), QRectF(10, -10, 800, 600), QRectF(50, 30, 600, 400)},
        {180, QRectF(0, 0, 600, 800), QRectF(0, 0, 500, 700), QRectF(20, 40, 600, 800), QRectF(60, 80, 400, 600)},
        {270, QRectF(0, 0, 800, 600), QRectF(0, 0, 700, 500), QRectF(10, -10, 800, 600), QRectF(50, 30, 600, 400)},
    };
    for (const FirstSaveCase &c : cases) {
        SCOPED_TRACE(c.rotation);
        // Page 0 is edited and captured, while page 1 stays untouched to receive the stored
        // record.
        auto document = stateDocument(2);
        const auto page = document->orvelPageAtIndex(0);
        page->setOriginalRotation(float(c.rotation));
        page->setOriginalBoundsForBox(QRectF(10, 20, 600, 800), PDFDisplayBox::Media);
        page->setOriginalBoundsForBox(QRectF(30, 40, 500, 700), PDFDisplayBox::Crop);
        page->setRotation(c.rotation);
        page->setBoundsForBox(QRectF(10, 20, 600, 800), PDFDisplayBox::Media);
        page->setBoundsForBox(QRectF(50, 60, 400, 600), PDFDisplayBox::Crop);

        OVPersistentPageState first;
        first.copySettingsFromPageSaveCount(*page, 0);
        EXPECT_EQ(first.originalRotation, 0);
        // The user's turn is stored relative to the original one, and here both equal the case's
        // rotation, so the difference is 0.
        EXPECT_EQ(first.userRotation, 0);
        EXPECT_EQ(first.originalBoxes[0], c.originalMedia);
        EXPECT_EQ(first.originalBoxes[1], c.originalCrop);
        EXPECT_EQ(first.userBoxes[0], c.userMedia);
        EXPECT_EQ(first.userBoxes[1], c.userCrop);

        // Reopened and saved again, first or later save, the record stays.
        const auto reopened = document->orvelPageAtIndex(1);
        stateRoundTrip(first)->copySettingsToPage(*reopened);
        // A stored record has original rotation 0 and original boxes at (0, 0), so the first-save
        // adjustment has nothing left to move or turn. Count 0 must therefore give the same record
        // as count 1.
        for (unsigned saveCount : {0u, 1u}) {
            OVPersistentPageState again;
            again.copySettingsFromPageSaveCount(*reopened, saveCount);
            expectSameFields(again, first);
        }
    }
}

TEST(PersistentPageStateCapture, UserTurnIsKeptRelativeToTheOriginalOne)
{
    auto document = stateDocument();
    const auto page = document->orvelPageAtIndex(0);
    page->setOriginalRotation(180);
    page->setRotation(0);
    OVPersistentPageState state;
    state.copySettingsFromPageSaveCount(*page, 0);
    // The plain difference 0 - 180, not brought into the range 0 to 360: the record may hold a
    // negative turn, and applying it is what normalises it.
    EXPECT_EQ(state.userRotation, -180);
    EXPECT_EQ(state.originalRotation, 0);
}

TEST(PersistentPageStateCapture, LaterSavesKeepTheOriginalsAndTheDocumentGivesTheCount)
{
    auto document = stateDocument();
    FakeDocumentServices services;
    // The constructor below takes no count, so it has to get this one through the document's
    // delegate. Were it to work with 0 instead, the user rotation would come out as 90 - 90 = 0
    // and the boxes would be shifted by the original media origin.
    services.saves = 2;
    document->setDelegate(&services);
    const auto page = document->orvelPageAtIndex(0);
    page->setOriginalRotation(90);
    page->setOriginalBoundsForBox(QRectF(10, 20, 600, 800), PDFDisplayBox::Media);
    page->setRotation(90);
    page->setBoundsForBox(QRectF(15, 25, 500, 700), PDFDisplayBox::Media);
    page->addShape(std::make_shared<OVRectangle>(page.get(), QRectF(0, 0, 10, 10)));

    const OVPersistentPageState state(*page);
    // The original rotation is stored as 0 on later saves too, although the page reports 90, while
    // the user rotation is kept whole.
    EXPECT_EQ(state.originalRotation, 0);
    EXPECT_EQ(state.userRotation, 90);
    EXPECT_EQ(state.originalBoxes[0], QRectF(10, 20, 600, 800));
    EXPECT_EQ(state.userBoxes[0], QRectF(15, 25, 500, 700));
    // The page's own list, so a later change to it is saved too.
    EXPECT_EQ(state.pageObjects, page->pageObjects());
}

TEST(PersistentPageStateFiller, StandsAtNoIndexInsideADocument)
{
    auto document = stateDocument();
    auto filler = std::make_shared<OVPDFFillerPage>(document->pageAtIndex(0)->source(), 0);
    // The filler counts towards the page count, yet both index lookups must answer OVNotFound, so
    // code that goes from a page to its index has to allow for that.
    document->insertPageAtIndex(filler, 1);
    EXPECT_EQ(document->pageCount(), 2);
    EXPECT_EQ(filler->rawIndexInDocument(), OVNotFound);
    EXPECT_EQ(filler->userIndexInDocument(), OVNotFound);
}

} // namespace
