/*
 * Presses and types into a button that joins an icon with a menu arrow, and checks which input
 * pops the menu up and which triggers a menu item. The fixture notes the titles of triggered
 * items, and reading whether the menu was shown also hides it, so the next step starts from a
 * closed menu. The last test reads the geometry of the composed image and compares the icons for a
 * tag.
 */
#include "app/OVImagePopUpButton.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A button 48 × 40 with a menu of two items, counting the items triggered.
struct Button {
    explicit Button(OVImagePopUpButton::Origin origin) : button(nullptr, origin)
    {
        for (const char *title : {"Link", "Align"}) {
            QAction *item = menu.addAction(QString::fromLatin1(title));
            item->setIcon(QIcon(QPixmap(32, 32)));
            // The lambda keeps this, so a Button must not be copied or moved once built.
            QObject::connect(item, &QAction::triggered, [this, item] { triggered.append(item->text()); });
        }
        button.setMenu(&menu);
        button.setTag(0);
        button.resize(48, 40);
        button.show();
    }
    // Hides the menu as it answers, so a second call without new input gives false.
    bool menuShown()
    {
        const bool shown = menu.isVisible();
        menu.hide();
        return shown;
    }
    // Declared before the button, and so destroyed after it, since the button points to this menu.
    QMenu menu;
    OVImagePopUpButton button;
    QStringList triggered;
};

} // namespace

TEST(ImagePopUpButton, FromAnInterfaceFileOnlyTheArrowPopsUp)
{
    Button b(OVImagePopUpButton::Origin::InterfaceFile);
    EXPECT_FALSE(b.button.showsMenuWhenIconClicked());
    EXPECT_TRUE(b.button.usesItemFromMenu());
    QTest::mouseClick(&b.button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(b.menuShown());
    EXPECT_EQ(b.triggered, QStringList{"Link"});
    QTest::mousePress(&b.button, Qt::LeftButton, {}, b.button.arrowArea().center());
    EXPECT_TRUE(b.menuShown());
    EXPECT_EQ(b.triggered.size(), 1);

    Button made(OVImagePopUpButton::Origin::Code);
    EXPECT_TRUE(made.button.showsMenuWhenIconClicked());
    QTest::mousePress(&made.button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(made.menuShown());
    EXPECT_TRUE(made.triggered.isEmpty());
}

TEST(ImagePopUpButton, ArrowKeysPopUpSpaceClicksOtherKeysAreSwallowed)
{
    Button b(OVImagePopUpButton::Origin::InterfaceFile);
    QTest::keyClick(&b.button, Qt::Key_Down);
    EXPECT_TRUE(b.menuShown());
    QTest::keyClick(&b.button, Qt::Key_Up);
    EXPECT_TRUE(b.menuShown());
    QTest::keyClick(&b.button, Qt::Key_Space);
    EXPECT_FALSE(b.menuShown());
    EXPECT_EQ(b.triggered, QStringList{"Link"});
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // A new event counts as accepted, so it is ignored first; only the button can then have
    // accepted it.
    letter.ignore();
    QCoreApplication::sendEvent(&b.button, &letter);
    EXPECT_TRUE(letter.isAccepted());
    EXPECT_FALSE(b.menuShown());
    EXPECT_EQ(b.triggered.size(), 1);
}

TEST(ImagePopUpButton, ComposesTheIconWithTheArrowAtItsLowerRight)
{
    Button b(OVImagePopUpButton::Origin::Code);
    QPixmap arrow(8, 5);
    arrow.fill(Qt::black);
    b.button.setArrowImage(arrow);
    EXPECT_EQ(b.button.composedImage().size(), QSize(40, 32));
    EXPECT_EQ(b.button.arrowRectInImage(), QRect(28, 32 - 3 - 5, 8, 5));
    // The area starts one point left of the arrow's width, at 39, and is 10 wide, so it ends one
    // point past the button's edge at 48. Its height is that of the composed image, 32.
    EXPECT_EQ(b.button.arrowArea(), QRect(48 - 8 - 1, 0, 10, 32));
    // The tags' own icons, which differ for tag 1 by where the button was made.
    EXPECT_FALSE(b.button.iconImage().isNull());
    b.button.setTag(1);
    OVImagePopUpButton fromFile(nullptr, OVImagePopUpButton::Origin::InterfaceFile);
    fromFile.setTag(1);
    EXPECT_FALSE(fromFile.iconImage().isNull());
    EXPECT_NE(fromFile.iconImage().toImage(), b.button.iconImage().toImage());
}
