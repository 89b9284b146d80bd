// A document package from elsewhere: its archive and its master opened as
// the application opens a package, then every page drawn through its layers
// and the document archived again. An input is the archive's length (four
// bytes, least significant first), the archive, and the master; no master
// bytes means a package without one. make-package-input.sh makes inputs of
// packages.

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/UserDefaults.h"
#include "storage/OVDocumentClasses.h"
#include "storage/OVUnlockPrompt.h"
#include "storage/PDFOrvelDocumentArchive.h"
#include "storage/PDFOrvelDocumentInput.h"
#include "storage/PDFOrvelPackage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <clocale>
#include <cstddef>
#include <cstdint>

namespace {

struct PackageInput
{
    QByteArray archive;
    QByteArray master;
};

PackageInput packageInput(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return {bytes, {}};
    const auto *length = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 archiveSize = quint32(length[0]) | quint32(length[1]) << 8 | quint32(length[2]) << 16 |
                                quint32(length[3]) << 24;
    const QByteArray rest = bytes.mid(4);
    const qsizetype split = std::min<qsizetype>(archiveSize, rest.size());
    return {rest.left(split), rest.mid(split)};
}

// A locked master is never unlocked: nobody is there to type a password.
class NoPassword : public OVUnlockPrompt
{
public:
    std::optional<QString> nextPassword(const QString &) override { return std::nullopt; }
    void showProgress(int, int, const QString &) override {}
    void finish() override {}
};

QTemporaryDir &scratch()
{
    static QTemporaryDir folder;
    return folder;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

void drawPages(const PDFOrvelDocument &document)
{
    const OVPDFDocument &master = document.masterPDFDocument();
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    // The content is the kit's, which has a driver of its own.
    const auto noContent = [](QPainter *, PDFDisplayBox) {};
    for (int index = 0; index < std::min(master.pageCount(), 8); ++index) {
        const std::shared_ptr<OVPDFPage> page = master.orvelPageAtIndex(index);
        if (!page)
            continue;
        QPainter painter(&image);
        painter.scale(0.05, 0.05);
        page->drawAll(&painter, OVPageDrawingTarget::Output, noContent);
    }
}

} // namespace

// fontconfig keeps what it allocates the first time Qt asks it for a font
// where no pointer reaches it: its own way, and no leak of the input's.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

// Leaks are looked for after each input. At exit Qt's font caches outlive the
// application torn down by then, which says nothing of any input.
extern "C" const char *__lsan_default_options()
{
    return "leak_check_at_exit=0";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever the input does, the user's settings and files stay out of it.
    qputenv("HOME", QFile::encodeName(scratch().path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch().filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch().filePath(QStringLiteral("data"))));
    static QApplication application(*argc, *argv);
    std::setlocale(LC_NUMERIC, "C");
    OVRegisterDocumentClasses(ArchiveClassRegistry::shared());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const PackageInput input =
        packageInput(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString package = scratch().filePath(QStringLiteral("Input.pdfw"));
    QDir(package).removeRecursively();
    QDir().mkpath(package);
    if (!writeFile(QDir(package).filePath(PDFOrvelPackage::ArchiveName), input.archive))
        return 0;
    if (!input.master.isEmpty() && !writeFile(QDir(package).filePath(PDFOrvelPackage::MasterName), input.master))
        return 0;

    static UserDefaults defaults(scratch().filePath(QStringLiteral("fuzz.defaults")));
    PDFOrvelDocument document(defaults);
    PDFOrvelDocumentInput reader(defaults);
    reader.setUnlockPromptFactory([](const QString &) { return std::make_unique<NoPassword>(); });
    reader.setInvertsSourceNameRule([] { return false; });
    if (reader.readFromURL(document, package).status != OVOpenResult::Status::Opened)
        return 0;
    drawPages(document);
    PDFOrvelDocumentArchive::archivedDocumentState(document);
    return 0;
}
