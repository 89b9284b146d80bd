#pragma once

#include <QTableView>

class DocumentImposition;
class PDFView;
class SheetsListModel;

// The sheets table of a document window: the sides of the imposed sheets.
// A side chosen is shown by the page view while that shows the sheets;
// either way its row scrolls into view.
class OVSheetsTableView : public QTableView
{
    Q_OBJECT
public:
    explicit OVSheetsTableView(PDFView &view, QWidget *parent = nullptr);

    SheetsListModel *sheetsModel() const { return m_model; }
    // Not owned; null lists nothing.
    void setDocument(const DocumentImposition *document);

private:
    void rowChosen(int row);

    PDFView &m_view;
    const DocumentImposition *m_document = nullptr;
    SheetsListModel *m_model;
};
