/*
 * Writes a document's settings, session, watermarks, page records and view into one keyed archive,
 * and reads them back into a document. Most plain values run through tables that pair an archive
 * key with a member; writing and reading loop over the same tables, which keeps the two sides in
 * step. Values are found by key, not by their order. Restoring needs the master PDF to be in the
 * document already, because page records are matched to its pages by index. The imposition mode
 * and template are not applied here but handed back to the caller as a choice.
 */
#include "storage/PDFOrvelDocumentArchive.h"

#include "document/PDFOrvelDocument.h"
#include "document/ViewState.h"
#include "imposition/OVImpositionTemplate.h"
#include "model/pages/OVPDFDocument.h"
#include "model/shapes/OVPersistentPageState.h"
#include "model/watermarks/OVWatermark.h"
#include "platform/core/ArchiveError.h"
#include "platform/core/GeometryStrings.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "storage/OVImpositionTemplateMatching.h"
#include "storage/PDFOrvelPackage.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

using Settings = PDFOrvelDocumentSettings;
using Session = PDFOrvelDocumentSession;

// One row of the tables below, used as settings.*field.member or session.*field.member. The
// member's type decides the table, and with it the encode and decode calls the row goes through.
// The rows of all tables end up in one archive, so a key may stand in one row only.
template<class Owner, class T>
struct Field
{
    const char *key;
    T Owner::*member;
};

// The keys are the stored format. A member can be renamed freely, but with a changed key the value
// in a saved package is no longer found, and restoreFields leaves the member as it was. A row
// added here is both written and read without further code.
constexpr Field<Settings, float> kSettingsFloats[] = {
    {"pageBorderWidth", &Settings::pageBorderWidth},
    {"slotBorderWidth", &Settings::slotBorderWidth},
    {"creepAmount", &Settings::creepAmount},
    {"tintBarSquareSize", &Settings::tintBarSquareSize},
    {"tintBarMarkGap", &Settings::tintBarMarkGap},
    {"tintBarPageGap", &Settings::tintBarPageGap},
    {"finishingMarksLineWidth", &Settings::finishingMarksLineWidth},
    {"bleedMarkHorizontalLength", &Settings::bleedMarkHorizontalLength},
    {"bleedMarkVerticalLength", &Settings::bleedMarkVerticalLength},
    {"bleedMarkHorizontalGap", &Settings::bleedMarkHorizontalGap},
    {"bleedMarkVerticalGap", &Settings::bleedMarkVerticalGap},
    {"bleedMarkHorizontalInset", &Settings::bleedMarkHorizontalInset},
    {"bleedMarkVerticalInset", &Settings::bleedMarkVerticalInset},
    {"trimMarkHorizontalLength", &Settings::trimMarkHorizontalLength},
    {"trimMarkVerticalLength", &Settings::trimMarkVerticalLength},
    {"trimMarkHorizontalGap", &Settings::trimMarkHorizontalGap},
    {"trimMarkVerticalGap", &Settings::trimMarkVerticalGap},
    {"trimMarkHorizontalInset", &Settings::trimMarkHorizontalInset},
    {"trimMarkVerticalInset", &Settings::trimMarkVerticalInset},
    {"registrationMarkInnerCircleDiameter", &Settings::registrationMarkInnerCircleDiameter},
    {"registrationMarkOuterCircleDiameter", &Settings::registrationMarkOuterCircleDiameter},
    {"registrationMarkCrosshairLength", &Settings::registrationMarkCrosshairLength},
    {"registrationMarkPageGap", &Settings::registrationMarkPageGap},
    {"registrationMarkTrimMarkGap", &Settings::registrationMarkTrimMarkGap},
    {"pageLabelHorizontalMargin", &Settings::pageLabelHorizontalMargin},
    {"pageLabelVerticalMargin", &Settings::pageLabelVerticalMargin},
    {"pageLabelOpacity", &Settings::pageLabelOpacity},
    {"pageLabelFontSize", &Settings::pageLabelFontSize},
};

constexpr Field<Session, float> kSessionFloats[] = {
    {"savedScaleFactor", &Session::savedScaleFactor},
    {"mainSplitterPosition", &Session::mainSplitterPosition},
    {"outlineSplitterPosition", &Session::outlineSplitterPosition},
    {"outlineGenerationLinkHeightInset", &Session::outlineGenerationLinkHeightInset},
    {"evenPagesOffset", &Session::evenPagesOffset},
};

constexpr Field<Settings, int> kSettingsInts[] = {
    {"pageSizingMode", &Settings::pageSizingMode},
    {"mediaBoxAlignment", &Settings::mediaBoxAlignment},
    {"slotPageFit", &Settings::slotPageFit},
    {"slotPageAlignment", &Settings::slotPageAlignment},
};

// These are written as int and read through decodeUnsigned, so their values have to stay between 0
// and the largest int.
constexpr Field<Settings, unsigned> kSettingsUnsigneds[] = {
    {"sheetsPerSignature", &Settings::sheetsPerSignature},
    {"drawnRegistrationMarks", &Settings::drawnRegistrationMarks},
    {"pageLabelEvenPagesJustification", &Settings::pageLabelEvenPagesJustification},
    {"pageLabelOddPagesJustification", &Settings::pageLabelOddPagesJustification},
};

// Key and member may differ in name, as "selectedListView" and listViewIndex do; the key is the
// one that must stay.
constexpr Field<Session, int> kSessionInts[] = {
    {"outlineGenerationIndentationStyle", &Session::outlineGenerationIndentationStyle},
    {"outlineGenerationPageIndexLocation", &Session::outlineGenerationPageIndexLocation},
    {"autoLinkCaptureOrder", &Session::autoLinkCaptureOrder},
    {"selectedListView", &Session::listViewIndex},
};

constexpr Field<Session, unsigned> kSessionUnsigneds[] = {
    {"outlineGenerationStartIndex", &Session::outlineGenerationStartIndex},
    {"outlineGenerationEndIndex", &Session::outlineGenerationEndIndex},
    {"displayMode", &Session::restoredDisplayMode},
};

constexpr Field<Settings, bool> kSettingsBools[] = {
    {"pageSizingScaleContents", &Settings::pageSizingScaleContents},
    {"pageSizingContentScalingProportionate", &Settings::pageSizingContentScalingProportionate},
    {"disallowsPrinting", &Settings::disallowsPrinting},
    {"disallowsCopying", &Settings::disallowsCopying},
};

// The last two rows fill members named restored, as "displayMode" does above. They belong with the
// view state that archiveView and restoreView handle, but being plain values they go through the
// tables.
constexpr Field<Session, bool> kSessionBools[] = {
    {"guessOutlineTargetPoints", &Session::guessOutlineTargetPoints},
    {"linkWholeMatch", &Session::linkWholeMatch},
    {"displaysPageBreaks", &Session::restoredDisplaysPageBreaks},
    {"displaysAsBook", &Session::restoredDisplaysAsBook},
};

constexpr Field<Settings, QString> kSettingsStrings[] = {
    {"fixedPageSizePaperName", &Settings::fixedPageSizePaperName},
    {"pageLabelFontName", &Settings::pageLabelFontName},
    {"masterPassword", &Settings::masterPassword},
    {"userPassword", &Settings::userPassword},
};

constexpr Field<Session, QString> kSessionStrings[] = {
    {"autoLinkFormulationPageRanges", &Session::autoLinkFormulationPageRanges},
    {"autoLinkFormula", &Session::autoLinkFormula},
    {"indexPageLinkingSpecialTerm", &Session::indexPageLinkingSpecialTerm},
};

constexpr Field<Settings, QColor> kSettingsColors[] = {
    {"paperColor", &Settings::paperColor},
    {"bleedMarkColor", &Settings::bleedMarkColor},
    {"trimMarkColor", &Settings::trimMarkColor},
    {"registrationMarkColor", &Settings::registrationMarkColor},
    {"pageBorderColor", &Settings::pageBorderColor},
    {"slotBorderColor", &Settings::slotBorderColor},
};

// Lists have a table of their own because they are converted on the way out by colorList and
// checked element by element on the way back by decodeColorList.
constexpr Field<Settings, QList<QColor>> kSettingsColorLists[] = {
    {"colorBarColors", &Settings::colorBarColors},
    {"grayBarColors", &Settings::grayBarColors},
};

constexpr Field<Settings, QSizeF> kSettingsSizes[] = {
    {"fixedPageSize", &Settings::fixedPageSize},
    {"sheetSize", &Settings::sheetSize},
};

constexpr Field<Settings, QRectF> kSettingsRects[] = {
    {"sheetMarginsOdd", &Settings::sheetMarginsOdd},
    {"sheetMarginsEven", &Settings::sheetMarginsEven},
};

// The persistent flags under their keys, in the order of OVPersistentFlag.
constexpr const char *kFlagKeys[] = {
    "drawsPageBorders", "drawsSlotBorders", "drawsBleedMarks", "drawsTrimMarks", "drawsCenterTrimMarks",
    "drawsCenterBleedMarks", "bleedMarksManual", "trimMarksManual", "forcesInnerBleedMarks",
    "forcesInnerTrimMarks", "drawsRegistrationMarks", "fillsRegistrationMarksInnerCircle", "sheetOrientation",
    "sheetDisplayMode", "displaysContinuous", "mirrorPrint", "sheetSizeFixed", "linkMode", "showDisplayBoxes",
    "drawsColorsBar", "drawsGraysBar", "pageLabelMode", "basesMarksOnSlotBounds"};
// Catches a flag added without a key or a key without a flag. It compares counts only, so the
// order has to be kept by hand: a swapped pair would store each flag under the other's key.
static_assert(std::size(kFlagKeys) == size_t(OVPersistentFlag::Count));

const QString kFileVersion = QStringLiteral("FileVersion");
const QString kDisplayBox = QStringLiteral("documentDisplayBox");
const QString kImpositionMode = QStringLiteral("impositionMode");
const QString kManualSlotFitScale = QStringLiteral("manualSlotFitScale");
const QString kWatermarks = QStringLiteral("watermarks");
const QString kInterestingRects = QStringLiteral("outlineGenerationInterestingRects");
const QString kSpecialTerms = QStringLiteral("outlineGenerationSpecialTerms");
const QString kSaveCount = QStringLiteral("saveCount");
// Holds the session's restoredScaleFactor. The savedScaleFactor row in kSessionFloats is a
// separate value under its own key.
const QString kViewScale = QStringLiteral("pdfViewScaleFactor");
const QString kHorizontalScroll = QStringLiteral("horizontalScroll");
const QString kVerticalScroll = QStringLiteral("verticalScroll");
const QString kWindowFrame = QStringLiteral("windowFrame");
const QString kTemplate = QStringLiteral("activeImpositionTemplate");

QString key(const char *name)
{
    return QLatin1String(name);
}

// The index counts from 0, so the fifth page of the master is kept under "sourcePageData:4". The
// key names a position, not a page: the archive fits only a master with its pages in the same
// order.
QString pageRecordKey(int index)
{
    return QStringLiteral("sourcePageData:%1").arg(index);
}

// Ends the reading by throwing, which is why the callers go on without a return or an else after
// it.
[[noreturn]] void damaged(const QString &key)
{
    throw ArchiveError(QCoreApplication::translate("Localizable", "The setting “%1” is damaged.").arg(key));
}

// Reads a value that was written as int from an unsigned member. A negative number is refused
// because the cast would turn it into a huge one: -1 would become 4294967295.
unsigned decodeUnsigned(KeyedUnarchiver &unarchiver, const QString &key)
{
    const qint64 value = unarchiver.decodeInt64ForKey(key);
    // The value is read as 64 bits so that one too large for an int is seen here instead of being
    // cut to fit.
    if (value < 0 || value > std::numeric_limits<int>::max())
        damaged(key);
    return unsigned(value);
}

// Wraps each colour in a variant of exactly the type QColor, which decodeColorList insists on.
QVariantList colorList(const QList<QColor> &colors)
{
    QVariantList list;
    for (const QColor &color : colors)
        list.append(color);
    return list;
}

QList<QColor> decodeColorList(KeyedUnarchiver &unarchiver, const QString &key)
{
    QList<QColor> colors;
    for (const QVariant &element : unarchiver.decodeArrayForKey(key)) {
        // QVariant::value would convert another type or give an invalid colour without a word, so
        // the type is compared first. One wrong element refuses the whole list.
        if (element.metaType() != QMetaType::fromType<QColor>())
            damaged(key);
        colors.append(element.value<QColor>());
    }
    return colors;
}

// Writes one record for each page the master gives. The save count handed to the records is at
// least 1: a document with count 0 records its pages with 1, one with count 3 records them with 3.
void archivePages(const DocumentParts &document, KeyedArchiver &archiver)
{
    const OVPDFDocument &master = document.masterPDFDocument();
    // The master is written with each page's first rotation and boxes as
    // they are, not turned upright nor moved to the origin, so every record
    // describes its page relative to those, as records do once a package
    // was saved.
    const unsigned recordedSaveCount = std::max(1u, document.session().saveCount);
    master.readGeometryOfEveryPage();
    for (int index = 0; index < master.pageCount(); ++index) {
        const auto page = master.orvelPageAtIndex(index);
        // A page that cannot be had gets no record, and the pages after it keep their own index in
        // their keys.
        if (!page)
            continue;
        auto record = std::make_shared<OVPersistentPageState>();
        record->copySettingsFromPageSaveCount(*page, recordedSaveCount);
        archiver.encodeObjectForKey(record, pageRecordKey(index));
    }
}

// Goes by the pages of the master, not by the records, so a record beyond the last page is not
// looked at. A page without a record keeps the settings it has.
void restorePages(PDFOrvelDocument &document, KeyedUnarchiver &unarchiver)
{
    OVPDFDocument &master = document.masterPDFDocument();
    for (int index = 0; index < master.pageCount(); ++index) {
        const auto record = unarchiver.decodeObjectOfClassForKey<OVPersistentPageState>(pageRecordKey(index));
        const auto page = master.orvelPageAtIndex(index);
        if (record && page)
            record->copySettingsToPage(*page);
    }
}

// Writes every table row whatever its value, so restoreFields can tell a stored 0 or false from a
// key that is not there. Only the special terms are left out when empty. What fits no table
// follows the loops: the slot scale, the flags, the rects and the terms.
void archiveFields(const Settings &settings, const Session &session, KeyedArchiver &archiver)
{
    for (const auto &field : kSettingsFloats)
        archiver.encodeFloatForKey(settings.*field.member, key(field.key));
    for (const auto &field : kSessionFloats)
        archiver.encodeFloatForKey(session.*field.member, key(field.key));
    for (const auto &field : kSettingsInts)
        archiver.encodeIntForKey(settings.*field.member, key(field.key));
    for (const auto &field : kSettingsUnsigneds)
        archiver.encodeIntForKey(int(settings.*field.member), key(field.key));
    for (const auto &field : kSessionInts)
        archiver.encodeIntForKey(session.*field.member, key(field.key));
    for (const auto &field : kSessionUnsigneds)
        archiver.encodeIntForKey(int(session.*field.member), key(field.key));
    for (const auto &field : kSettingsBools)
        archiver.encodeBoolForKey(settings.*field.member, key(field.key));
    for (const auto &field : kSessionBools)
        archiver.encodeBoolForKey(session.*field.member, key(field.key));
    for (const auto &field : kSettingsStrings)
        archiver.encodeStringForKey(settings.*field.member, key(field.key));
    for (const auto &field : kSessionStrings)
        archiver.encodeStringForKey(session.*field.member, key(field.key));
    for (const auto &field : kSettingsColors)
        archiver.encodeObjectForKey(settings.*field.member, key(field.key));
    // Converted first, because the array is stored as a list of variants.
    for (const auto &field : kSettingsColorLists)
        archiver.encodeObjectForKey(colorList(settings.*field.member), key(field.key));
    for (const auto &field : kSettingsSizes)
        archiver.encodeSizeForKey(settings.*field.member, key(field.key));
    for (const auto &field : kSettingsRects)
        archiver.encodeRectForKey(settings.*field.member, key(field.key));
    archiver.encodePointForKey(settings.manualSlotFitScale, kManualSlotFitScale);
    for (size_t flag = 0; flag < std::size(kFlagKeys); ++flag) {
        // The flags are packed in one object and read by number; the number is also the index into
        // kFlagKeys and OVPersistentFlagWidths.
        const unsigned value = settings.flags.value(OVPersistentFlag(flag));
        // A flag one bit wide is stored as a bool, a wider one as an int: width 1 with value 1
        // gives true, width 2 with value 2 gives 2. restoreFields chooses by the same widths, so
        // widening a flag from one bit changes the type expected under its key.
        if (OVPersistentFlagWidths[flag] == 1)
            archiver.encodeBoolForKey(value != 0, key(kFlagKeys[flag]));
        else
            archiver.encodeIntForKey(int(value), key(kFlagKeys[flag]));
    }
    // Rects go in as strings, one for each rect. The array is written even when empty, so that
    // restoring it clears the session's list.
    QVariantList rects;
    for (const QRectF &rect : session.outlineGenerationInterestingRects)
        rects.append(stringFromRect(rect));
    archiver.encodeObjectForKey(rects, kInterestingRects);
    // With no terms the key is left out, and restoring then leaves the session's terms alone.
    if (!session.outlineGenerationSpecialTerms.isEmpty()) {
        QVariantList terms;
        for (const auto &term : session.outlineGenerationSpecialTerms)
            terms.append(KeyedArchiver::objectVariant(term));
        archiver.encodeObjectForKey(terms, kSpecialTerms);
    }
}

// Reads the fields the archive holds; the others keep their values.
void restoreFields(Settings &settings, Session &session, KeyedUnarchiver &unarchiver)
{
    // Asked before each decode in the tables and for the flags, so that an absent key is never
    // decoded over a value already there.
    const auto has = [&unarchiver](const char *name) { return unarchiver.containsValueForKey(key(name)); };
    for (const auto &field : kSettingsFloats)
        if (has(field.key))
            settings.*field.member = unarchiver.decodeFloatForKey(key(field.key));
    for (const auto &field : kSessionFloats)
        if (has(field.key))
            session.*field.member = unarchiver.decodeFloatForKey(key(field.key));
    for (const auto &field : kSettingsInts)
        if (has(field.key))
            settings.*field.member = unarchiver.decodeIntForKey(key(field.key));
    // Goes through decodeUnsigned rather than a plain int decode, so that a negative number throws
    // instead of wrapping round.
    for (const auto &field : kSettingsUnsigneds)
        if (has(field.key))
            settings.*field.member = decodeUnsigned(unarchiver, key(field.key));
    for (const auto &field : kSessionInts)
        if (has(field.key))
            session.*field.member = unarchiver.decodeIntForKey(key(field.key));
    for (const auto &field : kSessionUnsigneds)
        if (has(field.key))
            session.*field.member = decodeUnsigned(unarchiver, key(field.key));
    for (const auto &field : kSettingsBools)
        if (has(field.key))
            settings.*field.member = unarchiver.decodeBoolForKey(key(field.key));
    for (const auto &field : kSessionBools)
        if (has(field.key))
            session.*field.member = unarchiver.decodeBoolForKey(key(field.key));
    for (const auto &field : kSettingsStrings)
        if (has(field.key))
            settings.*field.member = unarchiver.decodeStringForKey(key(field.key));
    for (const auto &field : kSessionStrings)
        if (has(field.key))
            session.*field.member = unarchiver.decodeStringForKey(key(field.key));
    for (const auto &field : kSettingsColors)
        if (has(field.key))
            settings.*field.member = unarchiver.decodeColorForKey(key(field.key));
    for (const auto &field : kSettingsColorLists)
        if (has(field.key))
            settings.*field.member = decodeColorList(unarchiver, key(field.key));
    for (const auto &field : kSettingsSizes)
        if (has(field.key))
            settings.*field.member = unarchiver.decodeSizeForKey(key(field.key));
    for (const auto &field : kSettingsRects)
        if (has(field.key))
            settings.*field.member = unarchiver.decodeRectForKey(key(field.key));
    if (unarchiver.containsValueForKey(kManualSlotFitScale))
        settings.manualSlotFitScale = unarchiver.decodePointForKey(kManualSlotFitScale);
    // Each flag is looked up by itself, so an archive holding some of them changes just those.
    for (size_t flag = 0; flag < std::size(kFlagKeys); ++flag) {
        if (!has(kFlagKeys[flag]))
            continue;
        // Has to mirror the choice made in archiveFields. A bool becomes 0 or 1 here, and a wider
        // flag is checked for its sign and size on the way.
        const unsigned value = OVPersistentFlagWidths[flag] == 1
                                   ? unsigned(unarchiver.decodeBoolForKey(key(kFlagKeys[flag])))
                                   : decodeUnsigned(unarchiver, key(kFlagKeys[flag]));
        settings.flags.setValue(OVPersistentFlag(flag), value);
    }
    if (unarchiver.containsValueForKey(kInterestingRects)) {
        // Emptied first, so that the archived rects replace the present ones instead of being
        // added to them.
        session.outlineGenerationInterestingRects.clear();
        for (const QVariant &element : unarchiver.decodeArrayForKey(kInterestingRects)) {
            // toString would turn another type into some text or none, and the rect read from that
            // would be wrong without notice.
            if (element.metaType() != QMetaType::fromType<QString>())
                damaged(kInterestingRects);
            session.outlineGenerationInterestingRects.append(rectFromString(element.toString()));
        }
    }
    if (unarchiver.containsValueForKey(kSpecialTerms)) {
        // The unarchiver is asked for elements of this one class; the list is then replaced as a
        // whole.
        const auto terms = unarchiver.decodeArrayOfClassForKey<OVOutlineGenerationSpecialTerm>(kSpecialTerms);
        session.outlineGenerationSpecialTerms = {terms.begin(), terms.end()};
    }
}

// Writes the view's place and size from the session's restored members, not from a window, so
// those must be up to date before a save. The scroll position is split into two floats, each under
// its own key.
void archiveView(const DocumentParts &document, KeyedArchiver &archiver)
{
    const Session &session = document.session();
    // 0: the view scales the pages to fit.
    archiver.encodeFloatForKey(session.restoredScaleFactor, kViewScale);
    archiver.encodeFloatForKey(float(session.restoredScrollPosition.x()), kHorizontalScroll);
    archiver.encodeFloatForKey(float(session.restoredScrollPosition.y()), kVerticalScroll);
    archiver.encodeRectForKey(session.restoredWindowFrame, kWindowFrame);
}

// Puts the stored view into the session and, for the scale, also into the view state. A key that
// is missing leaves its value as it is.
void restoreView(PDFOrvelDocument &document, KeyedUnarchiver &unarchiver)
{
    Session &session = document.session();
    if (unarchiver.containsValueForKey(kViewScale)) {
        session.restoredScaleFactor = unarchiver.decodeFloatForKey(kViewScale);
        // The window zooms to it when it opens.
        if (session.restoredScaleFactor > 0)
            document.viewState().setEditingViewScaleFactor(session.restoredScaleFactor);
    }
    // The two coordinates are tested apart, so one of them alone moves the view along one axis
    // only.
    if (unarchiver.containsValueForKey(kHorizontalScroll))
        session.restoredScrollPosition.setX(unarchiver.decodeFloatForKey(kHorizontalScroll));
    if (unarchiver.containsValueForKey(kVerticalScroll))
        session.restoredScrollPosition.setY(unarchiver.decodeFloatForKey(kVerticalScroll));
    if (unarchiver.containsValueForKey(kWindowFrame))
        session.restoredWindowFrame = unarchiver.decodeRectForKey(kWindowFrame);
}

} // namespace

namespace PDFOrvelDocumentArchive {

// Builds the whole state in memory and returns its bytes; the document is only read. Two counts
// are involved: with a save count of 2, the page records are made with 2 while the archive stores
// 3. The document's own count is not raised here.
QByteArray archivedDocumentState(const DocumentParts &document)
{
    KeyedArchiver archiver;
    archiver.encodeIntForKey(PDFOrvelPackage::FileVersion, kFileVersion);
    archiver.encodeIntForKey(int(document.displayBox()), kDisplayBox);
    archiver.encodeIntForKey(document.impositionMode(), kImpositionMode);
    archiveFields(document.settings(), document.session(), archiver);
    QVariantList watermarks;
    // Kept in the document's order, which is also the order setWatermarks receives them in when
    // the array is restored.
    for (const auto &watermark : document.watermarks())
        watermarks.append(KeyedArchiver::objectVariant(watermark));
    archiver.encodeObjectForKey(watermarks, kWatermarks);
    // The count the document will have once this package is opened again.
    archiver.encodeIntForKey(int(document.session().saveCount + 1), kSaveCount);
    archivePages(document, archiver);
    archiveView(document, archiver);
    // The mode above is written in any case, the template only while imposition is on and one is
    // active. An archive may therefore hold a mode other than 0 without a template, which
    // restoreDocumentState allows for.
    if (document.impositionMode() != 0 && document.activeImpositionTemplate())
        archiver.encodeObjectForKey(document.activeImpositionTemplate(), kTemplate);
    return archiver.encodedData();
}

// Fills the document from the archive and answers which imposition to use. An ArchiveError thrown
// on the way leaves what was read before it already set, so a caller that catches one holds a
// partly restored document.
OVImpositionTemplateMatching::Choice restoreDocumentState(PDFOrvelDocument &document, KeyedUnarchiver &unarchiver)
{
    restorePages(document, unarchiver);
    if (unarchiver.containsValueForKey(kDisplayBox))
        document.setDisplayBox(unarchiver.decodeIntForKey(kDisplayBox));
    // Settings and session are changed in place through these references, so a field the archive
    // lacks keeps the document's present value.
    restoreFields(document.settings(), document.session(), unarchiver);
    if (unarchiver.containsValueForKey(kWatermarks))
        document.setWatermarks(unarchiver.decodeArrayOfClassForKey<OVWatermark>(kWatermarks));
    // Taken as stored, since the archive already holds the count raised by one.
    if (unarchiver.containsValueForKey(kSaveCount))
        document.session().saveCount = decodeUnsigned(unarchiver, kSaveCount);
    restoreView(document, unarchiver);
    // Without a stored mode the document keeps the one it has, and no template is named.
    if (!unarchiver.containsValueForKey(kImpositionMode))
        return {document.impositionMode(), nullptr};
    const int archivedMode = unarchiver.decodeIntForKey(kImpositionMode);
    // Mode 0 is the one for which no template is written, so none is looked for and a default
    // choice is returned.
    if (archivedMode == 0)
        return {};
    const auto archived = unarchiver.decodeObjectOfClassForKey<OVImpositionTemplate>(kTemplate);
    // With no template stored, or no imposer to compare it with, the mode is handed back alone.
    if (!archived || !document.imposer())
        return {archivedMode, nullptr};
    // Here both sides are at hand: the archived template with its mode, and the document's
    // imposer. The document's prompt goes along for the choice.
    return OVImpositionTemplateMatching::choose(archived, archivedMode, *document.imposer(), document.prompt());
}

} // namespace PDFOrvelDocumentArchive
