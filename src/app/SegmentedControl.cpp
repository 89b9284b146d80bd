/*
 * Builds a row of tool buttons that mirror actions. State flows from action to button through
 * follow, while a click goes the other way by triggering the action and then reading its state
 * back.
 */
#include "SegmentedControl.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

SegmentedControl::SegmentedControl(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
}

void SegmentedControl::addSegment(QAction *action, const QIcon &icon)
{
    auto *button = new QToolButton(this);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setCheckable(true);
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(action->text());
    auto follow = [button, action] {
        button->setChecked(action->isChecked());
        button->setEnabled(action->isEnabled());
        button->setToolTip(action->toolTip());
    };
    follow();
    // With button as the context, these connections end when the button is destroyed.
    connect(action, &QAction::changed, button, follow);
    connect(action, &QAction::toggled, button, follow);
    // The action decides whether the click changes anything; the button
    // shows what it decided.
    connect(button, &QToolButton::clicked, action, [action, follow] {
        action->trigger();
        // A checkable button flips itself before clicked arrives. If the action was checked and
        // stays so, as in an exclusive group, it emits nothing, and only this call checks the
        // button again.
        follow();
    });
    layout()->addWidget(button);
}

#include "moc_SegmentedControl.cpp"
