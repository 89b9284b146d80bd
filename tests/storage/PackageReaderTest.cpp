/*
 * Checks how readPackage treats packages altered on disk. The tests save a small document into a
 * temporary folder, change members of the package behind the saver's back, and read the result
 * into a second document that starts with no pages. Damaged, linked, piped or huge members must
 * make the read fail with an error that names the package or the member. A master with more pages
 * than there are records still opens, and a watermark whose words come from a file outside the
 * package is refreshed only after the prompt agrees.
 */
#include "PackageTestSupport.h"

#include "document/PDFOrvelDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/watermarks/OVWatermark.h"
#include "platform/core/KeyedArchiver.h"
#include "storage/PDFOrvelDocumentSaving.h"
#include "storage/PDFOrvelPackageReader.h"

#include <QTemporaryDir>
#include <QTextDocumentFragment>

#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Truncates the member first, so nothing of the old content stays behind a shorter replacement.
// The other members keep the bytes the save gave them.
void replaceEntry(const QString &package, const QString &entry, const QByteArray &bytes)
{
    QFile file(QDir(package).filePath(entry));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Writes the current file version first, so that the version is no ground for refusing the
// archive, then lets encode add the value under test.
QByteArray archiveWith(const std::function<void(KeyedArchiver &)> &encode)
{
    KeyedArchiver archiver;
    archiver.encodeIntForKey(PDFOrvelPackage::FileVersion, QStringLiteral("FileVersion"));
    encode(archiver);
    return archiver.encodedData();
}

// The member moved beside the package, and a link to it in its place.
void moveOutAndLink(const QString &package, const QString &entry)
{
    // The new place is in the same temporary folder, so the rename stays on one file system and
    // the file goes away with the folder. The moved member keeps its sound bytes: only the link
    // can be the ground for refusing it.
    const QString outside = QFileInfo(package).absolutePath() + QStringLiteral("/outside-") + entry;
    ASSERT_TRUE(QFile::rename(QDir(package).filePath(entry), outside));
    ASSERT_TRUE(QFile::link(outside, QDir(package).filePath(entry)));
}

// The member is removed first because QFile::link does not replace a name that exists. The target
// is used as given, so it can be a device.
void replaceByLink(const QString &package, const QString &entry, const char *target)
{
    ASSERT_TRUE(QFile::remove(QDir(package).filePath(entry)));
    ASSERT_TRUE(QFile::link(QString::fromUtf8(target), QDir(package).filePath(entry)));
}

// Opening a pipe for reading normally blocks until something opens it for writing. Nothing does so
// here, so a reader that opened the member without checking its kind would hang the test instead
// of failing it.
void replaceByPipe(const QString &package, const QString &entry)
{
    ASSERT_TRUE(QFile::remove(QDir(package).filePath(entry)));
    ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(package).filePath(entry)).constData(), 0600), 0);
}

// Three gigabytes of zeros that take no room on the disk.
constexpr qint64 kHugeSize = qint64(3) << 30;

void replaceBySparseZeros(const QString &package, const QString &entry)
{
    // Truncating before the resize matters: without it the first bytes would still be those of the
    // saved member, not zeros.
    QFile file(QDir(package).filePath(entry));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(file.resize(kHugeSize));
}

// One way to spoil a saved package. The name becomes part of the test's name, so it has to be
// unique and made of characters GoogleTest allows there, such as letters and digits.
struct DamageCase
{
    const char *name;
    std::function<void(const QString &package)> damage;
};

class PackageReaderDamage : public testing::TestWithParam<DamageCase>
{
};

// Runs once for each damage: a sound package of two pages is saved, damaged, and read into an
// empty document.
TEST_P(PackageReaderDamage, RefusesThePackageAndSaysWhy)
{
    PackageTestDocument saved(2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Damaged.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(saved.held.whole(), path, OVSaveOperation::Save));
    // An ASSERT that fails inside damage leaves only that function. The test goes on with whatever
    // state the package is in by then.
    GetParam().damage(path);

    PackageTestDocument opened(0);
    QString error;
    EXPECT_FALSE(readPackage(path, opened.held.whole(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Damaged.pdfw"))) << error.toStdString();
    // A refused read must not tie the document to the package, or a later Save would take the
    // damaged package for its home.
    EXPECT_FALSE(PDFOrvelDocumentSaving::savesInPlace(opened.held.whole()));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PackageReaderDamage,
    testing::Values(
        DamageCase{"ArchiveMissing",
                   [](const QString &package) { QFile::remove(QDir(package).filePath(PDFOrvelPackage::ArchiveName)); }},
        DamageCase{"ArchiveGarbage",
                   [](const QString &package) { replaceEntry(package, PDFOrvelPackage::ArchiveName, "bplist00 no"); }},
        DamageCase{"MasterMissing",
                   [](const QString &package) { QFile::remove(QDir(package).filePath(PDFOrvelPackage::MasterName)); }},
        DamageCase{"MasterGarbage",
                   [](const QString &package) { replaceEntry(package, PDFOrvelPackage::MasterName, "%PDF-1.4 no"); }},
        DamageCase{"ColourOfTheWrongKind",
                   [](const QString &package) {
                       // paperColor is stored as the integer 3, so the key is present but its
                       // value is no colour. The read has to fail rather than fall back to a
                       // default.
                       replaceEntry(package, PDFOrvelPackage::ArchiveName, archiveWith([](KeyedArchiver &archiver) {
                                        archiver.encodeIntForKey(3, QStringLiteral("paperColor"));
                                    }));
                   }},
        DamageCase{"NegativeCount",
                   [](const QString &package) {
                       // The value has the right type and only its range is wrong: a count of -5.
                       replaceEntry(package, PDFOrvelPackage::ArchiveName, archiveWith([](KeyedArchiver &archiver) {
                                        archiver.encodeIntForKey(-5, QStringLiteral("sheetsPerSignature"));
                                    }));
                   }},
        DamageCase{"NotAFolder",
                   [](const QString &package) {
                       // The folder gives way to an empty regular file of the same name, so the
                       // path exists but has no members.
                       QDir(package).removeRecursively();
                       QFile file(package);
                       ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                   }},
        // A member that is a link is not followed, even to a sound file.
        DamageCase{"ArchiveLinkedOutside",
                   [](const QString &package) { moveOutAndLink(package, PDFOrvelPackage::ArchiveName); }},
        DamageCase{"MasterLinkedOutside",
                   [](const QString &package) { moveOutAndLink(package, PDFOrvelPackage::MasterName); }},
        DamageCase{"ArchiveLinkedToEndlessDevice",
                   [](const QString &package) { replaceByLink(package, PDFOrvelPackage::ArchiveName, "/dev/zero"); }},
        DamageCase{"MasterLinkedToEndlessDevice",
                   [](const QString &package) { replaceByLink(package, PDFOrvelPackage::MasterName, "/dev/zero"); }},
        DamageCase{"ArchiveIsAPipe",
                   [](const QString &package) { replaceByPipe(package, PDFOrvelPackage::ArchiveName); }},
        DamageCase{"MasterIsAPipe",
                   [](const QString &package) { replaceByPipe(package, PDFOrvelPackage::MasterName); }}),
    [](const testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.name); });

// Records are matched to pages by index. Pages 0 and 1 have records from the save, while page 2
// exists only in the replaced master and keeps what the PDF itself says.
TEST(PackageReaderRecords, ExtraRecordsAreIgnoredMissingOnesLeaveThePage)
{
    PackageTestDocument saved(2);
    const auto first = saved.document.masterPDFDocument().orvelPageAtIndex(0);
    first->setRotation(90);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Records.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(saved.held.whole(), path, OVSaveOperation::Save));
    // A master of three pages against records of two.
    replaceEntry(path, PDFOrvelPackage::MasterName, PDFFixtures::textPDF(3));

    PackageTestDocument opened(0);
    ASSERT_TRUE(readPackage(path, opened.held.whole()));
    const OVPDFDocument &master = opened.document.masterPDFDocument();
    ASSERT_EQ(master.pageCount(), 3);
    // The replaced master is not rotated, so the 90 degrees can only come from the record of page
    // 0.
    EXPECT_EQ(master.orvelPageAtIndex(0)->rotation(), 90);
    EXPECT_EQ(master.orvelPageAtIndex(2)->rotation(), 0);
    // Putting the records onto the pages must not count as an edit, and the document now saves
    // into the package it was read from.
    EXPECT_FALSE(master.isDirty());
    EXPECT_TRUE(PDFOrvelDocumentSaving::savesInPlace(opened.held.whole()));
}

// The largest the process has been, in kilobytes.
long peakMemory()
{
    // ru_maxrss is a high-water mark that never falls. The difference between two calls is
    // therefore how far the peak rose in between, even if the memory was freed again.
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs for the archive and for the master. The error must name the member, which shows that the
// read got as far as the huge one and stopped there.
TEST(PackageReaderHugeMember, IsRefusedFromItsSizeAndFirstBytesWithoutReadingIt)
{
    for (const QString &entry : {PDFOrvelPackage::ArchiveName, PDFOrvelPackage::MasterName}) {
        SCOPED_TRACE(entry.toStdString());
        PackageTestDocument saved(1);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Zeros.pdfw"));
        ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(saved.held.whole(), path, OVSaveOperation::Save));
        replaceBySparseZeros(path, entry);
        // Taken after the save, so that only opening the package counts. The limit below is 256 *
        // 1024 kilobytes, or 256 MiB, against the 3145728 kilobytes that reading the whole member
        // would need.
        const long before = peakMemory();
        PackageTestDocument opened(0);
        QString error;
        EXPECT_FALSE(readPackage(path, opened.held.whole(), &error));
        EXPECT_TRUE(error.contains(entry)) << error.toStdString();
        // Reading the member would take three gigabytes.
        EXPECT_LT(peakMemory() - before, 256 * 1024);
    }
}

// A package whose one watermark takes its words from linkedPath, and that
// saved them as "Stored words"; the file there now says "Secret words".
struct LinkedWatermarkPackage
{
    // Where the watermark's file is: beside the package, inside it, or behind a link inside the
    // package that leads to the file beside it.
    enum class Link { Outside, Inside, InsideLinkedOutside };

    // The order matters. The package is saved while the linked file does not exist yet, so the
    // stored words go into it. The secret file comes afterwards, and a file inside the package
    // could not come earlier because the save makes its folder. The checks are EXPECT because
    // ASSERT returns from the function, which a constructor does not allow.
    explicit LinkedWatermarkPackage(Link link)
    {
        PackageTestDocument saved(1);
        const QString outside = dir.filePath(QStringLiteral("secret.txt"));
        const QString inside = QDir(path).filePath(QStringLiteral("words.txt"));
        linkedPath = link == Link::Outside ? outside : inside;
        auto watermark = std::make_shared<OVWatermark>(
            QStringLiteral("mark"), OVWatermarkSource::text(QTextDocumentFragment::fromPlainText("Stored words")),
            linkedPath, nullptr);
        watermark->setSyncedToSource(true);
        saved.held.whole().addWatermark(watermark);
        EXPECT_TRUE(PDFOrvelDocumentSaving::saveDocument(saved.held.whole(), path, OVSaveOperation::Save));
        const QString secret = link == Link::Inside ? inside : outside;
        QFile file(secret);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Secret words");
        file.close();
        if (link == Link::InsideLinkedOutside) {
            EXPECT_TRUE(QFile::link(outside, inside));
        }
    }

    // dir must stay declared before path, since members are initialised in this order and path is
    // built from dir.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Linked.pdfw"));
    QString linkedPath;
};

TEST(PackageReaderLinkedWatermark, ReadsAFileOutsideThePackageOnlyWhenTheUserAgrees)
{
    using Link = LinkedWatermarkPackage::Link;
    struct Case
    {
        const char *what;
        Link link;
        // The index of the button the prompt picks: 0 is Cancel, as checked below, and 1 agrees.
        int answer;
        bool asked;
        const char *words;
    };
    // The last case shows that being inside is judged by where the link leads, not by where it
    // lies.
    const Case cases[] = {
        {"outside, declined", Link::Outside, 0, true, "Stored words"},
        {"outside, agreed", Link::Outside, 1, true, "Secret words"},
        {"inside the package", Link::Inside, 0, false, "Secret words"},
        {"a link inside leading outside, declined", Link::InsideLinkedOutside, 0, true, "Stored words"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LinkedWatermarkPackage package(c.link);
        PackageTestDocument opened(0);
        AnsweringPrompt prompt;
        prompt.answer = c.answer;
        opened.held.setPrompt(&prompt);
        ASSERT_TRUE(readPackage(package.path, opened.held.whole()));
        ASSERT_EQ(opened.held.whole().watermarks().size(), 1u);
        const auto &watermark = opened.held.whole().watermarks().front();
        EXPECT_EQ(watermark->source().textValue().toPlainText(), QString::fromUtf8(c.words));
        EXPECT_TRUE(watermark->syncedToSource());
        // The file is watched only where reading it was allowed: after agreement, or without a
        // question when it is truly inside. Declining keeps the stored words and the synced
        // setting but starts no watch.
        EXPECT_EQ(watermark->isWatchingSourceFile(), c.answer == 1 || !c.asked);
        // Has to be an ASSERT: front() below needs the question to be there.
        ASSERT_EQ(prompt.questions.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_TRUE(prompt.questions.front().contains(package.linkedPath)) << prompt.questions.front().toStdString();
            EXPECT_EQ(prompt.offeredButtons.value(0), QStringLiteral("Cancel"));
        }
    }
}

} // namespace
