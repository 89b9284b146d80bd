/*
 * Checks how dropped paths are expanded into files, how images are recognised, and how a file name
 * is matched against a list of types. The DroppedFiles fixture builds a small tree in a temporary
 * folder, which QTemporaryDir removes again when the fixture is destroyed. The type test needs no
 * files on disk and so does without the fixture.
 */
#include "foundation/NSFileManager_Extensions.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "support/QtPrinters.h"

namespace {

// A folder of dropped files:
//   x.pdf
//   folder/b.pdf, folder/a.txt, folder/.hidden, folder/sub/c.pdf, folder/sub/.nested,
//   folder/.git/config, folder/Notes.rtfd/TXT.rtf, folder/empty/
class DroppedFiles : public ::testing::Test
{
protected:
    DroppedFiles()
    {
        for (const char *file : {"x.pdf", "folder/b.pdf", "folder/a.txt", "folder/.hidden", "folder/sub/c.pdf",
                                 "folder/sub/.nested", "folder/.git/config", "folder/Notes.rtfd/TXT.rtf"})
            write(QString::fromUtf8(file));
        QDir(root.path()).mkpath(QStringLiteral("folder/empty"));
    }

    QString path(const QString &relative) const { return root.filePath(relative); }

    void write(const QString &relative, const QByteArray &content = "data") const
    {
        // Opening a file for writing does not create its folder, so the parents are made first.
        QDir(root.path()).mkpath(QFileInfo(relative).path());
        QFile file(path(relative));
        // ASSERT_TRUE returns from the enclosing function, so it works in this void helper but
        // would not compile in the constructor. A failure ends this one write, not the loop that
        // called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir root;
};

} // namespace

TEST_F(DroppedFiles, FoldersBecomeTheirFilesInReverseDropOrder)
{
    // The folder was dropped last, so its files come first and x.pdf ends the list. The package
    // Notes.rtfd counts as one file; .hidden and the contents of .git are left out, but
    // sub/.nested is kept.
    const QStringList files = OV_pathsToFilePaths({path("x.pdf"), path("folder")});
    const QStringList expected = {path("folder/Notes.rtfd"), path("folder/a.txt"), path("folder/b.pdf"),
                                  path("folder/sub/.nested"), path("folder/sub/c.pdf"), path("x.pdf")};
    EXPECT_EQ(files, expected);
}

TEST_F(DroppedFiles, PackagesMissingPathsAndFilesStayAsGiven)
{
    const QStringList given = {path("folder/Notes.rtfd"), path("missing.pdf"), path("x.pdf")};
    EXPECT_EQ(OV_pathsToFilePaths(given), QStringList({given[2], given[1], given[0]}));
    // An empty folder adds nothing, not even its own path.
    EXPECT_EQ(OV_pathsToFilePaths({path("folder/empty")}), QStringList());
    EXPECT_EQ(OV_pathsToFilePaths({}), QStringList());
}

TEST_F(DroppedFiles, ImageFilesAreRecognisedByTheirContent)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path("picture.png")));
    // The same bytes under a name without an extension show that the name does not decide.
    ASSERT_TRUE(QFile::copy(path("picture.png"), path("picture-without-extension")));
    write(QStringLiteral("fake.png.txt"), "not an image");

    EXPECT_TRUE(OV_isImageFile(path("picture.png")));
    EXPECT_TRUE(OV_isImageFile(path("picture-without-extension")));
    EXPECT_FALSE(OV_isImageFile(path("x.pdf")));
    EXPECT_FALSE(OV_isImageFile(path("fake.png.txt")));
    EXPECT_FALSE(OV_isImageFile(path("missing.png")));
    EXPECT_FALSE(OV_isImageFile(path("folder")));
}

TEST(FileTypes, FilesWithoutTypeCodesAreJudgedByExtension)
{
    // The quoted entry does not make report.PDF valid below: extensions are compared with their
    // case, and only the last one counts, so data.tar.csv passes as csv.
    const QStringList types = {"pdf", "csv", "'PDF '"};
    EXPECT_TRUE(OV_fileIsValidForTypes(QStringLiteral("/nowhere/report.pdf"), types));
    EXPECT_TRUE(OV_fileIsValidForTypes(QStringLiteral("data.tar.csv"), types));
    EXPECT_FALSE(OV_fileIsValidForTypes(QStringLiteral("report.PDF"), types));
    EXPECT_FALSE(OV_fileIsValidForTypes(QStringLiteral("report"), types));
}
