/*
 * Keeps the two print choices in m_autoRotate and m_scaling, and mirrors them in a check box, a
 * group of radio buttons and two summary lines. Clicks and calls from code go through the same
 * setters, which store the value, update the control and rewrite the summary.
 */
#include "PrintAccessory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The position of a name is its scaling value, its button's id and its row. The loop in the
// constructor and the range check in localizedSummaryItems() count on three entries.
const char *const scalingNames[] = {"None", "Scale Each Page", "Only Scale Down Large Pages"};

} // namespace

PrintAccessory::PrintAccessory(QWidget *parent)
    : QWidget(parent), m_autoRotateBox(new QCheckBox(tr("Page Auto Rotation"))), m_scalingGroup(new QButtonGroup(this))
{
    setWindowTitle(tr("Page Handling"));
    m_autoRotateBox->setObjectName(QStringLiteral("autoRotateCheckBox"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_autoRotateBox);
    auto *scaling = new QGroupBox(tr("Page Auto Scaling"));
    scaling->setObjectName(QStringLiteral("scalingModeRadioButtonMatrix"));
    auto *rows = new QVBoxLayout(scaling);
    for (int row = 0; row < 3; ++row) {
        auto *button = new QRadioButton(tr(scalingNames[row]));
        m_scalingGroup->addButton(button, row);
        rows->addWidget(button);
    }
    layout->addWidget(scaling);
    for (int line = 0; line < 2; ++line) {
        m_summaryLabels.append(new QLabel);
        layout->addWidget(m_summaryLabels.last());
    }
    layout->addStretch(1);
    // Matches the initial m_scaling of 0, so the buttons and the summary agree from the start.
    m_scalingGroup->button(0)->setChecked(true);
    // setChecked emits toggled only on a change, so the setter called here does not loop. A call
    // to the setter from code that changes the state does come through here, and emits
    // autoRotateChosen too.
    connect(m_autoRotateBox, &QCheckBox::toggled, this, [this](bool on) {
        setAutoRotatePrintOut(on);
        emit autoRotateChosen(on);
    });
    connect(m_scalingGroup, &QButtonGroup::idClicked, this, &PrintAccessory::setPrintedPageScaling);
    showSummary();
}

void PrintAccessory::setAutoRotatePrintOut(bool on)
{
    m_autoRotate = on;
    m_autoRotateBox->setChecked(on);
    showSummary();
}

void PrintAccessory::setPrintedPageScaling(int scaling)
{
    m_scaling = scaling;
    // A value with no button is still stored: the old button stays checked and the summary's
    // description is empty.
    if (QAbstractButton *button = m_scalingGroup->button(scaling))
        button->setChecked(true);
    showSummary();
}

QList<QPair<QString, QString>> PrintAccessory::localizedSummaryItems() const
{
    const QString scaling = m_scaling >= 0 && m_scaling < 3 ? tr(scalingNames[m_scaling]) : QString();
    return {{tr("Page Auto Rotation"), m_autoRotate ? tr("On") : tr("Off")}, {tr("Page Auto Scaling"), scaling}};
}

void PrintAccessory::showSummary()
{
    const QList<QPair<QString, QString>> items = localizedSummaryItems();
    // Label and item are paired by index, so there must be at least as many items as the labels
    // made in the constructor.
    for (int line = 0; line < m_summaryLabels.size(); ++line)
        m_summaryLabels[line]->setText(items[line].first + QStringLiteral(": ") + items[line].second);
}

#include "moc_PrintAccessory.cpp"
