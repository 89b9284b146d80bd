#pragma once

#include <QPixmap>
#include <QToolButton>

class QAction;

// A pop-up button drawn as an icon with a small arrow at its lower right.
// Pressing the arrow, or the up and down arrow keys, pops up the button's
// menu; a plain click on the icon, or the space bar, triggers the menu item
// chosen last. Other keys do nothing. Made in code it pops its menu up from
// anywhere and shows its own icon; placed from an interface description it
// pops up only from the arrow and shows the chosen item's icon. Tag 0 shows
// a link, tag 1 an alignment.
class OVImagePopUpButton : public QToolButton
{
    Q_OBJECT
public:
    enum class Origin { Code, InterfaceFile };

    explicit OVImagePopUpButton(QWidget *parent = nullptr, Origin origin = Origin::Code);

    int tag() const { return m_tag; }
    // Also takes the tag's icon.
    void setTag(int tag);
    bool showsMenuWhenIconClicked() const { return m_showsMenuWhenIconClicked; }
    void setShowsMenuWhenIconClicked(bool shows) { m_showsMenuWhenIconClicked = shows; }
    bool usesItemFromMenu() const { return m_usesItemFromMenu; }
    QPixmap iconImage() const { return m_iconImage; }
    void setIconImage(const QPixmap &image);
    QPixmap arrowImage() const { return m_arrowImage; }
    void setArrowImage(const QPixmap &image);
    // The menu item a plain click triggers: the one chosen last, at first the
    // menu's first.
    QAction *selectedItem() const;
    void setSelectedItem(QAction *item);

    // The icon with the arrow over its lower right corner.
    QPixmap composedImage() const;
    // Where the arrow lies in the composed image.
    QRect arrowRectInImage() const;
    // The part of the button that pops up the menu.
    QRect arrowArea() const;
    void popUpMenu();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPixmap shownIcon() const;

    Origin m_origin;
    int m_tag = -1;
    bool m_showsMenuWhenIconClicked;
    bool m_usesItemFromMenu;
    QPixmap m_iconImage;
    QPixmap m_arrowImage;
    QAction *m_selectedItem = nullptr;
};
