#pragma once

#include "inspectors/OVInspectorPanelItemController.h"
#include "platform/pdf/PDFDisplayBox.h"

#include <QRectF>

#include <memory>
#include <optional>

class MetricsField;
class OVInspectorStepper;
class OVMetricsFormatter;
class OVPDFPage;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

// The inspector's display boxes pane, on the current page: its media box,
// one other box chosen by the user as insets from the media box's edges,
// the content scaling into the media box, the box forced on sheets and how
// the media box is scaled against the one the page was read with. The boxes
// go to the selected pages too; the user's display box templates set the
// chosen kind of box in one step.
class OVDisplayBoxesInspectorController : public OVInspectorPanelItemController
{
    Q_OBJECT
public:
    // The edges as the fields show them.
    enum Edge { Left, Bottom, Right, Top, EdgeCount };

    explicit OVDisplayBoxesInspectorController(OVInspectorPanelController &mainController, QWidget *parent = nullptr);

    // Where the user's template files are; none until set.
    void setSupportFolder(const QString &folder) { m_supportFolder = folder; }

    void updateAttributes() override;
    void resetMetricsFormatters() override;

    // The insets of box from the edges of mediaBox (left, bottom, right,
    // top); all zero for an empty box.
    static std::array<double, EdgeCount> insetsOfBox(const QRectF &box, const QRectF &mediaBox);

    // ---- Edits, as the controls send them ----
    void setMediaBoxEdge(Edge edge, double value);
    // A box that the insets leave no room for is refused; one that reaches
    // past the media box is cut to it.
    void setSubBoxInset(Edge edge, double value);
    void setSubBoxType(int item);
    void setContentScaling(bool scales);
    void setProportionateContentScaling(bool proportionately);
    void setProportionateContentScalingAlignment(int alignment);
    void setForcedDisplayBox(int item);
    void applyMediaBoxToSelectedPages();
    void applySubBoxToSelectedPages();
    void resetMediaBox();
    // The display box template at index of the file.
    void applyDisplayBoxTemplate(int index);

    // The box the sub-box fields show: crop, bleed, trim or art.
    PDFDisplayBox subBox() const;
    MetricsField *mediaBoxField(Edge edge) const { return m_mediaFields[edge]; }
    MetricsField *subBoxField(Edge edge) const { return m_subFields[edge]; }
    QComboBox *displayBoxTypePopupButton() const { return m_subBoxType; }
    QCheckBox *scaleContentsCheckBox() const { return m_scaleContents; }
    QCheckBox *proportionateScalingCheckBox() const { return m_proportionate; }
    QComboBox *proportionateScalingAlignmentPopupButton() const { return m_alignment; }
    QComboBox *forcedDisplayBoxTypePopupButton() const { return m_forcedBox; }
    QCheckBox *mirrorMarginsCheckBox() const { return m_mirror; }
    QToolButton *displayBoxActionButton() const { return m_templatesButton; }
    QLabel *scalingFactorTextField() const { return m_scalingFactor; }
    QLabel *anamorphicIndexTextField() const { return m_anamorphicIndex; }
    QLabel *widthDeltaTextField() const { return m_widthDelta; }
    QLabel *heightDeltaTextField() const { return m_heightDelta; }

private:
    std::shared_ptr<OVPDFPage> page() const;
    void showDisabled();
    void showReadOuts(const OVPDFPage *page);
    void fillTemplatesMenu();
    // Runs the edit with the refresh it sets off ignored, then refreshes.
    void edit(const std::function<void(PDFOrvelDocument &, const std::shared_ptr<OVPDFPage> &)> &change);
    QList<std::shared_ptr<OVPDFPage>> selectedPages() const;

    OVMetricsFormatter *m_metricsFormatter;
    OVMetricsFormatter *m_positiveOnlyMetricsFormatter;
    std::array<MetricsField *, EdgeCount> m_mediaFields{};
    std::array<OVInspectorStepper *, EdgeCount> m_mediaSteppers{};
    std::array<MetricsField *, EdgeCount> m_subFields{};
    std::array<OVInspectorStepper *, EdgeCount> m_subSteppers{};
    std::optional<QRectF> m_shownMediaBox;
    std::optional<std::array<double, EdgeCount>> m_shownInsets;
    QComboBox *m_subBoxType;
    QCheckBox *m_scaleContents;
    QCheckBox *m_proportionate;
    QComboBox *m_alignment;
    QComboBox *m_forcedBox;
    QCheckBox *m_mirror;
    QPushButton *m_applyMediaBox;
    QPushButton *m_applySubBox;
    QPushButton *m_resetMediaBox;
    QToolButton *m_templatesButton;
    QMenu *m_templatesMenu;
    QLabel *m_scalingFactor;
    QLabel *m_anamorphicIndex;
    QLabel *m_widthDelta;
    QLabel *m_heightDelta;
    QString m_supportFolder;
};
