// Writes the user guide the application opens from Help: its Markdown in,
// a PDF of A4 pages out, written whole or not at all.
//
//   WriteUserGuide GUIDE.md GUIDE.pdf   (on the offscreen platform)

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: WriteUserGuide GUIDE.md GUIDE.pdf\n");
        return 2;
    }
    QFile source(arguments[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments[1]), qPrintable(source.errorString()));
        return 1;
    }
    // Markdown is read as UTF-8 whatever the locale of the system.
    QTextDocument guide;
    guide.setMarkdown(QString::fromUtf8(source.readAll()));

    // QSaveFile does not make missing folders. A folder that cannot be made here is reported by
    // the failure to open below.
    QDir().mkpath(QFileInfo(arguments[2]).absolutePath());
    // The output goes to a temporary file until commit, so a return before that leaves an earlier
    // guide as it was.
    QSaveFile written(arguments[2]);
    if (!written.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments[2]), qPrintable(written.errorString()));
        return 1;
    }
    {
        // The block ends the writer's life before commit closes the file it writes to.
        QPdfWriter pdf(&written);
        pdf.setTitle(QStringLiteral("PDFOrvel Pro User Guide"));
        pdf.setCreator(QStringLiteral("PDFOrvel Pro"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                      QPageLayout::Millimeter));
        // The document has no page height of its own, so print breaks a copy of it into the
        // writer's pages.
        guide.print(&pdf);
    }
    // False also when an earlier write failed, as on a full disk; the target is then not replaced.
    if (!written.commit()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments[2]), qPrintable(written.errorString()));
        return 1;
    }
    return 0;
}
