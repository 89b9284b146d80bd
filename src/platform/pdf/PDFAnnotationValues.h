#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>

#include <qpdf/QPDFObjectHandle.hh>

// Conversions between annotation values and PDF objects.
namespace PDFAnnotationValues {

// A colour array of 0 (none), 1 (grey), 3 (RGB) or 4 (CMYK) numbers; an
// invalid colour for none.
QColor color(QPDFObjectHandle array);
// An RGB array, or an empty one for an invalid colour.
QPDFObjectHandle colorArray(const QColor &color);

// A flat array of numbers as points, and back.
QList<QPointF> points(QPDFObjectHandle array);
QPDFObjectHandle pointArray(const QList<QPointF> &points);
double number(QPDFObjectHandle object, double fallback = 0);

// A name's bytes as text (Latin-1, without the slash), and back. qpdf holds
// a name as its bytes, without the "#xx" escapes of the file; the writer
// escapes what it writes (PDFWrittenNames).
QString nameText(QPDFObjectHandle object);
QPDFObjectHandle name(const QString &text);

// The font and colour of a default appearance string ("/Helv 12 Tf 0 g"),
// the font names looked up in the resources dr.
struct DefaultAppearance {
    QFont font;
    QColor color = Qt::black;
};
DefaultAppearance defaultAppearance(const QByteArray &da, QPDFObjectHandle dr);
// A default appearance string for font and colour, and the resource name it
// uses for the font.
QByteArray defaultAppearanceString(const QFont &font, const QColor &color);
QByteArray fontResourceName(const QFont &font);
// The standard font a resource name stands for ("Helvetica").
QByteArray baseFontName(const QFont &font);

} // namespace PDFAnnotationValues
