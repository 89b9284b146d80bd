#pragma once

#include <QWidget>

class QAction;
class QIcon;

// A row of joined buttons, one per checkable action, each showing only an
// icon and naming its action in its tool tip: a choice of modes that takes
// a fraction of the toolbar the actions' names would. The buttons follow
// their actions' checked and enabled states; a click triggers the action.
class SegmentedControl : public QWidget
{
    Q_OBJECT
public:
    explicit SegmentedControl(QWidget *parent = nullptr);

    void addSegment(QAction *action, const QIcon &icon);
};
