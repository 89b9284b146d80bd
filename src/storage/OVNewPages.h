#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QList>
#include <QSizeF>
#include <QString>

#include <memory>

class OVPDFPage;
class QImage;

// Pages made of what is not a PDF, written to a source of their own and
// belonging to no document yet.
class OVNewPages
{
    Q_DECLARE_TR_FUNCTIONS(OVNewPages)
public:
    // count empty pages with the media box (0, 0, size).
    static QList<std::shared_ptr<OVPDFPage>> blankPages(int count, const QSizeF &size);

    // One page showing the image on paperColor, as large as the image at its
    // resolution (72 dots an inch when it names none), shrunk to the largest
    // page PDF allows; null when the image is null.
    static std::shared_ptr<OVPDFPage> imagePage(const QImage &image, const QColor &paperColor);

    // The image page of the image file at path, its source name the file's
    // name without extension; null, with the reason, when it cannot be read.
    static std::shared_ptr<OVPDFPage> pageFromImageFile(const QString &path, const QColor &paperColor,
                                                        QString *errorMessage = nullptr);
};
