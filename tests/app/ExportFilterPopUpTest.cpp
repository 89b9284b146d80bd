/*
 * Checks the pop-up that offers export filters from a system folder and a user folder. The tests
 * write small filter files, build the pop-up on those folders and compare its titles, its current
 * index and the filter it reports. The user's choice is imitated by emitting the activated signal,
 * and a recording or refusing desktop stands in for the file manager. Several tests add a file
 * after the pop-up was built, to see when it reads the folder again.
 */
#include "EditingRun.h"

#include "app/ExportFilterPopUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>

namespace {

// Makes the parent folders first, so a test can name a folder that does not exist yet. The title
// shown in the pop-up comes from the Name line and not from the file name.
void writeFilter(const QString &path, const QByteArray &name)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Name=" + name + "\nOptions=-dPDFSETTINGS=/ebook\n");
}

QStringList titles(const QComboBox &popUp)
{
    QStringList items;
    for (int index = 0; index < popUp.count(); ++index)
        items.append(popUp.itemText(index));
    return items;
}

struct PopUpFolders {
    // Runs after the members below are initialised, so both paths are already set here.
    PopUpFolders()
    {
        writeFilter(system + "/gray.gsfilter", "Gray");
        writeFilter(user + "/small.gsfilter", "Small");
    }

    QTemporaryDir dir;
    QString system = dir.filePath("system");
    QString user = dir.filePath("user/Filters");
    RecordingDesktop desktop;
};

TEST(ExportFilterPopUpItems, OnlyTheFiltersThemselvesSelectAFilter)
{
    PopUpFolders folders;
    ExportFilterPopUp popUp(folders.desktop, folders.system, folders.user);
    // Separators have no title.
    EXPECT_EQ(titles(popUp), (QStringList{"None", "", "System Filters", "Gray", "", "Your Filters", "Small", "",
                                          "Add Filters…"}));
    // Counted from 0 with separators and headings included: None is 0, Gray is 3, Small is 6 and
    // Add Filters is 8. The other indexes must give no filter, even when made current from code.
    const std::map<int, QString> filters{{3, "Gray"}, {6, "Small"}};
    for (int index = 0; index < popUp.count(); ++index) {
        SCOPED_TRACE(popUp.itemText(index).toStdString() + " at " + std::to_string(index));
        popUp.setCurrentIndex(index);
        const std::optional<ExportFilter> filter = popUp.selectedFilter();
        const auto expected = filters.find(index);
        ASSERT_EQ(filter.has_value(), expected != filters.end());
        if (filter) {
            EXPECT_EQ(filter->name(), expected->second);
        }
    }
}

TEST(ExportFilterPopUpItems, WithoutFiltersOnlyNoneAndAddFiltersAreOffered)
{
    QTemporaryDir dir;
    RecordingDesktop desktop;
    ExportFilterPopUp popUp(desktop, dir.filePath("none"), dir.filePath("neither"));
    EXPECT_EQ(titles(popUp), (QStringList{"None", "", "Add Filters…"}));
    // Index 2 is Add Filters, which is not a filter even when it is the current item.
    popUp.setCurrentIndex(2);
    EXPECT_FALSE(popUp.selectedFilter());
}

TEST(ExportFilterPopUpAddFilters, OpensTheMadeFolderKeepsTheChoiceAndReadsTheFolderAgainWhenShown)
{
    PopUpFolders folders;
    const QString user = folders.dir.filePath("new/Filters");
    ExportFilterPopUp popUp(folders.desktop, folders.system, user);
    popUp.setCurrentIndex(3);
    // Setting the index from code does not emit activated, which QComboBox sends only for a user's
    // choice, so the signal is sent by hand. Gray is chosen first, then the last item, Add
    // Filters, which must open the folder and leave Gray chosen.
    emit popUp.activated(3);
    emit popUp.activated(popUp.count() - 1);

    EXPECT_EQ(popUp.currentIndex(), 3);
    ASSERT_TRUE(popUp.selectedFilter());
    EXPECT_EQ(popUp.selectedFilter()->name(), "Gray");
    EXPECT_EQ(folders.desktop.opened, QList<QUrl>{QUrl::fromLocalFile(user)});
    ASSERT_TRUE(QFileInfo(user).isDir());
    // The owner's bits are masked out. The group may read, write and enter the folder, others may
    // read and enter it, which is 75 in the last two octal digits; a common umask of 022 would
    // have removed the group's write bit.
    const QFileDevice::Permissions groupAndOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(user).permissions() & groupAndOthers,
              QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                  | QFileDevice::ExeOther);

    writeFilter(user + "/mine.gsfilter", "Mine");
    popUp.showPopup();
    popUp.hidePopup();
    EXPECT_TRUE(titles(popUp).contains("Mine"));
    // Reading the folder again rebuilds the items, and the earlier choice has to survive that.
    EXPECT_EQ(popUp.selectedFilter()->name(), "Gray");
}

TEST(ExportFilterPopUpAddFilters, ReadsTheFolderAgainWhenItsWindowIsActivated)
{
    PopUpFolders folders;
    QWidget window;
    auto *popUp = new ExportFilterPopUp(folders.desktop, folders.system, folders.user, &window);
    window.show();
    emit popUp->activated(popUp->count() - 1);
    EXPECT_EQ(popUp->currentIndex(), 0);
    writeFilter(folders.user + "/later.gsfilter", "Later");
    // Sent straight to the window, so the test does not depend on a window manager. The pop-up has
    // to notice an event that goes to its window and not to itself.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
    EXPECT_TRUE(titles(*popUp).contains("Later"));
    EXPECT_FALSE(popUp->selectedFilter());
}

TEST(ExportFilterPopUpAddFilters, SaysWhereTheFolderIsWhenNoFileManagerOpensIt)
{
    // A desktop without a file manager.
    class NoFileManager : public DesktopServices
    {
    public:
        bool openUrl(const QUrl &) override { return false; }
    } desktop;
    QTemporaryDir dir;
    QWidget window;
    auto *popUp = new ExportFilterPopUp(desktop, dir.filePath("system"), dir.filePath("Filters"), &window);
    window.show();
    emit popUp->activated(popUp->count() - 1);
    // The message box is found as a child of the window while still open. It must not block, or
    // the emit above would not return, as nobody is there to close it.
    const QList<QMessageBox *> told = window.findChildren<QMessageBox *>();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first()->text().contains(dir.filePath("Filters")));
    EXPECT_TRUE(QFileInfo(dir.filePath("Filters")).isDir());
}

} // namespace
