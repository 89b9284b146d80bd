#pragma once

#include "document/OVDisplayBoxTemplate.h"
#include "inspectors/OVTemplatesSheet.h"

#include <array>

class MetricsField;
class OVMetricsFormatter;
class QComboBox;

// The sheet that edits the display box templates: under the selected one's
// name, its box and insets from the media box's edges. The display boxes
// pane takes its copy on OK.
class OVDisplayBoxTemplatesSheet : public OVTemplatesSheet<OVDisplayBoxTemplate>
{
    Q_OBJECT
public:
    enum Inset { Left, Bottom, Right, Top, InsetCount };

    OVDisplayBoxTemplatesSheet(const QList<OVDisplayBoxTemplate> &templates, OVMetricsFormatter *insetFormatter,
                               QWidget *parent = nullptr);

    // Crop, bleed, trim and art box.
    QComboBox *boxPopupButton() const { return m_box; }
    MetricsField *insetField(Inset inset) const { return m_insets[inset]; }

private:
    void showTemplate(const OVDisplayBoxTemplate *shown) override;
    static double &insetOf(OVDisplayBoxTemplate &boxTemplate, Inset inset);

    QComboBox *m_box;
    std::array<MetricsField *, InsetCount> m_insets{};
};
