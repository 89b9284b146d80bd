/*
 * Takes one password dialog through asking, a failed try, cancelling, progress and closing. Asking
 * returns only once the user has answered, so the answer must be scheduled before the call and is
 * typed from inside the dialog's own event loop.
 */
#include "app/OVUnlockDocumentDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Once the panel runs, checks what it shows, then types and presses key in it.
void answerWhenShown(OVUnlockDocumentDialog &dialog, const QString &typed, Qt::Key key, QStringList &shownMessages)
{
    // The text and the key are copied because the lambda runs after this function has returned;
    // the dialog and the message list are held by reference and must still exist then.
    QTimer::singleShot(0, &dialog, [&dialog, typed, key, &shownMessages] {
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            shownMessages.append(label->text());
        QLineEdit *field = dialog.findChild<QLineEdit *>();
        field->setFocus();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, key);
    });
}

} // namespace

TEST(StorageUnlockDialog, answersTheTypedPasswordShowsWhyATryFailedAndCancelsOnEscape)
{
    OVUnlockDocumentDialog dialog(QStringLiteral("Secret.pdf"));
    QStringList shown;

    answerWhenShown(dialog, QStringLiteral("first"), Qt::Key_Return, shown);
    EXPECT_EQ(dialog.nextPassword(QString()), std::optional<QString>(QStringLiteral("first")));
    EXPECT_EQ(dialog.findChild<QLineEdit *>()->echoMode(), QLineEdit::Password);

    // Without this, labels noted during the first try could satisfy the check for the message
    // below.
    shown.clear();
    answerWhenShown(dialog, QStringLiteral("second"), Qt::Key_Return, shown);
    // The argument is the reason shown for the failed try. Had the field kept its text, the answer
    // would be "firstsecond".
    EXPECT_EQ(dialog.nextPassword(QStringLiteral("Incorrect password.")),
              std::optional<QString>(QStringLiteral("second"))) << "the field is retyped, not appended to";
    EXPECT_TRUE(shown.contains(QStringLiteral("Incorrect password.")));

    answerWhenShown(dialog, QStringLiteral("third"), Qt::Key_Escape, shown);
    // Escape drops the typed "third" and gives no value, which is not the same as an empty
    // password.
    EXPECT_EQ(dialog.nextPassword(QString()), std::nullopt);

    dialog.showProgress(2, 5, QStringLiteral("Converting page 2 of 5"));
    const QProgressBar *bar = dialog.findChild<QProgressBar *>();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(bar->maximum(), 5);
    dialog.finish();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.findChild<QLineEdit *>()->text().isEmpty()) << "no password kept after asking";
}
