/*
 * Shows the progress of a save in a window-modal dialog fed by three signals. The two text signals
 * each store their part and rebuild the label from both; the third moves the bar until the user
 * cancels.
 */
#include "app/OVSaveProgressDialog.h"

#include "storage/OVSaveProgress.h"

OVSaveProgressDialog::OVSaveProgressDialog(OVSaveProgress &progress, QWidget *window)
    : QProgressDialog(window)
{
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    // Minimum and maximum both 0 give a busy indicator until barChanged brings a real maximum.
    setRange(0, 0);
    connect(&progress, &OVSaveProgress::mainTextChanged, this, [this](const QString &text) {
        m_mainText = text;
        showTexts();
    });
    connect(&progress, &OVSaveProgress::extraTextChanged, this, [this](const QString &text) {
        m_extraText = text;
        showTexts();
    });
    connect(&progress, &OVSaveProgress::barChanged, this, [this](int value, int maximum) {
        // Cancelled, the sheet went: the reports until the save stops at its
        // next page must not bring it back.
        if (wasCanceled())
            return;
        setRange(0, maximum);
        setValue(value);
    });
}

void OVSaveProgressDialog::showTexts()
{
    setLabelText(m_extraText.isEmpty() ? m_mainText : m_mainText + QLatin1Char('\n') + m_extraText);
}

#include "moc_OVSaveProgressDialog.cpp"
