/*
 * Checks that a document loaded from a damaged PDF survives being saved as a package and reopened.
 * For each damaged fixture, with and without an added rectangle, the master in the package must
 * pass qpdf's check. The package is then read twice: first as saved, then with the master
 * overwritten by the damaged source bytes.
 */
#include "PackageTestSupport.h"
#include "document/DocumentPagesContext.h"

#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVRectangle.h"
#include "storage/PDFOrvelDocumentSaving.h"
#include "storage/PDFOrvelPackageReader.h"
#include "support/ExternalPDFTools.h"

#include <QTemporaryDir>

namespace {

// A package saved from a file that needed repairs to open reopens whether a
// page changed or not: its master is written repaired. One that an earlier
// version saved with the damaged bytes of its source reopens too.
TEST(PackageRepairedSource, ReopensWithTheMasterWrittenRepaired)
{
    // Both variants are needed because an unchanged document might have its source bytes copied as
    // they came, while a changed one has to be written anew.
    for (const PDFFixtures::DamagedFixture &fixture : PDFFixtures::damagedPDFs()) {
        for (const bool withRectangle : {false, true}) {
            SCOPED_TRACE(std::string(fixture.name) + (withRectangle ? ", with a rectangle" : ", unchanged"));
            PackageTestDocument edited(0);
            OVPDFDocument &master = edited.held.pages().masterPDFDocument();
            ASSERT_TRUE(master.loadData(fixture.pdf));
            ASSERT_EQ(master.pageCount(), 1);
            if (withRectangle) {
                const auto page = master.orvelPageAtIndex(0);
                page->setPageObjects({std::make_shared<OVRectangle>(page.get(), QRectF(20, 20, 80, 40))});
                page->claimObjects();
            }
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("Repaired.pdfw"));
            QString error;
            ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(edited.held.whole(), path, OVSaveOperation::Save, &error))
                << error.toStdString();
            // A page count alone would not do here, since the application's own loader also opens
            // the damaged bytes. An outside tool tells whether the repair reached the file.
            const ExternalPDFTools::Result check =
                ExternalPDFTools::qpdfCheck(packageEntry(path, PDFOrvelPackage::MasterName));
            EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();

            // false has to come first: the second pass overwrites the master on disk, after which
            // the one written by the save is gone.
            for (const bool olderMaster : {false, true}) {
                SCOPED_TRACE(olderMaster ? "master of an earlier version" : "master as written");
                if (olderMaster) {
                    QFile file(QDir(path).filePath(PDFOrvelPackage::MasterName));
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    file.write(fixture.pdf);
                }
                PackageTestDocument reopened(0);
                ASSERT_TRUE(readPackage(path, reopened.held.whole(), &error)) << error.toStdString();
                const OVPDFDocument &read = reopened.held.pages().masterPDFDocument();
                ASSERT_EQ(read.pageCount(), 1);
                // The archive is untouched in both passes, so the rectangle must come back even
                // over the damaged master.
                EXPECT_EQ(read.orvelPageAtIndex(0)->pageObjects().size(), withRectangle ? 1 : 0);
            }
        }
    }
}

} // namespace
