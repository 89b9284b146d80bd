#pragma once

#include "platform/core/ScopedObserver.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class PDFDocument;
class PDFSelection;
class PDFView;
class FindResultsModel;
class QTableView;

// Finding text in the document a page view shows, in the background: each
// match joins the results list as it is found, the first is chosen at once,
// and when the search ends every match is highlighted pale cyan in the
// view. Choosing a row shows its match, yellow, in the middle of the view,
// and turns the match chosen before pale cyan again.
// The list's rows give the label of the match's page and a sample of the
// text around the match, the match in bold.
class DocumentFind : public QObject
{
    Q_OBJECT
public:
    DocumentFind(PDFView &view, QTableView &list, QObject *parent = nullptr);

    static QColor matchColor();
    static QColor chosenMatchColor();

    // Cancels a running search and clears the highlights; then searches for
    // text, case-insensitively, or with no text empties the results.
    void find(const QString &text);
    void cancel();
    bool isFinding() const;
    const QList<std::shared_ptr<PDFSelection>> &results() const;

    bool canSelectNext() const;
    bool canSelectPrevious() const;
    void selectNext();
    void selectPrevious();

signals:
    // "Found: 3" while and after a search finds something, else empty.
    void statusTextChanged(const QString &text);
    void findingChanged(bool finding);

private:
    void observe(const PDFDocument &document);
    void matchFound(const std::shared_ptr<PDFSelection> &match);
    void findEnded();
    void reportCount();
    void rowChosen(int row);
    void clearResults();

    int currentRow() const;
    void setCurrentRow(int row);

    PDFView &m_view;
    QTableView &m_list;
    FindResultsModel *m_results;
    QPointer<PDFDocument> m_document;
    // The row chosen last, kept across searches; -1 for none.
    int m_chosenRow = -1;
    // The number of matches the status text told last; -1 for none yet.
    qsizetype m_reportedCount = -1;
    std::vector<ScopedObserver> m_observers;
};
