/*
 * Puts three kinds of templates sheet through the same checks of opening, adding, renaming and
 * removing. openSheet() builds a sheet from plain names and hides its type behind an OpenSheet,
 * which carries the widgets and a closure that reads the names back from the sheet's templates.
 * The tests loop over a table with one such function for each kind. Comparing listedNames() with
 * templateNames() shows whether the visible list and the data behind it agree.
 */
#include "foundation/OVMetricsFormatter.h"
#include "inspectors/OVDisplayBoxTemplatesSheet.h"
#include "inspectors/OVMediaBoxTemplatesSheet.h"
#include "inspectors/OVResizeTemplatesSheet.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What every templates sheet shares, whatever its templates hold.
struct OpenSheet {
    // Owns the sheet. The pointers below and the sheet captured by templateNames must not be used
    // once it is gone.
    std::unique_ptr<QDialog> dialog;
    QListWidget *list;
    QPushButton *add;
    QPushButton *remove;
    QLineEdit *name;
    // Reads the sheet's own templates and not the list widget, so a change that reaches only one
    // of them is noticed.
    std::function<QStringList()> templateNames;

    QStringList listedNames() const
    {
        QStringList names;
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }
};

// Sheet must take a list of Template and a formatter; Template needs a default constructor and a
// name. Every other value of a template stays at its default.
template <class Sheet, class Template>
OpenSheet openSheet(const QStringList &names, OVMetricsFormatter *formatter)
{
    QList<Template> templates;
    for (const QString &name : names) {
        Template named;
        named.name = name;
        templates.append(named);
    }
    // The typed pointer is kept beside the owning QDialog one, because the accessors and the
    // closure need the real sheet class.
    auto *sheet = new Sheet(templates, formatter);
    return {std::unique_ptr<QDialog>(sheet), sheet->list(), sheet->addButton(), sheet->removeButton(),
            sheet->nameField(), [sheet] {
                QStringList shown;
                for (const Template &each : sheet->templates())
                    shown << each.name;
                return shown;
            }};
}

struct SheetKind {
    const char *label;
    // A plain function pointer is enough, since each instance of openSheet() has this same
    // signature.
    OpenSheet (*open)(const QStringList &names, OVMetricsFormatter *formatter);
};

// A sheet class must be paired with its own template type. A row added here goes through all the
// tests below.
const SheetKind sheetKinds[] = {
    {"size", openSheet<OVResizeTemplatesSheet, OVResizeTemplate>},
    {"media box", openSheet<OVMediaBoxTemplatesSheet, OVMediaBoxTemplate>},
    {"display box", openSheet<OVDisplayBoxTemplatesSheet, OVDisplayBoxTemplate>},
};

class OVTemplatesSheets : public ::testing::Test
{
protected:
    // The sheets get this by address; as a member of the fixture it outlives the sheets made
    // inside a test.
    OVMetricsFormatter formatter{OVPointsUnit, 3, QStringLiteral("--")};
};

TEST_F(OVTemplatesSheets, OpensOnTheFirstTemplateOrOnNothing)
{
    for (const SheetKind &kind : sheetKinds) {
        SCOPED_TRACE(kind.label);
        const OpenSheet two = kind.open({QStringLiteral("A"), QStringLiteral("B")}, &formatter);
        EXPECT_EQ(two.listedNames(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        EXPECT_EQ(two.list->currentRow(), 0);
        EXPECT_EQ(two.name->text(), QStringLiteral("A"));
        EXPECT_TRUE(two.name->isEnabled());
        EXPECT_TRUE(two.remove->isEnabled());

        const OpenSheet none = kind.open({}, &formatter);
        // Row -1 is how Qt says that no row is current.
        EXPECT_EQ(none.list->currentRow(), -1);
        EXPECT_TRUE(none.name->text().isEmpty());
        EXPECT_FALSE(none.name->isEnabled());
        EXPECT_FALSE(none.remove->isEnabled());
    }
}

TEST_F(OVTemplatesSheets, AddingSelectsTheNewTemplateAndRenamingNamesTheSelectedOne)
{
    for (const SheetKind &kind : sheetKinds) {
        SCOPED_TRACE(kind.label);
        const OpenSheet sheet = kind.open({QStringLiteral("A"), QStringLiteral("B")}, &formatter);
        sheet.add->click();
        EXPECT_EQ(sheet.templateNames(),
                  QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("New Template")}));
        // The new template goes to the end, so after A and B it is row 2.
        EXPECT_EQ(sheet.list->currentRow(), 2);
        EXPECT_EQ(sheet.name->text(), QStringLiteral("New Template"));

        sheet.list->setCurrentRow(1);
        EXPECT_EQ(sheet.name->text(), QStringLiteral("B"));
        sheet.name->setText(QStringLiteral("C"));
        // setText() does not emit editingFinished, so the signal that ends an edit is sent by
        // hand.
        emit sheet.name->editingFinished();
        const QStringList renamed = {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("New Template")};
        EXPECT_EQ(sheet.templateNames(), renamed);
        EXPECT_EQ(sheet.listedNames(), renamed);
    }
}

TEST_F(OVTemplatesSheets, RemovingShowsTheNextTemplateAndTheLastLeavesNothingToEdit)
{
    for (const SheetKind &kind : sheetKinds) {
        SCOPED_TRACE(kind.label);
        const OpenSheet sheet = kind.open({QStringLiteral("A"), QStringLiteral("B")}, &formatter);
        // Nothing was selected by hand: the sheet opens on row 0, so this removes A and B takes
        // its place.
        sheet.remove->click();
        EXPECT_EQ(sheet.templateNames(), QStringList{QStringLiteral("B")});
        EXPECT_EQ(sheet.listedNames(), QStringList{QStringLiteral("B")});
        EXPECT_EQ(sheet.name->text(), QStringLiteral("B"));

        sheet.remove->click();
        EXPECT_TRUE(sheet.templateNames().isEmpty());
        EXPECT_EQ(sheet.list->count(), 0);
        EXPECT_TRUE(sheet.name->text().isEmpty());
        EXPECT_FALSE(sheet.name->isEnabled());
        EXPECT_FALSE(sheet.remove->isEnabled());
    }
}

} // namespace
