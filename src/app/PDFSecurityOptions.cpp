/*
 * Builds a form of two masked password fields and two check boxes, filled once from the document
 * settings. What the user changes afterwards lives in the widgets alone: security() reads them
 * afresh at each call, and nothing here writes back to the settings.
 */
#include "app/PDFSecurityOptions.h"

#include "document/PDFOrvelDocumentSettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QLineEdit *passwordField(const QString &name, const QString &value)
{
    auto *field = new QLineEdit(value);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

} // namespace

PDFSecurityOptions::PDFSecurityOptions(const PDFOrvelDocumentSettings &settings, QWidget *parent)
    : QGroupBox(tr("Security"), parent),
      m_ownerPassword(passwordField(QStringLiteral("masterPassword"), settings.masterPassword)),
      m_userPassword(passwordField(QStringLiteral("userPassword"), settings.userPassword)),
      m_disallowsPrinting(new QCheckBox(tr("Disallow printing"))),
      m_disallowsCopying(new QCheckBox(tr("Disallow copying")))
{
    m_disallowsPrinting->setObjectName(QStringLiteral("disallowsPrinting"));
    m_disallowsPrinting->setChecked(settings.disallowsPrinting);
    m_disallowsCopying->setObjectName(QStringLiteral("disallowsCopying"));
    m_disallowsCopying->setChecked(settings.disallowsCopying);
    // The fields and boxes are made without a parent; the layout of this group box takes them in
    // as its children, which then go with it.
    auto *form = new QFormLayout(this);
    form->addRow(tr("Owner password:"), m_ownerPassword);
    form->addRow(tr("Password to open:"), m_userPassword);
    form->addRow(m_disallowsPrinting);
    form->addRow(m_disallowsCopying);
}

// Filled by position, so the order must stay that of ExportSecurity's members: swapping the two
// texts or the two flags would still compile.
ExportSecurity PDFSecurityOptions::security() const
{
    return {m_ownerPassword->text(), m_userPassword->text(), m_disallowsPrinting->isChecked(),
            m_disallowsCopying->isChecked()};
}

#include "moc_PDFSecurityOptions.cpp"
