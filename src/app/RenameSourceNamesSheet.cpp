/*
 * Builds a small form with one text field and hands its text to the page commands when the dialog
 * is accepted.
 */
#include "app/RenameSourceNamesSheet.h"

#include "document/PageCommands.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

RenameSourceNamesSheet::RenameSourceNamesSheet(PageCommands &pageCommands, QWidget *parent)
    : QDialog(parent), m_pageCommands(pageCommands), m_name(new QLineEdit(this))
{
    setWindowTitle(tr("Rename Sources"));
    m_name->setObjectName(QStringLiteral("renameSourceNamesInputField"));
    auto *form = new QFormLayout;
    form->addRow(tr("Source name:"), m_name);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The text is read at acceptance and passed on as typed, even when empty.
    connect(this, &QDialog::accepted, this, [this] { m_pageCommands.renameSourceNames(m_name->text()); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

RenameSourceNamesSheet *RenameSourceNamesSheet::showFor(PageCommands &pageCommands, QWidget *window)
{
    auto *sheet = new RenameSourceNamesSheet(pageCommands, window);
    // The sheet deletes itself on closing, so the returned pointer must not be used after that.
    // open() returns at once, without waiting for an answer.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

#include "moc_RenameSourceNamesSheet.cpp"
