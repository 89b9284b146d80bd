#pragma once

#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QString>

#include <functional>
#include <optional>

// The data of rows dragged out of a pages list: the rows, the session of
// their document, and a promised PDF file of their pages. The session and
// the file are made only when a receiver asks for them, and the file only
// once: dropped inside the application the rows never become a file.
class PagesDragMimeData : public QMimeData
{
    Q_OBJECT
public:
    static QString movedRowsType();
    static QString externalRowsType();
    // The rows as movedRowsType() carries them, and back; empty for data
    // that holds none.
    static QByteArray encodeRows(const QList<int> &rows);
    static QList<int> decodeRows(const QByteArray &data);

    // writeFile answers the path of the written file, or an empty one when
    // it could not be written.
    PagesDragMimeData(const QList<int> &rows, const QString &sessionID, std::function<QString()> writeFile);

    QStringList formats() const override;
    bool hasFormat(const QString &mimeType) const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    QByteArray m_rows;
    QString m_sessionID;
    std::function<QString()> m_writeFile;
    mutable std::optional<QString> m_writtenFile;
};
