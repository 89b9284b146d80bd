#include "app/ApplicationImpositionTemplates.h"
#include "imposition/OVImpositionTemplate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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
    EXPECT_TRUE(menuNames(library).isEmpty());
    ASSERT_TRUE(library.load(folder.path()));
    EXPECT_EQ(menuNames(library), (QStringList{QStringLiteral("One page per sheet"),
                                               QStringLiteral("2-up in reading order"),
                                               QStringLiteral("Booklet (saddle stitched)"),
                                               QStringLiteral("2 x 2 grid"), QStringLiteral("Business cards")}));
    ASSERT_EQ(library.templateCount(), 5);
    EXPECT_EQ(library.templateAt(2)->name(), QStringLiteral("Booklet (saddle stitched)"));
    EXPECT_EQ(library.impositionModeForTemplateWithID(library.templateAt(2)->uniqueID()), 3);
}

TEST(ApplicationImpositionTemplates, anImportedTemplateIsKeptInTheLibraryFile)
{
    QTemporaryDir folder;
    ApplicationImpositionTemplates library;
    ASSERT_TRUE(library.load(folder.path()));
    const auto imported = library.templateAt(0)->copy();
    imported->setName(QStringLiteral("Brought along"));
    EXPECT_EQ(library.importTemplate(imported), 6);
    EXPECT_NE(imported->uniqueID(), library.templateAt(0)->uniqueID());
    EXPECT_EQ(library.templateAt(5), imported);

    ApplicationImpositionTemplates reopened;
    ASSERT_TRUE(reopened.load(folder.path()));
    EXPECT_EQ(menuNames(reopened).value(5), QStringLiteral("Brought along"));
    EXPECT_EQ(reopened.impositionModeForTemplateWithID(imported->uniqueID()), 6);
}

TEST(ApplicationImpositionTemplates, anUnreadableLibraryIsToldAndKeptWhenAnImportSaves)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(OVImpositionTemplateLibrary::fileName);
    const QByteArray damaged("<plist><dict><key>impositions</key>");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    QStringList told;
    ApplicationImpositionTemplates library;
    library.setAlert([&told](const QString &message) { told.append(message); });
    EXPECT_FALSE(library.load(folder.path()));
    EXPECT_EQ(told.size(), 1);
    EXPECT_TRUE(menuNames(library).isEmpty());

    EXPECT_EQ(library.importTemplate(std::make_shared<OVImpositionTemplate>()), 1);
    QFile backup(path + QStringLiteral(".bak"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), damaged);
}
