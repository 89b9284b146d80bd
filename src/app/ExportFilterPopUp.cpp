#include "app/ExportFilterPopUp.h"

#include <QStandardItemModel>

ExportFilterPopUp::ExportFilterPopUp(const ExportFilterList &filters, QWidget *parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("filterOptionsPopUp"));
    addItem(tr("None"));
    m_filters.append(std::nullopt);
    const std::pair<QString, const QList<ExportFilter> *> groups[] = {
        {tr("System Filters"), &filters.systemFilters},
        {tr("Your Filters"), &filters.userFilters},
    };
    for (const auto &[heading, list] : groups) {
        if (list->isEmpty())
            continue;
        insertSeparator(count());
        m_filters.append(std::nullopt);
        addHeading(heading);
        for (const ExportFilter &filter : *list) {
            addItem(filter.name());
            m_filters.append(filter);
        }
    }
}

void ExportFilterPopUp::addHeading(const QString &title)
{
    addItem(title);
    m_filters.append(std::nullopt);
    if (auto *items = qobject_cast<QStandardItemModel *>(model()))
        items->item(count() - 1)->setEnabled(false);
}

std::optional<ExportFilter> ExportFilterPopUp::selectedFilter() const
{
    return m_filters.value(currentIndex());
}
