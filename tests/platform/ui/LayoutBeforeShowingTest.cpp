/*
 * Lays out a hidden main window, notes where its parts are, then shows it and expects every part
 * in the same place. The window is built with nested splitters, bars and a scrolled view, whose
 * geometry Qt otherwise settles only on showing. The order matters: places must be noted after the
 * layout call and before show().
 */
#include "platform/ui/LayoutBeforeShowing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Where each of the widgets is, in the window's coordinates.
QList<QRect> placesOf(const QWidget &window, const QList<const QWidget *> &widgets)
{
    QList<QRect> places;
    for (const QWidget *widget : widgets)
        places.append(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()));
    return places;
}

// A toolbar, a status bar, and a split of a side pane from a split of a
// scrolled view and a pane, with lengths set while hidden: each of them
// placed only as the window shows.
std::unique_ptr<QMainWindow> splitWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("An action"));
    window->statusBar()->addWidget(new QLabel(QStringLiteral("Page 1 of 3")));
    auto *outer = new QSplitter(Qt::Horizontal);
    auto *side = new QWidget;
    auto *sideLayout = new QHBoxLayout(side);
    sideLayout->addWidget(new QLabel(QStringLiteral("Pages")));
    outer->addWidget(side);
    auto *inner = new QSplitter(Qt::Horizontal);
    auto *scrolled = new QScrollArea;
    auto *content = new QWidget;
    // Larger than the window both ways, so the view needs scroll bars, and these take room from
    // its viewport.
    content->setMinimumSize(2000, 3000);
    scrolled->setWidget(content);
    inner->addWidget(scrolled);
    inner->addWidget(new QLabel(QStringLiteral("Outline")));
    outer->addWidget(inner);
    outer->setStretchFactor(1, 1);
    // The lengths add up to 1080, more than the 1000 the window is wide, so the splitter has to
    // fit them rather than take them as they are.
    outer->setSizes({180, 900});
    inner->setSizes({700, 200});
    window->setCentralWidget(outer);
    window->resize(1000, 700);
    return window;
}

} // namespace

TEST(LayoutBeforeShowing, EveryWidgetOfAHiddenWindowIsWhereShowingPutsIt)
{
    const std::unique_ptr<QMainWindow> window = splitWindow();
    // These unchecked casts depend on the order in which splitWindow() adds its widgets; change
    // both together.
    const auto *outer = static_cast<const QSplitter *>(window->centralWidget());
    const auto *inner = static_cast<const QSplitter *>(outer->widget(1));
    const auto *scrolled = static_cast<const QScrollArea *>(inner->widget(0));
    const QList<const QWidget *> parts = {window->findChild<QToolBar *>(), window->statusBar(), outer,
                                          outer->widget(0), inner, scrolled, scrolled->viewport(),
                                          scrolled->verticalScrollBar(), inner->widget(1)};
    layOutBeforeShowing(*window);
    const QList<QRect> before = placesOf(*window, parts);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // At another window size the places would differ for that reason alone.
    EXPECT_EQ(window->size(), QSize(1000, 700));
    EXPECT_EQ(placesOf(*window, parts), before);
}
