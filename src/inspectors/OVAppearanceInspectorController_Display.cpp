/*
 * Fills the pane's controls from the inspected object and sets which of them can be used.
 * updateAttributes is the entry: it picks the path for nothing, an annotation or a shape, and each
 * path first runs enableStrokeInterface to put the shared controls in one blank state, then writes
 * over it what the object has. Menus whose items depend on the kind of object are rebuilt before
 * an index is set, and those indexes are the model's own style numbers. Lengths go through the
 * m_shown fields and reach the screen only when refreshLengthFields runs. The fill options button
 * is handled apart, through a timer and the state of its menu.
 */
#include "inspectors/OVAppearanceInspectorController.h"

#include "platform/ui/MetricsField.h"
#include "inspectors/OVColorWell.h"
#include "inspectors/OVInspectedObject.h"
#include "inspectors/OVInspectorCapabilities.h"
#include "inspectors/OVInspectorStepper.h"
#include "inspectors/OVLineEndImages.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVPolyLine.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVFreehandSketch.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVTextBox.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFBorder.h"
#include "platform/ui/LiteralTitle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {

// Compares the dynamic type, so a subclass of Kind does not match, as it would with dynamic_cast.
// A true result is what makes the static_casts to OVPolygon and OVLine below valid.
template<class Kind>
bool isExactly(const OVShape &shape)
{
    return typeid(shape) == typeid(Kind);
}

// Rounds each length to a whole number for display, halves away from zero: 4.4 and 2.5 give "4 3".
// An empty pattern gives an empty text.
QString joined(const QList<double> &pattern)
{
    QStringList parts;
    for (double length : pattern)
        parts.append(QString::number(std::lround(length)));
    return parts.join(QLatin1Char(' '));
}

// Turns a scale factor into a whole percentage without a sign: 1.25 gives "125". The edit methods
// take the scale, so the size text must be divided by 100 on its way back.
QString percentText(float scale)
{
    return QString::number(double(scale) * 100, 'f', 0);
}

// Subclasses of the two path types count here, unlike in isExactly. A shape of another type reads
// as open.
bool closesPath(const OVShape &shape)
{
    if (auto *polyline = dynamic_cast<const OVPolyLine *>(&shape))
        return polyline->closesPath();
    if (auto *sketch = dynamic_cast<const OVFreehandSketch *>(&shape))
        return sketch->closesPath();
    return false;
}

} // namespace

void OVAppearanceInspectorController::updateAttributes()
{
    // The flag covers the whole refresh, because setting the controls below makes them emit change
    // signals just as a user's edit would. An early return added before the flag is lowered would
    // leave it set.
    setIgnoreContentsUpdate(true);
    const OVInspectedObject &inspected = inspectedObject();
    if (inspected.isNull()) {
        m_strokePattern->clear();
        m_startShape->clear();
        m_endShape->clear();
        // enableStrokeInterface disables this box but leaves its check mark, so the mark is
        // removed here.
        m_closePath->setChecked(false);
        enableStrokeInterface(false);
        // The callout boxes are not in enableStrokeInterface's list, so each path has to set them
        // itself.
        for (QCheckBox *box : {m_callout, m_calloutKnee}) {
            box->setChecked(false);
            box->setEnabled(false);
        }
    } else if (inspected.annotation()) {
        updateAttributesForAnnotation();
    } else if (inspected.shape()) {
        updateAttributesForShape();
    } else {
        enableStrokeInterface(false);
    }
    // With nothing inspected the title is reset at once. Otherwise the timer is started, and
    // starting a running QTimer begins its wait again, so refreshes in quick succession put the
    // reset off.
    if (inspected.isNull())
        doResetFillOptionsButton();
    else
        m_fillOptionsReset->start();
    setIgnoreContentsUpdate(false);
}

// Sets the common starting state, so callers must run it before they write values: it empties the
// three shown lengths, the dash text, the sizes, the link and the phase even when enable is true.
// Colours, menus and most check boxes keep what they showed.
void OVAppearanceInspectorController::enableStrokeInterface(bool enable)
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_strokePattern, m_strokeColor, m_strokeWidth, m_strokeWidthStepper, m_dashPattern, m_dashLink, m_phase,
             m_horizontalRadius, m_horizontalRadiusStepper, m_verticalRadius, m_verticalRadiusStepper, m_corners,
             m_endPoints, m_startShape, m_endShape, m_startSize, m_endSize, m_startSizeStepper, m_endSizeStepper,
             m_startColor, m_endColor, m_hasFill, m_fillPopup, m_fillColor, m_fillOptions, m_evenOdd,
             m_opacitySlider, m_opacity, m_polygonSides, m_closePath})
        control->setEnabled(enable);
    m_shownWidth = m_shownHorizontalRadius = m_shownVerticalRadius = std::nullopt;
    refreshLengthFields();
    m_dashPattern->setText(QStringLiteral("--"));
    m_startSize->clear();
    m_endSize->clear();
    m_dashLink->setChecked(false);
    m_phase->setValue(0);
}

// An item's position is the shape's stroke style number: 0 is None, 1 the unbroken line, then the
// patterns, then Custom. For Custom to land on customStrokeStyle, 8, dashPatterns must hold six
// patterns, at 2 to 7.
void OVAppearanceInspectorController::createDashPatternsForShape()
{
    m_strokePattern->clear();
    m_strokePattern->addItem(localized("None"));
    m_strokePattern->addItem(OVLineEndImages::dash({}), QString());
    for (const QList<double> &pattern : OVShape::dashPatterns())
        m_strokePattern->addItem(OVLineEndImages::dash(pattern), QString());
    m_strokePattern->addItem(localized("Custom"));
}

// Positions are the border's style plus one, because None comes first. The inspected object must
// be an annotation, since it is dereferenced without a test.
void OVAppearanceInspectorController::createBorderStyles()
{
    m_strokePattern->clear();
    m_strokePattern->addItem(localized("None"));
    for (const char *style : {"Solid", "Dashed", "Beveled", "Inset", "Underline"})
        m_strokePattern->addItem(QString::fromLatin1(style));
    // A line annotation draws none of the raised, sunk or underlined borders.
    const bool line = inspectedObject().annotation()->kind() == PDFAnnotation::Kind::Line;
    // A QComboBox uses a QStandardItemModel unless given another model; with a different one this
    // cast would yield null and the loop below would fail. Clearing and refilling the menu makes
    // new, enabled items, so a line's disabled ones do not carry over to the next annotation.
    auto *items = qobject_cast<QStandardItemModel *>(m_strokePattern->model());
    for (int index : {3, 4, 5})
        items->item(index)->setEnabled(!line);
}

// showLineEndsOfShape uses the shape's end type directly as the index, so the types must run
// without gaps from 1 at OVLineEndClosedArrow, with 0 for None. The images differ for the two
// menus because each shows its own end of the line.
void OVAppearanceInspectorController::createLineEndsForLineShape()
{
    for (QComboBox *menu : {m_startShape, m_endShape}) {
        const auto end = menu == m_startShape ? OVLineEndImages::End::Start : OVLineEndImages::End::End;
        menu->clear();
        menu->addItem(localized("None"));
        for (quint32 type = OVLineEndClosedArrow; type <= OVLineEndSquare; ++type)
            menu->addItem(OVLineEndImages::shapeEnd(type, end), QString());
    }
}

// Uses the annotation's own line end styles, which are a different list from the shapes' types, so
// the menus must be rebuilt when the inspected object changes from one to the other. Here too the
// style is the index, with Square at 1.
void OVAppearanceInspectorController::createLineEndsForLineAnnotation()
{
    for (QComboBox *menu : {m_startShape, m_endShape}) {
        const auto end = menu == m_startShape ? OVLineEndImages::End::Start : OVLineEndImages::End::End;
        menu->clear();
        menu->addItem(localized("None"));
        for (int style = PDFAnnotationLine::Square; style <= PDFAnnotationLine::ClosedArrow; ++style)
            menu->addItem(OVLineEndImages::annotationEnd(style, end), QString());
    }
}

// Starts from everything enabled and then switches off what this shape lacks, the reverse of the
// annotation path.
void OVAppearanceInspectorController::updateAttributesForShape()
{
    const OVShape &shape = *inspectedObject().shape();
    enableStrokeInterface(true);
    createDashPatternsForShape();
    m_shownWidth = shape.lineWidth();
    m_strokeWidthStepper->setValue(shape.lineWidth());
    m_strokePattern->setCurrentIndex(int(shape.strokeStyle()));
    m_dashPattern->setText(joined(shape.dashPattern()));
    // The dash text can be edited only in the custom style, 8; for the others it just shows the
    // pattern in use.
    m_dashPattern->setEnabled(shape.strokeStyle() == customStrokeStyle);
    m_dashLink->setChecked(shape.linkStrokePatternToLineWidth());
    // The slider holds whole numbers, so a phase of 2.6 shows as 3.
    m_phase->setValue(int(std::lround(shape.strokePatternPhase())));
    m_strokeColor->setColor(shape.strokeColor());
    m_fillColor->setColor(shape.fillColor());
    m_hasFill->setChecked(shape.drawsFill());
    m_fillPopup->setCurrentIndex(shape.drawsFill() ? 1 : 0);

    const bool radii = isExactly<OVRectangle>(shape) || isExactly<OVTextBox>(shape);
    for (QWidget *control : std::initializer_list<QWidget *>{m_horizontalRadius, m_horizontalRadiusStepper,
                                                             m_verticalRadius, m_verticalRadiusStepper})
        control->setEnabled(radii);
    // The shown radii stay empty for other shapes, as enableStrokeInterface left them.
    if (radii) {
        m_shownHorizontalRadius = shape.horizontalCornerRadius();
        m_shownVerticalRadius = shape.verticalCornerRadius();
        m_horizontalRadiusStepper->setValue(shape.horizontalCornerRadius());
        m_verticalRadiusStepper->setValue(shape.verticalCornerRadius());
    }
    refreshLengthFields();
    // Must follow refreshLengthFields, which writes "--" for an empty length; clearing afterwards
    // leaves the fields blank for shapes that have no radii.
    if (!radii) {
        m_horizontalRadius->clear();
        m_verticalRadius->clear();
    }

    // The slider counts in percent while the field takes the fraction itself. Rounding matters:
    // 0.29 * 100 in double arithmetic falls just under 29, and a plain cast would show 28.
    m_opacitySlider->setValue(int(std::lround(shape.opacity() * 100)));
    m_opacity->setValue(shape.opacity());
    m_corners->setCurrentIndex(int(shape.lineJoinStyle()));
    m_endPoints->setCurrentIndex(int(shape.lineCapStyle()));
    m_evenOdd->setChecked(shape.usesEvenOddRule());

    // For a shape that is not a polygon the field is disabled but keeps its last number.
    const bool polygon = isExactly<OVPolygon>(shape);
    m_polygonSides->setEnabled(polygon);
    if (polygon)
        m_polygonSides->setValue(int(static_cast<const OVPolygon &>(shape).numberOfSides()));

    showLineEndsOfShape(isExactly<OVLine>(shape));

    // The capability is tested first, so a shape that does not answer to it shows an unchecked,
    // disabled box whatever closesPath would say.
    const bool closes = answers(inspectedObject().pageObject, OVInspectorCapability::ClosesPath);
    m_closePath->setEnabled(closes);
    m_closePath->setChecked(closes && closesPath(shape));

    const bool callout = answers(inspectedObject().pageObject, OVInspectorCapability::Callout);
    m_callout->setEnabled(callout);
    m_callout->setChecked(callout && shape.hasCallout());
    // The knee can be changed only while the callout is on, but its check mark follows the shape's
    // own setting even when the callout is off.
    m_calloutKnee->setEnabled(callout && shape.hasCallout());
    m_calloutKnee->setChecked(callout && shape.hasCalloutKnee());
}

// Pass true only when the inspected shape is exactly an OVLine, because the code after the early
// return casts to it unchecked.
void OVAppearanceInspectorController::showLineEndsOfShape(bool line)
{
    createLineEndsForLineShape();
    // Joins and line ends exclude each other: a line gets the end controls and loses the corner
    // menu, other shapes the opposite.
    m_corners->setEnabled(!line);
    for (QWidget *control : std::initializer_list<QWidget *>{m_startShape, m_endShape, m_startSize, m_endSize,
                                                             m_startSizeStepper, m_endSizeStepper, m_startColor,
                                                             m_endColor})
        control->setEnabled(line);
    if (!line) {
        m_startShape->setCurrentIndex(0);
        m_endShape->setCurrentIndex(0);
        m_startSize->clear();
        m_endSize->clear();
        m_startColor->setColor(QColor());
        m_endColor->setColor(QColor());
        return;
    }
    const auto &drawn = static_cast<const OVLine &>(*inspectedObject().shape());
    m_startShape->setCurrentIndex(int(drawn.startShapeType()));
    m_endShape->setCurrentIndex(int(drawn.endShapeType()));
    m_startSize->setText(percentText(drawn.startShapeScale()));
    m_endSize->setText(percentText(drawn.endShapeScale()));
    // The steppers hold the scale and the text fields the percentage, so a scale of 1.5 puts 1.5
    // in the stepper and "150" in the field.
    m_startSizeStepper->setValue(drawn.startShapeScale());
    m_endSizeStepper->setValue(drawn.endShapeScale());
    m_startColor->setColor(drawn.startShapeFillColor());
    m_endColor->setColor(drawn.endShapeFillColor());
}

// Starts from everything disabled and enables controls by the annotation's kind, so a kind not
// named here gets only what the general rules below give it.
void OVAppearanceInspectorController::updateAttributesForAnnotation()
{
    const OVSelectableObject &object = inspectedObject().pageObject;
    const PDFAnnotation &annotation = *object.annotation;
    using Kind = PDFAnnotation::Kind;
    const Kind kind = annotation.kind();
    enableStrokeInterface(false);
    // The kind is tested before the cast, which holds only for a button widget. Check boxes and
    // radio buttons get no stroke colour; push buttons do.
    const bool checkOrRadio = kind == Kind::ButtonWidget
        && static_cast<const PDFAnnotationButtonWidget &>(annotation).controlType()
            != PDFAnnotationButtonWidget::PushButton;
    m_strokeColor->setEnabled(kind != Kind::Text && !checkOrRadio);
    // Emptied for each kind, so the ends of a previously inspected line do not stay in the menus;
    // only a line annotation fills them again.
    m_startShape->clear();
    m_endShape->clear();
    if (kind == Kind::Line) {
        const auto &line = static_cast<const PDFAnnotationLine &>(annotation);
        createLineEndsForLineAnnotation();
        for (QWidget *control : std::initializer_list<QWidget *>{m_startShape, m_endShape, m_startColor, m_endColor})
            control->setEnabled(true);
        // A line annotation has a single interior colour, so both wells show the same one.
        if (line.interiorColor().isValid()) {
            m_startColor->setColor(line.interiorColor());
            m_endColor->setColor(line.interiorColor());
        }
        m_startShape->setCurrentIndex(int(line.startLineStyle()));
        m_endShape->setCurrentIndex(int(line.endLineStyle()));
    }
    const bool bordered = kind != Kind::Markup && kind != Kind::Text && kind != Kind::ButtonWidget;
    if (bordered) {
        updatePDFBorderStrokeAttributes();
        for (QWidget *control : std::initializer_list<QWidget *>{m_strokeWidth, m_strokeWidthStepper, m_strokePattern})
            control->setEnabled(true);
        // A free text annotation's colour is its fill. This must come after
        // updatePDFBorderStrokeAttributes, which puts that same colour in the stroke well when
        // there is a border.
        if (kind == Kind::FreeText) {
            m_fillColor->setEnabled(true);
            m_fillColor->setColor(annotation.color());
            m_strokeColor->setEnabled(false);
            m_strokeColor->setColor(QColor());
        } else if (const std::optional<QColor> interior = interiorColor(annotation)) {
            m_fillColor->setEnabled(true);
            m_fillPopup->setEnabled(true);
            m_fillColor->setColor(*interior);
            // Having an interior colour and having one set are separate: an optional that holds an
            // invalid QColor enables the controls but selects item 0, and a valid colour selects
            // item 1.
            m_fillPopup->setCurrentIndex(interior->isValid() ? 1 : 0);
        }
    } else {
        m_strokePattern->clear();
        // Kinds without border controls skip updatePDFBorderStrokeAttributes, so their colour is
        // shown from here.
        m_strokeColor->setColor(annotation.color());
    }
    if (answers(object, OVInspectorCapability::BackgroundColor) || kind == Kind::ButtonWidget) {
        if (kind == Kind::ButtonWidget) {
            m_fillColor->setEnabled(true);
            m_fillPopup->setCurrentIndex(1);
        }
    }
    // Both kinds are among the bordered ones, so their radii were already filled in from the
    // border. Without a border there are none to edit and the controls stay off.
    const bool radii = annotation.border() && (kind == Kind::Link || kind == Kind::FreeText);
    for (QWidget *control : std::initializer_list<QWidget *>{m_horizontalRadius, m_horizontalRadiusStepper,
                                                             m_verticalRadius, m_verticalRadiusStepper})
        control->setEnabled(radii);
    for (QCheckBox *box : {m_callout, m_calloutKnee}) {
        box->setChecked(false);
        box->setEnabled(false);
    }
}

void OVAppearanceInspectorController::updatePDFBorderStrokeAttributes()
{
    const PDFAnnotation &annotation = *inspectedObject().annotation();
    createBorderStyles();
    const std::shared_ptr<PDFBorder> border = annotation.border();
    // No border reads as the None style with the width as "--"; the dash text and radii keep the
    // blanks from enableStrokeInterface.
    if (!border) {
        m_strokePattern->setCurrentIndex(0);
        m_shownWidth = std::nullopt;
        refreshLengthFields();
        return;
    }
    // The shift makes room for None: Dashed sits at index 2, so its style value must be 1, and the
    // PDFBorder styles must keep the order of the names in createBorderStyles.
    m_strokePattern->setCurrentIndex(int(border->style()) + 1);
    const bool dashed = border->style() == PDFBorder::Dashed;
    m_dashPattern->setEnabled(dashed);
    m_dashPattern->setText(dashed ? joined(border->dashPattern()) : QStringLiteral("--"));
    m_shownWidth = border->lineWidth();
    m_strokeWidthStepper->setValue(border->lineWidth());
    m_strokeColor->setColor(annotation.color());
    m_shownHorizontalRadius = border->horizontalCornerRadius();
    m_shownVerticalRadius = border->verticalCornerRadius();
    m_horizontalRadiusStepper->setValue(border->horizontalCornerRadius());
    m_verticalRadiusStepper->setValue(border->verticalCornerRadius());
    // One refresh after all three lengths are set, since the fields show what the m_shown values
    // hold at this moment.
    refreshLengthFields();
}

void OVAppearanceInspectorController::updateFillOptionsMenu()
{
    // When there is no shape, the title is the one for no even-odd rule and blend mode 0.
    const std::shared_ptr<OVShape> &shape = inspectedObject().shape();
    const bool evenOdd = shape && shape->usesEvenOddRule();
    const int blendMode = shape ? shape->fillBlendMode() : 0;
    m_fillOptions->setText(literalTitle(fillOptionsTitle(evenOdd, blendMode)));
}

// While the menu is open this returns before stopping the timer, so the title set by
// validateFillOptionsMenu is not overwritten under the user.
void OVAppearanceInspectorController::doResetFillOptionsButton()
{
    if (m_fillOptionsMenu->isVisible())
        return;
    m_fillOptionsReset->stop();
    updateFillOptionsMenu();
}

void OVAppearanceInspectorController::validateFillOptionsMenu()
{
    const std::shared_ptr<OVShape> &shape = inspectedObject().shape();
    // Without a shape the button keeps its title and the items below are disabled and unchecked.
    if (shape)
        m_fillOptions->setText(localized("Winding Rule"));
    for (QAction *item : m_fillOptionsMenu->actions()) {
        if (item->isSeparator())
            continue;
        item->setEnabled(shape != nullptr);
        // The winding rule item is known by its object name and the blend modes by the number in
        // their data. The validity test matters because an empty QVariant converts to 0, so an
        // item without data would otherwise be checked for a shape whose blend mode is 0.
        if (item->objectName() == QLatin1String("evenOddItem"))
            item->setChecked(shape && shape->usesEvenOddRule());
        else if (item->data().isValid())
            item->setChecked(shape && item->data().toInt() == shape->fillBlendMode());
    }
}
