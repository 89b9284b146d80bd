#include "LayoutBeforeShowing.h"

#include <QCoreApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QSplitter>
#include <QWidget>

namespace {

// What showing does to each widget before it appears, parents first: its
// layout placed, a splitter's dividers settled (its first one hidden), and
// the size it was given told to it, which is when a splitter and a scroll
// area share it among their parts.
void layOutWidget(QWidget &widget)
{
    if (QLayout *layout = widget.layout())
        layout->activate();
    if (auto *splitter = qobject_cast<QSplitter *>(&widget))
        splitter->refresh();
    if (widget.testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resized(widget.size(), QSize());
        QCoreApplication::sendEvent(&widget, &resized);
        widget.setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    for (QObject *child : widget.children()) {
        auto *part = qobject_cast<QWidget *>(child);
        if (part && !part->isWindow() && !part->isHidden())
            layOutWidget(*part);
    }
}

} // namespace

void layOutBeforeShowing(QWidget &window)
{
    window.ensurePolished();
    layOutWidget(window);
}
