/*
 * Checks that a package's archive survives reading and saving. In the first test a value derived
 * for each row of a key table goes into a package written by hand, which is read into a document,
 * saved as a second package and decoded from there; the second test uses the same table to compare
 * two saved archives. The later tests save documents built in memory and look at the save count,
 * the imposition template, the display box and the outline's special terms. Each test keeps its
 * packages in a QTemporaryDir of its own, which has to stay in scope while their paths are used.
 */
#include "PackageTestSupport.h"

#include "document/OVOutlineGenerationSpecialTerm.h"
#include "document/PDFOrvelDocument.h"
#include "foundation/OVDefaultsKeys.h"
#include "platform/core/GeometryStrings.h"
#include "platform/core/KeyedArchiver.h"
#include "storage/PDFOrvelDocumentSaving.h"
#include "storage/PDFOrvelPackageReader.h"

#include <QTemporaryDir>

namespace {

// Selects the archiver calls for a key and the shape of its test value. distinctValue, encode and
// decode each switch over it without a default, so a new kind needs a case in all three; until
// then encode would write nothing for it and the other two would return an empty QVariant.
enum class Kind { Int, Float, Bool, Size, Rect, Point, String, Color, Colors, RectStrings };

// One row of kKeys. The kind has to agree with the type the package uses for the key, because the
// tests write and read the archive by it.
struct ArchivedKey
{
    // Spelled as in the archive and kept to ASCII, since encode and decode turn it into a QString
    // through QLatin1String. Failures print it too.
    const char *name;
    Kind kind;
};

// Every key the package keeps of a document, but for its objects (pages,
// watermarks, the imposition template) and its counts.
const ArchivedKey kKeys[] = {
    {"documentDisplayBox", Kind::Int}, {"savedScaleFactor", Kind::Float}, {"pageSizingMode", Kind::Int},
    {"mediaBoxAlignment", Kind::Int}, {"fixedPageSize", Kind::Size}, {"fixedPageSizePaperName", Kind::String},
    {"pageSizingScaleContents", Kind::Bool}, {"pageSizingContentScalingProportionate", Kind::Bool},
    {"sheetSize", Kind::Size}, {"sheetMarginsOdd", Kind::Rect}, {"sheetMarginsEven", Kind::Rect},
    {"paperColor", Kind::Color}, {"bleedMarkColor", Kind::Color}, {"trimMarkColor", Kind::Color},
    {"registrationMarkColor", Kind::Color}, {"sheetsPerSignature", Kind::Int}, {"colorBarColors", Kind::Colors},
    {"grayBarColors", Kind::Colors}, {"pageBorderWidth", Kind::Float}, {"pageBorderColor", Kind::Color},
    {"slotBorderWidth", Kind::Float}, {"slotBorderColor", Kind::Color}, {"slotPageFit", Kind::Int},
    {"slotPageAlignment", Kind::Int}, {"manualSlotFitScale", Kind::Point}, {"creepAmount", Kind::Float},
    {"tintBarSquareSize", Kind::Float}, {"tintBarMarkGap", Kind::Float}, {"tintBarPageGap", Kind::Float},
    {"finishingMarksLineWidth", Kind::Float}, {"bleedMarkHorizontalLength", Kind::Float},
    {"bleedMarkVerticalLength", Kind::Float}, {"bleedMarkHorizontalGap", Kind::Float},
    {"bleedMarkVerticalGap", Kind::Float}, {"bleedMarkHorizontalInset", Kind::Float},
    {"bleedMarkVerticalInset", Kind::Float}, {"trimMarkHorizontalLength", Kind::Float},
    {"trimMarkVerticalLength", Kind::Float}, {"trimMarkHorizontalGap", Kind::Float},
    {"trimMarkVerticalGap", Kind::Float}, {"trimMarkHorizontalInset", Kind::Float},
    {"trimMarkVerticalInset", Kind::Float}, {"registrationMarkInnerCircleDiameter", Kind::Float},
    {"registrationMarkOuterCircleDiameter", Kind::Float}, {"registrationMarkCrosshairLength", Kind::Float},
    {"registrationMarkPageGap", Kind::Float}, {"registrationMarkTrimMarkGap", Kind::Float},
    {"drawnRegistrationMarks", Kind::Int}, {"pageLabelEvenPagesJustification", Kind::Int},
    {"pageLabelOddPagesJustification", Kind::Int}, {"pageLabelHorizontalMargin", Kind::Float},
    {"pageLabelVerticalMargin", Kind::Float}, {"pageLabelOpacity", Kind::Float},
    {"pageLabelFontName", Kind::String}, {"pageLabelFontSize", Kind::Float}, {"drawsPageBorders", Kind::Bool},
    {"drawsSlotBorders", Kind::Bool}, {"drawsBleedMarks", Kind::Bool}, {"drawsTrimMarks", Kind::Bool},
    {"drawsCenterTrimMarks", Kind::Bool}, {"drawsCenterBleedMarks", Kind::Bool}, {"bleedMarksManual", Kind::Bool},
    {"trimMarksManual", Kind::Bool}, {"forcesInnerBleedMarks", Kind::Bool}, {"forcesInnerTrimMarks", Kind::Bool},
    {"drawsRegistrationMarks", Kind::Bool}, {"fillsRegistrationMarksInnerCircle", Kind::Bool},
    {"sheetOrientation", Kind::Int}, {"sheetDisplayMode", Kind::Bool}, {"displaysContinuous", Kind::Bool},
    {"mirrorPrint", Kind::Bool}, {"sheetSizeFixed", Kind::Bool}, {"linkMode", Kind::Bool},
    {"showDisplayBoxes", Kind::Int}, {"drawsColorsBar", Kind::Bool}, {"drawsGraysBar", Kind::Bool},
    {"pageLabelMode", Kind::Int}, {"basesMarksOnSlotBounds", Kind::Bool}, {"masterPassword", Kind::String},
    {"userPassword", Kind::String}, {"disallowsPrinting", Kind::Bool}, {"disallowsCopying", Kind::Bool},
    {"mainSplitterPosition", Kind::Float}, {"outlineSplitterPosition", Kind::Float},
    {"outlineGenerationStartIndex", Kind::Int}, {"outlineGenerationEndIndex", Kind::Int},
    {"outlineGenerationIndentationStyle", Kind::Int}, {"outlineGenerationPageIndexLocation", Kind::Int},
    {"guessOutlineTargetPoints", Kind::Bool}, {"outlineGenerationLinkHeightInset", Kind::Float},
    {"evenPagesOffset", Kind::Float}, {"linkWholeMatch", Kind::Bool},
    {"autoLinkFormulationPageRanges", Kind::String}, {"autoLinkFormula", Kind::String},
    {"autoLinkCaptureOrder", Kind::Int}, {"indexPageLinkingSpecialTerm", Kind::String},
    {"outlineGenerationInterestingRects", Kind::RectStrings}, {"pdfViewScaleFactor", Kind::Float},
    {"horizontalScroll", Kind::Float}, {"verticalScroll", Kind::Float}, {"displayMode", Kind::Int},
    {"displaysPageBreaks", Kind::Bool}, {"displaysAsBook", Kind::Bool}, {"windowFrame", Kind::Rect},
    {"selectedListView", Kind::Int},
};

// A value of its own for each key; the two variants differ in every key, so
// that a key read back as some default shows in one of them at least.
// Integers stay within 1 to 3, which every flag field holds.
QVariant distinctValue(const ArchivedKey &key, int index, int variant)
{
    // Halves are exact in binary, so these numbers pass through single precision unchanged:
    // position 1 gets 1.5 in variant 0 and 101.5 in variant 1. Inserting a row shifts the values
    // of the rows after it, which does no harm, as the archive and the expectation are both
    // computed from the position.
    const double number = index + 0.5 + 100 * variant;
    switch (key.kind) {
    case Kind::Int:
        // Neighbouring integers differ as well: positions 2 and 3 give 3 and 1 in variant 0, then
        // 1 and 2 in variant 1.
        return (index + variant) % 3 + 1;
    case Kind::Float:
        return float(number);
    case Kind::Bool:
        // Position 6 is true in variant 0 and false in variant 1, so whichever of the two is the
        // default, the other variant exposes a key that was not read.
        return (index + variant) % 2 == 0;
    case Kind::Size:
        return QSizeF(number, number + 1);
    case Kind::Rect:
        // Four different parts, 9.5, 10.5, 11.5 and 12.5 at position 9, so that a mix-up of origin
        // and size, or of width and height, shows.
        return QRectF(number, number + 1, number + 2, number + 3);
    case Kind::Point:
        // Opposite signs tell the axes apart: position 24 gives (24.5, -24.5).
        return QPointF(number, -number);
    case Kind::String:
        // The dash lies outside Latin-1, so text narrowed to that encoding on the way would no
        // longer compare equal.
        return QStringLiteral("%1 %2 – ünïcode").arg(QLatin1String(key.name)).arg(variant);
    case Kind::Color:
        // Position 11 gives (22, 0, 50) and then (22, 100, 50). Red is twice the position and must
        // not pass 255, so a single colour has to stand at position 127 or before.
        return QColor(index * 2, 100 * variant, 50);
    case Kind::Colors:
        // Both elements change with the variant: position 16 gives (16, 0, 3) and (4, 5, 6), then
        // (16, 1, 3) and (4, 5, 7). A list cut short or reordered fails too.
        return QVariantList{QColor(index, variant, 3), QColor(4, 5, 6 + variant)};
    case Kind::RectStrings:
        // The rectangles are archived as strings. The number is the first part of one and the last
        // part of the other, so both elements depend on the key and the variant.
        return QVariantList{stringFromRect(QRectF(number, 2, 3, 4)), stringFromRect(QRectF(5, 6, 7, number))};
    }
    return {};
}

// Expects a value that distinctValue made for the same key: QVariant's conversions return a
// default value, not an error, for a type they cannot convert.
void encode(KeyedArchiver &archiver, const ArchivedKey &key, const QVariant &value)
{
    const QString name = QLatin1String(key.name);
    switch (key.kind) {
    case Kind::Int:
        return archiver.encodeIntForKey(value.toInt(), name);
    case Kind::Float:
        return archiver.encodeFloatForKey(value.toFloat(), name);
    case Kind::Bool:
        return archiver.encodeBoolForKey(value.toBool(), name);
    case Kind::Size:
        return archiver.encodeSizeForKey(value.toSizeF(), name);
    case Kind::Rect:
        return archiver.encodeRectForKey(value.toRectF(), name);
    case Kind::Point:
        return archiver.encodePointForKey(value.toPointF(), name);
    case Kind::String:
        return archiver.encodeStringForKey(value.toString(), name);
    // These go in as plain objects through one call, but decode takes them out by two: a colour by
    // decodeColorForKey, the lists by decodeArrayForKey.
    case Kind::Color:
    case Kind::Colors:
    case Kind::RectStrings:
        return archiver.encodeObjectForKey(value, name);
    }
}

// Mirrors encode and wraps each result in a QVariant, so that a single EXPECT_EQ can compare keys
// of every kind.
QVariant decode(KeyedUnarchiver &unarchiver, const ArchivedKey &key)
{
    const QString name = QLatin1String(key.name);
    switch (key.kind) {
    case Kind::Int:
        return unarchiver.decodeIntForKey(name);
    case Kind::Float:
        return unarchiver.decodeFloatForKey(name);
    case Kind::Bool:
        return unarchiver.decodeBoolForKey(name);
    case Kind::Size:
        return unarchiver.decodeSizeForKey(name);
    case Kind::Rect:
        return unarchiver.decodeRectForKey(name);
    case Kind::Point:
        return unarchiver.decodePointForKey(name);
    case Kind::String:
        return unarchiver.decodeStringForKey(name);
    case Kind::Color:
        return unarchiver.decodeColorForKey(name);
    case Kind::Colors:
    case Kind::RectStrings:
        return unarchiver.decodeArrayForKey(name);
    }
    return {};
}

// A package as another save made it: archive and master written as given.
QString handMadePackage(const QTemporaryDir &dir, const QByteArray &archive, int pageCount = 2)
{
    // The name is fixed, so a second call with the same directory would overwrite the first
    // package.
    const QString path = dir.filePath(QStringLiteral("Made.pdfw"));
    QDir().mkpath(path);
    QFile archiveFile(QDir(path).filePath(PDFOrvelPackage::ArchiveName));
    // EXPECT and not ASSERT, because the fatal form can only be used in a function that returns
    // void.
    EXPECT_TRUE(archiveFile.open(QIODevice::WriteOnly));
    archiveFile.write(archive);
    QFile master(QDir(path).filePath(PDFOrvelPackage::MasterName));
    EXPECT_TRUE(master.open(QIODevice::WriteOnly));
    master.write(PDFFixtures::textPDF(pageCount));
    // The two QFile destructors close and flush the files on return, so the caller can read the
    // package at once.
    return path;
}

// The parameter is the variant passed to distinctValue.
class PackageArchiveKeys : public testing::TestWithParam<int>
{
};

TEST_P(PackageArchiveKeys, EveryKeyReadIsWrittenAgainAsItWas)
{
    const int variant = GetParam();
    KeyedArchiver archiver;
    // Written apart from the loop, as the version is not a row of kKeys.
    archiver.encodeIntForKey(PDFOrvelPackage::FileVersion, QStringLiteral("FileVersion"));
    for (int index = 0; index < int(std::size(kKeys)); ++index)
        encode(archiver, kKeys[index], distinctValue(kKeys[index], index, variant));
    QTemporaryDir dir;
    const QString made = handMadePackage(dir, archiver.encodedData());

    PackageTestDocument opened(0);
    QString error;
    ASSERT_TRUE(readPackage(made, opened.held.whole(), &error)) << error.toStdString();
    const QString saved = dir.filePath(QStringLiteral("Saved.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(opened.held.whole(), saved, OVSaveOperation::Save, &error))
        << error.toStdString();

    // Decodes the package that was saved, not the one made by hand: a key counts only if the
    // reader took it in and the writer put it out again.
    KeyedUnarchiver unarchiver(packageEntry(saved, PDFOrvelPackage::ArchiveName));
    // Compared with a literal and not with PDFOrvelPackage::FileVersion, so that a change of the
    // version written by a save has to be acknowledged here.
    EXPECT_EQ(unarchiver.decodeIntForKey(QStringLiteral("FileVersion")), 17);
    for (int index = 0; index < int(std::size(kKeys)); ++index)
        EXPECT_EQ(decode(unarchiver, kKeys[index]), distinctValue(kKeys[index], index, variant)) << kKeys[index].name;
}

// Both variants are needed: with 0 alone, a boolean at an even position whose default is true
// would pass without being read.
INSTANTIATE_TEST_SUITE_P(Variants, PackageArchiveKeys, testing::Values(0, 1));

// Reads an archive that holds nothing but its version, then compares what the document saves with
// what an untouched document saves. Going through two saves lets the comparison use kKeys and
// decode, with no default value spelled out here.
TEST(PackageArchiveMissingKeys, LeaveTheDocumentsDefaults)
{
    KeyedArchiver archiver;
    archiver.encodeIntForKey(PDFOrvelPackage::FileVersion, QStringLiteral("FileVersion"));
    QTemporaryDir dir;
    const QString made = handMadePackage(dir, archiver.encodedData());

    PackageTestDocument opened(0), fresh(2);
    ASSERT_TRUE(readPackage(made, opened.held.whole()));
    const QString fromOpened = dir.filePath(QStringLiteral("Opened.pdfw"));
    const QString fromFresh = dir.filePath(QStringLiteral("Fresh.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(opened.held.whole(), fromOpened, OVSaveOperation::Save));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(fresh.held.whole(), fromFresh, OVSaveOperation::Save));

    KeyedUnarchiver openedKeys(packageEntry(fromOpened, PDFOrvelPackage::ArchiveName));
    KeyedUnarchiver freshKeys(packageEntry(fromFresh, PDFOrvelPackage::ArchiveName));
    // Both sides come from the same writer, so a difference can only stem from what reading the
    // bare archive did to the document.
    for (const ArchivedKey &key : kKeys)
        EXPECT_EQ(decode(openedKeys, key), decode(freshKeys, key)) << key.name;
    // With no saveCount key the count stays at 0, whereas a package that has been saved once
    // reopens with 1, as CountsReopeningsNotSaves shows.
    EXPECT_EQ(opened.held.whole().saveCount(), 0u);
    EXPECT_EQ(opened.document.impositionMode(), 0);
}

// A save writes the document's count plus one but leaves the count in memory alone; reading takes
// over the archived number. Two saves in one session therefore both write 1, reopening gives 1,
// and the next save writes 2.
TEST(PackageArchiveSaveCount, CountsReopeningsNotSaves)
{
    PackageTestDocument document;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Counted.pdfw"));
    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save));
        EXPECT_EQ(archivedInt(path, QStringLiteral("saveCount")), 1);
        EXPECT_EQ(document.held.whole().saveCount(), 0u);
    }
    PackageTestDocument reopened(0);
    ASSERT_TRUE(readPackage(path, reopened.held.whole()));
    EXPECT_EQ(reopened.held.whole().saveCount(), 1u);
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(reopened.held.whole(), path, OVSaveOperation::Save));
    EXPECT_EQ(archivedInt(path, QStringLiteral("saveCount")), 2);
}

// What the reopening side offers, and the mode it should end up in, for a document saved with the
// 2 by 2 grid.
struct TemplateCase
{
    const char *name;
    // The templates known to the imposer that reads the package; their names and order may differ
    // from those of the writer.
    QList<std::shared_ptr<OVImpositionTemplate>> readerTemplates;
    // Modes count the imposer's templates from 1, and 0 means no imposition, so this is a position
    // in the reader's list and not in the writer's.
    int expectedMode;
};

// GoogleTest runs the parameterized tests as Templates/PackageArchiveImposition, so the plain
// TESTs below can share the name without clashing over the fixture class.
class PackageArchiveImposition : public testing::TestWithParam<TemplateCase>
{
};

TEST_P(PackageArchiveImposition, ReopensWithTheEquivalentTemplate)
{
    FakeImposer writerImposer;
    writerImposer.templates = {grid("2-up", 1, 2), grid("4-up", 2, 2)};
    TestDefaults defaults;
    // The documents here are built without PackageTestDocument, so the test makes this call
    // itself, before anything is archived or read.
    allowArchivedClasses();
    PDFOrvelDocument document(defaults.defaults, &writerImposer);
    ASSERT_TRUE(document.masterPDFDocument().loadData(PDFFixtures::textPDF(4)));
    // Selects the second template, "4-up"; the first would be mode 1.
    ASSERT_TRUE(document.setImpositionMode(2));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Imposed.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document, path, OVSaveOperation::Save));

    // A separate imposer, so that the template can only be found by way of the archive. For
    // "RenamedEquivalent" the 2 by 2 grid comes first under another name, and mode 2 of the writer
    // becomes mode 1.
    FakeImposer readerImposer;
    readerImposer.templates = GetParam().readerTemplates;
    PDFOrvelDocument reopened(defaults.defaults, &readerImposer);
    ASSERT_TRUE(readPackage(path, reopened));
    EXPECT_EQ(reopened.impositionMode(), GetParam().expectedMode);
}

// The last argument names each case after its label, which must therefore be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Templates, PackageArchiveImposition,
    testing::Values(TemplateCase{"SameList", {grid("2-up", 1, 2), grid("4-up", 2, 2)}, 2},
                    TemplateCase{"RenamedEquivalent", {grid("Quad", 2, 2), grid("2-up", 1, 2)}, 1},
                    // Opened with no one to ask, the template is imported.
                    TemplateCase{"NoEquivalent", {grid("2-up", 1, 2)}, 2}),
    [](const testing::TestParamInfo<TemplateCase> &info) { return std::string(info.param.name); });

TEST(PackageArchiveImposition, DefaultsImposingNewDocumentsDoNotMaskTheArchivedDisplayBox)
{
    PackageTestDocument saved(2);
    saved.held.whole().setDisplayBox(int(PDFDisplayBox::Trim));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Trim.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(saved.held.whole(), path, OVSaveOperation::Save));

    FakeImposer imposer;
    imposer.templates = {grid("2-up", 1, 2)};
    TestDefaults defaults;
    // Has to be set before the document is constructed, which is when it takes effect.
    defaults.defaults.setObjectForKey(1, OVDefaultsKeys::ImpositionMode);
    PDFOrvelDocument reopened(defaults.defaults, &imposer);
    // Guards the premise: if the new document were not imposed already, the checks after reading
    // would prove nothing.
    ASSERT_EQ(reopened.impositionMode(), 1);
    ASSERT_TRUE(readPackage(path, reopened));
    // The package was saved without imposition, so reading it has to switch off the mode that came
    // from the defaults, and the display box must be the archived one.
    EXPECT_EQ(reopened.impositionMode(), 0);
    EXPECT_EQ(reopened.displayBox(), PDFDisplayBox::Trim);
}

TEST(PackageArchiveImposition, UnimposedDocumentArchivesNoTemplate)
{
    PackageTestDocument document;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Plain.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save));
    KeyedUnarchiver unarchiver(packageEntry(path, PDFOrvelPackage::ArchiveName));
    // Asks for the key's presence, since a decoded empty value could not tell a missing template
    // from one stored as nothing.
    EXPECT_FALSE(unarchiver.containsValueForKey(QStringLiteral("activeImpositionTemplate")));
}

} // namespace

namespace {

TEST(PackageArchiveSpecialTerms, ReopenWithTheirTextAndEveryOption)
{
    PackageTestDocument document;
    // Two terms, to which the test adds a third, so that built-in and custom terms are both
    // archived.
    auto terms = OVOutlineGenerationSpecialTerm::defaultTerms();
    auto own = std::make_shared<OVOutlineGenerationSpecialTerm>();
    own->string = QStringLiteral("Part [IVX]+");
    // Sets four of the nine options and leaves the others at their initial values, so the list
    // compared below mixes the two.
    own->hasPageLabel = own->hideTrailer = own->hasHierarchicalIndex = own->outdent = true;
    terms.append(own);
    document.document.session().outlineGenerationSpecialTerms = terms;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Terms.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document.held.whole(), path, OVSaveOperation::Save));

    PackageTestDocument reopened(0);
    ASSERT_TRUE(readPackage(path, reopened.held.whole()));
    const auto &read = reopened.document.session().outlineGenerationSpecialTerms;
    // Fatal, because the loop below indexes three elements.
    ASSERT_EQ(read.size(), 3);
    // Gathers the flags into one list, so that a single comparison covers them. A flag added to
    // the class is checked only once it is listed here.
    const auto options = [](const OVOutlineGenerationSpecialTerm &term) {
        return QList<bool>{term.hasPageLabel, term.hideTerm, term.hasTrailer, term.hideTrailer,
                           term.hasHierarchicalIndex, term.linkLineToPageItAppearsOn, term.matchCase,
                           term.outdent, term.indentNext};
    };
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(read[index]->string, terms[index]->string);
        EXPECT_EQ(options(*read[index]), options(*terms[index])) << index;
    }
}

} // namespace
