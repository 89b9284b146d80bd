#pragma once

#include <QPageRanges>
#include <QPrintDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;

// The print dialog of a document window. Qt's own field of page ranges
// refuses what users type, and what it accepts it leaves to a CUPS queue
// alone, as it does the odd or even pages: a field of our own takes its
// place, and the pages it names, the page set and the reverse order are
// applied to the pages printed, to a queue and to a file alike.
class PrintPanel : public QPrintDialog
{
    Q_OBJECT
public:
    enum class PageSet { All, Odd, Even };

    PrintPanel(QPrinter &printer, QWidget *parent);

    // Stays open, saying why, while the chosen page field names no pages.
    void accept() override;

    QRadioButton *pagesButton() const { return m_pagesButton; }
    QLineEdit *pagesField() const { return m_pagesField; }
    // The pages the field names when it is chosen; nothing when another
    // range is, or when the field cannot be read.
    std::optional<QPageRanges> typedPages() const;
    // The page set the dialog shows chosen.
    PageSet pageSet() const;

private:
    QRadioButton *m_pagesButton;
    QLineEdit *m_pagesField;
    QLabel *m_pagesProblem;
};
