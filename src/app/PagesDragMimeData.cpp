/*
 * Offers dragged rows in several forms and makes the data for one only when a receiver asks for
 * it. Rows are encoded at construction, while the file is written through the callback on the
 * first request for a URI list and its path kept for later requests.
 */
#include "PagesDragMimeData.h"

#include "foundation/NSFileManager_Extensions.h"

#include <QDataStream>
#include <QIODevice>
#include <QUrl>

QString PagesDragMimeData::movedRowsType()
{
    return QStringLiteral("application/x-pdforvel-MOVED_PAGES_ROWS_TYPE");
}

QString PagesDragMimeData::externalRowsType()
{
    return QStringLiteral("application/x-pdforvel-EXTERNAL_DRAG_PAGES_ROWS_TYPE");
}

QByteArray PagesDragMimeData::encodeRows(const QList<int> &rows)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << rows;
    return data;
}

QList<int> PagesDragMimeData::decodeRows(const QByteArray &data)
{
    QDataStream stream(data);
    QList<int> rows;
    stream >> rows;
    // Data that ends too early sets the status, and whatever was read of it is dropped.
    return stream.status() == QDataStream::Ok ? rows : QList<int>();
}

PagesDragMimeData::PagesDragMimeData(const QList<int> &rows, const QString &sessionID,
                                     std::function<QString()> writeFile)
    : m_rows(encodeRows(rows)), m_sessionID(sessionID), m_writeFile(std::move(writeFile))
{
}

QStringList PagesDragMimeData::formats() const
{
    return {movedRowsType(), externalRowsType(), QStringLiteral("text/uri-list"), OV_promisedFilesType()};
}

bool PagesDragMimeData::hasFormat(const QString &mimeType) const
{
    return formats().contains(mimeType);
}

QVariant PagesDragMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    if (mimeType == movedRowsType())
        return m_rows;
    if (mimeType == externalRowsType())
        return m_sessionID.toUtf8();
    if (mimeType != QLatin1String("text/uri-list"))
        return {};
    // An unset optional means not asked yet, an empty path means the writing failed; a failure is
    // therefore kept and not tried again.
    if (!m_writtenFile)
        m_writtenFile = m_writeFile ? m_writeFile() : QString();
    if (m_writtenFile->isEmpty())
        return {};
    const QUrl url = QUrl::fromLocalFile(*m_writtenFile);
    // As raw bytes a URI list is text with each line ended by CR LF; other requests get the URL
    // itself, in a list.
    if (type.id() == QMetaType::QByteArray)
        return url.toEncoded() + "\r\n";
    return QVariantList{url};
}

#include "moc_PagesDragMimeData.cpp"
