#include "app/ApplicationImpositionTemplates.h"
#include "app/ScriptApplicationObject.h"
#include "app/ScriptDocuments.h"
#include "document/PDFOrvelDocument.h"
#include "imposition/OVImpositionTemplate.h"
#include "model/pages/OVPDFDocument.h"
#include "storage/PDFOrvelDocumentSaving.h"
#include "storage/PDFOrvelPackageReader.h"
#include "storage/PackageTestSupport.h"
#include "support/PDFFixtures.h"

#include <QDir>
#include <QFile>
#include <QJSEngine>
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

TEST(ApplicationImpositionTemplates, anUnreadableLibraryIsSetAsideAndTheUserToldWhere)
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
    EXPECT_TRUE(library.load(folder.path()));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(path + QStringLiteral(".bak"))) << told[0].toStdString();
    EXPECT_EQ(menuNames(library).size(), 5);

    EXPECT_EQ(library.importTemplate(std::make_shared<OVImpositionTemplate>()), 6);
    QFile backup(path + QStringLiteral(".bak"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), damaged);
}

TEST(ApplicationImpositionTemplates, aPackagesTemplateRepeatingAPage2147483647TimesOpensBoundedAndIsThenImported)
{
    allowArchivedClasses();
    TestDefaults defaults;
    QTemporaryDir writerFolder;
    ApplicationImpositionTemplates writerLibrary;
    ASSERT_TRUE(writerLibrary.load(writerFolder.path()));
    const int cards = writerLibrary.importTemplate(writerLibrary.templateAt(4)->copy());
    PDFOrvelDocument document(defaults.defaults, &writerLibrary);
    ASSERT_TRUE(document.masterPDFDocument().loadData(PDFFixtures::textPDF(2)));
    ASSERT_TRUE(document.setImpositionMode(cards));
    // As a hostile file would hold it.
    OVStepRepeatRule repeated;
    repeated.pageRanges = {{1, 0}};
    repeated.distributionAmount = 2147483647u;
    document.activeImpositionTemplate()->stepAndRepeatRules = {repeated};
    QTemporaryDir packages;
    const QString path = packages.filePath(QStringLiteral("Cards.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(document, path, OVSaveOperation::Save));

    QTemporaryDir readerFolder;
    ApplicationImpositionTemplates readerLibrary;
    ASSERT_TRUE(readerLibrary.load(readerFolder.path()));
    const int factoryCount = readerLibrary.templateCount();
    PDFOrvelDocument reopened(defaults.defaults, &readerLibrary);
    // With no one to ask, the template is imported.
    ASSERT_TRUE(readPackage(path, reopened));
    ASSERT_EQ(readerLibrary.templateCount(), factoryCount + 1);
    EXPECT_EQ(reopened.impositionMode(), factoryCount + 1);
    EXPECT_EQ(readerLibrary.templateAt(factoryCount)->stepAndRepeatRules.value(0).distributionAmount,
              OVStepRepeatRule::MaximumDistributionAmount);
}

namespace {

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
    engine.globalObject().setProperty(QStringLiteral("app"),
                                      engine.newQObject(new ScriptApplicationObject(documents, &library)));
    const QString booklet = library.templateAt(2)->uniqueID();
    EXPECT_EQ(engine
                  .evaluate(QStringLiteral("var t = app.impositionTemplates.find(t => t.uniqueID == '%1');"
                                           "t.name + ' ' + t.rows + 'x' + t.columns")
                                .arg(booklet))
                  .toString(),
              QStringLiteral("Booklet (saddle stitched) 1x2"));
    for (const auto &[given, written] : {std::pair{"library", "library.plist"}}) {
        SCOPED_TRACE(given);
        const QJSValue result = engine.evaluate(
            QStringLiteral("app.saveImpositionTemplates('%1')").arg(QDir(folder.path()).filePath(given)));
        EXPECT_FALSE(result.isError()) << result.toString().toStdString();
        EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(written)));
    }
    const QJSValue failed =
        engine.evaluate(QStringLiteral("app.saveImpositionTemplates('%1')").arg(folder.filePath("missing/dir/t.plist")));
    EXPECT_TRUE(failed.isError());
}
