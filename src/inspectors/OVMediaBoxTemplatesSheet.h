#pragma once

#include "document/OVMediaBoxTemplate.h"
#include "inspectors/OVTemplatesSheet.h"

#include <array>
#include <functional>

class MetricsField;
class OVMetricsFormatter;
class QCheckBox;
class QComboBox;

// The sheet that edits the media box templates: under the selected one's
// name, how its values apply (as the media box, or as margins around
// another box), the four values, the content scaling and whether it goes to
// every selected page. The display boxes pane takes its copy on OK.
class OVMediaBoxTemplatesSheet : public OVTemplatesSheet<OVMediaBoxTemplate>
{
    Q_OBJECT
public:
    // The values: origin and size of a media box, or the margins left,
    // bottom, right and top.
    enum Value { Left, Bottom, Right, Top, ValueCount };

    OVMediaBoxTemplatesSheet(const QList<OVMediaBoxTemplate> &templates, OVMetricsFormatter *formatter,
                             QWidget *parent = nullptr);

    // Items in the order of OVMediaBoxTemplate::ValuesType.
    QComboBox *valueTypePopupButton() const { return m_valuesType; }
    MetricsField *valueField(Value value) const { return m_values[value]; }

private:
    void showTemplate(const OVMediaBoxTemplate *selected) override;
    // Runs change on the selected template, if any.
    void change(const std::function<void(OVMediaBoxTemplate &)> &change);

    QComboBox *m_valuesType;
    std::array<MetricsField *, ValueCount> m_values{};
    QCheckBox *m_scales;
    QCheckBox *m_proportionately;
    QComboBox *m_alignment;
    QCheckBox *m_selectedPages;
};
