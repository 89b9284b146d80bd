/*
 * Lists the filters of two folders in a combo box and remembers which one is chosen. m_filters
 * runs parallel to the items, so an item's index finds its filter, and separators and headings
 * hold empty entries to keep the two in step. m_chosen is the last real choice, restored when the
 * user picks the final item, which is an action. Opening the user's folder sets m_stale, and the
 * next window activation or showing of the list then calls fill, which clears it.
 */
#include "app/ExportFilterPopUp.h"

#include "app/DesktopServices.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QStandardItemModel>

ExportFilterPopUp::ExportFilterPopUp(DesktopServices &desktop, const QString &systemFolder, const QString &userFolder,
                                     QWidget *parent)
    : QComboBox(parent), m_desktop(desktop), m_systemFolder(systemFolder), m_userFolder(userFolder)
{
    setObjectName(QStringLiteral("filterOptionsPopUp"));
    fill();
    connect(this, &QComboBox::activated, this, &ExportFilterPopUp::choose);
}

void ExportFilterPopUp::fill()
{
    // Must be read before the items and m_filters are cleared, as it looks up the current index in
    // them.
    const std::optional<ExportFilter> chosen = selectedFilter();
    const ExportFilterList filters = ExportFilterList::read(m_systemFolder, m_userFolder);
    // Rebuilding passes through passing indexes that listeners should not hear about.
    const QSignalBlocker quiet(this);
    clear();
    m_filters.clear();
    // "None" stays chosen if the earlier filter is no longer found in either folder.
    m_chosen = 0;
    addItem(tr("None"));
    m_filters.append(std::nullopt);
    const std::pair<QString, const QList<ExportFilter> *> groups[] = {
        {tr("System Filters"), &filters.systemFilters},
        {tr("Your Filters"), &filters.userFilters},
    };
    for (const auto &[heading, list] : groups) {
        if (list->isEmpty())
            continue;
        // A separator takes an index of its own. With two system filters and no user filters the
        // items are 0 None, 1 separator, 2 heading, 3 and 4 the filters, 5 separator, 6 "Add
        // Filters…".
        insertSeparator(count());
        m_filters.append(std::nullopt);
        addHeading(heading);
        for (const ExportFilter &filter : *list) {
            // Filters are matched by path, as the list holds newly read objects; count() is the
            // index the next item will get.
            if (chosen && filter.path() == chosen->path())
                m_chosen = count();
            addItem(filter.name());
            m_filters.append(filter);
        }
    }
    insertSeparator(count());
    addItem(tr("Add Filters…"));
    setCurrentIndex(m_chosen);
    m_stale = false;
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
    // The last separator and "Add Filters…" have no entry in m_filters; value() gives an empty
    // optional for them, as for index -1.
    return m_filters.value(currentIndex());
}

void ExportFilterPopUp::choose(int index)
{
    if (index != count() - 1) {
        m_chosen = index;
        return;
    }
    // Puts the earlier choice back first, so that selectedFilter never answers for the action
    // item.
    setCurrentIndex(m_chosen);
    openUserFolder();
}

void ExportFilterPopUp::openUserFolder()
{
    // Permissions are set only on a folder made here; one that exists keeps its own.
    if (!QDir(m_userFolder).exists() && QDir().mkpath(m_userFolder)) {
        QFile::setPermissions(m_userFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                | QFileDevice::ExeOther);
    }
    if (!m_desktop.openUrl(QUrl::fromLocalFile(m_userFolder))) {
        auto *told = new QMessageBox(QMessageBox::Information, tr("Add Filters"),
                                     tr("No file manager could open the folder of your filters. Put filter files "
                                        "into this folder:\n%1")
                                         .arg(QDir::toNativeSeparators(m_userFolder)),
                                     QMessageBox::Ok, window());
        told->setAttribute(Qt::WA_DeleteOnClose);
        told->open();
    }
    m_stale = true;
    // Installing the same filter again does not add a second one, so repeated visits to the folder
    // are harmless.
    window()->installEventFilter(this);
}

void ExportFilterPopUp::showPopup()
{
    if (m_stale)
        fill();
    QComboBox::showPopup();
}

bool ExportFilterPopUp::eventFilter(QObject *watched, QEvent *event)
{
    // If showPopup has already read the folders, m_stale is false and the activation causes no
    // second read.
    if (event->type() == QEvent::WindowActivate && m_stale && watched == window()) {
        watched->removeEventFilter(this);
        fill();
    }
    return QComboBox::eventFilter(watched, event);
}

#include "moc_ExportFilterPopUp.cpp"
