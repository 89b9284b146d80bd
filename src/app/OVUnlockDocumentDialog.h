#pragma once

#include "storage/OVUnlockPrompt.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;

// The modal panel that asks for the password of a locked PDF.
class OVUnlockDocumentDialog : public QDialog, public OVUnlockPrompt
{
    Q_OBJECT
public:
    explicit OVUnlockDocumentDialog(const QString &fileName, QWidget *parent = nullptr);

    std::optional<QString> nextPassword(const QString &message) override;
    void showProgress(int pageIndex, int pageCount, const QString &line) override;
    void finish() override;

private:
    QLineEdit *m_passwordField;
    QLabel *m_messageField;
    QProgressBar *m_progressIndicator;
};
