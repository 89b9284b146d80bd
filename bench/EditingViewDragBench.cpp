// In-process cost of the editing view's drags. Dragging 500 selected shapes
// across a page, each of 60 moves from the mouse event to the painted frame
// should take at most 16 ms and at most three times a bare QPainter drawing
// the same shapes, marquees and handles. A rubber band swept over 2000
// shapes should cost at most 16 ms a move and at most three times a plain
// loop of QPainterPath::intersects over the same outlines.

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVRectangle.h"
#include "platform/core/UndoManager.h"
#include "platform/core/UserDefaults.h"
#include "support/PDFFixtures.h"
#include "view/OVPDFView.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include "BenchComparison.h"

#include <memory>

namespace {

constexpr int kMoves = 60;

// A letter page with count shapes spread over it, every one selected when
// selected is set.
struct ShapesPage {
    explicit ShapesPage(int count)
    {
        document.masterPDFDocument().loadData(PDFFixtures::textPDF(1, QSizeF(612, 792)));
        page = document.masterPDFDocument().orvelPageAtIndex(0);
        for (int i = 0; i < count; ++i) {
            const QRectF frame(40 + (i * 37) % 500, 60 + (i * 53) % 640, 10 + i % 20, 8 + i % 15);
            std::shared_ptr<OVShape> shape;
            if (i % 2)
                shape = std::make_shared<OVOval>(page.get(), frame);
            else
                shape = std::make_shared<OVRectangle>(page.get(), frame);
            shape->refresh();
            page->addShape(shape);
            objects.append(OVSelectableObject::of(shape));
        }
    }

    PDFOrvelDocument document{UserDefaults::standard()};
    std::shared_ptr<OVPDFPage> page;
    QList<OVSelectableObject> objects;
};

// An editing view at one screen pixel a point showing the page, in shape
// editing.
struct ShownPage {
    explicit ShownPage(ShapesPage &shapes)
        : page(shapes)
    {
        view.resize(700, 900);
        view.setScaleFactor(1 / view.actualSizeScale());
        view.setMasterDocument(&shapes.document);
        view.show();
        QTest::qWaitForWindowExposed(&view);
        view.setViewMode(2);
    }
    ~ShownPage() { view.setMasterDocument(nullptr); }

    QPointF at(const QPointF &point) const { return view.convertPointFromPage(point, page.page.get()); }
    void press(const QPointF &point)
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(point).toPoint());
    }
    // One move with the button held, painted before it returns when paint
    // is set.
    void move(const QPointF &point, bool paint = true)
    {
        const QPointF shown = at(point);
        QMouseEvent event(QEvent::MouseMove, shown, view.viewport()->mapToGlobal(shown), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
        if (paint)
            view.viewport()->repaint();
    }
    void release(const QPointF &point)
    {
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(point).toPoint());
    }

    ShapesPage &page;
    OVPDFView view;
};

void BM_DragFiveHundredSelectedShapes(benchmark::State &state)
{
    ShapesPage shapes(500);
    ShownPage shown(shapes);
    shown.view.setSelectedObjects(shapes.objects);
    const OVSelectableObject active = shapes.objects.first();
    shown.view.setActivePageObject(active);
    const QPointF grab = active.bounds().center();
    for (auto _ : state) {
        shown.press(grab);
        for (int i = 1; i <= kMoves; ++i)
            shown.move(grab + QPointF(i, i % 7));
        shown.release(grab + QPointF(kMoves, 0));
        state.PauseTiming();
        shapes.document.undoManager().undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}

// The same shapes, marquees and handles drawn straight into a frame of the
// view's size, once per move.
void BM_BareDrawingOfTheDraggedShapes(benchmark::State &state)
{
    ShapesPage shapes(500);
    QImage frame(700, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int i = 1; i <= kMoves; ++i) {
            frame.fill(Qt::white);
            QPainter painter(&frame);
            painter.translate(i, 792);
            painter.scale(1, -1);
            for (const OVSelectableObject &object : std::as_const(shapes.objects)) {
                painter.setPen(QPen(Qt::black, 1));
                painter.drawPath(object.shape->rotatedPath());
                painter.setPen(QPen(Qt::red, 0));
                painter.drawRect(object.bounds());
                painter.setPen(QPen(Qt::black, 0));
                for (const QRectF &thumb : object.shape->selectionThumbsForScaleFactor(1)) {
                    painter.fillRect(thumb, Qt::white);
                    painter.drawRect(thumb);
                }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}

// Rubber-band moves over the page: the press on empty paper below the
// shapes, the band growing up and right.
QList<QPointF> bandPath()
{
    QList<QPointF> points;
    for (int i = 1; i <= kMoves; ++i)
        points.append(QPointF(20 + i * 9, 30 + i * 12));
    return points;
}

void BM_RubberBandOverTwoThousandShapes(benchmark::State &state)
{
    ShapesPage shapes(2000);
    ShownPage shown(shapes);
    const QList<QPointF> path = bandPath();
    for (auto _ : state) {
        shown.press(QPointF(15, 20));
        // The selection caught, without the painting the drag measures.
        for (const QPointF &point : path)
            shown.move(point, false);
        shown.release(path.last());
        state.PauseTiming();
        shown.view.setSelectedObjects({});
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}

void BM_PlainIntersectsLoopPerMove(benchmark::State &state)
{
    ShapesPage shapes(2000);
    const QList<QPointF> path = bandPath();
    for (auto _ : state) {
        for (const QPointF &point : path) {
            QPainterPath band;
            band.addRect(QRectF(QPointF(15, 20), point).normalized());
            int caught = 0;
            for (const OVSelectableObject &object : std::as_const(shapes.objects))
                caught += object.shape->drawnPath().intersects(band);
            benchmark::DoNotOptimize(caught);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}

BENCHMARK(BM_DragFiveHundredSelectedShapes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_BareDrawingOfTheDraggedShapes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_RubberBandOverTwoThousandShapes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_PlainIntersectsLoopPerMove)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [](const RatioReporter &times) {
        const auto perMove = [&times](const char *name) { return times.timeOf(name) / kMoves; };
        std::printf("drag of 500 selected shapes: %.2f ms a move, event to painted frame (goal at most 16 ms)\n",
                    perMove("BM_DragFiveHundredSelectedShapes/min_time:2.000/real_time"));
        times.printRatio("BM_DragFiveHundredSelectedShapes/min_time:2.000/real_time",
                         "BM_BareDrawingOfTheDraggedShapes/min_time:2.000/real_time", "drag", 3.0,
                         "bare QPainter drawing the same");
        std::printf("rubber band over 2000 shapes: %.2f ms a move (goal at most 16 ms)\n",
                    perMove("BM_RubberBandOverTwoThousandShapes/min_time:2.000/real_time"));
        times.printRatio("BM_RubberBandOverTwoThousandShapes/min_time:2.000/real_time",
                         "BM_PlainIntersectsLoopPerMove/min_time:2.000/real_time", "rubber band", 3.0,
                         "a plain loop of QPainterPath::intersects");
    });
}
