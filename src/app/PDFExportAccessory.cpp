/*
 * Stacks optional caller-supplied controls, a filter pop-up and the security options in one
 * widget, and answers filter() and security() by asking those child widgets at the time of the
 * call.
 */
#include "app/PDFExportAccessory.h"

#include "app/ExportFilterPopUp.h"
#include "app/PDFSecurityOptions.h"

#include <QFormLayout>
#include <QVBoxLayout>

PDFExportAccessory::PDFExportAccessory(const PDFOrvelDocumentSettings &settings, DesktopServices &desktop,
                                       QWidget *options, QWidget *parent)
    : QWidget(parent), m_filters(new ExportFilterPopUp(desktop)), m_security(new PDFSecurityOptions(settings))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (options)
        layout->addWidget(options);
    auto *filterRow = new QFormLayout;
    // Both child widgets are created without a parent; adding them to this layout makes them
    // children of the accessory, which then deletes them.
    filterRow->addRow(tr("Filter:"), m_filters);
    layout->addLayout(filterRow);
    layout->addWidget(m_security);
}

std::optional<ExportFilter> PDFExportAccessory::filter() const
{
    return m_filters->selectedFilter();
}

ExportSecurity PDFExportAccessory::security() const
{
    return m_security->security();
}

#include "moc_PDFExportAccessory.cpp"
