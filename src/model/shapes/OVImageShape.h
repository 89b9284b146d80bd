#pragma once

#include "OVImage.h"
#include "OVShape.h"

class PDFDocument;
class PDFPage;

// A picture placed on a page, stretched to the frame. A border and a fill,
// when turned on, are drawn over it.
class OVImageShape : public OVShape
{
public:
    OVImageShape();
    OVImageShape(OVShapeOwner *page, const QRectF &bounds, const OVImage &image);

    std::shared_ptr<OVShape> copy() const override;
    QStringList archiveClassNames() const override;
    // Bitmaps are written in the format of the user's image compression
    // setting; PDF, EPS and PICT data as they are.
    void encodeWithCoder(KeyedArchiver &coder) const override;
    void initWithCoder(KeyedUnarchiver &coder) override;

    const OVImage &image() const { return m_image; }
    void setImage(const OVImage &image);

    void drawWithBox(QPainter *painter, PDFDisplayBox box) const override;
    // The picture as it is: a JPEG's own bytes, a PDF or EPS picture's page
    // as vectors; then the border and fill.
    std::vector<OVOutputFragment> outputFragmentsWithBox(PDFDisplayBox box) const override;
    // The picture takes the frame's size.
    void setBounds(const QRectF &bounds) override;

    // The bytes a bitmap is archived as under a compression setting: 1 TIFF
    // with LZW, 2 PNG, 3 JPEG at best quality, 4 JPEG at least, any other
    // plain TIFF.
    static QByteArray bitmapData(const QImage &bitmap, qint64 compression);

private:
    // The picture in the shape's frame, turned and with its opacity.
    void drawTurnedPicture(QPainter *painter) const;
    void drawPicture(QPainter *painter) const;
    // The picture for a written PDF; null when it can only be painted.
    std::shared_ptr<PDFComposerItem> pictureOutputItem() const;
    // The PDF or EPS picture as a page, opened (and converted) on first use.
    std::shared_ptr<PDFPage> vectorPage() const;

    OVImage m_image;
    mutable std::shared_ptr<PDFDocument> m_vectorPicture;
    mutable bool m_vectorPictureOpened = false;
};
