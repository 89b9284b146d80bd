#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSource.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>
#include <qpdf/QPDFObjectHandle.hh>

#include <functional>
#include <thread>

namespace {

// The open file and the pages are the main thread's: a worker that reaches
// them stops a debug build at once, before it can race the main thread.
TEST(MainThreadOnly, TheFileAndThePagesStopADebugBuildOffTheMainThread)
{
#ifdef QT_NO_DEBUG
    GTEST_SKIP() << "assertions are compiled out";
#else
    // The test program's threads make forking unsafe: run each case in a
    // fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QByteArray bytes = PDFFixtures::textPDF(2);
    const std::shared_ptr<PDFSource> source = PDFSource::fromData(bytes);
    ASSERT_TRUE(source);
    const std::unique_ptr<PDFDocument> document = PDFDocument::makeWithData(bytes);
    ASSERT_TRUE(document);
    const std::shared_ptr<PDFPage> page = document->pageAtIndex(0);

    const struct {
        const char *name;
        std::function<void()> call;
    } cases[] = {
        {"the open file", [&] { (void)source->qpdf(); }},
        {"a page's object", [&] { (void)source->pageObject(1); }},
        {"turning a page", [&] { page->setRotation(90); }},
        {"removing a page", [&] { document->removePageAtIndex(1); }},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_DEATH(std::thread(each.call).join(), "off the (main )?thread");
        each.call(); // the main thread may
    }
#endif
}

} // namespace
