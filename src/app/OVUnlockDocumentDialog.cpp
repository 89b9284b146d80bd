/*
 * Asks for a password, reports progress and closes, all in one dialog. nextPassword blocks until
 * the user answers and can be called again with a new message; showProgress brings the dialog back
 * without waiting for input; finish ends the exchange.
 */
#include "app/OVUnlockDocumentDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

OVUnlockDocumentDialog::OVUnlockDocumentDialog(const QString &fileName, QWidget *parent)
    : QDialog(parent),
      m_passwordField(new QLineEdit(this)),
      m_messageField(new QLabel(this)),
      m_progressIndicator(new QProgressBar(this))
{
    setWindowTitle(tr("Unlock “%1”").arg(fileName));
    auto *question = new QLabel(tr("“%1” is protected by a password. Enter it to open the document:").arg(fileName),
                                this);
    question->setWordWrap(true);
    m_passwordField->setEchoMode(QLineEdit::Password);
    m_messageField->setWordWrap(true);
    m_progressIndicator->hide();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(m_passwordField);
    layout->addWidget(m_messageField);
    layout->addWidget(m_progressIndicator);
    layout->addWidget(buttons);
}

std::optional<QString> OVUnlockDocumentDialog::nextPassword(const QString &message)
{
    m_messageField->setText(message);
    // The previous try is still in the field; selected, it is replaced by typing.
    m_passwordField->selectAll();
    m_passwordField->setFocus();
    // Cancelling gives nullopt, whereas OK on an empty field gives an empty string.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_passwordField->text();
}

void OVUnlockDocumentDialog::showProgress(int pageIndex, int pageCount, const QString &line)
{
    // exec hid the dialog when it returned, so it has to be shown again.
    show();
    m_progressIndicator->setRange(0, pageCount);
    m_progressIndicator->setValue(pageIndex);
    m_progressIndicator->show();
    m_messageField->setText(line);
    // Draws at once instead of waiting for the event loop.
    repaint();
}

void OVUnlockDocumentDialog::finish()
{
    // Closing does not destroy the dialog, so the password is taken out of the field.
    m_passwordField->clear();
    close();
}

#include "moc_OVUnlockDocumentDialog.cpp"
