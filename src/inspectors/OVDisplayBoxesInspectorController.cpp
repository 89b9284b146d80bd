/*
 * Shows the current page's media box and one chosen display box, and turns the user's edits into
 * box commands. updateAttributes() reads the page into m_shownMediaBox and m_shownInsets, which
 * feed the fields; changes go back through edit(), which hands the commands and the page to a
 * small lambda and then reads the page again. Display box templates are cached after their first
 * read, while media box templates are fetched from the support folder's menu object when needed.
 * The template sheets open without blocking, and their finished handlers save or drop the result.
 */
#include "inspectors/OVDisplayBoxesInspectorController.h"

#include "document/BoxCommands.h"
#include "document/DocumentImposition.h"
#include "document/DocumentPagesContext.h"
#include "document/OVDisplayBoxTemplate.h"
#include "document/OVEditingView.h"
#include "document/OVMediaBoxTemplatesMenu.h"
#include "foundation/OVMetricsFormatter.h"
#include "inspectors/OVDisplayBoxTemplatesSheet.h"
#include "inspectors/OVInspectedObject.h"
#include "inspectors/OVInspectorPanelController.h"
#include "inspectors/OVMediaBoxTemplatesSheet.h"
#include "inspectors/OVInspectorStepper.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "platform/core/UndoManager.h"
#include "platform/ui/KeyEquivalentMenu.h"
#include "platform/ui/LiteralTitle.h"
#include "platform/ui/MetricsField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include <cmath>
#include <utility>

namespace {

// The constructor indexes this by Edge, so the order has to stay that of the enum.
const char *const edgeTitles[OVDisplayBoxesInspectorController::EdgeCount] = {
    QT_TRANSLATE_NOOP("Localizable", "Left:"), QT_TRANSLATE_NOOP("Localizable", "Bottom:"),
    QT_TRANSLATE_NOOP("Localizable", "Right:"), QT_TRANSLATE_NOOP("Localizable", "Top:")};

// The media box as the fields show it: origin, then width and height.
double mediaValue(const QRectF &box, OVDisplayBoxesInspectorController::Edge edge)
{
    // y() is the lower edge here. A box at (10, 20) measuring 600 by 800 gives 10 for Left, 20 for
    // Bottom, 600 for Right and 800 for the default case, Top.
    switch (edge) {
    case OVDisplayBoxesInspectorController::Left: return box.x();
    case OVDisplayBoxesInspectorController::Bottom: return box.y();
    case OVDisplayBoxesInspectorController::Right: return box.width();
    default: return box.height();
    }
}

QString percent(double value)
{
    // Expects a value already multiplied by 100, so 50 becomes 50.0% with the locale's decimal
    // sign.
    return QLocale().toString(value, 'f', 1) + QLatin1Char('%');
}

} // namespace

OVDisplayBoxesInspectorController::OVDisplayBoxesInspectorController(OVInspectorPanelController &mainController,
                                                                     QWidget *parent)
    : OVInspectorPanelItemController(mainController, parent)
    , m_formatters(this)
    , m_subBoxType(new QComboBox)
    , m_scaleContents(new QCheckBox(localized("Scale contents")))
    , m_proportionate(new QCheckBox(localized("Proportionately")))
    , m_alignment(new QComboBox)
    , m_forcedBox(new QComboBox)
    , m_mirror(new QCheckBox(localized("Mirror on opposite pages")))
    , m_applyMediaBox(new QPushButton(localized("Apply to Selected Pages")))
    , m_applySubBox(new QPushButton(localized("Apply to Selected Pages")))
    , m_resetMediaBox(new QPushButton(localized("Reset")))
    , m_templatesButton(new QToolButton)
    , m_templatesMenu(new KeyEquivalentMenu(this))
    , m_mediaTemplatesButton(new QToolButton)
    , m_mediaTemplatesMenu(new KeyEquivalentMenu(this))
    , m_scalingFactor(new QLabel)
    , m_anamorphicIndex(new QLabel)
    , m_widthDelta(new QLabel)
    , m_heightDelta(new QLabel)
{
    auto *mediaBox = new QGroupBox(localized("Media Box"));
    auto *subBox = new QGroupBox(localized("Display Box"));
    auto *mediaGrid = new QGridLayout(mediaBox);
    auto *subGrid = new QGridLayout(subBox);
    for (int edge = 0; edge < EdgeCount; ++edge) {
        const Edge which = Edge(edge);
        // In the media box fields Right and Top hold the width and height, so they get the
        // positive-only formatter; the origin may be negative.
        OVMetricsFormatter *mediaFormatter = which == Right || which == Top
                                                 ? m_formatters.positiveOnlyMetricsFormatter()
                                                 : m_formatters.metricsFormatter();
        // The first lambda supplies the value to show, or none while no page is shown; the second
        // receives an entered one. Both capture the edge by value because the loop variable is
        // gone when they run.
        m_mediaFields[edge] = new MetricsField(
            mediaFormatter,
            [this, which]() -> std::optional<double> {
                return m_shownMediaBox ? std::optional<double>(mediaValue(*m_shownMediaBox, which)) : std::nullopt;
            },
            [this, which](double value) { setMediaBoxEdge(which, value); });
        m_subFields[edge] = new MetricsField(
            m_formatters.metricsFormatter(),
            [this, which]() -> std::optional<double> {
                return m_shownInsets ? std::optional<double>((*m_shownInsets)[which]) : std::nullopt;
            },
            [this, which](double value) { setSubBoxInset(which, value); });
        m_mediaSteppers[edge] = new OVInspectorStepper;
        m_subSteppers[edge] = new OVInspectorStepper;
        // Steppers end in the same setters as the fields, so a step obeys the same limits as a
        // typed value.
        connect(m_mediaSteppers[edge], &OVInspectorStepper::stepped, this,
                [this, which] { setMediaBoxEdge(which, m_mediaSteppers[which]->value()); });
        connect(m_subSteppers[edge], &OVInspectorStepper::stepped, this,
                [this, which] { setSubBoxInset(which, m_subSteppers[which]->value()); });
        // Two edges to a row, three columns each (label, field, stepper): Left is at row 0, column
        // 0, Bottom at row 0, column 3, Right at row 1, column 0 and Top at row 1, column 3.
        const int row = edge / 2, column = (edge % 2) * 3;
        mediaGrid->addWidget(new QLabel(localized(edgeTitles[edge])), row, column);
        mediaGrid->addWidget(m_mediaFields[edge], row, column + 1);
        mediaGrid->addWidget(m_mediaSteppers[edge], row, column + 2);
        // One row lower than in the media grid, as row 0 holds the box popup and the templates
        // button.
        subGrid->addWidget(new QLabel(localized(edgeTitles[edge])), row + 1, column);
        subGrid->addWidget(m_subFields[edge], row + 1, column + 1);
        subGrid->addWidget(m_subSteppers[edge], row + 1, column + 2);
    }
    m_mediaFields[Right]->setObjectName(QStringLiteral("mediaBoxRightTextField"));
    for (int box = int(PDFDisplayBox::Crop); box <= int(PDFDisplayBox::Art); ++box)
        m_subBoxType->addItem(BoxCommands::nameOfDisplayBox(box));
    // The extra first item shifts the boxes by one, which setForcedDisplayBox() and
    // updateAttributes() both have to allow for.
    m_forcedBox->addItem(localized("None"));
    for (int box = int(PDFDisplayBox::Media); box <= int(PDFDisplayBox::Art); ++box)
        m_forcedBox->addItem(BoxCommands::nameOfDisplayBox(box));
    for (const char *title : {QT_TRANSLATE_NOOP("Localizable", "Left or bottom"),
                              QT_TRANSLATE_NOOP("Localizable", "Centre"),
                              QT_TRANSLATE_NOOP("Localizable", "Right or top")})
        m_alignment->addItem(localized(title));
    m_templatesButton->setText(localized("Templates"));
    m_templatesButton->setPopupMode(QToolButton::InstantPopup);
    m_templatesButton->setMenu(m_templatesMenu);
    // The menu is filled just before it opens, so it reflects the templates, support folder and
    // page of that moment.
    connect(m_templatesMenu, &QMenu::aboutToShow, this, &OVDisplayBoxesInspectorController::fillTemplatesMenu);

    m_mediaTemplatesButton->setText(localized("Templates"));
    m_mediaTemplatesButton->setPopupMode(QToolButton::InstantPopup);
    m_mediaTemplatesButton->setMenu(m_mediaTemplatesMenu);
    connect(m_mediaTemplatesMenu, &QMenu::aboutToShow, this, &OVDisplayBoxesInspectorController::fillMediaTemplatesMenu);

    mediaGrid->addWidget(m_mediaTemplatesButton, 3, 0, 1, 3);
    mediaGrid->addWidget(m_scaleContents, 2, 0, 1, 3);
    mediaGrid->addWidget(m_proportionate, 2, 3, 1, 3);
    mediaGrid->addWidget(m_alignment, 3, 3, 1, 3);
    mediaGrid->addWidget(m_resetMediaBox, 4, 0, 1, 3);
    mediaGrid->addWidget(m_applyMediaBox, 4, 3, 1, 3);
    subGrid->addWidget(m_subBoxType, 0, 0, 1, 4);
    subGrid->addWidget(m_templatesButton, 0, 4, 1, 2);
    subGrid->addWidget(m_mirror, 3, 0, 1, 6);
    subGrid->addWidget(m_applySubBox, 4, 3, 1, 3);
    auto *readOuts = new QGridLayout;
    const auto readOut = [&](int row, const char *title, QWidget *value) {
        readOuts->addWidget(new QLabel(localized(title)), row, 0);
        readOuts->addWidget(value, row, 1);
    };
    readOut(0, QT_TRANSLATE_NOOP("Localizable", "Forced box on sheets:"), m_forcedBox);
    readOut(1, QT_TRANSLATE_NOOP("Localizable", "Scaling:"), m_scalingFactor);
    readOut(2, QT_TRANSLATE_NOOP("Localizable", "Anamorphic index:"), m_anamorphicIndex);
    readOut(3, QT_TRANSLATE_NOOP("Localizable", "Display box width:"), m_widthDelta);
    readOut(4, QT_TRANSLATE_NOOP("Localizable", "Display box height:"), m_heightDelta);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mediaBox);
    layout->addWidget(subBox);
    layout->addLayout(readOuts);
    layout->addStretch(1);

    // activated and clicked fire for the user's actions, not for setCurrentIndex() or
    // setChecked(). That lets updateAttributes() set these controls without starting an edit.
    connect(m_subBoxType, &QComboBox::activated, this, &OVDisplayBoxesInspectorController::setSubBoxType);
    connect(m_scaleContents, &QCheckBox::clicked, this, &OVDisplayBoxesInspectorController::setContentScaling);
    connect(m_proportionate, &QCheckBox::clicked, this,
            &OVDisplayBoxesInspectorController::setProportionateContentScaling);
    connect(m_alignment, &QComboBox::activated, this,
            &OVDisplayBoxesInspectorController::setProportionateContentScalingAlignment);
    connect(m_forcedBox, &QComboBox::activated, this, &OVDisplayBoxesInspectorController::setForcedDisplayBox);
    connect(m_applyMediaBox, &QPushButton::clicked, this,
            &OVDisplayBoxesInspectorController::applyMediaBoxToSelectedPages);
    connect(m_applySubBox, &QPushButton::clicked, this, &OVDisplayBoxesInspectorController::applySubBoxToSelectedPages);
    connect(m_resetMediaBox, &QPushButton::clicked, this, &OVDisplayBoxesInspectorController::resetMediaBox);
    // Skipped while edit() is running, which refreshes by itself at the end, and while another
    // pane is the active one.
    connect(&mainController, &OVInspectorPanelController::currentDocumentObjectChanged, this, [this] {
        if (!ignoreContentsUpdate() && this->mainController().activeController() == this)
            updateAttributes();
    });
    // Comes last because it touches the fields, steppers, popups and labels made above.
    updateAttributes();
}

// Gives the distances from the media box's edges in the order Left, Bottom, Right, Top. With a
// media box of 600 by 800 at the origin, a box at (10, 20) measuring 500 by 700 gives 10, 20, 90
// and 80.
std::array<double, OVDisplayBoxesInspectorController::EdgeCount>
OVDisplayBoxesInspectorController::insetsOfBox(const QRectF &box, const QRectF &mediaBox)
{
    // A box without area counts as filling the media box, so its insets are zero.
    if (box.width() <= 0 || box.height() <= 0)
        return {0, 0, 0, 0};
    // QRectF's top() is the smaller y and thus the lower edge on the page, which is why it yields
    // the Bottom inset and bottom() the Top one.
    return {box.left() - mediaBox.left(), box.top() - mediaBox.top(), mediaBox.right() - box.right(),
            mediaBox.bottom() - box.bottom()};
}

PDFDisplayBox OVDisplayBoxesInspectorController::subBox() const
{
    // The popup starts at the crop box, so item 0 stands for box number 1. With no current item
    // the index is -1, which max() turns into 0, the crop box.
    return PDFDisplayBox(std::max(0, m_subBoxType->currentIndex()) + 1);
}

std::shared_ptr<OVPDFPage> OVDisplayBoxesInspectorController::page() const
{
    // Null when there is no current page and also when the current one is not an OVPDFPage;
    // callers test for it.
    return std::dynamic_pointer_cast<OVPDFPage>(mainController().currentPage());
}

// Collects the pages behind the selected indexes, leaving out those the document has no page for.
// Without a current document the list is empty.
QList<std::shared_ptr<OVPDFPage>> OVDisplayBoxesInspectorController::selectedPages() const
{
    QList<std::shared_ptr<OVPDFPage>> pages;
    if (DocumentPagesContext *document = mainController().currentPages()) {
        for (int index : document->selectedPageIndexes()) {
            if (auto selected = document->masterPDFDocument().orvelPageAtIndex(index))
                pages.append(selected);
        }
    }
    return pages;
}

void OVDisplayBoxesInspectorController::showDisabled()
{
    // Cleared before the refreshes below, as the fields' lambdas read these two and would
    // otherwise bring back the previous page's numbers.
    m_shownMediaBox.reset();
    m_shownInsets.reset();
    for (int edge = 0; edge < EdgeCount; ++edge) {
        for (QWidget *control : std::initializer_list<QWidget *>{m_mediaFields[edge], m_mediaSteppers[edge],
                                                                 m_subFields[edge], m_subSteppers[edge]})
            control->setEnabled(false);
        m_mediaFields[edge]->refresh();
        m_subFields[edge]->refresh();
    }
    for (QWidget *control : std::initializer_list<QWidget *>{m_scaleContents, m_proportionate, m_alignment,
                                                             m_subBoxType, m_templatesButton, m_applySubBox,
                                                             m_applyMediaBox, m_resetMediaBox, m_mirror, m_forcedBox})
        control->setEnabled(false);
    m_forcedBox->setCurrentIndex(-1);
    showReadOuts(nullptr);
}

// Brings the whole pane in line with the current page. It changes nothing on the page and may be
// called at any time after construction; without a page or an imposition it falls back to
// showDisabled().
void OVDisplayBoxesInspectorController::updateAttributes()
{
    const std::shared_ptr<OVPDFPage> shown = page();
    DocumentImposition *imposition = mainController().currentImposition();
    if (!shown || !imposition) {
        showDisabled();
        return;
    }
    const QRectF media = shown->boundsForBox(PDFDisplayBox::Media);
    // Both values have to be in place before the fields are refreshed, since the fields read them
    // from here.
    m_shownMediaBox = media;
    m_shownInsets = insetsOfBox(shown->boundsForBox(subBox()), media);
    for (int edge = 0; edge < EdgeCount; ++edge) {
        for (QWidget *control : std::initializer_list<QWidget *>{m_mediaFields[edge], m_mediaSteppers[edge],
                                                                 m_subFields[edge], m_subSteppers[edge]})
            control->setEnabled(true);
        m_mediaFields[edge]->refresh();
        m_subFields[edge]->refresh();
        // A stepper keeps its own number, which its handler passes to the setter, so it needs the
        // page's value before the next step.
        m_mediaSteppers[edge]->setValue(mediaValue(media, Edge(edge)));
        m_subSteppers[edge]->setValue((*m_shownInsets)[edge]);
    }
    // The media box templates button is absent here and in showDisabled(): its menu stays
    // reachable without a page, and fillMediaTemplatesMenu() disables the entries that need one.
    for (QWidget *control : std::initializer_list<QWidget *>{m_scaleContents, m_subBoxType, m_templatesButton,
                                                             m_applySubBox, m_applyMediaBox, m_resetMediaBox, m_mirror})
        control->setEnabled(true);
    m_scaleContents->setChecked(shown->scalesToCurrentMediaBox());
    // The three scaling controls depend on each other: proportional scaling needs scaling, and
    // alignment needs both.
    m_proportionate->setEnabled(shown->scalesToCurrentMediaBox());
    m_proportionate->setChecked(shown->scalesProportionately());
    m_alignment->setEnabled(shown->scalesToCurrentMediaBox() && shown->scalesProportionately());
    m_alignment->setCurrentIndex(shown->proportionateScalingAlignment());
    // With an imposition mode set, the forced box popup is disabled and blank.
    const bool imposed = imposition->impositionMode() != 0;
    m_forcedBox->setEnabled(!imposed);
    const int forced = shown->forcedDisplayBox();
    // Item 0 is None, so box number 2 selects item 3, while -1 or a number beyond the art box
    // selects None.
    m_forcedBox->setCurrentIndex(imposed ? -1 : forced >= 0 && forced <= int(PDFDisplayBox::Art) ? forced + 1 : 0);
    // The read-outs describe the inspected object's page, which is asked for separately from
    // page(); if there is none, they show dashes.
    showReadOuts(inspectedObject().page ? dynamic_cast<const OVPDFPage *>(inspectedObject().page.get()) : nullptr);
}

// Fills the four labels from the page given. A null page, or one whose original media box has no
// area, gives dashes and so avoids dividing by zero.
void OVDisplayBoxesInspectorController::showReadOuts(const OVPDFPage *inspected)
{
    const QString none = QStringLiteral("--");
    const QRectF original = inspected ? inspected->originalBoundsForBox(PDFDisplayBox::Media) : QRectF();
    if (!inspected || original.width() <= 0 || original.height() <= 0) {
        for (QLabel *label : {m_scalingFactor, m_anamorphicIndex, m_widthDelta, m_heightDelta})
            label->setText(none);
        return;
    }
    const QRectF media = inspected->boundsForBox(PDFDisplayBox::Media);
    // Compares the present media box with the original one. Going from 600 by 800 to 300 by 800
    // gives 0.5 and 1, shown as 50.0% and 100.0%.
    const double sx = media.width() / original.width(), sy = media.height() / original.height();
    m_scalingFactor->setText(percent(sx * 100) + QStringLiteral("  :  ") + percent(sy * 100));
    const double smaller = std::min(sx, sy);
    // How far the two scales differ: 0.5 and 1 give 1 / 0.5 - 1 = 1.000, and equal scales give
    // 0.000. A scale of zero has no ratio, hence the dashes.
    m_anamorphicIndex->setText(smaller > 0 ? QLocale().toString(std::abs(std::max(sx, sy) / smaller - 1), 'f', 3)
                                           : none);
    // The chosen box's size is given relative to the page's effective display box: 300 wide
    // against 600 reads 50.0%.
    const QRectF shownBox = inspected->boundsForBox(inspected->effectiveDisplayBox());
    const QRectF sub = inspected->boundsForBox(subBox());
    m_widthDelta->setText(shownBox.width() > 0 ? percent(sub.width() / shownBox.width() * 100) : none);
    m_heightDelta->setText(shownBox.height() > 0 ? percent(sub.height() / shownBox.height() * 100) : none);
}

void OVDisplayBoxesInspectorController::resetMetricsFormatters()
{
    // The formatters change first, then the fields are refreshed to write the same stored values
    // in the new unit. The page is not read again.
    m_formatters.followSharedUnitType();
    for (int edge = 0; edge < EdgeCount; ++edge) {
        m_mediaFields[edge]->refresh();
        m_subFields[edge]->refresh();
    }
}

// The one way by which this pane changes a page. The lambda runs before edit() returns, so callers
// may capture their locals by reference; it is not run without box commands or a current page.
void OVDisplayBoxesInspectorController::edit(
    const std::function<void(BoxCommands &, const std::shared_ptr<OVPDFPage> &)> &change)
{
    BoxCommands *boxes = mainController().currentBoxCommands();
    const std::shared_ptr<OVPDFPage> shown = page();
    // An edit that arrives while another is under way is dropped, so a control reacting to the
    // first cannot start a second.
    if (ignoreContentsUpdate() || !boxes || !shown)
        return;
    // Held during the change so that the document's change signal does not refresh the pane
    // halfway through.
    setIgnoreContentsUpdate(true);
    change(*boxes, shown);
    setIgnoreContentsUpdate(false);
    // Runs even if the lambda changed nothing, which puts the page's real value back in place of a
    // refused entry.
    updateAttributes();
}

// Left and Bottom move the box and keep its size; Right and Top set its width and height and keep
// the origin. From (0, 0) at 600 by 800, Left 50 gives (50, 0) at 600 by 800, and Right 500 gives
// (0, 0) at 500 by 800.
void OVDisplayBoxesInspectorController::setMediaBoxEdge(Edge edge, double value)
{
    edit([edge, value](BoxCommands &boxes, const std::shared_ptr<OVPDFPage> &page) {
        const QRectF old = page->boundsForBox(PDFDisplayBox::Media);
        QRectF box = old;
        switch (edge) {
        case Left: box.moveLeft(value); break;
        // moveTop() shifts the smaller y, the lower edge here; setTop() would change the height as
        // well.
        case Bottom: box.moveTop(value); break;
        case Right: box.setWidth(value); break;
        case Top: box.setHeight(value); break;
        case EdgeCount: break;
        }
        // A box without area is refused, and an unchanged one issues no command.
        if (box.width() > 0 && box.height() > 0 && box != old)
            boxes.undoableSetBoundsForBoxOfPage(box, PDFDisplayBox::Media, page);
    });
}

// Changes one inset of the chosen box and keeps the other three, rebuilding the box from the media
// box. With 600 by 800 at the origin and insets of 10 all round, Left 20 gives a box at (20, 10)
// measuring 570 by 780.
void OVDisplayBoxesInspectorController::setSubBoxInset(Edge edge, double value)
{
    const PDFDisplayBox chosen = subBox();
    edit([edge, value, chosen](BoxCommands &boxes, const std::shared_ptr<OVPDFPage> &page) {
        const QRectF media = page->boundsForBox(PDFDisplayBox::Media);
        std::array<double, EdgeCount> insets = insetsOfBox(page->boundsForBox(chosen), media);
        insets[edge] = value;
        const QRectF asked(media.x() + insets[Left], media.y() + insets[Bottom],
                           media.width() - insets[Left] - insets[Right], media.height() - insets[Bottom] - insets[Top]);
        // Checked before cutting: QRectF would turn a box of negative size
        // the right way round.
        if (asked.width() <= 0 || asked.height() <= 0)
            return;
        // A negative inset would reach outside the media box, so the result is cut to it: Left -5
        // ends up as 0. A box lying wholly outside leaves nothing and is ignored.
        const QRectF box = asked.intersected(media);
        if (!box.isEmpty() && box != page->boundsForBox(chosen))
            boxes.undoableSetBoundsForBoxOfPage(box, chosen, page);
    });
}

void OVDisplayBoxesInspectorController::setSubBoxType(int)
{
    // The page stays as it is; only the box on display changes. The index is not needed because
    // updateAttributes() asks subBox() for it.
    updateAttributes();
}

void OVDisplayBoxesInspectorController::setContentScaling(bool scales)
{
    // The refresh at the end of edit() then enables or disables the proportional and alignment
    // controls to match.
    edit([scales](BoxCommands &boxes, const std::shared_ptr<OVPDFPage> &page) {
        boxes.undoableSetPageScalesToCurrentMediaBox(page, scales);
    });
}

void OVDisplayBoxesInspectorController::setProportionateContentScaling(bool proportionately)
{
    edit([proportionately](BoxCommands &boxes, const std::shared_ptr<OVPDFPage> &page) {
        boxes.undoableSetPageScalesProportionatelyToCurrentMediaBox(page, proportionately);
    });
}

void OVDisplayBoxesInspectorController::setProportionateContentScalingAlignment(int alignment)
{
    // The popup index is passed on as the alignment itself: 0 for left or bottom, 1 for centre, 2
    // for right or top. updateAttributes() reads it back with the same numbering, so the items
    // must keep their order.
    edit([alignment](BoxCommands &boxes, const std::shared_ptr<OVPDFPage> &page) {
        boxes.undoableSetPageProportionateContentScalingAlignment(page, alignment);
    });
}

void OVDisplayBoxesInspectorController::setForcedDisplayBox(int item)
{
    edit([this, item](BoxCommands &boxes, const std::shared_ptr<OVPDFPage> &page) {
        nameStep(QT_TRANSLATE_NOOP("Localizable", "Set Forced Display Box"));
        // Undoes the shift made by the None item: item 0 becomes -1, meaning no forced box, and
        // item 1 becomes box number 0.
        boxes.undoableSetForcedDisplayBoxOfPage(item - 1, page);
    });
}

void OVDisplayBoxesInspectorController::applyMediaBoxToSelectedPages()
{
    // The selection is gathered before the edit starts; capturing it by reference works because
    // edit() finishes before this method returns.
    const QList<std::shared_ptr<OVPDFPage>> pages = selectedPages();
    edit([&pages](BoxCommands &boxes, const std::shared_ptr<OVPDFPage> &page) {
        boxes.undoableSetMediaBoxOfSelectedPagesToThatOfPage(PDFDisplayBox::Media, page, pages);
    });
}

void OVDisplayBoxesInspectorController::applySubBoxToSelectedPages()
{
    const QList<std::shared_ptr<OVPDFPage>> pages = selectedPages();
    // The popup and the mirror box are read up front, so the command works with the settings as
    // they were at the click.
    const PDFDisplayBox chosen = subBox();
    const bool mirror = m_mirror->isChecked();
    edit([&pages, chosen, mirror](BoxCommands &boxes, const std::shared_ptr<OVPDFPage> &page) {
        boxes.undoableSetDisplayBoxOfSelectedPagesToThatOfPage(chosen, page, pages, mirror);
    });
}

void OVDisplayBoxesInspectorController::resetMediaBox()
{
    edit([](BoxCommands &boxes, const std::shared_ptr<OVPDFPage> &page) {
        OVMediaBoxTemplatesMenu::resetMediaBox(boxes, page);
    });
}

// Puts the template's box on the current page only, not on the selected ones. An index outside the
// list is ignored, which covers a menu entry that outlived its template.
void OVDisplayBoxesInspectorController::applyDisplayBoxTemplate(int index)
{
    const QList<OVDisplayBoxTemplate> &templates = displayBoxTemplates();
    if (index < 0 || index >= templates.size())
        return;
    // A copy, since displayBoxTemplates() returns a reference into the cache, which a save or a
    // folder change replaces.
    const OVDisplayBoxTemplate chosen = templates.at(index);
    edit([&chosen](BoxCommands &boxes, const std::shared_ptr<OVPDFPage> &page) {
        // The template works out its box from this page's media box and may give none, in which
        // case the page is left alone.
        if (const auto box = chosen.boundsInMediaBox(page->boundsForBox(PDFDisplayBox::Media)))
            boxes.undoableSetBoundsForBoxOfPage(*box, chosen.displayBox, page);
    });
}

void OVDisplayBoxesInspectorController::setSupportFolder(const QString &folder)
{
    // Setting the same folder again keeps the cached list, including edits that could not be
    // written.
    if (folder == m_supportFolder)
        return;
    m_supportFolder = folder;
    m_displayBoxTemplates.reset();
}

// Reads the file on the first call and serves the cache afterwards. The reference is good only
// until the cache is reset or assigned, so copy the list before changing it.
const QList<OVDisplayBoxTemplate> &OVDisplayBoxesInspectorController::displayBoxTemplates()
{
    if (!m_displayBoxTemplates)
        m_displayBoxTemplates = OVDisplayBoxTemplateFile::read(m_supportFolder);
    return *m_displayBoxTemplates;
}

bool OVDisplayBoxesInspectorController::saveDisplayBoxTemplates(const QList<OVDisplayBoxTemplate> &templates)
{
    // The cache is updated before writing, so the menu offers the new list even if the write
    // fails.
    m_displayBoxTemplates = templates;
    QString message;
    if (OVDisplayBoxTemplateFile::write(m_supportFolder, templates, &message))
        return true;
    // The edits stay in memory; the file keeps what it had.
    alert(message);
    return false;
}

void OVDisplayBoxesInspectorController::alert(const QString &message)
{
    // A handler in m_alert takes the place of the message box, which would block until it is
    // dismissed.
    if (m_alert)
        m_alert(message);
    else
        QMessageBox::warning(window(), QStringLiteral("PDFOrvel Pro"), message);
}

void OVDisplayBoxesInspectorController::applyMediaBoxTemplate(int tag)
{
    const OVMediaBoxTemplatesMenu templates(m_supportFolder);
    const QList<std::shared_ptr<OVPDFPage>> pages = selectedPages();
    // Both the current page and the selected pages are passed on; the template menu object decides
    // by tag which of them to change.
    edit([&](BoxCommands &boxes, const std::shared_ptr<OVPDFPage> &page) {
        templates.applyTemplateWithTag(tag, boxes, page, pages);
    });
}

OVMediaBoxTemplatesSheet *OVDisplayBoxesInspectorController::showMediaBoxTemplatesPanel()
{
    // One sheet at a time: a second request gets the one already open.
    if (m_mediaBoxTemplatesSheet)
        return m_mediaBoxTemplatesSheet;
    m_mediaBoxTemplatesSheet = new OVMediaBoxTemplatesSheet(OVMediaBoxTemplatesMenu(m_supportFolder).templates(),
                                                            m_formatters.metricsFormatter(), window());
    m_mediaBoxTemplatesSheet->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the outcome arrives here. Any way of closing other than OK counts
    // as Cancel.
    connect(m_mediaBoxTemplatesSheet, &QDialog::finished, this,
            [this](int result) { endMediaBoxTemplatesPanel(result == QDialog::Accepted); });
    m_mediaBoxTemplatesSheet->open();
    return m_mediaBoxTemplatesSheet;
}

void OVDisplayBoxesInspectorController::endMediaBoxTemplatesPanel(bool ok)
{
    // The sheet goes once it has closed; the file is the library, and Cancel
    // leaves it as it was.
    const QPointer<OVMediaBoxTemplatesSheet> sheet = std::exchange(m_mediaBoxTemplatesSheet, nullptr);
    QString message;
    // Writing is tried only after OK, and the alert appears only if that write failed.
    if (sheet && ok && !OVMediaBoxTemplateFile(m_supportFolder).write(sheet->templates(), &message))
        alert(message);
}

// Rebuilds the menu each time it is about to open. Editing needs a support folder, while applying
// an entry needs a page.
void OVDisplayBoxesInspectorController::fillMediaTemplatesMenu()
{
    m_mediaTemplatesMenu->clear();
    m_mediaTemplatesMenu->addAction(localized("Edit Media Box Templates…"), this,
                                    &OVDisplayBoxesInspectorController::showMediaBoxTemplatesPanel)
        ->setEnabled(!m_supportFolder.isEmpty());
    const OVMediaBoxTemplatesMenu templates(m_supportFolder);
    for (const OVMediaBoxTemplatesMenu::Item &item : templates.items()) {
        if (item.kind == OVMediaBoxTemplatesMenu::Item::Separator) {
            m_mediaTemplatesMenu->addSeparator();
            continue;
        }
        QAction *action = m_mediaTemplatesMenu->addAction(literalTitle(item.title));
        if (!item.keyEquivalent.isEmpty())
            action->setShortcut(QKeySequence(item.keyEquivalent));
        action->setEnabled(bool(page()));
        if (item.kind == OVMediaBoxTemplatesMenu::Item::Reset)
            connect(action, &QAction::triggered, this, &OVDisplayBoxesInspectorController::resetMediaBox);
        else
            connect(action, &QAction::triggered, this, [this, tag = item.tag] { applyMediaBoxTemplate(tag); });
    }
}

OVDisplayBoxTemplatesSheet *OVDisplayBoxesInspectorController::showDisplayBoxTemplatesPanel()
{
    if (m_displayBoxTemplatesSheet)
        return m_displayBoxTemplatesSheet;
    // The sheet gets the cached list to start from; its edits reach the cache only through
    // endDisplayBoxTemplatesPanel().
    m_displayBoxTemplatesSheet =
        new OVDisplayBoxTemplatesSheet(displayBoxTemplates(), m_formatters.metricsFormatter(), window());
    m_displayBoxTemplatesSheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_displayBoxTemplatesSheet, &QDialog::finished, this,
            [this](int result) { endDisplayBoxTemplatesPanel(result == QDialog::Accepted); });
    m_displayBoxTemplatesSheet->open();
    return m_displayBoxTemplatesSheet;
}

void OVDisplayBoxesInspectorController::endDisplayBoxTemplatesPanel(bool ok)
{
    // The sheet goes once it has closed; the next one is made anew.
    const QPointer<OVDisplayBoxTemplatesSheet> sheet = std::exchange(m_displayBoxTemplatesSheet, nullptr);
    if (!sheet)
        return;
    // OK stores and writes the sheet's list. Cancel empties the cache, so the next use reads the
    // file again.
    if (ok)
        saveDisplayBoxTemplates(sheet->templates());
    else
        m_displayBoxTemplates.reset();
}

void OVDisplayBoxesInspectorController::saveSubBoxAsTemplate()
{
    // Fetched before the dialog, and the shared pointer keeps the page alive while the dialog
    // waits for a name.
    const std::shared_ptr<OVPDFPage> shown = page();
    bool ok = false;
    const QString name = QInputDialog::getText(this, localized("Save Box as Template"), localized("Name:"),
                                               QLineEdit::Normal, BoxCommands::nameOfDisplayBox(int(subBox())), &ok);
    if (!ok || !shown)
        return;
    OVDisplayBoxTemplate made;
    // A name of nothing but spaces is not used; the template then keeps the name it was made with.
    if (!name.trimmed().isEmpty())
        made.name = name.trimmed();
    made.displayBox = subBox();
    // The box is stored as distances from the media box's edges, not as a rectangle, so it can be
    // applied to pages of other sizes.
    const auto insets = insetsOfBox(shown->boundsForBox(subBox()), shown->boundsForBox(PDFDisplayBox::Media));
    made.left = insets[Left];
    made.bottom = insets[Bottom];
    made.right = insets[Right];
    made.top = insets[Top];
    // A copy to append to, as the list returned is the const cache that saveDisplayBoxTemplates()
    // then replaces.
    QList<OVDisplayBoxTemplate> templates = displayBoxTemplates();
    templates.append(made);
    saveDisplayBoxTemplates(templates);
}

void OVDisplayBoxesInspectorController::fillTemplatesMenu()
{
    m_templatesMenu->clear();
    QAction *save = m_templatesMenu->addAction(localized("Save Box as Template…"), this,
                                               &OVDisplayBoxesInspectorController::saveSubBoxAsTemplate);
    // Saving needs both a folder to write to and a page to take the box from; editing the list
    // needs the folder alone.
    save->setEnabled(!m_supportFolder.isEmpty() && page());
    m_templatesMenu->addAction(localized("Edit Display Box Templates…"), this,
                               &OVDisplayBoxesInspectorController::showDisplayBoxTemplatesPanel)
        ->setEnabled(!m_supportFolder.isEmpty());
    m_templatesMenu->addSeparator();
    const QList<OVDisplayBoxTemplate> &templates = displayBoxTemplates();
    for (int index = 0; index < templates.size(); ++index) {
        QAction *item = m_templatesMenu->addAction(literalTitle(templates.at(index).name));
        // The first nine templates get the keys 1 to 9, index 0 taking 1; later ones have no
        // shortcut.
        if (index < 9)
            item->setShortcut(QKeySequence(QString::number(index + 1)));
        // The position is kept rather than the template, so the entry applies whatever the cache
        // holds there when chosen.
        connect(item, &QAction::triggered, this, [this, index] { applyDisplayBoxTemplate(index); });
    }
}

#include "moc_OVDisplayBoxesInspectorController.cpp"
