#pragma once

#include "document/OVDisplayBoxTemplate.h"

#include <QDialog>

#include <array>

class MetricsField;
class OVMetricsFormatter;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The sheet that edits the display box templates: a list of their names,
// the selected one's name, box and insets from the media box's edges, and
// buttons to add and remove templates. It edits a copy; the display boxes
// pane takes it on OK.
class OVDisplayBoxTemplatesSheet : public QDialog
{
    Q_OBJECT
public:
    enum Inset { Left, Bottom, Right, Top, InsetCount };

    OVDisplayBoxTemplatesSheet(const QList<OVDisplayBoxTemplate> &templates, OVMetricsFormatter *insetFormatter,
                               QWidget *parent = nullptr);

    const QList<OVDisplayBoxTemplate> &templates() const { return m_templates; }
    QListWidget *list() const { return m_list; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QLineEdit *nameField() const { return m_name; }
    // Crop, bleed, trim and art box.
    QComboBox *boxPopupButton() const { return m_box; }
    MetricsField *insetField(Inset inset) const { return m_insets[inset]; }

private:
    void showSelected();
    int selectedRow() const;
    static double &insetOf(OVDisplayBoxTemplate &boxTemplate, Inset inset);

    QList<OVDisplayBoxTemplate> m_templates;
    QListWidget *m_list;
    QPushButton *m_add;
    QPushButton *m_remove;
    QLineEdit *m_name;
    QComboBox *m_box;
    std::array<MetricsField *, InsetCount> m_insets{};
};
