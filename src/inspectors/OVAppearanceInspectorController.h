#pragma once

#include "inspectors/OVInspectorPanelItemController.h"

#include <QColor>

class MetricsField;
class OVColorWell;
class OVInspectorStepper;
class OVMetricsFormatter;
class PDFAnnotation;
class PDFBorder;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QMenu;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;

// The inspector's second pane: how the selected objects are drawn. For the
// editor's drawing objects: stroke style, width, dash, colours, corner
// radii, joins and caps, the ends of lines, fill and its blend mode and
// winding rule, opacity, polygon sides, closed paths and callouts. For
// annotations: the border's style, width, dash and radii, the colour, the
// fill colour and the ends of line annotations. Three tabs hold the
// controls: stroke, line ends, fill.
class OVAppearanceInspectorController : public OVInspectorPanelItemController
{
    Q_OBJECT
public:
    static constexpr int defaultPolygonSides = 3;
    // The stroke style menu's last item, whose dash is the user's own.
    static constexpr int customStrokeStyle = 8;

    explicit OVAppearanceInspectorController(OVInspectorPanelController &mainController, QWidget *parent = nullptr);

    void updateAttributes() override;
    void resetMetricsFormatters() override;
    int preferredHeight() const override;

    // The sides of the next polygon the polygon tool draws.
    int polygonSides() const;
    // The title of the fill options button: "None", "Even-Odd Rule", the
    // blend mode's name, or both joined.
    static QString fillOptionsTitle(bool evenOdd, int blendMode);

    // ---- Edits, as the controls send them ----
    void changeStrokePattern(int index);
    void changeStrokeDashPattern(const QString &text);
    void changeStrokeWidth(double width);
    void changeStrokeDashPatternLink(bool link);
    void changeStrokePatternPhase(double phase);
    void changeStrokeColor(const QColor &color);
    void changeHorizontalCornerRadius(double radius);
    void changeVerticalCornerRadius(double radius);
    void changeStartShape(int index);
    void changeEndShape(int index);
    // A scale factor: the size fields' percentages divided by 100.
    void changeStartShapeSize(double scale);
    void changeEndShapeSize(double scale);
    void changeStartShapeColor(const QColor &color);
    void changeEndShapeColor(const QColor &color);
    void changeDrawsFill(bool fill);
    void changeFillColor(const QColor &color);
    void changeFillBlendMode(int mode);
    void changeOpacity(double opacity);
    void changeCorners(int style);
    void changeEndPoints(int style);
    void changeUsesEvenOddRule();
    void changeNumberOfPolygonSides(int sides);
    void changePathClosedState(bool closes);
    void changeHasCalloutState(bool hasCallout);
    void changeHasCalloutKneeState(bool hasKnee);

    // ---- Controls ----
    QTabWidget *tabView() const { return m_tabView; }
    QComboBox *strokePatternPopupButton() const { return m_strokePattern; }
    MetricsField *strokeWidthTextField() const { return m_strokeWidth; }
    QLineEdit *dashPatternTextField() const { return m_dashPattern; }
    MetricsField *horizontalCornerRadiusTextField() const { return m_horizontalRadius; }
    QComboBox *startShapePopupButton() const { return m_startShape; }
    QLineEdit *startShapeSizeTextField() const { return m_startSize; }
    OVInspectorStepper *startShapeSizeStepper() const { return m_startSizeStepper; }
    QComboBox *fillColorPopupButton() const { return m_fillPopup; }
    QToolButton *fillOptionsButton() const { return m_fillOptions; }
    QMenu *fillOptionsMenu() const { return m_fillOptionsMenu; }
    QDoubleSpinBox *opacityField() const { return m_opacity; }
    QSpinBox *polygonSidesField() const { return m_polygonSides; }
    QCheckBox *hasFillCheckBox() const { return m_hasFill; }
    QCheckBox *callOutCheckBox() const { return m_callout; }

private:
    void makeControls();
    QWidget *makeStrokeTab();
    QWidget *makeEndsTab();
    QWidget *makeFillTab();
    void makeFillOptionsMenu();
    void connectControls();

    // Display (OVAppearanceInspectorController_Display.cpp).
    void enableStrokeInterface(bool enable);
    void updateAttributesForShape();
    void updateAttributesForAnnotation();
    void updatePDFBorderStrokeAttributes();
    void updateFillOptionsMenu();
    // The button's title from the inspected object, unless its menu is open.
    void doResetFillOptionsButton();
    // While the menu is open the button names the menu's last section, and
    // the items show the inspected shape's blend mode and winding rule.
    void validateFillOptionsMenu();
    void createDashPatternsForShape();
    void createBorderStyles();
    void createLineEndsForLineShape();
    void createLineEndsForLineAnnotation();
    void showLineEndsOfShape(bool line);
    void refreshLengthFields();

    // Edits (OVAppearanceInspectorController_Edits.cpp).
    bool inspectsAnnotation() const;
    bool inspectsLineAnnotation() const;
    // The inspected annotation's border, made first when it has none.
    std::shared_ptr<PDFBorder> borderMadeIfNeeded(const std::shared_ptr<PDFAnnotation> &annotation);
    void changeCornerRadius(bool horizontal, double radius);
    void changeLineEnd(bool start, int index);

    OVMetricsFormatter *m_widthFormatter;
    OVMetricsFormatter *m_horizontalRadiusFormatter;
    OVMetricsFormatter *m_verticalRadiusFormatter;

    QTabWidget *m_tabView = nullptr;
    QComboBox *m_strokePattern = nullptr;
    OVColorWell *m_strokeColor = nullptr;
    MetricsField *m_strokeWidth = nullptr;
    OVInspectorStepper *m_strokeWidthStepper = nullptr;
    QCheckBox *m_dashLink = nullptr;
    QSlider *m_phase = nullptr;
    QLineEdit *m_dashPattern = nullptr;
    MetricsField *m_horizontalRadius = nullptr;
    OVInspectorStepper *m_horizontalRadiusStepper = nullptr;
    MetricsField *m_verticalRadius = nullptr;
    OVInspectorStepper *m_verticalRadiusStepper = nullptr;
    QComboBox *m_corners = nullptr;
    QComboBox *m_endPoints = nullptr;
    QComboBox *m_startShape = nullptr;
    QComboBox *m_endShape = nullptr;
    QLineEdit *m_startSize = nullptr;
    QLineEdit *m_endSize = nullptr;
    OVInspectorStepper *m_startSizeStepper = nullptr;
    OVInspectorStepper *m_endSizeStepper = nullptr;
    OVColorWell *m_startColor = nullptr;
    OVColorWell *m_endColor = nullptr;
    QComboBox *m_fillPopup = nullptr;
    OVColorWell *m_fillColor = nullptr;
    QToolButton *m_fillOptions = nullptr;
    QMenu *m_fillOptionsMenu = nullptr;
    // Restores the fill options title a moment after each refresh, so the
    // title the open menu gave lingers briefly once it closes.
    QTimer *m_fillOptionsReset = nullptr;
    QCheckBox *m_evenOdd = nullptr;
    QSlider *m_opacitySlider = nullptr;
    QDoubleSpinBox *m_opacity = nullptr;
    QSpinBox *m_polygonSides = nullptr;
    QCheckBox *m_closePath = nullptr;
    QCheckBox *m_hasFill = nullptr;
    QCheckBox *m_callout = nullptr;
    QCheckBox *m_calloutKnee = nullptr;

    // What the length fields show; none is "--".
    std::optional<double> m_shownWidth, m_shownHorizontalRadius, m_shownVerticalRadius;
};
