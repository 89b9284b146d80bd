#pragma once

#include "inspectors/OVResizeTemplate.h"

#include <QDialog>

class MetricsField;
class OVMetricsFormatter;
class QLineEdit;
class QListWidget;
class QPushButton;

// The sheet that edits the size templates: a list of their names, the
// selected one's name, width and height, and buttons to add and remove
// templates. It edits a copy; the placement pane takes it on OK.
class OVResizeTemplatesSheet : public QDialog
{
    Q_OBJECT
public:
    OVResizeTemplatesSheet(const QList<OVResizeTemplate> &templates, OVMetricsFormatter *sizeFormatter,
                           QWidget *parent = nullptr);

    const QList<OVResizeTemplate> &templates() const { return m_templates; }
    QListWidget *list() const { return m_list; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QLineEdit *nameField() const { return m_name; }
    MetricsField *widthField() const { return m_width; }
    MetricsField *heightField() const { return m_height; }

private:
    void showSelected();
    void refreshRow(int row);
    int selectedRow() const;

    QList<OVResizeTemplate> m_templates;
    QListWidget *m_list;
    QPushButton *m_add;
    QPushButton *m_remove;
    QLineEdit *m_name;
    MetricsField *m_width;
    MetricsField *m_height;
};
