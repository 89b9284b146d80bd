#pragma once

#include "platform/pdf/PDFNumberText.h"

#include <QByteArray>
#include <QDateTime>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <optional>

#include <qpdf/QPDFObjectHandle.hh>

// Conversions between qpdf objects and Qt values, for the kit's own sources.
namespace PDFObjects {

// A rectangle array [x1 y1 x2 y2] in either corner order; none when the
// object is no such array or is empty.
std::optional<QRectF> rectangle(QPDFObjectHandle object);
// The value of a number object (integer or real), read locale-free.
double numericValue(QPDFObjectHandle number);
// The value under key, null where the object is no dictionary or lacks the
// key. Unlike getKey, a missing key costs no new object: reading skips most
// of the optional entries of annotations.
QPDFObjectHandle entry(QPDFObjectHandle dictionary, const std::string &key);
// Numbers are written so that they read back exactly.
QPDFObjectHandle rectangleArray(const QRectF &rect);
QPDFObjectHandle number(double value);
// The six numbers of a cm operator, "a b c d e f".
QByteArray matrixText(const QTransform &transform);

// A text string (PDFDocEncoding or UTF-16) as Unicode; null when the object
// is no string.
QString text(QPDFObjectHandle object);
QPDFObjectHandle textString(const QString &text);

// PDF dates: "D:YYYYMMDDHHmmSSOHH'mm'", every part after the year optional.
QDateTime date(const QString &pdfDate);
QString pdfDate(const QDateTime &dateTime);

// A copy in out of an object that may be of another PDF and may be direct:
// qpdf copies only indirect objects across, so direct containers are
// rebuilt. Objects of out itself are themselves.
QPDFObjectHandle importedCopy(QPDF &out, QPDFObjectHandle object);

} // namespace PDFObjects
