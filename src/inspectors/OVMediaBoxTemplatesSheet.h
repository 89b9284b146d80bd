#pragma once

#include "document/OVMediaBoxTemplate.h"

#include <QDialog>

#include <array>

class MetricsField;
class OVMetricsFormatter;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The sheet that edits the media box templates: a list of their names and
// the selected one's name, how its values apply (as the media box, or as
// margins around another box), the four values, the content scaling and
// whether it goes to every selected page; buttons add and remove templates.
// It edits a copy; the display boxes pane takes it on OK.
class OVMediaBoxTemplatesSheet : public QDialog
{
    Q_OBJECT
public:
    // The values: origin and size of a media box, or the margins left,
    // bottom, right and top.
    enum Value { Left, Bottom, Right, Top, ValueCount };

    OVMediaBoxTemplatesSheet(const QList<OVMediaBoxTemplate> &templates, OVMetricsFormatter *formatter,
                             QWidget *parent = nullptr);

    const QList<OVMediaBoxTemplate> &templates() const { return m_templates; }
    QListWidget *list() const { return m_list; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QLineEdit *nameField() const { return m_name; }
    // Items in the order of OVMediaBoxTemplate::ValuesType.
    QComboBox *valueTypePopupButton() const { return m_valuesType; }
    MetricsField *valueField(Value value) const { return m_values[value]; }
    QCheckBox *scaleContentsCheckBox() const { return m_scales; }
    QCheckBox *proportionateScalingCheckBox() const { return m_proportionately; }
    QComboBox *proportionateScalingAlignmentPopupButton() const { return m_alignment; }
    QCheckBox *applyToSelectedPagesCheckBox() const { return m_selectedPages; }

private:
    void showSelected();
    int selectedRow() const;
    // Runs change on the selected template, if any.
    void change(const std::function<void(OVMediaBoxTemplate &)> &change);

    QList<OVMediaBoxTemplate> m_templates;
    QListWidget *m_list;
    QPushButton *m_add;
    QPushButton *m_remove;
    QLineEdit *m_name;
    QComboBox *m_valuesType;
    std::array<MetricsField *, ValueCount> m_values{};
    QCheckBox *m_scales;
    QCheckBox *m_proportionately;
    QComboBox *m_alignment;
    QCheckBox *m_selectedPages;
};
