/*
 * Asks for a prefix, a start number, a numeral style and a suffix, and passes them to PageCommands
 * when the dialog is accepted. showFor() opens the sheet and returns at once, so the page commands
 * must outlive it.
 */
#include "app/RelabelPagesSheet.h"

#include "document/OVPageRelabelling.h"
#include "document/PageCommands.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

RelabelPagesSheet::RelabelPagesSheet(PageCommands &pageCommands, QWidget *parent)
    : QDialog(parent),
      m_pageCommands(pageCommands),
      m_startNumber(new QLineEdit(QStringLiteral("1"), this)),
      m_prefix(new QLineEdit(this)),
      m_suffix(new QLineEdit(this)),
      m_numeralStyle(new QComboBox(this))
{
    setWindowTitle(tr("Relabel Pages"));
    m_startNumber->setObjectName(QStringLiteral("relabelStartNumberInputField"));
    // With no range given, any int passes, zero and negative numbers included.
    m_startNumber->setValidator(new QIntValidator(m_startNumber));
    m_prefix->setObjectName(QStringLiteral("prefixTextField"));
    m_suffix->setObjectName(QStringLiteral("suffixTextField"));
    m_numeralStyle->setObjectName(QStringLiteral("numeralStylePopupButton"));
    // The index of the chosen entry is passed on as the numeral style, so the order here must stay
    // in step with OVPageRelabelling: 0 for Arabic, 1 for small Roman, 2 for capital Roman
    // numerals.
    m_numeralStyle->addItems({tr("1, 2, 3, …"), tr("i, ii, iii, …"), tr("I, II, III, …")});

    auto *form = new QFormLayout;
    form->addRow(tr("Prefix:"), m_prefix);
    form->addRow(tr("Start number:"), m_startNumber);
    form->addRow(tr("Numerals:"), m_numeralStyle);
    form->addRow(tr("Suffix:"), m_suffix);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Tied to the dialog's own signal, so whatever accepts the sheet relabels the pages, and
    // Cancel changes nothing.
    connect(this, &QDialog::accepted, this, &RelabelPagesSheet::relabel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

RelabelPagesSheet *RelabelPagesSheet::showFor(PageCommands &pageCommands, QWidget *window)
{
    auto *sheet = new RelabelPagesSheet(pageCommands, window);
    // The sheet deletes itself once closed, so the returned pointer must not be kept beyond that.
    // The deletion waits for the event loop, which leaves the fields readable in relabel().
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

void RelabelPagesSheet::relabel()
{
    // The order is start number, prefix, suffix, style. The first three are all text, so swapping
    // them would still compile. The start number goes on as typed, not converted to an integer
    // here.
    m_pageCommands.relabelPages(
        OVPageRelabelling{m_startNumber->text(), m_prefix->text(), m_suffix->text(), m_numeralStyle->currentIndex()});
}

#include "moc_RelabelPagesSheet.cpp"
