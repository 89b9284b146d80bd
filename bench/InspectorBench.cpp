// In-process cost of refreshing the inspector's placement and appearance
// panes while 500 shapes are selected: each refresh should fit in one frame,
// 16 ms.
#include "BenchComparison.h"

#include "document/PDFOrvelDocument.h"
#include "inspectors/OVAppearanceInspectorController.h"
#include "inspectors/OVInspectorHost.h"
#include "inspectors/OVInspectorPanelController.h"
#include "inspectors/OVPlacementInspectorController.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVOval.h"
#include "model/shapes/OVRectangle.h"
#include "platform/core/UserDefaults.h"
#include "support/PDFFixtures.h"
#include "view/OVPDFView.h"

#include <cstdio>

namespace {

// Answers the panel's questions with one fixed document, so no window is needed. It keeps a
// reference, so the document must outlive it.
class FrontDocument : public OVInspectorHost
{
public:
    explicit FrontDocument(PDFOrvelDocument &document) : m_document(document) {}
    DocumentParts *frontDocument() const override { return &m_document; }
    // Null whatever document is asked about: no page counts as current here.
    std::shared_ptr<PDFPage> currentPage(DocumentParts &) const override { return nullptr; }

private:
    PDFOrvelDocument &m_document;
};

// 500 rectangles and ovals on a letter page, all selected in an editing
// view, the first one inspected.
struct SelectedShapes {
    SelectedShapes()
    {
        document.masterPDFDocument().loadData(PDFFixtures::textPDF(1, QSizeF(612, 792)));
        const auto page = document.masterPDFDocument().orvelPageAtIndex(0);
        QList<OVSelectableObject> objects;
        for (int i = 0; i < 500; ++i) {
            // The multipliers share no factor with 500 or 640, so no two shapes have the same x or
            // the same y. Shape 20 gets x 40 + 740 % 500 = 280, y 60 + 1060 % 640 = 480, width 10
            // and height 13. The furthest edges possible, 568 and 721, stay within the 612 by 792
            // page.
            const QRectF frame(40 + (i * 37) % 500, 60 + (i * 53) % 640, 10 + i % 20, 8 + i % 15);
            // Odd indices give ovals, even ones rectangles. The cast gives both branches a common
            // type, which pointers to two sibling classes lack.
            std::shared_ptr<OVShape> shape = i % 2 ? std::shared_ptr<OVShape>(std::make_shared<OVOval>(page.get(), frame))
                                                   : std::make_shared<OVRectangle>(page.get(), frame);
            page->addShape(shape);
            objects.append(OVSelectableObject::of(shape));
        }
        view.setMasterDocument(&document);
        view.setSelectedObjects(objects);
        panel.setHost(&host);
        panel.selectView(OVInspectorPanelController::Appearance);
        panel.setInspectedObject(objects.first());
    }
    // Runs before any member is destroyed, so the view lets go of the document while everything is
    // still whole.
    ~SelectedShapes() { view.setMasterDocument(nullptr); }

    // Declaration order matters: host binds to document, and destruction in reverse ends the panel
    // before its host, and the view before the document.
    PDFOrvelDocument document{UserDefaults::standard()};
    OVPDFView view;
    FrontDocument host{document};
    OVInspectorPanelController panel;
};

void BM_RefreshPlacementPane(benchmark::State &state)
{
    // Built outside the timed loop, so loading the page and adding the shapes don't count towards
    // a refresh.
    SelectedShapes shapes;
    OVInspectorPanelItemController *pane = shapes.panel.paneAt(OVInspectorPanelController::Placement);
    for (auto _ : state)
        pane->updateAttributes();
}

void BM_RefreshAppearancePane(benchmark::State &state)
{
    // A fresh set, so nothing the placement benchmark did carries over.
    SelectedShapes shapes;
    OVInspectorPanelItemController *pane = shapes.panel.paneAt(OVInspectorPanelController::Appearance);
    for (auto _ : state)
        pane->updateAttributes();
}

// MinTime(1) and UseRealTime() add "/min_time:1.000/real_time" to the benchmark's name, which main
// looks up in full: change them together.
BENCHMARK(BM_RefreshPlacementPane)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_RefreshAppearancePane)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

} // namespace

int main(int argc, char **argv)
{
    // The callback only prints the figures beside their goal; the exit status is what
    // runBenchmarks returns.
    return runBenchmarks(argc, argv, [](const RatioReporter &times) {
        std::printf("placement pane, 500 selected shapes: %.2f ms a refresh (goal at most 16 ms)\n",
                    times.timeOf("BM_RefreshPlacementPane/min_time:1.000/real_time"));
        std::printf("appearance pane, 500 selected shapes: %.2f ms a refresh (goal at most 16 ms)\n",
                    times.timeOf("BM_RefreshAppearancePane/min_time:1.000/real_time"));
    });
}
