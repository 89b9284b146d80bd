/*
 * Checks what a user is asked at launch, first as a decision worked out from stored answers, then
 * as a sheet driven by mouse clicks. The decision tests need no widgets: they compare results for
 * given states and rectangles. The sheet tests share a fixture whose defaults live in a temporary
 * directory, so what a click stores is what the next showAtLaunch in the same test reads. A sheet
 * that has finished is deleted through the event loop, so the tests hold it in a QPointer and wait
 * for that to become null.
 */
#include "app/FirstRun.h"
#include "app/FirstRunSheet.h"
#include "app/LinuxPlatformFacilities.h"

#include "foundation/OVDefaultsKeys.h"
#include "platform/core/UserDefaults.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace Keys = OVDefaultsKeys;

// A desktop with a software updater.
class UpdatingDesktop : public PlatformFacilities
{
public:
    // Says yes to the updater alone, which is what makes the update question reachable in the
    // tests that pass this desktop.
    bool isAvailable(PlatformFacility facility) const override
    {
        return facility == PlatformFacility::SoftwareUpdate;
    }
};

// GoogleTest builds a new fixture for each test, so answers stored in one are not there in the
// next.
class FirstRunSheetTest : public ::testing::Test {
protected:
    FirstRunSheetTest() : defaults(dir.filePath(QStringLiteral("PDFOrvel.defaults"))) {}

    // Clicks a button by object name. The visibility check fails a click on a button of a page
    // that is not showing. A failed ASSERT leaves just this helper, and the calling test goes on.
    void click(FirstRunSheet *sheet, const char *button)
    {
        auto *found = sheet->findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_NE(found, nullptr) << button;
        ASSERT_TRUE(found->isVisible()) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }

    // Tells the pages apart by a widget of each: the check box for the update question,
    // agreeButton for the agreement. A widget in a hidden window is not visible either, so a
    // hidden sheet gives "none". Both widgets must exist, as the lookups are used without a null
    // check.
    static QString visiblePage(FirstRunSheet *sheet)
    {
        if (sheet->findChild<QCheckBox *>()->isVisible())
            return QStringLiteral("update question");
        return sheet->findChild<QPushButton *>(QStringLiteral("agreeButton"))->isVisible()
            ? QStringLiteral("agreement") : QStringLiteral("none");
    }

    // Has to stay before defaults: members are built in the order they are declared, and the
    // constructor takes the path of the defaults file from dir.
    QTemporaryDir dir;
    UserDefaults defaults;
    UpdatingDesktop updating;
};

} // namespace

// Whether the sheet shows and where it opens are two separate answers. With an agreement and the
// wish to be asked again, turning automatic checks on changes shows from true to false while the
// page stays UpdateQuestion. A row may also show the sheet with Page::None.
TEST(FirstRunDecision, ShowsTheSheetUntilTheUserHasAnsweredAndOpensWhereAnAnswerIsMissing)
{
    using FirstRun::Page;
    // The rows give State by position, so a reordering of its members would change their meaning
    // without an error. Rows with five values leave updatesOffered at its default.
    struct Case {
        const char *label;
        FirstRun::State state;
        bool shows;
        Page page;
    };
    // hasRunBefore, agreed, checkAtStartup, automaticChecks, askAgain[, updatesOffered]
    const Case cases[] = {
        {"first launch", {false, false, false, false, false}, true, Page::Agreement},
        {"agreed, asked to ask again, checks off", {true, true, false, false, true}, true, Page::UpdateQuestion},
        {"agreed, asked to ask again, checks on", {true, true, false, true, true}, false, Page::UpdateQuestion},
        {"told not to ask again", {true, true, false, false, false}, false, Page::Agreement},
        {"declined or quit on the agreement before", {true, false, false, false, false}, true, Page::Agreement},
        {"earlier version's answer yes", {false, true, true, false, true}, true, Page::None},
        {"run-before mark lost after agreeing", {false, true, false, false, false}, true, Page::Agreement},
        {"asked again but agreement missing", {true, false, false, false, true}, true, Page::Agreement},
        // Without an updater there is nothing to ask about updates.
        {"no updater, first launch", {false, false, false, false, true, false}, true, Page::Agreement},
        {"no updater, agreed, asked to ask again", {true, true, false, false, true, false}, false, Page::None},
        {"no updater, run-before mark lost", {false, true, false, false, true, false}, true, Page::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FirstRun::showsSheet(c.state), c.shows);
        EXPECT_EQ(FirstRun::openingPage(c.state), c.page);
    }
}

TEST(FirstRunDecision, CentresTheNewSizeOnTheOldFrame)
{
    // Half the difference in size moves the corner: (565 - 465) / 2 = 50 gives x = 150, and (436 -
    // 136) / 2 = 150 gives y = 200. A larger new size gives negative offsets, here -50 and -100,
    // which are not clamped to zero.
    EXPECT_EQ(FirstRunSheet::centredFrame(QRect(100, 50, 565, 436), QSize(465, 136)), QRect(150, 200, 465, 136));
    EXPECT_EQ(FirstRunSheet::centredFrame(QRect(0, 0, 100, 100), QSize(200, 300)), QRect(-50, -100, 200, 300));
}

TEST_F(FirstRunSheetTest, FirstLaunchAsksForAgreementThenAboutUpdatesAndNotAgainWhenToldSo)
{
    QPointer<FirstRunSheet> sheet = FirstRunSheet::showAtLaunch(defaults, updating);
    ASSERT_TRUE(sheet);
    // The mark is stored as soon as the sheet shows, before any answer, and as the text NO.
    EXPECT_EQ(defaults.stringForKey(Keys::FirstRun), QStringLiteral("NO"));
    EXPECT_EQ(visiblePage(sheet), QStringLiteral("agreement"));

    click(sheet, "agreeButton");
    EXPECT_TRUE(defaults.boolForKey(Keys::HasAgreedToEULA));
    EXPECT_EQ(visiblePage(sheet), QStringLiteral("update question"));
    // The new size may come after the click has returned, so it is polled for up to two seconds.
    QTRY_COMPARE_WITH_TIMEOUT(sheet->size(), FirstRunSheet::updateQuestionSize, 2000);

    // The box must be ticked before the button is clicked, as that click ends the sheet.
    sheet->findChild<QCheckBox *>(QStringLiteral("doNotAskAutoUpdateSettingCheckBox"))->setChecked(true);
    click(sheet, "noAutomaticChecksButton");
    // A valid object proves that the refusal was stored as an answer; a key never written has no
    // valid object.
    EXPECT_TRUE(defaults.objectForKey(Keys::SUEnableAutomaticChecks).isValid());
    EXPECT_FALSE(defaults.boolForKey(Keys::SUEnableAutomaticChecks));
    EXPECT_EQ(defaults.objectForKey(Keys::ShowAskAutoUpdateDialog), QVariant(false));
    QTRY_VERIFY(!sheet);

    EXPECT_EQ(FirstRunSheet::showAtLaunch(defaults, updating), nullptr) << "the next launch asks nothing";
}

TEST_F(FirstRunSheetTest, ALaterLaunchAsksAboutUpdatesDirectlyWhileTheUserWantsToBeAsked)
{
    // Stands for a user who has agreed, wants to be asked and has automatic checks off, so the
    // agreement page is skipped.
    defaults.setObjectForKey(QStringLiteral("NO"), Keys::FirstRun);
    defaults.setObjectForKey(true, Keys::HasAgreedToEULA);
    defaults.setObjectForKey(true, Keys::ShowAskAutoUpdateDialog);
    defaults.setObjectForKey(false, Keys::SUEnableAutomaticChecks);

    QPointer<FirstRunSheet> sheet = FirstRunSheet::showAtLaunch(defaults, updating);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(visiblePage(sheet), QStringLiteral("update question"));
    EXPECT_EQ(sheet->size(), FirstRunSheet::updateQuestionSize);
    click(sheet, "automaticChecksButton");
    EXPECT_TRUE(defaults.boolForKey(Keys::SUEnableAutomaticChecks));
    EXPECT_TRUE(defaults.boolForKey(Keys::ShowAskAutoUpdateDialog)) << "the box was left off";
    QTRY_VERIFY(!sheet);

    EXPECT_EQ(FirstRunSheet::showAtLaunch(defaults, updating), nullptr) << "automatic checks are on";
}

TEST_F(FirstRunSheetTest, DecliningTheAgreementQuitsWithoutStoringAnAgreement)
{
    // Built directly, so that the spy is connected before the sheet starts. It needs the
    // delete-on-close attribute for the wait at the end to succeed.
    QPointer<FirstRunSheet> sheet = new FirstRunSheet(defaults, true);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy declined(sheet.data(), &FirstRunSheet::agreementDeclined);
    sheet->start();
    click(sheet, "declineButton");
    EXPECT_EQ(declined.count(), 1);
    // Declining leaves the key absent and does not store false.
    EXPECT_FALSE(defaults.objectForKey(Keys::HasAgreedToEULA).isValid());
    QTRY_VERIFY(!sheet);
}

TEST_F(FirstRunSheetTest, AnEarlierVersionsAnswerStandsAndEndsTheSheetAtOnce)
{
    defaults.setObjectForKey(true, Keys::HasAgreedToEULA);
    defaults.setObjectForKey(true, Keys::SUCheckAtStartup);
    FirstRun::adoptEarlierAnswer(defaults);
    EXPECT_TRUE(defaults.boolForKey(Keys::SUEnableAutomaticChecks));

    // The old startup key still says true here, so a second adoption that overwrote the newer
    // false would be caught.
    defaults.setObjectForKey(false, Keys::SUEnableAutomaticChecks);
    FirstRun::adoptEarlierAnswer(defaults);
    EXPECT_FALSE(defaults.boolForKey(Keys::SUEnableAutomaticChecks)) << "a newer answer is kept";

    // With the agreement and an answer in place, start() accepts the sheet without showing it, so
    // it can live on the stack.
    FirstRunSheet sheet(defaults, true);
    sheet.start();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

// On a desktop without an updater the agreement is all the sheet asks, once.
TEST_F(FirstRunSheetTest, WithoutAnUpdaterAsksOnlyForTheAgreement)
{
    // The wish to be asked is stored, so it is the missing updater alone that drops the question.
    defaults.setObjectForKey(true, Keys::ShowAskAutoUpdateDialog);
    const LinuxPlatformFacilities desktop;
    QPointer<FirstRunSheet> sheet = FirstRunSheet::showAtLaunch(defaults, desktop);
    ASSERT_TRUE(sheet);
    click(sheet, "agreeButton");
    EXPECT_TRUE(defaults.boolForKey(Keys::HasAgreedToEULA));
    QTRY_VERIFY(!sheet);
    EXPECT_EQ(FirstRunSheet::showAtLaunch(defaults, desktop), nullptr) << "the next launch asks nothing";
}
