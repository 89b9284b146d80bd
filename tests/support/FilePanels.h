#pragma once

#include <QMessageBox>
#include <QModelIndex>
#include <QStringList>

#include <functional>

class QFileDialog;

// Driving Qt's own file panels as a user does, offscreen.

// The row of path in the panel's list, once the panel has read its folder;
// invalid when it does not show within a few seconds.
QModelIndex rowInPanel(QFileDialog &panel, const QString &path);
void doubleClickInPanel(QFileDialog &panel, const QString &path);
// Clicks the rows of paths, with Ctrl when there are several.
void selectInPanel(QFileDialog &panel, const QStringList &paths);
// Clicks the panel's Open or Save button.
void pressPanelAccept(QFileDialog &panel);

// Acts on the next file panel to run modally, from inside its event loop. A
// panel still open a moment later is cancelled, so that a panel that did
// not do what it was told fails the test instead of hanging it. *acted
// tells whether a panel came.
void actOnNextModalPanel(std::function<void(QFileDialog &)> act, bool *acted = nullptr);
// Answers the next modal question box with button; *asked tells whether one
// came.
void answerNextQuestion(QMessageBox::StandardButton button, bool *asked);
