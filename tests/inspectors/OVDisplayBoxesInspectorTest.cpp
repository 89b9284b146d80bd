/*
 * Checks how the display boxes pane turns page boxes into insets from the media box and back, and
 * how its two template sheets store what they edit. Page 0 is the current page at the start; a
 * test sets boxes on the page or types into fields, then compares the page's rectangles. Insets
 * run left, bottom, right, top throughout. Templates pass through files in a temporary folder, so
 * a sheet, the file and the pane's apply methods can be checked against one another. Boxes set
 * directly on a page are followed by panel.updateAttributes() before a field is used.
 */
#include "InspectorFixtures.h"

#include "document/DocumentPagesContext.h"
#include "document/OVDisplayBoxTemplate.h"
#include "document/OVMediaBoxTemplateFile.h"
#include "inspectors/OVDisplayBoxTemplatesSheet.h"
#include "inspectors/OVMediaBoxTemplatesSheet.h"
#include "inspectors/OVDisplayBoxesInspectorController.h"
#include "model/shapes/OVRectangle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/PDFView.h"
#include "platform/ui/MetricsField.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include <map>

namespace {

using Box = PDFDisplayBox;
using Edge = OVDisplayBoxesInspectorController::Edge;
using Insets = std::array<double, OVDisplayBoxesInspectorController::EdgeCount>;

class OVDisplayBoxesPane : public InspectorTest
{
protected:
    OVDisplayBoxesPane()
    {
        host.page = page(0);
        // The factory has to be in place before selectView() below asks for the pane, so that the
        // pane is made with the temporary support folder from the start.
        panel.setPaneFactory(OVInspectorPanelController::DisplayBoxes, [this](OVInspectorPanelController &main) {
            auto *pane = new OVDisplayBoxesInspectorController(main);
            pane->setSupportFolder(support.path());
            return pane;
        });
        panel.selectView(OVInspectorPanelController::DisplayBoxes);
    }

    OVDisplayBoxesInspectorController &pane()
    {
        // The static_cast holds because the factory set in the constructor makes exactly this
        // class.
        return *static_cast<OVDisplayBoxesInspectorController *>(panel.paneAt(OVInspectorPanelController::DisplayBoxes));
    }

    QRectF box(Box which) { return page(0)->boundsForBox(which); }

    // The corpus file whose page has all five boxes, its page the current one.
    bool openBoxedFile()
    {
        QFile file(TestEnvironment::corpusFile(QStringLiteral("tcpdf-all-page-boxes.pdf")));
        if (!file.open(QIODevice::ReadOnly) || !held.pages().masterPDFDocument().loadData(file.readAll()))
            return false;
        // Loading gives the document new pages, so the host must be handed the new page 0; it
        // would otherwise keep the one set in the constructor.
        host.page = page(0);
        return true;
    }

    // Made anew for each test and deleted with the fixture, so one test's templates are not seen
    // by the next.
    QTemporaryDir support;
};

// In the last case the media box runs from 100 to 712 across and to 892 up, and the box ends at
// 656 and 846. That gives 136 - 100 = 36, 146 - 100 = 46, 712 - 656 = 56 and 892 - 846 = 46. An
// empty box counts as having no insets, not as one lying at the origin.
TEST(OVDisplayBoxesInsets, AreMeasuredFromTheMediaBoxEdges)
{
    const QRectF letter(0, 0, 612, 792);
    const QRectF moved(100, 100, 612, 792);
    const struct {
        const char *name;
        QRectF box;
        QRectF media;
        Insets insets;
    } cases[] = {
        {"equal to the media box", letter, letter, {0, 0, 0, 0}},
        {"empty", QRectF(), letter, {0, 0, 0, 0}},
        {"36 all round", QRectF(36, 36, 540, 720), letter, {36, 36, 36, 36}},
        {"media box away from the origin", QRectF(136, 146, 520, 700), moved, {36, 46, 56, 46}},
    };
    for (const auto &shown : cases) {
        SCOPED_TRACE(shown.name);
        EXPECT_EQ(OVDisplayBoxesInspectorController::insetsOfBox(shown.box, shown.media), shown.insets);
    }
}

TEST_F(OVDisplayBoxesPane, FieldsShowAndSetTheBoxes)
{
    page(0)->setBoundsForBox(QRectF(36, 36, 540, 720), Box::Crop);
    panel.updateAttributes();
    // The expected text comes from the field's own formatter, so the check does not depend on the
    // unit or the number format in use.
    for (Edge edge : {Edge::Left, Edge::Bottom, Edge::Right, Edge::Top})
        EXPECT_EQ(pane().subBoxField(edge)->text(), pane().subBoxField(edge)->formatter()->stringForObjectValue(36.0));

    type(pane().mediaBoxField(Edge::Right), QStringLiteral("500"));
    EXPECT_EQ(box(Box::Media), QRectF(0, 0, 500, 792));
    undo().undo();
    EXPECT_EQ(box(Box::Media), QRectF(0, 0, 612, 792));

    // A top inset of 100 puts the upper edge at 792 - 100 = 692; with the lower edge still at 36
    // the height is 656.
    type(pane().subBoxField(Edge::Top), QStringLiteral("100"));
    EXPECT_EQ(box(Box::Crop), QRectF(36, 36, 540, 656));
}

TEST_F(OVDisplayBoxesPane, InsetsThatLeaveNoRoomAreRefusedAndOverhangIsCut)
{
    page(0)->setBoundsForBox(QRectF(100, 100, 612, 792), Box::Media);
    page(0)->setBoundsForBox(QRectF(136, 136, 540, 720), Box::Crop);
    panel.updateAttributes();
    // The crop box ends at 676 on the right. An inset of 600 would put its left edge at 100 + 600
    // = 700, past that, so the box stays and no undo step is made.
    type(pane().subBoxField(Edge::Left), QStringLiteral("600"));
    EXPECT_EQ(box(Box::Crop), QRectF(136, 136, 540, 720));
    EXPECT_FALSE(undo().canUndo());
    // An inset of -20 would start the box at 80, outside the media box. The edge is cut to 100
    // while the right one stays at 676, so the width becomes 576.
    type(pane().subBoxField(Edge::Left), QStringLiteral("-20"));
    EXPECT_EQ(box(Box::Crop), QRectF(100, 136, 576, 720));
}

TEST_F(OVDisplayBoxesPane, DisplayBoxTemplateSetsItsBoxWithinTheMediaBox)
{
    OVDisplayBoxTemplate trim;
    trim.name = QStringLiteral("Trim 10 20 30 40");
    trim.displayBox = Box::Trim;
    trim.left = 10;
    trim.bottom = 20;
    trim.right = 30;
    trim.top = 40;
    ASSERT_TRUE(OVDisplayBoxTemplateFile::write(support.path(), {trim}));
    EXPECT_EQ(OVDisplayBoxTemplateFile::read(support.path()), QList<OVDisplayBoxTemplate>{trim});
    // The file was written after the pane was made, so the pane must not rely on a list read at
    // that time. The box spans 10 to 612 - 30 = 582 and 20 to 792 - 40 = 752, hence 572 by 732.
    step([&] { pane().applyDisplayBoxTemplate(0); });
    EXPECT_EQ(box(Box::Trim), QRectF(10, 20, 572, 732));

    // Moving the media box by 100 must move the result with it at the same size, since a template
    // holds insets and not page coordinates.
    page(0)->setBoundsForBox(QRectF(100, 100, 612, 792), Box::Media);
    step([&] { pane().applyDisplayBoxTemplate(0); });
    EXPECT_EQ(box(Box::Trim), QRectF(110, 120, 572, 732));
}

TEST_F(OVDisplayBoxesPane, TemplateSheetSavesOnOkAndCancelTakesTheFileAgain)
{
    OVDisplayBoxTemplate crop;
    crop.name = QStringLiteral("Crop 5");
    crop.left = crop.bottom = crop.right = crop.top = 5;
    ASSERT_TRUE(OVDisplayBoxTemplateFile::write(support.path(), {crop}));

    // One template is removed and another added before Cancel, so the pane's list equals the file
    // again only if both edits are dropped.
    OVDisplayBoxTemplatesSheet *sheet = pane().showDisplayBoxTemplatesPanel();
    sheet->removeButton()->click();
    sheet->addButton()->click();
    sheet->reject();
    EXPECT_EQ(pane().displayBoxTemplates(), QList<OVDisplayBoxTemplate>{crop});

    sheet = pane().showDisplayBoxTemplatesPanel();
    sheet->addButton()->click();
    sheet->nameField()->setText(QStringLiteral("Trim"));
    // Setting text or an index from code emits neither editingFinished nor activated, which Qt
    // keeps for the user's own input, so both are emitted by hand.
    emit sheet->nameField()->editingFinished();
    sheet->boxPopupButton()->setCurrentIndex(2);
    emit sheet->boxPopupButton()->activated(2);
    const Insets insets = {10, 20, 30, 40};
    for (Edge edge : {Edge::Left, Edge::Bottom, Edge::Right, Edge::Top}) {
        // The cast relies on the sheet's Inset and the pane's Edge numbering the four sides alike.
        typeAndLeave(sheet->insetField(OVDisplayBoxTemplatesSheet::Inset(edge)), QLocale().toString(insets[edge]));
    }
    sheet->accept();
    const QList<OVDisplayBoxTemplate> stored = OVDisplayBoxTemplateFile::read(support.path());
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.first(), crop);
    EXPECT_EQ(stored.last().name, QStringLiteral("Trim"));
    EXPECT_EQ(stored.last().displayBox, Box::Trim);
    // The new template was added after the stored one, so it is number 1.
    step([&] { pane().applyDisplayBoxTemplate(1); });
    EXPECT_EQ(box(Box::Trim), QRectF(10, 20, 572, 732));
}

TEST_F(OVDisplayBoxesPane, TemplatesThatCannotBeSavedStayAndTheUserIsTold)
{
    QString told;
    pane().setAlert([&](const QString &message) { told = message; });
    // Nothing can be written into a folder that does not exist, which makes the save on OK fail.
    pane().setSupportFolder(support.filePath(QStringLiteral("missing")));
    OVDisplayBoxTemplatesSheet *sheet = pane().showDisplayBoxTemplatesPanel();
    sheet->addButton()->click();
    sheet->accept();
    EXPECT_FALSE(told.isEmpty());
    // The failed save must not cost the user the new template: the pane still holds it.
    EXPECT_EQ(pane().displayBoxTemplates().size(), 1);
}

TEST_F(OVDisplayBoxesPane, MediaBoxTemplateSheetSavesOnOkAndItsTemplateGrowsTheBleedBox)
{
    const OVMediaBoxTemplateFile file(support.path());
    OVMediaBoxTemplatesSheet *sheet = pane().showMediaBoxTemplatesPanel();
    sheet->addButton()->click();
    sheet->reject();
    EXPECT_TRUE(file.read().isEmpty()) << "Cancel writes nothing";

    sheet = pane().showMediaBoxTemplatesPanel();
    sheet->addButton()->click();
    // The enum value doubles as the row of the pop-up, so the two must keep the same order.
    sheet->valueTypePopupButton()->setCurrentIndex(OVMediaBoxTemplate::AroundBleedBox);
    emit sheet->valueTypePopupButton()->activated(OVMediaBoxTemplate::AroundBleedBox);
    for (auto value : {OVMediaBoxTemplatesSheet::Left, OVMediaBoxTemplatesSheet::Bottom,
                       OVMediaBoxTemplatesSheet::Right, OVMediaBoxTemplatesSheet::Top}) {
        typeAndLeave(sheet->valueField(value), QLocale().toString(9));
    }
    sheet->accept();
    ASSERT_EQ(file.read().size(), 1);
    // For this value type the rectangle holds four margins of 9 and not a position and a size.
    EXPECT_EQ(file.read().first().bounds, QRectF(9, 9, 9, 9));

    page(0)->setBoundsForBox(QRectF(20, 20, 500, 700), Box::Bleed);
    // Here the first stored template is number 1, whereas applyDisplayBoxTemplate() takes 0 for
    // its first. The bleed box runs from 20 to 520 and 720; 9 more on each side gives 11 as the
    // origin and 518 by 718 as the size.
    step([&] { pane().applyMediaBoxTemplate(1); });
    EXPECT_EQ(box(Box::Media), QRectF(11, 11, 518, 718));
}

TEST_F(OVDisplayBoxesPane, RealFileShowsItsCropInsets)
{
    ASSERT_TRUE(openBoxedFile());
    panel.updateAttributes();
    const Insets expected = {0.56, 788.28, 452.32, 2.23};
    for (Edge edge : {Edge::Left, Edge::Bottom, Edge::Right, Edge::Top}) {
        SCOPED_TRACE(int(edge));
        bool read = false;
        // The field shows a number, a space and a unit. The part before the space is read by the
        // locale that wrote it, and 0.01 allows for the rounding.
        const double shown = QLocale().toDouble(pane().subBoxField(edge)->text().section(QLatin1Char(' '), 0, 0), &read);
        ASSERT_TRUE(read) << pane().subBoxField(edge)->text().toStdString();
        EXPECT_NEAR(shown, expected[edge], 0.01);
    }
}

// Whatever is inspected, the title names the page whose boxes the fields show.
TEST_F(OVDisplayBoxesPane, TitleNamesThePageTheFieldsShow)
{
    // A width unlike the 612 of the page used later, so the right-hand field tells which page it
    // shows.
    page(2)->setBoundsForBox(QRectF(0, 0, 300, 400), Box::Media);
    auto rectangle = add(std::make_shared<OVRectangle>(page(0).get(), QRectF(10, 10, 40, 40)));
    select({OVSelectableObject::of(rectangle)});
    MetricsField *right = pane().mediaBoxField(Edge::Right);

    host.page = page(2);
    // The notification is posted without a page, so host.page has to be set first.
    NotificationCenter::defaultCenter().post(PDFViewPageChangedNotification);
    EXPECT_EQ(panel.objectIdentifierButton()->text(), QStringLiteral("Current Page: 3"));
    EXPECT_EQ(right->text(), right->formatter()->stringForObjectValue(300.0));

    host.page = page(1);
    panel.pagesListSelectionChanged(page(1));
    EXPECT_EQ(panel.objectIdentifierButton()->text(), QStringLiteral("Current Page: 2"));
    EXPECT_EQ(right->text(), right->formatter()->stringForObjectValue(612.0));
    // Changing the page through either route leaves the rectangle inspected.
    EXPECT_EQ(panel.inspectedObject().shape(), rectangle);
}

// The fields show the boxes rounded; passing through them writes nothing back.
TEST_F(OVDisplayBoxesPane, TabbingThroughTheFieldsOfARealFileChangesNothing)
{
    ASSERT_TRUE(openBoxedFile());
    panel.show();
    panel.activateWindow();
    // Without an active window focusWidget() gives null, and the loop below would end before
    // visiting a field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    std::map<Box, QRectF> boxes;
    for (Box each : {Box::Media, Box::Crop, Box::Bleed, Box::Trim, Box::Art})
        boxes[each] = box(each);

    pane().mediaBoxField(Edge::Left)->setFocus();
    QSet<QWidget *> visited;
    step([&] {
        // Tab goes round in a circle, so the walk ends at the first widget met twice, or when
        // nothing has the focus.
        for (QWidget *focus = QApplication::focusWidget(); focus && !visited.contains(focus);
             focus = QApplication::focusWidget()) {
            visited.insert(focus);
            QTest::keyClick(focus, Qt::Key_Tab);
        }
    });
    for (Edge edge : {Edge::Left, Edge::Bottom, Edge::Right, Edge::Top}) {
        EXPECT_TRUE(visited.contains(pane().mediaBoxField(edge)));
        EXPECT_TRUE(visited.contains(pane().subBoxField(edge)));
    }
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(held.pages().masterPDFDocument().isDirty());
    // Compared exactly: a rounded inset written back would shift a box by less than the fields can
    // show.
    for (const auto &[which, bounds] : boxes)
        EXPECT_EQ(box(which), bounds) << int(which);
}

// A file that cannot be parsed gives an empty list and a message. A missing one gives an empty
// list without a message, since having no templates yet is no error.
TEST(OVDisplayBoxTemplateFile, DamagedFileGivesNoTemplatesAndSaysSo)
{
    QTemporaryDir support;
    writeTestFile(support, OVDisplayBoxTemplateFile::fileName, "not a property list");
    QString message;
    EXPECT_TRUE(OVDisplayBoxTemplateFile::read(support.path(), &message).isEmpty());
    EXPECT_FALSE(message.isEmpty());
    // Cleared so that the last check cannot see the message of the damaged file.
    message.clear();
    EXPECT_TRUE(OVDisplayBoxTemplateFile::read(support.path() + QStringLiteral("/missing"), &message).isEmpty());
    EXPECT_TRUE(message.isEmpty());
}

} // namespace
