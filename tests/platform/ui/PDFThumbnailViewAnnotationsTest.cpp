/*
 * Adds a red square to a page in memory and checks that the page's thumbnail shows it. The main
 * view is never shown; it just hands the document to the thumbnails, whose viewport is grabbed and
 * searched for red within the first cell.
 */
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"
#include "support/PDFFixtures.h"

#include <gtest/gtest.h>

TEST(PDFThumbnailViewAnnotations, ThumbnailsShowThePagesAnnotations)
{
    auto document = PDFDocument::makeWithData(PDFFixtures::textPDF(1));
    auto square = std::make_shared<PDFAnnotationSquare>(QRectF(300, 300, 200, 200));
    square->setInteriorColor(Qt::red);
    document->pageAtIndex(0)->addAnnotation(square);
    PDFView view;
    view.resize(600, 500);
    view.setDocument(document.get());
    PDFThumbnailView thumbnails;
    thumbnails.resize(300, 500);
    thumbnails.show();
    thumbnails.setPDFView(&view);

    const QRect cell = thumbnails.cellRect(0);
    const QImage grabbed = thumbnails.viewport()->grab().toImage();
    int red = 0;
    for (int y = cell.top(); y < cell.bottom(); ++y) {
        for (int x = cell.left(); x < cell.right(); ++x) {
            const QColor color = grabbed.pixelColor(x, y);
            red += color.red() > 230 && color.green() < 30 && color.blue() < 30;
        }
    }
    // The square covers about a seventh of the page's width each way.
    const double side = cell.width() / 595.0 * 200;
    // The share of 0.3 leaves room for margins and scaling. In a cell 119 pixels wide the side is
    // 119 / 595 * 200 = 40, so more than 480 of the square's 1600 pixels must be red.
    EXPECT_GT(red, side * side * 0.3);

    thumbnails.setPDFView(nullptr);
    view.setDocument(nullptr);
}
