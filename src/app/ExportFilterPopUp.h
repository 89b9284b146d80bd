#pragma once

#include "storage/export/ExportFilter.h"
#include "storage/export/ExportFilterList.h"

#include <QComboBox>

#include <optional>

// The pop-up of the filters a written PDF can be passed through: "None",
// then the system's filters and the user's, each under a heading that
// cannot be chosen.
class ExportFilterPopUp : public QComboBox
{
    Q_OBJECT
public:
    explicit ExportFilterPopUp(const ExportFilterList &filters = ExportFilterList::read(), QWidget *parent = nullptr);

    // None for "None".
    std::optional<ExportFilter> selectedFilter() const;

private:
    void addHeading(const QString &title);

    QList<std::optional<ExportFilter>> m_filters; // one per item
};
