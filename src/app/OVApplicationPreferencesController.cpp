/*
 * Builds a tabbed preferences dialog on top of a UserDefaults store, which holds the settings
 * while the controls only mirror them. Plain settings get a control from m_binder, tied to a key,
 * and an edit comes back through settingEdited. Settings that need a dialog, a calculation or more
 * than one key have slots of their own that write to the store. actualizeInterfaceItems then reads
 * the store again and updates texts, lists and enabled states, so it may run only after the tabs
 * are built. The window is sized to the selected tab.
 */
#include "app/OVApplicationPreferencesController.h"

#include "app/ApplicationMenuContext.h"
#include "app/DocumentController.h"
#include "app/DocumentHandle.h"
#include "app/DocumentWindow.h"
#include "app/ApplicationImpositionTemplates.h"
#include "app/PDFOrvelApp.h"
#include "app/PDFServiceInstaller.h"
#include "app/SheetOrientationTitles.h"
#include "document/DocumentImposition.h"
#include "document/DocumentSettingsForm.h"
#include "document/DocumentViewLink.h"
#include "foundation/OVContentAlignmentNames.h"
#include "foundation/OVDefaultsKeys.h"
#include "foundation/OVMetricsFormatter.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrinter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

using namespace OVDefaultsKeys;

namespace {

// Room around a tab's contents: the tab bars, the window's frame and margins.
constexpr QSize mainTabFrame(72, 85);
// Larger than mainTabFrame by 16 by 44, because the New Documents tab holds a second tab widget
// with its own bar and frame.
constexpr QSize subTabFrame(88, 129);
// Counted from zero in the order the constructor builds the main tabs: General 0, All Documents 1,
// New Documents 2, Printer Calibration 3. A tab inserted before it must change this number.
constexpr int newDocumentsTab = 2;
constexpr int tabAnimationMilliseconds = 250;
// The index of "Fixed Size…" in the page sizing pop-up, whose index is stored as the mode itself:
// 0 is None, 1 is Sheet Size.
constexpr int fixedPageSizeMode = 2;
// The SlotPageFit value under which the two percent fields can be edited; any other value disables
// them.
constexpr int percentageSlotFit = 5;

// The dialog writes the user's choice into the local printer, so the layout is read from there
// once it was accepted. Cancelling gives nullopt, which pageSizingModeChanged takes as leaving the
// setting alone.
std::optional<QPageLayout> runPageSetupDialog(QWidget *parent)
{
    QPrinter printer;
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return printer.pageLayout();
}

// Returns the page and hands its form layout back through the reference, which is why callers pass
// a pointer they have not set. The layout belongs to the page and goes with it.
QWidget *formPage(QWidget *parent, QFormLayout *&form)
{
    auto *page = new QWidget(parent);
    form = new QFormLayout(page);
    return page;
}

} // namespace

// The defaults, the shared formatter and the template library are held from outside and must
// outlive the dialog; documents may be null. Two more formatters are made as children of the
// dialog because their lower limits differ: a sheet size starts at 0.1, while an inset may go far
// below zero.
OVApplicationPreferencesController::OVApplicationPreferencesController(UserDefaults &defaults,
                                                                       OVMetricsFormatter &sharedFormatter,
                                                                       const ImpositionTemplateLibrary &impositions,
                                                                       DocumentController *documents,
                                                                       QWidget *parent)
    : QDialog(parent)
    , m_defaults(defaults)
    , m_lengths(sharedFormatter)
    , m_sheetSizeLengths(new OVMetricsFormatter(sharedFormatter.defaultUnitType(), 3, QStringLiteral("--"), 0.1f,
                                                OVMetricsFormatter::largestValue, this))
    , m_insetLengths(new OVMetricsFormatter(sharedFormatter.defaultUnitType(), 3, QStringLiteral("--"), -999999.0f,
                                            OVMetricsFormatter::largestValue, this))
    , m_impositions(impositions)
    , m_documents(documents)
    , m_binder(defaults, [this](const QString &key) { settingEdited(key); })
    , m_pageLayoutPanel(runPageSetupDialog)
    , m_printPanel([](QPrintDialog &dialog) { return dialog.exec() == QDialog::Accepted; })
{
    setWindowTitle(tr("Preferences"));
    setObjectName(QStringLiteral("Preferences"));
    m_mainTabs = new QTabWidget(this);
    m_mainTabs->setObjectName(QStringLiteral("mainTabView"));
    buildGeneralTab();
    buildAllDocumentsTab();
    buildNewDocumentsTab();
    buildCalibrationTab();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_mainTabs);
    // Connected only after the tabs exist: adding the first tab to an empty tab widget already
    // emits currentChanged, and resizeForSelectedTab needs both tab widgets with a page in them.
    connect(m_mainTabs, &QTabWidget::currentChanged, this, &OVApplicationPreferencesController::resizeForSelectedTab);
    connect(m_subTabs, &QTabWidget::currentChanged, this, &OVApplicationPreferencesController::resizeForSelectedTab);
    // Fills in texts and fonts before the first sizing, since the size is taken from the selected
    // page's size hint. It touches controls on several tabs, so it cannot move above the build
    // calls.
    actualizeInterfaceItems();
    resizeForSelectedTab();
}

void OVApplicationPreferencesController::showShared()
{
    // The guarded pointer turns null when the dialog is destroyed, so the next call builds a new
    // one instead of using a dangling address. While the dialog lives, further calls just bring it
    // to the front.
    static QPointer<OVApplicationPreferencesController> shared;
    PDFOrvelApp *application = PDFOrvelApp::instance();
    if (!shared && application) {
        shared = new OVApplicationPreferencesController(UserDefaults::standard(), application->metricsFormatter(),
                                                        ApplicationMenuContext::application().impositionTemplates,
                                                        &application->documentController());
    }
    // Without a running application object there is nothing to take the formatter and documents
    // from, and the call does nothing.
    if (!shared)
        return;
    shared->show();
    shared->raise();
    shared->activateWindow();
}

void OVApplicationPreferencesController::buildGeneralTab()
{
    QFormLayout *form;
    QWidget *page = formPage(m_mainTabs, form);
    // Not made by the binder, because its three choices are spread over two yes/no settings,
    // NewEmptyDoc and OpenMostRecentDocument.
    m_startupPopUp = new QComboBox(page);
    m_startupPopUp->setObjectName(QStringLiteral("startupDocumentBehaviour"));
    m_startupPopUp->addItems({tr("Do Nothing"), tr("Create a New Document"), tr("Open the Most Recent Document")});
    // The activated signal comes from a user's choice only. The setCurrentIndex call in
    // actualizeInterfaceItems therefore does not write the setting back.
    connect(m_startupPopUp, &QComboBox::activated, this,
            &OVApplicationPreferencesController::startupDocumentBehaviourChanged);
    form->addRow(tr("At start-up:"), m_startupPopUp);
    // The stored integer is read back as an OVUnitType, so the order of this list has to agree
    // with the enum's values.
    QStringList units;
    for (OVUnitType unit : {OVPointsUnit, OVCentimetersUnit, OVMillimetersUnit, OVInchesUnit, OVPicasUnit})
        units << OVUnitTypeString(unit);
    form->addRow(tr("Units:"), m_binder.popUp(Units, units, page));
    form->addRow(tr("Image compression:"),
                 m_binder.popUp(DefaultImageCompressionType,
                                {tr("TIFF"), tr("TIFF, LZW"), tr("PNG"), tr("JPEG, Best Quality"), tr("JPEG, Smallest")},
                                page));
    form->addRow(tr("Slideshow delay (seconds):"), m_binder.integerField(DefaultSlideShowDelay, 1, 3600, page));
    form->addRow(m_binder.checkBox(FullScreenKioskMode, tr("Full screen as a kiosk"), page));
    form->addRow(m_binder.checkBox(UnrotateObjectsWhenAdded, tr("Unrotate objects when added"), page));
    form->addRow(m_binder.checkBox(WarnAboutPaperSizeMismatch, tr("Warn about paper size mismatch"), page));
    m_mainTabs->addTab(page, tr("General"));
}

void OVApplicationPreferencesController::buildAllDocumentsTab()
{
    QFormLayout *form;
    QWidget *page = formPage(m_mainTabs, form);
    form->addRow(m_binder.checkBox(TimeStampAnnotationChanges, tr("Time-stamp annotation changes"), page));
    form->addRow(m_binder.checkBox(UserNameStampAnnotationChanges, tr("Sign annotation changes with my name"), page));
    auto *reimpose = new QPushButton(tr("Update Imposed Documents"), page);
    reimpose->setObjectName(QStringLiteral("updateImposedLayouts"));
    // A push button in a QDialog is an auto-default button, which Return can press while another
    // control has the focus. Turned off so that finishing an entry with Return does not start this
    // action.
    reimpose->setAutoDefault(false);
    connect(reimpose, &QPushButton::clicked, this, &OVApplicationPreferencesController::updateImposedLayouts);
    form->addRow(reimpose);
    auto *install = new QPushButton(tr("Install as PDF Service…"), page);
    install->setObjectName(QStringLiteral("installAsPDFService"));
    install->setAutoDefault(false);
    connect(install, &QPushButton::clicked, this, [this] { PDFServiceInstaller::installAskingUser(this); });
    form->addRow(install);
    auto *revert = new QPushButton(tr("Revert to Factory Settings"), page);
    revert->setObjectName(QStringLiteral("revertToFactorySettings"));
    revert->setAutoDefault(false);
    connect(revert, &QPushButton::clicked, this, &OVApplicationPreferencesController::revertToFactorySettings);
    form->addRow(revert);
    m_mainTabs->addTab(page, tr("All Documents"));
}

// m_subTabs must be set before the sub-tab builders run, since they use it as the parent of their
// pages. The nested tab widget is itself the page of the main tab, which is why the sizing code
// treats this tab apart.
void OVApplicationPreferencesController::buildNewDocumentsTab()
{
    m_subTabs = new QTabWidget(m_mainTabs);
    m_subTabs->setObjectName(QStringLiteral("subTabView"));
    m_subTabs->addTab(buildViewSubTab(), tr("View"));
    m_subTabs->addTab(buildInfoSubTab(), tr("Info"));
    m_subTabs->addTab(buildPageSubTab(), tr("Page"));
    m_subTabs->addTab(buildImpositionSubTab(), tr("Imposition"));
    m_subTabs->addTab(buildPaperSubTab(), tr("Paper"));
    m_subTabs->addTab(buildLabelsSubTab(), tr("Labels"));
    m_mainTabs->addTab(m_subTabs, tr("New Documents"));
}

// The offsets are whole points from -999 to 999, kept apart for the front and the back of a sheet.
// They are set here for the printer and do not depend on the unit chosen under General.
void OVApplicationPreferencesController::buildCalibrationTab()
{
    QFormLayout *form;
    QWidget *page = formPage(m_mainTabs, form);
    form->addRow(tr("Front, horizontal offset (pt):"), m_binder.integerField(FrontHorizPrintOffset, -999, 999, page));
    form->addRow(tr("Front, vertical offset (pt):"), m_binder.integerField(FrontVertPrintOffset, -999, 999, page));
    form->addRow(tr("Back, horizontal offset (pt):"), m_binder.integerField(BackHorizPrintOffset, -999, 999, page));
    form->addRow(tr("Back, vertical offset (pt):"), m_binder.integerField(BackVertPrintOffset, -999, 999, page));
    auto *calibrate = new QPushButton(tr("Print Calibration Page…"), page);
    calibrate->setObjectName(QStringLiteral("printCalibrationPage"));
    connect(calibrate, &QPushButton::clicked, this, &OVApplicationPreferencesController::printCalibrationPage);
    form->addRow(calibrate);
    m_mainTabs->addTab(page, tr("Printer Calibration"));
}

// The controls here are bound to one key apiece and need no slot of their own. An edit still goes
// through settingEdited and refreshes the whole dialog.
QWidget *OVApplicationPreferencesController::buildViewSubTab()
{
    QFormLayout *form;
    QWidget *page = formPage(m_subTabs, form);
    form->addRow(m_binder.checkBox(BookMode, tr("Book mode"), page));
    form->addRow(m_binder.checkBox(ContinuousView, tr("Continuous"), page));
    form->addRow(m_binder.checkBox(SheetDisplayMode, tr("Show sheets"), page));
    form->addRow(m_binder.checkBox(ShowsSheetBreaks, tr("Show page breaks"), page));
    form->addRow(m_binder.checkBox(VisualiseDisplayBoxes, tr("Show display boxes"), page));
    form->addRow(m_binder.checkBox(MirrorPages, tr("Mirror pages"), page));
    form->addRow(tr("Display box:"),
                 m_binder.popUp(DisplayBox, {tr("Media Box"), tr("Crop Box"), tr("Bleed Box"), tr("Trim Box"),
                                             tr("Art Box")},
                                page));
    return page;
}

QWidget *OVApplicationPreferencesController::buildInfoSubTab()
{
    QFormLayout *form;
    QWidget *page = formPage(m_subTabs, form);
    form->addRow(tr("Title:"), m_binder.textField(PDFDocumentTitle, page));
    form->addRow(tr("Author:"), m_binder.textField(PDFDocumentAuthor, page));
    form->addRow(tr("Subject:"), m_binder.textField(PDFDocumentSubject, page));
    form->addRow(tr("Keywords:"), m_binder.textField(PDFDocumentKeywords, page));
    return page;
}

// Several controls here depend on one another: the sizing mode and the two scaling boxes decide in
// refreshPageSizing which of the others can be used. Those are kept in members for that reason,
// while the rest are left to the binder.
QWidget *OVApplicationPreferencesController::buildPageSubTab()
{
    QFormLayout *form;
    QWidget *page = formPage(m_subTabs, form);
    // Made by hand rather than by the binder, because picking "Fixed Size…" has to run the page
    // setup dialog before the mode may be stored.
    m_pageSizingModePopUp = new QComboBox(page);
    m_pageSizingModePopUp->setObjectName(PageSizingMode);
    m_pageSizingModePopUp->addItems({tr("None"), tr("Sheet Size"), tr("Fixed Size…")});
    connect(m_pageSizingModePopUp, &QComboBox::activated, this,
            &OVApplicationPreferencesController::pageSizingModeChanged);
    form->addRow(tr("Page sizing:"), m_pageSizingModePopUp);
    m_fixedPageSizeLabel = new QLabel(page);
    m_fixedPageSizeLabel->setObjectName(QStringLiteral("fixedPageSize"));
    form->addRow(tr("Page size:"), m_fixedPageSizeLabel);
    m_scaleCheckBox = m_binder.checkBox(PageSizingContentScaling, tr("Scale contents"), page);
    form->addRow(m_scaleCheckBox);
    m_proportionalCheckBox = m_binder.checkBox(PageSizingContentScalingProportionate, tr("Proportionally"), page);
    form->addRow(m_proportionalCheckBox);
    // Starts with the full list of alignments. refreshPageSizing replaces it with the shorter
    // proportional list, or empties it, as the scaling boxes change.
    m_alignmentPopUp = m_binder.popUp(PageSizingContentAlignment, OVContentAlignmentNames(), page);
    form->addRow(tr("Alignment:"), m_alignmentPopUp);
    form->addRow(m_binder.checkBox(DrawsPageBorders, tr("Draw page borders"), page));
    form->addRow(tr("Page border width:"), m_binder.lengthField(PageBorderWidth, m_lengths, page));
    form->addRow(m_binder.checkBox(DrawsSlotBorders, tr("Draw slot borders"), page));
    form->addRow(tr("Slot border width:"), m_binder.lengthField(SlotBorderWidth, m_lengths, page));
    form->addRow(tr("Fit in slot:"), m_binder.popUp(SlotPageFit, OVSlotFitNames(), page));
    // Kept together so that actualizeInterfaceItems can enable or disable both with the
    // SlotPageFit setting.
    m_slotFitPercentFields = {m_binder.percentField(SlotPageFitHorizontalPercent, 100, page),
                              m_binder.percentField(SlotPageFitVerticalPercent, 100, page)};
    form->addRow(tr("Horizontal:"), m_slotFitPercentFields[0]);
    form->addRow(tr("Vertical:"), m_slotFitPercentFields[1]);
    form->addRow(tr("Alignment in slot:"), m_binder.popUp(SlotPageAlignment, OVContentAlignmentNames(), page));
    return page;
}

QWidget *OVApplicationPreferencesController::buildImpositionSubTab()
{
    QFormLayout *form;
    QWidget *page = formPage(m_subTabs, form);
    // "None" takes index 0, so the first template is item 1 and the second item 2. The names are
    // read once, while the dialog is being built; the pop-up does not follow later changes to the
    // library.
    QStringList impositions{tr("None")};
    for (const ImpositionTemplateLibrary::Entry &entry : m_impositions.templates())
        impositions << entry.name;
    form->addRow(tr("Imposition:"), m_binder.popUp(ImpositionMode, impositions, page));
    form->addRow(tr("Sheet orientation:"),
                 m_binder.popUp(SheetOrientation, sheetOrientationTitles(), page));

    // The row reads as a sentence: a number of sheets, "sheet is" or "sheets are", and a
    // thickness. The user can measure a whole stack, and setCreepAmount turns the pair into the
    // one value that is stored.
    auto *creep = new QWidget(page);
    auto *row = new QHBoxLayout(creep);
    row->setContentsMargins(0, 0, 0, 0);
    m_creepSheetsField = new QSpinBox(creep);
    m_creepSheetsField->setObjectName(QStringLiteral("creepSheets"));
    m_creepSheetsField->setRange(0, 99999);
    // Unlike activated on a pop-up, valueChanged also fires when code sets the value, so
    // actualizeInterfaceItems has to block it.
    connect(m_creepSheetsField, &QSpinBox::valueChanged, this, &OVApplicationPreferencesController::setCreepAmount);
    m_creepVerbLabel = new QLabel(creep);
    m_creepVerbLabel->setObjectName(QStringLiteral("creepVerb"));
    // Shows and changes m_creepThickness, the thickness as typed for the whole stack, and not the
    // stored CreepAmount. Bound directly to the key, the field would show the value for one sheet
    // beside a count of many.
    QLineEdit *thickness = m_binder.lengthField(
        CreepAmount, m_lengths, [this] { return m_creepThickness; },
        [this](double points) {
            m_creepThickness = points;
            setCreepAmount();
        },
        creep);
    thickness->setObjectName(QStringLiteral("creepSheetsThickness"));
    row->addWidget(m_creepSheetsField);
    row->addWidget(m_creepVerbLabel);
    row->addWidget(thickness);
    form->addRow(tr("Creep:"), creep);
    return page;
}

// Edits one side of a margin set that is stored as a single rectangle under key. The member
// pointer side selects which one, so the same two functions serve left, top, right and bottom.
// They capture key and side by value, because the field calls them long after this method has
// returned.
QLineEdit *OVApplicationPreferencesController::sheetMarginField(const QString &key, double SheetMargins::*side,
                                                                QWidget *parent)
{
    return m_binder.lengthField(
        key, m_lengths, [this, key, side] { return SheetMargins::fromStoredRect(m_defaults.rectForKey(key)).*side; },
        [this, key, side](double points) {
            // Reads the stored margins afresh at the time of the edit and changes one side. The
            // other three are written back as they are now, including what a button or another
            // field has changed since the dialog was built.
            SheetMargins margins = SheetMargins::fromStoredRect(m_defaults.rectForKey(key));
            margins.*side = points;
            m_defaults.setRectForKey(margins.storedRect(), key);
        },
        parent);
}

QWidget *OVApplicationPreferencesController::buildPaperSubTab()
{
    auto *page = new QWidget(m_subTabs);
    auto *columns = new QHBoxLayout(page);
    auto *sheet = new QWidget(page);
    auto *form = new QFormLayout(sheet);
    columns->addWidget(sheet, 0, Qt::AlignTop);
    columns->addWidget(buildMarksBox(), 0, Qt::AlignTop);
    form->addRow(m_binder.checkBox(NewDocDimensions, tr("Fixed sheet size"), page));
    // Makes the width or the height field from one piece of code. The accessor rwidth or rheight
    // returns a reference, so the same pointer serves for reading and for writing. With 595 by 842
    // stored, entering 600 as the width stores 600 by 842.
    const auto sheetSizeField = [this, page](const char *name, qreal &(QSizeF::*extent)()) {
        QLineEdit *field = m_binder.lengthField(
            NewDocSize, *m_sheetSizeLengths,
            [this, extent] {
                // A local copy is needed because the accessor is not const and can only be called
                // on an object that may be changed.
                QSizeF size = m_defaults.sizeForKey(NewDocSize);
                return (size.*extent)();
            },
            [this, extent](double points) {
                QSizeF size = m_defaults.sizeForKey(NewDocSize);
                (size.*extent)() = points;
                m_defaults.setSizeForKey(size, NewDocSize);
            },
            page);
        // Both fields work on the key NewDocSize, so they need names of their own to be told
        // apart.
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };
    QLineEdit *width = sheetSizeField("fixedSheetSizeHorizontal", &QSizeF::rwidth);
    QLineEdit *height = sheetSizeField("fixedSheetSizeVertical", &QSizeF::rheight);
    // Kept so that the fields can be disabled while the fixed sheet size is switched off.
    m_fixedSheetSizeFields = {width, height};
    form->addRow(tr("Sheet width:"), width);
    form->addRow(tr("Sheet height:"), height);

    for (const QString &key : {SheetMarginsOdd, SheetMarginsEven}) {
        auto *box = new QGroupBox(key == SheetMarginsOdd ? tr("Odd sheet margins") : tr("Even sheet margins"), page);
        auto *margins = new QFormLayout(box);
        // The first string becomes part of the object name and stays untranslated, so that names
        // such as the key followed by "Left" are the same in any language. The second is the label
        // the user reads.
        const std::tuple<const char *, QString, double SheetMargins::*> sides[] = {
            {"Left", tr("Left:"), &SheetMargins::left},
            {"Top", tr("Top:"), &SheetMargins::top},
            {"Right", tr("Right:"), &SheetMargins::right},
            {"Bottom", tr("Bottom:"), &SheetMargins::bottom},
        };
        for (const auto &[name, label, side] : sides) {
            QLineEdit *field = sheetMarginField(key, side, box);
            field->setObjectName(key + QString::fromLatin1(name));
            margins->addRow(label, field);
        }
        form->addRow(box);
    }
    // Held in a member because actualizeInterfaceItems disables it when the system has no default
    // printer.
    m_printerMarginsButton = new QPushButton(tr("Margins from Printer"), page);
    m_printerMarginsButton->setObjectName(QStringLiteral("takeMarginsFromPrinter"));
    m_printerMarginsButton->setAutoDefault(false);
    connect(m_printerMarginsButton, &QPushButton::clicked, this,
            &OVApplicationPreferencesController::takeMarginsFromPrinter);
    auto *markSpace = new QPushButton(tr("Add Room for Marks"), page);
    markSpace->setObjectName(QStringLiteral("addPageMarkSpace"));
    markSpace->setAutoDefault(false);
    connect(markSpace, &QPushButton::clicked, this, &OVApplicationPreferencesController::addPageMarkSpace);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_printerMarginsButton);
    buttons->addWidget(markSpace);
    form->addRow(buttons);
    return page;
}

QWidget *OVApplicationPreferencesController::buildMarksBox()
{
    // Made without a parent. buildPaperSubTab adds it to a layout that is already installed on its
    // page, and that makes the page the owner.
    auto *box = new QGroupBox(tr("Printer's marks"));
    auto *form = new QFormLayout(box);
    form->addRow(tr("Line width:"), m_binder.lengthField(FinishingMarksLineWidth, m_lengths, box));
    form->addRow(m_binder.checkBox(DrawsTrimMarks, tr("Trim marks"), box));
    form->addRow(m_binder.checkBox(DrawsCenterTrimMarks, tr("Centre trim marks"), box));
    form->addRow(m_binder.checkBox(DrawsBleedMarks, tr("Bleed marks"), box));
    form->addRow(m_binder.checkBox(DrawsCenterBleedMarks, tr("Centre bleed marks"), box));
    form->addRow(m_binder.checkBox(DrawsRegistrationMarks, tr("Registration marks"), box));
    form->addRow(m_binder.checkBox(DrawsColorBar, tr("Colour bar"), box));
    form->addRow(m_binder.checkBox(DrawsGrayBar, tr("Gray bar"), box));
    // These lengths share m_lengths with the other length fields. A value that may go below zero
    // belongs in the insets table further down instead.
    const std::pair<QString, QString> lengths[] = {
        {TrimMarkHorizontalLength, tr("Trim mark length, horizontal:")},
        {TrimMarkVerticalLength, tr("Trim mark length, vertical:")},
        {TrimMarkHorizontalGap, tr("Trim mark gap, horizontal:")},
        {TrimMarkVerticalGap, tr("Trim mark gap, vertical:")},
        {BleedMarkHorizontalLength, tr("Bleed mark length, horizontal:")},
        {BleedMarkVerticalLength, tr("Bleed mark length, vertical:")},
        {BleedMarkHorizontalGap, tr("Bleed mark gap, horizontal:")},
        {BleedMarkVerticalGap, tr("Bleed mark gap, vertical:")},
        {RegistrationMarkInnerCircleDiameter, tr("Registration mark, inner circle:")},
        {RegistrationMarkOuterCircleDiameter, tr("Registration mark, outer circle:")},
        {RegistrationMarkCrosshairLength, tr("Registration mark, crosshair:")},
        {registrationMarkPageGap, tr("Registration mark, gap to page:")},
        {registrationMarkCropMarkGap, tr("Registration mark, gap to trim marks:")},
        {TintBarSquareSize, tr("Tint bar square:")},
        {TintBarMarkGap, tr("Tint bar gap to marks:")},
        {TintBarPageGap, tr("Tint bar gap to page:")},
    };
    for (const auto &[key, label] : lengths)
        form->addRow(label, m_binder.lengthField(key, m_lengths, box));
    // Insets may be negative: they have a formatter of their own.
    const std::pair<QString, QString> insets[] = {
        {TrimMarkHorizontalInset, tr("Trim mark inset, horizontal:")},
        {TrimMarkVerticalInset, tr("Trim mark inset, vertical:")},
        {BleedMarkHorizontalInset, tr("Bleed mark inset, horizontal:")},
        {BleedMarkVerticalInset, tr("Bleed mark inset, vertical:")},
    };
    for (const auto &[key, label] : insets)
        form->addRow(label, m_binder.lengthField(key, *m_insetLengths, box));
    return box;
}

// Label settings are bound to their keys except for the font. That one is two settings, name and
// size, which are written together by userChangedFont and shown by refreshFont in the name field
// and the sample.
QWidget *OVApplicationPreferencesController::buildLabelsSubTab()
{
    QFormLayout *form;
    QWidget *page = formPage(m_subTabs, form);
    form->addRow(m_binder.checkBox(pageLabelMode, tr("Label pages"), page));
    const QStringList justifications{tr("Left"), tr("Centre"), tr("Right")};
    form->addRow(tr("Even pages:"), m_binder.popUp(PageLabelEvenPagesJustification, justifications, page));
    form->addRow(tr("Odd pages:"), m_binder.popUp(PageLabelOddPagesJustification, justifications, page));
    form->addRow(tr("Horizontal margin:"), m_binder.lengthField(PageLabelHorizontalMargin, m_lengths, page));
    form->addRow(tr("Vertical margin:"), m_binder.lengthField(PageLabelVerticalMargin, m_lengths, page));
    form->addRow(tr("Opacity:"), m_binder.percentField(PageLabelOpacity, 1, page));
    m_fontNameField = new QLineEdit(page);
    m_fontNameField->setObjectName(QStringLiteral("fontSampleFontName"));
    // The name is only displayed here; the font is changed through the button's dialog, which
    // supplies family and size together.
    m_fontNameField->setReadOnly(true);
    auto *choose = new QPushButton(tr("Font…"), page);
    choose->setObjectName(QStringLiteral("showFontsPanel"));
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &OVApplicationPreferencesController::showFontsPanel);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(m_fontNameField);
    fontRow->addWidget(choose);
    form->addRow(tr("Font:"), fontRow);
    m_fontSample = new QTextEdit(page);
    m_fontSample->setObjectName(QStringLiteral("fontSampleText"));
    m_fontSample->setPlainText(tr("Page 1 of 10"));
    m_fontSample->setMaximumHeight(60);
    form->addRow(m_fontSample);
    return page;
}

// Called by the binder when one of its controls was edited. A new unit must also reach the shared
// formatter and the listeners outside this dialog, so it goes through changePreferredUnits, which
// ends in the same refresh as the other branch.
void OVApplicationPreferencesController::settingEdited(const QString &key)
{
    if (key == Units)
        changePreferredUnits();
    else
        actualizeInterfaceItems();
}

// Brings the dialog in line with the stored settings. The steps are ordered: units come first,
// since lengths are written with them, and the alignment list and m_creepThickness are renewed
// before the binder's refresh at the end, which shows values through them. It can run at any time
// after construction, and code that writes a setting others depend on should end with it.
void OVApplicationPreferencesController::actualizeInterfaceItems()
{
    const OVUnitType unit = OVUnitType(m_defaults.integerForKey(Units));
    // Covers just the dialog's own two formatters. The shared one, m_lengths, is switched in
    // changePreferredUnits.
    for (OVMetricsFormatter *formatter : {m_sheetSizeLengths, m_insetLengths})
        formatter->setDefaultUnitType(unit);
    refreshPageSizing();
    // The store holds the amount for one sheet and not the count it was worked out from. The row
    // therefore starts again as one sheet of that thickness: a stored 0.1 reads as 1 sheet of 0.1,
    // whatever stack was entered before.
    m_creepThickness = m_defaults.doubleForKey(CreepAmount);
    {
        // Going back from, say, 10 to 1 would emit valueChanged and make setCreepAmount write the
        // setting in the middle of a refresh.
        const QSignalBlocker quiet(m_creepSheetsField);
        m_creepSheetsField->setValue(1);
    }
    // With the signal blocked, setCreepAmount does not run, so the wording for a single sheet is
    // set here.
    m_creepVerbLabel->setText(tr("sheet is"));
    for (QWidget *field : std::as_const(m_slotFitPercentFields))
        field->setEnabled(m_defaults.integerForKey(SlotPageFit) == percentageSlotFit);
    for (QWidget *field : std::as_const(m_fixedSheetSizeFields))
        field->setEnabled(m_defaults.boolForKey(NewDocDimensions));
    refreshFont();
    // Opening the most recent document wins if both settings are on; with neither on, the pop-up
    // shows "Do Nothing".
    m_startupPopUp->setCurrentIndex(m_defaults.boolForKey(OpenMostRecentDocument) ? 2
                                    : m_defaults.boolForKey(NewEmptyDoc)          ? 1
                                                                                  : 0);
    // Asked again at each refresh, so a printer added or removed while the dialog is open counts
    // from the next refresh on.
    m_printerMarginsButton->setEnabled(!QPrinterInfo::defaultPrinter().isNull());
    // Last, because the alignment pop-up may just have been emptied and refilled and needs its
    // selection set again from the store.
    m_binder.refresh();
}

// Sorts the page sizing controls into four states. Without sizing, scaling and alignment are
// disabled. With sizing but no scaling, the full alignment list can be used and "Proportionally"
// cannot. Free scaling leaves the alignment empty and disabled. Proportional scaling offers the
// short list.
void OVApplicationPreferencesController::refreshPageSizing()
{
    const qint64 mode = m_defaults.integerForKey(PageSizingMode);
    // Setting the index from code does not emit activated, so a refresh in fixed size mode does
    // not open the page setup dialog.
    m_pageSizingModePopUp->setCurrentIndex(int(mode));
    const QSizeF fixed = m_defaults.sizeForKey(PageSizingFixedSize);
    // The size is described only in fixed size mode and the label is blank otherwise, although a
    // size chosen earlier stays in the store. The three strings go to arg in one call, so a "%"
    // followed by a digit in a paper name is not taken for a placeholder.
    m_fixedPageSizeLabel->setText(mode == fixedPageSizeMode
                                      ? tr("%1 (%2 x %3)")
                                            .arg(m_defaults.stringForKey(PageSizingFixedSizePaperName),
                                                 m_lengths.stringForObjectValue(fixed.width()),
                                                 m_lengths.stringForObjectValue(fixed.height()))
                                      : QString());
    if (mode == 0) {
        for (QWidget *control : {static_cast<QWidget *>(m_scaleCheckBox), static_cast<QWidget *>(m_proportionalCheckBox),
                                 static_cast<QWidget *>(m_alignmentPopUp)})
            control->setEnabled(false);
        // Returns before the list is touched, so the disabled pop-up keeps the items it had.
        return;
    }
    m_scaleCheckBox->setEnabled(true);
    // Clearing and refilling the list moves the current index, which would otherwise be signalled
    // as a change although nobody picked anything.
    const QSignalBlocker quiet(m_alignmentPopUp);
    m_alignmentPopUp->clear();
    if (!m_defaults.boolForKey(PageSizingContentScaling)) {
        m_alignmentPopUp->addItems(OVContentAlignmentNames());
        m_alignmentPopUp->setEnabled(true);
        m_proportionalCheckBox->setEnabled(false);
        return;
    }
    m_proportionalCheckBox->setEnabled(true);
    const bool proportional = m_defaults.boolForKey(PageSizingContentScalingProportionate);
    m_alignmentPopUp->setEnabled(proportional);
    if (!proportional)
        return;
    // The values 0 to 2 fit this list and stay. A 4 left over from the full list is replaced by 1
    // in the store itself, not just on screen, so switching scaling off again does not bring the 4
    // back.
    const QStringList names = OVProportionalContentAlignmentNames();
    m_alignmentPopUp->addItems(names);
    // Proportional scaling has three alignments; one of the others reads as
    // the centre.
    if (m_defaults.integerForKey(PageSizingContentAlignment) >= names.size())
        m_defaults.setObjectForKey(1, PageSizingContentAlignment);
}

// Rebuilds the label font from its two settings. Without a name it is Helvetica at 12 points,
// whatever size is stored; with a name, a size of zero or less counts as 12, as QFont accepts only
// sizes above zero. The result stays in m_currentSampleFont, where showFontsPanel takes its
// starting font.
void OVApplicationPreferencesController::refreshFont()
{
    const QString name = m_defaults.stringForKey(PageLabelFontName);
    const double size = m_defaults.doubleForKey(PageLabelFontSize);
    m_currentSampleFont = name.isEmpty() ? QFont(QStringLiteral("Helvetica"), 12) : QFont(name);
    if (!name.isEmpty())
        m_currentSampleFont.setPointSizeF(size > 0 ? size : 12);
    // The name is shown in the chosen typeface but at 12 points, so a label font of 72 points does
    // not outgrow the one-line field. The sample below has the real size.
    QFont shown = m_currentSampleFont;
    shown.setPointSizeF(12);
    m_fontNameField->setFont(shown);
    // Gives the family and the real size with two decimals, such as "Helvetica 12.00 Point".
    m_fontNameField->setText(
        tr("%1 %2 Point").arg(m_currentSampleFont.family()).arg(m_currentSampleFont.pointSizeF(), 0, 'f', 2));
    m_fontSample->setFont(m_currentSampleFont);
}

// Turns the pop-up's item into the two settings behind it: 0 clears both, 1 sets NewEmptyDoc, 2
// sets OpenMostRecentDocument. Writing both on each choice keeps them from being on together. An
// index outside 0 to 2, such as the -1 of an empty selection, is ignored.
void OVApplicationPreferencesController::startupDocumentBehaviourChanged(int item)
{
    if (item < 0 || item > 2)
        return;
    m_defaults.setObjectForKey(item == 1, NewEmptyDoc);
    m_defaults.setObjectForKey(item == 2, OpenMostRecentDocument);
}

// Runs when either the sheet count or the thickness changes and works out the stored amount from
// both. The spin box starts at 0, so the conversion to unsigned cannot wrap round. Nothing but the
// result is stored, which is why the count is lost at the next refresh.
void OVApplicationPreferencesController::setCreepAmount()
{
    const int sheets = m_creepSheetsField->value();
    m_defaults.setObjectForKey(float(DocumentSettingsForm::creepPerSheet(unsigned(sheets), m_creepThickness)), CreepAmount);
    m_creepVerbLabel->setText(sheets == 1 ? tr("sheet is") : tr("sheets are"));
}

// Stores the chosen mode, after asking for a paper size if it is the fixed one. The activated
// signal also comes when the current item is picked again, so choosing "Fixed Size…" a second time
// opens the dialog anew and the size can be changed.
void OVApplicationPreferencesController::pageSizingModeChanged(int mode)
{
    if (mode == fixedPageSizeMode) {
        const std::optional<QPageLayout> layout = m_pageLayoutPanel(this);
        if (layout) {
            // The full rectangle takes the orientation into account: A4 in landscape is stored as
            // about 842 by 595 points. The paper's name is kept separately, for the label.
            m_defaults.setSizeForKey(layout->fullRect(QPageLayout::Point).size(), PageSizingFixedSize);
            m_defaults.setObjectForKey(layout->pageSize().name(), PageSizingFixedSizePaperName);
        }
        // Cancelled, the mode stays what it was.
        if (!layout) {
            // The pop-up already shows "Fixed Size…" by now; the refresh sets it back to the
            // stored mode.
            actualizeInterfaceItems();
            return;
        }
    }
    // Written after the size and the name, so that the fixed mode is not stored before the values
    // it refers to.
    m_defaults.setObjectForKey(mode, PageSizingMode);
    actualizeInterfaceItems();
}

void OVApplicationPreferencesController::takeMarginsFromPrinter()
{
    // Checked again here, since the button's state dates from the last refresh and the printer may
    // have gone since then.
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull())
        return;
    QPrinter printer(printerInfo);
    QPageLayout layout = printer.pageLayout();
    // A printer's page layout can start with wider margins than the device needs. Setting them to
    // the minimum leaves the strip it cannot print on, which is what takeMarginsFromPageLayout
    // reads.
    layout.setMargins(layout.minimumMargins());
    takeMarginsFromPageLayout(layout);
}

// Replaces the margins of odd and even sheets with the same rectangle, so sides entered by hand
// are overwritten and nothing is mirrored between the two.
void OVApplicationPreferencesController::takeMarginsFromPageLayout(const QPageLayout &layout)
{
    const QRectF margins = SheetMargins::unprintableAreaOf(layout).storedRect();
    m_defaults.setRectForKey(margins, SheetMarginsOdd);
    m_defaults.setRectForKey(margins, SheetMarginsEven);
    actualizeInterfaceItems();
}

// A trim mark takes up its gap plus its length beside the page: a gap of 6 and a length of 18 ask
// for 24 more. The room is added to the margins as they stand, separately for odd and even sheets,
// so a second click adds it once more.
void OVApplicationPreferencesController::addPageMarkSpace()
{
    const double horizontal =
        m_defaults.doubleForKey(TrimMarkHorizontalGap) + m_defaults.doubleForKey(TrimMarkHorizontalLength);
    const double vertical =
        m_defaults.doubleForKey(TrimMarkVerticalGap) + m_defaults.doubleForKey(TrimMarkVerticalLength);
    for (const QString &key : {SheetMarginsOdd, SheetMarginsEven}) {
        const SheetMargins margins = SheetMargins::fromStoredRect(m_defaults.rectForKey(key));
        m_defaults.setRectForKey(margins.widenedBy(horizontal, vertical).storedRect(), key);
    }
    actualizeInterfaceItems();
}

// The order matters: the shared formatter has to use the new unit before the notification goes
// out, so that listeners who rewrite their lengths on it get the new unit. The dialog's own
// formatters and fields follow last.
void OVApplicationPreferencesController::changePreferredUnits()
{
    m_lengths.setDefaultUnitType(OVUnitType(m_defaults.integerForKey(Units)));
    NotificationCenter::defaultCenter().post(OVDefaultUnitsChanged, this);
    actualizeInterfaceItems();
}

void OVApplicationPreferencesController::revertToFactorySettings()
{
    // Read before the revert, which overwrites it, so that the two units can be compared
    // afterwards.
    const qint64 unit = m_defaults.integerForKey(Units);
    m_defaults.revertToInitialValues();
    // The factory unit may differ from the user's: length fields everywhere
    // must follow it as they follow a unit picked here.
    if (m_defaults.integerForKey(Units) != unit)
        changePreferredUnits();
    else
        actualizeInterfaceItems();
}

// Lays out again the open documents that use an imposition. Handles without a window and documents
// whose imposition mode is 0, the "None" item, are passed over. Without a document controller the
// button does nothing.
void OVApplicationPreferencesController::updateImposedLayouts()
{
    if (!m_documents)
        return;
    for (DocumentHandle *handle : m_documents->documents()) {
        DocumentWindow *window = handle->window();
        if (window && window->documentImposition().impositionMode() != 0)
            window->documentViewLink().refreshLayouts();
    }
}

void OVApplicationPreferencesController::showFontsPanel()
{
    // On cancel getFont still returns a font, the one it was given, so only this flag tells
    // whether the user chose something.
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, m_currentSampleFont, this, tr("Page Label Font"));
    if (accepted)
        userChangedFont(font);
}

// Stores family and point size and no other trait of the font, so a weight or slant picked in the
// dialog is not kept. A font measured in pixels reports -1 as its point size, which refreshFont
// then shows as 12.
void OVApplicationPreferencesController::userChangedFont(const QFont &font)
{
    m_defaults.setObjectForKey(font.family(), PageLabelFontName);
    m_defaults.setObjectForKey(float(font.pointSizeF()), PageLabelFontSize);
    actualizeInterfaceItems();
}

// Works out the window size from the size hint of the page in view plus the room around it. For
// the New Documents tab that page is the current sub-tab. With a page of 300 by 400 and a main tab
// bar 420 wide, 372 by 485 grows to 492 by 485; the zero height in the comparison leaves the
// height alone.
QSize OVApplicationPreferencesController::targetSizeForSelectedTab() const
{
    const bool newDocuments = m_mainTabs->currentIndex() == newDocumentsTab;
    const QSize frame = newDocuments ? subTabFrame : mainTabFrame;
    QSize size = (newDocuments ? m_subTabs : m_mainTabs)->currentWidget()->sizeHint() + frame;
    // Wide enough for every tab's title.
    for (QTabWidget *tabs : {m_mainTabs, m_subTabs})
        size = size.expandedTo(QSize(tabs->tabBar()->sizeHint().width() + frame.width(), 0));
    return size;
}

void OVApplicationPreferencesController::resizeForSelectedTab()
{
    // Only the tab showing decides the window's smallest size.
    for (QTabWidget *tabs : {m_mainTabs, m_subTabs}) {
        // A page with the Ignored policy counts as zero in the tab widget's stacked layout.
        // Without this the largest page would set the minimum, and the window could not shrink for
        // a smaller one. The policies must be set before the new size is applied.
        for (int index = 0; index < tabs->count(); ++index) {
            const bool showing = index == tabs->currentIndex();
            tabs->widget(index)->setSizePolicy(showing ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                               showing ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        }
    }
    // Changing only the size of the present rectangle keeps the top left corner in place, so the
    // window grows or shrinks to the right and downwards.
    QRect target = geometry();
    target.setSize(targetSizeForSelectedTab());
    // Before the dialog is shown, as at the end of the constructor, there is no movement to see,
    // and the size is set at once.
    if (!isVisible()) {
        setGeometry(target);
        return;
    }
    // The top edge stays where it is.
    auto *animation = new QPropertyAnimation(this, "geometry", this);
    animation->setDuration(tabAnimationMilliseconds);
    animation->setEasingCurve(QEasingCurve::Linear);
    // No start value is given, so the animation begins at the geometry the window has when it
    // starts, even if that lies halfway through an earlier change.
    animation->setEndValue(target);
    // The animation deletes itself when it ends; otherwise one more would stay behind as a child
    // of the dialog after each change of tab.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

#include "moc_OVApplicationPreferencesController.cpp"
