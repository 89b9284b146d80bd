/*
 * Shows one side of a template's page sequence in a table and writes accepted edits straight into
 * the shared template. refresh fills the cells from the template, and takeEntry handles a changed
 * cell. Both set cell text, which the table reports just like typing, so m_refreshing marks the
 * grid's own changes to be ignored.
 */
#include "imposition/editor/OVPageSequenceGrid.h"

#include "imposition/OVImpositionTemplate.h"

#include <QHeaderView>

OVPageSequenceGrid::OVPageSequenceGrid(bool backSide, QWidget *parent)
    : QTableWidget(parent)
    , m_backSide(backSide)
{
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(this, &QTableWidget::itemChanged, this, &OVPageSequenceGrid::takeEntry);
}

void OVPageSequenceGrid::setTemplate(std::shared_ptr<OVImpositionTemplate> imposition)
{
    m_template = std::move(imposition);
    refresh();
}

const QList<int> &OVPageSequenceGrid::sequence() const
{
    // Needs a template; refresh gets here only with rows and columns to fill, and takeEntry checks
    // first.
    return m_backSide ? m_template->pageSequenceBackSide() : m_template->pageSequenceFrontSide();
}

void OVPageSequenceGrid::refresh()
{
    m_refreshing = true;
    const int rows = m_template ? int(m_template->rows()) : 0;
    const int columns = m_template ? int(m_template->columns()) : 0;
    clearContents();
    setRowCount(rows);
    setColumnCount(columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // In a grid of 4 columns, row 1 and column 2 show entry 6. Cells beyond the end of the
            // sequence show 0.
            auto *item = new QTableWidgetItem(QString::number(sequence().value(row * columns + column)));
            item->setTextAlignment(Qt::AlignCenter);
            setItem(row, column, item);
        }
    }
    m_refreshing = false;
}

void OVPageSequenceGrid::takeEntry(QTableWidgetItem *item)
{
    if (m_refreshing || !m_template)
        return;
    const int entry = item->row() * int(m_template->columns()) + item->column();
    bool ok = false;
    const int page = item->text().trimmed().toInt(&ok);
    // A copy, because the template takes a whole sequence at a time.
    QList<int> edited = sequence();
    if (!ok || page < 0 || entry >= edited.size()) {
        // Without the flag, putting the old text back would call this method again.
        m_refreshing = true;
        item->setText(QString::number(edited.value(entry)));
        m_refreshing = false;
        return;
    }
    edited[entry] = page;
    if (m_backSide)
        m_template->setPageSequenceBackSide(edited);
    else
        m_template->setPageSequenceFrontSide(edited);
    emit sequenceEdited();
}

#include "moc_OVPageSequenceGrid.cpp"
