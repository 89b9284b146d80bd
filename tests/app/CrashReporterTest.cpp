/*
 * Drives the crash report window without a real file dialog or the user's own settings. The
 * fixture gives each test a new settings file in a temporary folder, and a file chooser set by the
 * test decides where a report goes. What the tests follow is the stored report date: sending or
 * discarding a crash report moves it, while postponing, cancelling or sending feedback leaves it
 * alone.
 */
#include "app/CrashReporter.h"
#include "platform/core/SystemInformation.h"
#include "platform/core/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CrashReporterFixture : ::testing::Test {
    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath(QStringLiteral("test.defaults"))};

    double storedDate() const { return defaults.doubleForKey(CrashReporter::lastReportDateKey); }
};

TEST_F(CrashReporterFixture, SendSavesMessageAndLogAndCountsTheReportAsSeen)
{
    // The log carries the boundary marker on purpose: the saved text must show the replacement in
    // its place, as the comparison below spells out.
    CrashReporter reporter(QStringLiteral("Signal: 11\nframe 0xOvCrAsHbOuNdArY"), defaults);
    const QString target = folder.filePath(QStringLiteral("report.txt"));
    reporter.setFileChooser([&] { return target; });
    ASSERT_TRUE(reporter.offersRemindLater());
    EXPECT_TRUE(reporter.message().contains(SystemInformation::fullUserName()));
    EXPECT_FALSE(reporter.message().contains(QStringLiteral("%%")));
    EXPECT_TRUE(reporter.explanation().contains(QStringLiteral("PDFOrvel")));

    reporter.sendCrashReport();
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    EXPECT_EQ(text, reporter.message() + QStringLiteral("\n==========\nSignal: 11\nframe USED_TO_BE_CRASHBOUNDARY"));
    // In seconds since 1970, 1.7e9 falls in November 2023, so the present time passes while an
    // unset 0 does not.
    EXPECT_GT(storedDate(), 1.7e9);
}

TEST_F(CrashReporterFixture, RemindLaterKeepsTheDateDiscardStoresIt)
{
    // A recognisable old date shows that postponing writes nothing. Discarding has to come second,
    // because it overwrites that date.
    defaults.setObjectForKey(1234.5, CrashReporter::lastReportDateKey);
    CrashReporter(QStringLiteral("log"), defaults).remindMeLater();
    EXPECT_EQ(storedDate(), 1234.5);
    CrashReporter(QStringLiteral("log"), defaults).discardCrashReport();
    EXPECT_GT(storedDate(), 1.7e9);
}

TEST_F(CrashReporterFixture, ACancelledSaveWritesNothingAndKeepsTheReportPending)
{
    CrashReporter reporter(QStringLiteral("log"), defaults);
    reporter.setFileChooser([] { return QString(); });
    // The window must be on screen first, or the check that it stays open after the cancelled save
    // would mean nothing.
    reporter.show();
    reporter.sendCrashReport();
    EXPECT_TRUE(reporter.isVisible());
    EXPECT_EQ(storedDate(), 0);
}

TEST_F(CrashReporterFixture, FeedbackShowsTheSystemAndNeverStoresTheCrashDate)
{
    // Leaving out the log is what selects feedback mode.
    CrashReporter reporter(defaults);
    EXPECT_TRUE(reporter.isFeedbackMode());
    EXPECT_FALSE(reporter.offersRemindLater());
    EXPECT_TRUE(reporter.log().startsWith(QStringLiteral("Application: ")));
    EXPECT_TRUE(reporter.log().contains(QStringLiteral("\nSystem Version: ")));
    EXPECT_TRUE(reporter.log().contains(QStringLiteral("\n\nPreferences:\n")));
    reporter.setFileChooser([&] { return folder.filePath(QStringLiteral("feedback.txt")); });
    reporter.sendCrashReport();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("feedback.txt"))));
    EXPECT_EQ(storedDate(), 0);
}

} // namespace
