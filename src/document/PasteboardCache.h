#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class PDFPage;

// The page clipboard of the running application: copies of pages kept in
// memory, and a marker on the system clipboard that tells they are there.
// The marker carries this process's token and the number of the copy, so
// a marker another process, an earlier run or an older copy left behind
// never pastes pages it did not copy.
class PasteboardCache
{
public:
    // The marker's type on the system clipboard.
    static QString pagesMarkerType();
    // The one cache of the process.
    static PasteboardCache &shared();

    // Keeps pages (copies nobody else holds) and puts the marker alone on the
    // system clipboard, replacing what it held.
    void setPages(const QList<std::shared_ptr<PDFPage>> &pages);
    // Whether the system clipboard holds the marker of the last pages kept.
    bool holdsPages() const;
    // Fresh copies of the kept pages, in their order: each paste inserts
    // pages no other place shares. Empty when the clipboard holds no pages.
    QList<std::shared_ptr<PDFPage>> pageCopies() const;

private:
    QByteArray marker() const;

    QList<std::shared_ptr<PDFPage>> m_pages;
    quint64 m_generation = 0;
};
