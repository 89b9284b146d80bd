#pragma once

#include "storage/export/ExportFilter.h"
#include "storage/export/ExportFilterList.h"

#include <QComboBox>

#include <optional>

class DesktopServices;

// The pop-up of the filters a written PDF can be passed through: "None",
// then the system's filters and the user's, each under a heading that
// cannot be chosen, and last "Add Filters…". That one chooses no filter: it
// opens the user's filter folder (made when missing) in the file manager,
// or says where it is when no file manager can, and the pop-up reads the
// folders again when its window is next activated or it is next shown, so
// that filters put there can be chosen.
class ExportFilterPopUp : public QComboBox
{
    Q_OBJECT
public:
    // desktop must outlive the pop-up.
    explicit ExportFilterPopUp(DesktopServices &desktop, const QString &systemFolder = ExportFilterList::systemFolder(),
                               const QString &userFolder = ExportFilterList::userFolder(), QWidget *parent = nullptr);

    // None for every item but a filter's.
    std::optional<ExportFilter> selectedFilter() const;

    void showPopup() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Reads the folders and lists their filters, keeping the one chosen.
    void fill();
    void addHeading(const QString &title);
    void choose(int index);
    void openUserFolder();

    DesktopServices &m_desktop;
    QString m_systemFolder;
    QString m_userFolder;
    QList<std::optional<ExportFilter>> m_filters; // one per item up to the last filter
    int m_chosen = 0;
    bool m_stale = false;
};
