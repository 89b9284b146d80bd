/*
 * Drives Qt's file panels and message boxes with simulated mouse events. The panel helpers find
 * the dialog's inner widgets by object name and wait for a row to settle before they click on it.
 * The functions for the next modal dialog only queue a timer and return, so they must be called
 * before the code that opens the dialog: that code blocks in the dialog's own event loop, where
 * the timer then fires.
 */
#include "FilePanels.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QAbstractItemView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The list of files the panel shows: its list or its detail view.
QAbstractItemView *listOf(QFileDialog &panel)
{
    // The dialog holds both views and shows one at a time, so visibility decides which is in use.
    for (const char *name : {"listView", "treeView"}) {
        auto *view = panel.findChild<QAbstractItemView *>(QString::fromLatin1(name));
        if (view && view->isVisible())
            return view;
    }
    return nullptr;
}

template <class Widget>
Widget *nextModal()
{
    // A modal widget of another type leaves found null, so the wait goes on until the right one
    // shows or five seconds have passed.
    Widget *found = nullptr;
    const bool came = QTest::qWaitFor(
        [&found] {
            found = qobject_cast<Widget *>(QApplication::activeModalWidget());
            return found && found->isVisible();
        },
        5000);
    return came ? found : nullptr;
}

} // namespace

QModelIndex rowInPanel(QFileDialog &panel, const QString &path)
{
    QAbstractItemView *list = listOf(panel);
    const auto *files = list ? qobject_cast<const QFileSystemModel *>(list->model()) : nullptr;
    if (!files)
        return {};
    // The panel reads its folder on a thread and sorts the rows as they
    // come: a row is where it stays once it has not moved for a while.
    QRect placed;
    int stillFor = 0;
    const bool settled = QTest::qWaitFor(
        [&] {
            const QModelIndex index = files->index(path);
            const QRect rect = index.isValid() ? list->visualRect(index) : QRect();
            // The count starts again whenever the rectangle moves or is empty, so ten polls in a
            // row must find the row just where the poll before them did.
            stillFor = !rect.isEmpty() && rect == placed ? stillFor + 1 : 0;
            placed = rect;
            return stillFor >= 10;
        },
        5000);
    // The index is asked for anew, as one taken during the wait may be stale after rows were
    // inserted or sorted.
    return settled ? files->index(path) : QModelIndex();
}

void doubleClickInPanel(QFileDialog &panel, const QString &path)
{
    const QModelIndex index = rowInPanel(panel, path);
    // A failed ASSERT leaves only this function; the caller runs on unless it checks for the
    // failure itself.
    ASSERT_TRUE(index.isValid()) << path.toStdString();
    QAbstractItemView *list = listOf(panel);
    // As a mouse does it: a click, then the second press that makes it double.
    const QPoint centre = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

void selectInPanel(QFileDialog &panel, const QStringList &paths)
{
    QAbstractItemView *list = listOf(panel);
    ASSERT_TRUE(list);
    list->setFocus();
    for (const QString &path : paths) {
        const QModelIndex index = rowInPanel(panel, path);
        ASSERT_TRUE(index.isValid()) << path.toStdString();
        // Ctrl adds each row to the selection, where a plain click would replace the rows chosen
        // before.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, paths.size() > 1 ? Qt::ControlModifier : Qt::NoModifier,
                          list->visualRect(index).center());
    }
}

void pressPanelAccept(QFileDialog &panel)
{
    auto *buttons = panel.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    ASSERT_TRUE(buttons);
    // The accept button depends on the panel's mode, and button() returns null when the box has no
    // such button.
    QPushButton *accept = buttons->button(panel.acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                                                         : QDialogButtonBox::Save);
    ASSERT_TRUE(accept);
    ASSERT_TRUE(accept->isEnabled());
    QTest::mouseClick(accept, Qt::LeftButton);
}

void actOnNextModalPanel(std::function<void(QFileDialog &)> act, bool *acted)
{
    // The lambda runs after this function has returned, so it owns act, while the bool behind
    // acted must still exist by then.
    QTimer::singleShot(0, [act = std::move(act), acted] {
        // act may close the panel and have it deleted; the QPointer then turns null instead of
        // dangling.
        QPointer<QFileDialog> panel = nextModal<QFileDialog>();
        if (acted)
            *acted = bool(panel);
        if (!panel)
            return;
        act(*panel);
        // Rejecting a panel that is still visible after two seconds ends its event loop, which
        // lets the code that opened it continue.
        if (panel && !QTest::qWaitFor([&panel] { return !panel || !panel->isVisible(); }, 2000))
            panel->reject();
    });
}

void answerNextQuestion(QMessageBox::StandardButton button, bool *asked)
{
    // *asked is written only once the wait has ended, so it must outlive this call and be read
    // after the dialog is over.
    QTimer::singleShot(0, [button, asked] {
        QMessageBox *box = nextModal<QMessageBox>();
        *asked = box != nullptr;
        if (box)
            QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
}
