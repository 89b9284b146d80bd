#pragma once

#include "inspectors/OVResizeTemplate.h"
#include "inspectors/OVTemplatesSheet.h"

class MetricsField;
class OVMetricsFormatter;

// The sheet that edits the size templates: the selected one's width and
// height under its name. The placement pane takes its copy on OK.
class OVResizeTemplatesSheet : public OVTemplatesSheet<OVResizeTemplate>
{
    Q_OBJECT
public:
    OVResizeTemplatesSheet(const QList<OVResizeTemplate> &templates, OVMetricsFormatter *sizeFormatter,
                           QWidget *parent = nullptr);

    MetricsField *widthField() const { return m_width; }
    MetricsField *heightField() const { return m_height; }

private:
    void showTemplate(const OVResizeTemplate *shown) override;

    MetricsField *m_width;
    MetricsField *m_height;
};
