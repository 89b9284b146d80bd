#include "InspectorFixtures.h"

#include "document/DocumentPagesContext.h"
#include "document/DocumentViewLink.h"
#include "document/ViewState.h"
#include "inspectors/OVTextInspectorController.h"
#include "platform/pdf/PDFSelection.h"
#include "support/TextPdfBuilder.h"

#include <QProgressBar>
#include <QTableWidget>

namespace {

class OVFontsPane : public InspectorTest
{
protected:
    OVFontsPane()
    {
        // Page 1 in a serif, page 2 in a sans; 30 lines each, so that their
        // lists come line by line.
        QList<TextPdfBuilder::Page> pages;
        for (const QString &family : {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans")}) {
            TextPdfBuilder::Page page;
            for (int i = 0; i < 30; ++i)
                page.lines.append({QStringLiteral("line %1").arg(i), QPointF(72, 760 - 22 * i), 11, family});
            pages.append(page);
        }
        EXPECT_TRUE(held.pages().masterPDFDocument().loadData(TextPdfBuilder::build(pages)));
        panel.setPaneFactory(OVInspectorPanelController::Fonts,
                             [](OVInspectorPanelController &main) { return new OVTextInspectorController(main); });
        panel.selectView(OVInspectorPanelController::Fonts);
        connect();
    }

    OVTextInspectorController &pane() const
    {
        return *static_cast<OVTextInspectorController *>(panel.paneAt(OVInspectorPanelController::Fonts));
    }

    void connect()
    {
        QObject::connect(&pane(), &OVTextInspectorController::fontListDelivered, &pane(),
                         [this] { delivered.append(pane().fontList()); });
    }

    std::shared_ptr<PDFSelection> wholePage(int index)
    {
        return PDFSelection::selectionOfWholePages({held.pages().masterPDFDocument().pageAtIndex(index)});
    }

    void waitUntilRead()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !pane().isReading(); }, 20000));
        QCoreApplication::processEvents();
    }

    QStringList shownNames() const
    {
        QStringList names;
        for (const PDFTextFont &font : pane().fontList())
            names << font.name;
        return names;
    }

    QList<QList<PDFTextFont>> delivered;
};

bool namesFamily(const QList<PDFTextFont> &fonts, const char *family)
{
    return fonts.size() == 1 && fonts[0].name.contains(QLatin1String(family));
}

} // namespace

// A selection made while an older one is still read: only the newer one's
// lists reach the pane, and the table and the spinner follow it.
TEST_F(OVFontsPane, TheNewestSelectionWins)
{
    held.viewLink().viewState().setCurrentSelection(wholePage(0));
    EXPECT_TRUE(pane().isReading());
    EXPECT_FALSE(pane().busySpinner()->isHidden());
    held.viewLink().viewState().setCurrentSelection(wholePage(1));
    waitUntilRead();

    ASSERT_EQ(delivered.size(), 30);
    for (const QList<PDFTextFont> &fonts : delivered)
        EXPECT_TRUE(namesFamily(fonts, "DejaVuSans")) << fonts.value(0).name.toStdString();
    EXPECT_TRUE(pane().busySpinner()->isHidden());
    ASSERT_EQ(pane().fontListView()->rowCount(), 1);
    EXPECT_EQ(pane().fontListView()->item(0, 0)->text(), pane().fontList()[0].name);
    EXPECT_EQ(pane().fontListView()->item(0, 1)->text(), QLocale().toString(11.0));

    // The same selection shown again is not read again; one changed is.
    delivered.clear();
    panel.updateAttributes();
    EXPECT_FALSE(pane().isReading());
    held.viewLink().viewState().setCurrentSelection(nullptr);
    EXPECT_TRUE(pane().fontList().isEmpty());
    EXPECT_EQ(pane().fontListView()->rowCount(), 0);
    EXPECT_FALSE(pane().isReading());
}

// While another pane is shown a selection change empties the list and
// reads nothing.
TEST_F(OVFontsPane, AnotherPaneShownReadsNothing)
{
    held.viewLink().viewState().setCurrentSelection(wholePage(0));
    waitUntilRead();
    EXPECT_TRUE(namesFamily(pane().fontList(), "DejaVuSerif")) << shownNames().join(',').toStdString();

    panel.selectView(OVInspectorPanelController::Placement);
    held.viewLink().viewState().setCurrentSelection(wholePage(1));
    EXPECT_FALSE(pane().isReading());
    EXPECT_TRUE(pane().fontList().isEmpty());

    // Shown again, the pane reads the selection of that moment.
    panel.selectView(OVInspectorPanelController::Fonts);
    waitUntilRead();
    EXPECT_TRUE(namesFamily(pane().fontList(), "DejaVuSans")) << shownNames().join(',').toStdString();
}
