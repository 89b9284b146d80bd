/*
 * Keeps copied pages or objects in memory and uses the system clipboard to tell whether they are
 * still the current copy. setPages and setObjects fill one list, clear the other and end in
 * publish, which numbers the copy and writes its marker. pageCopies and objects hand out what is
 * kept only after holds has found that same marker, so a later copy from elsewhere makes them
 * answer empty without any notification.
 */
#include "document/PasteboardCache.h"

#include "platform/pdf/PDFPage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUuid>

QString PasteboardCache::markerType(Content content)
{
    switch (content) {
    case Content::Annotations: return QStringLiteral("application/x-pdforvel-ANNOTATION_PBOARD_TYPE");
    case Content::Shapes: return QStringLiteral("application/x-pdforvel-SHAPE_PBOARD_TYPE");
    case Content::Mixed: return QStringLiteral("application/x-pdforvel-MIXED_ANNOTTIONS_PBOARD_TYPE");
    case Content::Pages: break;
    }
    return QStringLiteral("application/x-pdforvel-PDF_PAGE_PB_TYPE");
}

PasteboardCache &PasteboardCache::shared()
{
    static PasteboardCache cache;
    return cache;
}

QByteArray PasteboardCache::marker() const
{
    static const QByteArray processToken = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    return processToken + ':' + QByteArray::number(m_generation);
}

void PasteboardCache::publish(Content content, QMimeData *data)
{
    m_content = content;
    // The number must rise before marker() is called below, or the new copy would carry the marker
    // of the one before.
    ++m_generation;
    if (!data)
        data = new QMimeData;
    data->setData(markerType(content), marker());
    // The clipboard takes ownership of data here, so neither this class nor the caller may delete
    // it or use it afterwards.
    QGuiApplication::clipboard()->setMimeData(data);
}

void PasteboardCache::setPages(const QList<std::shared_ptr<PDFPage>> &pages)
{
    m_pages = pages;
    m_objects.clear();
    publish(Content::Pages, nullptr);
}

void PasteboardCache::setObjects(Content content, const QList<Entry> &objects, QMimeData *data)
{
    m_objects = objects;
    m_pages.clear();
    publish(content, data);
}

bool PasteboardCache::holds(Content content) const
{
    // Before the first copy no marker can be this one's: the windows ask at
    // every change of state, and reading the clipboard's types is slow.
    if (m_content != content || m_generation == 0)
        return false;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(markerType(content)) && data->data(markerType(content)) == marker();
}

QList<std::shared_ptr<PDFPage>> PasteboardCache::pageCopies() const
{
    QList<std::shared_ptr<PDFPage>> copies;
    if (!holds(Content::Pages))
        return copies;
    for (const auto &page : m_pages)
        copies.append(page->copy());
    return copies;
}

QList<PasteboardCache::Entry> PasteboardCache::objects(Content content) const
{
    return holds(content) ? m_objects : QList<Entry>();
}
