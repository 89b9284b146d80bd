#include "document/PasteboardCache.h"

#include "platform/pdf/PDFPage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUuid>

QString PasteboardCache::pagesMarkerType()
{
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

void PasteboardCache::setPages(const QList<std::shared_ptr<PDFPage>> &pages)
{
    m_pages = pages;
    ++m_generation;
    auto *data = new QMimeData;
    data->setData(pagesMarkerType(), marker());
    QGuiApplication::clipboard()->setMimeData(data);
}

bool PasteboardCache::holdsPages() const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return !m_pages.isEmpty() && data && data->hasFormat(pagesMarkerType()) && data->data(pagesMarkerType()) == marker();
}

QList<std::shared_ptr<PDFPage>> PasteboardCache::pageCopies() const
{
    QList<std::shared_ptr<PDFPage>> copies;
    if (!holdsPages())
        return copies;
    for (const auto &page : m_pages)
        copies.append(page->copy());
    return copies;
}
