#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>

class QPDF;
class QPDFObjectHandle;

// The entries of an annotation's dictionary, in Qt values, for a kind made
// outside the kit that keeps entries of its own (see
// PDFAnnotation::readOwnEntries). Keys are PDF names with their slash
// ("/MyEntry"). An entry that is missing, or cannot be read, reads as
// nothing: empty, or the fallback.
class PDFAnnotationEntries
{
public:
    // dictionary must outlive the entries. pdf is the file being written;
    // null while reading.
    PDFAnnotationEntries(QPDFObjectHandle &dictionary, QPDF *pdf);

    bool has(const char *key) const;
    bool isArray(const char *key) const;
    // A flat array of numbers as points.
    QList<QPointF> points(const char *key) const;
    QString text(const char *key) const;
    double number(const char *key, double fallback = 0) const;
    // A stream's data, decoded.
    QByteArray streamData(const char *key) const;

    void setPoints(const char *key, const QList<QPointF> &points);
    void setText(const char *key, const QString &text);
    void setNumber(const char *key, double value);
    // A stream holding data, in the file being written; without one, the
    // entry is removed.
    void setStreamData(const char *key, const QByteArray &data);
    void remove(const char *key);

private:
    QPDFObjectHandle &m_dictionary;
    QPDF *m_pdf;
};
