#pragma once

#include "inspectors/InspectorLengthFormatters.h"
#include "inspectors/OVInspectorPanelItemController.h"
#include "inspectors/OVResizeTemplate.h"

#include <QPointer>

#include <functional>
#include <optional>

class MetricsField;
class OVInspectorStepper;
class OVResizeTemplatesSheet;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;
class QToolButton;

// The inspector's first pane: where the selected objects lie on their page
// and how large they are, their rotation, proportion constraint and lock,
// centring on the page, the scale against an object's original size, and
// the user's size templates. A line shows and takes its start point under
// x and y and its end point under "Y:" and "X:". A value that differs across
// the selection shows "--": typing there sets every object, stepping moves
// each one a point from its own value.
class OVPlacementInspectorController : public OVInspectorPanelItemController
{
    Q_OBJECT
public:
    explicit OVPlacementInspectorController(OVInspectorPanelController &mainController, QWidget *parent = nullptr);
    ~OVPlacementInspectorController() override;

    void updateAttributes() override;
    void resetMetricsFormatters() override;

    // Where "ShapeSizeTemplates.plist" lives; the templates are read from
    // there the first time they are needed. Alerts go through alert; a
    // message box until set.
    void setSupportFolder(const QString &folder);
    void setAlert(std::function<void(const QString &)> alert) { m_alert = std::move(alert); }

    // ---- Controls ----
    QLabel *positionLabel() const { return m_positionLabel; }
    QLabel *sizeLabel() const { return m_sizeLabel; }
    MetricsField *xField() const { return m_xField; }
    MetricsField *yField() const { return m_yField; }
    MetricsField *widthField() const { return m_widthField; }
    MetricsField *heightField() const { return m_heightField; }
    QLabel *widthLabel() const { return m_widthLabel; }
    QLabel *heightLabel() const { return m_heightLabel; }
    OVInspectorStepper *xStepper() const { return m_xStepper; }
    QPushButton *centerOnPageButton() const { return m_centerButton; }
    QCheckBox *constrainProportionsCheckBox() const { return m_constrainCheckBox; }
    QPushButton *originalSizeButton() const { return m_originalSizeButton; }
    QLabel *scalingInfoLabel() const { return m_scalingLabel; }
    QLabel *anamorphingInfoLabel() const { return m_anamorphingLabel; }
    QToolButton *sizingTemplatesButton() const { return m_templatesButton; }
    QMenu *sizingTemplatesMenu() const { return m_templatesMenu; }
    QLineEdit *rotationField() const { return m_rotationField; }
    OVInspectorStepper *rotationStepper() const { return m_rotationStepper; }
    QSlider *rotationSlider() const { return m_rotationSlider; }
    QCheckBox *lockedCheckBox() const { return m_lockCheckBox; }

    // ---- Size templates ----
    const QList<OVResizeTemplate> &resizeTemplates();
    // Opens the sheet that edits them; its OK writes the file, its Cancel
    // takes the file's list again.
    OVResizeTemplatesSheet *showResizeTemplatesPanel();
    // Gives the inspected object the size of the template at index, keeping
    // its origin.
    void applyResizeTemplate(int index);
    // Fills the template menu: its two own items, then one per template with
    // the key of its number.
    void rebuildTemplatesMenu();

    // Centres the selection on its pages; horizontally only when asked.
    void centerOnPage(bool horizontallyOnly);

private:
    enum class Edge { X, Y, Width, Height };

    void makeControls();
    void showNothing();
    void showSingleObject();
    void showMultipleObjects();
    void showLabels(bool line, bool polyline);
    void showScaling(bool shown);
    void showRotation(bool several);
    void refreshFields();
    std::optional<double> edgeOfInspected(Edge edge) const;
    bool areRectEdgesEqual(Edge edge) const;
    bool areRotationsEqual() const;

    void setEdge(Edge edge, double value);
    void stepEdge(Edge edge, OVInspectorStepper *stepper, MetricsField *field);
    void setRotation(double degrees);
    void stepRotation();
    void rotateSelection(float degrees);
    void setConstrainsProportions(bool constrains);
    void changeLockedState(bool locked);
    void restoreOriginalBounds();
    void endResizeTemplatesPanel(bool ok);

    InspectorLengthFormatters m_formatters;
    QLabel *m_positionLabel;
    QLabel *m_sizeLabel;
    MetricsField *m_xField;
    MetricsField *m_yField;
    MetricsField *m_widthField;
    MetricsField *m_heightField;
    QLabel *m_widthLabel;
    QLabel *m_heightLabel;
    OVInspectorStepper *m_xStepper;
    OVInspectorStepper *m_yStepper;
    OVInspectorStepper *m_widthStepper;
    OVInspectorStepper *m_heightStepper;
    QPushButton *m_centerButton;
    QCheckBox *m_constrainCheckBox;
    QPushButton *m_originalSizeButton;
    QLabel *m_scalingLabel;
    QLabel *m_anamorphingLabel;
    QToolButton *m_templatesButton;
    QMenu *m_templatesMenu;
    QLineEdit *m_rotationField;
    OVInspectorStepper *m_rotationStepper;
    QSlider *m_rotationSlider;
    QCheckBox *m_lockCheckBox;

    // What the fields show; none is "--".
    std::optional<double> m_shownX, m_shownY, m_shownWidth, m_shownHeight;

    QString m_supportFolder;
    std::optional<QList<OVResizeTemplate>> m_templates;
    QPointer<OVResizeTemplatesSheet> m_sheet;
    std::function<void(const QString &)> m_alert;
};
