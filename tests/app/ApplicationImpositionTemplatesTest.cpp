/*
 * Tests the library of imposition templates from its menu, its file, a document package and
 * scripts. Each library is loaded from a temporary folder of its own and starts with the five
 * templates that loading supplies there. To see what reached the disk, tests load a second library
 * from the same folder. Imposition modes count from 1 while templateAt counts from 0, so the
 * template at index 5 has mode 6.
 */
#include "app/ApplicationImpositionTemplates.h"
#include "app/ScriptApplicationObject.h"
#include "app/ScriptDocuments.h"
#include "document/PDFOrvelDocument.h"
#include "imposition/OVImposingPDFDocument.h"
#include "imposition/OVImpositionTemplate.h"
#include "imposition/OVPDFSheetSide.h"
#include "imposition/OVStepRepeatLayout.h"
#include "model/pages/OVPDFDocument.h"
#include "storage/PDFOrvelDocumentSaving.h"
#include "storage/PDFOrvelPackageReader.h"
#include "storage/PackageTestSupport.h"
#include "support/PDFFixtures.h"
#include "platform/scripting/ScriptHost.h"

#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Keeps the library's order, so comparing the result checks positions as well as names.
QStringList menuNames(const ImpositionTemplateLibrary &library)
{
    QStringList names;
    for (const auto &entry : library.templates())
        names.append(entry.name);
    return names;
}

} // namespace

TEST(ApplicationImpositionTemplates, theMenuListsTheLibraryOfTheSupportFolder)
{
    QTemporaryDir folder;
    ApplicationImpositionTemplates library;
    // Nothing is listed before load, so the names below can only come from it.
    EXPECT_TRUE(menuNames(library).isEmpty());
    ASSERT_TRUE(library.load(folder.path()));
    EXPECT_EQ(menuNames(library), (QStringList{QStringLiteral("One page per sheet"),
                                               QStringLiteral("2-up in reading order"),
                                               QStringLiteral("Booklet (saddle stitched)"),
                                               QStringLiteral("2 x 2 grid"), QStringLiteral("Business cards")}));
    ASSERT_EQ(library.templateCount(), 5);
    EXPECT_EQ(library.templateAt(2)->name(), QStringLiteral("Booklet (saddle stitched)"));
    // The mode is the position counted from 1: index 2 gives 3.
    EXPECT_EQ(library.impositionModeForTemplateWithID(library.templateAt(2)->uniqueID()), 3);
}

TEST(ApplicationImpositionTemplates, anImportedTemplateIsKeptInTheLibraryFile)
{
    QTemporaryDir folder;
    ApplicationImpositionTemplates library;
    ASSERT_TRUE(library.load(folder.path()));
    const auto imported = library.templateAt(0)->copy();
    imported->setName(QStringLiteral("Brought along"));
    // Five templates are there already, so the new one comes sixth, and the value returned is its
    // mode.
    EXPECT_EQ(library.importTemplate(imported), 6);
    // The two must differ in ID, because modes are looked up by it and a shared ID would fit both
    // templates.
    EXPECT_NE(imported->uniqueID(), library.templateAt(0)->uniqueID());
    // Compares pointers: the library holds the very object it was given, so a later change to
    // imported would change the library's template too.
    EXPECT_EQ(library.templateAt(5), imported);

    // No save is called in between, so finding the template here shows that importing it wrote the
    // file.
    ApplicationImpositionTemplates reopened;
    ASSERT_TRUE(reopened.load(folder.path()));
    EXPECT_EQ(menuNames(reopened).value(5), QStringLiteral("Brought along"));
    EXPECT_EQ(reopened.impositionModeForTemplateWithID(imported->uniqueID()), 6);
}

TEST(ApplicationImpositionTemplates, anUnreadableLibraryIsSetAsideAndTheUserToldWhere)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(OVImpositionTemplateLibrary::fileName);
    const QByteArray damaged("<plist><dict><key>impositions</key>");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    // Closed before the load, since bytes still in the file's buffer would be missed by it.
    file.close();
    QStringList told;
    ApplicationImpositionTemplates library;
    // Set before load, because the message is sent while loading.
    library.setAlert([&told](const QString &message) { told.append(message); });
    // Damage doesn't make the load fail: the old file is set aside under the added suffix .bak and
    // the five supplied templates take its place.
    EXPECT_TRUE(library.load(folder.path()));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(path + QStringLiteral(".bak"))) << told[0].toStdString();
    EXPECT_EQ(menuNames(library).size(), 5);

    // An import writes the library file again. The backup is read only after that, to show that
    // the write left the damaged bytes as they were.
    EXPECT_EQ(library.importTemplate(std::make_shared<OVImpositionTemplate>()), 6);
    QFile backup(path + QStringLiteral(".bak"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), damaged);
}

TEST(ApplicationImpositionTemplates,
     aPackagesTemplateRepeatingAPage2147483647TimesOpensBoundedSaysSoAndIsImportedAsRead)
{
    allowArchivedClasses();
    TestDefaults defaults;
    QTemporaryDir writerFolder;
    ApplicationImpositionTemplates writerLibrary;
    ASSERT_TRUE(writerLibrary.load(writerFolder.path()));
    // A copy is imported and changed, so the supplied card template keeps its own rules.
    const int cards = writerLibrary.importTemplate(writerLibrary.templateAt(4)->copy());
    // The document is given the library's address, so the library is declared first and destroyed
    // last.
    PDFOrvelDocument document(defaults.defaults, &writerLibrary);
    ASSERT_TRUE(document.masterPDFDocument().loadData(PDFFixtures::textPDF(2)));
    ASSERT_TRUE(document.setImpositionMode(cards));
    // As a hostile file would hold it.
    OVStepRepeatRule repeated;
    // The rule is put on the active template after the mode is set, so that it goes into the
    // package with the document.
    repeated.pageRanges = {{1, 0}};
    // This is 2^31 - 1, the largest signed 32-bit number. Laying out that many repeats would
    // exhaust memory, so opening has to stop at a limit.
    repeated.distributionAmount = 2147483647u;
    document.activeImpositionTemplate()->stepAndRepeatRules = {repeated};
    QTemporaryDir packages;
    const QString path = packages.filePath(QStringLiteral("Cards.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document, path, OVSaveOperation::Save));

    // A second folder gives a library that lacks the writer's template, so opening the package has
    // to ask what to do with it.
    QTemporaryDir readerFolder;
    ApplicationImpositionTemplates readerLibrary;
    ASSERT_TRUE(readerLibrary.load(readerFolder.path()));
    const int factoryCount = readerLibrary.templateCount();
    PDFOrvelDocument reopened(defaults.defaults, &readerLibrary);
    AnsweringPrompt prompt;
    reopened.setPrompt(&prompt);
    // The first answer imports the template.
    ASSERT_TRUE(readPackage(path, reopened));
    // Asserted before templateAt(factoryCount) is read below: with five templates to start with,
    // the import makes six, and the new one is at index 5 with mode 6.
    ASSERT_EQ(readerLibrary.templateCount(), factoryCount + 1);
    EXPECT_EQ(reopened.impositionMode(), factoryCount + 1);
    // The limit holds for the layout only, and the template keeps the amount it was read with. If
    // the rule were lost, value(0) would give a default one and the check would fail without
    // reading past the list.
    EXPECT_EQ(readerLibrary.templateAt(factoryCount)->stepAndRepeatRules.value(0).distributionAmount, 2147483647u);
    // Each of the two pages is cut off at the limit for one page.
    EXPECT_EQ(reopened.imposedDocument()->sheetSides().size(), 2 * OVStepRepeatLayout::MaximumSidesPerPage);
    // One message for the whole document, not one for each page that was cut off.
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains(QStringLiteral("asks for more sheets than its pages can fill")));
}

namespace {

// Stands in for the application's documents where a script needs only the templates. There is
// never a document, so scripts that ask for one get null or an empty list.
class NoScriptDocuments : public ScriptDocuments
{
public:
    PDFOrvelDocument *open(const QString &, QString *) override { return nullptr; }
    QList<PDFOrvelDocument *> documents() const override { return {}; }
    PDFOrvelDocument *activeDocument() const override { return nullptr; }
    QString filePath(const PDFOrvelDocument &) const override { return {}; }
    void moveTo(PDFOrvelDocument &, const QString &) override {}
};

} // namespace

TEST(ApplicationImpositionTemplates, scriptsListTheTemplatesAndSaveTheLibraryAsAPropertyList)
{
    QTemporaryDir folder;
    ApplicationImpositionTemplates library;
    ASSERT_TRUE(library.load(folder.path()));
    NoScriptDocuments documents;
    QJSEngine engine;
    // The object is made without a parent, so the engine owns and deletes it. The library and
    // documents it refers to are declared before the engine and so outlive it.
    engine.globalObject().setProperty(QStringLiteral("app"),
                                      engine.newQObject(new ScriptApplicationObject(documents, &library)));
    const QString booklet = library.templateAt(2)->uniqueID();
    // The template is found by its ID, as a script would do it, and its grid is read as one row of
    // two columns.
    EXPECT_EQ(engine
                  .evaluate(QStringLiteral("var t = app.impositionTemplates.find(t => t.uniqueID == '%1');"
                                           "t.name + ' ' + t.rows + 'x' + t.columns")
                                .arg(booklet))
                  .toString(),
              QStringLiteral("Booklet (saddle stitched) 1x2"));
    // A name without a suffix is given one: "library" has to appear as library.plist.
    for (const auto &[given, written] : {std::pair{"library", "library.plist"}}) {
        SCOPED_TRACE(given);
        const QJSValue result = engine.evaluate(
            QStringLiteral("app.saveImpositionTemplates('%1')").arg(QDir(folder.path()).filePath(given)));
        EXPECT_FALSE(result.isError()) << result.toString().toStdString();
        EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(written)));
    }
    // The folder doesn't exist, so the file can't be written, and the script has to get an error
    // instead of a silent failure.
    const QJSValue failed =
        engine.evaluate(QStringLiteral("app.saveImpositionTemplates('%1')").arg(folder.filePath("missing/dir/t.plist")));
    EXPECT_TRUE(failed.isError());
}

// Set aside until the saved library is read back equal to the edited one.
TEST(ApplicationImpositionTemplates, scriptsEditEverySettingOfATemplateAndTheLibraryKeepsIt)
{
    QTemporaryDir folder;
    ApplicationImpositionTemplates library;
    ASSERT_TRUE(library.load(folder.path()));
    NoScriptDocuments documents;
    ScriptHost host{[](const QString &) {}};
    host.setGlobal(QStringLiteral("app"), host.engine().newQObject(new ScriptApplicationObject(documents, &library)));
    // Script errors come back as text like any other result, so a refused assignment doesn't end
    // the test; what is read afterwards tells whether the value was taken.
    const auto run = [&host](const QString &script) { return host.evaluate(script).toString(); };
    // The variable t is global in the engine and lives on between runs; all the scripts below work
    // on it.
    run(QStringLiteral("var t = app.impositionTemplates.find(t => t.uniqueID == '%1')")
            .arg(library.templateAt(3)->uniqueID()));
    // Asks the library anew at each call, so the checks see what it holds at that moment.
    const auto edited = [&library] { return library.templateAt(3); };
    ASSERT_EQ(run(QStringLiteral("t.name + ' ' + t.rows + 'x' + t.columns + ' ' + t.sortID")),
              QStringLiteral("2 x 2 grid 2x2 4"));

    // Each line sets values, then reads back what scripts and the template
    // hold; a refused value leaves the previous one.
    const struct {
        // The cases build on each other and their order matters: three columns on two rows make
        // the six slots that the later page sequences fill. Where a script sets a good value and
        // then a bad one, the good one must remain: 'Widt' followed by 'Cfno' still reads 'Widt'.
        const char *script;
        const char *read;
        // May differ from what was set. The sequence [6, 5] is filled up with zeros to six slots,
        // a sheet size of 1e30 is cut to 14400, and the content fit 'manu' is read back as 'Cfmn'.
        const char *readBack;
        // Checks the template itself, past the script's view of it. It is null where the whole
        // assignment must be refused: a list with a word in it, and a point of three numbers.
        std::function<bool(const OVImpositionTemplate &)> holds;
    } cases[] = {
        {"t.name = 'Cards'", "t.name", "Cards", [](auto &t) { return t.name() == QLatin1String("Cards"); }},
        {"t.columns = 3", "t.pageSequenceFrontSide.join(' ')", "1 2 3 4 0 0",
         [](auto &t) { return t.columns() == 3 && t.slotCreepIndexesBackSide().size() == 6; }},
        {"t.pageSequenceBackSide = [6, 5]", "t.pageSequenceBackSide.join(' ')", "6 5 0 0 0 0",
         [](auto &t) { return t.pageSequenceBackSide() == QList<int>{6, 5, 0, 0, 0, 0}; }},
        {"t.pageSequenceBackSide = [1, 'two']", "t.pageSequenceBackSide.join(' ')", "6 5 0 0 0 0", nullptr},
        {"t.slotCreepIndexesFrontSide = [[1, 0], [0, -2]]", "t.slotCreepIndexesFrontSide.slice(0, 2).join(' ')",
         "{1, 0} {0, -2}",
         [](auto &t) { return t.slotCreepIndexesFrontSide().value(1) == OVIntegerPoint(0, -2); }},
        {"t.slotCreepIndexesFrontSide = [[1, 2, 3]]", "t.slotCreepIndexesFrontSide[0]", "{1, 0}", nullptr},
        {"t.contentFit = 'manu'; t.contentScale = [0.5, 2]", "t.contentFit + ' ' + t.contentScale.join(' ')",
         "Cfmn 0.5 2", [](auto &t) { return t.settings.contentFit == 5 && t.settings.contentScaling == QPointF(0.5, 2); }},
        {"t.contentFit = 'Widt'; t.contentFit = 'Cfno'", "t.contentFit", "Widt",
         [](auto &t) { return t.settings.contentFit == 3; }},
        {"t.trimBoxType = 'manu'; t.trimBoxBounds = [9, 9, 9, 9]", "t.trimBoxType + ' ' + t.trimBoxBounds",
         "manu 9,9,9,9", [](auto &t) { return t.settings.trimBoxType == 2 && t.settings.trimBoxBounds == QRectF(9, 9, 9, 9); }},
        {"t.bleedBoxType = 'deri'; t.bleedBoxType = 'what'", "t.bleedBoxType", "none",
         [](auto &t) { return t.settings.bleedBoxType == 0; }},
        {"t.defaultDisplayBox = 'Etbx'", "t.defaultDisplayBox", "Etbx",
         [](auto &t) { return t.settings.displayBoxForDrawingPages == 3; }},
        {"t.defaultDisplayBox = 'Enbx'", "t.defaultDisplayBox", "Enbx",
         [](auto &t) { return t.settings.displayBoxForDrawingPages == OVImpositionSettings::DocumentDisplayBox; }},
        {"t.slotSizeMode = 'Szps'; t.slotSizeMode = 'Szzz'", "t.slotSizeMode", "Szps",
         [](auto &t) { return t.settings.slotSizeMode == 2; }},
        {"t.slotPageAlignment = 'Top '; t.slotPageAlignment = 'nope'", "t.slotPageAlignment", "Top ",
         [](auto &t) { return t.settings.alignmentWithinSlot == 4; }},
        {"t.evenSheetMargins = [1, 2, 3, 4]; t.oddSheetMargins = 'wide'", "t.evenSheetMargins + ' ' + t.oddSheetMargins",
         "1,2,3,4 0,0,0,0", [](auto &t) { return t.settings.sheetMarginsEven == QRectF(1, 2, 3, 4); }},
        {"t.sheetSize = [1e30, 1e30]; t.fixedSlotSize = [100, 50]", "t.sheetSize + ' ' + t.fixedSlotSize",
         "14400,14400 100,50", [](auto &t) { return t.settings.sheetSize == QSizeF(14400, 14400); }},
        {"t.sheetThickness = 0.25; t.horizontalInterGroupGutter = 12; t.columnGroupingBy = 2",
         "[t.sheetThickness, t.horizontalInterGroupGutter, t.columnGroupingBy].join(' ')", "0.25 12 2",
         [](auto &t) { return t.settings.columnGroupingBy == 2; }},
        {"t.drawsTrimMarks = true; t.framesSlots = true; t.drawsCMYKPlateIdentifier = true",
         "[t.drawsTrimMarks, t.framesSlots, t.drawsBleedMarks].join(' ')", "true true false",
         [](auto &t) {
             // The plate identifier isn't among the values read back, so this is its only check.
             return t.flag(OVImpositionFlag::drawsTrimMarks) && t.flag(OVImpositionFlag::drawsCMYKPlateIdentifier);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        // A copy, because a pointer to the template being edited would show the edit too and the
        // comparison would always succeed.
        const std::shared_ptr<OVImpositionTemplate> before = edited()->copy();
        run(QString::fromLatin1(c.script));
        EXPECT_EQ(run(QString::fromLatin1(c.read)), QString::fromLatin1(c.readBack));
        if (c.holds)
            EXPECT_TRUE(c.holds(*edited()));
        else
            EXPECT_TRUE(edited()->layoutIsEqualToTemplate(*before)) << "a refused value changes nothing";
    }

    // The editor puts copies in place of the library's templates: the
    // script's template is still the one of its unique ID.
    QList<std::shared_ptr<OVImpositionTemplate>> reordered = library.libraryTemplates();
    for (auto &imposition : reordered)
        imposition = imposition->copy();
    // Moves the edited template from index 3 to 0. With its address changed by the copy as well,
    // only the ID can still lead the script to it.
    std::swap(reordered[0], reordered[3]);
    library.replaceTemplates(reordered);
    run(QStringLiteral("t.rows = 1"));
    // Shows that the edit reached the copy now in the library, not the object it replaced.
    EXPECT_EQ(library.templateAt(0)->rows(), 1u);
    EXPECT_EQ(run(QStringLiteral("t.name")), QStringLiteral("Cards"));

    // Called without a path this time; the library loaded again from the same folder must then
    // have the edited layout in first place.
    run(QStringLiteral("app.saveImpositionTemplates()"));
    ApplicationImpositionTemplates reopened;
    ASSERT_TRUE(reopened.load(folder.path()));
    EXPECT_TRUE(reopened.templateAt(0)->layoutIsEqualToTemplate(*library.templateAt(0)));

    // Drops the first template, which is the one t stands for, while the script still holds t.
    library.replaceTemplates(library.libraryTemplates().mid(1));
    // Undefined is tested on the value itself, since as text it would read "undefined" and not be
    // empty.
    EXPECT_TRUE(host.evaluate(QStringLiteral("t.name")).isUndefined() || run(QStringLiteral("t.name")).isEmpty())
        << "a template gone from the library reads nothing";
    // Nothing is checked after this: writing to a template that is gone only has to return without
    // a crash.
    run(QStringLiteral("t.rows = 5"));
}
