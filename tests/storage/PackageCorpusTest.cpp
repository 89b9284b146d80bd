#include "PackageTestSupport.h"

#include "model/pages/OVPDFPage.h"
#include "model/shapes/OVRectangle.h"
#include "model/watermarks/OVWatermark.h"
#include "model/watermarks/OVWatermarkSource.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "storage/PDFOrvelDocumentSaving.h"
#include "storage/PDFOrvelPackageReader.h"
#include "support/ExternalPDFTools.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>

#include <cctype>

namespace {

constexpr PDFDisplayBox kBoxes[] = {PDFDisplayBox::Media, PDFDisplayBox::Crop, PDFDisplayBox::Bleed,
                                    PDFDisplayBox::Trim, PDFDisplayBox::Art};

// What a reader sees of a document: per page its boxes, rotation, label,
// annotation kinds and number of drawing objects.
struct PageSummary
{
    std::array<QRectF, 5> boxes;
    int rotation = 0;
    QString label;
    QStringList annotations;
    qsizetype objects = 0;
    bool operator==(const PageSummary &) const = default;
};

void PrintTo(const PageSummary &page, std::ostream *out)
{
    *out << "rotation " << page.rotation << ", label " << page.label.toStdString() << ", annotations "
         << page.annotations.join(',').toStdString() << ", objects " << page.objects << ", media "
         << page.boxes[0].x() << ' ' << page.boxes[0].y() << ' ' << page.boxes[0].width() << ' '
         << page.boxes[0].height();
}

std::vector<PageSummary> summary(const OVPDFDocument &document)
{
    std::vector<PageSummary> pages;
    for (int index = 0; index < document.pageCount(); ++index) {
        const auto page = document.orvelPageAtIndex(index);
        PageSummary entry;
        for (PDFDisplayBox box : kBoxes)
            entry.boxes[size_t(box)] = page->boundsForBox(box);
        entry.rotation = page->rotation();
        entry.label = document.pageLabelAtIndex(index);
        for (const auto &annotation : page->annotations())
            entry.annotations.append(annotation->type());
        entry.objects = page->pageObjects().size();
        pages.push_back(entry);
    }
    return pages;
}

class PackageCorpusRoundTrip : public testing::TestWithParam<const char *>
{
};

TEST_P(PackageCorpusRoundTrip, KeepsPagesBoxesLabelsAnnotationsAndObjects)
{
    PackageTestDocument edited(0);
    OVPDFDocument &master = edited.document.masterPDFDocument();
    QString error;
    ASSERT_TRUE(master.loadFile(TestEnvironment::corpusFile(QLatin1String(GetParam())), &error))
        << error.toStdString();
    const auto first = master.orvelPageAtIndex(0);
    const QRectF crop = first->boundsForBox(PDFDisplayBox::Crop);
    first->setPageObjects({std::make_shared<OVRectangle>(first.get(), QRectF(crop.topLeft() + QPointF(20, 20),
                                                                             QSizeF(80, 40)))});
    first->claimObjects();
    first->addAnnotation(std::make_shared<PDFAnnotationText>(QRectF(crop.center(), QSizeF(20, 20))));
    edited.document.watermarks().push_back(
        std::make_shared<OVWatermark>(QStringLiteral("DRAFT"), OVWatermarkSource(), QString(), nullptr));
    const std::vector<PageSummary> before = summary(master);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Corpus.pdfw"));
    ASSERT_TRUE(PDFOrvelDocumentSaving::saveDocument(edited.document, path, OVSaveOperation::Save, &error))
        << error.toStdString();
    EXPECT_EQ(summary(master), before) << "the saved document changed";
    const ExternalPDFTools::Result check =
        ExternalPDFTools::qpdfCheck(packageEntry(path, PDFOrvelPackage::MasterName));
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();

    PackageTestDocument reopened(0);
    ASSERT_TRUE(readPackage(path, reopened.document, &error)) << error.toStdString();
    EXPECT_EQ(summary(reopened.document.masterPDFDocument()), before);
    ASSERT_EQ(reopened.document.watermarks().size(), 1u);
    EXPECT_EQ(reopened.document.watermarks()[0]->name(), QStringLiteral("DRAFT"));
}

INSTANTIATE_TEST_SUITE_P(Corpus, PackageCorpusRoundTrip,
                         testing::Values("arabic-rtl-rotated-pages.pdf", "fop-43-pages-links-page-labels.pdf",
                                         "page-boxes-art-bleed-trim-crop.pdf", "libreoffice-form-fields.pdf",
                                         "pdfill-outlines-links-notes.pdf", "openoffice33-mixed-page-sizes.pdf",
                                         "scanner-epson-indirect-rotate.pdf"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             std::string name = info.param;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
