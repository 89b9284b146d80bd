#pragma once

#include "document/OVDisplayBoxTemplate.h"
#include "inspectors/InspectorLengthFormatters.h"
#include "inspectors/OVInspectorPanelItemController.h"
#include "platform/pdf/PDFDisplayBox.h"

#include <QPointer>
#include <QRectF>

#include <functional>

#include <memory>
#include <optional>

class BoxCommands;
class MetricsField;
class OVDisplayBoxTemplatesSheet;
class OVMediaBoxTemplatesSheet;
class OVInspectorStepper;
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

    // Where the user's template files are; none until set. Alerts go through
    // alert; a message box until set.
    void setSupportFolder(const QString &folder);
    void setAlert(std::function<void(const QString &)> alert) { m_alert = std::move(alert); }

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
    // The display box template at index of the library.
    void applyDisplayBoxTemplate(int index);

    // ---- The display box templates ----
    // The library: the file's templates, read when first needed, or as last
    // edited when they could not be saved.
    const QList<OVDisplayBoxTemplate> &displayBoxTemplates();
    // The sheet that edits them; OK saves its templates, Cancel reads the
    // file again.
    OVDisplayBoxTemplatesSheet *showDisplayBoxTemplatesPanel();

    // ---- The media box templates, kept in their file ----
    // The template item with tag (its position plus 1), to the current page
    // or to every selected page as the template says.
    void applyMediaBoxTemplate(int tag);
    // The sheet that edits them; OK saves its templates, Cancel keeps the file.
    OVMediaBoxTemplatesSheet *showMediaBoxTemplatesPanel();

    // The box the sub-box fields show: crop, bleed, trim or art.
    PDFDisplayBox subBox() const;
    MetricsField *mediaBoxField(Edge edge) const { return m_mediaFields[edge]; }
    MetricsField *subBoxField(Edge edge) const { return m_subFields[edge]; }
    QLabel *scalingFactorTextField() const { return m_scalingFactor; }
    QLabel *anamorphicIndexTextField() const { return m_anamorphicIndex; }
    QLabel *widthDeltaTextField() const { return m_widthDelta; }
    QLabel *heightDeltaTextField() const { return m_heightDelta; }

private:
    std::shared_ptr<OVPDFPage> page() const;
    void showDisabled();
    void showReadOuts(const OVPDFPage *page);
    void fillTemplatesMenu();
    void saveSubBoxAsTemplate();
    void endDisplayBoxTemplatesPanel(bool ok);
    void fillMediaTemplatesMenu();
    void endMediaBoxTemplatesPanel(bool ok);
    void alert(const QString &message);
    // The library becomes templates and is written; false after telling the
    // user when the file could not be.
    bool saveDisplayBoxTemplates(const QList<OVDisplayBoxTemplate> &templates);
    // Runs the edit with the refresh it sets off ignored, then refreshes.
    void edit(const std::function<void(BoxCommands &, const std::shared_ptr<OVPDFPage> &)> &change);
    QList<std::shared_ptr<OVPDFPage>> selectedPages() const;

    InspectorLengthFormatters m_formatters;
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
    QToolButton *m_mediaTemplatesButton;
    QMenu *m_mediaTemplatesMenu;
    QLabel *m_scalingFactor;
    QLabel *m_anamorphicIndex;
    QLabel *m_widthDelta;
    QLabel *m_heightDelta;
    QString m_supportFolder;
    std::optional<QList<OVDisplayBoxTemplate>> m_displayBoxTemplates;
    QPointer<OVDisplayBoxTemplatesSheet> m_displayBoxTemplatesSheet;
    QPointer<OVMediaBoxTemplatesSheet> m_mediaBoxTemplatesSheet;
    std::function<void(const QString &)> m_alert;
};
