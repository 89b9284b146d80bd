#pragma once

#include <QCoreApplication>
#include <QTableView>

class DocumentParts;

// The pages list of a document window: a row per page of the master. Rows
// are dragged to move them, to copy them into another window's list or to
// give them to a file manager as a PDF file; files are dropped on it to
// import them. Its edit commands work on whole pages through the page
// clipboard. The label and source name cells are edited in place: Return
// and Shift-Return go down and up a row, Tab and Shift-Tab across the
// editable cells, row after row.
class OVPagesListTableView : public QTableView
{
    Q_OBJECT
public:
    explicit OVPagesListTableView(QWidget *parent = nullptr);

    enum class Command { Cut, Copy, Paste, Duplicate, Delete };
    void perform(Command command);
    // Whether the command can run now, as its menu item or its toolbar item
    // tells: taking pages out of a document that forbids copying its content
    // is refused, except duplicating from the toolbar.
    bool validatesMenuCommand(Command command) const;
    bool validatesToolbarCommand(Command command) const;
    // Whether the clipboard holds pages this application copied, or an image.
    static bool clipboardPasteable();

    // How the user left a cell being edited.
    enum class EditorMove { Down, Up, Next, Previous };
    // Starts editing the cell that follows the one at row, column in the
    // direction of move; or none, past the last row going down.
    void moveEditor(int row, int column, EditorMove move);

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QList<int> selectedRowNumbers() const;
    // The row pasted pages go before: the row last selected, or the end.
    int pasteRow() const;
    void pasteImage(int row);
    void editCell(int row, int column);
    // The document of the list's model.
    DocumentParts *document() const;
};
