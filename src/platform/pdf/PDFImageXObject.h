#pragma once

#include <QByteArray>

class QImage;
class QPDF;
class QPDFObjectHandle;

// Image XObjects of a picture for a PDF being written.
namespace PDFImageXObject {

// The picture as an image XObject of target. Baseline or progressive JPEG
// bytes of 8 bits per component are kept as they are (DCTDecode); anything
// else is the decoded image compressed losslessly (FlateDecode), its alpha
// channel a soft mask. encoded may be empty when only image is known.
// Null when there is no picture.
QPDFObjectHandle make(QPDF &target, const QByteArray &encoded, const QImage &image);

} // namespace PDFImageXObject
