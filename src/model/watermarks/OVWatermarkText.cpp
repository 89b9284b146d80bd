/*
 * Measures, fades and draws rich text in units of points. Measuring and drawing both go through
 * layoutInPoints, so a size from extent fits what drawInBox later lays out. Fading yields a new
 * fragment that can be passed to either of them.
 */
#include "OVWatermarkText.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace OVWatermarkText {

namespace {

// Fonts are sized for the device the layout measures on; a device of 72 dots
// per inch makes one unit a point, so the same layout serves the screen and
// PDF output.
QPaintDevice *pointsDevice()
{
    // One static image serves every layout: a document layout only keeps a pointer to its paint
    // device, so the device has to outlive all the documents.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 72 / 0.0254 is 2834.6, rounded to 2835 dots per metre, which Qt reports as 72 dots per
        // inch.
        image.setDotsPerMeterX(int(std::lround(72.0 / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(72.0 / 0.0254)));
        return image;
    }();
    return &device;
}

} // namespace

std::unique_ptr<QTextDocument> layoutInPoints(const QTextDocumentFragment &text, double width)
{
    auto document = std::make_unique<QTextDocument>();
    // Set before the text goes in, so that fonts are measured at 72 dots per inch from the start.
    document->documentLayout()->setPaintDevice(pointsDevice());
    // Qt's default margin would otherwise shift the text and enlarge its extent.
    document->setDocumentMargin(0);
    QTextCursor(document.get()).insertFragment(text);
    document->setTextWidth(width);
    return document;
}

QSizeF extent(const QTextDocumentFragment &text)
{
    // Even an empty document has one line's height, so empty text is answered separately.
    if (text.isEmpty())
        return QSizeF(0, 0);
    const std::unique_ptr<QTextDocument> document = layoutInPoints(text, -1);
    return QSizeF(document->idealWidth(), document->size().height());
}

QTextDocumentFragment withOpacity(const QTextDocumentFragment &text, double opacity)
{
    if (opacity >= 1.0)
        return text;
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertFragment(text);
    // Works run by run, since each run can have its own colour: at opacity 0.5, a run with alpha
    // 0.5 ends at 0.25 and an opaque one at 0.5.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment run = it.fragment();
            QTextCharFormat format = run.charFormat();
            QColor color = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                            : QColor(Qt::black);
            color.setAlphaF(float(color.alphaF() * opacity));
            format.setForeground(color);
            QTextCursor runCursor(&document);
            runCursor.setPosition(run.position());
            runCursor.setPosition(run.position() + run.length(), QTextCursor::KeepAnchor);
            // setCharFormat replaces the whole format. Starting from the run's own format keeps
            // its font and other properties, and only the foreground changes.
            runCursor.setCharFormat(format);
        }
    }
    return QTextDocumentFragment(&document);
}

void drawInBox(QPainter *painter, const QTextDocumentFragment &text, const QRectF &box)
{
    if (text.isEmpty() || box.width() <= 0 || box.height() <= 0)
        return;
    // Wraps at the box's width, so the height test below uses the first line as it will really be
    // drawn.
    const std::unique_ptr<QTextDocument> document = layoutInPoints(text, box.width());
    const QTextBlock first = document->begin();
    if (!first.isValid() || !first.layout() || first.layout()->lineCount() == 0
        || first.layout()->lineAt(0).height() > box.height())
        return;
    painter->save();
    // Text runs with y down: flip about the box's top edge.
    painter->translate(box.left(), box.top() + box.height());
    // With y up, box.top() is the lower edge. For a box at y 20 with height 50 the origin moves to
    // 70, and after the flip layout y 0 falls on 70 and y 50 on 20.
    painter->scale(1, -1);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, 0), box.size());
    // Set after the transform, so the rectangle is in layout coordinates. Intersecting keeps the
    // caller's clip in force, and text running past the bottom of the box is cut off.
    painter->setClipRect(context.clip, Qt::IntersectClip);
    document->documentLayout()->draw(painter, context);
    painter->restore();
}

} // namespace OVWatermarkText
