/*
 * Operates the sheets for relabelling pages and renaming sources as a user would, with typed keys
 * and mouse clicks on their buttons, and checks the pages and the undo name afterwards. The
 * fixture holds a document of four pages with the middle two selected; the sheets get only its
 * page commands and act on that selection. The fields are found by object name, so renaming one in
 * a sheet breaks these tests.
 */
#include "app/RelabelPagesSheet.h"
#include "app/RenameSourceNamesSheet.h"

#include "document/DocumentCommandFamilies.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManager.h"
#include "platform/core/UserDefaults.h"
#include "support/HeldOrvelDocument.h"
#include "support/PDFFixtures.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PageSheets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(held.pages().masterPDFDocument().loadData(PDFFixtures::textPDF(4, QSizeF(100, 100))));
        // The undo state is read right after a button is pressed, with no turn of the event loop
        // between.
        held.undo().undoManager().setGroupsByEvent(false);
        // Indexes count from zero: the second and third page.
        held.pages().setSelectedPageIndexes({1, 2});
    }

    static void type(QDialog &sheet, const char *field, const QString &text)
    {
        auto *edit = sheet.findChild<QLineEdit *>(QString::fromLatin1(field));
        // A failed assertion leaves only this helper; the test itself goes on with the field
        // untouched.
        ASSERT_NE(edit, nullptr) << field;
        // The keys then replace what the field holds instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void press(QDialog &sheet, QDialogButtonBox::StandardButton which)
    {
        QTest::mouseClick(sheet.findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
    }
    QStringList labels()
    {
        QStringList all;
        for (int index = 0; index < 4; ++index)
            all.append(held.pages().masterPDFDocument().orvelPageAtIndex(index)->label());
        return all;
    }

    QTemporaryDir dir;
    // Settings go to a file in the temporary folder. The order of these members matters: defaults
    // needs dir, and held needs defaults.
    UserDefaults defaults{dir.filePath(QStringLiteral("test.defaults"))};
    HeldOrvelDocument held{defaults};
};

} // namespace

TEST_F(PageSheets, relabelSheetLabelsTheSelectedPagesOnOkOnly)
{
    {
        // Lives in a block of its own, so the cancelled sheet is gone before the labels are
        // checked and a second one opens.
        RelabelPagesSheet sheet(held.families().pageCommands());
        type(sheet, "prefixTextField", QStringLiteral("A-"));
        type(sheet, "relabelStartNumberInputField", QStringLiteral("x"));
        press(sheet, QDialogButtonBox::Cancel);
    }
    EXPECT_EQ(labels(), QStringList({"1", "2", "3", "4"}));
    EXPECT_FALSE(held.undo().undoManager().canUndo());

    RelabelPagesSheet sheet(held.families().pageCommands());
    type(sheet, "prefixTextField", QStringLiteral("A-"));
    type(sheet, "relabelStartNumberInputField", QStringLiteral("4"));
    // Index 2 gives capital Roman numerals: starting at 4 with the prefix "A-", the selected pages
    // become A-IV and A-V, while the first and last keep 1 and 4.
    sheet.findChild<QComboBox *>(QStringLiteral("numeralStylePopupButton"))->setCurrentIndex(2);
    press(sheet, QDialogButtonBox::Ok);
    EXPECT_EQ(labels(), QStringList({"1", "A-IV", "A-V", "4"}));
    EXPECT_EQ(held.undo().undoManager().undoActionName(), QStringLiteral("Relabel pages"));
}

TEST_F(PageSheets, renameSheetGivesTheSelectedPagesOneSourceName)
{
    RenameSourceNamesSheet sheet(held.families().pageCommands());
    type(sheet, "renameSourceNamesInputField", QStringLiteral("scan 7"));
    press(sheet, QDialogButtonBox::Ok);
    // Index 2 is the last page selected and index 3 the first one after it, so the pair shows
    // where the renaming stops.
    EXPECT_EQ(held.pages().masterPDFDocument().orvelPageAtIndex(2)->sourceName(), QStringLiteral("scan 7"));
    EXPECT_EQ(held.pages().masterPDFDocument().orvelPageAtIndex(3)->sourceName(), QString());
    EXPECT_EQ(held.undo().undoManager().undoActionName(), QStringLiteral("Rename sources"));
}
