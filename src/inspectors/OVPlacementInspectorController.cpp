/*
 * Builds the placement pane and fills it from the selection. updateAttributes is the way in: it
 * turns controls on by what the inspected object answers to, then hands over to the path for one
 * object or for several, which may turn some off again. The four numbers pass through m_shownX to
 * m_shownHeight, which the fields read when refreshed; an empty one stands for "--". User input
 * leaves through the connections made in makeControls. Filling the pane also sets the steppers,
 * because the stepping methods later read them either as the new value or as a mere direction.
 */
#include "inspectors/OVPlacementInspectorController.h"

#include "foundation/OVMetricsFormatter.h"
#include "platform/ui/MetricsField.h"
#include "inspectors/OVInspectedObject.h"
#include "inspectors/OVInspectorCapabilities.h"
#include "inspectors/OVInspectorPanelController.h"
#include "inspectors/OVInspectorStepper.h"
#include "inspectors/OVObjectGeometry.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVTextBox.h"
#include "platform/ui/EditedTextCommit.h"
#include "platform/ui/KeyEquivalentMenu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// True for the class itself and not for classes derived from it, since typeid compares the dynamic
// type; a cast would accept both. An object without a shape is of no kind.
template<class Kind>
bool isExactly(const OVSelectableObject &object)
{
    return object.shape && typeid(*object.shape) == typeid(Kind);
}

// One decimal and a point whatever the user's locale: 45 gives "45.0", 12.34 gives "12.3". The
// rotation field is read back with the C locale, so the two must stay in step.
QString rotationText(double degrees)
{
    return QString::number(degrees, 'f', 1);
}

} // namespace

// The formatters come first because the fields are handed pointers to them, and the controls must
// all exist before updateAttributes, which touches them without checking.
OVPlacementInspectorController::OVPlacementInspectorController(OVInspectorPanelController &mainController,
                                                               QWidget *parent)
    : OVInspectorPanelItemController(mainController, parent), m_formatters(this)
{
    setObjectName(QStringLiteral("placementInspector"));
    makeControls();
    updateAttributes();
}

OVPlacementInspectorController::~OVPlacementInspectorController() = default;

// Creates the controls, connects them and lays them out. The connections use signals that only the
// user sets off, such as clicked and sliderReleased, so that the setChecked and setValue calls
// made while filling the pane don't come back as edits of the objects.
void OVPlacementInspectorController::makeControls()
{
    // The getter holds a pointer to one of the m_shown members, not its value, so a later refresh
    // sees what was stored since. What the user types goes to setEdge with the edge fixed here.
    const auto field = [this](OVMetricsFormatter *formatter, std::optional<double> *shown, Edge edge,
                              const char *name) {
        auto *made = new MetricsField(
            formatter, [shown] { return *shown; }, [this, edge](double value) { setEdge(edge, value); }, this);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    m_xField = field(m_formatters.metricsFormatter(), &m_shownX, Edge::X, "boundsXTextField");
    m_yField = field(m_formatters.metricsFormatter(), &m_shownY, Edge::Y, "boundsYTextField");
    m_widthField =
        field(m_formatters.positiveOnlyMetricsFormatter(), &m_shownWidth, Edge::Width, "boundsWidthTextField");
    m_heightField =
        field(m_formatters.positiveOnlyMetricsFormatter(), &m_shownHeight, Edge::Height, "boundsHeightTextField");
    // The field is passed along because stepEdge asks it whether it shows the placeholder; so the
    // fields have to be made before their steppers.
    const auto stepper = [this](Edge edge, MetricsField *besides) {
        auto *made = new OVInspectorStepper(this);
        connect(made, &OVInspectorStepper::stepped, this, [this, edge, made, besides] { stepEdge(edge, made, besides); });
        return made;
    };
    m_xStepper = stepper(Edge::X, m_xField);
    m_yStepper = stepper(Edge::Y, m_yField);
    m_widthStepper = stepper(Edge::Width, m_widthField);
    m_heightStepper = stepper(Edge::Height, m_heightField);
    m_widthStepper->setRange(1, 1e9);
    m_heightStepper->setRange(1, 1e9);

    m_positionLabel = new QLabel(this);
    m_sizeLabel = new QLabel(this);
    m_widthLabel = new QLabel(this);
    m_heightLabel = new QLabel(this);
    m_centerButton = new QPushButton(localized("Center on Page"), this);
    m_centerButton->setToolTip(localized("Hold Alt to center horizontally only."));
    m_constrainCheckBox = new QCheckBox(localized("Constrain proportions"), this);
    m_originalSizeButton = new QPushButton(localized("Original Size"), this);
    m_scalingLabel = new QLabel(this);
    m_scalingLabel->setObjectName(QStringLiteral("scalingInfoTextField"));
    m_anamorphingLabel = new QLabel(this);
    m_anamorphingLabel->setObjectName(QStringLiteral("anamorphingInfoTextField"));
    m_templatesButton = new QToolButton(this);
    m_templatesButton->setText(localized("Size Templates"));
    m_templatesButton->setPopupMode(QToolButton::InstantPopup);
    m_templatesMenu = new KeyEquivalentMenu(m_templatesButton);
    m_templatesButton->setMenu(m_templatesMenu);
    // Filled at each opening, so the entries follow the present list of templates and the present
    // selection.
    connect(m_templatesMenu, &QMenu::aboutToShow, this, &OVPlacementInspectorController::rebuildTemplatesMenu);
    m_rotationField = new QLineEdit(this);
    m_rotationField->setObjectName(QStringLiteral("rotationTextField"));
    m_rotationField->setAlignment(Qt::AlignRight);
    m_rotationStepper = new OVInspectorStepper(this);
    m_rotationStepper->setRange(-360, 360);
    m_rotationSlider = new QSlider(Qt::Horizontal, this);
    m_rotationSlider->setRange(0, 360);
    m_lockCheckBox = new QCheckBox(localized("Locked"), this);

    // The lambda drops the checked argument of clicked, which would otherwise land in
    // horizontallyOnly, and reads the Alt key at the moment of the click.
    connect(m_centerButton, &QPushButton::clicked, this, [this] {
        centerOnPage(QGuiApplication::keyboardModifiers() & Qt::AltModifier);
    });
    // clicked passes the state the box has just taken, which becomes the state wanted for the
    // whole selection.
    connect(m_constrainCheckBox, &QCheckBox::clicked, this, &OVPlacementInspectorController::setConstrainsProportions);
    connect(m_lockCheckBox, &QCheckBox::clicked, this, &OVPlacementInspectorController::changeLockedState);
    connect(m_originalSizeButton, &QPushButton::clicked, this, &OVPlacementInspectorController::restoreOriginalBounds);
    // Text that is no number, such as the "--" of differing rotations, is passed over and changes
    // nothing.
    onEditedTextCommit(m_rotationField, [this] {
        bool ok = false;
        const double degrees = QLocale::c().toDouble(m_rotationField->text().trimmed(), &ok);
        if (ok)
            setRotation(degrees);
    });
    // Taken on release, so that one drag makes one change and not one for each degree it passes.
    connect(m_rotationSlider, &QSlider::sliderReleased, this,
            [this] { setRotation(m_rotationSlider->value()); });
    connect(m_rotationStepper, &OVInspectorStepper::stepped, this, &OVPlacementInspectorController::stepRotation);

    const auto stepped = [this](QWidget *field, OVInspectorStepper *arrows) {
        auto *box = new QWidget(this);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        row->addWidget(field, 1);
        row->addWidget(arrows);
        return box;
    };
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_positionLabel, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("X:"), this), 1, 0);
    grid->addWidget(stepped(m_xField, m_xStepper), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Y:"), this), 1, 2);
    grid->addWidget(stepped(m_yField, m_yStepper), 1, 3);
    grid->addWidget(m_centerButton, 2, 1, 1, 3);
    grid->addWidget(m_sizeLabel, 3, 0, 1, 4);
    grid->addWidget(m_widthLabel, 4, 0);
    grid->addWidget(stepped(m_widthField, m_widthStepper), 4, 1);
    grid->addWidget(m_heightLabel, 4, 2);
    grid->addWidget(stepped(m_heightField, m_heightStepper), 4, 3);
    grid->addWidget(m_constrainCheckBox, 5, 1, 1, 2);
    grid->addWidget(m_templatesButton, 5, 3);
    grid->addWidget(m_originalSizeButton, 6, 1);
    grid->addWidget(m_scalingLabel, 6, 2, 1, 2);
    grid->addWidget(new QLabel(localized("Anamorphic:"), this), 7, 1);
    grid->addWidget(m_anamorphingLabel, 7, 2, 1, 2);
    grid->addWidget(new QLabel(localized("Rotation:"), this), 8, 0);
    grid->addWidget(stepped(m_rotationField, m_rotationStepper), 8, 1);
    grid->addWidget(m_rotationSlider, 8, 2, 1, 2);
    grid->addWidget(m_lockCheckBox, 9, 1, 1, 3);
}

// The formatters have to switch unit before the fields refresh, or the fields would print in the
// old one. The stored m_shown values stay as they are; only their text changes.
void OVPlacementInspectorController::resetMetricsFormatters()
{
    m_formatters.followSharedUnitType();
    refreshFields();
}

// Makes the fields take up the m_shown values again; whoever changes those has to call this
// afterwards.
void OVPlacementInspectorController::refreshFields()
{
    for (MetricsField *field : {m_xField, m_yField, m_widthField, m_heightField})
        field->refresh();
}

// Order matters here: controls are first turned on by capability, and only then do showLabels and
// showRotation turn off those that don't suit a line, a polyline or differing rotations. Run the
// other way round, the enabling would undo their work.
void OVPlacementInspectorController::updateAttributes()
{
    const OVInspectedObject &inspected = inspectedObject();
    if (inspected.pageObject.isNull()) {
        showNothing();
        return;
    }
    const OVSelectableObject &object = inspected.pageObject;
    for (QWidget *control : std::initializer_list<QWidget *>{m_xField, m_yField, m_widthField, m_heightField,
                                                             m_xStepper, m_yStepper, m_widthStepper,
                                                             m_heightStepper, m_templatesButton, m_centerButton})
        control->setEnabled(true);
    // An object may answer the capability and still have no original size to go back to, so both
    // are asked.
    m_originalSizeButton->setEnabled(answers(object, OVInspectorCapability::OriginalSize)
                                     && !originalSizeOf(object).isEmpty());
    const bool constrains = answers(object, OVInspectorCapability::ConstrainsProportions);
    m_constrainCheckBox->setEnabled(constrains);
    // The capability is tested first, so the shape is only reached for objects that answer it. The
    // lock box below works the same way.
    m_constrainCheckBox->setChecked(constrains && object.shape->constrainsProportions());
    const bool rotates = answers(object, OVInspectorCapability::Rotation);
    for (QWidget *control : std::initializer_list<QWidget *>{m_rotationField, m_rotationStepper, m_rotationSlider})
        control->setEnabled(rotates);
    m_scalingLabel->setEnabled(object.shape != nullptr);
    m_anamorphingLabel->setEnabled(object.shape != nullptr);
    if (selectedObjects().size() == 1)
        showSingleObject();
    else
        showMultipleObjects();
    // Lock and constraint show the state of the inspected object alone, even when several are
    // selected; unlike the bounds they have no mark for differing values.
    const bool locks = answers(object, OVInspectorCapability::Lock);
    m_lockCheckBox->setEnabled(locks);
    m_lockCheckBox->setChecked(locks && object.shape->isLocked());
}

// The state with no object inspected. Emptying the m_shown values before the refresh is what puts
// "--" in the fields. Every control turned off here is turned on again, or judged by capability,
// in updateAttributes.
void OVPlacementInspectorController::showNothing()
{
    showLabels(false, false);
    m_shownX = m_shownY = m_shownWidth = m_shownHeight = std::nullopt;
    refreshFields();
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_xField, m_yField, m_widthField, m_heightField, m_xStepper, m_yStepper, m_widthStepper,
             m_heightStepper, m_originalSizeButton, m_scalingLabel, m_anamorphingLabel, m_rotationField,
             m_rotationStepper, m_rotationSlider, m_constrainCheckBox, m_centerButton, m_lockCheckBox})
        control->setEnabled(false);
    // Stays on without a selection, because the menu also holds the entry for editing the
    // templates.
    m_templatesButton->setEnabled(true);
    m_scalingLabel->setText(QStringLiteral("--"));
    m_anamorphingLabel->setText(QStringLiteral("--"));
    m_rotationField->setText(QStringLiteral("--"));
    m_rotationSlider->setValue(0);
    m_constrainCheckBox->setChecked(false);
    m_lockCheckBox->setChecked(false);
}

// This only ever turns controls off; turning them on is left to updateAttributes, which must have
// run its enabling first. With both arguments false it just puts the ordinary titles back.
void OVPlacementInspectorController::showLabels(bool line, bool polyline)
{
    // A line keeps its end point where other objects keep their size.
    m_positionLabel->setText(line ? localized("Start Point") : localized("Position"));
    m_sizeLabel->setText(line ? localized("End Point") : localized("Size"));
    m_widthLabel->setText(line ? QStringLiteral("X:") : localized("W:"));
    m_heightLabel->setText(line ? QStringLiteral("Y:") : localized("H:"));
    if (line) {
        m_constrainCheckBox->setChecked(false);
        m_constrainCheckBox->setEnabled(false);
    }
    // The size of a polyline can't be changed from the pane, while its position still can.
    if (polyline) {
        for (QWidget *control : std::initializer_list<QWidget *>{m_widthField, m_heightField, m_widthStepper,
                                                                 m_heightStepper, m_constrainCheckBox,
                                                                 m_originalSizeButton})
            control->setEnabled(false);
    }
}

// For a line, width and height come back as the x and y of its end point, just as the fields show
// them. Without an inspected object there is no value.
std::optional<double> OVPlacementInspectorController::edgeOfInspected(Edge edge) const
{
    const OVSelectableObject &object = inspectedObject().pageObject;
    if (object.isNull())
        return std::nullopt;
    const QRectF bounds = object.bounds();
    switch (edge) {
    case Edge::X:
        return bounds.x();
    case Edge::Y:
        return bounds.y();
    case Edge::Width: return bounds.width();
    case Edge::Height: return bounds.height();
    }
    return std::nullopt;
}

// The values can be dereferenced unchecked because updateAttributes calls this only with an object
// inspected, for which edgeOfInspected finds each edge. The steppers take the true values, so that
// one step yields the new value itself.
void OVPlacementInspectorController::showSingleObject()
{
    const OVSelectableObject &object = inspectedObject().pageObject;
    showLabels(isExactly<OVLine>(object), isExactly<OVPolyLine>(object));
    m_shownX = edgeOfInspected(Edge::X);
    m_shownY = edgeOfInspected(Edge::Y);
    m_shownWidth = edgeOfInspected(Edge::Width);
    m_shownHeight = edgeOfInspected(Edge::Height);
    refreshFields();
    m_xStepper->setValue(*m_shownX);
    m_yStepper->setValue(*m_shownY);
    m_widthStepper->setValue(*m_shownWidth);
    m_heightStepper->setValue(*m_shownHeight);
    showScaling(true);
    showRotation(false);
}

// Shows an edge only if the whole selection shares it. With x at 10 and 10 the field and its
// stepper get 10; with 10 and 20 the field shows "--" and the stepper is put at 1, the mark from
// which stepEdge tells up from down.
void OVPlacementInspectorController::showMultipleObjects()
{
    const OVSelectableObject &object = inspectedObject().pageObject;
    showLabels(isLine(object), isExactly<OVPolyLine>(object));
    const struct {
        Edge edge;
        std::optional<double> *shown;
        OVInspectorStepper *stepper;
    } edges[] = {{Edge::X, &m_shownX, m_xStepper},
                 {Edge::Y, &m_shownY, m_yStepper},
                 {Edge::Width, &m_shownWidth, m_widthStepper},
                 {Edge::Height, &m_shownHeight, m_heightStepper}};
    for (const auto &each : edges) {
        const bool equal = areRectEdgesEqual(each.edge);
        *each.shown = equal ? edgeOfInspected(each.edge) : std::nullopt;
        // A stepper at 1 or more moves each object up by a point, below
        // 1 down by one.
        each.stepper->setValue(equal ? **each.shown : 1.0);
    }
    refreshFields();
    // This tests whether the values are there, not whether they differ from 0. The scale shown is
    // then that of the inspected object against its own original size.
    showScaling(m_shownWidth && m_shownHeight);
    showRotation(true);
}

// Shows the scale of both sides and how far they differ. An original of 200 by 100 now at 300 by
// 120 has scales 1.5 and 1.2: the labels read 150.0% and 120.0%, and 1.5 / 1.2 - 1 gives 0.250.
// Equal scales give 0.000.
void OVPlacementInspectorController::showScaling(bool shown)
{
    const OVSelectableObject &object = inspectedObject().pageObject;
    const QSizeF original = originalSizeOf(object);
    // A line is left out because its size is an end point, which has no scale. The cast also
    // leaves out classes derived from the polyline, where isExactly would let them through. An
    // original that isn't empty has both sides above 0, so the divisions below hold.
    const bool scales = shown && object.shape && !isExactly<OVTextBox>(object) && !isExactly<OVLine>(object)
        && !std::dynamic_pointer_cast<OVPolyLine>(object.shape) && !original.isEmpty();
    if (!scales) {
        m_scalingLabel->setText(QStringLiteral("--"));
        m_anamorphingLabel->setText(QStringLiteral("--"));
        return;
    }
    const QSizeF size = object.shape->size();
    const double sx = size.width() / original.width();
    const double sy = size.height() / original.height();
    m_scalingLabel->setText(QString::asprintf("%0.1f%%  :  %0.1f%%", sx * 100, sy * 100));
    // Dividing the larger scale by the smaller gives the same figure whichever side was stretched.
    m_anamorphingLabel->setText(QString::asprintf("%0.3f", std::abs(std::max(sx, sy) / std::min(sx, sy) - 1)));
}

// Three cases: an inspected object that doesn't turn shows 0, differing rotations show "--", and
// otherwise the angle itself is shown.
void OVPlacementInspectorController::showRotation(bool several)
{
    const OVSelectableObject &object = inspectedObject().pageObject;
    if (!answers(object, OVInspectorCapability::Rotation)) {
        m_rotationField->setText(rotationText(0));
        m_rotationStepper->setValue(0);
        m_rotationSlider->setValue(0);
        return;
    }
    if (several && !areRotationsEqual()) {
        m_rotationField->setText(QStringLiteral("--"));
        // As with the edges, 1 is the mark from which stepRotation reads a direction.
        m_rotationStepper->setValue(1);
        m_rotationSlider->setValue(1);
        // A slider has no way to show differing angles. The next updateAttributes turns it on
        // again before coming here.
        m_rotationSlider->setEnabled(false);
        return;
    }
    // For several objects the angle must come from rotationOf, since that is what
    // areRotationsEqual compared; a single object may show the angle the user last gave.
    const double degrees = several ? rotationOf(object) : shownRotationOf(object);
    m_rotationField->setText(rotationText(degrees));
    m_rotationStepper->setValue(degrees);
    // The slider knows whole degrees only: 12.6 puts it at 13 while the field keeps 12.6.
    m_rotationSlider->setValue(int(std::lround(degrees)));
}

// Compares exactly, with no tolerance, so widths of 100 and 100.001 count as different. An empty
// selection has no shared value and gives false.
bool OVPlacementInspectorController::areRectEdgesEqual(Edge edge) const
{
    const QList<OVSelectableObject> selection = selectedObjects();
    if (selection.isEmpty())
        return false;
    const bool size = edge == Edge::Width || edge == Edge::Height;
    const bool firstIsLine = isLine(selection.first());
    const auto component = [edge](const QRectF &bounds) {
        switch (edge) {
        case Edge::X:
            return bounds.x();
        case Edge::Y:
            return bounds.y();
        case Edge::Width:
            return bounds.width();
        case Edge::Height:
            return bounds.height();
        }
        return 0.0;
    };
    const double first = component(selection.first().bounds());
    return std::all_of(selection.begin(), selection.end(), [&](const OVSelectableObject &object) {
        // A line's size is its end point: no match for another object's size.
        if (size && isLine(object) != firstIsLine)
            return false;
        return component(object.bounds()) == first;
    });
}

// One object that doesn't answer Rotation makes this false. Without that test, rotationOf would
// give 0 for it and it would pass as equal to an unturned object.
bool OVPlacementInspectorController::areRotationsEqual() const
{
    const QList<OVSelectableObject> selection = selectedObjects();
    if (selection.isEmpty())
        return false;
    const float first = rotationOf(selection.first());
    return std::all_of(selection.begin(), selection.end(), [first](const OVSelectableObject &object) {
        return answers(object, OVInspectorCapability::Rotation) && rotationOf(object) == first;
    });
}

#include "moc_OVPlacementInspectorController.cpp"
