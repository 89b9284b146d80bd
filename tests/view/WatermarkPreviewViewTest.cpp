/*
 * Checks how text and image files given to the watermark preview become watermarks in its list
 * controller. The view builds them and hands them to a fake list, which just collects them for
 * inspection.
 */
#include "model/watermarks/WatermarkTestSupport.h"
#include "model/watermarks/OVWatermark.h"
#include "model/watermarks/OVWatermarkListController.h"
#include "view/OVWatermarkPreviewView.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FakeWatermarkList : public OVWatermarkListController
{
public:
    // The count grows with each added watermark, and the numbers in the names of dropped text
    // follow it: an empty list gives 1, the next drop 2.
    int watermarkCount() const override { return int(added.size()); }
    void addWatermark(const std::shared_ptr<OVWatermark> &watermark) override { added.push_back(watermark); }

    std::vector<std::shared_ptr<OVWatermark>> added;
};

class WatermarkPreviewViewDrops : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.setController(&list);
        view.setMasterDocument(&owner);
    }

    // The view is given pointers to the owner and the list. Being declared last, it is destroyed
    // first, so both outlive it.
    FakeWatermarkOwner owner;
    FakeWatermarkList list;
    OVWatermarkPreviewView view;
};

TEST_F(WatermarkPreviewViewDrops, DroppedTextIsNumberedAfterTheList)
{
    view.addWatermarkFromText(QTextDocumentFragment::fromPlainText("Copy"));
    view.addWatermarkFromText(QTextDocumentFragment::fromPlainText("Draft"));
    ASSERT_EQ(list.added.size(), 2u);
    EXPECT_EQ(list.added[0]->name(), "Watermark 1");
    EXPECT_EQ(list.added[1]->name(), "Watermark 2");
    EXPECT_EQ(list.added[1]->source().textValue().toPlainText(), "Draft");
    EXPECT_EQ(list.added[1]->owner(), &owner);
}

TEST_F(WatermarkPreviewViewDrops, AFolderGivesOneWatermarkPerLoadableFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("logos"));
    writeTestFile(dir, "logos/red.png", pngOfColor(Qt::red));
    writeTestFile(dir, "logos/blue.png", pngOfColor(Qt::blue));
    writeTestFile(dir, "logos/broken.png", "not an image");
    // The folder is expanded into its files, and the result counts only those that loaded: two of
    // three here.
    EXPECT_EQ(view.addWatermarksFromFiles({dir.filePath("logos")}), 2);
    ASSERT_EQ(list.added.size(), 2u);
    QStringList names{list.added[0]->name(), list.added[1]->name()};
    // Sorted so that the check does not depend on the order in which the folder is read.
    names.sort();
    EXPECT_EQ(names, QStringList({"blue", "red"}));
    // The watermark remembers the path of its file without being kept in sync with it.
    EXPECT_FALSE(list.added[0]->syncedToSource());
    EXPECT_FALSE(list.added[0]->pathToSource().isEmpty());
}

TEST_F(WatermarkPreviewViewDrops, FilesThatDoNotLoadAddNothing)
{
    QTemporaryDir dir;
    EXPECT_EQ(view.addWatermarksFromFiles({writeTestFile(dir, "broken.png", "not an image")}), 0);
    EXPECT_TRUE(list.added.empty());
}

} // namespace
