#pragma once

#include "automation/OVOutlineFindReplace.h"

#include <QObject>

#include <functional>

class OutlinesTreeModel;
class DocumentCommandFamilies;
class DocumentUndoContext;
class QKeyEvent;
class QTreeView;

// The outline list's keys and context menu: Tab indents the selected items
// (Alt-Tab or Ctrl-Tab as first children), Shift-Tab outdents them, Delete
// and Backspace remove them, each as one undo step; a click where the platform offers no menu
// offers Find And Replace. Also the list as the find panel sees it.
class OutlineListKeys : public QObject, public OVOutlineListSelection
{
    Q_OBJECT
public:
    // Filters view's events; the document and model must outlive it.
    OutlineListKeys(QTreeView &view, OutlinesTreeModel &model, DocumentUndoContext &undo,
                    DocumentCommandFamilies &families, std::function<void()> showFindPanel);

    std::shared_ptr<PDFOutline> selectedOutline() const override;
    void selectOutline(const std::shared_ptr<PDFOutline> &item) override;

    enum class Edit { None, Outdent, Indent, IndentAsFirstChild, Remove };
    // What a key typed in the list does to its selected items.
    static Edit editOf(const QKeyEvent &key);
    // Does it, as one undo step.
    void perform(Edit edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<std::shared_ptr<PDFOutline>> selectedItems() const;
    void select(const QList<std::shared_ptr<PDFOutline>> &items);

    QTreeView &m_view;
    OutlinesTreeModel &m_model;
    DocumentUndoContext &m_undo;
    DocumentCommandFamilies &m_families;
    std::function<void()> m_showFindPanel;
};
