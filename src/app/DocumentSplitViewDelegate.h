#pragma once

#include "platform/ui/OVSplitViewDelegate.h"

class OVAnchoredButtonBar;
class OVSplitView;
struct PDFOrvelDocumentSession;

// Keeps the document window's two split views in shape: the side pane at
// least 186 wide, the page view at least 120 wide beside the outlines pane,
// the side and outlines panes collapsible, the outlines pane kept at its
// preferred width as the window resizes, and a grip at the foot of each
// divider over the pane's button bar. Divider positions are recorded in the
// document's session as the user drags them. Until the split views are shown
// at a size, they lay themselves out by their stretch factors.
class DocumentSplitViewDelegate : public OVSplitViewDelegate
{
public:
    static constexpr double SidePaneMinimum = 186;
    static constexpr double PageViewMinimum = 120;
    static constexpr double OutlinesPaneMinimumInset = 124;
    static constexpr int GripWidth = 16;

    // The widths of the page view and the outlines pane in an outline
    // splitter width wide whose outlines pane is outlinesWidth wide (0:
    // collapsed). A pane narrower than the page view's minimum disappears;
    // an outlines pane narrower than its reference width grows back to it as
    // far as the page view allows; a negative reference becomes the minimum
    // first.
    struct Widths {
        int first = 0;
        int second = 0;
        bool operator==(const Widths &) const = default;
    };
    static Widths outlineSplitWidths(int width, int outlinesWidth, int divider, float &referenceWidth);
    // The widths of the side pane and the rest in a main splitter width
    // wide: the side pane keeps its width; a collapsed rest leaves it all.
    static Widths mainSplitWidths(int width, int sideWidth, int secondWidth, int divider);
    // Where a divider can also be grabbed: a grip as tall as the button bar
    // at the foot of the split view, inside the side pane's right end for the
    // main splitter, at the outlines pane's left end for the other.
    static QRect gripRect(bool mainSplitter, int firstSubviewWidth, int splitViewHeight, int barHeight);

    DocumentSplitViewDelegate(OVSplitView *mainSplitter, OVSplitView *outlineSplitter,
                              const OVAnchoredButtonBar *mainAnchor);
    // Where positions are recorded and the reference width is kept; not owned.
    void setSession(PDFOrvelDocumentSession *session) { m_session = session; }

    std::optional<QRect> splitViewAdditionalEffectiveRectOfDividerAtIndex(OVSplitView *splitView,
                                                                         int index) override;
    std::optional<double> splitViewConstrainMinCoordinateOfSubviewAt(OVSplitView *splitView, double proposed,
                                                                     int index) override;
    std::optional<double> splitViewConstrainMaxCoordinateOfSubviewAt(OVSplitView *splitView, double proposed,
                                                                     int index) override;
    std::optional<double> splitViewConstrainSplitPositionOfSubviewAt(OVSplitView *splitView, double proposed,
                                                                     int index) override;
    bool splitViewResizeSubviewsWithOldSize(OVSplitView *splitView, const QSize &oldSize) override;
    std::optional<bool> splitViewCanCollapseSubview(OVSplitView *splitView, QWidget *subview) override;
    std::optional<bool> splitViewShouldCollapseSubviewForDoubleClickOnDividerAtIndex(OVSplitView *splitView,
                                                                                     QWidget *subview,
                                                                                     int index) override;

private:
    bool isCollapsible(QWidget *subview) const;
    void layOutOutlineSplitter();

    OVSplitView *m_mainSplitter;
    OVSplitView *m_outlineSplitter;
    const OVAnchoredButtonBar *m_mainAnchor;
    PDFOrvelDocumentSession *m_session = nullptr;
};
