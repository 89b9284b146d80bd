#include "foundation/OVContentHelpers.h"
#include "foundation/OVOfficeConverter.h"
#include "support/StalledOffice.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A conversion the caller stops is no failure to tell: LibreOffice and what
// it started are killed, and its temporary folder goes.
TEST(OVOfficeConverter, AConversionNoLongerWantedStopsWithItsProcessesAndFiles)
{
    QTemporaryDir dir;
    const QString rtf = writeTestFile(dir, QStringLiteral("letter.rtf"), "{\\rtf1\\ansi Hello.}");
    StalledOffice office;
    OVOfficeConverter converter;
    bool askedWhileRunning = false;
    converter.setStillWanted([&] {
        askedWhileRunning = askedWhileRunning || office.started();
        return !office.started();
    });
    const OVOfficeConverter::Result result = converter.convert(rtf, QStringLiteral("html"));
    EXPECT_TRUE(askedWhileRunning);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.succeeded());
    EXPECT_TRUE(result.errorString.isEmpty());
    EXPECT_TRUE(result.output.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !office.anyRunning(); }, 5000));
    EXPECT_EQ(office.temporaryFiles(), QStringList());

    // Loading the file gives nothing, and no message.
    const OVLoadedContent content = OVContentFromURL(QUrl::fromLocalFile(rtf), [] { return false; });
    EXPECT_TRUE(content.isNull());
    EXPECT_TRUE(content.errorString().isEmpty());
}

} // namespace
