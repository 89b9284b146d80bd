#include "PackageTestSupport.h"

#include "model/pages/OVPDFPage.h"
#include "platform/core/KeyedArchiver.h"
#include "storage/PDFOrvelDocumentSaving.h"
#include "storage/PDFOrvelPackageReader.h"

#include <QTemporaryDir>

#include <functional>

namespace {

void replaceEntry(const QString &package, const QString &entry, const QByteArray &bytes)
{
    QFile file(QDir(package).filePath(entry));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray archiveWith(const std::function<void(KeyedArchiver &)> &encode)
{
    KeyedArchiver archiver;
    archiver.encodeIntForKey(PDFOrvelPackage::FileVersion, QStringLiteral("FileVersion"));
    encode(archiver);
    return archiver.encodedData();
}

struct DamageCase
{
    const char *name;
    std::function<void(const QString &package)> damage;
};

class PackageReaderDamage : public testing::TestWithParam<DamageCase>
{
};

TEST_P(PackageReaderDamage, RefusesThePackageAndSaysWhy)
{
    PackageTestDocument saved(2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Damaged.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(saved.document, path, OVSaveOperation::Save));
    GetParam().damage(path);

    PackageTestDocument opened(0);
    QString error;
    EXPECT_FALSE(readPackage(path, opened.document, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Damaged.pdfw"))) << error.toStdString();
    EXPECT_FALSE(PDFOrvelDocumentSaving::savesInPlace(opened.document));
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
                       replaceEntry(package, PDFOrvelPackage::ArchiveName, archiveWith([](KeyedArchiver &archiver) {
                                        archiver.encodeIntForKey(3, QStringLiteral("paperColor"));
                                    }));
                   }},
        DamageCase{"NegativeCount",
                   [](const QString &package) {
                       replaceEntry(package, PDFOrvelPackage::ArchiveName, archiveWith([](KeyedArchiver &archiver) {
                                        archiver.encodeIntForKey(-5, QStringLiteral("sheetsPerSignature"));
                                    }));
                   }},
        DamageCase{"NotAFolder",
                   [](const QString &package) {
                       QDir(package).removeRecursively();
                       QFile file(package);
                       ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                   }}),
    [](const testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.name); });

TEST(PackageReaderRecords, ExtraRecordsAreIgnoredMissingOnesLeaveThePage)
{
    PackageTestDocument saved(2);
    const auto first = saved.document.masterPDFDocument().orvelPageAtIndex(0);
    first->setRotation(90);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Records.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(saved.document, path, OVSaveOperation::Save));
    // A master of three pages against records of two.
    replaceEntry(path, PDFOrvelPackage::MasterName, PDFFixtures::textPDF(3));

    PackageTestDocument opened(0);
    ASSERT_TRUE(readPackage(path, opened.document));
    const OVPDFDocument &master = opened.document.masterPDFDocument();
    ASSERT_EQ(master.pageCount(), 3);
    EXPECT_EQ(master.orvelPageAtIndex(0)->rotation(), 90);
    EXPECT_EQ(master.orvelPageAtIndex(2)->rotation(), 0);
    EXPECT_FALSE(master.isDirty());
    EXPECT_TRUE(PDFOrvelDocumentSaving::savesInPlace(opened.document));
}

} // namespace
