/*
 * Carries a page's settings between a live OVPDFPage, this record and a keyed archive. Capturing
 * reads the page's current values and then normalises the geometry, so that the stored original
 * rotation ends as 0. The save count picks the way: zero goes through captureFirstSaveOriginals(),
 * while any other count takes the original boxes as the page reports them. Encoding and decoding
 * share the key builders below, so a box is found again by its number.
 */
#include "OVPersistentPageState.h"

#include "model/pages/OVPDFPage_FormValues.h"
#include "model/pages/OVPageObject.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/core/ArchiveError.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <QCoreApplication>

namespace {

constexpr PDFDisplayBox kBoxes[] = {PDFDisplayBox::Media, PDFDisplayBox::Crop, PDFDisplayBox::Bleed,
                                    PDFDisplayBox::Trim, PDFDisplayBox::Art};
// A name's position is the box number that indexes the box arrays, and the name becomes part of
// the archive key: box 1 is stored as originalCropBox and userCropBox. Reordering the names would
// give stored rectangles to the wrong boxes.
const char *const kBoxNames[] = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};

QString originalBoxKey(size_t box)
{
    return QStringLiteral("original") + QLatin1String(kBoxNames[box]);
}

QString userBoxKey(size_t box)
{
    return QStringLiteral("user") + QLatin1String(kBoxNames[box]);
}

// Swaps x with y and width with height: (10, 20, 600, 800) becomes (20, 10, 800, 600). Applying it
// twice gives the rectangle back.
QRectF exchangedAxes(const QRectF &rect)
{
    return QRectF(rect.y(), rect.x(), rect.height(), rect.width());
}

// The comparison is exact, so only 90 and 270 count; -90 or 450 does not.
bool isQuarterTurn(float degrees)
{
    return degrees == 90 || degrees == 270;
}

QVariantMap toVariantMap(const QMap<QString, QString> &values)
{
    QVariantMap map;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace

OVPersistentPageState::OVPersistentPageState(const OVPDFPage &page)
{
    const PDFOrvelDocumentServices *services = page.services();
    // A page without services counts as never saved and so takes the first-save path.
    copySettingsFromPageSaveCount(page, services ? services->saveCount() : 0);
}

void OVPersistentPageState::copySettingsFromPageSaveCount(const OVPDFPage &page, unsigned saveCount)
{
    sourceName = page.sourceName();
    forcedDisplayBox = page.forcedDisplayBox();
    pageObjects = page.pageObjects();
    scalesToCurrentMediaBox = page.scalesToCurrentMediaBox();
    scalesProportionately = page.scalesProportionately();
    proportionateScalingAlignment = page.proportionateScalingAlignment();
    userRotation = float(page.rotation());
    // The user's boxes must be read before the originals are captured, because
    // captureFirstSaveOriginals() shifts them in place.
    for (PDFDisplayBox box : kBoxes)
        userBoxes[size_t(box)] = page.boundsForBox(box);

    if (saveCount != 0) {
        // Setting 0 here also skips the unrotating step further down, so the user's rotation and
        // boxes stay as just read.
        originalRotation = 0;
        for (PDFDisplayBox box : kBoxes)
            originalBoxes[size_t(box)] = page.originalBoundsForBox(box);
    } else {
        captureFirstSaveOriginals(page);
    }
    privateLabel = page.privateLabel();

    // Only the first-save path can arrive here with a rotation left to remove.
    if (originalRotation != 0) {
        // A quarter turn either way stores the boxes with their axes
        // exchanged, so that they read back the same whichever way the page
        // was first turned.
        if (isQuarterTurn(originalRotation)) {
            for (QRectF &box : userBoxes)
                box = exchangedAxes(box);
        }
        // The user's rotation becomes relative to the original one: a page first read at 90 and
        // now at 180 is stored as 90, and one turned back to 0 is stored as -90.
        userRotation -= originalRotation;
        originalRotation = 0;
    }
    // A page whose annotations were never read holds the values its PDF
    // holds; reading them all would cost a long document dearly.
    if (page.hasReadAnnotations())
        annotationWidgetFieldNamesAndUserValues = ::annotationWidgetFieldNamesAndUserValues(page);
    detached = page.isDetached();
}

// Fills the original rotation and boxes, then shifts the user's boxes so that they count from the
// original media corner. On an unrotated page with the media box (10, 20, 600, 800), a user crop
// box (30, 50, 500, 700) becomes (20, 30, 500, 700) and the original media box becomes (0, 0, 600,
// 800).
void OVPersistentPageState::captureFirstSaveOriginals(const OVPDFPage &page)
{
    originalRotation = page.originalRotation();
    for (PDFDisplayBox box : kBoxes) {
        const QRectF original = page.originalBoundsForBox(box);
        if (isQuarterTurn(originalRotation))
            originalBoxes[size_t(box)] = exchangedAxes(original);
        else if (originalRotation == 180)
            originalBoxes[size_t(box)] = QRectF(-original.x(), -original.y(), original.width(), original.height());
        else
            originalBoxes[size_t(box)] = original;
    }
    // Taken before the loop that zeroes the originals, since afterwards the shift would be lost.
    const QPointF mediaOrigin = originalBoxes[size_t(PDFDisplayBox::Media)].topLeft();
    for (QRectF &box : userBoxes)
        box.translate(-mediaOrigin);
    // Each box moves by its own corner, so the originals keep only their sizes.
    for (QRectF &box : originalBoxes)
        box.moveTopLeft(QPointF(0, 0));
}

// The object list is set before claimObjects() runs, and rotation and boxes go over in one call
// because the user's values are relative to the originals.
void OVPersistentPageState::copySettingsToPage(OVPDFPage &page) const
{
    page.setSourceName(sourceName);
    page.setForcedDisplayBox(forcedDisplayBox);
    page.setPageObjects(pageObjects);
    page.setScalesToCurrentMediaBox(scalesToCurrentMediaBox);
    page.setScalesProportionately(scalesProportionately);
    page.setProportionateScalingAlignment(proportionateScalingAlignment);
    page.restoreGeometry(originalRotation, originalBoxes, userRotation, userBoxes);
    page.setPrivateLabel(privateLabel);
    page.claimObjects();
    page.setDetached(detached);
}

QStringList OVPersistentPageState::archiveClassNames() const
{
    return {QStringLiteral("OVPersistentPageState"), QStringLiteral("NSObject")};
}

void OVPersistentPageState::encodeWithCoder(KeyedArchiver &coder) const
{
    QVariantList objects;
    // Every object is converted before the first key is written. One that does not implement
    // ArchiveCoding stops the save with an error instead of being silently dropped.
    for (const auto &object : pageObjects) {
        auto archivable = std::dynamic_pointer_cast<ArchiveCoding>(object);
        if (!archivable)
            throw ArchiveError(QCoreApplication::translate("Localizable", "A drawing object cannot be saved."));
        objects.append(KeyedArchiver::objectVariant(archivable));
    }
    coder.encodeStringForKey(sourceName, QStringLiteral("sourceName"));
    coder.encodeIntForKey(forcedDisplayBox, QStringLiteral("forcedDisplayBox"));
    coder.encodeObjectForKey(objects, QStringLiteral("pageObjects"));
    // "layerGroups" is never filled, so it is left out.
    coder.encodeBoolForKey(scalesToCurrentMediaBox, QStringLiteral("scalesToCurrentMediaBox"));
    coder.encodeBoolForKey(scalesProportionately, QStringLiteral("scalesProportionately"));
    coder.encodeIntForKey(proportionateScalingAlignment, QStringLiteral("proportionateScalingAlignment"));
    coder.encodeFloatForKey(originalRotation, QStringLiteral("originalRotation"));
    for (size_t box = 0; box < originalBoxes.size(); ++box)
        coder.encodeRectForKey(originalBoxes[box], originalBoxKey(box));
    coder.encodeStringForKey(privateLabel, QStringLiteral("privateLabel"));
    coder.encodeFloatForKey(userRotation, QStringLiteral("userRotation"));
    for (size_t box = 0; box < userBoxes.size(); ++box)
        coder.encodeRectForKey(userBoxes[box], userBoxKey(box));
    coder.encodeObjectForKey(toVariantMap(annotationWidgetFieldNamesAndUserValues),
                             QStringLiteral("annotationWidgetFieldNamesAndUserValues"));
    coder.encodeBoolForKey(detached, QStringLiteral("detached"));
}

void OVPersistentPageState::initWithCoder(KeyedUnarchiver &coder)
{
    sourceName = coder.decodeStringForKey(QStringLiteral("sourceName"));
    forcedDisplayBox = coder.decodeIntForKey(QStringLiteral("forcedDisplayBox"));
    pageObjects.clear();
    for (const QVariant &element : coder.decodeArrayForKey(QStringLiteral("pageObjects"))) {
        // The cast gives null for an object of another class as well as for no object, and either
        // ends the load. The objects read before it are already in the list by then.
        auto object = std::dynamic_pointer_cast<OVPageObject>(KeyedUnarchiver::objectFromVariant(element));
        if (!object)
            throw ArchiveError(QCoreApplication::translate("Localizable", "A page's drawing objects are damaged."));
        pageObjects.append(std::move(object));
    }
    scalesToCurrentMediaBox = coder.decodeBoolForKey(QStringLiteral("scalesToCurrentMediaBox"));
    scalesProportionately = coder.decodeBoolForKey(QStringLiteral("scalesProportionately"));
    proportionateScalingAlignment = coder.decodeIntForKey(QStringLiteral("proportionateScalingAlignment"));
    originalRotation = coder.decodeFloatForKey(QStringLiteral("originalRotation"));
    for (size_t box = 0; box < originalBoxes.size(); ++box)
        originalBoxes[box] = coder.decodeRectForKey(originalBoxKey(box));
    privateLabel = coder.decodeStringForKey(QStringLiteral("privateLabel"));
    userRotation = coder.decodeFloatForKey(QStringLiteral("userRotation"));
    for (size_t box = 0; box < userBoxes.size(); ++box)
        userBoxes[box] = coder.decodeRectForKey(userBoxKey(box));
    // The page keeps the form values its PDF holds, so the stored ones are
    // not read back.
    detached = coder.decodeBoolForKey(QStringLiteral("detached"));
}
