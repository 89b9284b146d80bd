/*
 * Paints the current colour into the button's icon and opens the colour dialog on a click; only a
 * colour accepted there is announced through colorChosen, after setColor() has stored and shown
 * it.
 */
#include "inspectors/OVColorWell.h"

#include <QColorDialog>
#include <QPainter>

OVColorWell::OVColorWell(QWidget *parent) : QToolButton(parent)
{
    setIconSize(QSize(28, 14));
    setColor(QColor());
    connect(this, &QToolButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(m_color.isValid() ? m_color : Qt::black, this, QString(),
                                                     QColorDialog::ShowAlphaChannel);
        // Cancelling the dialog returns an invalid colour, which leaves the well unchanged.
        if (chosen.isValid()) {
            setColor(chosen);
            emit colorChosen(chosen);
        }
    });
}

void OVColorWell::setColor(const QColor &color)
{
    m_color = color;
    QPixmap swatch(iconSize());
    swatch.fill(color.isValid() ? color : QColor(Qt::transparent));
    QPainter painter(&swatch);
    painter.setPen(Qt::gray);
    // The outline extends one pixel past its rectangle, hence the shrinking.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    if (!color.isValid() || color.alpha() == 0)
        painter.drawLine(swatch.rect().bottomLeft(), swatch.rect().topRight());
    painter.end();
    setIcon(swatch);
}

#include "moc_OVColorWell.cpp"
