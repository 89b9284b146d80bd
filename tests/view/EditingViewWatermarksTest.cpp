#include "EditingViewWindow.h"

#include "model/watermarks/OVWatermark.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/PDFPageRenderCache.h"

#include <QEvent>
#include <QObject>

namespace {

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A watermark that read its file again draws the new picture on the next
// paint: the view asks for that paint itself.
TEST(EditingViewWatermarks, AReloadedWatermarkIsDrawnAgainAtOnce)
{
    EditingViewWindow window;
    PaintCounter counter;
    window.view.viewport()->installEventFilter(&counter);
    // The page's content and annotations arrive and are drawn first.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto before = counter.paints;
            QTest::qWait(200);
            return !window.view.renderCache().isRendering() && counter.paints == before;
        },
        10000))
        << "the view was still being drawn";
    counter.paints = 0;
    OVWatermark reloaded;
    NotificationCenter::defaultCenter().post(OVWatermarkReloadedNotification, &reloaded);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 1000));
    window.view.viewport()->removeEventFilter(&counter);
}

} // namespace
