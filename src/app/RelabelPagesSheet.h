#pragma once

#include <QDialog>

class PageCommands;
class QComboBox;
class QLineEdit;

// The sheet that relabels the selected pages of a document: a start number
// (left empty for labels without numbers), a prefix, a suffix and the style
// of the numerals. OK relabels, as one undo step; Cancel changes nothing.
class RelabelPagesSheet : public QDialog
{
    Q_OBJECT
public:
    // The commands must outlive the sheet.
    explicit RelabelPagesSheet(PageCommands &pageCommands, QWidget *parent = nullptr);

    // Shows a sheet over the window; it goes when closed.
    static RelabelPagesSheet *showFor(PageCommands &pageCommands, QWidget *window);

private:
    void relabel();

    PageCommands &m_pageCommands;
    QLineEdit *m_startNumber;
    QLineEdit *m_prefix;
    QLineEdit *m_suffix;
    QComboBox *m_numeralStyle;
};
