/*
 * Puts up the real message box and checks the number the prompt returns, which is the position of
 * the answer in the button list. The tests share askAndThen, which queues an action on the box
 * before asking, then hands back the answer that action led to.
 */
#include "app/MessageBoxDocumentPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Acts on the box once it is up.
int askAndThen(const QStringList &buttons, const std::function<void(QMessageBox &)> &act)
{
    // Has to be queued before ask, which returns once the box is answered: the zero timer fires in
    // the event loop that runs while the box is up. If the active modal widget is not a message
    // box, act is not called.
    QTimer::singleShot(0, [act] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            act(*box);
    });
    MessageBoxDocumentPrompt prompt;
    return prompt.ask(QStringLiteral("Question?"), buttons);
}

struct LeftWithoutChoice {
    QStringList buttons;
    int expected;
};

TEST(MessageBoxDocumentPromptLeft, AnswersTheChoiceThatChangesNothing)
{
    // Cancel wins wherever it stands, so position 1 in the first list and 0 in the second. A list
    // without it can still have such a choice, as the third does at 1, and a lone OK answers 0.
    const QList<LeftWithoutChoice> cases = {
        {{"Save", "Cancel", "Don't Save"}, 1},
        {{"Cancel", "Switch"}, 0},
        {{"Switch To Media Box", "Stick With Current Box"}, 1},
        {{"OK"}, 0},
    };
    for (const LeftWithoutChoice &item : cases) {
        const int byEscape = askAndThen(item.buttons, [](QMessageBox &box) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&box, &escape);
        });
        EXPECT_EQ(byEscape, item.expected) << item.buttons.join(", ").toStdString();
        const int byClosing = askAndThen(item.buttons, [](QMessageBox &box) { box.close(); });
        EXPECT_EQ(byClosing, item.expected) << item.buttons.join(", ").toStdString();
    }
}

TEST(MessageBoxDocumentPromptChosen, AnswersTheButtonClickedOrTheDefaultOnReturn)
{
    const QStringList buttons = {"Save", "Cancel", "Don't Save"};
    for (int index = 0; index < buttons.size(); ++index) {
        const QString title = buttons[index];
        const int answer = askAndThen(buttons, [title](QMessageBox &box) {
            // Matching by text keeps the test independent of the order in which the box holds its
            // buttons.
            for (QAbstractButton *button : box.buttons()) {
                if (button->text() == title)
                    button->click();
            }
        });
        EXPECT_EQ(answer, index) << title.toStdString();
    }
    const int byReturn = askAndThen(buttons, [](QMessageBox &box) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
    });
    EXPECT_EQ(byReturn, 0);
}

} // namespace
