// pdforvel-bench-fixtures DIR: writes the synthetic inputs of the benchmarks
// into DIR:
//   long.pdf     2000 pages, a line of large type and a square on each
//   thousand.pdf the same with 1000 pages
//   dense.pdf    4 pages of small text over a grid of shapes
//   book.pdf     200 pages of running text, 50 lines each
//   overlay.pdf  one page to lay over every page of long.pdf
// pdforvel-bench-fixtures --returning-user FILE: writes the settings of a
// user who has agreed to the licence and answered the question about
// updates, with whom the application opens without its first-run sheet.

#include "foundation/OVDefaultsKeys.h"
#include "platform/core/UserDefaults.h"
#include "support/PDFFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <clocale>
#include <cstdio>

namespace {

// Pages of a book: 50 lines of prose in 10-point type, a heading on each.
QByteArray bookPDF(int pageCount)
{
    const QStringList words = QStringLiteral(
        "the committee shall meet at least once in every year and such meeting shall be on the first monday "
        "in december unless they shall by law appoint a different day each house shall be the judge of the "
        "elections returns and qualifications of its own members")
                                  .split(' ');
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Serif"));
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            writer.newPage();
        font.setPointSizeF(16);
        painter.setFont(font);
        painter.drawText(QPointF(60, 60), QStringLiteral("Chapter %1").arg(page + 1));
        font.setPointSizeF(10);
        painter.setFont(font);
        for (int line = 0; line < 50; ++line) {
            QStringList text;
            for (int word = 0; word < 14; ++word)
                text.append(words[(page * 7 + line * 14 + word) % words.size()]);
            painter.drawText(QPointF(60, 90 + line * 14), text.join(' '));
        }
    }
    painter.end();
    return buffer.data();
}

bool save(const QDir &folder, const QString &name, const QByteArray &pdf)
{
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size())
        return true;
    std::fprintf(stderr, "pdforvel-bench-fixtures: cannot write %s\n", qPrintable(file.fileName()));
    return false;
}

bool saveReturningUserSettings(const QString &path)
{
    UserDefaults defaults(path);
    defaults.setObjectForKey(QStringLiteral("NO"), OVDefaultsKeys::FirstRun);
    defaults.setObjectForKey(true, OVDefaultsKeys::HasAgreedToEULA);
    defaults.setObjectForKey(false, OVDefaultsKeys::SUEnableAutomaticChecks);
    defaults.setObjectForKey(false, OVDefaultsKeys::ShowAskAutoUpdateDialog);
    if (defaults.synchronize())
        return true;
    std::fprintf(stderr, "pdforvel-bench-fixtures: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // qpdf reads reals with the C library, which must not follow the locale.
    std::setlocale(LC_NUMERIC, "C");
    if (argc == 3 && QByteArray(argv[1]) == "--returning-user")
        return saveReturningUserSettings(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: pdforvel-bench-fixtures DIR | --returning-user FILE\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool written = save(folder, QStringLiteral("long.pdf"), PDFFixtures::textPDF(2000)) &&
                         save(folder, QStringLiteral("thousand.pdf"), PDFFixtures::textPDF(1000)) &&
                         save(folder, QStringLiteral("dense.pdf"), PDFFixtures::densePDF(4)) &&
                         save(folder, QStringLiteral("book.pdf"), bookPDF(200)) &&
                         save(folder, QStringLiteral("overlay.pdf"), PDFFixtures::textPDF(1));
    return written ? 0 : 1;
}
