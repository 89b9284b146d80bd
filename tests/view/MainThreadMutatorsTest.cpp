#include "EditingViewFixtures.h"

#include "document/DocumentParts.h"
#include "view/OVPDFView.h"

#include <functional>
#include <thread>

// A debug build stops where the model's pages, the document or the view are
// changed off the main thread.
TEST(MainThreadMutators, ChangesOffTheMainThreadStopADebugBuild)
{
#ifdef QT_NO_DEBUG
    GTEST_SKIP() << "assertions are compiled out";
#else
    // The test program's threads make forking unsafe: run each case in a
    // fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EditingDocument doc;
    OVPDFView view;
    view.setMasterDocument(&doc.held.parts());
    const auto rectangle = [&] { return std::make_shared<OVRectangle>(doc.page().get(), QRectF(10, 10, 20, 20)); };
    const struct {
        const char *name;
        std::function<void()> call;
    } cases[] = {
        {"a page's shapes", [&] { doc.page()->addShape(rectangle()); }},
        {"the document's new shape", [&] { doc.held.parts().addShape(rectangle(), doc.page()); }},
        {"the view's mode", [&] { view.setViewMode(OVPDFView::Shapes); }},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_DEATH(std::thread(each.call).join(), "off the main thread");
        each.call(); // the main thread may
    }
    view.setMasterDocument(nullptr);
#endif
}
