#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// The command-line tools of other PDF readers (qpdf, poppler-utils), run on
// PDFs the tests write, to see what another reader makes of them.
namespace ExternalPDFTools {

struct Result {
    int exitCode = -1;
    QString output; // standard output and error
};

// Runs program with arguments, "%in" in them standing for a file holding pdf.
Result run(const QString &program, const QStringList &arguments, const QByteArray &pdf);

// qpdf --check; exit code 0 means no errors nor warnings.
Result qpdfCheck(const QByteArray &pdf);
// Page number (from 1) rendered by pdftoppm at dpi, annotations shown.
QImage render(const QByteArray &pdf, int page = 1, int dpi = 72);
// The crop box of page number (from 1) as pdftoppm -cropbox draws it, opened
// with password; a null image when pdftoppm fails.
QImage renderCropBox(const QByteArray &pdf, int page, int dpi, const QString &password = {});
// The same without the page's annotations: what its content draws.
QImage renderContent(const QByteArray &pdf, int page, int dpi, const QString &password = {});
// The colour pdftoppm shows at point p of page space (y up), 72 dpi.
QColor colorAt(const QImage &image, double x, double y);
QString text(const QByteArray &pdf);

} // namespace ExternalPDFTools
