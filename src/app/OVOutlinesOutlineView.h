#pragma once

#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>

class DocumentParts;
class OutlinesTreeModel;
class PDFOutline;

// The outline list of a document window: the master's outline items, each
// row expanded while its item is open, the item of the page shown selected.
// Items are renamed in place and moved by dragging; rows of the pages list
// dropped on it become items for their pages.
class OVOutlinesOutlineView : public QTreeView
{
    Q_OBJECT
public:
    explicit OVOutlinesOutlineView(QWidget *parent = nullptr);

    OutlinesTreeModel *outlinesModel() const { return m_model; }
    // Not owned; null shows nothing.
    void setDocument(DocumentParts *document);
    // The index of the master page shown, which the selection follows; -1
    // for none.
    void setShownPageIndex(std::function<int()> shownPage) { m_shownPage = std::move(shownPage); }

    // Whether choosing an item takes the page view there, or only shows it
    // in the inspector.
    bool followsSelection() const { return m_followsSelection; }
    void setFollowsSelection(bool follows) { m_followsSelection = follows; }

    // Expands each row whose item is open and collapses the others.
    void updateExpansions();
    // Selects the item of the page shown, without taking the view anywhere;
    // a selection of several rows stays.
    void updateOutlineSelection();
    // Selects items instead of the items selected, undoably.
    void adjustOutlineSelection(const QList<PDFOutline *> &items);
    // The items selected, in the order of their rows.
    QList<PDFOutline *> selectedItems() const;

signals:
    // The user chose item: the inspector shows it, and unless the list only
    // shows it there, the page view goes where it leads.
    void outlineChosen(const std::shared_ptr<PDFOutline> &item);

protected:
    // A move is done by the drop: the rows dragged are never taken out here.
    void startDrag(Qt::DropActions supportedActions) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    // The list taking the focus shows its selected item in the inspector
    // again, whatever the inspector showed meanwhile.
    void focusInEvent(QFocusEvent *event) override;

private:
    void selectItems(const QList<PDFOutline *> &items);
    void itemExpansionChanged(const QModelIndex &index, bool open);
    void rememberState();
    void restoreState();

    DocumentParts *m_document = nullptr;
    OutlinesTreeModel *m_model;
    std::function<int()> m_shownPage;
    bool m_followsSelection = true;
    // While set, selection and expansion changes are the list's own.
    bool m_ignoreNotification = false;
    bool m_resetting = false;
    std::vector<std::weak_ptr<PDFOutline>> m_selectedItems;
    int m_scrolledTo = 0;
};
