#pragma once

#include "document/OVSelectableObject.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class PDFPage;
class QMimeData;

// The clipboard of the running application, shared by every window: copies
// of page objects or of pages kept in memory, and a marker on the system
// clipboard that tells which of them are there. The marker carries this
// process's token and the number of the copy, so a marker another process,
// an earlier run or an older copy left behind never pastes what it did not
// copy.
class PasteboardCache
{
public:
    // What a copy kept: annotations, shapes, both together, or pages.
    enum class Content { Annotations, Shapes, Mixed, Pages };

    // The marker's type on the system clipboard.
    static QString markerType(Content content);
    static QString pagesMarkerType() { return markerType(Content::Pages); }
    // The one cache of the process.
    static PasteboardCache &shared();

    // Keeps pages (copies nobody else holds) and puts the marker alone on the
    // system clipboard, replacing what it held.
    void setPages(const QList<std::shared_ptr<PDFPage>> &pages);
    // Whether the system clipboard holds the marker of the last pages kept.
    bool holdsPages() const { return holds(Content::Pages); }
    // Fresh copies of the kept pages, in their order: each paste inserts
    // pages no other place shares. Empty when the clipboard holds no pages.
    QList<std::shared_ptr<PDFPage>> pageCopies() const;

    // One object kept: a copy nobody else holds, and the page its original
    // lay on (gone when that page was).
    struct Entry {
        OVSelectableObject object;
        std::weak_ptr<PDFPage> sourcePage;
    };
    // Keeps objects and puts the marker of content on the system clipboard,
    // with the formats data holds besides; data may be null.
    void setObjects(Content content, const QList<Entry> &objects, QMimeData *data);
    // The objects of the last copy while the system clipboard holds its
    // marker; empty otherwise.
    QList<Entry> objects(Content content) const;

    // Whether the system clipboard holds the marker of content of the last
    // copy; any other marker of that type counts as none.
    bool holds(Content content) const;

private:
    QByteArray marker() const;
    void publish(Content content, QMimeData *data);

    Content m_content = Content::Pages;
    QList<std::shared_ptr<PDFPage>> m_pages;
    QList<Entry> m_objects;
    quint64 m_generation = 0;
};
