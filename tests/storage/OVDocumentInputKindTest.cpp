/*
 * Checks how a file or folder is sorted into a kind of input, and which package path is proposed
 * for a file that is opened. Both are tested on real entries in a temporary folder, since the kind
 * can depend on the content and the path on what already lies there.
 */
#include "storage/OVDocumentInputKind.h"
#include "storage/OVPackagePath.h"

#include "support/PDFFixtures.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct KindCase
{
    const char *name;
    QByteArray content;
    OVDocumentInputKind kind;
};

} // namespace

TEST(StorageInputKind, filesAreReadByTheirOwnExtensionThenByTheirType)
{
    // One PDF is used with and without an extension, so that the second can be recognised by its
    // content alone.
    const QByteArray pdf = PDFFixtures::textPDF(1);
    // A known extension decides, in capitals too: Letter.docx and Letter.odt hold the same four
    // bytes, and Scan.JPG only the start of an image. README has no extension and is taken as text
    // for its content.
    const QList<KindCase> cases = {
        {"Scan.png", pngFileBytes(QImage(4, 4, QImage::Format_RGB32)), OVDocumentInputKind::Image},
        {"Scan.JPG", QByteArray("\xFF\xD8\xFF\xE0", 4), OVDocumentInputKind::Image},
        {"Logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", OVDocumentInputKind::Image},
        {"Notes.txt", "Plain words\n", OVDocumentInputKind::Text},
        {"README", "Plain words without an extension\n", OVDocumentInputKind::Text},
        {"Letter.rtf", "{\\rtf1 Hello}", OVDocumentInputKind::Text},
        {"Letter.doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), OVDocumentInputKind::Text},
        {"Letter.docx", "PK\x03\x04", OVDocumentInputKind::Text},
        {"Letter.odt", "PK\x03\x04", OVDocumentInputKind::Text},
        {"Report.pdf", pdf, OVDocumentInputKind::PDF},
        {"Report-without-extension", pdf, OVDocumentInputKind::PDF},
        {"Old.pdfq", "bplist00", OVDocumentInputKind::LegacyDocument},
        {"Song.mp3", "ID3\x03", OVDocumentInputKind::Unknown},
    };
    QTemporaryDir dir;
    for (const KindCase &c : cases) {
        const QString path = writeTestFile(dir, QString::fromLatin1(c.name), c.content);
        EXPECT_EQ(OVDocumentInputKindOfFile(path), c.kind) << c.name;
    }
}

TEST(StorageInputKind, foldersArePackagesOrRichTextOnlyByTheirExtension)
{
    QTemporaryDir dir;
    // The folders stay empty, so nothing but their names can tell them apart.
    for (const char *name : {"Book.pdfw", "Story.rtfd", "Plain folder"})
        QDir(dir.path()).mkdir(QString::fromLatin1(name));
    EXPECT_EQ(OVDocumentInputKindOfFile(dir.filePath(QStringLiteral("Book.pdfw"))), OVDocumentInputKind::Package);
    EXPECT_EQ(OVDocumentInputKindOfFile(dir.filePath(QStringLiteral("Story.rtfd"))), OVDocumentInputKind::Text);
    EXPECT_EQ(OVDocumentInputKindOfFile(dir.filePath(QStringLiteral("Plain folder"))), OVDocumentInputKind::Unknown);
}

// A number is added when the name is taken, starting at 1 and rising until nothing lies there.
// Report.pdfw and Report 1.pdfw exist, which leaves Report 2.pdfw. The opened files themselves are
// not created, as their names are enough.
TEST(StoragePackagePath, everyOpenedFileGetsAPackageNameNothingLiesAtYet)
{
    QTemporaryDir dir;
    const auto at = [&](const QString &name) { return dir.filePath(name); };
    writeTestFile(dir, QStringLiteral("Report.pdfw"), "taken");
    // This one is a folder, while the others are files: either kind makes a name taken.
    QDir(dir.path()).mkdir(QStringLiteral("Report 1.pdfw"));
    writeTestFile(dir, QStringLiteral("Scan.pdfw"), "taken");

    EXPECT_EQ(OVUniquePackagePath(at(QStringLiteral("Report.pdf"))), at(QStringLiteral("Report 2.pdfw")));
    EXPECT_EQ(OVUniquePackagePath(at(QStringLiteral("Scan.png"))), at(QStringLiteral("Scan 1.pdfw")));
    EXPECT_EQ(OVUniquePackagePath(at(QStringLiteral("Notes.txt"))), at(QStringLiteral("Notes.pdfw")));
    // Only the last extension is replaced, so "archive.tar" stays; a name without one simply gets
    // the new extension added.
    EXPECT_EQ(OVUniquePackagePath(at(QStringLiteral("archive.tar.gz"))), at(QStringLiteral("archive.tar.pdfw")));
    EXPECT_EQ(OVUniquePackagePath(at(QStringLiteral("README"))), at(QStringLiteral("README.pdfw")));
}
