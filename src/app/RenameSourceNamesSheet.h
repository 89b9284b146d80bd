#pragma once

#include <QDialog>

class PageCommands;
class QLineEdit;

// The sheet that gives the selected pages of a document one source name.
// OK renames, as one undo step; Cancel changes nothing.
class RenameSourceNamesSheet : public QDialog
{
    Q_OBJECT
public:
    // The commands must outlive the sheet.
    explicit RenameSourceNamesSheet(PageCommands &pageCommands, QWidget *parent = nullptr);

    // Shows a sheet over the window; it goes when closed.
    static RenameSourceNamesSheet *showFor(PageCommands &pageCommands, QWidget *window);

private:
    PageCommands &m_pageCommands;
    QLineEdit *m_name;
};
