/*
 * Rebuilds an editor page from an archived page record. initWithCoder restores the fields and ties
 * the object records to this page; insertablePage then opens the PDF held by the first record,
 * takes its first page out of the temporary document, applies the stored name, label, rotation and
 * boxes, and adds shapes made from the remaining records. Display boxes are kept as strings under
 * their number, which the box accessors and insertablePage share as key format.
 */
#include "OVSourcePage.h"

#include "OVPDFSourceObject.h"
#include "OVShape.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/ArchiveError.h"
#include "platform/core/GeometryStrings.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"
#include "platform/pdf/PDFQuarterTurn.h"

#include <QCoreApplication>

#include <cmath>

QStringList OVSourcePage::archiveClassNames() const
{
    return {QStringLiteral("OVSourcePage"), QStringLiteral("NSObject")};
}

void OVSourcePage::encodeWithCoder(KeyedArchiver &coder) const
{
    QVariantList objects;
    for (const auto &object : sourceObjects)
        objects.append(KeyedArchiver::objectVariant(object));
    coder.encodeStringForKey(sourceName, QStringLiteral("sourceName"));
    coder.encodeStringForKey(label, QStringLiteral("label"));
    coder.encodeRectForKey(bounds, QStringLiteral("bounds"));
    coder.encodeSizeForKey(scale, QStringLiteral("scale"));
    coder.encodeFloatForKey(rotation, QStringLiteral("rotation"));
    coder.encodeObjectForKey(objects, QStringLiteral("sourceObjects"));
    coder.encodeObjectForKey(displayBoxes, QStringLiteral("displayBoxes"));
}

void OVSourcePage::initWithCoder(KeyedUnarchiver &coder)
{
    sourceName = coder.decodeStringForKey(QStringLiteral("sourceName"));
    label = coder.decodeStringForKey(QStringLiteral("label"));
    bounds = coder.decodeRectForKey(QStringLiteral("bounds"));
    scale = coder.decodeSizeForKey(QStringLiteral("scale"));
    rotation = coder.decodeFloatForKey(QStringLiteral("rotation"));
    displayBoxes = coder.decodeDictionaryForKey(QStringLiteral("displayBoxes"));
    sourceObjects.clear();
    for (auto &object : coder.decodeArrayOfClassForKey<OVSourceObject>(QStringLiteral("sourceObjects"))) {
        // The owner is not part of the archive, so it is set again after decoding. It is a plain
        // pointer and holds only as long as this page record lives.
        object->owner = this;
        sourceObjects.append(std::move(object));
    }
}

std::shared_ptr<OVPDFPage> OVSourcePage::insertablePage() const
{
    // The cast gives null when the first record is of another kind, which ends the conversion just
    // as an empty list does.
    const auto pdfRecord = sourceObjects.isEmpty()
                               ? nullptr
                               : std::dynamic_pointer_cast<OVPDFSourceObject>(sourceObjects.first());
    if (!pdfRecord)
        return nullptr;
    const auto document = PDFDocument::makeWithData<OVPDFDocument>(pdfRecord->source);
    const std::shared_ptr<OVPDFPage> page = document ? document->orvelPageAtIndex(0) : nullptr;
    if (!page)
        return nullptr;
    // The page outlives its document only outside it.
    document->removePageAtIndex(0);

    page->setSourceName(sourceName);
    page->setLabel(label);
    page->setRotation(PDFQuarterTurnDegrees(rotation));
    // Box 0, the media box, stays as the PDF defines it, and a box without a stored entry is left
    // alone instead of being set to a zero rectangle.
    for (int box = 1; box <= 4; ++box) {
        if (displayBoxes.contains(QString::number(box)))
            page->setBoundsForBox(templateBoundsForBox(box), PDFDisplayBox(box));
    }
    // Starts at 1 because record 0 is the PDF itself. Shapes are added in record order, after
    // their attributes are set.
    for (qsizetype i = 1; i < sourceObjects.size(); ++i) {
        const std::shared_ptr<OVShape> shape = sourceObjects[i]->makeShape(*page);
        if (!shape)
            continue;
        sourceObjects[i]->copyAttributesToShape(*shape);
        page->addShape(shape);
    }
    return page;
}

void OVSourcePage::setPageDisplayBoxToBounds(int box, const QRectF &rect)
{
    // QRectF counts a zero or negative width or height as empty, so such a rectangle removes the
    // entry too.
    if (rect.isEmpty())
        displayBoxes.remove(QString::number(box));
    else
        displayBoxes.insert(QString::number(box), stringFromRect(rect));
}

QRectF OVSourcePage::templateBoundsForBox(int box) const
{
    return rectFromString(displayBoxes.value(QString::number(box)).toString());
}

QRectF OVSourcePage::rotatedBounds() const
{
    const int turn = PDFQuarterTurnDegrees(rotation);
    if (turn == 90 || turn == 270)
        return QRectF(bounds.topLeft(), bounds.size().transposed());
    return bounds;
}

QList<double> OVSourcePage::dashPattern(unsigned style)
{
    const QList<QList<double>> &patterns = OVShape::dashPatterns();
    // Testing for less than 2 first keeps the unsigned subtraction from wrapping round. With six
    // patterns, style 7 takes index 5 and style 8 gets an empty list.
    if (style < 2 || style - 2 >= unsigned(patterns.size()))
        return {};
    return patterns[style - 2];
}
