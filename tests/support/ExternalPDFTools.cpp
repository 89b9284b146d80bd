/*
 * Writes a PDF into a temporary folder, runs a command-line tool on it and brings back the exit
 * code and the output. The functions that need a tool all go through run(); the rendering ones
 * choose options for pdftoppm(), which decodes the picture that run() carries as text. colorAt()
 * then samples such a picture. The folder goes when run() returns, so results must be read before
 * that.
 */
#include "ExternalPDFTools.h"

#include <QColor>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace ExternalPDFTools {

Result run(const QString &program, const QStringList &arguments, const QByteArray &pdf)
{
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("in.pdf"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QStringList filled;
    // Placeholders are replaced anywhere in an argument, so "%dir/out" becomes a path inside the
    // folder. The loop takes each argument by value because replace() changes it in place.
    for (QString argument : arguments)
        filled.append(argument.replace(QLatin1String("%in"), input).replace(QLatin1String("%dir"), folder.path()));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, filled);
    // A tool that cannot start, or is still running after two minutes, yields the default result:
    // exit code -1 and no output.
    if (!process.waitForFinished(120000))
        return {};
    Result result;
    // A crashed process has no meaningful exit code; -1 keeps it from passing for success.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    // Tools that write files leave them in the folder: read the first back.
    const QString rendered = folder.filePath(QStringLiteral("out.png"));
    // The picture replaces whatever the tool printed. It is stored as Base64 because output is a
    // QString, which would not keep raw PNG bytes. The name matches the "%dir/out" that pdftoppm()
    // passes along with -png and -singlefile.
    if (QFile::exists(rendered)) {
        QFile image(rendered);
        image.open(QIODevice::ReadOnly);
        result.output = QString::fromLatin1(image.readAll().toBase64());
    }
    return result;
}

Result qpdfCheck(const QByteArray &pdf)
{
    return run(QStringLiteral("qpdf"), {QStringLiteral("--check"), QStringLiteral("%in")}, pdf);
}

namespace {

QImage pdftoppm(const QByteArray &pdf, int page, int dpi, const QStringList &options)
{
    const Result result =
        run(QStringLiteral("pdftoppm"),
            options + QStringList{QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                  QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                                  QStringLiteral("-l"), QString::number(page), QStringLiteral("%in"),
                                  QStringLiteral("%dir/out")},
            pdf);
    if (result.exitCode != 0)
        return {};
    return QImage::fromData(QByteArray::fromBase64(result.output.toLatin1()), "PNG");
}

} // namespace

QImage render(const QByteArray &pdf, int page, int dpi)
{
    return pdftoppm(pdf, page, dpi, {});
}

QImage renderCropBox(const QByteArray &pdf, int page, int dpi, const QString &password)
{
    QStringList options{QStringLiteral("-cropbox")};
    if (!password.isEmpty())
        options << QStringLiteral("-upw") << password;
    return pdftoppm(pdf, page, dpi, options);
}

QImage renderContent(const QByteArray &pdf, int page, int dpi, const QString &password)
{
    QStringList options{QStringLiteral("-cropbox"), QStringLiteral("-hide-annotations")};
    if (!password.isEmpty())
        options << QStringLiteral("-upw") << password;
    return pdftoppm(pdf, page, dpi, options);
}

QColor colorAt(const QImage &image, double x, double y)
{
    const int column = int(std::floor(x));
    // Page space counts upwards and image rows downwards: in an image 200 rows high, y = 0.5 falls
    // in row 199 and y = 199.5 in row 0.
    const int row = image.height() - 1 - int(std::floor(y));
    // A point outside the image gives an invalid QColor.
    if (!image.valid(column, row))
        return {};
    return image.pixelColor(column, row);
}

QString text(const QByteArray &pdf)
{
    // The "-" sends the text to standard output. The exit code is dropped here, and error messages
    // arrive mixed with the text.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("%in"), QStringLiteral("-")}, pdf).output;
}

} // namespace ExternalPDFTools
