#pragma once

#include <QProgressDialog>

class OVSaveProgress;

// The sheet a document window shows while its document is saved: the main
// line and, under it, the second line of the save's progress over a bar that
// turns indeterminate between the stages that count pages, and a Cancel
// button (canceled()).
class OVSaveProgressDialog : public QProgressDialog
{
    Q_OBJECT
public:
    OVSaveProgressDialog(OVSaveProgress &progress, QWidget *window);

private:
    void showTexts();

    QString m_mainText;
    QString m_extraText;
};
