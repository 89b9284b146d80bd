/*
 * Swaps two widgets inside Qt's print dialog, found by their object names, for a radio button and
 * a text field of its own. accept() keeps the dialog open until typedPages() can read the field,
 * if its button is chosen. The page set is read from Qt's own pop-up.
 */
#include "PrintPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Puts replacement where the dialog has its widget named name, which stays
// hidden; true when the dialog has one.
bool replaceDialogWidget(QPrintDialog &dialog, const char *name, QWidget *replacement)
{
    auto *original = dialog.findChild<QWidget *>(QString::fromLatin1(name));
    QLayout *layout = original && original->parentWidget() ? original->parentWidget()->layout() : nullptr;
    if (!layout)
        return false;
    // replaceWidget hands back the layout item of the old widget, which the caller must delete.
    // Deleting the item leaves the widget itself alive as the dialog's child, hence the hide
    // below.
    std::unique_ptr<QLayoutItem> replaced(layout->replaceWidget(original, replacement));
    original->hide();
    return replaced != nullptr;
}

} // namespace

PrintPanel::PrintPanel(QPrinter &printer, QWidget *parent)
    : QPrintDialog(&printer, parent), m_pagesButton(new QRadioButton(tr("Pages:"))), m_pagesField(new QLineEdit),
      m_pagesProblem(new QLabel)
{
    m_pagesButton->setObjectName(QStringLiteral("typedPagesButton"));
    m_pagesField->setObjectName(QStringLiteral("typedPagesField"));
    m_pagesField->setPlaceholderText(tr("for example 1,3,5-7"));
    m_pagesProblem->setWordWrap(true);
    m_pagesProblem->setStyleSheet(QStringLiteral("color: #b00020"));
    m_pagesProblem->hide();
    auto *field = new QWidget;
    auto *rows = new QVBoxLayout(field);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(m_pagesField);
    rows->addWidget(m_pagesProblem);
    if (!replaceDialogWidget(*this, "pagesRadioButton", m_pagesButton)
        || !replaceDialogWidget(*this, "pagesLineEdit", field)) {
        // Reached when either widget could not be replaced. Both then go to the end of the
        // dialog's layout, so the button and its field stay together.
        layout()->addWidget(m_pagesButton);
        layout()->addWidget(field);
    }
    // Typing pages chooses them; a change answers the problem shown.
    connect(m_pagesField, &QLineEdit::textEdited, this, [this] {
        m_pagesButton->setChecked(true);
        m_pagesProblem->hide();
    });
}

void PrintPanel::accept()
{
    // With the button checked, an empty result can only mean that the field is blank or
    // unreadable.
    if (m_pagesButton->isChecked() && !typedPages()) {
        m_pagesProblem->setText(tr("“%1” names no pages. Type page numbers and ranges separated by commas, such as "
                                   "1,3,5-7.")
                                    .arg(m_pagesField->text()));
        m_pagesProblem->show();
        m_pagesField->setFocus();
        return;
    }
    QPrintDialog::accept();
}

std::optional<QPageRanges> PrintPanel::typedPages() const
{
    // Nothing is also the answer for unreadable text, so callers who need to tell the two apart
    // must look at the button, as accept() does.
    if (!m_pagesButton->isChecked())
        return std::nullopt;
    QString text = m_pagesField->text();
    // Spaces are dropped before parsing, so "1, 3, 5 - 7" is read as "1,3,5-7". Text that
    // QPageRanges cannot parse gives empty ranges.
    text.remove(QLatin1Char(' '));
    const QPageRanges pages = QPageRanges::fromString(text);
    if (pages.isEmpty())
        return std::nullopt;
    return pages;
}

PrintPanel::PageSet PrintPanel::pageSet() const
{
    // Qt's pop-up lists all, odd and even pages in this order.
    const auto *offered = findChild<QComboBox *>(QStringLiteral("pageSetCombo"));
    // A dialog without the pop-up prints all pages, as does an index other than 1 or 2.
    if (!offered)
        return PageSet::All;
    switch (offered->currentIndex()) {
    case 1:
        return PageSet::Odd;
    case 2:
        return PageSet::Even;
    default:
        return PageSet::All;
    }
}

#include "moc_PrintPanel.cpp"
