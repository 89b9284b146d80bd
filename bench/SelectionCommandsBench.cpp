// In-process cost of the editing view's commands on a busy page: 2000
// rectangles, every one selected, aligned by their left edges, the step
// undone and redone; and 500 of them copied and pasted. Each should take at
// most 100 ms and at most four times the same bounds set, or the same
// copies added, through the plain setters without undo or notifications.

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVRectangle.h"
#include "platform/core/UndoManager.h"
#include "platform/core/UserDefaults.h"
#include "support/PDFFixtures.h"
#include "view/OVPDFView.h"

#include "BenchComparison.h"

#include <chrono>
#include <memory>

namespace {

constexpr int kShapes = 2000;
constexpr int kCopied = 500;

struct BusyView {
    BusyView()
    {
        document.masterPDFDocument().loadData(PDFFixtures::textPDF(1, QSizeF(612, 792)));
        document.undoManager().setGroupsByEvent(false);
        page = document.masterPDFDocument().orvelPageAtIndex(0);
        for (int i = 0; i < kShapes; ++i) {
            auto shape = std::make_shared<OVRectangle>(
                page.get(), QRectF(20 + (i * 37) % 540, 20 + (i * 53) % 720, 20 + i % 30, 15 + i % 20));
            page->addShape(shape);
            shapes.append(OVSelectableObject::of(shape));
        }
        view.resize(700, 900);
        view.setMasterDocument(&document);
        view.show();
        view.setViewMode(2);
    }
    ~BusyView() { view.setMasterDocument(nullptr); }

    PDFOrvelDocument document{UserDefaults::standard()};
    std::shared_ptr<OVPDFPage> page;
    QList<OVSelectableObject> shapes;
    OVPDFView view;
};

// Kept to the end of the process: its view must not outlive the
// application object.
BusyView &busyView()
{
    static BusyView *busy = new BusyView;
    return *busy;
}

double secondsOf(const std::function<void()> &run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Aligns every shape, undoes and redoes, timing the part asked for; the
// page is as it was after each iteration.
enum class AlignPart { Align, Undo, Redo };

void BM_AlignLeftEdges(benchmark::State &state)
{
    BusyView &busy = busyView();
    UndoManager &undo = busy.document.undoManager();
    busy.view.setSelectedObjects(busy.shapes);
    const auto part = AlignPart(state.range(0));
    for (auto _ : state) {
        const double align = secondsOf([&] { busy.view.align(OVArrangement::Alignment::LeftEdges); });
        const double undone = secondsOf([&] { undo.undo(); });
        const double redone = secondsOf([&] { undo.redo(); });
        undo.undo();
        state.SetIterationTime(part == AlignPart::Align ? align : part == AlignPart::Undo ? undone : redone);
    }
    undo.removeAllActions();
}

// The same bounds set on each shape and set back, the first half timed.
void BM_PlainSetBounds(benchmark::State &state)
{
    BusyView &busy = busyView();
    QList<QRectF> before;
    double left = 1e9;
    for (const OVSelectableObject &object : busy.shapes) {
        before.append(object.shape->bounds());
        left = std::min(left, object.shape->bounds().left());
    }
    for (auto _ : state) {
        const double seconds = secondsOf([&] {
            for (const OVSelectableObject &object : busy.shapes)
                object.shape->setBounds(object.shape->bounds().translated(left - object.shape->bounds().left(), 0));
        });
        for (int i = 0; i < busy.shapes.size(); ++i)
            busy.shapes[i].shape->setBounds(before[i]);
        state.SetIterationTime(seconds);
    }
}

void BM_CopyAndPaste500(benchmark::State &state)
{
    BusyView &busy = busyView();
    UndoManager &undo = busy.document.undoManager();
    for (auto _ : state) {
        busy.view.setViewMode(2);
        busy.view.setSelectedObjects(busy.shapes.mid(0, kCopied));
        busy.view.setActivePageObject(busy.shapes.first());
        const double seconds = secondsOf([&] {
            busy.view.copy();
            busy.view.paste();
        });
        undo.undo();
        state.SetIterationTime(seconds);
    }
    undo.removeAllActions();
}

// The same copies added to the page and taken away, the adding timed.
void BM_PlainAdd500(benchmark::State &state)
{
    BusyView &busy = busyView();
    for (auto _ : state) {
        std::vector<std::shared_ptr<OVShape>> copies;
        const double seconds = secondsOf([&] {
            for (int i = 0; i < kCopied; ++i) {
                const std::shared_ptr<OVShape> copy = busy.shapes[i].shape->copy();
                copy->setBounds(busy.shapes[i].shape->bounds().translated(10, -10));
                busy.page->addShape(copy);
                copies.push_back(copy);
            }
        });
        for (const auto &copy : copies)
            busy.page->removeShape(copy);
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(BM_AlignLeftEdges)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);
BENCHMARK(BM_PlainSetBounds)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);
BENCHMARK(BM_CopyAndPaste500)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);
BENCHMARK(BM_PlainAdd500)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [](const RatioReporter &times) {
        const struct {
            const char *name;
            const char *run;
            const char *plain;
            const char *against;
        } ratios[] = {
            {"align left edges of 2000", "BM_AlignLeftEdges/0/repeats:5/manual_time", "BM_PlainSetBounds/repeats:5/manual_time",
             "plain setBounds of the same"},
            {"undo of the alignment", "BM_AlignLeftEdges/1/repeats:5/manual_time", "BM_PlainSetBounds/repeats:5/manual_time",
             "plain setBounds of the same"},
            {"redo of the alignment", "BM_AlignLeftEdges/2/repeats:5/manual_time", "BM_PlainSetBounds/repeats:5/manual_time",
             "plain setBounds of the same"},
            {"copy and paste of 500", "BM_CopyAndPaste500/repeats:5/manual_time", "BM_PlainAdd500/repeats:5/manual_time",
             "plain copies added"},
        };
        for (const auto &ratio : ratios) {
            std::printf("%s: %.2f ms median (goal at most 100 ms)\n", ratio.name, times.timeOf(ratio.run));
            times.printRatio(ratio.run, ratio.plain, ratio.name, 4.0, ratio.against);
        }
    });
}
