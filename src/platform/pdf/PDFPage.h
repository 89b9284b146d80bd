#pragma once

#include "PDFContentPlacement.h"
#include "PDFDisplayBox.h"
#include "PDFPageGeometry.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class PDFAnnotation;
class PDFComposerItem;
class PDFDocument;
class PDFPageDrawing;
class PDFPageText;
class PDFSelection;
class PDFSource;
namespace Poppler {
class Page;
}

// One page of a PDF document: its five boxes, its rotation, its annotations
// and its drawing. The content comes from a page of a source PDF, which the
// page never changes; boxes and rotation are the page's own and are written
// with it.
//
// Page space is the rotated box's frame: origin at the lower left of the box
// as seen after rotation, y up, in points. PDF user space is the unrotated
// coordinate system of the page's content (the boxes are given in it).
//
// Subclasses add drawing layers and fields; the document makes its pages
// through its virtual page factory.
class PDFPage : public std::enable_shared_from_this<PDFPage>
{
public:
    // A page showing page sourceIndex of source.
    PDFPage(std::shared_ptr<PDFSource> source, int sourceIndex);
    virtual ~PDFPage();

    PDFPage(const PDFPage &) = delete;
    PDFPage &operator=(const PDFPage &) = delete;

    // A new page with the same content, boxes, rotation and annotations, not
    // in any document. Subclasses copy their own fields after calling it.
    virtual std::shared_ptr<PDFPage> copy() const;

    PDFDocument *document() const;

    // A box in PDF user space. The crop box defaults to the media box; the
    // bleed, trim and art boxes to the crop box. Every box but the media box
    // is clipped to the media box.
    virtual QRectF boundsForBox(PDFDisplayBox box) const;
    virtual void setBoundsForBox(const QRectF &bounds, PDFDisplayBox box);

    // Degrees clockwise, a multiple of 90 in [0, 360).
    virtual int rotation() const;
    virtual void setRotation(int degrees);

    // The page's label from its document's page labels, or its 1-based
    // number when the document has none; empty outside a document.
    virtual QString label() const;

    // The page as a one-page PDF.
    QByteArray dataRepresentation() const;

    // Paints the page in page space of box: the painter's coordinate system
    // must have its origin at the lower left of the rotated box, y up, one
    // unit a point (see transformForBox). Content is clipped to the box.
    virtual void drawWithBox(QPainter *painter, PDFDisplayBox box) const;
    // Paints the annotations that display, over the content, in page space
    // of box as drawWithBox(); nothing when the page hides them. Popups
    // are never painted on the page.
    void drawAnnotationsWithBox(QPainter *painter, PDFDisplayBox box) const;
    // Maps PDF user space to page space of box, with y up in both.
    QTransform transformForBox(PDFDisplayBox box) const;
    // Concatenates transformForBox(box) to the painter's transform.
    void transformContextForBox(QPainter *painter, PDFDisplayBox box) const;
    // The size of box after rotation.
    QSizeF sizeForBox(PDFDisplayBox box) const;

    // The page's content as a worker thread can draw it (no annotations, no
    // subclass layers).
    PDFPageDrawing drawing() const;

    // What a subclass paints under and over the PDF content in written
    // files (watermarks, its own objects, marks), bottom first; the writer
    // composes them with the content. None here.
    virtual std::vector<std::shared_ptr<PDFComposerItem>> outputItemsBelowContent() const { return {}; }
    virtual std::vector<std::shared_ptr<PDFComposerItem>> outputItemsAboveContent() const { return {}; }
    // Where written files show the page's own content within its user
    // space, when a subclass draws it elsewhere than the file says (scaled,
    // mirrored). As it stands here.
    virtual PDFContentPlacement outputContentPlacement() const { return {}; }

    // The page drawn in box at the given resolution, on a white ground.
    QImage imageForBox(PDFDisplayBox box, double dotsPerInch) const;
    // The page drawn in the crop box, scaled to fit size with its aspect kept.
    QImage thumbnailOfSize(const QSize &size, PDFDisplayBox box = PDFDisplayBox::Crop) const;

    // Annotations, bottom of the stacking order first, read from the source
    // page when first asked for (in PDFPage_Annotations.cpp).
    QList<std::shared_ptr<PDFAnnotation>> annotations() const;
    // Puts annotation on top, taking it off the page it was on.
    virtual void addAnnotation(const std::shared_ptr<PDFAnnotation> &annotation);
    virtual void removeAnnotation(const std::shared_ptr<PDFAnnotation> &annotation);
    // The topmost annotation whose bounds hold point (PDF user space), or null.
    std::shared_ptr<PDFAnnotation> annotationAtPoint(const QPointF &point) const;
    // False until the annotations are first asked for or changed: until
    // then they are the source page's as they are in its file.
    bool hasReadAnnotations() const { return m_annotationsLoaded || !m_annotations.isEmpty(); }
    bool displaysAnnotations() const;
    virtual void setDisplaysAnnotations(bool displays);

    // The page's text (defined with the text layer).
    QString string() const;
    int numberOfCharacters() const;
    QRectF characterBoundsAtIndex(int index) const;
    std::shared_ptr<PDFSelection> selectionForRect(const QRectF &rect) const;
    std::shared_ptr<PDFSelection> selectionForRange(int location, int length) const;
    std::shared_ptr<PDFSelection> selectionForLineAtPoint(const QPointF &point) const;
    std::shared_ptr<PDFSelection> selectionForWordAtPoint(const QPointF &point) const;
    // The page's text with its bounds, words and lines: read when first
    // needed, kept while used recently and read again after that.
    std::shared_ptr<const PDFPageText> textLayout() const;
    // Takes the page's text read elsewhere (by a find on a worker), unless the
    // page holds it already.
    void adoptTextLayout(const std::shared_ptr<const PDFPageText> &layout) const;
    // The page's text if it is held, without reading it.
    std::shared_ptr<const PDFPageText> knownTextLayout() const { return m_textLayout.lock(); }
    // The page's string if its text has been read, without reading it.
    std::optional<QString> knownString() const { return m_string; }
    // The page's string, unless cancelled turns true before its text is read
    // (it is asked while poppler reads): then nothing, and nothing is kept.
    std::optional<QString> stringUnlessCancelled(const std::atomic_bool &cancelled) const;

    const std::shared_ptr<PDFSource> &source() const { return m_source; }
    int sourcePageIndex() const { return m_sourceIndex; }

protected:
    // Gives page the content, boxes, rotation and annotations of this page;
    // for subclasses' copy().
    void copyPropertiesTo(PDFPage &page) const;
    // Paints the PDF content (poppler's rendering of the render copy) in
    // PDF user space with y up; no clip.
    void drawContent(QPainter *painter) const;
    // Gives the page these boxes and rotation in place of the file's,
    // without reading those.
    void setGeometry(const PDFPageGeometry &geometry);

private:
    friend class PDFDocument;
    const PDFPageGeometry &geometry() const;
    PDFPageGeometry &mutableGeometry();

    PDFDocument *m_document = nullptr;
    std::shared_ptr<PDFSource> m_source;
    int m_sourceIndex = 0;
    // Read from the source when first needed; held apart, as most pages of a
    // long document are never measured.
    mutable std::unique_ptr<PDFPageGeometry> m_geometry;
    bool m_displaysAnnotations = true;
    void loadAnnotations() const;
    void copyAnnotationsTo(PDFPage &page) const;
    std::shared_ptr<const PDFPageText> readTextLayout(const std::function<bool()> &shouldAbort) const;
    mutable bool m_annotationsLoaded = false;
    // Until the file's are read, only those added since.
    mutable QList<std::shared_ptr<PDFAnnotation>> m_annotations;
    // The string stays once read; the bounds, many times larger, go with
    // the layout when no one has used it for a while.
    mutable std::weak_ptr<const PDFPageText> m_textLayout;
    mutable std::optional<QString> m_string;
};
