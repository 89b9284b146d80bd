#include "app/MessageBoxDocumentPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

QString cancelTitle()
{
    return QCoreApplication::translate("DocumentPrompt", "Cancel");
}

// Plain text: a "%" or "<" in a file name or reason is shown as it stands.
// Escape and closing the box choose the button escapeIndex.
int runMessageBox(const QString &text, const QStringList &buttons, int escapeIndex)
{
    // Over the window in front, which the question is about.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("PDFOrvel Pro"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QList<QAbstractButton *> added;
    for (const QString &title : buttons)
        added.append(box.addButton(title, added.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    if (!added.isEmpty()) {
        box.setDefaultButton(static_cast<QPushButton *>(added.first()));
        box.setEscapeButton(added.value(escapeIndex));
    }
    box.exec();
    const int chosen = int(added.indexOf(box.clickedButton()));
    return chosen < 0 ? escapeIndex : chosen;
}

} // namespace

int MessageBoxDocumentPrompt::escapeChoice(const QStringList &buttons)
{
    for (const QString &title : {cancelTitle(), QStringLiteral("Cancel")}) {
        if (const qsizetype index = buttons.indexOf(title); index >= 0)
            return int(index);
    }
    return std::max(0, int(buttons.size()) - 1);
}

void MessageBoxDocumentPrompt::showMessage(const QString &text)
{
    runMessageBox(text, {QObject::tr("OK")}, 0);
}

int MessageBoxDocumentPrompt::ask(const QString &text, const QStringList &buttons)
{
    return runMessageBox(text, buttons, escapeChoice(buttons));
}
