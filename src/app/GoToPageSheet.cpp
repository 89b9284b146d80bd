/*
 * Asks for a number in a small window-modal dialog and hands the result to a callback. showFor
 * returns as soon as the sheet is open; the answer comes later through the finished signal, after
 * which the sheet deletes itself.
 */
#include "GoToPageSheet.h"

#include <QDialogButtonBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

GoToPageSheet::GoToPageSheet(int pageCount, int current, QWidget *parent)
    : QDialog(parent), m_field(new QLineEdit(this))
{
    setWindowTitle(tr("Go to Page"));
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Go to page") + QStringLiteral(" (%1-%2):").arg(1).arg(pageCount), this);
    label->setObjectName(QStringLiteral("pageNumberPanelRange"));
    layout->addWidget(label);
    m_field->setObjectName(QStringLiteral("pageNumberPanelInputField"));
    // Any whole number: one outside the pages is refused when the sheet ends.
    m_field->setValidator(new QIntValidator(m_field));
    m_field->setText(QString::number(current));
    // Selected, so that typing replaces the current number.
    m_field->selectAll();
    layout->addWidget(m_field);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

GoToPageSheet *GoToPageSheet::showFor(QWidget *window, int pageCount, int current, std::function<void(int)> ended)
{
    auto *sheet = new GoToPageSheet(pageCount, current, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // finished is emitted for OK and Cancel alike, so the callback runs either way and has to take
    // 0 as no choice.
    connect(sheet, &QDialog::finished, sheet, [sheet, ended = std::move(ended)](int result) {
        ended(result == QDialog::Accepted ? sheet->number() : 0);
    });
    sheet->open();
    return sheet;
}

int GoToPageSheet::number() const
{
    // Text that is no number, such as an empty field, gives 0 as well. The page count is not
    // checked here: with 12 pages, 500 is passed on as 500.
    return m_field->text().toInt();
}

#include "moc_GoToPageSheet.cpp"
