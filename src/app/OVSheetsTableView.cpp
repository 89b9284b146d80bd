/*
 * Ties the current row of the table to the page view. A row change looks up the side at that index
 * and sends the view there if it shows the imposed document. The model and this class are given
 * the same document together, so rows and sides agree.
 */
#include "OVSheetsTableView.h"

#include "SheetsListModel.h"
#include "document/DocumentImposition.h"
#include "document/OVSheetsCollection.h"
#include "imposition/OVImposingPDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFView.h"

#include <QHeaderView>

OVSheetsTableView::OVSheetsTableView(PDFView &view, QWidget *parent)
    : QTableView(parent), m_view(view), m_model(new SheetsListModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setShowGrid(false);
    setAlternatingRowColors(true);
    // Has to follow setModel, which gives the table a new selection model.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { rowChosen(current.row()); });
}

void OVSheetsTableView::setDocument(const DocumentImposition *document)
{
    m_document = document;
    m_model->setDocument(document);
}

void OVSheetsTableView::rowChosen(int row)
{
    // The row is -1 when nothing is current, as the index is then invalid.
    if (row < 0 || !m_document)
        return;
    const OVImposingPDFDocument *sheets = m_document->imposedDocument();
    const std::shared_ptr<PDFPage> side = m_document->sheets().objectInSheetsAtIndex(row);
    if (side && sheets && m_view.document() == sheets && side != m_view.currentPage())
        m_view.goToPage(side);
    scrollTo(m_model->index(row, 0));
}

#include "moc_OVSheetsTableView.cpp"
