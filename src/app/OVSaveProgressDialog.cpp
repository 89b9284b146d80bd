#include "app/OVSaveProgressDialog.h"

#include "storage/OVSaveProgress.h"

OVSaveProgressDialog::OVSaveProgressDialog(OVSaveProgress &progress, QWidget *window)
    : QProgressDialog(window)
{
    setWindowModality(Qt::WindowModal);
    setCancelButton(nullptr);
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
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
        setRange(0, maximum);
        setValue(value);
    });
}

void OVSaveProgressDialog::showTexts()
{
    setLabelText(m_extraText.isEmpty() ? m_mainText : m_mainText + QLatin1Char('\n') + m_extraText);
}
