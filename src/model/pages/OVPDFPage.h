#pragma once

#include "OVPageLayer.h"
#include "OVPageObject.h"
#include "OVPrinterMarkElements.h"
#include "OVShapeOwner.h"
#include "platform/pdf/PDFPage.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class OVPDFDocument;
class OVPageObject;
struct OVOutputFragment;
class PDFOrvelDocumentServices;
enum class OVWatermarkDrawOrder;

using OVPageObjectList = QList<std::shared_ptr<OVPageObject>>;

// A page of an OVPDFDocument. Beyond the kit's page it keeps its five boxes
// and rotation as first read, a label template with $ variables, a box it
// always shows on imposed sheets, the scaling of its old content to a changed
// media box, and the drawing objects that lie over it. It draws itself as an
// ordered list of layers (paper, watermarks, content, grid, objects, marks),
// the same for the screen and for output.
//
// The page reaches the document it belongs to through its OVPDFDocument's
// delegate; without one it draws its content only and keeps no undo.
class OVPDFPage : public PDFPage, public OVShapeOwner
{
public:
    OVPDFPage(std::shared_ptr<PDFSource> source, int sourceIndex);
    ~OVPDFPage() override;

    // A copy with every field of this page, copies of its objects (on the new
    // page) and of its annotations, not in any document.
    std::shared_ptr<PDFPage> copy() const override;
    QString description() const;
    // The page alone as a one-page PDF: its content, annotations and drawing
    // objects, without the paper, watermarks, label or marks its document adds.
    QByteArray ownLayersDataRepresentation() const;

    OVPDFDocument *orvelDocument() const;
    PDFOrvelDocumentServices *services() const override;
    QRectF boundsForBox(PDFDisplayBox box) const override { return PDFPage::boundsForBox(box); }

    // Takes the label of the page as its document read it. Documents call it
    // for the pages they read; others call it after making a page.
    void finishSetup();

    QString sourceName() const { return m_sourceName; }
    void setSourceName(const QString &name) { m_sourceName = name; }
    // The box this page always shows on imposed sheets; OVNotFound for none.
    int forcedDisplayBox() const { return m_forcedDisplayBox; }
    void setForcedDisplayBox(int box) { m_forcedDisplayBox = box; }

    // The boxes and rotation as first read, before any change through the
    // page.
    float originalRotation() const;
    void setOriginalRotation(float degrees);
    QRectF originalBoundsForBox(PDFDisplayBox box) const;
    void setOriginalBoundsForBox(const QRectF &bounds, PDFDisplayBox box);
    // True while the page's boxes and rotation are surely those first read:
    // nothing changed them or recorded originals for them.
    bool hasFirstReadGeometry() const { return !m_originals; }
    // Gives the page its original and current boxes and rotation at once,
    // as a page record holds them. The file's are read only when the media
    // box given is empty, as a page cannot lose its media box.
    void restoreGeometry(float originalRotation, const std::array<QRectF, 5> &originalBoxes, float rotation,
                         const std::array<QRectF, 5> &boxes);
    // Kept for the document's records; nothing reads them.
    float userRotation() const { return m_userRotation; }
    void setUserRotation(float degrees) { m_userRotation = degrees; }
    QRectF userBoundsForBox(PDFDisplayBox box) const { return m_userBoxes[size_t(box)]; }
    void setUserBoundsForBox(const QRectF &bounds, PDFDisplayBox box) { m_userBoxes[size_t(box)] = bounds; }

    // Scaling of the content laid out for the original media box to the
    // current one.
    bool scalesToCurrentMediaBox() const { return m_scalesToCurrentMediaBox; }
    void setScalesToCurrentMediaBox(bool scales) { m_scalesToCurrentMediaBox = scales; }
    bool scalesProportionately() const { return m_scalesProportionately; }
    void setScalesProportionately(bool proportionately) { m_scalesProportionately = proportionately; }
    // 0 and 2 put proportionately scaled content at the two ends of the free
    // space, 1 centres it.
    int proportionateScalingAlignment() const { return m_proportionateScalingAlignment; }
    void setProportionateScalingAlignment(int alignment) { m_proportionateScalingAlignment = alignment; }
    // Undoable on the document's undo manager; the caller names the step.
    void undoableSetScalesToCurrentMediaBox(bool scales);
    void undoableSetScalesProportionately(bool proportionately);
    void undoableSetProportionateScalingAlignment(int alignment);
    // The factors from the original media box to the current one, in the
    // rotated page's frame; 1 along a side the original box does not have.
    QSizeF rawScale() const;
    // rawScale, both factors the smaller when scaling proportionately.
    QSizeF scale() const;

    // Labels. The template may hold $title, $author, $subject, $sourceName,
    // $currentPageNumber and $totalPages; label() replaces each by its value,
    // or by nothing when the value is missing.
    QString privateLabel() const { return m_privateLabel; }
    void setPrivateLabel(const QString &label) { m_privateLabel = label; }
    QString label() const override;
    void setLabel(const QString &label) { m_privateLabel = label; }

    // The page's index in its document from 0 (rawIndex) or 1 (userIndex);
    // OVNotFound outside a document.
    virtual int rawIndexInDocument() const;
    int userIndexInDocument() const;

    // Secondary boxes: bit n-1 set while box n (crop, bleed, trim, art)
    // differs from its parent box and from the media box.
    int nonZeroDisplayBoxes() const { return m_nonZeroDisplayBoxes; }
    bool hasSecondaryDisplayBoxes() const { return m_nonZeroDisplayBoxes != 0; }
    bool hasModifiedSecondaryDisplayBoxes() const;

    bool isDetached() const { return m_detached; }
    void setDetached(bool detached) { m_detached = detached; }

    // Raises the document's dirty flag.
    void markDirtyIfAppropriate() const;

    void setBoundsForBox(const QRectF &bounds, PDFDisplayBox box) override;
    void setRotation(int degrees) override;
    void addAnnotation(const std::shared_ptr<PDFAnnotation> &annotation) override;
    void removeAnnotation(const std::shared_ptr<PDFAnnotation> &annotation) override;
    void setDisplaysAnnotations(bool displays) override;

    // The boxes and rotation the page had when first read, which the
    // document's PDF is written with; the user's own are kept apart.
    PDFPageGeometry geometryForWritingToDisk() const;

    // Drawing objects, bottom of the stacking order first.
    const OVPageObjectList &pageObjects() const { return m_pageObjects; }
    void setPageObjects(const OVPageObjectList &objects) { m_pageObjects = objects; }
    // Puts object on top; its page is the caller's to set.
    void addShape(const std::shared_ptr<OVPageObject> &object);
    // Ends the object's in-place editing first.
    void removeShape(const std::shared_ptr<OVPageObject> &object);
    // to counts in the list without the object moved.
    void moveShapeFromIndexToIndex(int from, int to);
    // Makes this page the page of every object in pageObjects.
    void claimObjects();

    // Annotation order, bottom first. Reordering takes every annotation off
    // and puts them back in the new order.
    void moveAnnotationFromIndexToIndex(int from, int to);
    // Undoable, named "Swap Annotation Sequence"; an annotation of another
    // page leaves the order as it is.
    void swapAnnotationWithAnnotation(const std::shared_ptr<PDFAnnotation> &first,
                                      const std::shared_ptr<PDFAnnotation> &second);
    // Undoable, named "Reverse Annotation Sequence".
    void reverseAnnotationLayering();

    // Geometry of the drawing.
    // The box the page is drawn with: on imposed sheets its forced box or the
    // sheets' box, the media box for printing and export, else the editing
    // view's box.
    PDFDisplayBox effectiveDisplayBox() const override;
    // Box's rectangle in the rotated media box's frame (origin at its lower
    // left): where the box lies on the page as the user sees it.
    QRectF effectiveBoundsForBox(PDFDisplayBox box) const;
    // Mirroring and the scaling of old content, in page space of box.
    QTransform drawingTransformForBox(PDFDisplayBox box) const;
    // Maps the user space the page's objects lie in to page space of the
    // effective display box, as drawAll places them.
    QTransform objectsTransform() const;
    QPointF proportionateScalingOffsetForBox(PDFDisplayBox box) const;
    // True when the content is not drawn where the kit draws it: mirrored or
    // scaled to the current media box.
    bool hasContentTransform() const;
    void clipDrawingToEffectivePageBounds(QPainter *painter) const;

    // Drawing. The kit's entry: the whole drawing for output, or the content
    // alone while the document draws no objects.
    void drawWithBox(QPainter *painter, PDFDisplayBox box) const override;
    // The content alone, in the media box.
    void drawToPDFOrvelDocument(QPainter *painter) const;
    // Paints the content and annotations in page space of a box, as the kit's
    // PDFPage::drawWithBox does; the screen gives its own renderings.
    using ContentPainter = std::function<void(QPainter *, PDFDisplayBox)>;
    // Every layer in order, the painter in page space of the effective
    // display box; content paints the content layer (the page's own drawing
    // when empty), placedPages the pages objects place (theirs when empty).
    void drawAll(QPainter *painter, OVPageDrawingTarget target, const ContentPainter &content = {},
                 const OVPlacedPagePainter &placedPages = {}) const;
    // The box drawn through every layer into an image of its size in points
    // times factor (72 dots per inch times factor).
    QImage imageRepresentationForBoxDPIFactor(PDFDisplayBox box, float factor) const;
    // That image as the data of a bitmap file of bitmapType (0 TIFF, 1 BMP,
    // 2 GIF, 3 JPEG, 4 PNG, 5 JPEG 2000); empty for an unknown type or an
    // image that cannot be made.
    QByteArray bitmapRepresentationForBoxDPIFactorBitmapType(PDFDisplayBox box, float factor,
                                                             unsigned bitmapType) const;
    // The layers drawAll paints, in order. Each paints in the content
    // frame: page space of the effective display box after
    // drawingTransformForBox.
    std::vector<OVPageLayer> drawingLayers(OVPageDrawingTarget target,
                                           const OVPlacedPagePainter &placedPages = {}) const;
    // The content drawn by the page itself, in the content frame.
    void drawContentLayer(QPainter *painter) const;
    // The frame around the document's display box, apart from the layers.
    void drawPageBorders(QPainter *painter) const;

    // Output: the layers under and over the content, as vectors, laid out
    // in the box the window shows (outputDisplayBox()): a written page keeps
    // its crop box, so what the window shows at the box's edges stays there.
    std::vector<std::shared_ptr<PDFComposerItem>> outputItemsBelowContent() const override;
    std::vector<std::shared_ptr<PDFComposerItem>> outputItemsAboveContent() const override;
    // The content scaled and mirrored as drawAll draws it.
    PDFContentPlacement outputContentPlacement() const override;
    // The box the output's layers are laid out in: the effective display box
    // as the window has it, whatever the output.
    PDFDisplayBox outputDisplayBox() const;

    // The object scripts reach this page through, while one lives.
    QObject *scriptObject() const { return m_scriptObject; }
    void setScriptObject(QObject *object) const { m_scriptObject = object; }

private:
    struct Originals {
        float rotation = 0;
        std::array<QRectF, 5> boxes;
    };
    // The originals, taken from the page when first needed: the kit's boxes
    // and rotation stay as read until changed through this page.
    Originals &originals() const;
    std::shared_ptr<OVPDFPage> self();
    // Sets a field undoably and redraws the editing view, on undo as well.
    template <class Value>
    void undoableSetField(Value (OVPDFPage::*getter)() const, void (OVPDFPage::*setter)(Value), Value value);
    void updateNonZeroDisplayBoxes();
    void replaceAnnotations(const QList<std::shared_ptr<PDFAnnotation>> &ordered);
    void copyFieldsTo(OVPDFPage &page) const;

    // The drawing (OVPDFPage_Drawing.cpp). frame is the geometry the layers
    // lay the page out in: the current one, or the original media box's
    // while old content is scaled to the current one.
    bool scalesContent() const;
    PDFPageGeometry currentGeometry() const;
    PDFPageGeometry contentFrame(PDFDisplayBox box) const;
    std::vector<OVPageLayer> layersInFrame(OVPageDrawingTarget target, const PDFPageGeometry &frame,
                                           PDFDisplayBox box, const OVPlacedPagePainter &placedPages = {}) const;
    void paintPaper(QPainter *painter, const QColor &color, const PDFPageGeometry &frame, PDFDisplayBox box) const;
    void paintGrid(QPainter *painter, const PDFPageGeometry &frame, PDFDisplayBox box) const;
    void paintObjects(QPainter *painter, const PDFPageGeometry &frame, PDFDisplayBox box,
                      const OVPlacedPagePainter &placedPages) const;
    void paintPageFrame(QPainter *painter, const PDFPageGeometry &frame, PDFDisplayBox box) const;
    void paintPageLabel(QPainter *painter, const PDFPageGeometry &frame) const;
    bool writesLayers() const;
    std::vector<std::shared_ptr<PDFComposerItem>> outputItems(bool aboveContent) const;
    // The objects layer and the watermark layers as written fragments, in the
    // space the layers paint in.
    std::vector<OVOutputFragment> objectsOutputFragments(const PDFPageGeometry &frame, PDFDisplayBox box) const;
    std::vector<OVOutputFragment> watermarkOutputFragments(const PDFPageGeometry &frame, PDFDisplayBox box,
                                                     OVWatermarkDrawOrder order) const;
    OVPrinterMarkElements printerMarkElements(const PDFOrvelDocumentServices &documentServices) const;

    QString m_sourceName;
    int m_forcedDisplayBox;
    OVPageObjectList m_pageObjects;
    mutable std::optional<Originals> m_originals;
    float m_userRotation = 0;
    std::array<QRectF, 5> m_userBoxes;
    bool m_scalesToCurrentMediaBox = false;
    bool m_scalesProportionately = false;
    int m_proportionateScalingAlignment = 0;
    QString m_privateLabel;
    int m_nonZeroDisplayBoxes = 0;
    bool m_detached = false;
    mutable QPointer<QObject> m_scriptObject;
};
