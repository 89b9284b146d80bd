#pragma once

#include "document/DocumentPartsPointer.h"

#include <QList>
#include <QObject>

#include <memory>

class DocumentPagesContext;
class DocumentUndoContext;
class PDFPage;
class QProgressDialog;
class QWidget;

// Rows of one document's pages list dropped on another's: the pages are
// copied and inserted a few at a time between the events of the window, from
// the drop on, so that a long drop shows its progress at once and can be
// stopped. The pages inserted until then stay, as one undo step "Dragged
// rows drop", and end selected. The source document may close meanwhile.
class PageRowsImport : public QObject
{
    Q_OBJECT
public:
    // Drops of more rows than this show their progress.
    static constexpr int quietRows = 10;

    // Starts copying the source's pages at rows into target before row;
    // deletes itself when done. Answers null, changing nothing, when no row
    // is a page of source. Each page is copied as it is when its turn comes.
    // target and its undo history are held as long as the target lives.
    static PageRowsImport *start(DocumentPagesContext &source, const QList<int> &rows,
                                 DocumentPartPointer<DocumentPagesContext> target,
                                 DocumentPartPointer<DocumentUndoContext> targetUndo, int row, QWidget *window);
    ~PageRowsImport() override;

    // Stops after the page being inserted.
    void cancel();
    // The progress shown; null for a drop of a few rows.
    QProgressDialog *progressDialog() const { return m_progress; }

signals:
    // done of total pages inserted.
    void progressed(int done, int total);
    // inserted pages in all, after a cancel as well.
    void finished(int inserted);

private:
    PageRowsImport(QList<std::shared_ptr<PDFPage>> pages, DocumentPartPointer<DocumentPagesContext> target,
                   DocumentPartPointer<DocumentUndoContext> targetUndo, int row, QWidget *window);
    void insertNext();
    void finish();

    QList<std::shared_ptr<PDFPage>> m_pages;
    DocumentPartPointer<DocumentPagesContext> m_target;
    DocumentPartPointer<DocumentUndoContext> m_targetUndo;
    int m_first = 0;
    int m_inserted = 0;
    bool m_cancelled = false;
    QProgressDialog *m_progress = nullptr;
};
