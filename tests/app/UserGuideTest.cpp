#include "EditingRun.h"

#include "app/ApplicationMenuContext.h"
#include "app/UserGuide.h"
#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/PDFFixtures.h"

#include <QDir>
#include <QFile>

namespace {

QString plainTitle(const QWidget *window)
{
    return window->windowTitle().remove(QStringLiteral("[*]"));
}

} // namespace

// The guide is one of the application's own files: it opens from them as it
// is, under its own title, and is none of the user's recent documents; the
// same PDF elsewhere is an ordinary document.
TEST(UserGuide, OpensFromTheResourcesTitledAsTheGuideUneditedAndNotRecent)
{
    EditingRun run;
    const QDir resources(run.dir.filePath("resources"));
    ASSERT_TRUE(QDir().mkpath(resources.path()));
    writeTestFile(run.dir, QStringLiteral("resources/") + kUserGuideFileName, PDFFixtures::textPDF(2));
    run.controller.opener().setResourceFolder(resources.path());

    DocumentHandle *guide = openUserGuide(run.controller);
    ASSERT_TRUE(guide && guide->window());
    EXPECT_EQ(plainTitle(guide->window()), QStringLiteral("PDFOrvel Pro User Guide"));
    EXPECT_FALSE(guide->document()->isDocumentEdited());
    EXPECT_FALSE(guide->window()->isWindowModified());
    EXPECT_TRUE(run.controller.recentDocumentURLs().isEmpty());
    // Help again brings the one guide window back.
    EXPECT_EQ(openUserGuide(run.controller), guide);

    DocumentWindow *copy = run.open(PDFFixtures::textPDF(2), QStringLiteral("copy.pdf"));
    ASSERT_TRUE(copy);
    EXPECT_NE(plainTitle(copy), QStringLiteral("PDFOrvel Pro User Guide"));
    EXPECT_EQ(run.controller.recentDocumentURLs().size(), 1);
}

TEST(UserGuide, AMissingGuideIsToldAndOpensNothing)
{
    EditingRun run;
    QStringList told;
    run.controller.opener().setErrorReporter([&told](const QString &message) { told.append(message); });
    run.controller.opener().setResourceFolder(run.dir.filePath("nothing-here"));
    EXPECT_EQ(openUserGuide(run.controller), nullptr);
    EXPECT_EQ(told.size(), 1);
    EXPECT_TRUE(run.controller.documents().isEmpty());
}

// The guide the build writes is a PDF of several pages that tells of the
// menus, and Help opens it.
TEST(UserGuide, TheBuiltGuideOpensFromHelp)
{
    EditingRun run;
    run.controller.opener().setResourceFolder(QStringLiteral(PDFORVEL_RESOURCES));
    ApplicationMenuContext::application().documents = &run.controller;
    ApplicationMenuContext::application().menuHandlers().value(QStringLiteral("showOnlineUserGuide"))(0);
    ApplicationMenuContext::application().documents = nullptr;
    ASSERT_EQ(run.controller.documents().size(), 1);
    const DocumentHandle *guide = run.controller.documents().first();
    EXPECT_EQ(plainTitle(guide->window()), QStringLiteral("PDFOrvel Pro User Guide"));
    const OVPDFDocument &pages = guide->document()->masterPDFDocument();
    ASSERT_GT(pages.pageCount(), 1);
    QString text;
    for (int index = 0; index < pages.pageCount(); ++index)
        text += pages.pageAtIndex(index)->string();
    EXPECT_TRUE(text.contains(QStringLiteral("Show Inspector")));
    EXPECT_TRUE(text.contains(QStringLiteral("Imposition")));
}
