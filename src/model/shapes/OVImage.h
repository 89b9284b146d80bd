#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSizeF>

// A picture as the editor keeps it: one or more representations of the same
// picture, in order, and the size it is drawn at. Vector and foreign
// formats are kept as the bytes they came as.
class OVImage
{
public:
    struct Representation {
        enum Kind { Bitmap, PDF, EPS, PICT };
        Kind kind = Bitmap;
        QImage bitmap;   // Bitmap only
        // PDF, EPS and PICT; for a bitmap, the file it was read from, kept
        // so that written PDFs can carry a JPEG as it is.
        QByteArray data;
    };

    OVImage() = default;
    explicit OVImage(const QImage &bitmap);

    // The representation the bytes hold: PDF and EPS by their signature, a
    // bitmap when Qt reads one from them, else PICT, kept as it is.
    static Representation representationWithData(const QByteArray &data);

    bool isNull() const { return m_representations.isEmpty(); }
    const QList<Representation> &representations() const { return m_representations; }
    void addRepresentation(const Representation &representation) { m_representations.append(representation); }
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF &size) { m_size = size; }

private:
    QList<Representation> m_representations;
    QSizeF m_size;
};
