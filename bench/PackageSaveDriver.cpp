// pdforvel-package-save IN.pdf OUT.pdfw: opens a PDF as a document and saves
// it as a document package, as the application does on a first save, so
// that compare-package.sh can time it as a whole process against
// `qpdf IN OUT`. Exits with 0 on success, 1 with a message when the work
// fails, 2 on a wrong command line.

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/shapes/OVShapeArchiveClasses.h"
#include "model/watermarks/OVWatermarkArchiveClasses.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/UserDefaults.h"
#include "storage/PDFOrvelDocumentSaving.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: pdforvel-package-save IN.pdf OUT.pdfw\n");
        return 2;
    }
    OVRegisterShapeArchiveClasses(ArchiveClassRegistry::shared());
    OVRegisterWatermarkArchiveClasses(ArchiveClassRegistry::shared());
    const QTemporaryDir settings;
    const UserDefaults defaults(settings.filePath(QStringLiteral("bench.defaults")));
    PDFOrvelDocument document(defaults);
    QString error;
    if (!document.masterPDFDocument().loadFile(arguments[0], &error)
        || !PDFOrvelDocumentSaving::saveDocument(document, arguments[1], OVSaveOperation::SaveAs, &error)) {
        std::fprintf(stderr, "pdforvel-package-save: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
