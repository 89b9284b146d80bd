#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLabel;

// The print dialog's tab of the document's own choices: whether pages turn
// to run the same way as the paper, and how they are scaled to it, with a
// summary of both. Made on a document's first print and kept for its life,
// so the choices carry over from one print to the next.
class PrintAccessory : public QWidget
{
    Q_OBJECT
public:
    explicit PrintAccessory(QWidget *parent = nullptr);

    bool autoRotatePrintOut() const { return m_autoRotate; }
    void setAutoRotatePrintOut(bool on);
    // 0 none, 1 each page scaled to the paper, 2 only pages larger than it.
    int printedPageScaling() const { return m_scaling; }
    void setPrintedPageScaling(int scaling);
    // The summary: (name, description) of rotation, then of scaling.
    QList<QPair<QString, QString>> localizedSummaryItems() const;

    QCheckBox *autoRotateCheckBox() const { return m_autoRotateBox; }
    QButtonGroup *scalingModeRadioButtonMatrix() const { return m_scalingGroup; }

signals:
    // The user turned automatic rotation on or off.
    void autoRotateChosen(bool on);

private:
    void showSummary();

    bool m_autoRotate = false;
    int m_scaling = 0;
    QCheckBox *m_autoRotateBox;
    QButtonGroup *m_scalingGroup;
    QList<QLabel *> m_summaryLabels;
};
