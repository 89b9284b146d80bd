/*
 * Shows a colour as the button's icon and edits it through a colour dialog. The button stores no
 * colour: it calls m_read whenever it needs one, first in the constructor, so read must work by
 * then.
 */
#include "platform/ui/ColorWellButton.h"

#include <QColorDialog>
#include <QPainter>

namespace {

constexpr QSize swatchSize(32, 16);

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(swatchSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // White underneath lets a translucent colour show as a lighter tint.
    painter.fillRect(pixmap.rect(), Qt::white);
    painter.fillRect(pixmap.rect(), color);
    painter.setPen(Qt::darkGray);
    // The outline reaches one pixel beyond the rectangle's size, so 31 by 15 keeps it inside the
    // 32 by 16 pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

ColorWellButton::ColorWellButton(std::function<QColor()> read, std::function<void(const QColor &)> write,
                                 QWidget *parent)
    : QPushButton(parent)
    , m_read(std::move(read))
    , m_write(std::move(write))
{
    setAutoDefault(false);
    setIconSize(swatchSize);
    refresh();
    connect(this, &QPushButton::clicked, this, &ColorWellButton::choose);
}

void ColorWellButton::refresh()
{
    setIcon(swatch(m_read()));
}

void ColorWellButton::choose()
{
    const QColor chosen = QColorDialog::getColor(m_read(), this, QString(), QColorDialog::ShowAlphaChannel);
    // A cancelled dialog returns an invalid colour.
    if (!chosen.isValid())
        return;
    m_write(chosen);
    refresh();
    emit edited();
}

#include "moc_ColorWellButton.cpp"
