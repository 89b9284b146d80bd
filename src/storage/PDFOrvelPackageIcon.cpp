/*
 * Paints a page picture as a bound sheet and stores it as the package's folder icon. iconImage()
 * flips the painter so that y runs upwards; the helpers share that frame, so images go through
 * drawUpright() to be flipped back. Layers are painted from back to front, and the curl comes last
 * because it erases what lies under it. writeIcon() stores the finished image and the file naming
 * it.
 */
#include "storage/PDFOrvelPackageIcon.h"

#include "storage/PDFOrvelPackage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

namespace {

// The size of a blank page's icon, A4 at 36 pixels an inch.
constexpr QSize kBlankPageSize(298, 421);

// Draws an image whose rows run downwards into a painter whose y runs upwards.
void drawUpright(QPainter &painter, const QPointF &at, const QImage &image)
{
    painter.save();
    // Starts at the image's upper edge and flips y back, so row 0 lands at at.y() + height.
    painter.translate(at.x(), at.y() + image.height());
    painter.scale(1, -1);
    painter.drawImage(QPointF(0, 0), image);
    painter.restore();
}

QLinearGradient horizontalGradient(const QRectF &rect, const QList<QColor> &colors)
{
    QLinearGradient gradient(rect.left(), 0, rect.right(), 0);
    // Stops are spread evenly: three colors land at 0, 0.5 and 1. A single color takes 0, which
    // avoids dividing by zero.
    for (qsizetype index = 0; index < colors.size(); ++index)
        gradient.setColorAt(colors.size() == 1 ? 0 : double(index) / double(colors.size() - 1), colors[index]);
    return gradient;
}

// A soft shadow: the rectangle's shape in fading layers around its offset.
void drawShadow(QPainter &painter, const QRectF &rect, const QPointF &offset, double blur)
{
    const int layers = 4;
    for (int layer = layers; layer >= 1; --layer) {
        // With a blur of 8 the layers grow by 4, 3, 2 and 1 on each side; where they overlap,
        // their faint blacks add up.
        const double grow = blur * layer / layers / 2;
        painter.fillRect(rect.translated(offset).adjusted(-grow, -grow, grow, grow), QColor(0, 0, 0, 24));
    }
}

// The yellow band across the foot of the page with its black stripes.
QImage stripedBand(double w, double h, double m, double W, double H)
{
    QImage overlay(QSize(int(w), int(h)), QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    QPainter painter(&overlay);
    painter.setRenderHint(QPainter::Antialiasing);
    // Laid out upwards like the icon, the band at the foot.
    painter.translate(0, h);
    painter.scale(1, -1);
    painter.fillRect(QRectF(0, 0, w, 0.15 * H), Qt::yellow);
    QPainterPath stripe;
    // A stripe is 0.1 * W wide and leans right by as much; steps of 0.2 * W leave equal yellow
    // gaps.
    stripe.moveTo(2 * m, 0);
    stripe.lineTo(0.1 * W + 2 * m, 0.15 * H);
    stripe.lineTo(0.2 * W + 2 * m, 0.15 * H);
    stripe.lineTo(0.1 * W + 2 * m, 0);
    stripe.closeSubpath();
    const int n = int(w / (0.2 * w));
    const int repeats = n < 2 ? 0 : n - 1;
    for (int index = 0; index <= repeats; ++index)
        painter.fillPath(stripe.translated(index * 0.2 * W, 0), Qt::black);
    painter.end();
    return overlay;
}

// The folded top right corner: the corner cut away, and the flap lying
// over the page. rect is in y-up coordinates.
void drawPageCurl(QPainter &painter, const QRectF &rect)
{
    // With y upwards, bottom() is the larger y and so the upper edge; outer is the page's corner.
    const QPointF outer(rect.right(), rect.bottom()), inner(rect.left(), rect.top());
    const QPointF foldTop(rect.left(), rect.bottom()), foldSide(rect.right(), rect.top());
    QPainterPath cut;
    cut.moveTo(foldTop);
    cut.lineTo(outer);
    cut.lineTo(foldSide);
    cut.closeSubpath();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(cut, Qt::transparent);
    painter.restore();
    QPainterPath flap;
    flap.moveTo(foldTop);
    flap.lineTo(foldSide);
    flap.lineTo(inner);
    flap.closeSubpath();
    QLinearGradient shade(inner, rect.center());
    shade.setColorAt(0, QColor(250, 250, 250));
    shade.setColorAt(1, QColor(170, 170, 170));
    painter.fillPath(flap, shade);
}

void drawBinding(QPainter &painter, double h, double m, double H)
{
    painter.save();
    drawShadow(painter, QRectF(0, m, m, H - m), QPointF(0, -m / 3), 2 * m);
    const QRectF spine(0, m, m, H - m);
    painter.fillRect(spine, horizontalGradient(spine, {Qt::darkGray, Qt::black, Qt::black}));
    QRectF ringHole(m - 1, -0.5 * m, 0.5 * m + 2, m);
    QRectF ring(m, -0.5 * m - 3, 0.5 * m + 4, m + 6);
    // For the blank page 421 / 14.9 - 1 gives 27. Each pass moves both rectangles up before
    // drawing, so they start one step below the first ring.
    const int k = int(h / m - 1);
    for (int index = 0; k > 1 && index < k - 1; ++index) {
        ringHole.translate(0, 2 * m);
        ring.translate(0, 2 * m);
        painter.setPen(Qt::darkGray);
        painter.setBrush(QColor::fromRgbF(0.5, 0.5, 0.5));
        painter.drawRect(ring);
        // Covers the ring's left edge but leaves 3 pixels of it above, below and at the right, so
        // it opens towards the spine.
        painter.fillRect(ringHole, horizontalGradient(ringHole, {Qt::black, Qt::black, QColor::fromRgbF(0.2, 0.2, 0.2)}));
    }
    painter.restore();
}

} // namespace

namespace PDFOrvelPackageIcon {

QImage iconImage(const QImage &pageImage)
{
    QImage page = pageImage;
    if (page.isNull()) {
        page = QImage(kBlankPageSize, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
    }
    // The margin m is added left, right and at the foot, not at the top. The blank page gives m =
    // 14.9, W = 327.8 and H = 435.9, so an icon of 328 by 436.
    const double w = page.width(), h = page.height(), m = 0.05 * w;
    const double W = w + 2 * m, H = h + m;
    QImage icon(QSize(qRound(W), qRound(H)), QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // Laid out with y upwards, from the foot of the icon.
    painter.translate(0, icon.height());
    painter.scale(1, -1);

    drawShadow(painter, QRectF(m, m, w, h), QPointF(0.5 * m, -0.5 * m), 2 * m);
    painter.fillRect(QRectF(m, m, w, h), Qt::white);
    drawUpright(painter, QPointF(m, m), page);
    drawUpright(painter, QPointF(m, m), stripedBand(w, h, m, W, H));
    drawBinding(painter, h, m, H);
    const QSizeF curl(0.33 * w, 0.33 * h);
    drawPageCurl(painter, QRectF(QPointF(w + m - curl.width(), h + m - curl.height()), curl));
    return icon;
}

bool writeIcon(const QImage &icon, const QString &packagePath, QString *errorMessage)
{
    const QDir package(packagePath);
    QSaveFile image(package.filePath(PDFOrvelPackage::IconName));
    QSaveFile entry(package.filePath(PDFOrvelPackage::DirectoryFileName));
    // The path is relative because a save writes into a staging folder that is then exchanged into
    // place.
    const QByteArray desktopEntry = "[Desktop Entry]\nIcon=./" + PDFOrvelPackage::IconName.toUtf8() + "\n";
    // The order matters: the entry is opened only after the image is committed, so a failed image
    // never gets a new entry naming it. Without commit() a QSaveFile leaves its target as it was.
    const bool written = image.open(QIODevice::WriteOnly) && icon.save(&image, "PNG") && image.commit()
                         && entry.open(QIODevice::WriteOnly) && entry.write(desktopEntry) == desktopEntry.size()
                         && entry.commit();
    if (!written && errorMessage)
        *errorMessage = QCoreApplication::translate("PDFOrvelPackageIcon", "The document’s icon could not be written.");
    return written;
}

} // namespace PDFOrvelPackageIcon
