#pragma once

#include "app/PreferenceBinder.h"
#include "app/SheetMargins.h"

#include <QDialog>
#include <QFont>
#include <QPageLayout>

#include <functional>
#include <optional>

class DocumentController;
class ImpositionTemplateLibrary;
class OVMetricsFormatter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrintDialog;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class UserDefaults;

// The preferences window: edits the settings every new document copies and
// those of the application. Most controls are bound to their setting; this
// class adds what a binding cannot: values derived from several fields,
// which controls may be used, the unit change, the page-label font, margins
// from the printer, reverting to the factory settings, re-imposing open
// documents and the window's size per tab.
class OVApplicationPreferencesController : public QDialog
{
    Q_OBJECT
public:
    // What a page layout panel answers: the chosen layout, or none when
    // cancelled.
    using PageLayoutPanel = std::function<std::optional<QPageLayout>(QWidget *parent)>;

    // The formatter is the application's, shared with every length field.
    OVApplicationPreferencesController(UserDefaults &defaults, OVMetricsFormatter &sharedFormatter,
                                       const ImpositionTemplateLibrary &impositions,
                                       DocumentController *documents, QWidget *parent = nullptr);

    // The application's window, made on first use, brought to the front.
    static void showShared();

    // Shows every setting again and decides which controls can be used.
    void actualizeInterfaceItems();
    // The unit setting holds a new unit: every length field follows.
    void changePreferredUnits();
    void takeMarginsFromPageLayout(const QPageLayout &layout);
    void addPageMarkSpace();
    void revertToFactorySettings();
    void updateImposedLayouts();
    void userChangedFont(const QFont &font);
    void setPageLayoutPanel(PageLayoutPanel panel) { m_pageLayoutPanel = std::move(panel); }
    // Runs the print dialog; true when the user chose to print.
    using PrintPanel = std::function<bool(QPrintDialog &dialog)>;
    void setPrintPanel(PrintPanel panel) { m_printPanel = std::move(panel); }
    // Prints the two-page calibration sheet, each side moved by its print
    // offsets, on the paper chosen in the print dialog.
    void printCalibrationPage();
    // The size the window takes for the tab showing.
    QSize targetSizeForSelectedTab() const;

private:
    void buildGeneralTab();
    void buildAllDocumentsTab();
    void buildNewDocumentsTab();
    void buildCalibrationTab();
    QWidget *buildViewSubTab();
    QWidget *buildInfoSubTab();
    QWidget *buildPageSubTab();
    QWidget *buildImpositionSubTab();
    QWidget *buildPaperSubTab();
    QWidget *buildLabelsSubTab();
    QWidget *buildMarksBox();
    QLineEdit *sheetMarginField(const QString &key, double SheetMargins::*side, QWidget *parent);

    void settingEdited(const QString &key);
    void refreshPageSizing();
    void refreshFont();
    void startupDocumentBehaviourChanged(int item);
    void setCreepAmount();
    void pageSizingModeChanged(int mode);
    void takeMarginsFromPrinter();
    void showFontsPanel();
    void resizeForSelectedTab();

    UserDefaults &m_defaults;
    OVMetricsFormatter &m_lengths;
    OVMetricsFormatter *m_sheetSizeLengths;
    OVMetricsFormatter *m_insetLengths;
    const ImpositionTemplateLibrary &m_impositions;
    DocumentController *m_documents;
    PreferenceBinder m_binder;
    PageLayoutPanel m_pageLayoutPanel;
    PrintPanel m_printPanel;

    QTabWidget *m_mainTabs = nullptr;
    QTabWidget *m_subTabs = nullptr;
    QComboBox *m_startupPopUp = nullptr;
    QComboBox *m_pageSizingModePopUp = nullptr;
    QLabel *m_fixedPageSizeLabel = nullptr;
    QComboBox *m_alignmentPopUp = nullptr;
    QCheckBox *m_scaleCheckBox = nullptr;
    QCheckBox *m_proportionalCheckBox = nullptr;
    QSpinBox *m_creepSheetsField = nullptr;
    QLabel *m_creepVerbLabel = nullptr;
    double m_creepThickness = 0;
    QList<QWidget *> m_slotFitPercentFields;
    QList<QWidget *> m_fixedSheetSizeFields;
    QLineEdit *m_fontNameField = nullptr;
    QTextEdit *m_fontSample = nullptr;
    QFont m_currentSampleFont;
    QPushButton *m_printerMarginsButton = nullptr;
};
