#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

class DocumentNotices;
class DocumentPagesContext;
class DocumentUndoContext;
class DocumentViewLink;
class OVPDFDocument;
class OVPDFPage;
class PDFAnnotationLink;
class PDFPage;
struct OVPageRelabelling;

// The undoable commands on a document's master pages: single pages put in,
// taken out, moved, turned and renamed, the actions of the pages list on
// the selected pages, and pages rebuilt from other pages. Indexes are
// master page indexes.
class PageCommands
{
    // Its step names keep the translations they had as the document's.
    Q_DECLARE_TR_FUNCTIONS(PDFOrvelDocument)

public:
    // The document whose parts these are owns this.
    PageCommands(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                 DocumentNotices &notices)
        : m_pages(pages), m_undo(undo), m_view(view), m_notices(notices)
    {
    }

    // Pages of the master, unnamed: the caller names the step. Removing a
    // page also takes away what points at it (removePagesCascade).
    void undoableInsertPageAtIndex(const std::shared_ptr<OVPDFPage> &page, int index);
    void undoableRemovePageAtIndex(int index);
    void undoableMovePageFromIndexToIndex(int from, int to);
    // Turns page by degrees (a multiple of 90), unnamed.
    void undoableRotatePageBy(const std::shared_ptr<OVPDFPage> &page, int degrees);
    void undoableSetSourceNameOfPage(const QString &name, const std::shared_ptr<OVPDFPage> &page);
    void undoableSetLabelOfPage(const QString &label, const std::shared_ptr<OVPDFPage> &page);

    // Each selected page turned by the degrees, as one named step:
    // rotatePages reads a menu tag (1: +90, 2: -90, 3: 180, other: 0).
    void rotatePages(int tag);
    void rotatePagesLeft();
    void rotatePagesRight();
    // The pages at indexes turned by the degrees cut to whole degrees, unnamed.
    void rotatePagesWithIndexesDegrees(const QList<int> &indexes, float degrees);
    // The selected pages in reverse order on the places they hold, as the
    // step "Reverse Selected Pages".
    void reverseSelectedPages();
    // Its own inverse.
    void undoableReversePagesWithIndexes(const QList<int> &indexes);
    // Every selected page gets the source name, as one named step.
    void renameSourceNames(const QString &name);
    // The selected pages numbered from the relabelling's start, as one named step.
    void relabelPages(const OVPageRelabelling &relabelling);
    // The links of every master page whose destination is page, in page order.
    QList<std::shared_ptr<PDFAnnotationLink>> collectLinksDestinedToPage(const PDFPage &page) const;

    // Pages rebuilt from other pages (PageCommands_Rebuilding.cpp). Each is
    // one named step; outline items and links that led to a page taken away
    // lead to the same spot of the page that now shows it.
    enum class MergeLayout { Vertical, Horizontal };
    // The pages at indexes (any order) merged into one new page at the place
    // of the first, each shown on it as a placed page with its own objects
    // and annotations, in the size of its effective display box: stacked
    // from the top or side by side from the left, centred across. "Merge
    // pages"; nothing for no page.
    void mergePagesWithIndexes(const QList<int> &indexes, MergeLayout layout);
    void mergeSelectedPages(MergeLayout layout);
    // Each page replaced by its two halves, labelled as it was, each keeping
    // the objects and annotations that meet it: cut across at point.y() when
    // point.x() is FLT_MAX (upper half first), down at point.x() when
    // point.y() is (left half first). A cut outside a page's media box leaves
    // that page; a point with no FLT_MAX splits nothing. Tells its progress,
    // from the last page to the first. "Split page" or "Split pages".
    void splitPagesAtPoint(const QList<std::shared_ptr<OVPDFPage>> &pages, const QPointF &point);
    // Each selected page not yet detached replaced by a blank page with its
    // boxes, source name and label that carries it as a placed page the
    // user can move. "Detach page(s)".
    void detachSelectedPagesFromBase();

private:
    OVPDFDocument &master() const;
    void rotateSelectedPagesBy(int degrees, const QString &singularName, const QString &pluralName);

    DocumentPagesContext &m_pages;
    DocumentUndoContext &m_undo;
    DocumentViewLink &m_view;
    DocumentNotices &m_notices;
};
