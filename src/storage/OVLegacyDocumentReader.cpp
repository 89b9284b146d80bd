/*
 * Turns one keyed archive into a document: settings first, then pages, then links.
 * loadLegacyDocument() gives the document a new master and runs the read steps in a fixed order,
 * each taking from the shared archive what its version tests let through. The margin swap needs
 * the margins that readSheetSettings() stored, the origin flip needs the display box, and the
 * links need the pages in the master, since a link may lead to a later page. The page records are
 * kept after readPages() for that last step.
 */
#include "storage/OVLegacyDocumentReader.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVImageSourceObject.h"
#include "model/shapes/OVSourceObject.h"
#include "model/shapes/OVSourcePage.h"
#include "model/shapes/OVTextSourceObject.h"
#include "model/watermarks/OVWatermark.h"
#include "platform/core/GeometryStrings.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/core/UserDefaults.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"

#include <QUrl>

namespace {

// The largest int, which a link's index may hold in place of a page; it lies beyond any page
// count.
constexpr int noTargetPage = 0x7FFFFFFF;

// Link dictionaries may hold a rectangle as text or as a native value, so the stored type picks
// the conversion.
QRectF rectValue(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? rectFromString(value.toString()) : value.toRectF();
}

QPointF pointValue(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? pointFromString(value.toString()) : value.toPointF();
}

// Margins were once stored with the top and bottom the other way round.
QRectF swappedVerticalMargins(const QRectF &m)
{
    // Only the second and fourth numbers trade places: (1, 2, 3, 4) becomes (1, 4, 3, 2). Applying
    // it twice gives the old margins back, so it must run once per load.
    return QRectF(m.x(), m.height(), m.width(), m.y());
}

} // namespace

// Keeps references, so the document and the archive must outlive the reader; both are held by
// loadLegacyDocument() for the whole read.
OVLegacyDocumentReader::OVLegacyDocumentReader(PDFOrvelDocument &document, KeyedUnarchiver &archive, int version)
    : m_document(document), m_archive(archive), m_version(version)
{
}

bool OVLegacyDocumentReader::loadLegacyDocument(PDFOrvelDocument &document, const QByteArray &data,
                                                const UserDefaults &defaults, QString *errorMessage)
{
    // An ArchiveError from any of the steps below ends in the handler, which turns it into a
    // message; what was already stored in the document stays there.
    try {
        KeyedUnarchiver archive(data);
        const int version = archive.decodeIntForKey(QStringLiteral("FileVersion"));
        // One unsigned comparison picks out versions 1 and 2: they become 0 and 1, while 3 becomes
        // 2 and 0 wraps round to a huge number, so neither of those is refused.
        if (unsigned(version) - 1u < 2u) {
            *errorMessage = tr("To import this legacy PDFOrvel file, please open and save it in an earlier version "
                               "of PDFOrvel; then import it into PDFOrvel Pro.");
            return false;
        }
        OVLegacyDocumentReader reader(document, archive, version);
        // The new master must be in place before the marks are read, as readMarks() may set its
        // attributes, and before readPages() appends to it.
        document.setMasterPDFDocument(std::make_unique<OVPDFDocument>());
        reader.readSheetSettings();
        if (version >= 4)
            reader.readMarks();
        // Runs after readSheetSettings(), which fills both margins from the one stored rectangle;
        // before that there would be nothing of the file's to swap.
        if (version < 8) {
            PDFOrvelDocumentSettings &settings = document.settings();
            settings.sheetMarginsEven = swappedVerticalMargins(settings.sheetMarginsEven);
            settings.sheetMarginsOdd = swappedVerticalMargins(settings.sheetMarginsOdd);
        }
        reader.readLaterSheetSettings();
        QList<std::shared_ptr<OVSourcePage>> records;
        const bool complete = reader.readPages(defaults.boolForKey(QStringLiteral("PreserveLinks")), records);
        // Links are converted even when a page was missing, for the pages read so far; the failure
        // is reported afterwards.
        reader.convertDestinationLinkIndexesOfSourcePages(records);
        if (!complete) {
            *errorMessage = tr("The file is damaged: some of its pages are missing.");
            return false;
        }
        return true;
    } catch (const ArchiveError &error) {
        *errorMessage = tr("The file is damaged: %1").arg(error.message());
        return false;
    }
}

void OVLegacyDocumentReader::readFlag(const QString &key, OVPersistentFlag flag)
{
    m_document.storeFlag(flag, m_archive.decodeBoolForKey(key) ? 1 : 0);
}

void OVLegacyDocumentReader::readSheetSettings()
{
    PDFOrvelDocumentSettings &settings = m_document.settings();
    m_document.setDisplayBox(m_archive.decodeIntForKey(QStringLiteral("DisplayBox")));
    m_document.storeFlag(OVPersistentFlag::SheetDisplayMode,
                         unsigned(m_archive.decodeIntForKey(QStringLiteral("SheetDisplayMode"))));
    m_document.setImpositionMode(0);
    readFlag(QStringLiteral("DisplaysContinuous"), OVPersistentFlag::DisplaysContinuous);
    // At least one sheet makes a signature, so a stored 0 or negative number becomes 1 before the
    // cast, which would turn -1 into a huge unsigned value.
    settings.sheetsPerSignature = unsigned(std::max(1, m_archive.decodeIntForKey(QStringLiteral("SheetsPerSignature"))));
    m_document.storeFlag(OVPersistentFlag::SheetOrientation,
                         unsigned(m_archive.decodeIntForKey(QStringLiteral("SheetOrientation"))));
    settings.creepAmount = m_archive.decodeFloatForKey(QStringLiteral("SheetThickness"));
    // An invalid colour is passed over, so the document keeps the paper colour it had.
    if (const QColor paper = m_archive.decodeColorForKey(QStringLiteral("PaperColor")); paper.isValid())
        settings.paperColor = paper;
    // The archive holds one set of margins, which serves odd and even pages alike.
    const QRectF margins = rectFromString(m_archive.decodeStringForKey(QStringLiteral("SheetMargins")));
    settings.sheetMarginsOdd = margins;
    settings.sheetMarginsEven = margins;
    readFlag(QStringLiteral("DrawsPageBorders"), OVPersistentFlag::DrawsPageBorders);
    settings.pageSizingMode = m_archive.decodeIntForKey(QStringLiteral("PageSizingMode"));
    settings.fixedPageSize = sizeFromString(m_archive.decodeStringForKey(QStringLiteral("FixedPageSize")));
}

// Each version test returns early, so settings a file is too old to hold keep their values. A
// version 6 file, for example, gives the marks and their metrics but leaves the page border width
// and the document attributes alone.
void OVLegacyDocumentReader::readMarks()
{
    // Stored as a number, of which only whether it is above 0 is kept.
    m_document.storeFlag(OVPersistentFlag::DrawsTrimMarks,
                         m_archive.decodeIntForKey(QStringLiteral("SheetCropMarks")) > 0 ? 1 : 0);
    m_document.storeFlag(OVPersistentFlag::DrawsRegistrationMarks,
                         m_archive.decodeIntForKey(QStringLiteral("RegistrationMarks")) > 0 ? 1 : 0);
    if (m_version < 5)
        return;
    readMarkMetrics();
    if (m_version < 7)
        return;
    PDFOrvelDocumentSettings &settings = m_document.settings();
    readFlag(QStringLiteral("DrawsCenterTrimMarks"), OVPersistentFlag::DrawsCenterTrimMarks);
    readFlag(QStringLiteral("DrawsCenterBleedMarks"), OVPersistentFlag::DrawsCenterBleedMarks);
    settings.pageBorderWidth = m_archive.decodeFloatForKey(QStringLiteral("PageBorderWidth"));
    // One stored yes or no becomes the flag value 15, which sets its lowest four bits; on no, the
    // flag is left as it stands.
    if (m_archive.decodeBoolForKey(QStringLiteral("VisualiseDisplayBoxes")))
        m_document.storeFlag(OVPersistentFlag::ShowDisplayBoxes, 15);
    const QVariantMap attributes = m_archive.decodeDictionaryForKey(QStringLiteral("PDFDocumentAttributes"));
    if (!attributes.isEmpty())
        m_document.masterPDFDocument().setDocumentAttributes(attributes);
    if (m_version >= 8)
        readPageLabels();
}

void OVLegacyDocumentReader::readMarkMetrics()
{
    PDFOrvelDocumentSettings &s = m_document.settings();
    // The two helpers differ on purpose in use: a colour replaces the setting only when valid,
    // whereas a number is stored as decoded, with no test for its presence.
    const auto color = [&](const char *key, QColor &into) {
        if (const QColor value = m_archive.decodeColorForKey(QString::fromLatin1(key)); value.isValid())
            into = value;
    };
    const auto real = [&](const char *key, float &into) { into = m_archive.decodeFloatForKey(QString::fromLatin1(key)); };
    color("CropMarkColor", s.trimMarkColor);
    real("TrimMarkHorizontalLength", s.trimMarkHorizontalLength);
    real("TrimMarkVerticalLength", s.trimMarkVerticalLength);
    real("TrimMarkHorizontalGap", s.trimMarkHorizontalGap);
    real("TrimMarkVerticalGap", s.trimMarkVerticalGap);
    real("TrimMarkHorizontalInset", s.trimMarkHorizontalInset);
    real("TrimMarkVerticalInset", s.trimMarkVerticalInset);
    color("BleedMarkColor", s.bleedMarkColor);
    readFlag(QStringLiteral("DrawsBleedMarks"), OVPersistentFlag::DrawsBleedMarks);
    real("BleedMarkHorizontalLength", s.bleedMarkHorizontalLength);
    real("BleedMarkVerticalLength", s.bleedMarkVerticalLength);
    real("BleedMarkHorizontalGap", s.bleedMarkHorizontalGap);
    real("BleedMarkVerticalGap", s.bleedMarkVerticalGap);
    real("BleedMarkHorizontalInset", s.bleedMarkHorizontalInset);
    real("BleedMarkVerticalInset", s.bleedMarkVerticalInset);
    real("RegistrationMarkInnerCircleDiameter", s.registrationMarkInnerCircleDiameter);
    real("RegistrationMarkOuterCircleDiameter", s.registrationMarkOuterCircleDiameter);
    real("RegistrationMarkCrosshairLength", s.registrationMarkCrosshairLength);
    // Keys are spelled as the archive has them, and a few begin in lower case; changing the
    // spelling would lose the value.
    real("registrationMarkPageGap", s.registrationMarkPageGap);
    real("registrationMarkCropMarkGap", s.registrationMarkTrimMarkGap);
    // The place in this list is the bit number in drawnRegistrationMarks, so the order must not
    // change. The first and last names alone give 1 | 1 << 11, which is 2049.
    static const char *const positions[] = {
        "TopLeftRegistrationMark",     "TopCenterRegistrationMark",   "TopRightRegistrationMark",
        "RightTopRegistrationMark",    "RightCenterRegistrationMark", "RightBottomRegistrationMark",
        "BottomRightRegistrationMark", "BottomCenterRegistrationMark", "BottomLeftRegistrationMark",
        "LeftBottomRegistrationMark",  "LeftCenterRegistrationMark",  "LeftTopRegistrationMark"};
    // Cleared first because the loop only adds bits; marks set before the load would otherwise
    // remain.
    s.drawnRegistrationMarks = 0;
    for (unsigned bit = 0; bit < std::size(positions); ++bit) {
        if (m_archive.decodeBoolForKey(QString::fromLatin1(positions[bit])))
            s.drawnRegistrationMarks |= 1u << bit;
    }
    readFlag(QStringLiteral("RegistrationMarkFillInnerCircle"), OVPersistentFlag::FillsRegistrationMarksInnerCircle);
    real("TintBarSquareSize", s.tintBarSquareSize);
    real("TintBarMarkGap", s.tintBarMarkGap);
    real("TintBarPageGap", s.tintBarPageGap);
    readFlag(QStringLiteral("DrawsColorBar"), OVPersistentFlag::DrawsColorsBar);
    readFlag(QStringLiteral("DrawsGrayBar"), OVPersistentFlag::DrawsGraysBar);
}

void OVLegacyDocumentReader::readPageLabels()
{
    PDFOrvelDocumentSettings &s = m_document.settings();
    m_document.storeFlag(OVPersistentFlag::PageLabelMode,
                         unsigned(m_archive.decodeIntForKey(QStringLiteral("pageLabelPosition"))));
    s.pageLabelEvenPagesJustification =
        unsigned(m_archive.decodeIntForKey(QStringLiteral("pageLabelEvenPageJustification")));
    s.pageLabelOddPagesJustification =
        unsigned(m_archive.decodeIntForKey(QStringLiteral("pageLabelOddPageJustification")));
    // The margins are whole numbers in the archive and floats in the settings.
    s.pageLabelHorizontalMargin = float(m_archive.decodeIntForKey(QStringLiteral("pageLabelHorizMargin")));
    s.pageLabelVerticalMargin = float(m_archive.decodeIntForKey(QStringLiteral("pageLabelVertMargin")));
    // Without a stored font, both the name and the size of the label font stay as they were.
    if (m_archive.containsValueForKey(QStringLiteral("pageLabelFont"))) {
        const QFont font = m_archive.decodeFontForKey(QStringLiteral("pageLabelFont"));
        s.pageLabelFontName = font.family();
        s.pageLabelFontSize = float(font.pointSizeF());
    }
    s.pageLabelOpacity = m_archive.decodeFloatForKey(QStringLiteral("pageLabelOpacity"));
    s.mediaBoxAlignment = m_archive.decodeIntForKey(QStringLiteral("alignmentMode"));
}

// Called for every accepted version: files before 9 have no manual marks keys, so both flags are
// set to 1 for them, and the sheet size is left alone. The registration mark colour is read from
// version 10 on and the watermarks from 11.
void OVLegacyDocumentReader::readLaterSheetSettings()
{
    PDFOrvelDocumentSettings &settings = m_document.settings();
    if (m_version < 9) {
        m_document.storeFlag(OVPersistentFlag::TrimMarksManual, 1);
        m_document.storeFlag(OVPersistentFlag::BleedMarksManual, 1);
    } else {
        settings.sheetSize = sizeFromString(m_archive.decodeStringForKey(QStringLiteral("SheetSize")));
        readFlag(QStringLiteral("IsSheetSizeFixed"), OVPersistentFlag::SheetSizeFixed);
        readFlag(QStringLiteral("trimMarksManual"), OVPersistentFlag::TrimMarksManual);
        readFlag(QStringLiteral("bleedMarksManual"), OVPersistentFlag::BleedMarksManual);
    }
    if (m_version >= 10) {
        if (const QColor color = m_archive.decodeColorForKey(QStringLiteral("RegistrationMarkColor")); color.isValid())
            settings.registrationMarkColor = color;
    }
    if (m_version >= 11)
        m_document.setWatermarks(m_archive.decodeArrayOfClassForKey<OVWatermark>(QStringLiteral("WaterMarks")));
}

bool OVLegacyDocumentReader::readPages(bool preserveLinks, QList<std::shared_ptr<OVSourcePage>> &records)
{
    const int count = m_archive.decodeIntForKey(QStringLiteral("NumOfSourcePages"));
    OVPDFDocument &master = m_document.masterPDFDocument();
    for (int number = 1; number <= count; ++number) {
        // A count beyond the records the file holds is damage, not pages.
        const auto record = m_archive.decodeObjectOfClassForKey<OVSourcePage>(QStringLiteral("sourcePage:%1").arg(number));
        if (!record)
            return false;
        if (m_version < 7) {
            for (const std::shared_ptr<OVSourceObject> &object : record->sourceObjects) {
                // The first archived class name decides; value(0) gives an empty string for an
                // empty list, so such an object is not taken for an image.
                if (object && object->archiveClassNames().value(0) != QLatin1String("OVImageSourceObject"))
                    object->opacity = 0;
            }
        }
        // Origins are flipped before the page is made from the records, so
        // that its objects stand where the older version drew them.
        if (m_version < 8 && preserveLinks)
            invertSourceObjectOriginsOfPage(*record);
        const std::shared_ptr<OVPDFPage> page = record->insertablePage();
        if (!page)
            return false;
        // Page and record are appended together, so that the same index finds both when the links
        // are converted.
        master.insertPageAtIndex(page, master.pageCount());
        records.append(record);
    }
    // A count of 0 is a complete file without pages; a negative one skips the loop and is reported
    // as damage.
    return count >= 0;
}

// Rebuilds the links of each page from its record. It runs once the pages are in the master,
// because a stored index can only become a destination when the page it names is there.
void OVLegacyDocumentReader::convertDestinationLinkIndexesOfSourcePages(
    const QList<std::shared_ptr<OVSourcePage>> &records)
{
    OVPDFDocument &master = m_document.masterPDFDocument();
    const int pageCount = master.pageCount();
    for (int index = 0; index < records.size() && index < pageCount; ++index) {
        const std::shared_ptr<PDFPage> page = master.pageAtIndex(index);
        // Links the page already carries go first, so that those added from the record do not
        // stand beside them; annotations of other kinds stay.
        for (const std::shared_ptr<PDFAnnotation> &annotation : page->annotations()) {
            if (std::dynamic_pointer_cast<PDFAnnotationLink>(annotation))
                page->removeAnnotation(annotation);
        }
        // The links come from the first object alone, and a page without objects ends up with
        // none.
        if (records[index]->sourceObjects.isEmpty())
            continue;
        for (const QVariantMap &link : records[index]->sourceObjects.first()->links()) {
            const QString type = link.value(QStringLiteral("type")).toString();
            auto annotation = std::make_shared<PDFAnnotationLink>(rectValue(link.value(QStringLiteral("bounds"))));
            if (type == QLatin1String("destination")) {
                const int target = link.value(QStringLiteral("index")).toInt();
                // A link to no page, or to one outside the master, is dropped before it is added:
                // with 10 pages, the indexes 0 to 9 are kept.
                if (target == noTargetPage || target < 0 || target >= pageCount)
                    continue;
                annotation->setDestination(std::make_shared<PDFDestination>(
                    master.pageAtIndex(target), pointValue(link.value(QStringLiteral("point")))));
            } else if (type == QLatin1String("URL")) {
                annotation->setURL(QUrl(link.value(QStringLiteral("URL")).toString()));
            } else {
                // A link of another type is left out, as it has neither a destination nor a URL.
                continue;
            }
            page->addAnnotation(annotation);
        }
    }
}

// Moves the objects from an origin measured from one horizontal edge to one measured from the
// other, changing the record in place. It reads the display box, so readSheetSettings() must have
// run.
void OVLegacyDocumentReader::invertSourceObjectOriginsOfPage(OVSourcePage &record) const
{
    const double pageHeight = record.bounds.height();
    const QRectF displayed = record.templateBoundsForBox(int(m_document.displayBox()));
    // The offset is the height by which box 0 exceeds the displayed box, and none when the
    // displayed box is empty.
    const double offset = displayed.isEmpty() ? 0 : record.templateBoundsForBox(0).height() - displayed.height();
    for (const std::shared_ptr<OVSourceObject> &object : record.sourceObjects) {
        QPointF origin = object->origin;
        // The new y is the page height less the object's far edge, plus the offset. On a page 800
        // high with an offset of 100, bounds at y 50 and 200 high give 800 - 250 + 100 = 650. An
        // origin at 0 or below keeps its y.
        if (origin.y() > 0)
            origin.setY(pageHeight - (object->bounds().y() + object->bounds().height()) + offset);
        // Text objects also move 5 units to the right, whether or not their y was flipped.
        if (std::dynamic_pointer_cast<OVTextSourceObject>(object))
            origin.setX(origin.x() + 5.0);
        object->origin = origin;
    }
}
