/*
 * Builds the contents of the tabs and ties the controls to the edited template, mostly through
 * pairs of functions that read and write one value. Those functions hold the editor, not the
 * template, so another template can be shown without building the controls again. Where one
 * setting decides how another control behaves, a function added to m_refreshers applies it at the
 * next refresh. The formatters must exist before a tab that uses them is made, because their
 * pointers are passed on here. Several methods also fill members, such as the margin field lists
 * and the creep model, that the rest of the class works with.
 */
#include "imposition/editor/OVImpositionTemplateControls.h"

#include "foundation/OVMetricsFormatter.h"
#include "imposition/OVImpositionTemplate.h"
#include "imposition/editor/OVImpositionBoxes.h"
#include "imposition/editor/OVPageSequenceGrid.h"
#include "imposition/editor/OVSlotCreepFactorModel.h"
#include "platform/ui/ColorWellButton.h"
#include "platform/ui/MetricsField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The cast is there because spin boxes take their limits as int.
constexpr int maximumGrid = int(OVImpositionTemplate::MaximumGridDimension);
// The upper limit of the content scaling fields: 100000 % is stored as a factor of 1000.
constexpr int maximumPercent = 100000;

// Puts the widgets side by side, in the order given. The row has no parent yet; whoever adds it to
// a layout gives it one. The widgets become children of the row and are deleted with it. Zero
// margins keep the row level with plain fields in a form.
QWidget *rowOf(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return row;
}

// Has no parent either, so the result has to go into a layout or a row.
QLabel *label(const QString &text)
{
    return new QLabel(text);
}

// A size a template has not set is (-1, -1): it shows, and is kept, as 0.
double sideOf(const QSizeF &size, bool width)
{
    return qMax(0.0, width ? size.width() : size.height());
}

// Replaces one side and passes the other through sideOf, so a side that was never set turns from
// -1 into 0 at the first edit. Setting the width of (-1, -1) to 200 gives (200, 0), not (200, -1).
QSizeF withSide(const QSizeF &size, bool width, double value)
{
    return width ? QSizeF(value, sideOf(size, false)) : QSizeF(sideOf(size, true), value);
}

// Margins held in a rectangle: left x, top height, right width, bottom y.
enum class Margin { Left, Top, Right, Bottom };
// The order here is the order of the fields on screen and in the lists of margin fields. The names
// become part of the fields' object names.
const std::pair<Margin, const char *> margins[] = {
    {Margin::Left, "Left"}, {Margin::Top, "Top"}, {Margin::Right, "Right"}, {Margin::Bottom, "Bottom"}};

// The counterpart of setMargin: both must keep to the same mapping, or a margin would be read from
// another place than it was written to.
qreal marginOf(const QRectF &rect, Margin margin)
{
    switch (margin) {
    case Margin::Left: return rect.x();
    case Margin::Top: return rect.height();
    case Margin::Right: return rect.width();
    case Margin::Bottom: return rect.y();
    }
    // The four cases above all return; this gives the function a result for a value outside the
    // enumeration.
    return 0;
}

// The four margins are independent numbers: QRectF's setters of an edge
// would move another with it.
void setMargin(QRectF &rect, Margin margin, qreal value)
{
    // Takes all four numbers out, replaces one and builds the rectangle anew. With (10, 20, 30,
    // 40), setting Top to 5 gives (10, 20, 30, 5). QRectF::setLeft(15) on the same rectangle would
    // also cut the width, here the right margin, from 30 to 25.
    qreal left = rect.x(), bottom = rect.y(), right = rect.width(), top = rect.height();
    switch (margin) {
    case Margin::Left: left = value; break;
    case Margin::Top: top = value; break;
    case Margin::Right: right = value; break;
    case Margin::Bottom: bottom = value; break;
    }
    rect = QRectF(left, bottom, right, top);
}

} // namespace

// Makes the form for the grid, groups, slots and content fit. Two settings govern other fields
// here: the slot size mode enables the fixed size fields, and the content fit enables the scaling
// fields.
QWidget *OVImpositionTemplateControls::makeLayoutTab()
{
    auto *tab = new QWidget;
    auto *form = new QFormLayout(tab);
    QSpinBox *rows = countBox(QStringLiteral("rowsField"), 1, maximumGrid, [this] { return m_template->rows(); },
                              [this](unsigned value) { m_template->setRows(value); });
    QSpinBox *columns = countBox(QStringLiteral("columnsField"), 1, maximumGrid,
                                 [this] { return m_template->columns(); },
                                 [this](unsigned value) { m_template->setColumns(value); });
    // As many as fit on the sheet is for step-and-repeat templates alone.
    m_refreshers.push_back([this, rows, columns] {
        // A spin box shows its special text in place of its minimum. With step and repeat the
        // minimum is 0, so 0 reads "As many as fit". Otherwise the minimum is 1 and the text has
        // to be cleared, or a plain 1 would show that text.
        const int minimum = m_template->isStepAndRepeat() ? 0 : 1;
        rows->setMinimum(minimum);
        columns->setMinimum(minimum);
        rows->setSpecialValueText(minimum == 0 ? tr("As many as fit") : QString());
        columns->setSpecialValueText(minimum == 0 ? tr("As many as fit") : QString());
    });
    form->addRow(tr("Rows, columns:"), rowOf({rows, columns}));
    QSpinBox *signature = countBox(
        QStringLiteral("sheetsPerSignatureField"), 0, int(OVImpositionTemplate::MaximumSheetsPerSignature),
        [this] { return m_template->settings.suggestedSheetsPerSignature; },
        [this](unsigned value) { m_template->settings.suggestedSheetsPerSignature = value; });
    // The minimum is 0, so the text stands for 0 and larger numbers show as they are.
    signature->setSpecialValueText(tr("From the page count"));
    form->addRow(tr("Sheets per signature:"), signature);
    form->addRow(tr("Flip:"),
                 rowOf({flagBox(QStringLiteral("flipOddRowsCheckBox"), tr("Odd rows"), {OVImpositionFlag::flipsOddRows}),
                        flagBox(QStringLiteral("flipEvenRowsCheckBox"), tr("Even rows"), {OVImpositionFlag::flipsEvenRows}),
                        flagBox(QStringLiteral("flipOddColumnsCheckBox"), tr("Odd columns"),
                                {OVImpositionFlag::flipsOddColumns}),
                        flagBox(QStringLiteral("flipEvenColumnsCheckBox"), tr("Even columns"),
                                {OVImpositionFlag::flipsEvenColumns})}));
    // The horizontal field holds the grouping of columns and the vertical one that of rows; the
    // gutters below follow the same order.
    form->addRow(tr("Group columns, rows by:"),
                 rowOf({countBox(QStringLiteral("horizontalGroupsField"), 0, maximumGrid,
                                 [this] { return m_template->settings.columnGroupingBy; },
                                 [this](unsigned value) { m_template->settings.columnGroupingBy = value; }),
                        countBox(QStringLiteral("verticalGroupsField"), 0, maximumGrid,
                                 [this] { return m_template->settings.rowGroupingBy; },
                                 [this](unsigned value) { m_template->settings.rowGroupingBy = value; })}));
    // The fields work in double, but the gutters are narrowed to float when written, so 0.1 is
    // read back as about 0.1000000015. Don't compare them for equality with the number typed.
    form->addRow(tr("Gutters between groups:"),
                 rowOf({lengthField(QStringLiteral("horizontalGutterField"), m_lengthFormatter,
                                    [this] { return m_template->settings.horizontalInterGroupGutter; },
                                    [this](double value) { m_template->settings.horizontalInterGroupGutter = float(value); }),
                        lengthField(QStringLiteral("verticalGutterField"), m_lengthFormatter,
                                    [this] { return m_template->settings.verticalInterGroupGutter; },
                                    [this](double value) { m_template->settings.verticalInterGroupGutter = float(value); })}));
    // The number beside a title is the value kept in the template. The fixed size must stay 1,
    // because the refresher at the end of this method tests for that number.
    form->addRow(tr("Slot size:"),
                 choiceBox(QStringLiteral("slotSizePopUp"),
                           {{tr("Divide the sheet"), 0}, {tr("Fixed size"), 1}, {tr("Page size, scaled to fit"), 2},
                            {tr("Page size"), 3}},
                           [this] { return m_template->settings.slotSizeMode; },
                           [this](int value) { m_template->settings.slotSizeMode = value; }));
    // Makes the field for one side of the fixed slot size; the flag picks width or height for
    // reading and writing alike. These fields use the slot formatter, not the one for general
    // lengths.
    const auto slotSizeField = [this](const char *name, bool width) {
        return lengthField(
            QString::fromLatin1(name), m_slotFormatter,
            [this, width] { return sideOf(m_template->settings.fixedSlotSize, width); },
            [this, width](double value) {
                // Both sides live in one QSizeF, so the current size is read again and only the
                // chosen side replaced. A size remembered from when the field was made would undo
                // edits of the other side.
                m_template->settings.fixedSlotSize = withSide(m_template->settings.fixedSlotSize, width, value);
            });
    };
    MetricsField *slotWidth = slotSizeField("slotWidthField", true);
    MetricsField *slotHeight = slotSizeField("slotHeightField", false);
    form->addRow(tr("Fixed slot width, height:"), rowOf({slotWidth, slotHeight}));
    form->addRow(tr("Page in slot:"),
                 choiceBox(QStringLiteral("alignmentPopUp"),
                           {{tr("Not aligned"), 0}, {tr("Top left"), 1}, {tr("Left"), 2}, {tr("Bottom left"), 3},
                            {tr("Top"), 4}, {tr("Centre"), 5}, {tr("Bottom"), 6}, {tr("Top right"), 7},
                            {tr("Right"), 8}, {tr("Bottom right"), 9}},
                           [this] { return m_template->settings.alignmentWithinSlot; },
                           [this](int value) { m_template->settings.alignmentWithinSlot = value; }));
    // Choice 5, scaling by hand, is tested again below, where it enables the two percentage
    // fields.
    form->addRow(tr("Fit content:"),
                 choiceBox(QStringLiteral("contentFitPopUp"),
                           {{tr("None"), 0}, {tr("Proportionally"), 1}, {tr("Stretched"), 2}, {tr("To the width"), 3},
                            {tr("To the height"), 4}, {tr("Scaled by hand"), 5}},
                           [this] { return m_template->settings.contentFit; },
                           [this](int value) { m_template->settings.contentFit = value; }));
    QList<QDoubleSpinBox *> scaling;
    for (const char *name : {"horizontalContentScalingField", "verticalContentScalingField"}) {
        // The list is empty in the first pass and holds one field in the second, so the first name
        // is the horizontal field and the second the vertical one. Changing the order of the names
        // would swap them.
        const bool horizontal = scaling.isEmpty();
        auto *field = new QDoubleSpinBox;
        field->setObjectName(QString::fromLatin1(name));
        // The fields show percentages while the template holds factors: 1.5 shows as 150.0 %. A
        // factor below 0.01 shows as 1 %, the lowest value of the range.
        field->setRange(1, maximumPercent);
        field->setDecimals(1);
        field->setSuffix(QStringLiteral(" %"));
        // Without this, typing 150 would write 1 %, 15 % and 150 % in turn; now the value arrives
        // once, when the entry is finished.
        field->setKeyboardTracking(false);
        m_refreshers.push_back([this, field, horizontal] {
            const QPointF factors = m_template->settings.contentScaling;
            // Setting the value emits valueChanged just as typing does, so the handler below also
            // runs during a refresh.
            field->setValue((horizontal ? factors.x() : factors.y()) * 100);
            field->setEnabled(m_template->settings.contentFit == 5);
        });
        connect(field, &QDoubleSpinBox::valueChanged, this, [this, horizontal](double percent) {
            // Stops a refresh from writing back what it shows. A factor of 0.33333 shows as 33.3
            // %, and without this test it would become 0.333 merely by being displayed. The test
            // also covers the case of no template.
            if (!editable())
                return;
            // The reference leads into the template's own settings, and rx() or ry() changes one
            // factor in place, leaving the other as it was.
            QPointF &factors = m_template->settings.contentScaling;
            (horizontal ? factors.rx() : factors.ry()) = percent / 100;
        });
        // Besides keeping the field for the row below, this is what makes the next pass the
        // vertical one.
        scaling.append(field);
    }
    form->addRow(tr("Scale content horizontally, vertically:"), rowOf({scaling[0], scaling[1]}));
    // Disabling the fields leaves the stored size alone, so a fixed size is still there when the
    // mode goes back to 1.
    m_refreshers.push_back([this, slotWidth, slotHeight] {
        const bool fixed = m_template->settings.slotSizeMode == 1;
        slotWidth->setEnabled(fixed);
        slotHeight->setEnabled(fixed);
    });
    return tab;
}

// Offers the two ways to distribute pages as pages of one stack: sequence grids for both sides, or
// the list of rules. The check box above the stack sets the flag that tells them apart.
QWidget *OVImpositionTemplateControls::makePagesTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(flagBox(QStringLiteral("stepRepeatCheckBox"), tr("Step and repeat: lay pages out by rules"),
                              {OVImpositionFlag::stepAndRepeat}));
    // The constructor's argument is false for the front side and true for the back.
    m_frontSequence = new OVPageSequenceGrid(false);
    m_frontSequence->setObjectName(QStringLiteral("frontSidePageSequenceGrid"));
    m_backSequence = new OVPageSequenceGrid(true);
    m_backSequence->setObjectName(QStringLiteral("backSidePageSequenceGrid"));
    for (OVPageSequenceGrid *grid : {m_frontSequence, m_backSequence})
        connect(grid, &OVPageSequenceGrid::sequenceEdited, this, [this] {
            // The creep factors are loaded again after a sequence edit, for the side now being
            // edited. m_creepFactors is looked up when the signal arrives, not here, so this tab
            // may be built before the creep tab. No sequence may be edited before makeCreepTab has
            // set it.
            m_creepFactors->setTemplate(m_template, m_sheetSideEdited != 0);
        });
    auto *sequences = new QWidget;
    auto *grids = new QGridLayout(sequences);
    grids->setContentsMargins(0, 0, 0, 0);
    grids->addWidget(label(tr("Front side: the n-th page of the sheet's group in each slot, 0 for none")), 0, 0);
    grids->addWidget(m_frontSequence, 1, 0);
    grids->addWidget(label(tr("Back side")), 2, 0);
    grids->addWidget(m_backSequence, 3, 0);
    m_pageDistribution = new QStackedWidget;
    m_pageDistribution->setObjectName(QStringLiteral("pageDistribution"));
    // The order of these two calls sets the stack's indexes: the sequences are 0 and the rules 1.
    m_pageDistribution->addWidget(sequences);
    m_pageDistribution->addWidget(makeRulesPage());
    layout->addWidget(m_pageDistribution, 1);
    return tab;
}

// Makes the second page of the stack: the rule list, the two flags that concern it, and the
// buttons for adding and removing rules.
QWidget *OVImpositionTemplateControls::makeRulesPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_rules = new QListWidget;
    m_rules->setObjectName(QStringLiteral("stepRepeatRuleList"));
    auto *add = new QPushButton(tr("Add Rule"));
    add->setObjectName(QStringLiteral("stepRepeatAddRowButton"));
    auto *remove = new QPushButton(tr("Remove Rule"));
    remove->setObjectName(QStringLiteral("stepRepeatRemoveRowButton"));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter pressed in some
    // field could then add or remove a rule.
    for (QPushButton *button : {add, remove})
        button->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &OVImpositionTemplateControls::addRule);
    connect(remove, &QPushButton::clicked, this, &OVImpositionTemplateControls::removeRule);
    layout->addWidget(m_rules, 1);
    layout->addWidget(flagBox(QStringLiteral("sheetBreakForEachRuleCheckBox"), tr("Each rule starts a new sheet"),
                              {OVImpositionFlag::sheetBreakForEachRule}));
    layout->addWidget(flagBox(QStringLiteral("centerContentsCheckBox"),
                              tr("Centre the filled slots within the sheet margins"),
                              {OVImpositionFlag::centersContentsWithinSheetMargins}));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addLayout(buttons);
    return page;
}

// Makes the form for the sheet: its size, where 0 leaves it to the document, and separate margins
// for odd and even sheets.
QWidget *OVImpositionTemplateControls::makeSheetTab()
{
    auto *tab = new QWidget;
    auto *form = new QFormLayout(tab);
    const auto sheetSizeField = [this](const char *name, bool width) {
        MetricsField *field = lengthField(
            QString::fromLatin1(name), m_lengthFormatter,
            [this, width] { return sideOf(m_template->settings.sheetSize, width); },
            [this, width](double value) {
                m_template->settings.sheetSize = withSide(m_template->settings.sheetSize, width, value);
            });
        // A change of the sheet size has all controls read the template again, unlike the slot
        // size fields, which have no such connection.
        connect(field, &MetricsField::edited, this, &OVImpositionTemplateControls::adjustControlsToTemplate);
        return field;
    };
    form->addRow(tr("Sheet width, height (0 for the document's):"),
                 rowOf({sheetSizeField("sheetWidthField", true), sheetSizeField("sheetHeightField", false)}));
    // Odd must come before even: marginsRow appends to one shared list, and the order of these
    // calls decides which fields come first.
    form->addRow(tr("Odd sheet margins (left, top, right, bottom):"), marginsRow(false));
    form->addRow(tr("Even sheet margins (left, top, right, bottom):"), marginsRow(true));
    return tab;
}

QWidget *OVImpositionTemplateControls::marginsRow(bool even)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Picks the rectangle anew at each call, so the fields follow m_template when it changes. It
    // must not be called without a template. The return type is spelled out because the lambda
    // would otherwise return a copy, which setMargin could not change.
    const auto sheetMargins = [this, even]() -> QRectF & {
        return even ? m_template->settings.sheetMarginsEven : m_template->settings.sheetMarginsOdd;
    };
    for (const auto &[margin, name] : margins) {
        MetricsField *field = lengthField(
            QStringLiteral("%1SheetMargin%2Field").arg(even ? QStringLiteral("even") : QStringLiteral("odd"),
                                                       QString::fromLatin1(name)),
            m_lengthFormatter, [sheetMargins, margin] { return marginOf(sheetMargins(), margin); },
            [sheetMargins, margin](double value) { setMargin(sheetMargins(), margin, value); });
        // After both rows are made the list holds eight fields: odd left, top, right, bottom at 0
        // to 3, then the even ones at 4 to 7. Index 6 is the right margin of even sheets.
        m_sheetMarginFields.push_back(field);
        layout->addWidget(field);
    }
    return row;
}

QWidget *OVImpositionTemplateControls::makeBoxesTab()
{
    auto *tab = new QWidget;
    auto *form = new QFormLayout(tab);
    // The position in this list is the box number handed to boxRow, so it must match the order of
    // the names there and of the arrays of box types and bounds.
    const QString titles[] = {tr("Crop box:"), tr("Bleed box:"), tr("Trim box:"), tr("Art box:")};
    for (int box = 0; box < 4; ++box)
        form->addRow(titles[box], boxRow(box));
    form->addRow(label(tr("Margins: left, top, right, bottom; used when the box is set by hand.")));
    form->addRow(tr("Sheet boxes to show:"),
                 rowOf({flagBox(QStringLiteral("sheetMediaBoxCheckBox"), tr("Media"), {OVImpositionFlag::drawsMediaBox}),
                        flagBox(QStringLiteral("sheetCropBoxCheckBox"), tr("Crop"), {OVImpositionFlag::drawsCropBox}),
                        flagBox(QStringLiteral("sheetBleedBoxCheckBox"), tr("Bleed"), {OVImpositionFlag::drawsBleedBox}),
                        flagBox(QStringLiteral("sheetTrimBoxCheckBox"), tr("Trim"), {OVImpositionFlag::drawsTrimBox}),
                        flagBox(QStringLiteral("sheetArtBoxCheckBox"), tr("Art"), {OVImpositionFlag::drawsArtBox})}));
    // The numbering differs from that of the rows above, since the media box comes first: trim is
    // box 2 there but is stored as 3 here.
    form->addRow(tr("Draw pages in:"),
                 choiceBox(QStringLiteral("displayBoxForDrawingPopUp"),
                           {{tr("The document's display box"), OVImpositionSettings::DocumentDisplayBox},
                            {tr("Media box"), 0}, {tr("Crop box"), 1}, {tr("Bleed box"), 2}, {tr("Trim box"), 3},
                            {tr("Art box"), 4}},
                           [this] { return m_template->settings.displayBoxForDrawingPages; },
                           [this](int value) { m_template->settings.displayBoxForDrawingPages = value; }));
    return tab;
}

// The box must be 0 to 3: it indexes the names, the arrays of members and m_boxFields without a
// check.
QWidget *OVImpositionTemplateControls::boxRow(int box)
{
    static const char *const names[] = {"crop", "bleed", "trim", "art"};
    const QString prefix = QString::fromLatin1(names[box]);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // OVImpositionBoxTypes holds pointers to members of the settings. The index is applied first,
    // then the chosen member is read or written, so one piece of code serves all four boxes.
    layout->addWidget(choiceBox(prefix + QStringLiteral("BoxTypePopUp"),
                                {{tr("None"), 0}, {tr("From the pages"), 1}, {tr("By hand"), OVImpositionManualBox}},
                                [this, box] { return m_template->settings.*OVImpositionBoxTypes[box]; },
                                [this, box](int value) { m_template->settings.*OVImpositionBoxTypes[box] = value; }));
    for (const auto &[margin, name] : margins) {
        MetricsField *field = lengthField(
            prefix + QStringLiteral("BoxMargin%1Field").arg(QString::fromLatin1(name)), m_lengthFormatter,
            [this, box, margin] { return marginOf(m_template->settings.*OVImpositionBoxBounds[box], margin); },
            [this, box, margin](double value) { setMargin(m_template->settings.*OVImpositionBoxBounds[box], margin, value); });
        // Fields are added as left, top, right, bottom, so m_boxFields[2][1] is the top margin of
        // the trim box.
        m_boxFields[box].push_back(field);
        layout->addWidget(field);
    }
    return row;
}

// Makes the form for marks, bars and frames. Most rows are plain flags; the two frame rows also
// have a line width and a colour and come from one shared lambda.
QWidget *OVImpositionTemplateControls::makeMarksTab()
{
    auto *tab = new QWidget;
    auto *form = new QFormLayout(tab);
    form->addRow(tr("Marks:"),
                 rowOf({flagBox(QStringLiteral("drawTrimMarksCheckBox"), tr("Trim"), {OVImpositionFlag::drawsTrimMarks}),
                        flagBox(QStringLiteral("drawBleedMarksCheckBox"), tr("Bleed"), {OVImpositionFlag::drawsBleedMarks}),
                        flagBox(QStringLiteral("drawRegistrationMarksCheckBox"), tr("Registration"),
                                {OVImpositionFlag::drawsRegistrationMarks})}));
    form->addRow(tr("Bars:"),
                 rowOf({flagBox(QStringLiteral("drawColorBarCheckBox"), tr("Colour bar"), {OVImpositionFlag::drawsColorBar}),
                        flagBox(QStringLiteral("drawGrayBarCheckBox"), tr("Gray bar"), {OVImpositionFlag::drawsGrayBar}),
                        flagBox(QStringLiteral("drawPlateIdentifierCheckBox"), tr("Plate identifiers (C M Y K)"),
                                {OVImpositionFlag::drawsCMYKPlateIdentifier})}));
    form->addRow(flagBox(QStringLiteral("marksOnSlotBoundsCheckBox"), tr("Place marks around the slots, not the pages"),
                         {OVImpositionFlag::basesMarksOnSlotBounds}));
    form->addRow(flagBox(QStringLiteral("deriveMarksFromPagesCheckBox"), tr("Take marks from the pages' boxes"),
                         {OVImpositionFlag::derivesMarksFromSourcePages}));
    // One check box stands for two flags, bleed and trim, so this tab cannot set them apart. The
    // centre marks below work the same way.
    form->addRow(flagBox(QStringLiteral("forceInnerMarksCheckBox"), tr("Marks between slots too"),
                         {OVImpositionFlag::forcesInnerBleedMarks, OVImpositionFlag::forcesInnerTrimMarks}));
    form->addRow(flagBox(QStringLiteral("drawCenterMarksCheckBox"), tr("Centre marks"),
                         {OVImpositionFlag::drawsCenterBleedMarks, OVImpositionFlag::drawsCenterTrimMarks}));
    // The pointers to members let one lambda serve page and slot frames. The line width belongs to
    // the settings, but the colour belongs to the template itself, hence the two different pointer
    // types.
    const auto frameRow = [this](const QString &prefix, OVImpositionFlag flag, const QString &title,
                                 float OVImpositionSettings::*width, std::optional<QColor> OVImpositionTemplate::*color) {
        // These functions test for a template themselves, so the well can be asked for its colour
        // when none is shown. A colour that was never set shows as black without being stored; it
        // is set once the user chooses one.
        auto *colorWell = new ColorWellButton(
            [this, color] { return m_template ? (*m_template.*color).value_or(Qt::black) : QColor(Qt::black); },
            [this, color](const QColor &chosen) {
                if (m_template)
                    *m_template.*color = chosen;
            });
        colorWell->setObjectName(prefix + QStringLiteral("BorderColorWell"));
        // The well gets its colour through its own read function, so a refresh just has to tell it
        // to ask again.
        m_refreshers.push_back([colorWell] { colorWell->refresh(); });
        return rowOf({flagBox(prefix + QStringLiteral("FrameCheckBox"), title, {flag}), label(tr("Line width:")),
                      lengthField(prefix + QStringLiteral("BorderLineWidthField"), m_lengthFormatter,
                                  [this, width] { return m_template->settings.*width; },
                                  [this, width](double value) { m_template->settings.*width = float(value); }),
                      colorWell});
    };
    // The prefix "page" gives the object names pageFrameCheckBox, pageBorderLineWidthField and
    // pageBorderColorWell.
    form->addRow(frameRow(QStringLiteral("page"), OVImpositionFlag::framesPages, tr("Frame pages"),
                          &OVImpositionSettings::pageFrameThickness, &OVImpositionTemplate::pageFrameColor));
    form->addRow(frameRow(QStringLiteral("slot"), OVImpositionFlag::framesSlots, tr("Frame slots"),
                          &OVImpositionSettings::slotFrameThickness, &OVImpositionTemplate::slotFrameColor));
    return tab;
}

// Makes the stack size and thickness controls and, below them, the table of factors for one sheet
// side. The first two do not write to the template directly: their changes go to setCreep.
QWidget *OVImpositionTemplateControls::makeCreepTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    m_creepStackSize = new QSpinBox;
    m_creepStackSize->setObjectName(QStringLiteral("creepStackSizeField"));
    m_creepStackSize->setRange(0, 100000);
    // setCreep then runs once for a finished entry, not at each digit.
    m_creepStackSize->setKeyboardTracking(false);
    m_creepStatic = new QLabel;
    m_creepStatic->setObjectName(QStringLiteral("creepStaticLabel"));
    // Made directly and not with lengthField because the thickness is a member of this class, not
    // a value of the template.
    m_creepThicknessField = new MetricsField(
        m_thicknessFormatter, [this] { return m_creepStackThickness; },
        [this](double thickness) { m_creepStackThickness = thickness; });
    m_creepThicknessField->setObjectName(QStringLiteral("creepStackThicknessField"));
    // valueChanged also comes when code sets the value, so setCreep can run without the user
    // having typed anything.
    connect(m_creepStackSize, &QSpinBox::valueChanged, this, &OVImpositionTemplateControls::setCreep);
    connect(m_creepThicknessField, &MetricsField::edited, this, &OVImpositionTemplateControls::setCreep);
    layout->addWidget(rowOf({m_creepStackSize, m_creepStatic, m_creepThicknessField, label(tr("thick"))}));
    layout->addWidget(label(tr("0 sheets: the document's creep amount is used.")));

    auto *side = new QComboBox;
    side->setObjectName(QStringLiteral("creepSidePopUp"));
    side->addItems({tr("Front side"), tr("Back side")});
    // activated comes from the user's choice alone, not from setting the index in code. The index
    // passes straight through as the side, 0 for front and 1 for back, so the order of the items
    // matters.
    connect(side, &QComboBox::activated, this, &OVImpositionTemplateControls::setSheetSideEdited);
    layout->addWidget(rowOf({label(tr("Creep of each slot, in sheet thicknesses (horizontal, vertical):")), side}));
    // The editor owns the model, as a view does not take over the model it is given. From here on
    // the handler of sequence edits has a model to load.
    m_creepFactors = new OVSlotCreepFactorModel(this);
    auto *factors = new QTableView;
    factors->setObjectName(QStringLiteral("creepFactorsView"));
    factors->setModel(m_creepFactors);
    factors->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    factors->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(factors, 1);
    return tab;
}
