/*
 * Lets the user edit a document's settings in a window-modal dialog with tabs, working on a copy
 * of them, m_form. The build methods create the controls, whose handlers write user input into
 * m_form and call markChange. The way back runs through m_refreshers: refreshControls calls these
 * to load m_form into the controls, then fills by hand the few that are not registered there.
 * Nothing reaches the document's settings until endSession hands m_form to cascadeChanges on OK.
 * The tabs must be built before the first refresh, and the special formatters before the tabs.
 */
#include "app/DocumentSettingsSheet.h"

#include "app/DocumentWatermarksTab.h"
#include "platform/ui/MetricsField.h"
#include "app/PDFOrvelApp.h"
#include "app/SheetMargins.h"
#include "app/SheetOrientationTitles.h"
#include "document/DocumentWatermarkEdits.h"
#include "document/PDFOrvelDocument.h"
#include "foundation/OVContentAlignmentNames.h"
#include "foundation/OVMetricsFormatter.h"
#include "foundation/OVUnits.h"
#include "platform/core/NotificationCenter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Room around a tab's contents: the tab bar and buttons, and the window's
// margins, once it is open and when it first opens.
constexpr QSize tabFrame(56, 88);
// Used by initialSize for the Info tab only. It is 16 wider than tabFrame, so the window opens
// slightly wider than animateToSelectedTab would make it for the same tab.
constexpr QSize firstOpenFrame(72, 88);
constexpr int tabAnimationMilliseconds = 250;
// Index of "Fixed Size…" in the page sizing pop-up. The pop-up's index is stored as the mode, so
// this must follow the order of the items added in buildPageTab.
constexpr int fixedPageSizeMode = 2;
// Index in OVSlotFitNames() at which refreshDependentControls enables the two percentage fields.
// It must move with that list.
constexpr int percentageSlotFit = 5;
// One bit of drawnRegistrationMarks per mark. The list of positions in buildPaperTab needs a title
// for every bit, because positions.at() must not be asked for an index past the end.
constexpr int registrationMarkCount = 12;

// Asks for a page layout and gives nothing back when the dialog is cancelled. The printer object
// only carries the layout: the dialog writes the user's choice into it, and nothing is printed.
// The sheet calls this through m_pageLayoutPanel.
std::optional<QPageLayout> runPageSetupDialog(QWidget *parent)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return printer.pageLayout();
}

// Draws the icon of a colour button. The colour is laid over white, so a translucent colour looks
// paler than the same colour when opaque.
QIcon swatch(const QColor &color)
{
    QPixmap pixmap(32, 16);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.fillRect(pixmap.rect(), color);
    painter.setPen(Qt::darkGray);
    // A one pixel outline is drawn one pixel beyond the rectangle's width and height. Taking 1 off
    // each, 32 x 16 to 31 x 15, keeps the right and bottom edges inside the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

// Puts widgets side by side in one widget, so that a form row can hold several. Adding them to the
// layout makes the new widget their parent, whatever parent they were created with.
QWidget *row(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *line = new QWidget(parent);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return line;
}

// Sheet margins as four fields over the stored rectangle.
struct MarginSide
{
    // Start of the field's object name, put in lower case by buildImpositionTab: "Left" becomes
    // "leftSheetMarginOddField" or "leftSheetMarginEvenField".
    const char *name;
    // Source text, translated only when the row is built. The context given to QT_TRANSLATE_NOOP
    // must be the class name, or tr() in the sheet would not find the translation.
    const char *label;
    // Pointer to member, so that one pair of read and write functions serves all four sides.
    double SheetMargins::*side;
};

// The order here is the order of the rows in both margin boxes.
const MarginSide marginSides[] = {
    {"Left", QT_TRANSLATE_NOOP("DocumentSettingsSheet", "Left:"), &SheetMargins::left},
    {"Top", QT_TRANSLATE_NOOP("DocumentSettingsSheet", "Top:"), &SheetMargins::top},
    {"Right", QT_TRANSLATE_NOOP("DocumentSettingsSheet", "Right:"), &SheetMargins::right},
    {"Bottom", QT_TRANSLATE_NOOP("DocumentSettingsSheet", "Bottom:"), &SheetMargins::bottom},
};

} // namespace

// Builds the whole sheet and fills it, but does not show it; showFor does that. m_form is read
// from the document before the body runs, because buildPaperTab makes its colour buttons from the
// lists in the form.
DocumentSettingsSheet::DocumentSettingsSheet(PDFOrvelDocument &document, OVMetricsFormatter &lengths, QWidget *parent)
    : QDialog(parent)
    , m_document(document)
    , m_lengths(lengths)
    , m_form(DocumentSettingsForm::fromDocument(document))
    , m_watermarkEdits(std::make_unique<DocumentWatermarkEdits>(document))
    , m_pageLayoutPanel(runPageSetupDialog)
{
    setWindowTitle(tr("Document Settings"));
    setObjectName(QStringLiteral("DocumentSettingsEditor"));
    setWindowModality(Qt::WindowModal);
    // Has to come before the tabs are built: the sheet size and inset fields are created with the
    // formatters made here.
    resetSpecialFormatters();

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("settingsTabView"));
    // The order of these calls gives the tabs their indices. The Info tab must stay at InfoTab,
    // where initialSize looks for it.
    m_tabs->addTab(buildInfoTab(), tr("Info"));
    m_tabs->addTab(buildPageTab(), tr("Page"));
    m_tabs->addTab(buildImpositionTab(), tr("Imposition"));
    m_tabs->addTab(buildPaperTab(), tr("Paper"));
    m_tabs->addTab(buildLabelsTab(), tr("Labels"));
    m_watermarksTab = new DocumentWatermarksTab(document, *m_watermarkEdits, lengths, m_tabs);
    connect(m_watermarksTab, &DocumentWatermarksTab::edited, this, &DocumentSettingsSheet::markChange);
    m_tabs->addTab(m_watermarksTab, tr("Watermarks"));
    m_tabs->addTab(buildSecurityTab(), tr("Security"));
    // The watermark fields join the lists that resetSpecialFormatters walks, so they change
    // formatter along with the sheet's own. This must be done before the first refresh below,
    // which replaces the formatters.
    m_sheetSizeFields << m_watermarksTab->sizeFields();
    m_insetFields << m_watermarksTab->gutterFields();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Both buttons go through endSession, because the watermark edits have to be applied or
    // cancelled before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { endSession(true); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { endSession(false); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    // Connected only after all tabs are in place. Adding the first tab already changes the current
    // index, and the window would otherwise be resized while it is half built.
    connect(m_tabs, &QTabWidget::currentChanged, this, &DocumentSettingsSheet::animateToSelectedTab);
    // What the user typed stays when the unit changes; only its display does.
    m_unitsChanged = NotificationCenter::defaultCenter().observe(OVDefaultUnitsChanged, nullptr,
                                                                 [this](const Notification &) { refreshControls(); });
    // Fills the controls for the first time; until here they show only their defaults.
    actualizeInterfaceItems();
    animateToSelectedTab();
    // Comes last and replaces the size that animateToSelectedTab has just set on the still hidden
    // window. That call is still needed for the size policies of the pages.
    resize(initialSize());
}

// Defaulted here, where DocumentWatermarkEdits is a complete type, as a std::unique_ptr needs when
// it deletes its object.
DocumentSettingsSheet::~DocumentSettingsSheet() = default;

// Creates the sheet, places it and opens it without waiting for the user. The sheet deletes itself
// when it closes, so the returned pointer must not be used after that.
DocumentSettingsSheet *DocumentSettingsSheet::showFor(PDFOrvelDocument &document, QWidget *window)
{
    PDFOrvelApp *application = PDFOrvelApp::instance();
    OVMetricsFormatter *lengths = application ? &application->metricsFormatter() : nullptr;
    // Without an application object there is no shared formatter, so one is made with the shared
    // unit and owned by the window. It must outlive the sheet, which keeps a reference to it.
    if (!lengths)
        lengths = new OVMetricsFormatter(OVMetricsFormatter::sharedUnitType(), 3, QStringLiteral("--"), window);
    auto *sheet = new DocumentSettingsSheet(document, *lengths, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    if (window) {
        // Its top edge under the window's title, centred across it.
        const QRect frame = window->geometry();
        // The constructor has already set the size, so width() can be used before the sheet is
        // shown. With a window from x = 100 and 800 wide, the centre is 499, and a sheet 600 wide
        // goes to x = 199.
        sheet->move(frame.center().x() - sheet->width() / 2, frame.top());
    }
    sheet->open();
    return sheet;
}

// Only exactly 1 takes the singular; 0 gives "sheets are", like 2 and above.
QString DocumentSettingsSheet::creepVerb(unsigned sheets)
{
    return sheets == 1 ? tr("sheet is") : tr("sheets are");
}

// Builds the title, author and subject fields and the keyword list. The text fields look after
// themselves through textField, while the list is filled by refreshControls and read back as a
// whole by storeKeywords.
QWidget *DocumentSettingsSheet::buildInfoTab()
{
    auto *page = new QWidget(m_tabs);
    auto *form = new QFormLayout(page);
    const std::tuple<const char *, QString, QString *> texts[] = {
        {"documentTitleTextField", tr("Title:"), &m_form.title},
        {"documentAuthorTextField", tr("Author:"), &m_form.author},
        {"documentSubjectTextField", tr("Subject:"), &m_form.subject},
    };
    for (const auto &[name, label, value] : texts) {
        QLineEdit *field = textField(value);
        field->setObjectName(QString::fromLatin1(name));
        form->addRow(label, field);
    }
    m_keywords = new QListWidget(page);
    m_keywords->setObjectName(QStringLiteral("documentKeywordsTableView"));
    m_keywords->setMaximumHeight(120);
    // Rebuilds the form's keywords from all rows instead of tracking single changes. Texts are
    // trimmed and blank ones left out, while order and duplicates are kept: " a ", "" and "b" give
    // "a" and "b". A blank row stays visible until the next refresh.
    const auto storeKeywords = [this] {
        QStringList keywords;
        for (int index = 0; index < m_keywords->count(); ++index) {
            const QString keyword = m_keywords->item(index)->text().trimmed();
            if (!keyword.isEmpty())
                keywords << keyword;
        }
        m_form.keywords = keywords;
    };
    connect(m_keywords, &QListWidget::itemChanged, this, storeKeywords);
    auto *add = new QPushButton(tr("Add"), page);
    add->setObjectName(QStringLiteral("addKeyword"));
    auto *remove = new QPushButton(tr("Remove"), page);
    remove->setObjectName(QStringLiteral("removeKeyword"));
    // Push buttons in a dialog are auto-default, so Return could press one of these instead of OK.
    for (QPushButton *button : {add, remove})
        button->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, [this] {
        // Passing the list to the constructor also appends the item. It starts with a placeholder
        // text and is opened for editing at once.
        auto *item = new QListWidgetItem(tr("New Keyword"), m_keywords);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        m_keywords->setCurrentItem(item);
        m_keywords->editItem(item);
    });
    connect(remove, &QPushButton::clicked, this, [this, storeKeywords] {
        // Deleting an item also takes it out of the list; with no current item this does nothing.
        // A removal does not emit itemChanged, so the keywords are stored by hand afterwards.
        delete m_keywords->currentItem();
        storeKeywords();
    });
    form->addRow(tr("Keywords:"), m_keywords);
    form->addRow(QString(), row(page, {add, remove}));
    return page;
}

// Builds the page sizing controls, which depend on each other. They are therefore not in
// m_refreshers: refreshPageSizing sets them together, and refreshFixedPageSize writes the label.
QWidget *DocumentSettingsSheet::buildPageTab()
{
    auto *page = new QWidget(m_tabs);
    auto *form = new QFormLayout(page);
    m_pageSizingMode = new QComboBox(page);
    m_pageSizingMode->setObjectName(QStringLiteral("pageSizingModePopupButton"));
    m_pageSizingMode->addItems({tr("No Page Sizing"), tr("Sheet Size"), tr("Fixed Size…")});
    // activated comes only from the user, not from setCurrentIndex. It also comes when the current
    // item is picked again, so choosing "Fixed Size…" twice opens the page setup dialog twice.
    connect(m_pageSizingMode, &QComboBox::activated, this, &DocumentSettingsSheet::pageSizingModeChosen);
    form->addRow(tr("Page sizing:"), m_pageSizingMode);
    m_fixedPageSize = new QLabel(page);
    m_fixedPageSize->setObjectName(QStringLiteral("fixedPageSizeTextField"));
    form->addRow(tr("Fixed size:"), m_fixedPageSize);
    m_scale = new QCheckBox(tr("Scale contents to the page"), page);
    m_scale->setObjectName(QStringLiteral("scaleToMediaBoxCheckBox"));
    m_proportionate = new QCheckBox(tr("Scale proportionately"), page);
    m_proportionate->setObjectName(QStringLiteral("scaleProportionatelyCheckBox"));
    for (auto [box, value] : {std::pair{m_scale, &m_form.scaleContents},
                              std::pair{m_proportionate, &m_form.scaleProportionately}}) {
        connect(box, &QCheckBox::clicked, this, [this, value](bool on) {
            *value = on;
            // Either box can change which alignments are on offer and what is enabled, so the
            // group is refreshed before the change is marked.
            refreshPageSizing();
            markChange();
        });
        form->addRow(box);
    }
    m_alignment = new QComboBox(page);
    m_alignment->setObjectName(QStringLiteral("mediaBoxAlignmentPopupButton"));
    connect(m_alignment, &QComboBox::activated, this, [this](int index) {
        m_form.mediaBoxAlignment = index;
        markChange();
    });
    form->addRow(tr("Alignment:"), m_alignment);
    return page;
}

// Builds the sheet side on the left (orientation, size, margins) and the slot side on the right
// (creep, borders, fit). The width and height fields and the two percentages share code through
// pointers to accessors that return references.
QWidget *DocumentSettingsSheet::buildImpositionTab()
{
    auto *page = new QWidget(m_tabs);
    auto *columns = new QHBoxLayout(page);
    auto *left = new QWidget(page);
    auto *form = new QFormLayout(left);
    columns->addWidget(left, 0, Qt::AlignTop);
    form->addRow(tr("Sheet orientation:"),
                 popUp(&m_form.sheetOrientation, sheetOrientationTitles()));
    QComboBox *sheetSize = popUp(&m_form.sheetSizeFixed, {tr("Paper Size"), tr("Fixed Size")});
    sheetSize->setObjectName(QStringLiteral("sheetSizePopupButton"));
    form->addRow(tr("Sheet size:"), sheetSize);
    // extent is QSizeF::rwidth or QSizeF::rheight. Both return a reference, so the same accessor
    // reads the value and assigns it.
    const auto sizeField = [this](qreal &(QSizeF::*extent)()) {
        MetricsField *field = lengthField([this, extent] { return (m_form.sheetSize.*extent)(); },
                                          [this, extent](double points) { (m_form.sheetSize.*extent)() = points; },
                                          m_sheetSizeLengths);
        // The first list is for swapping the formatter when it is rebuilt, the second for enabling
        // the fields only while a fixed size is chosen. A new fixed size field needs both.
        m_sheetSizeFields << field;
        m_fixedSheetSizeFields << field;
        return field;
    };
    MetricsField *width = sizeField(&QSizeF::rwidth);
    width->setObjectName(QStringLiteral("fixedSheetSizeHorizontalTextField"));
    MetricsField *height = sizeField(&QSizeF::rheight);
    height->setObjectName(QStringLiteral("fixedSheetSizeVerticalTextField"));
    form->addRow(tr("Fixed sheet size:"), row(left, {width, height}));

    // The same box is built twice, once over each stored rectangle. stored points into m_form and
    // is captured by value, so the functions keep working after the loop ends.
    for (QRectF *stored : {&m_form.sheetMarginsOdd, &m_form.sheetMarginsEven}) {
        const bool odd = stored == &m_form.sheetMarginsOdd;
        auto *box = new QGroupBox(odd ? tr("Odd sheet margins") : tr("Even sheet margins"), left);
        auto *margins = new QFormLayout(box);
        for (const MarginSide &side : marginSides) {
            MetricsField *field = lengthField(
                [stored, member = side.side] { return SheetMargins::fromStoredRect(*stored).*member; },
                [stored, member = side.side](double points) {
                    // The margins are stored together as one rectangle. The write converts it to
                    // sides, changes one and converts it back, so the other three keep their
                    // values.
                    SheetMargins changed = SheetMargins::fromStoredRect(*stored);
                    changed.*member = points;
                    *stored = changed.storedRect();
                },
                &m_lengths);
            field->setObjectName(QString::fromLatin1(side.name).toLower() + QStringLiteral("SheetMargin")
                                 + (odd ? QStringLiteral("OddField") : QStringLiteral("EvenField")));
            margins->addRow(tr(side.label), field);
        }
        form->addRow(box);
    }
    auto *printerMargins = new QPushButton(tr("Margins from Printer"), left);
    printerMargins->setObjectName(QStringLiteral("takeMarginsFromPrinter"));
    auto *markSpace = new QPushButton(tr("Add Room for Marks"), left);
    markSpace->setObjectName(QStringLiteral("addPageMarkSpace"));
    for (QPushButton *button : {printerMargins, markSpace})
        button->setAutoDefault(false);
    connect(printerMargins, &QPushButton::clicked, this, &DocumentSettingsSheet::takeMarginsFromPrinter);
    connect(markSpace, &QPushButton::clicked, this, &DocumentSettingsSheet::addPageMarkSpace);
    form->addRow(row(left, {printerMargins, markSpace}));

    auto *right = new QWidget(page);
    auto *slotForm = new QFormLayout(right);
    columns->addWidget(right, 0, Qt::AlignTop);
    // Not made by a helper, because each change must also update the verb beside it. The value is
    // loaded in refreshControls.
    m_creepSheets = new QSpinBox(right);
    m_creepSheets->setObjectName(QStringLiteral("numberOfCreepSheetsField"));
    m_creepSheets->setRange(0, 99999);
    m_creepVerb = new QLabel(right);
    m_creepVerb->setObjectName(QStringLiteral("numberOfCreepSheetsStaticTextField"));
    // valueChanged also fires when code sets the value, which is why refreshControls blocks the
    // spin box's signals while it loads the number.
    connect(m_creepSheets, &QSpinBox::valueChanged, this, [this](int sheets) {
        m_form.creepSheets = unsigned(sheets);
        m_creepVerb->setText(creepVerb(m_form.creepSheets));
        markChange();
    });
    MetricsField *thickness = lengthField([this] { return m_form.creepThickness; },
                                          [this](double points) { m_form.creepThickness = points; }, &m_lengths);
    thickness->setObjectName(QStringLiteral("creepSheetsThicknessField"));
    slotForm->addRow(tr("Creep:"), row(right, {m_creepSheets, m_creepVerb, thickness}));
    slotForm->addRow(tr("Page border width:"), lengthField(&m_form.pageBorderWidth));
    slotForm->addRow(tr("Page border colour:"), colorButton(&m_form.pageBorderColor));
    slotForm->addRow(tr("Slot border width:"), lengthField(&m_form.slotBorderWidth));
    slotForm->addRow(tr("Slot border colour:"), colorButton(&m_form.slotBorderColor));
    slotForm->addRow(tr("Alignment in slot:"), popUp(&m_form.slotPageAlignment, OVContentAlignmentNames()));
    QComboBox *fit = popUp(&m_form.slotPageFit, OVSlotFitNames());
    fit->setObjectName(QStringLiteral("slotFitPopupButton"));
    slotForm->addRow(tr("Fit in slot:"), fit);
    // The first pass makes the horizontal field and the second the vertical one, so they sit at
    // indices 0 and 1 of m_slotFitPercentFields, as the row below expects.
    for (qreal &(QPointF::*axis)() : {&QPointF::rx, &QPointF::ry}) {
        auto *percent = new QDoubleSpinBox(right);
        // Set before valueChanged is connected: the minimum moves the box from its initial 0 to 1,
        // and that change would otherwise be written to the form as a factor of 0.01.
        percent->setRange(1, 10000);
        percent->setSuffix(QStringLiteral(" %"));
        m_refreshers << [this, percent, axis] {
            // The box rounds to two decimals. Without the blocker a factor of 0.33333, shown as
            // 33.33 %, would be written back as 0.3333 just by refreshing.
            const QSignalBlocker quiet(percent);
            percent->setValue((m_form.manualSlotFitScale.*axis)() * 100);
        };
        // The scale is kept as a factor and shown as a percentage.
        connect(percent, &QDoubleSpinBox::valueChanged, this, [this, axis](double value) {
            (m_form.manualSlotFitScale.*axis)() = value / 100;
            markChange();
        });
        m_slotFitPercentFields << percent;
    }
    slotForm->addRow(tr("Percentages:"), row(right, {m_slotFitPercentFields[0], m_slotFitPercentFields[1]}));
    slotForm->addRow(tr("Finishing marks line width:"), lengthField(&m_form.finishingMarksLineWidth));
    return page;
}

// Builds three columns: colours and tint bars, registration marks, then trim and bleed marks. The
// last two kinds have the same fields, so a table drives one loop for both.
QWidget *DocumentSettingsSheet::buildPaperTab()
{
    auto *page = new QWidget(m_tabs);
    auto *columns = new QHBoxLayout(page);
    auto *colours = new QWidget(page);
    auto *form = new QFormLayout(colours);
    columns->addWidget(colours, 0, Qt::AlignTop);
    form->addRow(tr("Paper colour:"), colorButton(&m_form.paperColor));
    form->addRow(tr("Bleed marks:"), colorButton(&m_form.bleedMarkColor));
    form->addRow(tr("Trim marks:"), colorButton(&m_form.trimMarkColor));
    form->addRow(tr("Registration marks:"), colorButton(&m_form.registrationMarkColor));
    for (QList<QColor> *bar : {&m_form.colorBarColors, &m_form.grayBarColors}) {
        auto *wells = new QWidget(colours);
        auto *grid = new QGridLayout(wells);
        grid->setContentsMargins(0, 0, 0, 0);
        // One button for each colour in the list, six to a row: index 7 lands in row 1, column 1.
        for (int index = 0; index < bar->size(); ++index) {
            QPushButton *well = colorButton(&(*bar)[index]);
            well->setIconSize(QSize(14, 14));
            grid->addWidget(well, index / 6, index % 6);
        }
        form->addRow(bar == &m_form.colorBarColors ? tr("Colour bar:") : tr("Gray bar:"), wells);
    }
    form->addRow(tr("Tint bar square:"), lengthField(&m_form.tintBarSquareSize));
    form->addRow(tr("Tint bar gap to marks:"), lengthField(&m_form.tintBarMarkGap));
    form->addRow(tr("Tint bar gap to page:"), lengthField(&m_form.tintBarPageGap));
    form->addRow(tr("Marks based on slots:"), popUp(&m_form.basesMarksOnSlotBounds, {tr("No"), tr("Yes")}));

    auto *registration = new QGroupBox(tr("Registration marks"), page);
    auto *marks = new QFormLayout(registration);
    // The position in this list is the bit number in drawnRegistrationMarks. Reordering the titles
    // would attach them to other marks.
    const QStringList positions{tr("Top left"),     tr("Top centre"),    tr("Top right"),   tr("Right top"),
                                tr("Right centre"), tr("Right bottom"),  tr("Bottom right"), tr("Bottom centre"),
                                tr("Bottom left"),  tr("Left bottom"),   tr("Left centre"), tr("Left top")};
    auto *boxes = new QWidget(registration);
    auto *grid = new QGridLayout(boxes);
    grid->setContentsMargins(0, 0, 0, 0);
    // Three boxes to a row: bit 4, "Right centre", lands in row 1, column 1.
    for (int bit = 0; bit < registrationMarkCount; ++bit)
        grid->addWidget(bitBox(&m_form.drawnRegistrationMarks, bit, positions.at(bit)), bit / 3, bit % 3);
    marks->addRow(boxes);
    marks->addRow(checkBox(&m_form.fillsRegistrationMarksInnerCircle, tr("Fill the inner circle")));
    marks->addRow(tr("Inner circle:"), lengthField(&m_form.registrationMarkInnerCircleDiameter));
    marks->addRow(tr("Outer circle:"), lengthField(&m_form.registrationMarkOuterCircleDiameter));
    marks->addRow(tr("Crosshair:"), lengthField(&m_form.registrationMarkCrosshairLength));
    marks->addRow(tr("Gap to page:"), lengthField(&m_form.registrationMarkPageGap));
    marks->addRow(tr("Gap to trim marks:"), lengthField(&m_form.registrationMarkTrimMarkGap));
    columns->addWidget(registration, 0, Qt::AlignTop);

    auto *trimAndBleed = new QWidget(page);
    auto *side = new QVBoxLayout(trimAndBleed);
    side->setContentsMargins(0, 0, 0, 0);
    // Where one kind of mark keeps its values in the form. lengths must follow the order of
    // lengthLabels, and boxes that of boxLabels, as the loops pair them by index.
    struct Marks
    {
        QString title;
        float *lengths[6];
        bool *boxes[3];
    };
    const Marks kinds[] = {
        {tr("Trim marks"),
         {&m_form.trimMarkHorizontalLength, &m_form.trimMarkVerticalLength, &m_form.trimMarkHorizontalGap,
          &m_form.trimMarkVerticalGap, &m_form.trimMarkHorizontalInset, &m_form.trimMarkVerticalInset},
         {&m_form.trimMarksManual, &m_form.drawsCenterTrimMarks, &m_form.forcesInnerTrimMarks}},
        {tr("Bleed marks"),
         {&m_form.bleedMarkHorizontalLength, &m_form.bleedMarkVerticalLength, &m_form.bleedMarkHorizontalGap,
          &m_form.bleedMarkVerticalGap, &m_form.bleedMarkHorizontalInset, &m_form.bleedMarkVerticalInset},
         {&m_form.bleedMarksManual, &m_form.drawsCenterBleedMarks, &m_form.forcesInnerBleedMarks}},
    };
    const QString lengthLabels[] = {tr("Length, horizontal:"), tr("Length, vertical:"), tr("Gap, horizontal:"),
                                    tr("Gap, vertical:"),      tr("Inset, horizontal:"), tr("Inset, vertical:")};
    const QString boxLabels[] = {tr("Placed by hand"), tr("Centre marks"), tr("Inner marks")};
    for (const Marks &kind : kinds) {
        auto *box = new QGroupBox(kind.title, trimAndBleed);
        auto *rows = new QFormLayout(box);
        for (int index = 0; index < 6; ++index) {
            // Copied out of the table because kinds is gone when this method returns. The
            // functions below capture this pointer, which leads into m_form, and not the table
            // entry.
            float *value = kind.lengths[index];
            // Insets may be negative: they have a formatter of their own.
            const bool inset = index >= 4;
            MetricsField *field = lengthField([value] { return double(*value); },
                                              [value](double points) { *value = float(points); },
                                              inset ? m_insetLengths : &m_lengths);
            // Inset fields must be listed, because their formatter is deleted and replaced on
            // every refresh.
            if (inset)
                m_insetFields << field;
            rows->addRow(lengthLabels[index], field);
        }
        for (int index = 0; index < 3; ++index)
            rows->addRow(checkBox(kind.boxes[index], boxLabels[index]));
        side->addWidget(box);
    }
    columns->addWidget(trimAndBleed, 0, Qt::AlignTop);
    return page;
}

// Builds the page label settings. Position and justification are stored as pop-up indices, so the
// order of those items is part of the stored value and must not change.
QWidget *DocumentSettingsSheet::buildLabelsTab()
{
    auto *page = new QWidget(m_tabs);
    auto *form = new QFormLayout(page);
    QComboBox *mode = popUp(&m_form.pageLabelMode, {tr("No Labels"), tr("At the Top"), tr("At the Bottom")});
    mode->setObjectName(QStringLiteral("pageLabelModePopupButton"));
    form->addRow(tr("Page labels:"), mode);
    // Shared by even and odd pages: 0 is left, 1 is right and 2 is centre.
    const QStringList justifications{tr("Left"), tr("Right"), tr("Centre")};
    form->addRow(tr("Even pages:"), popUp(&m_form.pageLabelEvenPageJustification, justifications));
    form->addRow(tr("Odd pages:"), popUp(&m_form.pageLabelOddPageJustification, justifications));
    MetricsField *horizontal = lengthField(&m_form.pageLabelHorizontalMargin);
    horizontal->setObjectName(QStringLiteral("pageLabelHorizMarginInputField"));
    MetricsField *vertical = lengthField(&m_form.pageLabelVerticalMargin);
    vertical->setObjectName(QStringLiteral("pageLabelVertMarginInputField"));
    form->addRow(tr("Horizontal margin:"), horizontal);
    form->addRow(tr("Vertical margin:"), vertical);
    auto *opacity = new QSpinBox(page);
    opacity->setObjectName(QStringLiteral("pageLabelOpacityInputField"));
    opacity->setRange(0, 100);
    opacity->setSuffix(QStringLiteral(" %"));
    // The form holds a factor from 0 to 1 and the box a whole percentage. A stored 0.456 shows as
    // 46 %, and with signals blocked it stays 0.456 until the user changes it.
    m_refreshers << [this, opacity] {
        const QSignalBlocker quiet(opacity);
        opacity->setValue(qRound(m_form.pageLabelOpacity * 100));
    };
    connect(opacity, &QSpinBox::valueChanged, this, [this](int percent) {
        m_form.pageLabelOpacity = float(percent) / 100;
        markChange();
    });
    form->addRow(tr("Opacity:"), opacity);
    // Only displays the font; it is changed through the button beside it. refreshFont fills both
    // this field and the sample below.
    m_fontName = new QLineEdit(page);
    m_fontName->setObjectName(QStringLiteral("fontSampleFontNameTextField"));
    m_fontName->setReadOnly(true);
    auto *choose = new QPushButton(tr("Font…"), page);
    choose->setObjectName(QStringLiteral("showFontsPanel"));
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &DocumentSettingsSheet::showFontsPanel);
    form->addRow(tr("Font:"), row(page, {m_fontName, choose}));
    m_fontSample = new QTextEdit(page);
    m_fontSample->setObjectName(QStringLiteral("fontSampleTextView"));
    m_fontSample->setPlainText(tr("Page 1 of 10"));
    m_fontSample->setMaximumHeight(60);
    m_fontSample->setReadOnly(true);
    form->addRow(m_fontSample);
    return page;
}

// Builds the password and permission controls. Both password fields are kept as members because
// refreshDependentControls enables them according to the check boxes.
QWidget *DocumentSettingsSheet::buildSecurityTab()
{
    auto *page = new QWidget(m_tabs);
    auto *form = new QFormLayout(page);
    QCheckBox *requireUser = checkBox(&m_form.requiresUserPassword, tr("Require a password to open"));
    requireUser->setObjectName(QStringLiteral("requireUserPasswordCheckBox"));
    form->addRow(requireUser);
    m_userPassword = textField(&m_form.userPassword, true);
    m_userPassword->setObjectName(QStringLiteral("userPasswordTextField"));
    form->addRow(tr("Open password:"), m_userPassword);
    QCheckBox *printing = checkBox(&m_form.disallowsPrinting, tr("Disallow printing"));
    printing->setObjectName(QStringLiteral("disallowsPrintingCheckBox"));
    QCheckBox *copying = checkBox(&m_form.disallowsCopying, tr("Disallow copying"));
    copying->setObjectName(QStringLiteral("disallowsCopyingCheckBox"));
    form->addRow(printing);
    form->addRow(copying);
    m_masterPassword = textField(&m_form.masterPassword, true);
    m_masterPassword->setObjectName(QStringLiteral("masterPasswordTextField"));
    form->addRow(tr("Owner password:"), m_masterPassword);
    return page;
}

// Short form for a float in m_form shown with the general formatter. The field works in double, so
// values are converted in both directions.
MetricsField *DocumentSettingsSheet::lengthField(float *value)
{
    return lengthField([value] { return double(*value); }, [value](double points) { *value = float(points); },
                       &m_lengths);
}

// Creates a length field from a pair of functions and registers it for refreshing. A field that is
// given m_sheetSizeLengths or m_insetLengths must also be added to the matching field list, or it
// would keep a deleted formatter after the next refresh.
MetricsField *DocumentSettingsSheet::lengthField(std::function<double()> read, std::function<void(double)> write,
                                                 OVMetricsFormatter *formatter)
{
    auto *field = new MetricsField(formatter, std::move(read), std::move(write), this);
    field->setMinimumWidth(70);
    connect(field, &MetricsField::edited, this, &DocumentSettingsSheet::markChange);
    m_refreshers << [field] { field->refresh(); };
    return field;
}

// Ties a line edit to a string in m_form. The field shows the string on refresh and writes each
// edit back at once; secret hides the characters typed.
QLineEdit *DocumentSettingsSheet::textField(QString *value, bool secret)
{
    auto *field = new QLineEdit(this);
    if (secret)
        field->setEchoMode(QLineEdit::Password);
    m_refreshers << [field, value] {
        const QSignalBlocker quiet(field);
        field->setText(*value);
    };
    // textEdited reports typing only, not setText, so loading the field does not count as a
    // change.
    connect(field, &QLineEdit::textEdited, this, [this, value](const QString &text) {
        *value = text;
        markChange();
    });
    return field;
}

// Ties a pop-up to an int in m_form that holds the chosen index. The items must therefore be
// listed in the order of the stored values.
QComboBox *DocumentSettingsSheet::popUp(int *value, const QStringList &items)
{
    auto *popUp = new QComboBox(this);
    popUp->addItems(items);
    m_refreshers << [popUp, value] {
        const QSignalBlocker quiet(popUp);
        popUp->setCurrentIndex(*value);
    };
    connect(popUp, &QComboBox::activated, this, [this, value](int index) {
        *value = index;
        markChange();
    });
    return popUp;
}

QCheckBox *DocumentSettingsSheet::checkBox(bool *value, const QString &title)
{
    auto *box = new QCheckBox(title, this);
    m_refreshers << [box, value] {
        const QSignalBlocker quiet(box);
        box->setChecked(*value);
    };
    // clicked is not emitted by setChecked, so only the user's own clicks mark the form as edited.
    connect(box, &QCheckBox::clicked, this, [this, value](bool on) {
        *value = on;
        markChange();
    });
    return box;
}

// Ties a check box to one bit of a mask that several boxes share. Turning it on or off leaves the
// other bits alone: clearing bit 2 in 7 gives 7 & ~4 = 3.
QCheckBox *DocumentSettingsSheet::bitBox(unsigned *mask, int bit, const QString &title)
{
    auto *box = new QCheckBox(title, this);
    box->setObjectName(QStringLiteral("registrationMarkCheckBox%1").arg(bit));
    m_refreshers << [box, mask, bit] {
        const QSignalBlocker quiet(box);
        box->setChecked(*mask & (1u << bit));
    };
    connect(box, &QCheckBox::clicked, this, [this, mask, bit](bool on) {
        *mask = on ? *mask | (1u << bit) : *mask & ~(1u << bit);
        markChange();
    });
    return box;
}

// Shows a colour as an icon and lets the user pick another, including its opacity.
QPushButton *DocumentSettingsSheet::colorButton(QColor *value)
{
    auto *button = new QPushButton(this);
    button->setAutoDefault(false);
    button->setIconSize(QSize(32, 16));
    m_refreshers << [button, value] { button->setIcon(swatch(*value)); };
    connect(button, &QPushButton::clicked, this, [this, button, value] {
        const QColor chosen = QColorDialog::getColor(*value, this, QString(), QColorDialog::ShowAlphaChannel);
        // A cancelled colour dialog returns an invalid colour, and the stored one is kept.
        if (!chosen.isValid())
            return;
        *value = chosen;
        // markChange does not run the refreshers, so the button's icon has to be updated here.
        button->setIcon(swatch(chosen));
        markChange();
    });
    return button;
}

// Records that the user changed something and updates the controls whose enabled state depends on
// the form. A handler must store its value first, because the states are worked out from m_form.
void DocumentSettingsSheet::markChange()
{
    // While refreshControls loads the controls, a signal that gets through is not an edit by the
    // user.
    if (m_filling)
        return;
    m_form.edited = true;
    refreshDependentControls();
}

// Builds the two formatters whose limits differ from the general one, in the unit m_lengths now
// uses. Every field that uses the old ones must be in one of the two lists, as it gets its new
// formatter here right after the old one is deleted.
void DocumentSettingsSheet::resetSpecialFormatters()
{
    const OVUnitType unit = m_lengths.defaultUnitType();
    const QString placeHolder = QStringLiteral("--");
    delete m_sheetSizeLengths;
    delete m_insetLengths;
    // The lower limit of 0.1 keeps a sheet size above zero. The inset formatter below has a
    // negative limit instead, since insets may point the other way.
    m_sheetSizeLengths = new OVMetricsFormatter(unit, 3, placeHolder, 0.1f, OVMetricsFormatter::largestValue, this);
    m_insetLengths = new OVMetricsFormatter(unit, 3, placeHolder, -999999.0f, OVMetricsFormatter::largestValue, this);
    for (MetricsField *field : std::as_const(m_sheetSizeFields))
        field->setFormatter(m_sheetSizeLengths);
    for (MetricsField *field : std::as_const(m_insetFields))
        field->setFormatter(m_insetLengths);
}

// Reads the document again and shows the result. Values changed in the form but not yet applied
// are replaced, while the edited flag survives, because it is saved before the form is
// overwritten.
void DocumentSettingsSheet::actualizeInterfaceItems()
{
    const bool edited = m_form.edited;
    m_form = DocumentSettingsForm::fromDocument(m_document);
    m_form.edited = edited;
    refreshControls();
}

// Loads every control from m_form, not from the document, so it can run at any time without losing
// what the user has entered.
void DocumentSettingsSheet::refreshControls()
{
    m_filling = true;
    // Comes before the refreshers, so that the length fields write their texts with the new
    // formatters.
    resetSpecialFormatters();
    for (const auto &refresh : std::as_const(m_refreshers))
        refresh();
    {
        // Making an item editable counts as a change to it. Without the blocker storeKeywords
        // would run for each row while the list is being filled.
        const QSignalBlocker quiet(m_keywords);
        m_keywords->clear();
        for (const QString &keyword : std::as_const(m_form.keywords))
            m_keywords->addItem(keyword);
        for (int index = 0; index < m_keywords->count(); ++index)
            m_keywords->item(index)->setFlags(m_keywords->item(index)->flags() | Qt::ItemIsEditable);
    }
    {
        const QSignalBlocker quiet(m_creepSheets);
        m_creepSheets->setValue(int(m_form.creepSheets));
    }
    m_creepVerb->setText(creepVerb(m_form.creepSheets));
    refreshPageSizing();
    refreshFixedPageSize();
    refreshFont();
    m_watermarksTab->refresh();
    // Called directly, since markChange does nothing while m_filling is set.
    refreshDependentControls();
    m_filling = false;
}

// Enables controls that matter only with certain choices: percentages for the percentage fit,
// width and height for a fixed sheet size, the open password when one is required, and the owner
// password when printing or copying is disallowed. Disabled fields keep their values in the form.
void DocumentSettingsSheet::refreshDependentControls()
{
    for (QWidget *field : std::as_const(m_slotFitPercentFields))
        field->setEnabled(m_form.slotPageFit == percentageSlotFit);
    for (QWidget *field : std::as_const(m_fixedSheetSizeFields))
        field->setEnabled(m_form.sheetSizeFixed != 0);
    m_userPassword->setEnabled(m_form.requiresUserPassword);
    m_masterPassword->setEnabled(m_form.disallowsPrinting || m_form.disallowsCopying);
}

// Sets the page sizing group from m_form and loads the alignments that fit the choice. Without
// page sizing everything but the mode is disabled. Unscaled contents get the full list,
// proportional scaling its own list, and free scaling none, which disables the pop-up.
void DocumentSettingsSheet::refreshPageSizing()
{
    const QSignalBlocker quietMode(m_pageSizingMode);
    const QSignalBlocker quietAlignment(m_alignment);
    m_pageSizingMode->setCurrentIndex(m_form.pageSizingMode);
    m_scale->setChecked(m_form.scaleContents);
    m_proportionate->setChecked(m_form.scaleProportionately);
    // The list is rebuilt on each call because an index means something different in each set of
    // names. Clearing it loses the selection, which the last line restores.
    m_alignment->clear();
    if (m_form.pageSizingMode == 0) {
        for (QWidget *control : {static_cast<QWidget *>(m_scale), static_cast<QWidget *>(m_proportionate),
                                 static_cast<QWidget *>(m_alignment)})
            control->setEnabled(false);
    } else {
        m_scale->setEnabled(true);
        m_proportionate->setEnabled(m_form.scaleContents);
        if (!m_form.scaleContents)
            m_alignment->addItems(OVContentAlignmentNames());
        else if (m_form.scaleProportionately)
            m_alignment->addItems(OVProportionalContentAlignmentNames());
        m_alignment->setEnabled(m_alignment->count() > 0);
    }
    // The alignment is passed through shownAlignment for the present mode and scaling, and the
    // result goes into the form as well, so that form and pop-up agree. This alone does not set
    // the edited flag.
    m_form.mediaBoxAlignment = DocumentSettingsForm::shownAlignment(
        m_form.pageSizingMode, m_form.scaleContents, m_form.scaleProportionately, m_form.mediaBoxAlignment);
    m_alignment->setCurrentIndex(m_form.mediaBoxAlignment);
}

void DocumentSettingsSheet::refreshFixedPageSize()
{
    const QSizeF size = m_form.fixedPageSize;
    // The label is empty unless the mode is the fixed size. All three texts go to one arg() call,
    // so a "%" followed by a digit in the paper name is not taken for a placeholder.
    m_fixedPageSize->setText(m_form.pageSizingMode == fixedPageSizeMode
                                 ? tr("%1 (%2 x %3)")
                                       .arg(m_form.paperName, m_lengths.stringForObjectValue(size.width()),
                                            m_lengths.stringForObjectValue(size.height()))
                                 : QString());
}

// Handles a choice in the mode pop-up. For a fixed size the page setup dialog comes first and the
// form is touched only after it was accepted, so cancelling leaves mode, size and name as they
// were.
void DocumentSettingsSheet::pageSizingModeChosen(int mode)
{
    if (mode == fixedPageSizeMode) {
        const std::optional<QPageLayout> layout = m_pageLayoutPanel(this);
        if (!layout) {
            // Cancelled: the pop-up shows the document's mode again.
            const QSignalBlocker quiet(m_pageSizingMode);
            m_pageSizingMode->setCurrentIndex(m_form.pageSizingMode);
            return;
        }
        // The whole page in points, margins included, and turned with the orientation: A4 gives
        // about 595 x 842 upright and 842 x 595 in landscape. The name taken below is that of the
        // paper alone.
        m_form.fixedPageSize = layout->fullRect(QPageLayout::Point).size();
        m_form.paperName = layout->pageSize().name();
    }
    m_form.pageSizingMode = mode;
    refreshPageSizing();
    refreshFixedPageSize();
    markChange();
}

// Shows the label font in two ways: the name in its own typeface at a constant 12 points, and the
// sample at the real size.
void DocumentSettingsSheet::refreshFont()
{
    QFont font(m_form.pageLabelFontName);
    // A font needs a size above zero, so 0 or less is shown as 12 points. The form keeps its
    // stored value.
    font.setPointSizeF(m_form.pageLabelFontSize > 0 ? m_form.pageLabelFontSize : 12);
    QFont shown = font;
    shown.setPointSizeF(12);
    m_fontName->setFont(shown);
    // The size always has two decimals, so 10.5 reads "10.50 Point".
    m_fontName->setText(tr("%1 %2 Point").arg(m_form.pageLabelFontName).arg(font.pointSizeF(), 0, 'f', 2));
    m_fontSample->setFont(font);
}

void DocumentSettingsSheet::showFontsPanel()
{
    QFont current(m_form.pageLabelFontName);
    current.setPointSizeF(m_form.pageLabelFontSize);
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, current, this, tr("Page Label Font"));
    if (!accepted)
        return;
    // Family and size are the only parts of the chosen font that the form stores.
    m_form.pageLabelFontName = font.family();
    m_form.pageLabelFontSize = float(font.pointSizeF());
    refreshFont();
    markChange();
}

// Takes the smallest margins the default printer allows and passes them on as sheet margins.
void DocumentSettingsSheet::takeMarginsFromPrinter()
{
    QPrinter printer(QPrinterInfo::defaultPrinter());
    const QSizeF paper = m_document.paperSize();
    // The smallest margins can depend on the paper, so the document's size is set before the
    // layout is read. With an empty size the printer keeps its own paper.
    if (!paper.isEmpty())
        printer.setPageSize(QPageSize(paper, QPageSize::Point));
    QPageLayout layout = printer.pageLayout();
    // Brings the layout's margins down to the printer's minimum, so that what remains outside them
    // is only what it cannot print.
    layout.setMargins(layout.minimumMargins());
    takeMarginsFromPageLayout(layout);
}

// Uses the area a layout cannot print on as the margins of odd and even sheets alike.
void DocumentSettingsSheet::takeMarginsFromPageLayout(const QPageLayout &layout)
{
    m_form.sheetMarginsOdd = SheetMargins::unprintableAreaOf(layout).storedRect();
    m_form.sheetMarginsEven = m_form.sheetMarginsOdd;
    // The margin fields show a new value only when refreshed. The change is marked afterwards,
    // because markChange is ignored during the refresh.
    refreshControls();
    markChange();
}

// Widens the odd and even margins by the room a trim mark takes up, its gap plus its length: a gap
// of 6 and a length of 18 add 24. It starts from the margins now in the form, so pressing the
// button again adds the room again.
void DocumentSettingsSheet::addPageMarkSpace()
{
    const PDFOrvelDocumentSettings &settings = m_document.settings();
    const double horizontal = settings.trimMarkHorizontalGap + settings.trimMarkHorizontalLength;
    const double vertical = settings.trimMarkVerticalGap + settings.trimMarkVerticalLength;
    for (QRectF *stored : {&m_form.sheetMarginsOdd, &m_form.sheetMarginsEven})
        *stored = SheetMargins::fromStoredRect(*stored).widenedBy(horizontal, vertical).storedRect();
    refreshControls();
    markChange();
}

// Ends the dialog in a fixed order: commit the field being typed in, stop listening for unit
// changes, apply or cancel the edits, redraw, close. The commit must precede cascadeChanges, or
// the last typed value would be missing from m_form.
void DocumentSettingsSheet::endSession(bool ok)
{
    // Taking the focus from a field commits what was typed in it.
    setFocus();
    m_unitsChanged.reset();
    if (ok)
        cascadeChanges(m_form, m_document, m_watermarkEdits.get());
    else
        m_watermarkEdits->cancel();
    // Wanted after Cancel too, since the watermark edits have just been cancelled.
    m_document.setEditingViewNeedsDisplay();
    done(ok ? QDialog::Accepted : QDialog::Rejected);
}

// Size of the window when it shows the given tab: the page's size hint plus the frame, so a hint
// of 400 x 300 gives 456 x 388. An index without a page gives the present size, which means no
// change.
QSize DocumentSettingsSheet::targetSizeForTab(int index) const
{
    QWidget *tab = m_tabs->widget(index);
    return tab ? withAllTabTitles(tab->sizeHint() + tabFrame) : size();
}

QSize DocumentSettingsSheet::initialSize() const
{
    return withAllTabTitles(m_tabs->widget(InfoTab)->sizeHint() + firstOpenFrame);
}

// Widens a size so that all tab titles fit beside each other. With a tab bar 500 wide the result
// is at least 556 wide; the 0 leaves the height as it is.
QSize DocumentSettingsSheet::withAllTabTitles(const QSize &size) const
{
    return size.expandedTo(QSize(m_tabs->tabBar()->sizeHint().width() + tabFrame.width(), 0));
}

// Fits the window to the current tab, at once while it is hidden and as an animation once it is
// visible.
void DocumentSettingsSheet::animateToSelectedTab()
{
    // Only the tab showing decides the window's smallest size.
    for (int index = 0; index < m_tabs->count(); ++index) {
        // A page with the Ignored policy does not count in the tab widget's size. Without this the
        // largest page would keep the window from shrinking for a smaller one.
        const QSizePolicy::Policy policy =
            index == m_tabs->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        m_tabs->widget(index)->setSizePolicy(policy, policy);
    }
    const QSize target = targetSizeForTab(m_tabs->currentIndex());
    if (target.isEmpty())
        return;
    // The top edge and the horizontal centre stay where they are.
    const QRect current = geometry();
    // With a window at x = 100 and 600 wide, the centre is 399, and a target 456 wide starts at
    // 399 - 228 = 171.
    QRect wanted(QPoint(current.center().x() - target.width() / 2, current.top()), target);
    // This is the case in the constructor, where there is nothing on screen to animate.
    if (!isVisible()) {
        setGeometry(wanted);
        return;
    }
    // No start value is set, so the movement begins at the window's present geometry.
    auto *animation = new QPropertyAnimation(this, "geometry", this);
    animation->setDuration(tabAnimationMilliseconds);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->setEndValue(wanted);
    // Each tab change creates an animation, and this removes it when it has finished. Otherwise
    // they would pile up as children of the sheet until it is destroyed.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

#include "moc_DocumentSettingsSheet.cpp"
