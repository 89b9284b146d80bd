#pragma once

#include "imposition/OVImpositionFlag.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class MetricsField;
class OVImpositionTemplate;
class OVMetricsFormatter;
class OVPageSequenceGrid;
class OVSlotCreepFactorModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

// Every setting of one imposition template, in tabs: the grid and its
// slots, the page sequences or step-and-repeat rules, the sheet, the page
// boxes, marks and frames, and creep. Each change goes into the template at
// once; there is no undo, the editor's Cancel drops the whole edited copy.
class OVImpositionTemplateControls : public QWidget
{
    Q_OBJECT
public:
    explicit OVImpositionTemplateControls(QWidget *parent = nullptr);

    // Shows the template; null shows none and disables the controls.
    void setTemplate(std::shared_ptr<OVImpositionTemplate> imposition);
    const std::shared_ptr<OVImpositionTemplate> &impositionTemplate() const { return m_template; }

    // Shows every value of the template again.
    void adjustControlsToTemplate();
    // 0 shows the creep factors of the front side, anything else the back's.
    void setSheetSideEdited(int side);

    // Appends a rule (page 1, once) to the rules of the template.
    void addRule();
    // Removes the rule of the selected row, or the last one when none is selected.
    void removeRule();

private:
    using Refresher = std::function<void()>;

    QWidget *makeLayoutTab();
    QWidget *makePagesTab();
    QWidget *makeSheetTab();
    QWidget *makeBoxesTab();
    QWidget *makeMarksTab();
    QWidget *makeCreepTab();
    QWidget *makeRulesPage();

    // Controls that read the template on every refresh and write it on each change.
    QSpinBox *countBox(const QString &name, int minimum, int maximum, std::function<unsigned()> read,
                       std::function<void(unsigned)> write);
    QCheckBox *flagBox(const QString &name, const QString &title, QList<OVImpositionFlag> flags);
    QComboBox *choiceBox(const QString &name, const QList<std::pair<QString, int>> &choices,
                         std::function<int()> read, std::function<void(int)> write);
    MetricsField *lengthField(const QString &name, OVMetricsFormatter *formatter, std::function<double()> read,
                              std::function<void(double)> write);
    QWidget *boxRow(int box);
    QWidget *marginsRow(bool even);

    void adjustDisplayBoxTextFieldsToTemplate();
    void adjustSheetMarginFields();
    void adjustCreepFields();
    void loadStepAndRepeatRules();
    void setCreep();
    bool editable() const { return m_template && !m_refreshing; }

    std::shared_ptr<OVImpositionTemplate> m_template;
    bool m_refreshing = false;
    int m_sheetSideEdited = 0;
    double m_creepStackThickness = 0;
    std::vector<Refresher> m_refreshers;

    OVMetricsFormatter *m_slotFormatter;
    OVMetricsFormatter *m_lengthFormatter;
    OVMetricsFormatter *m_thicknessFormatter;
    QTabWidget *m_tabs;
    QLabel *m_message;
    OVPageSequenceGrid *m_frontSequence = nullptr;
    OVPageSequenceGrid *m_backSequence = nullptr;
    QStackedWidget *m_pageDistribution = nullptr;
    QListWidget *m_rules = nullptr;
    std::vector<MetricsField *> m_boxFields[4];
    std::vector<MetricsField *> m_sheetMarginFields;
    QSpinBox *m_creepStackSize = nullptr;
    QLabel *m_creepStatic = nullptr;
    MetricsField *m_creepThicknessField = nullptr;
    OVSlotCreepFactorModel *m_creepFactors = nullptr;
};
