/*
 * Answers for a page's measures, label and drawing on top of a source PDF. The geometry is read on
 * first use and then cached; setters change that cache and leave the source alone. Drawing goes to
 * a PDFPageDrawing built from the source, the index and the current geometry, with annotations
 * painted afterwards. Images and thumbnails pass through the virtual drawWithBox, so they include
 * what a subclass paints there.
 */
#include "PDFPage.h"

#include "PDFDocument.h"
#include "PDFPageDrawing.h"
#include "PDFSource.h"
#include "platform/core/MainThread.h"

#include <QPainter>

#include <poppler-qt6.h>

#include <algorithm>

PDFPage::PDFPage(std::shared_ptr<PDFSource> source, int sourceIndex)
    : m_source(std::move(source)), m_sourceIndex(sourceIndex)
{
}

PDFPage::~PDFPage() = default;

std::shared_ptr<PDFPage> PDFPage::copy() const
{
    auto page = std::make_shared<PDFPage>(m_source, m_sourceIndex);
    copyPropertiesTo(*page);
    return page;
}

void PDFPage::copyPropertiesTo(PDFPage &page) const
{
    page.m_source = m_source;
    page.m_sourceIndex = m_sourceIndex;
    // Asking through geometry() reads the boxes if need be, and the copy gets its own object, so
    // later changes to either page do not reach the other.
    page.m_geometry = std::make_unique<PDFPageGeometry>(geometry());
    page.m_displaysAnnotations = m_displaysAnnotations;
    copyAnnotationsTo(page);
}

PDFDocument *PDFPage::document() const
{
    return m_document;
}

const PDFPageGeometry &PDFPage::geometry() const
{
    if (!m_geometry)
        m_geometry = std::make_unique<PDFPageGeometry>(PDFPageGeometry::read(*m_source, m_sourceIndex));
    return *m_geometry;
}

void PDFPage::setGeometry(const PDFPageGeometry &geometry)
{
    m_geometry = std::make_unique<PDFPageGeometry>(geometry);
}

PDFPageGeometry &PDFPage::mutableGeometry()
{
    // Loads the file's values first, so that changing one box or the rotation keeps the rest.
    geometry();
    return *m_geometry;
}

QRectF PDFPage::boundsForBox(PDFDisplayBox box) const
{
    return geometry().boundsForBox(box);
}

void PDFPage::setBoundsForBox(const QRectF &bounds, PDFDisplayBox box)
{
    assertMainThread();
    mutableGeometry().setBoundsForBox(bounds, box);
}

int PDFPage::rotation() const
{
    return geometry().rotation();
}

void PDFPage::setRotation(int degrees)
{
    assertMainThread();
    mutableGeometry().setRotation(degrees);
}

QString PDFPage::label() const
{
    if (!m_document)
        return {};
    const int index = m_document->indexForPage(this);
    if (index < 0)
        return {};
    const QString label = m_document->pageLabelAtIndex(index);
    // Only a null label falls back to the number, so index 0 gives "1"; a label that is empty but
    // not null is kept.
    return label.isNull() ? QString::number(index + 1) : label;
}

QByteArray PDFPage::dataRepresentation() const
{
    PDFDocument document;
    // A copy goes into the temporary document, so this page stays in its own; copy() is virtual,
    // so subclass fields come along.
    document.insertPageAtIndex(copy(), 0);
    return document.dataRepresentation();
}

QSizeF PDFPage::sizeForBox(PDFDisplayBox box) const
{
    return geometry().sizeForBox(box);
}

QTransform PDFPage::transformForBox(PDFDisplayBox box) const
{
    return geometry().transformForBox(box);
}

void PDFPage::transformContextForBox(QPainter *painter, PDFDisplayBox box) const
{
    painter->setTransform(transformForBox(box), true);
}

PDFPageDrawing PDFPage::drawing() const
{
    return PDFPageDrawing(m_source, m_sourceIndex, geometry());
}

void PDFPage::drawWithBox(QPainter *painter, PDFDisplayBox box) const
{
    drawing().drawWithBox(painter, box);
    drawAnnotationsWithBox(painter, box);
}

void PDFPage::drawContent(QPainter *painter) const
{
    drawing().drawContent(painter);
}

QImage PDFPage::imageForBox(PDFDisplayBox box, double dotsPerInch) const
{
    return PDFPageDrawing::paintedImage(geometry(), box, dotsPerInch,
                                        [&](QPainter *painter) { drawWithBox(painter, box); });
}

QImage PDFPage::thumbnailOfSize(const QSize &size, PDFDisplayBox box) const
{
    const QSizeF pageSize = sizeForBox(box);
    if (size.isEmpty() || pageSize.isEmpty())
        return {};
    // The smaller ratio makes both sides fit. At 72 dots per inch a point is one pixel, so a 600
    // by 800 page in 150 by 100 gets scale 0.125, or 9 dots per inch, and comes out about 75 by
    // 100.
    const double scale = std::min(size.width() / pageSize.width(), size.height() / pageSize.height());
    return imageForBox(box, 72.0 * scale);
}

bool PDFPage::displaysAnnotations() const
{
    return m_displaysAnnotations;
}

void PDFPage::setDisplaysAnnotations(bool displays)
{
    m_displaysAnnotations = displays;
}

