#pragma once

#include <QMenu>

// A pop-up menu whose items' key equivalents work while it is open: the key
// an item shows triggers it and closes the menu. A plain pop-up menu shows
// them but leaves the keys to the window in front.
class KeyEquivalentMenu : public QMenu
{
    Q_OBJECT
public:
    explicit KeyEquivalentMenu(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAction *itemForKeys(const QKeySequence &keys) const;
};
