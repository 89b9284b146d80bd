/*
 * Edits a list of display box templates held by the base sheet. The controls keep no copy: they
 * read and write the template that selectedTemplate() returns, and showTemplate() brings them in
 * line with a new selection. With nothing selected the fields have no value and edits go nowhere.
 */
#include "inspectors/OVDisplayBoxTemplatesSheet.h"

#include "document/BoxCommands.h"
#include "platform/ui/MetricsField.h"

#include <QComboBox>

namespace {

// The popup starts at the crop box, so an item's index is the box's number less this offset.
constexpr int firstBox = int(PDFDisplayBox::Crop);

} // namespace

OVDisplayBoxTemplatesSheet::OVDisplayBoxTemplatesSheet(const QList<OVDisplayBoxTemplate> &templates,
                                                       OVMetricsFormatter *insetFormatter, QWidget *parent)
    : OVTemplatesSheet(tr("Display Box Templates"), templates, OVDisplayBoxTemplate(), parent)
    , m_box(new QComboBox(this))
{
    for (int box = firstBox; box <= int(PDFDisplayBox::Art); ++box)
        m_box->addItem(BoxCommands::nameOfDisplayBox(box));
    for (int inset = 0; inset < InsetCount; ++inset) {
        const Inset which = Inset(inset);
        m_insets[inset] = new MetricsField(
            insetFormatter,
            [this, which]() -> std::optional<double> {
                OVDisplayBoxTemplate *selected = selectedTemplate();
                return selected ? std::optional<double>(insetOf(*selected, which)) : std::nullopt;
            },
            [this, which](double value) {
                if (OVDisplayBoxTemplate *selected = selectedTemplate())
                    insetOf(*selected, which) = value;
            },
            this);
    }
    // activated fires only for the user's choice, so the setCurrentIndex() in showTemplate() never
    // writes back into a template.
    connect(m_box, &QComboBox::activated, this, [this](int item) {
        if (OVDisplayBoxTemplate *selected = selectedTemplate())
            selected->displayBox = PDFDisplayBox(firstBox + item);
    });

    form()->addRow(tr("Box:"), m_box);
    const char *const titles[InsetCount] = {QT_TR_NOOP("Left:"), QT_TR_NOOP("Bottom:"), QT_TR_NOOP("Right:"),
                                            QT_TR_NOOP("Top:")};
    for (int inset = 0; inset < InsetCount; ++inset)
        form()->addRow(tr(titles[inset]), m_insets[inset]);
    finishSheet();
}

// Returns a reference so that the field lambdas can use this one mapping both to read an inset and
// to assign it.
double &OVDisplayBoxTemplatesSheet::insetOf(OVDisplayBoxTemplate &boxTemplate, Inset inset)
{
    switch (inset) {
    case Left: return boxTemplate.left;
    case Bottom: return boxTemplate.bottom;
    case Right: return boxTemplate.right;
    default: return boxTemplate.top;
    }
}

void OVDisplayBoxTemplatesSheet::showTemplate(const OVDisplayBoxTemplate *shown)
{
    // Index -1 leaves the popup blank when no template is selected.
    m_box->setCurrentIndex(shown ? int(shown->displayBox) - firstBox : -1);
    m_box->setEnabled(shown);
    for (MetricsField *field : m_insets) {
        field->setEnabled(shown);
        field->refresh();
    }
}

#include "moc_OVDisplayBoxTemplatesSheet.cpp"
