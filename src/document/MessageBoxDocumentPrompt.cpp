/*
 * Each prompt builds one modal box, blocks until it closes and turns the clicked button into its
 * index in the caller's list.
 */
#include "document/MessageBoxDocumentPrompt.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

// Plain text: a "%" or "<" in a file name or reason is shown as it stands.
int runMessageBox(const QString &text, const QStringList &buttons)
{
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("PDFOrvel Pro"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QList<QAbstractButton *> added;
    // The first title gets the accept role and becomes the default button; the rest get the reject
    // role.
    for (const QString &title : buttons)
        added.append(box.addButton(title, added.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    if (!added.isEmpty())
        box.setDefaultButton(static_cast<QPushButton *>(added.first()));
    box.exec();
    return int(added.indexOf(box.clickedButton()));
}

} // namespace

void MessageBoxDocumentPrompt::showMessage(const QString &text)
{
    runMessageBox(text, {QObject::tr("OK")});
}

int MessageBoxDocumentPrompt::ask(const QString &text, const QStringList &buttons)
{
    // With no listed button clicked the index is -1, which becomes 0, the first button's index.
    return std::max(0, runMessageBox(text, buttons));
}
