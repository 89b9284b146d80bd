/*
 * Builds a dialog whose controls write straight to a GridSettings object, so closing it by any
 * means undoes nothing already committed. Length fields and colour buttons get two closures, one
 * that fetches the current value and one that commits a new one; step boxes get a starting value
 * and a commit. Lengths pass through formatters in the shared unit, whose refusals appear in one
 * message label common to all four length fields. Done goes through endSession, so that text still
 * being typed is committed before the sheet closes.
 */
#include "app/GridSheet.h"

#include "app/GridSettings.h"
#include "foundation/OVMetricsFormatter.h"
#include "platform/ui/ColorWellButton.h"
#include "platform/ui/MetricsField.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The row has no parent when it is returned, so it must go into a layout, which then gives it one.
// The two widgets become its children, whatever parent they had before.
QWidget *pair(QWidget *first, QWidget *second)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first);
    layout->addWidget(second);
    return row;
}

} // namespace

GridSheet::GridSheet(GridSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_message(new QLabel(this))
{
    setWindowTitle(tr("Grid"));
    const OVUnitType unit = OVMetricsFormatter::sharedUnitType();
    const QString placeHolder = QStringLiteral("--");
    // Spacing is given a lower bound of 1.0, the least that can be drawn, and an upper one; the
    // position formatter is given neither here. Each of the two serves both the horizontal and the
    // vertical field.
    auto *spacing = new OVMetricsFormatter(unit, 3, placeHolder, float(GridSettings::minimumSpacing),
                                           OVMetricsFormatter::largestValue, this);
    auto *position = new OVMetricsFormatter(unit, 3, placeHolder, this);
    for (OVMetricsFormatter *formatter : {spacing, position})
        connect(formatter, &OVMetricsFormatter::inputRefused, m_message, &QLabel::setText);

    // Width and height are one setting, so a commit reads the other half at that moment and writes
    // both. With a size of 20 by 30, a new width of 25 is stored as 25 by 30; a height kept from
    // when the sheet was built could overwrite a later change. The offsets work the same way.
    QLineEdit *sizeX = addLengthField(QStringLiteral("gridSizeXField"), spacing,
        [this] { return m_settings.gridSize().width(); },
        [this](double width) { m_settings.setGridSize(QSizeF(width, m_settings.gridSize().height())); });
    QLineEdit *sizeY = addLengthField(QStringLiteral("gridSizeYField"), spacing,
        [this] { return m_settings.gridSize().height(); },
        [this](double height) { m_settings.setGridSize(QSizeF(m_settings.gridSize().width(), height)); });
    QLineEdit *offsetX = addLengthField(QStringLiteral("gridOffsetXField"), position,
        [this] { return m_settings.gridOffset().x(); },
        [this](double x) { m_settings.setGridOffset(QPointF(x, m_settings.gridOffset().y())); });
    QLineEdit *offsetY = addLengthField(QStringLiteral("gridOffsetYField"), position,
        [this] { return m_settings.gridOffset().y(); },
        [this](double y) { m_settings.setGridOffset(QPointF(m_settings.gridOffset().x(), y)); });
    QSpinBox *stepsX = addStepsBox(QStringLiteral("gridStepsHorizontalBox"), m_settings.gridStepsHorizontal(),
                                   [this](unsigned steps) { m_settings.setGridStepsHorizontal(steps); });
    QSpinBox *stepsY = addStepsBox(QStringLiteral("gridStepsVerticalBox"), m_settings.gridStepsVertical(),
                                   [this](unsigned steps) { m_settings.setGridStepsVertical(steps); });
    QPushButton *sizeColor = addColorButton(QStringLiteral("gridSizeColorButton"),
        [this] { return m_settings.gridSizeColor(); },
        [this](const QColor &color) { m_settings.setGridSizeColor(color); });
    QPushButton *stepColor = addColorButton(QStringLiteral("gridStepColorButton"),
        [this] { return m_settings.gridStepColor(); },
        [this](const QColor &color) { m_settings.setGridStepColor(color); });

    auto *form = new QFormLayout;
    form->addRow(tr("Spacing (horizontal, vertical):"), pair(sizeX, sizeY));
    form->addRow(tr("Offset (horizontal, vertical):"), pair(offsetX, offsetY));
    form->addRow(tr("Steps between lines:"), pair(stepsX, stepsY));
    form->addRow(tr("Line colour (major, minor):"), pair(sizeColor, stepColor));

    m_message->setObjectName(QStringLiteral("gridMessage"));
    m_message->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *done = buttons->addButton(tr("Done"), QDialogButtonBox::AcceptRole);
    done->setAutoDefault(false);
    // Connected to endSession and not directly to accept, which would skip the step that commits
    // the field in use.
    connect(done, &QPushButton::clicked, this, &GridSheet::endSession);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_message);
    layout->addWidget(buttons);
}

// The caller must not delete the sheet, and the pointer returned is good only until the sheet
// closes. open() does not wait for that.
GridSheet *GridSheet::showFor(GridSettings &settings, QWidget *window)
{
    auto *sheet = new GridSheet(settings, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

void GridSheet::endSession()
{
    // Taking the focus from a field commits what was typed in it.
    setFocus();
    // Closing comes last, since the commit needs the field and its closures to be still there.
    accept();
}

QLineEdit *GridSheet::addLengthField(const QString &name, OVMetricsFormatter *formatter,
                                     std::function<double()> current, std::function<void(double)> commit)
{
    // Anything but a length (the placeholder, an empty field) leaves the
    // setting as it was.
    auto *field = new MetricsField(formatter, std::move(current), std::move(commit), this);
    field->setObjectName(name);
    // The label is shared, so an edit in one field also clears a refusal that another field left
    // there.
    connect(field, &MetricsField::edited, m_message, &QLabel::clear);
    return field;
}

QPushButton *GridSheet::addColorButton(const QString &name, std::function<QColor()> current,
                                       std::function<void(const QColor &)> commit)
{
    // The closures reach the settings through the sheet; as the sheet's child, the button does not
    // outlive it.
    auto *button = new ColorWellButton(std::move(current), std::move(commit), this);
    button->setObjectName(name);
    return button;
}

QSpinBox *GridSheet::addStepsBox(const QString &name, unsigned current, std::function<void(unsigned)> commit)
{
    auto *box = new QSpinBox(this);
    box->setObjectName(name);
    // The range goes before the value: a new spin box ends at 99 and would cut a stored 100 to 99.
    // A stored value outside the range is only shown clamped, 250 as 100, and the setting keeps it
    // until the box changes.
    box->setRange(int(GridSettings::minimumSteps), int(GridSettings::maximumSteps));
    box->setValue(int(current));
    // Connected after setValue, so that filling the box writes nothing back. Spin boxes track the
    // keyboard by default, so typing 25 over a selected value commits 2 and then 25. The minimum
    // of 1 keeps negative numbers away from the cast.
    connect(box, &QSpinBox::valueChanged, this, [commit](int steps) { commit(unsigned(steps)); });
    return box;
}

#include "moc_GridSheet.cpp"
