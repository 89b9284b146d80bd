// In-process cost of the editing view on a busy page: 2000 mixed shapes in
// shape editing, every one marqueed and 200 of them selected. A full repaint
// of the overlays at 100 % should take at most 16 ms and at most twice a bare
// QPainter drawing the same marquee paths and handle squares; the area under
// the pointer and its cursor, asked on every mouse move, at most twice a
// plain loop over the shapes' outlines.

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVRectangle.h"
#include "platform/core/UserDefaults.h"
#include "support/PDFFixtures.h"
#include "view/OVObjectSelection.h"
#include "view/OVPDFView.h"
#include "view/OVPageOverlays.h"

#include <QImage>
#include <QPainter>

#include "BenchComparison.h"

#include <memory>

namespace {

constexpr int kShapes = 2000;
constexpr int kSelected = 200;

// A letter page with kShapes shapes of three kinds spread over it, the
// first kSelected of them selected.
struct BusyPage {
    // Builds the page, the selection and the overlay state once, with positions computed from the
    // index so that every run draws the same scene.
    BusyPage()
    {
        document.masterPDFDocument().loadData(PDFFixtures::textPDF(1, QSizeF(612, 792)));
        page = document.masterPDFDocument().orvelPageAtIndex(0);
        QList<OVSelectableObject> selected;
        for (int i = 0; i < kShapes; ++i) {
            // The remainders keep each frame on the 612 x 792 page: the right edge reaches at most
            // 559 + 49 = 608 and the bottom one 739 + 34 = 773. Shape 100 gets x 20 + 3700 % 540 =
            // 480, y 20 + 5300 % 720 = 280, and a size of 30 x 15.
            const QRectF frame(20 + (i * 37) % 540, 20 + (i * 53) % 720, 20 + i % 30, 15 + i % 20);
            std::shared_ptr<OVShape> shape;
            switch (i % 3) {
            case 0:
                shape = std::make_shared<OVRectangle>(page.get(), frame);
                shape->setRotation(float(i % 45));
                break;
            case 1:
                shape = std::make_shared<OVOval>(page.get(), frame);
                break;
            default:
                // The size here holds the frame's right and bottom coordinates, not a width and
                // height. For shape 2 the frame starts at (94, 126) and is 22 x 17, so the size
                // passed is (116, 143).
                shape = std::make_shared<OVLine>(page.get(), QRectF(frame.topLeft(), QSizeF(frame.right(), frame.bottom())));
                break;
            }
            shape->refresh();
            page->addShape(shape);
            if (i < kSelected)
                selected.append(OVSelectableObject::of(shape));
        }
        selection.setObjects(selected);
        selection.setActive(selected.first());
        state.viewMode = 2;
        // The state points into this same object, so a copied or moved BusyPage would still refer
        // to the old selection.
        state.selection = &selection;
    }

    // Declared first and so destroyed last, after the page, selection and state that were built
    // from it.
    PDFOrvelDocument document{UserDefaults::standard()};
    std::shared_ptr<OVPDFPage> page;
    OVObjectSelection selection;
    OVOverlayState state;
};

BusyPage &busyPage()
{
    // Built on the first call, which each benchmark makes before its timed loop, and then shared;
    // a benchmark that changed it would alter what the later ones measure.
    static BusyPage busy;
    return busy;
}

// Gives both drawing benchmarks the same surface, so that clearing it and setting up the painter
// weigh equally on each side of the ratio.
struct Canvas {
    QImage image{612, 792, QImage::Format_ARGB32_Premultiplied};
    template <class Draw>
    void paint(Draw draw)
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        // Turns the image's downward y axis into the page's upward one: page point (100, 700)
        // lands on pixel row 792 - 700 = 92.
        painter.translate(0, 792);
        painter.scale(1, -1);
        draw(painter);
    }
};

void BM_OverlaysOfBusyPage(benchmark::State &state)
{
    BusyPage &busy = busyPage();
    Canvas canvas;
    for (auto _ : state)
        canvas.paint([&](QPainter &painter) {
            OVPageOverlays::drawOverlays(&painter, *busy.page, PDFDisplayBox::Crop, busy.state);
        });
}

// The same marquees and handles drawn straight, without snapping to pixels.
void BM_BareMarqueesAndHandles(benchmark::State &state)
{
    BusyPage &busy = busyPage();
    Canvas canvas;
    for (auto _ : state)
        canvas.paint([&](QPainter &painter) {
            // A pen of width 0 is cosmetic and stays one pixel wide under any transform.
            painter.setPen(QPen(Qt::red, 0));
            // The cast below is unchecked and relies on the page holding nothing but shapes, the
            // kind BusyPage adds.
            for (const std::shared_ptr<OVPageObject> &object : busy.page->pageObjects())
                painter.drawPath(static_cast<const OVShape &>(*object).rotatedPath());
            painter.setPen(QPen(Qt::black, 0));
            for (const OVSelectableObject &object : busy.selection.objects()) {
                for (const QRectF &thumb : object.shape->selectionThumbsForScaleFactor(1)) {
                    painter.fillRect(thumb, QColor(170, 170, 170));
                    painter.drawRect(thumb);
                }
            }
        });
}

// Mouse positions across the page, the same for both.
QList<QPointF> pointerPath()
{
    QList<QPointF> points;
    // The steps scatter 64 points over the page instead of following a line; point 10 is (15 + 970
    // % 580, 15 + 610) = (405, 625).
    for (int i = 0; i < 64; ++i)
        points.append(QPointF(15 + (i * 97) % 580, 15 + (i * 61) % 760));
    return points;
}

// One iteration covers all 64 pointer positions, as in the plain loop, so the ratio of the two
// also holds for a single move.
void BM_AreaAndCursorPerMove(benchmark::State &state)
{
    BusyPage &busy = busyPage();
    OVPDFView view;
    view.resize(700, 900);
    view.setScaleFactor(1 / view.actualSizeScale());
    view.setMasterDocument(&busy.document);
    view.show();
    view.setViewMode(2);
    view.setSelectedObjects(busy.selection.objects());
    QList<QPointF> inView;
    // Converted once the view has its size, scale and document, and ahead of the loop, so the
    // conversion is not timed.
    for (const QPointF &point : pointerPath())
        inView.append(view.convertPointFromPage(point, busy.page.get()));
    for (auto _ : state) {
        for (const QPointF &point : inView)
            view.setCursorForAreaOfInterest(view.areaOfInterestForMouse(point));
    }
    // The shared document outlives this local view, so the view lets go of it before being
    // destroyed.
    view.setMasterDocument(nullptr);
}

void BM_PlainContainsLoopPerMove(benchmark::State &state)
{
    BusyPage &busy = busyPage();
    const QList<QPointF> points = pointerPath();
    for (auto _ : state) {
        // The points stay in page coordinates, since the outlines are tested directly without a
        // view. The inner loop does not stop at the first hit, so each point costs 2000 tests.
        for (const QPointF &point : points) {
            int hits = 0;
            for (const std::shared_ptr<OVPageObject> &object : busy.page->pageObjects())
                hits += static_cast<const OVShape &>(*object).drawnPath().contains(point);
            // Keeps the compiler from dropping the loop, as the count is not used otherwise.
            benchmark::DoNotOptimize(hits);
        }
    }
}

// UseRealTime and MinTime(2) become part of the run name, as "/min_time:2.000/real_time". The
// names looked up in main must change along with these settings, or timeOf finds nothing and
// returns 0.
BENCHMARK(BM_OverlaysOfBusyPage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_BareMarqueesAndHandles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_AreaAndCursorPerMove)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PlainContainsLoopPerMove)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [](const RatioReporter &times) {
        // Already in milliseconds, the unit set at registration, so it can be printed against the
        // 16 ms goal as it is.
        const double overlays = times.timeOf("BM_OverlaysOfBusyPage/min_time:2.000/real_time");
        std::printf("overlays of 2000 shapes, 200 selected: %.2f ms (goal at most 16 ms)\n", overlays);
        times.printRatio("BM_OverlaysOfBusyPage/min_time:2.000/real_time",
                         "BM_BareMarqueesAndHandles/min_time:2.000/real_time", "overlays", 2.0,
                         "bare QPainter drawing the same");
        times.printRatio("BM_AreaAndCursorPerMove/min_time:2.000/real_time",
                         "BM_PlainContainsLoopPerMove/min_time:2.000/real_time", "area and cursor per move", 2.0,
                         "a plain loop over the outlines' contains");
    });
}
