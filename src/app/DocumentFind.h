#pragma once

#include "platform/core/ScopedObserver.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class PDFDocument;
class PDFSelection;
class PDFView;
class QListWidget;

// Finding text in the document a page view shows, in the background: each
// match joins the results list as it is found, the first is chosen at once,
// and when the search ends every match is highlighted pale cyan in the
// view. Choosing a row shows its match, yellow, in the middle of the view.
class DocumentFind : public QObject
{
    Q_OBJECT
public:
    DocumentFind(PDFView &view, QListWidget &list, QObject *parent = nullptr);

    static QColor matchColor();
    static QColor chosenMatchColor();

    // Cancels a running search and clears the highlights; then searches for
    // text, case-insensitively, or with no text empties the results.
    void find(const QString &text);
    void cancel();
    bool isFinding() const;
    const QList<std::shared_ptr<PDFSelection>> &results() const { return m_results; }

    bool canSelectNext() const;
    bool canSelectPrevious() const;
    void selectNext();
    void selectPrevious();

    // The row's text: the page label and the match with a little of the
    // text around it ("…text around the match…").
    static QString sampleOf(const PDFSelection &match);

signals:
    // "Found: 3" while and after a search finds something, else empty.
    void statusTextChanged(const QString &text);
    void findingChanged(bool finding);

private:
    void observe(const PDFDocument &document);
    void matchFound(const std::shared_ptr<PDFSelection> &match);
    void findEnded();
    void rowChosen(int row);
    void clearResults();

    PDFView &m_view;
    QListWidget &m_list;
    QPointer<PDFDocument> m_document;
    QList<std::shared_ptr<PDFSelection>> m_results;
    int m_chosenRow = -1;
    std::vector<ScopedObserver> m_observers;
};
