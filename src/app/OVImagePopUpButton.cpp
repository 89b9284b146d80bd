/*
 * Draws an icon with a small arrow at its lower right corner and splits the button's input between
 * running the selected menu item and opening the menu. A left press on the arrow opens the menu,
 * and elsewhere it becomes an ordinary click that triggers the selected item, unless the button is
 * set to open its menu from the icon too. An item picked from the menu becomes the selected one,
 * so the next click repeats it.
 */
#include "OVImagePopUpButton.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

constexpr QSize DefaultIconSize(32, 32);

QPixmap image(const char *name)
{
    return QPixmap(QStringLiteral(":/images/%1.png").arg(QLatin1String(name)));
}

} // namespace

OVImagePopUpButton::OVImagePopUpButton(QWidget *parent, Origin origin)
    : QToolButton(parent), m_origin(origin), m_showsMenuWhenIconClicked(origin == Origin::Code),
      m_usesItemFromMenu(origin == Origin::InterfaceFile), m_arrowImage(image("popup_plain_small"))
{
    setIconSize(DefaultIconSize);
    setFocusPolicy(Qt::StrongFocus);
    setPopupMode(QToolButton::DelayedPopup);
    connect(this, &QToolButton::clicked, this, [this] {
        if (QAction *item = selectedItem())
            item->trigger();
    });
}

void OVImagePopUpButton::setTag(int tag)
{
    m_tag = tag;
    switch (tag) {
    case 0:
        setIconImage(image("circle_link"));
        break;
    case 1:
        setIconImage(image(m_origin == Origin::Code ? "align_objects_toolbar_button" : "align_left"));
        break;
    default:
        break;
    }
}

void OVImagePopUpButton::setIconImage(const QPixmap &image)
{
    m_iconImage = image;
    updateGeometry();
    update();
}

void OVImagePopUpButton::setArrowImage(const QPixmap &image)
{
    m_arrowImage = image;
    updateGeometry();
    update();
}

// Until an item has been picked, the menu's first action stands in; null means there is no menu or
// it is empty.
QAction *OVImagePopUpButton::selectedItem() const
{
    if (m_selectedItem || !menu() || menu()->actions().isEmpty())
        return m_selectedItem;
    return menu()->actions().first();
}

void OVImagePopUpButton::setSelectedItem(QAction *item)
{
    m_selectedItem = item;
    update();
}

QPixmap OVImagePopUpButton::shownIcon() const
{
    // In this mode the icon follows the selected item, and an image given to setIconImage() is not
    // drawn.
    if (m_usesItemFromMenu) {
        const QAction *item = selectedItem();
        return item ? item->icon().pixmap(iconSize()) : QPixmap();
    }
    return m_iconImage.isNull() ? QPixmap() : m_iconImage.scaled(iconSize());
}

// The arrow straddles the icon's right edge, 3 pixels above its foot: with a 32 by 32 icon and a
// 10 by 6 arrow it starts at x = 32 - 5 = 27 and y = 32 - 3 - 6 = 23.
QRect OVImagePopUpButton::arrowRectInImage() const
{
    const QSize arrow = m_arrowImage.size();
    return QRect(iconSize().width() - arrow.width() / 2, iconSize().height() - 3 - arrow.height(), arrow.width(),
                 arrow.height());
}

QPixmap OVImagePopUpButton::composedImage() const
{
    QPixmap composed(iconSize().width() + m_arrowImage.width(), iconSize().height());
    composed.fill(Qt::transparent);
    QPainter painter(&composed);
    const QPixmap icon = shownIcon();
    if (!icon.isNull())
        painter.drawPixmap(0, 0, icon);
    painter.drawPixmap(arrowRectInImage().topLeft(), m_arrowImage);
    return composed;
}

// In widget coordinates, unlike arrowRectInImage(): a button 42 wide with a 10 wide arrow takes
// presses from x = 31 to its right edge, down to the icon's height.
QRect OVImagePopUpButton::arrowArea() const
{
    const int arrowWidth = m_arrowImage.width();
    return QRect(width() - arrowWidth - 1, 0, arrowWidth + 2, iconSize().height());
}

QSize OVImagePopUpButton::sizeHint() const
{
    return QSize(iconSize().width() + m_arrowImage.width(), iconSize().height());
}

void OVImagePopUpButton::popUpMenu()
{
    QMenu *shown = menu();
    if (!shown)
        return;
    // The menu is connected at each opening because it can be replaced; the unique connection
    // keeps repeated openings from adding duplicates.
    connect(shown, &QMenu::triggered, this, &OVImagePopUpButton::setSelectedItem, Qt::UniqueConnection);
    shown->popup(mapToGlobal(QPoint(0, height() + 4)));
}

void OVImagePopUpButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const QPixmap composed = composedImage();
    // Pushed in while pressed.
    const QPoint offset = isDown() ? QPoint(1, 1) : QPoint();
    painter.drawPixmap(QPoint((width() - composed.width()) / 2, (height() - composed.height()) / 2) + offset,
                       composed);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void OVImagePopUpButton::mousePressEvent(QMouseEvent *event)
{
    // Returning before the base class sees the press keeps the button from going down and sending
    // clicked(), which would trigger the selected item as well.
    if (event->button() == Qt::LeftButton &&
        (m_showsMenuWhenIconClicked || arrowArea().contains(event->position().toPoint()))) {
        popUpMenu();
        return;
    }
    QToolButton::mousePressEvent(event);
}

void OVImagePopUpButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_showsMenuWhenIconClicked || key == Qt::Key_Up || key == Qt::Key_Down)
        popUpMenu();
    else if (key == Qt::Key_Space)
        click();
    // Accepted whatever the key, so it does not travel on to the parent widget.
    event->accept();
}
