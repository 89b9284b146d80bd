/*
 * Adds width and height fields to the shared template sheet, both editing the selected template in
 * the sheet's own list. The fields hold no template themselves: they look up the selection at each
 * read and write, and showTemplate() has them read again when it changes.
 */
#include "inspectors/OVResizeTemplatesSheet.h"

#include "platform/ui/MetricsField.h"

#include <algorithm>

OVResizeTemplatesSheet::OVResizeTemplatesSheet(const QList<OVResizeTemplate> &templates,
                                               OVMetricsFormatter *sizeFormatter, QWidget *parent)
    : OVTemplatesSheet(tr("Size Templates"), templates, OVResizeTemplate::make(), parent)
{
    const auto sizeField = [this, sizeFormatter](bool width) {
        return new MetricsField(
            sizeFormatter,
            [this, width]() -> std::optional<double> {
                // Looked up each time, since adding or removing a template can move the list's
                // elements and leave a kept pointer dangling.
                const OVResizeTemplate *selected = selectedTemplate();
                if (!selected)
                    return std::nullopt;
                return width ? selected->size.width() : selected->size.height();
            },
            [this, width](double value) {
                OVResizeTemplate *selected = selectedTemplate();
                if (!selected)
                    return;
                // The formatter refuses less than a point.
                QSizeF &size = selected->size;
                (width ? size.rwidth() : size.rheight()) = std::max(1.0, value);
            },
            this);
    };
    m_width = sizeField(true);
    m_height = sizeField(false);
    form()->addRow(tr("Width:"), m_width);
    form()->addRow(tr("Height:"), m_height);
    // Must come last: it calls showTemplate(), which uses both fields.
    finishSheet();
}

void OVResizeTemplatesSheet::showTemplate(const OVResizeTemplate *shown)
{
    for (MetricsField *field : {m_width, m_height}) {
        field->setEnabled(shown);
        field->refresh();
    }
}

#include "moc_OVResizeTemplatesSheet.cpp"
