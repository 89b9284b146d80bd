#pragma once

#include <QByteArray>

class QImage;
class QTextDocumentFragment;

// PDF pages of what is not a PDF, for opening images and text as documents.
namespace ContentPDFMaker {

// One page the image fills, as large as the image at its resolution (72 dots
// an inch when it names none), shrunk to fit the largest page PDF allows.
QByteArray imagePDF(const QImage &image);
// The text laid out on as many pages as it needs, of the paper size of the
// user's locale (Letter where it is the custom, A4 elsewhere).
QByteArray textPDF(const QTextDocumentFragment &text);

} // namespace ContentPDFMaker
