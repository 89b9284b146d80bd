#pragma once

#include "PDFDisplayBox.h"

#include <QList>

#include <memory>

class PDFAnnotation;
class PDFPage;
class QPainter;

namespace PDFAnnotationDrawing {

// Paints those of annotations that display, over page's content, in page
// space of box as PDFPage::drawWithBox, clipped to the box.
void drawOnPage(const PDFPage &page, const QList<std::shared_ptr<PDFAnnotation>> &annotations, QPainter *painter,
                PDFDisplayBox box);

// As PDFPage::drawAnnotationsWithBox, for writing the page onto another:
// annotations the page has not read are read for this drawing alone, so
// that writing every page of a long file does not leave them all read.
void drawReadOnce(const PDFPage &page, QPainter *painter, PDFDisplayBox box);

} // namespace PDFAnnotationDrawing
