#pragma once

#include "platform/pdf/PDFAnnotationStamp.h"

#include <QFont>
#include <QImage>
#include <QSizeF>

#include <optional>

// The editor's own stamp: the user's image drawn into the bounds (a frame
// with a diagonal while it has none), with the stamp's name written over it.
// Written files carry the image in the stamp's appearance, so other readers
// show it, and keep image, font and original size in entries of their own,
// from which the stamp is read back as this class.
class OVAnnotationStamp : public PDFAnnotationStamp
{
public:
    using PDFAnnotationStamp::PDFAnnotationStamp;

    // Lets the kit read the stamps this class wrote as this class; at
    // start-up, before any file is read (again does nothing).
    static void registerWithKit();

    std::shared_ptr<PDFAnnotation> duplicate() const override;

    // A null image draws the frame.
    QImage stampImage() const { return m_stampImage; }
    void setStampImage(const QImage &image);
    // The size the stamp had when its image was set.
    QSizeF originalSize() const { return m_originalSize; }
    void setOriginalSize(const QSizeF &size);
    // No font means Helvetica at 12 points.
    std::optional<QFont> font() const { return m_font; }
    void setFont(const std::optional<QFont> &font);
    QFont effectiveFont() const;

    // Undoable on the undo manager of the stamp's own document, each an
    // unnamed step part the caller names.
    void undoableSetName(const QString &name);
    void undoableSetStampTextFont(const std::optional<QFont> &font);
    // Also gives the stamp the image's size at its origin, and makes that
    // its original size; undo restores all three. A null image removes the
    // image and keeps the bounds.
    void undoableSetStampImage(const QImage &image);

    void paintAppearance(QPainter *painter) const override;
    void readOwnEntries(const PDFAnnotationEntries &entries) override;
    void writeOwnEntries(PDFAnnotationEntries &entries) const override;

private:
    struct ImageState {
        QImage image;
        QRectF bounds;
        QSizeF originalSize;
    };
    ImageState imageState() const;
    void undoableSetImageState(const ImageState &state);

    // Marks the document changed and announces the change, redrawing the
    // stamp and where it was.
    void didChangeUndoably(const QRectF &previousBounds = QRectF());

    QImage m_stampImage;
    QSizeF m_originalSize;
    std::optional<QFont> m_font;
};
