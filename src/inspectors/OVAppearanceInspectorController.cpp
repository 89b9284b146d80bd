/*
 * Builds the appearance pane, with tabs for the stroke, the line ends and the fill, and ties each
 * control to the edit it asks for. The constructor makes the length formatters first, then the
 * controls that use them, then the connections, and only then fills the pane with values. Several
 * settings have two controls, such as a field and a stepper, which end in the same change
 * function. Since some widgets also signal when code sets them, the connections separate the
 * user's edits from the pane's own filling. Height and units follow the shown tab and the shared
 * unit type.
 */
#include "inspectors/OVAppearanceInspectorController.h"

#include "foundation/OVMetricsFormatter.h"
#include "platform/ui/MetricsField.h"
#include "inspectors/OVColorWell.h"
#include "inspectors/OVInspectorPanelController.h"
#include "inspectors/OVInspectorStepper.h"
#include "platform/ui/EditedTextCommit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The number goes to changeFillBlendMode() and into the menu item's data; the name is the
// untranslated title, looked up each time it is shown.
struct BlendMode {
    int mode;
    const char *name;
};

// The blend modes the fill offers, by their Core Graphics numbers.
const BlendMode blendModes[] = {
    {0, QT_TRANSLATE_NOOP("Localizable", "Normal")},  {1, QT_TRANSLATE_NOOP("Localizable", "Multiply")},
    {4, QT_TRANSLATE_NOOP("Localizable", "Darken")},  {5, QT_TRANSLATE_NOOP("Localizable", "Lighten")},
    {14, QT_TRANSLATE_NOOP("Localizable", "Color")},
};

// Puts the widgets side by side without margins, so that they fit one row of a form or cell of a
// grid. The layout makes the box their parent, whatever parent they were created with.
QWidget *row(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return box;
}

} // namespace

// The order of the steps matters: makeStrokeTab() hands the formatters to its fields,
// connectControls() needs the widgets to exist, and updateAttributes() fills them.
OVAppearanceInspectorController::OVAppearanceInspectorController(OVInspectorPanelController &mainController,
                                                                 QWidget *parent)
    : OVInspectorPanelItemController(mainController, parent)
{
    setObjectName(QStringLiteral("appearanceInspector"));
    const auto formatter = [this] {
        return new OVMetricsFormatter(OVMetricsFormatter::sharedUnitType(), 3, QStringLiteral("--"), 0.0f,
                                      OVMetricsFormatter::largestValue, this);
    };
    // Each length field has its own formatter; resetMetricsFormatters() has to move all three to a
    // new unit together.
    m_widthFormatter = formatter();
    m_horizontalRadiusFormatter = formatter();
    m_verticalRadiusFormatter = formatter();
    m_fillOptionsReset = new QTimer(this);
    // Fires once, 500 milliseconds after its last start; starting it again while it runs begins
    // the wait anew.
    m_fillOptionsReset->setSingleShot(true);
    m_fillOptionsReset->setInterval(500);
    connect(m_fillOptionsReset, &QTimer::timeout, this, &OVAppearanceInspectorController::doResetFillOptionsButton);
    makeControls();
    connectControls();
    updateAttributes();
}

// Makes a title from the winding rule and the blend mode. With mode 1, Multiply, it is "Multiply",
// or "E-Odd & Multiply" with the even-odd rule; with mode 0 it is "None" or "Even-Odd Rule".
// Normal is not named, as it adds nothing to the title.
QString OVAppearanceInspectorController::fillOptionsTitle(bool evenOdd, int blendMode)
{
    QString modeName;
    for (const BlendMode &each : blendModes) {
        if (each.mode == blendMode && blendMode != 0)
            modeName = localized(each.name);
    }
    if (blendMode == 0)
        return evenOdd ? localized("Even-Odd Rule") : localized("None");
    if (!evenOdd)
        return modeName;
    // Both parts are put in by one arg() call, so a percent sign inside a translated part is not
    // taken for a placeholder, and a translation may swap the two.
    return localized("%1 & %2").arg(localized("E-Odd"), modeName);
}

int OVAppearanceInspectorController::polygonSides() const
{
    return m_polygonSides->value();
}

int OVAppearanceInspectorController::preferredHeight() const
{
    // The panel takes the height of the tab shown.
    const QWidget *tab = m_tabView->currentWidget();
    // Tab bar, page and a margin of 16: a bar of 30 and a page of 200 give 246. Size hints are
    // used, so the result does not depend on the panel's present height.
    return m_tabView->tabBar()->sizeHint().height() + (tab ? tab->sizeHint().height() : 0) + 16;
}

void OVAppearanceInspectorController::resetMetricsFormatters()
{
    const OVUnitType unit = OVMetricsFormatter::sharedUnitType();
    // The formatters must have the new unit before the fields are refreshed, or the fields would
    // be written again in the old one. The lengths themselves are not converted here.
    for (OVMetricsFormatter *formatter : {m_widthFormatter, m_horizontalRadiusFormatter, m_verticalRadiusFormatter})
        formatter->setDefaultUnitType(unit);
    refreshLengthFields();
}

void OVAppearanceInspectorController::refreshLengthFields()
{
    for (MetricsField *field : {m_strokeWidth, m_horizontalRadius, m_verticalRadius})
        field->refresh();
}

void OVAppearanceInspectorController::makeControls()
{
    m_tabView = new QTabWidget(this);
    // Adding the first tab makes it current and emits currentChanged. The signal is connected only
    // after the tabs are in, so building the pane does not yet ask the panel to select a view.
    m_tabView->addTab(makeStrokeTab(), localized("Stroke"));
    m_tabView->addTab(makeEndsTab(), localized("Line Ends"));
    m_tabView->addTab(makeFillTab(), localized("Fill"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabView);
    // Each tab has its own height: the panel follows.
    connect(m_tabView, &QTabWidget::currentChanged, this,
            [this] { mainController().selectView(OVInspectorPanelController::Appearance); });
}

// Makes the stroke controls and their form. The widgets are only created and given ranges here;
// connectControls() joins them to the edits, except for the length fields, which take their change
// function at once.
QWidget *OVAppearanceInspectorController::makeStrokeTab()
{
    auto *tab = new QWidget;
    m_strokePattern = new QComboBox(tab);
    m_strokePattern->setIconSize(QSize(32, 8));
    m_strokeColor = new OVColorWell(tab);
    // The getter keeps a pointer to the member, not a copy of its value, so the field sees each
    // later change of the shown length. The optional may be empty, when there is no length to
    // give.
    const auto lengthField = [this, tab](OVMetricsFormatter *formatter, std::optional<double> *shown,
                                         void (OVAppearanceInspectorController::*change)(double)) {
        return new MetricsField(
            formatter, [shown] { return *shown; }, [this, change](double value) { (this->*change)(value); }, tab);
    };
    m_strokeWidth = lengthField(m_widthFormatter, &m_shownWidth, &OVAppearanceInspectorController::changeStrokeWidth);
    m_strokeWidthStepper = new OVInspectorStepper(tab);
    // Bounds only the stepper; a typed width goes through the field's formatter instead.
    m_strokeWidthStepper->setRange(0, 1000);
    m_dashPattern = new QLineEdit(tab);
    m_dashPattern->setObjectName(QStringLiteral("dashPatternTextField"));
    m_dashLink = new QCheckBox(localized("Scale dash with width"), tab);
    m_phase = new QSlider(Qt::Horizontal, tab);
    // QSlider holds whole numbers, so the phase can be set here in steps of 1 only.
    m_phase->setRange(0, 20);
    m_horizontalRadius = lengthField(m_horizontalRadiusFormatter, &m_shownHorizontalRadius,
                                     &OVAppearanceInspectorController::changeHorizontalCornerRadius);
    m_verticalRadius = lengthField(m_verticalRadiusFormatter, &m_shownVerticalRadius,
                                   &OVAppearanceInspectorController::changeVerticalCornerRadius);
    m_horizontalRadiusStepper = new OVInspectorStepper(tab);
    m_verticalRadiusStepper = new OVInspectorStepper(tab);
    for (OVInspectorStepper *stepper : {m_horizontalRadiusStepper, m_verticalRadiusStepper})
        stepper->setRange(0, 1000);
    m_corners = new QComboBox(tab);
    // The index of the item is what changeCorners() receives: 0 miter, 1 round, 2 bevel, which are
    // also the Core Graphics line join numbers. Reordering the items would change what is sent.
    m_corners->addItems({localized("Miter"), localized("Round"), localized("Bevel")});
    m_endPoints = new QComboBox(tab);
    // These indexes go to changeEndPoints() in the same way and match the Core Graphics line caps:
    // 0 butt, 1 round, 2 square.
    m_endPoints->addItems({localized("Butt"), localized("Round"), localized("Square")});

    auto *form = new QFormLayout(tab);
    form->addRow(localized("Style:"), row(tab, {m_strokePattern, m_strokeColor}));
    form->addRow(localized("Width:"), row(tab, {m_strokeWidth, m_strokeWidthStepper}));
    form->addRow(localized("Dash:"), m_dashPattern);
    form->addRow(QString(), m_dashLink);
    form->addRow(localized("Phase:"), m_phase);
    form->addRow(localized("Corner radii:"),
                 row(tab, {m_horizontalRadius, m_horizontalRadiusStepper, m_verticalRadius, m_verticalRadiusStepper}));
    form->addRow(localized("Corners:"), m_corners);
    form->addRow(localized("End points:"), m_endPoints);
    return tab;
}

// Makes two columns of like controls, the start of the line in column 1 and its end in column 2,
// with the row titles in column 0.
QWidget *OVAppearanceInspectorController::makeEndsTab()
{
    auto *tab = new QWidget;
    const auto sizeField = [tab] {
        auto *field = new QLineEdit(tab);
        field->setAlignment(Qt::AlignRight);
        return field;
    };
    m_startShape = new QComboBox(tab);
    m_endShape = new QComboBox(tab);
    for (QComboBox *menu : {m_startShape, m_endShape})
        menu->setIconSize(QSize(32, 10));
    m_startSize = sizeField();
    m_endSize = sizeField();
    m_startSizeStepper = new OVInspectorStepper(tab);
    m_endSizeStepper = new OVInspectorStepper(tab);
    for (OVInspectorStepper *stepper : {m_startSizeStepper, m_endSizeStepper}) {
        // The steppers count in scale, not percent: a step of 0.1 is 10 percentage points, and the
        // range of 0.1 to 10 is 10% to 1000%. The text fields beside them are not held to that
        // range.
        stepper->setIncrement(0.1);
        stepper->setRange(0.1, 10);
    }
    m_startColor = new OVColorWell(tab);
    m_endColor = new OVColorWell(tab);
    auto *grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(localized("Start"), tab), 0, 1);
    grid->addWidget(new QLabel(localized("End"), tab), 0, 2);
    grid->addWidget(new QLabel(localized("Shape:"), tab), 1, 0);
    grid->addWidget(m_startShape, 1, 1);
    grid->addWidget(m_endShape, 1, 2);
    grid->addWidget(new QLabel(localized("Size (%):"), tab), 2, 0);
    grid->addWidget(row(tab, {m_startSize, m_startSizeStepper}), 2, 1);
    grid->addWidget(row(tab, {m_endSize, m_endSizeStepper}), 2, 2);
    grid->addWidget(new QLabel(localized("Color:"), tab), 3, 0);
    grid->addWidget(m_startColor, 3, 1);
    grid->addWidget(m_endColor, 3, 2);
    return tab;
}

// Makes the fill controls and the polygon and callout settings. The check box and the pop-up
// beside it are two ways to the same edit, changeDrawsFill().
QWidget *OVAppearanceInspectorController::makeFillTab()
{
    auto *tab = new QWidget;
    m_hasFill = new QCheckBox(localized("Fill"), tab);
    m_fillPopup = new QComboBox(tab);
    // The order counts: connectControls() takes item 1 as filled and any other as not filled.
    m_fillPopup->addItems({localized("No Fill"), localized("Color Fill")});
    m_fillColor = new OVColorWell(tab);
    m_fillOptions = new QToolButton(tab);
    // A click opens the menu at once; the button has no action of its own.
    m_fillOptions->setPopupMode(QToolButton::InstantPopup);
    makeFillOptionsMenu();
    m_evenOdd = new QCheckBox(localized("Even-odd rule"), tab);
    m_opacitySlider = new QSlider(Qt::Horizontal, tab);
    // The slider holds hundredths, as it knows whole numbers only, while the spin box takes the
    // opacity itself: 35 here is 0.35 there.
    m_opacitySlider->setRange(0, 100);
    m_opacity = new QDoubleSpinBox(tab);
    m_opacity->setRange(0, 1);
    m_opacity->setSingleStep(0.05);
    m_opacity->setDecimals(2);
    // A typed number is one edit when it is complete, not one per keystroke.
    m_opacity->setKeyboardTracking(false);
    m_polygonSides = new QSpinBox(tab);
    m_polygonSides->setRange(3, 100);
    // Set before connectControls() runs, so the starting value is not taken for an edit.
    m_polygonSides->setValue(defaultPolygonSides);
    m_polygonSides->setKeyboardTracking(false);
    m_closePath = new QCheckBox(localized("Close path"), tab);
    m_callout = new QCheckBox(localized("Callout"), tab);
    m_calloutKnee = new QCheckBox(localized("Callout knee"), tab);
    auto *form = new QFormLayout(tab);
    form->addRow(m_hasFill, row(tab, {m_fillPopup, m_fillColor}));
    form->addRow(localized("Options:"), m_fillOptions);
    form->addRow(QString(), m_evenOdd);
    form->addRow(localized("Opacity:"), row(tab, {m_opacitySlider, m_opacity}));
    form->addRow(localized("Polygon sides:"), m_polygonSides);
    form->addRow(QString(), m_closePath);
    form->addRow(QString(), row(tab, {m_callout, m_calloutKnee}));
    return tab;
}

// Needs m_fillOptions to exist already, since the menu becomes its child and is opened by it.
// Blend modes are alternatives; the even-odd rule below them is a separate switch.
void OVAppearanceInspectorController::makeFillOptionsMenu()
{
    m_fillOptionsMenu = new QMenu(m_fillOptions);
    m_fillOptions->setMenu(m_fillOptionsMenu);
    m_fillOptionsMenu->addSection(localized("Blend Mode"));
    for (const BlendMode &each : blendModes) {
        // The number is copied into the function, so that each item keeps its own mode after the
        // loop has ended.
        QAction *item = m_fillOptionsMenu->addAction(localized(each.name), this,
                                                     [this, mode = each.mode] { changeFillBlendMode(mode); });
        item->setCheckable(true);
        // Lets code find the item of a blend mode by number, without relying on its translated
        // title.
        item->setData(each.mode);
    }
    m_fillOptionsMenu->addSection(localized("Winding Rule"));
    QAction *evenOdd = m_fillOptionsMenu->addAction(localized("Even-Odd"), this,
                                                    &OVAppearanceInspectorController::changeUsesEvenOddRule);
    evenOdd->setCheckable(true);
    // This item has no mode number as data; the object name tells it from the blend modes.
    evenOdd->setObjectName(QStringLiteral("evenOddItem"));
    // Runs just before each opening, so the items can be brought up to date then and not at every
    // change.
    connect(m_fillOptionsMenu, &QMenu::aboutToShow, this, &OVAppearanceInspectorController::validateFillOptionsMenu);
    // Runs at every closing, also when no item was picked. A checkable item switches its own tick
    // when chosen, so the pane is filled again afterwards.
    connect(m_fillOptionsMenu, &QMenu::aboutToHide, this, &OVAppearanceInspectorController::updateAttributes);
}

void OVAppearanceInspectorController::connectControls()
{
    // Wraps an edit so that it is dropped while ignoreContentsUpdate() holds. The spin boxes need
    // it because valueChanged is also emitted when code sets a value: filling the pane would
    // otherwise edit the object with its own values. Signals such as activated, clicked and
    // sliderReleased come from the user's handling of the control and are connected without it.
    const auto unlessFilling = [this](auto edit) {
        return [this, edit](auto... values) {
            if (!ignoreContentsUpdate())
                edit(values...);
        };
    };
    connect(m_strokePattern, &QComboBox::activated, this, &OVAppearanceInspectorController::changeStrokePattern);
    onEditedTextCommit(m_dashPattern, [this] { changeStrokeDashPattern(m_dashPattern->text()); });
    connect(m_strokeWidthStepper, &OVInspectorStepper::stepped, this,
            [this] { changeStrokeWidth(m_strokeWidthStepper->value()); });
    connect(m_horizontalRadiusStepper, &OVInspectorStepper::stepped, this,
            [this] { changeHorizontalCornerRadius(m_horizontalRadiusStepper->value()); });
    connect(m_verticalRadiusStepper, &OVInspectorStepper::stepped, this,
            [this] { changeVerticalCornerRadius(m_verticalRadiusStepper->value()); });
    connect(m_dashLink, &QCheckBox::clicked, this, &OVAppearanceInspectorController::changeStrokeDashPatternLink);
    // A drag gives one edit, when the slider is let go, and not one for each value it passes.
    connect(m_phase, &QSlider::sliderReleased, this, [this] { changeStrokePatternPhase(m_phase->value()); });
    connect(m_strokeColor, &OVColorWell::colorChosen, this, &OVAppearanceInspectorController::changeStrokeColor);
    connect(m_corners, &QComboBox::activated, this, &OVAppearanceInspectorController::changeCorners);
    connect(m_endPoints, &QComboBox::activated, this, &OVAppearanceInspectorController::changeEndPoints);
    connect(m_startShape, &QComboBox::activated, this, &OVAppearanceInspectorController::changeStartShape);
    connect(m_endShape, &QComboBox::activated, this, &OVAppearanceInspectorController::changeEndShape);
    // The fields take percentages, the steppers the scale itself.
    const auto percentage = [](QLineEdit *field, auto change) {
        // Reads the field in the C locale, with a point as decimal sign and the percent sign
        // optional: "150%" becomes 150 and is sent as 1.5. Text that is no number, zero and
        // negative numbers send nothing.
        return [field, change] {
            bool ok = false;
            const double percent = QLocale::c().toDouble(field->text().trimmed().remove(QLatin1Char('%')), &ok);
            if (ok && percent > 0)
                change(percent / 100);
        };
    };
    onEditedTextCommit(m_startSize, percentage(m_startSize, [this](double scale) { changeStartShapeSize(scale); }));
    onEditedTextCommit(m_endSize, percentage(m_endSize, [this](double scale) { changeEndShapeSize(scale); }));
    // The stepper's value is already a scale and is passed on undivided.
    connect(m_startSizeStepper, &OVInspectorStepper::stepped, this,
            [this] { changeStartShapeSize(m_startSizeStepper->value()); });
    connect(m_endSizeStepper, &OVInspectorStepper::stepped, this,
            [this] { changeEndShapeSize(m_endSizeStepper->value()); });
    connect(m_startColor, &OVColorWell::colorChosen, this, &OVAppearanceInspectorController::changeStartShapeColor);
    connect(m_endColor, &OVColorWell::colorChosen, this, &OVAppearanceInspectorController::changeEndShapeColor);
    connect(m_hasFill, &QCheckBox::clicked, this, &OVAppearanceInspectorController::changeDrawsFill);
    connect(m_fillPopup, &QComboBox::activated, this, [this](int item) { changeDrawsFill(item == 1); });
    connect(m_fillColor, &OVColorWell::colorChosen, this, &OVAppearanceInspectorController::changeFillColor);
    // The check box's new state is not passed on; the even-odd item of the options menu leads to
    // the same function.
    connect(m_evenOdd, &QCheckBox::clicked, this, [this] { changeUsesEvenOddRule(); });
    // Divided by 100.0 and not 100, since whole-number division would turn every position below
    // 100 into 0.
    connect(m_opacitySlider, &QSlider::sliderReleased, this,
            [this] { changeOpacity(m_opacitySlider->value() / 100.0); });
    connect(m_opacity, &QDoubleSpinBox::valueChanged, this,
            unlessFilling([this](double opacity) { changeOpacity(opacity); }));
    // With keyboard tracking off, typing 12 sends 12 once and not 1 or 2 on the way; the guard
    // keeps out values set while the pane is filled.
    connect(m_polygonSides, &QSpinBox::valueChanged, this,
            unlessFilling([this](int sides) { changeNumberOfPolygonSides(sides); }));
    connect(m_closePath, &QCheckBox::clicked, this, &OVAppearanceInspectorController::changePathClosedState);
    connect(m_callout, &QCheckBox::clicked, this, &OVAppearanceInspectorController::changeHasCalloutState);
    connect(m_calloutKnee, &QCheckBox::clicked, this, &OVAppearanceInspectorController::changeHasCalloutKneeState);
}

#include "moc_OVAppearanceInspectorController.cpp"
