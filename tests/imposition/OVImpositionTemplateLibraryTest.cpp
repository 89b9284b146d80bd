/*
 * Checks how a library of imposition templates is read from property lists, saved to disk, loaded
 * again and added to. The format tests build dictionaries, write them out as XML text and parse
 * that text before templates are made from it, so both directions of the text layer take part. The
 * disk tests each work in a temporary folder, where load() and save() act on the library's own
 * file, on a default library beside it and on a set-aside copy. What a load finds decides what
 * follows: a missing file is made from a default, a damaged one is set aside first, and one that
 * cannot be set aside also blocks saving.
 */
#include "imposition/OVImpositionTemplate.h"
#include "imposition/OVImpositionTemplateFileFormat.h"
#include "imposition/OVImpositionTemplateLibrary.h"
#include "platform/core/XmlPropertyList.h"
#include "support/HostilePropertyLists.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

using Templates = QList<std::shared_ptr<OVImpositionTemplate>>;

// Starts from a one-slot template that reads without trouble, so a test names just the keys it is
// about. The same key given by the test replaces the one here: {"rows", 2} turns the 1 x 1 grid
// into 2 x 1.
QVariantMap templateEntry(const QVariantMap &entries)
{
    QVariantMap dictionary{{QStringLiteral("name"), QStringLiteral("T")},
                           {QStringLiteral("sortID"), 1},
                           {QStringLiteral("rows"), 1},
                           {QStringLiteral("columns"), 1}};
    // Runs after the defaults are in place, because insert() replaces the value of a key already
    // present; the other way round the defaults would win over the test's entries.
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        dictionary.insert(entry.key(), entry.value());
    return dictionary;
}

// An invalid version leaves the key out altogether, which is how a file without a version is
// tested. Text that does not parse gives an empty list, just as a library without templates does,
// so callers check the size before they index.
Templates readLibrary(const QVariantList &impositions, const QVariant &version = QVariant())
{
    QVariantMap root{{QStringLiteral("impositions"), impositions}};
    if (version.isValid())
        root.insert(QStringLiteral("version"), version);
    // Through the file's text, as the application reads it.
    const std::optional<QVariant> read = XmlPropertyList::read(XmlPropertyList::write(root));
    return read ? OVImpositionTemplateFileFormat::templatesFromPropertyList(*read) : Templates();
}

// Gives null when the entry was dropped or the text did not parse; the tests assert on that before
// they use the template.
std::shared_ptr<OVImpositionTemplate> readOne(const QVariantMap &entries, const QVariant &version = QVariant())
{
    const Templates templates = readLibrary({templateEntry(entries)}, version);
    return templates.isEmpty() ? nullptr : templates.first();
}

// Each list and setting gets a value of its own, so that two fields exchanged or one forgotten on
// the way through the file shows up in the comparison. The four boxes, for instance, run on from 9
// to 24 without repeating a number.
std::shared_ptr<OVImpositionTemplate> everyFieldSet()
{
    // The name holds characters outside ASCII as well as & and <, which XML text has to escape; a
    // name written raw would break the file.
    auto full = std::make_shared<OVImpositionTemplate>(QStringLiteral("ID-1"), QStringLiteral("Full «Bogen» & <2>"));
    // The grid is set before the lists, so that there are already 2 x 2 = 4 slots when the
    // four-entry lists arrive.
    full->setRows(2);
    full->setColumns(2);
    full->setPageSequenceFrontSide({8, 1, 0, 6});
    full->setPageSequenceBackSide({2, 7, 5, 4});
    // Negative indexes are included, since a reader that takes digits alone would lose the sign.
    full->setSlotCreepIndexesFrontSide({{1, 0}, {-1, 0}, {2, 1}, {0, 3}});
    full->setSlotCreepIndexesBackSide({{0, 1}, {0, -1}, {1, 2}, {2, 2}});
    OVImpositionSettings &s = full->settings;
    // Fractions such as 595.5 here and 0.1f below would reveal a number cut to a whole one in the
    // file.
    s.sheetSize = QSizeF(842, 595.5);
    s.sheetMarginsEven = QRectF(1, 2, 3, 4);
    s.sheetMarginsOdd = QRectF(5, 6, 7, 8);
    s.sheetThickness = 0.1f;
    s.suggestedSheetsPerSignature = 4;
    s.slotSizeMode = 2;
    s.fixedSlotSize = QSizeF(200.25, 300);
    s.contentFit = 3;
    s.contentScaling = QPointF(0.5, 0.75);
    s.columnGroupingBy = 2;
    s.rowGroupingBy = 1;
    s.horizontalInterGroupGutter = 18;
    s.verticalInterGroupGutter = 9.5f;
    s.alignmentWithinSlot = 7;
    s.cropBoxType = 2;
    s.cropBoxBounds = QRectF(9, 10, 11, 12);
    s.bleedBoxType = 1;
    s.bleedBoxBounds = QRectF(13, 14, 15, 16);
    s.trimBoxType = 2;
    s.trimBoxBounds = QRectF(17, 18, 19, 20);
    s.artBoxType = 1;
    s.artBoxBounds = QRectF(21, 22, 23, 24);
    s.displayBoxForDrawingPages = 1;
    s.pageFrameThickness = 0.5f;
    s.slotFrameThickness = 2;
    full->pageFrameColor = QColor(10, 20, 30);
    // The alpha of 128 beside the opaque page frame colour covers colours that are more than red,
    // green and blue.
    full->slotFrameColor = QColor(200, 100, 50, 128);
    // Goes through the table instead of naming flags, so a flag added to the table is set here
    // too.
    for (const OVImpositionFlagKeys &entry : OVImpositionFlagTable)
        full->setFlag(entry.flag, true);
    OVStepRepeatRule rule;
    // The second range has a length of 0, which has to come back as 0 and must not make the range
    // disappear.
    rule.pageRanges = {{1, 3}, {9, 0}};
    rule.distributionType = OVStepRepeatRule::FillSheets;
    rule.distributionAmount = 2;
    full->stepAndRepeatRules = {rule};
    return full;
}


} // namespace

// One library object saves and a second one, made for the same folder, loads. Nothing kept in
// memory by the first can therefore stand in for a field that the file lacks.
TEST(ImpositionTemplateLibrary, aSavedLibraryReadsBackEveryField)
{
    QTemporaryDir folder;
    OVImpositionTemplateLibrary library(folder.path());
    const auto full = everyFieldSet();
    // Templates come back in the order of their sort IDs, so 1 and 2 settle which one is found at
    // index 0 and which at index 1 further down.
    full->setSortID(1);
    auto plain = std::make_shared<OVImpositionTemplate>();
    plain->setSortID(2);
    library.setTemplates({full, plain});
    QString message;
    // With an empty path the library saves to its own path(), the file examined next.
    ASSERT_TRUE(library.save({}, &message)) << message.toStdString();
    // This is mode 0644: the owner reads and writes, group and others just read. Qt reports the
    // rights of the current user apart from those of the owner, hence the User values beside the
    // Owner ones.
    EXPECT_EQ(QFile::permissions(library.path()),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup
                  | QFile::ReadOther);

    OVImpositionTemplateLibrary reread(folder.path());
    ASSERT_TRUE(reread.load(&message)) << message.toStdString();
    ASSERT_EQ(reread.templates().size(), 2);
    const OVImpositionTemplate &back = *reread.templates()[0];
    // Layout equality passes over name, unique ID, creep and the plate identifier flag, so the
    // lines after this compare those one by one.
    EXPECT_TRUE(back.layoutIsEqualToTemplate(*full));
    EXPECT_EQ(back.name(), full->name());
    EXPECT_EQ(back.uniqueID(), full->uniqueID());
    EXPECT_EQ(back.slotCreepIndexesFrontSide(), full->slotCreepIndexesFrontSide());
    EXPECT_EQ(back.slotCreepIndexesBackSide(), full->slotCreepIndexesBackSide());
    EXPECT_TRUE(back.flag(OVImpositionFlag::drawsCMYKPlateIdentifier));
    EXPECT_TRUE(reread.templates()[1]->layoutIsEqualToTemplate(*plain));
    EXPECT_TRUE(reread.hasTemplateWithUniqueID(plain->uniqueID()));
    // Compares pointers: the lookup hands out the very object held in the list, not a copy of it.
    EXPECT_EQ(reread.templateWithUniqueID(QStringLiteral("ID-1")), reread.templates()[0]);
    EXPECT_EQ(reread.templateWithUniqueID(QStringLiteral("none")), nullptr);
}

// A box holds four side values in a rectangle, and files below version 2.5 have the second and the
// fourth in each other's place. Reading such a file exchanges them for the crop, bleed, trim and
// art boxes.
TEST(ImpositionTemplateLibrary, filesBeforeTwoPointFiveExchangeBottomAndTopOfTheBoxes)
{
    struct Case {
        QVariant version;
        bool exchanged;
    };
    const QString stored = QStringLiteral("{{1, 2}, {3, 4}}");
    // The version is compared part by part: 2.10 counts as newer than 2.5, although both as text
    // and as a decimal number it would come first. A version stored as a number, 2.4, works like
    // the text, and a file without one is read as it stands.
    for (const Case &c : {Case{QStringLiteral("2.4"), true}, Case{QStringLiteral("2.5"), false},
                          Case{QVariant(), false}, Case{QStringLiteral("2.10"), false},
                          Case{QStringLiteral("1.9.3"), true}, Case{2.4, true}, Case{QStringLiteral("3.0"), false}}) {
        const auto read = readOne({{QStringLiteral("cropBoxBounds"), stored},
                                   {QStringLiteral("bleedBoxBounds"), stored},
                                   {QStringLiteral("trimBoxBounds"), stored},
                                   {QStringLiteral("artBoxBounds"), stored},
                                   {QStringLiteral("sheetMarginsOdd"), stored}},
                                  c.version);
        ASSERT_NE(read, nullptr);
        // The stored {{1, 2}, {3, 4}} is x 1, y 2, width 3, height 4. Exchanged, the 2 and the 4
        // trade places, which gives (1, 4, 3, 2).
        const QRectF expected = c.exchanged ? QRectF(1, 4, 3, 2) : QRectF(1, 2, 3, 4);
        const QString version = c.version.toString();
        EXPECT_EQ(read->settings.cropBoxBounds, expected) << version.toStdString();
        EXPECT_EQ(read->settings.bleedBoxBounds, expected) << version.toStdString();
        EXPECT_EQ(read->settings.trimBoxBounds, expected) << version.toStdString();
        EXPECT_EQ(read->settings.artBoxBounds, expected) << version.toStdString();
        // Sheet margins are stored in the same form but are not exchanged, whatever the version.
        EXPECT_EQ(read->settings.sheetMarginsOdd, QRectF(1, 2, 3, 4)) << version.toStdString();
    }
}

TEST(ImpositionTemplateLibrary, creepListsAreFilledToTheGridAndLongerOnesKept)
{
    // Makes the entries {1, 1}, {2, 1}, {3, 1} and so on; the first number tells the entries
    // apart, so a shifted list would be noticed.
    const auto creep = [](int count) {
        QVariantList list;
        for (int i = 0; i < count; ++i)
            list.append(QStringLiteral("{%1, 1}").arg(i + 1));
        return list;
    };
    // The grid has four slots and the front list two entries, so two {0, 0} are added at the end.
    // On the back, "{5}" lacks its second number and reads as {5, 0}, while the empty text still
    // takes up a slot as {0, 0}.
    const auto shortList = readOne({{QStringLiteral("rows"), 2}, {QStringLiteral("columns"), 2},
                                    {QStringLiteral("slotCreepIndexesFrontSide"), creep(2)},
                                    {QStringLiteral("slotCreepIndexesBackSide"), QVariantList{QStringLiteral("{5}"),
                                                                                              QStringLiteral("")}}});
    ASSERT_NE(shortList, nullptr);
    EXPECT_EQ(shortList->slotCreepIndexesFrontSide(), (QList<OVIntegerPoint>{{1, 1}, {2, 1}, {0, 0}, {0, 0}}));
    EXPECT_EQ(shortList->slotCreepIndexesBackSide(), (QList<OVIntegerPoint>{{5, 0}, {0, 0}, {0, 0}, {0, 0}}));
    // Six entries for four slots all stay: reading fills a list up but does not cut it, so code
    // that walks the list cannot take its length for the slot count.
    const auto longList = readOne({{QStringLiteral("rows"), 2}, {QStringLiteral("columns"), 2},
                                   {QStringLiteral("slotCreepIndexesFrontSide"), creep(6)}});
    ASSERT_NE(longList, nullptr);
    EXPECT_EQ(longList->slotCreepIndexesFrontSide().size(), 6);
}

TEST(ImpositionTemplateLibrary, olderKeysAndMissingEntries)
{
    // The older forceInnerMarks is 1 while the newer bleed key says 0, and the flag still ends up
    // set: the older key turns on both inner flags. drawCenterTrimMarks, in contrast, concerns the
    // trim flag alone, so the centre bleed flag stays off.
    const auto older = readOne({{QStringLiteral("forceInnerMarks"), 1},
                                {QStringLiteral("forcesInnerBleedMarks"), 0},
                                {QStringLiteral("drawCenterTrimMarks"), 1},
                                {QStringLiteral("deriveMarksFromSourcePages"), 1},
                                {QStringLiteral("sheetMargins"), QStringLiteral("{{7, 8}, {9, 10}}")},
                                {QStringLiteral("rows"), 2}});
    ASSERT_NE(older, nullptr);
    EXPECT_TRUE(older->flag(OVImpositionFlag::forcesInnerBleedMarks));
    EXPECT_TRUE(older->flag(OVImpositionFlag::forcesInnerTrimMarks));
    EXPECT_TRUE(older->flag(OVImpositionFlag::drawsCenterTrimMarks));
    EXPECT_FALSE(older->flag(OVImpositionFlag::drawsCenterBleedMarks));
    EXPECT_TRUE(older->flag(OVImpositionFlag::derivesMarksFromSourcePages));
    // The single older sheetMargins value goes to the even and the odd sheets alike.
    EXPECT_EQ(older->settings.sheetMarginsEven, QRectF(7, 8, 9, 10));
    EXPECT_EQ(older->settings.sheetMarginsOdd, QRectF(7, 8, 9, 10));
    // No rules key: an empty list; no sequences: every slot empty.
    EXPECT_TRUE(older->stepAndRepeatRules.isEmpty());
    EXPECT_EQ(older->pageSequenceFrontSide(), (QList<int>{0, 0}));
    EXPECT_EQ(older->pageSequenceBackSide(), (QList<int>{0, 0}));
}

// Templates are looked up by unique ID, so two with the same one would hide each other. The first
// in order keeps its ID and the later one gets a new ID that is not empty.
TEST(ImpositionTemplateLibrary, aRepeatedUniqueIDIsReplaced)
{
    const QVariantMap same{{QStringLiteral("uniqueID"), QStringLiteral("SAME")}};
    QVariantMap second = templateEntry(same);
    // Sort ID 2 makes this entry the later one beyond doubt, and so the one whose ID changes.
    second.insert(QStringLiteral("sortID"), 2);
    const Templates templates = readLibrary({templateEntry(same), second});
    ASSERT_EQ(templates.size(), 2);
    EXPECT_EQ(templates[0]->uniqueID(), QStringLiteral("SAME"));
    EXPECT_NE(templates[1]->uniqueID(), QStringLiteral("SAME"));
    EXPECT_FALSE(templates[1]->uniqueID().isEmpty());
}

// Feeds entries with wrong types, extreme numbers and missing parts to the reader. Such an entry
// is not refused as a whole: what can be used is kept, the rest falls back to a default, and the
// lists still cover the grid. An item that is no dictionary is left out.
TEST(ImpositionTemplateLibrary, hostileFilesGiveTemplatesOnly)
{
    // Name and sort ID go in last, so they win over the defaults of templateEntry and over
    // anything in the additional entries.
    const auto named = [](const char *name, const QVariant &sortID, const QVariantMap &more = {}) {
        QVariantMap entry = templateEntry(more);
        entry.insert(QStringLiteral("name"), QString::fromLatin1(name));
        entry.insert(QStringLiteral("sortID"), sortID);
        return entry;
    };
    const Templates templates = readLibrary({
        named("far", 40),
        named("repeated", 1),
        QStringLiteral("not a template"),
        named("first", 1),
        named("zero rows", 0, {{QStringLiteral("rows"), 0}, {QStringLiteral("isStepAndRepeatTemplate"), 1}}),
        named("huge", -5, {{QStringLiteral("columns"), 1000000}, {QStringLiteral("rows"), 1e300}}),
        named("short", 3, {{QStringLiteral("rows"), 2}, {QStringLiteral("pageSequenceFrontSide"), QVariantList{1}},
                           {QStringLiteral("pageSequenceBackSide"), QStringLiteral("(2, 3)")}}),
        named("bad rules", 4,
              {{QStringLiteral("stepAndRepeatRules"),
                QVariantList{7, QStringLiteral("rule"),
                             QVariantMap{{QStringLiteral("ruleType"), 1},
                                         {QStringLiteral("pageRanges"), QVariantList{3, QStringLiteral("{2, 1}")}},
                                         {QStringLiteral("distributionType"), 1.0},
                                         {QStringLiteral("distributionAmount"), QStringLiteral("many")}}}}}),
        named("wrong types", QStringLiteral("two"),
              {{QStringLiteral("sheetSize"), 5}, {QStringLiteral("sheetThickness"), QStringLiteral("thick")},
               {QStringLiteral("pageFrameColor"), QByteArray("not an archive")},
               {QStringLiteral("slotCreepIndexesFrontSide"), QVariantList{QVariantList{1}}}}),
    });
    QStringList names;
    for (const auto &imposition : templates) {
        names.append(imposition->name());
        // Sort IDs are numbered anew from 1 after sorting. The template "far" was stored with 40,
        // comes last of eight and ends up with 8.
        EXPECT_EQ(imposition->sortID(), unsigned(names.size()));
        // At least, not exactly, because longer lists are kept. Code that takes an entry for each
        // slot relies on this minimum, even for the template whose grid was cut to the maximum.
        EXPECT_GE(imposition->pageSequenceFrontSide().size(), qsizetype(imposition->slotCount()));
        EXPECT_GE(imposition->pageSequenceBackSide().size(), qsizetype(imposition->slotCount()));
        EXPECT_GE(imposition->slotCreepIndexesFrontSide().size(), qsizetype(imposition->slotCount()));
    }
    // The stored -5 and the text "two" both sort as 0, together with "zero rows". Equal sort IDs
    // keep the order of the file, which is why "repeated" stays ahead of "first", both at 1.
    EXPECT_EQ(names, (QStringList{QStringLiteral("zero rows"), QStringLiteral("huge"), QStringLiteral("wrong types"),
                                  QStringLiteral("repeated"), QStringLiteral("first"), QStringLiteral("short"),
                                  QStringLiteral("bad rules"), QStringLiteral("far")}));
    // A grid without rows is accepted as it is and not raised to 1; this template is a step and
    // repeat one.
    EXPECT_EQ(templates[0]->rows(), 0u);
    EXPECT_EQ(templates[1]->columns(), OVImpositionTemplate::MaximumGridDimension);
    EXPECT_EQ(templates[1]->rows(), OVImpositionTemplate::MaximumGridDimension);
    // Two rows and one column make two slots. The front list {1} gets a 0 added; the back sequence
    // is a text and not a list, so it counts as missing and both slots are 0.
    EXPECT_EQ(templates[5]->pageSequenceFrontSide(), (QList<int>{1, 0}));
    EXPECT_EQ(templates[5]->pageSequenceBackSide(), (QList<int>{0, 0}));
    // Of the three items in the list just the dictionary becomes a rule. Within it the page range
    // 3 is dropped while "{2, 1}" stays, and the amount "many" reads as 0. Rule type 1 together
    // with distribution type 1 is what makes the rule invalid.
    ASSERT_EQ(templates[6]->stepAndRepeatRules.size(), 1);
    EXPECT_EQ(templates[6]->stepAndRepeatRules[0].pageRanges, (QList<OVPageRange>{{2, 1}}));
    EXPECT_EQ(templates[6]->stepAndRepeatRules[0].distributionAmount, 0u);
    // Kept as the file holds it; the layout passes it over.
    EXPECT_FALSE(templates[6]->stepAndRepeatRules[0].isValid());
    // The number 5 is no size and gives 0 x 0. Bytes that are no archive leave the colour unset,
    // which differs from a colour that happens to be black.
    EXPECT_EQ(templates[2]->settings.sheetSize, QSizeF(0, 0));
    EXPECT_FALSE(templates[2]->pageFrameColor.has_value());

    // Text nested deeper than any library is refused rather than followed.
    const QByteArray deep = "<plist>" + QByteArray("<array>").repeated(100000) + QByteArray("</array>").repeated(100000)
                            + "</plist>";
    // The 100000 arrays are all closed again, so the text is refused for its depth and not for
    // being cut off. A parser that calls itself for each level could use up the stack here.
    EXPECT_EQ(XmlPropertyList::read(deep), std::nullopt);
    // Files that are no library at all.
    for (const QByteArray &text : {QByteArray("garbage"), QByteArray(), XmlPropertyList::write(QVariantList{1, 2}),
                                   QByteArray("<plist><dict><key>impositions</key><string>x</string></dict></plist>")}) {
        // Either outcome is fine: the text does not parse, or it parses and yields no templates.
        // The last one is a valid property list whose impositions entry is a text instead of a
        // list.
        const std::optional<QVariant> root = XmlPropertyList::read(text);
        if (root) {
            EXPECT_TRUE(OVImpositionTemplateFileFormat::templatesFromPropertyList(*root).isEmpty());
        }
    }
}

// With no library file in the folder, load() succeeds and leaves a file behind, made from a
// default library. The default file in the support folder is tried ahead of the one that comes
// with the application.
TEST(ImpositionTemplateLibrary, aMissingLibraryStartsFromTheDefaultOne)
{
    QTemporaryDir folder;
    OVImpositionTemplateLibrary library(folder.path());
    QString message;
    ASSERT_TRUE(library.load(&message)) << message.toStdString();
    EXPECT_TRUE(QFile::exists(library.path()));
    // Masks out the bits that must be off and compares the rest with 0: no writing by group or
    // others, no execution by the owner.
    EXPECT_EQ(QFile::permissions(library.path()) & (QFile::WriteGroup | QFile::WriteOther | QFile::ExeOwner), 0);
    QStringList names;
    for (const auto &imposition : library.templates())
        names.append(imposition->name());
    EXPECT_EQ(names, (QStringList{QStringLiteral("One page per sheet"), QStringLiteral("2-up in reading order"),
                                  QStringLiteral("Booklet (saddle stitched)"), QStringLiteral("2 x 2 grid"),
                                  QStringLiteral("Business cards")}));
    // Four pages on one folded sheet: 4 and 1 are side by side on the front, 2 and 3 on the back,
    // so that after folding the pages follow one another from 1 to 4.
    const OVImpositionTemplate &booklet = *library.templates()[2];
    EXPECT_EQ(booklet.columns(), 2u);
    EXPECT_EQ(booklet.pageSequenceFrontSide(), (QList<int>{4, 1}));
    EXPECT_EQ(booklet.pageSequenceBackSide(), (QList<int>{2, 3}));
    EXPECT_EQ(booklet.settings.suggestedSheetsPerSignature, 0u);
    EXPECT_TRUE(library.templates()[4]->isStepAndRepeat());

    // A default library of the support folder wins over the application's.
    QTemporaryDir other;
    OVImpositionTemplateLibrary own(other.path());
    own.setTemplates({std::make_shared<OVImpositionTemplate>(QString(), QStringLiteral("Mine"))});
    // Saving to an explicit path writes the default file and not the library's own one. The latter
    // is still missing, so the load() after this has to turn to the default.
    ASSERT_TRUE(own.save(QDir(other.path()).filePath(OVImpositionTemplateLibrary::defaultFileName)));
    ASSERT_TRUE(own.load());
    ASSERT_EQ(own.templates().size(), 1);
    EXPECT_EQ(own.templates()[0]->name(), QStringLiteral("Mine"));
}

// When the default file in the support folder exists but is unsuitable, load() fails with a
// message. It does not go on to the application's default, and it leaves no library file behind.
TEST(ImpositionTemplateLibrary, aDefaultLibraryThatIsNoOrdinaryFileOrFarTooLargeIsNotRead)
{
    struct Case {
        const char *what;
        std::function<bool(const QString &path)> make;
    };
    // Opening a pipe that nobody writes to can block, and reading the endless device would not
    // come to an end, so without a check ahead of reading these cases would hang the test instead
    // of failing it.
    const QList<Case> cases{
        {"a named pipe", [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a link to an endless device", [](const QString &path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"a file of 100 MB", [](const QString &path) {
             // resize() sets the length without any content being written by the test: 100 << 20
             // is 104857600 bytes.
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.resize(qint64(100) << 20);
         }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        QTemporaryDir folder;
        ASSERT_TRUE(each.make(QDir(folder.path()).filePath(OVImpositionTemplateLibrary::defaultFileName)));
        OVImpositionTemplateLibrary library(folder.path());
        QString message;
        EXPECT_FALSE(library.load(&message));
        EXPECT_EQ(message, QStringLiteral("Error: Could not initialize impositions file"));
        EXPECT_FALSE(QFile::exists(library.path()));
    }
}

// A damaged library is renamed to a .bak file with its bytes unchanged, and the five factory
// templates take its place. The load counts as successful all the same, so a caller has to look at
// the message to learn that something was set aside.
TEST(ImpositionTemplateLibrary, aLibraryThatCannotBeReadIsSetAsideAndTheFactoryOneReadInItsPlace)
{
    QList<HostilePropertyLists::Case> refused = HostilePropertyLists::all();
    refused.append(HostilePropertyLists::Case{
        "text cut off in a template", "<?xml version=\"1.0\"?><plist><dict><key>impositions</key><array><dict>"});
    // A well-formed property list whose root is an array: parsing succeeds, so the refusal has to
    // come from the check of the contents.
    refused.append(HostilePropertyLists::Case{"a list of no templates", XmlPropertyList::write(QVariantList{1, 2})});
    for (const HostilePropertyLists::Case &library : refused) {
        SCOPED_TRACE(library.what);
        QTemporaryDir folder;
        const QString path = writeTestFile(folder, OVImpositionTemplateLibrary::fileName, library.data);
        OVImpositionTemplateLibrary templates(folder.path());
        QString message;
        EXPECT_TRUE(templates.load(&message));
        // Asserts the size because value(0) would give a null pointer for an empty list, and the
        // next line follows that pointer.
        ASSERT_EQ(templates.templates().size(), 5);
        EXPECT_EQ(templates.templates().value(0)->name(), QStringLiteral("One page per sheet"));
        EXPECT_TRUE(message.startsWith(QStringLiteral("The imposition templates file is invalid.\n")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("\"%1.bak\"").arg(path))) << message.toStdString();
        QFile backup(path + QStringLiteral(".bak"));
        ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
        EXPECT_EQ(backup.readAll(), library.data);

        // The factory library now in its place is what the next launch reads.
        OVImpositionTemplateLibrary next(folder.path());
        EXPECT_TRUE(next.load(&message));
        EXPECT_EQ(next.templates().size(), 5);
    }
}

// If the damaged file cannot be moved away, it is the sole copy of the user's templates. load()
// then fails, the list stays empty, and save() refuses from then on, so the file keeps its bytes.
TEST(ImpositionTemplateLibrary, aLibraryThatCannotBeSetAsideIsNeverSavedOver)
{
    QTemporaryDir folder;
    OVImpositionTemplateLibrary library(folder.path());
    const QByteArray damaged("<?xml version=\"1.0\"?><plist><dict><key>impositions</key><array><dict>");
    writeTestFile(folder, OVImpositionTemplateLibrary::fileName, damaged);
    // The set-aside copy's name is taken by a folder, which no file replaces.
    ASSERT_TRUE(QDir(folder.path()).mkdir(OVImpositionTemplateLibrary::fileName + QStringLiteral(".bak")));
    QString message;
    EXPECT_FALSE(library.load(&message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("The imposition templates file is invalid.\n")));
    EXPECT_TRUE(library.templates().isEmpty());
    // Puts a template into the list first, so the refusal to save comes from the failed load and
    // not from having nothing to write. Setting templates does not lift the block.
    library.setTemplates({std::make_shared<OVImpositionTemplate>()});
    EXPECT_FALSE(library.save());
    QFile kept(library.path());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
}

TEST(ImpositionTemplateLibrary, scriptSavesReplaceAnotherExtensionByPlist)
{
    struct Case {
        const char *given, *written;
    };
    // The last extension is taken off before .plist is added, and a dot in a folder's name does
    // not count as one. /tmp/a.b.c loses its .c but gets no .plist, as the remaining a.b still has
    // an extension.
    for (const Case &c : {Case{"/tmp/templates.plist", "/tmp/templates.plist"},
                          Case{"/tmp/templates", "/tmp/templates.plist"},
                          Case{"/tmp/templates.txt", "/tmp/templates.plist"},
                          Case{"/tmp/a.b.c", "/tmp/a.b"},
                          Case{"/tmp/dir.d/templates", "/tmp/dir.d/templates.plist"}})
        EXPECT_EQ(OVImpositionTemplateLibrary::scriptSavePath(QString::fromUtf8(c.given)), QString::fromUtf8(c.written));
}

TEST(ImpositionTemplateLibrary, anImportedTemplateGetsAFreeIDAndTheNextMode)
{
    // Made without a folder, as the test neither loads nor saves.
    OVImpositionTemplateLibrary library{QString()};
    const auto first = std::make_shared<OVImpositionTemplate>(QStringLiteral("ID-A"), QStringLiteral("First"));
    const auto second = std::make_shared<OVImpositionTemplate>(QStringLiteral("ID-B"), QStringLiteral("Second"));
    library.setTemplates({first, second});
    struct Case {
        const char *uniqueID;
        bool keepsID;
    };
    // The cases share one library that grows from two templates to five, so the order matters: the
    // first import returns 3, the second 4 and the third 5, each equal to the sort ID given.
    for (const Case &c : {Case{"ID-A", false}, Case{"ID-B", false}, Case{"ID-NEW", true}}) {
        const int count = int(library.templates().size());
        const auto imported = std::make_shared<OVImpositionTemplate>(QString::fromUtf8(c.uniqueID));
        EXPECT_EQ(library.importTemplate(imported), count + 1) << c.uniqueID;
        EXPECT_EQ(imported->sortID(), unsigned(count + 1)) << c.uniqueID;
        // The import changes the ID on the object passed in, and the library holds that same
        // object, so the caller sees the new ID at once. An ID not yet in use is left alone.
        EXPECT_EQ(imported->uniqueID() == QString::fromUtf8(c.uniqueID), c.keepsID) << c.uniqueID;
        EXPECT_EQ(library.templateWithUniqueID(imported->uniqueID()), imported) << c.uniqueID;
    }
    // The newcomer is the one that gives way: ID-A still leads to the template that had it first.
    EXPECT_EQ(library.templateWithUniqueID(QStringLiteral("ID-A")), first);
}
