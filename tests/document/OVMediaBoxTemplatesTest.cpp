/*
 * Tests how media box templates are stored in a property list, listed as menu items and applied to
 * pages. OVMediaBoxTemplateFile turns a list of templates into a file and back and reports trouble
 * through a message. OVMediaBoxTemplatesMenu keeps its list in a folder, numbers the templates
 * from 1 and takes that number as the tag of the template to apply through the box commands. The
 * folder is the state that outlives a menu: a second menu opened on it lists what the first one
 * saved.
 */
#include "DocumentCommandFixtures.h"
#include "document/DocumentCommandFamilies.h"
#include "document/DocumentImposition.h"

#include "document/OVMediaBoxTemplateFile.h"
#include "document/OVMediaBoxTemplatesMenu.h"
#include "support/HostilePropertyLists.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Item = OVMediaBoxTemplatesMenu::Item;

OVMediaBoxTemplate templateNamed(const QString &name)
{
    OVMediaBoxTemplate result;
    result.name = name;
    return result;
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // A failed assertion leaves this helper alone, not the test that called it; the test is marked
    // as failed but runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class MediaBoxTemplatesApplying : public DocumentCommandTest
{
protected:
    QTemporaryDir folder;
};

} // namespace

TEST(MediaBoxTemplateFile, everyFieldSurvivesTheFile)
{
    QTemporaryDir folder;
    OVMediaBoxTemplate full;
    // The umlaut, ampersand, angle brackets and quotes need encoding or escaping in XML, so a name
    // written out raw would not come back equal.
    full.name = QStringLiteral("Bühne & <Plakat> \"A2\"");
    full.scalesContents = true;
    full.scalesProportionately = true;
    full.proportionateScalingAlignment = -3;
    full.bounds = QRectF(-12.5, 0.25, 1190.55, 1683.78);
    full.templateValuesType = 3;
    full.applyToSelectedPages = true;
    const QList<OVMediaBoxTemplate> templates{full, OVMediaBoxTemplate()};

    const OVMediaBoxTemplateFile file(folder.path());
    QString message;
    ASSERT_TRUE(file.write(templates, &message)) << message.toStdString();
    EXPECT_EQ(file.path(), QDir(folder.path()).filePath(QStringLiteral("MediaBoxTemplates.plist")));
    EXPECT_EQ(file.read(&message), templates);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(OVMediaBoxTemplate().name, QStringLiteral("New Template"));
}

TEST(MediaBoxTemplateFile, aMissingFileGivesNoTemplatesQuietlyAndADamagedOneSaysSo)
{
    QTemporaryDir folder;
    const OVMediaBoxTemplateFile file(folder.path());
    QString message;
    EXPECT_TRUE(file.read(&message).isEmpty());
    EXPECT_TRUE(message.isEmpty());

    // In order: an empty file, plain text, XML cut off inside a record, a well-formed list whose
    // root is a dictionary instead of an array, and binary bytes. The last one needs its explicit
    // length because a C string would end at the leading zero.
    const QByteArray damaged[] = {
        "",
        "not a property list at all",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><dict><key>name</key>",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>name</key><string>A</string></dict></plist>",
        QByteArray("\0\1\2\3", 4),
    };
    for (const QByteArray &data : damaged) {
        writeFile(file.path(), data);
        // Cleared before each read so that the message of the previous case cannot satisfy the
        // check below.
        message.clear();
        EXPECT_TRUE(file.read(&message).isEmpty()) << data.constData();
        EXPECT_TRUE(message.contains(file.path())) << data.constData();
    }
    for (const HostilePropertyLists::Case &hostile : HostilePropertyLists::all()) {
        writeFile(file.path(), hostile.data);
        message.clear();
        EXPECT_TRUE(file.read(&message).isEmpty()) << hostile.what;
        EXPECT_TRUE(message.contains(file.path())) << hostile.what;
    }
}

TEST(MediaBoxTemplateFile, recordsWithMissingOrMistypedValuesTakeTheEmptyValues)
{
    QTemporaryDir folder;
    const OVMediaBoxTemplateFile file(folder.path());
    // Three entries give two templates. The string is skipped because it is no dictionary. The
    // first dictionary keeps its name and bounds, but a string for a flag and a boolean for a
    // number are not converted, so they read as false and 0. The empty dictionary still counts and
    // becomes a default template.
    writeFile(file.path(), "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>"
                           "<string>not a record</string>"
                           "<dict><key>name</key><string>Half</string>"
                           "<key>bounds</key><string>{{0, 0}, {306, 396}}</string>"
                           "<key>scalesContents</key><string>yes</string>"
                           "<key>templateValuesType</key><true/></dict>"
                           "<dict/></array></plist>");
    QString message;
    const QList<OVMediaBoxTemplate> templates = file.read(&message);
    ASSERT_EQ(templates.size(), 2);
    EXPECT_EQ(templates[0].name, QStringLiteral("Half"));
    EXPECT_EQ(templates[0].bounds, QRectF(0, 0, 306, 396));
    EXPECT_FALSE(templates[0].scalesContents);
    EXPECT_EQ(templates[0].templateValuesType, 0);
    EXPECT_EQ(templates[1], OVMediaBoxTemplate());
}

TEST(MediaBoxTemplateFile, aFileThatCannotBeWrittenIsReportedAndTheOldOneKept)
{
    QTemporaryDir folder;
    const OVMediaBoxTemplateFile file(folder.path());
    ASSERT_TRUE(file.write({templateNamed(QStringLiteral("Kept"))}));
    const OVMediaBoxTemplateFile nowhere(folder.filePath(QStringLiteral("missing/folder")));
    QString message;
    EXPECT_FALSE(nowhere.write({templateNamed(QStringLiteral("Lost"))}, &message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(file.read(), QList{templateNamed(QStringLiteral("Kept"))});
}

TEST(MediaBoxTemplatesMenuItems, theTemplatesAreNumberedThenSeparatedFromTheResetItem)
{
    QTemporaryDir folder;
    OVMediaBoxTemplatesMenu menu(folder.path());
    // The reset item carries tag 0, which no template can have since their tags start at 1. With
    // no templates it stands alone, without a separator.
    const Item reset{Item::Reset, QStringLiteral("Reset Media Box"), QStringLiteral("r"), 0};
    EXPECT_EQ(menu.items(), QList{reset});

    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(menu.addTemplate(templateNamed(QStringLiteral("T%1").arg(i))));
    const QList<Item> items = menu.items();
    // Ten templates, one separator and the reset item make twelve.
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items[0], (Item{Item::Template, QStringLiteral("T1"), QStringLiteral("1"), 1}));
    EXPECT_EQ(items[2], (Item{Item::Template, QStringLiteral("T3"), QStringLiteral("3"), 3}));
    EXPECT_EQ(items[9], (Item{Item::Template, QStringLiteral("T10"), QStringLiteral("10"), 10}));
    EXPECT_EQ(items[10].kind, Item::Separator);
    EXPECT_EQ(items[11], reset);

    // Removal takes an index from 0, unlike the tags, so this drops T1. Comparing with a new menu
    // on the same folder shows that the removal reached the file and not just the list in memory.
    ASSERT_TRUE(menu.removeTemplateAt(0));
    EXPECT_EQ(OVMediaBoxTemplatesMenu(folder.path()).templates(), menu.templates());
    EXPECT_EQ(menu.templates().first().name, QStringLiteral("T2"));
}

TEST_F(MediaBoxTemplatesApplying, aTemplateGoesToTheSelectedPagesOrToTheCurrentPageAsItSays)
{
    held.imposition().setDisplayBox(int(PDFDisplayBox::Media));
    OVMediaBoxTemplatesMenu menu(folder.path());
    page(1)->setBoundsForBox(QRectF(0, 0, 300, 300), PDFDisplayBox::Media);
    // The template takes the bounds the page has at this moment, 300 by 300, and becomes tag 1;
    // the one added below becomes tag 2.
    ASSERT_TRUE(menu.addTemplateFromPage(*page(1)));
    OVMediaBoxTemplate toSelection = templateNamed(QStringLiteral("Selection"));
    toSelection.bounds = QRectF(0, 0, 200, 200);
    toSelection.applyToSelectedPages = true;
    ASSERT_TRUE(menu.addTemplate(toSelection));

    // Tag 1 does not ask for the selection, so of pages 0 and 2 just the current page 0 changes.
    step([&] { menu.applyTemplateWithTag(1, held.families().boxCommands(), page(0), {page(0), page(2)}); });
    EXPECT_EQ(page(0)->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 300, 300));
    EXPECT_EQ(page(2)->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 612, 792));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Set Media Box of page 1 to (0pt 0pt 300pt 300pt)"));

    // Tag 2 applies to the selection instead, so the current page 1, which is not selected, keeps
    // its 300 by 300.
    step([&] { menu.applyTemplateWithTag(2, held.families().boxCommands(), page(1), {page(0), page(2)}); });
    EXPECT_EQ(page(0)->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 200, 200));
    EXPECT_EQ(page(2)->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 200, 200));
    EXPECT_EQ(page(1)->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 300, 300));

    // There are two templates, so tag 3 names none and must do nothing. Had it altered the box,
    // the undo of the reset below would not bring back 300 by 300.
    step([&] { menu.applyTemplateWithTag(3, held.families().boxCommands(), page(1), {page(1)}); });
    step([&] { OVMediaBoxTemplatesMenu::resetMediaBox(held.families().boxCommands(), page(1)); });
    EXPECT_EQ(page(1)->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 612, 792));
    undo().undo();
    EXPECT_EQ(page(1)->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 300, 300));
}
