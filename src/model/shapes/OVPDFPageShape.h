#pragma once

#include "OVShape.h"

class PDFComposerItem;
class PDFDocument;
class PDFPage;

// A whole PDF page placed on another page, stretched to the frame without
// keeping its proportions. The page lives in a one-page document of the
// shape's own, so that it outlives the document it came from.
class OVPDFPageShape : public OVShape
{
public:
    OVPDFPageShape();
    // Holds a copy of pdfPage, made from its one-page PDF.
    OVPDFPageShape(OVShapeOwner *page, const QRectF &bounds, const std::shared_ptr<PDFPage> &pdfPage);
    ~OVPDFPageShape() override;

    std::shared_ptr<OVShape> copy() const override;
    QStringList archiveClassNames() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

    // Page 0 of the enclosing document; null when it holds none (an
    // archive whose page data could not be read).
    std::shared_ptr<PDFPage> pdfPage() const;
    const std::shared_ptr<PDFDocument> &enclosingPDFDocument() const { return m_document; }
    void setEnclosingPDFDocument(const std::shared_ptr<PDFDocument> &document) { m_document = document; }
    // Which box of the placed page is shown.
    PDFDisplayBox displayBox() const { return m_displayBox; }
    void setDisplayBox(PDFDisplayBox box) { m_displayBox = box; }

    // Maps the page space of displayBox() (as PDFPage::drawWithBox draws
    // it) onto the frame, turned with the shape.
    QTransform pageTransform() const;
    void drawWithBox(QPainter *painter, PDFDisplayBox box) const override;
    void drawWithBoxPlacingPages(QPainter *painter, PDFDisplayBox box,
                                 const OVPlacedPagePainter &drawPage) const override;
    // The placed page as vectors for a written PDF, in the user space of the
    // page the shape lies on; null without a page.
    std::shared_ptr<PDFComposerItem> outputItem() const;
    // The placed page's item, then the border and fill.
    std::vector<OVOutputFragment> outputFragmentsWithBox(PDFDisplayBox box) const override;

private:
    std::shared_ptr<PDFDocument> m_document;
    PDFDisplayBox m_displayBox = PDFDisplayBox::Media;
};
