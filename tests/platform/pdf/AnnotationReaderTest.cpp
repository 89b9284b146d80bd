#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "support/PDFFixtures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// One page of black content in its lower left corner, its media box
// inherited from its parent, under listings
// entries of /Annots that name, in turn, the same few red squares, each
// drawn by an appearance stream of its own.
QByteArray pageListing(int listings)
{
    constexpr int squares = 20;
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 400 400] >>",
        {}, // the page, once the squares are numbered
        PDFFixtures::stream("0 0 0 rg 10 10 60 60 re f"),
    };
    QByteArray list;
    for (int square = 0; square < squares; ++square) {
        const QByteArray x = QByteArray::number(100 + square % 5 * 40), y = QByteArray::number(100 + square / 5 * 40);
        objects.append("<< /Type /XObject /Subtype /Form /BBox [0 0 30 30] /Length 25 >>\nstream\n"
                       "1 0 0 rg 0 0 30 30 re f  \nendstream");
        objects.append("<< /Type /Annot /Subtype /Square /Rect [" + x + ' ' + y + ' '
                       + QByteArray::number(x.toInt() + 30) + ' ' + QByteArray::number(y.toInt() + 30) + "] /AP << /N "
                       + QByteArray::number(objects.size()) + " 0 R >> >>");
    }
    for (int listing = 0; listing < listings; ++listing)
        list += QByteArray::number(6 + 2 * (listing % squares)) + " 0 R ";
    objects[2] = "<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Annots [" + list + "] >>";
    return PDFFixtures::rawPDF(objects);
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

} // namespace

// More entries than poppler takes for one page, where it draws not even the
// content: the page still shows its content and every annotation listed.
TEST(AnnotationReader, PageListingThousandsOfAnnotationsShowsThemAllOverItsContent)
{
    for (const int listings : {40, 12000}) {
        SCOPED_TRACE(listings);
        auto document = PDFDocument::makeWithData(pageListing(listings));
        ASSERT_TRUE(document);
        const auto page = document->pageAtIndex(0);
        EXPECT_EQ(page->boundsForBox(PDFDisplayBox::Media), QRectF(0, 0, 400, 400));
        EXPECT_EQ(page->annotations().size(), listings);
        const QImage image = page->imageForBox(PDFDisplayBox::Media, 72);
        ASSERT_FALSE(image.isNull());
        EXPECT_LT(qGray(image.pixel(40, 360)), 32) << "the content";
        EXPECT_TRUE(isRed(image.pixel(115, 285))) << "the first square";
        EXPECT_TRUE(isRed(image.pixel(275, 165))) << "the last square";
        EXPECT_GT(qGray(image.pixel(350, 40)), 224) << "the paper";
    }
}

// An annotation listed twice is two annotations of the page: each is moved
// and changed on its own.
TEST(AnnotationReader, AnnotationListedAgainIsReadAsAnotherAnnotation)
{
    auto document = PDFDocument::makeWithData(pageListing(21));
    const auto annotations = document->pageAtIndex(0)->annotations();
    ASSERT_EQ(annotations.size(), 21);
    const std::shared_ptr<PDFAnnotation> first = annotations.front(), again = annotations.back();
    EXPECT_NE(first, again);
    EXPECT_EQ(first->bounds(), again->bounds());
    again->setBounds(again->bounds().translated(0, -80));
    EXPECT_EQ(first->bounds(), QRectF(100, 100, 30, 30));
    const QImage image = document->pageAtIndex(0)->imageForBox(PDFDisplayBox::Media, 72);
    EXPECT_TRUE(isRed(image.pixel(115, 285)));
}
