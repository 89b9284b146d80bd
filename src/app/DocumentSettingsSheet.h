#pragma once

#include "document/DocumentSettingsForm.h"
#include "platform/core/ScopedObserver.h"

#include <QDialog>
#include <QPageLayout>

#include <functional>
#include <memory>
#include <optional>

class DocumentWatermarkEdits;
class DocumentWatermarksTab;
class MetricsField;
class OVMetricsFormatter;
class PDFOrvelDocument;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;

// The sheet that edits a document's own settings on seven tabs: info, page
// sizing, imposition, paper and marks, labels, watermarks and security. The
// controls edit a form, not the document; OK writes what differs as one undo
// step. The watermarks are edited in place and put back on Cancel.
class DocumentSettingsSheet : public QDialog
{
    Q_OBJECT
public:
    // The fixed page size's chooser: the chosen layout, none when cancelled.
    using PageLayoutPanel = std::function<std::optional<QPageLayout>(QWidget *parent)>;

    enum Tab { InfoTab, PageTab, ImpositionTab, PaperTab, LabelsTab, WatermarksTab, SecurityTab };

    // The document must outlive the sheet; lengths is the application's
    // shared unit formatter.
    DocumentSettingsSheet(PDFOrvelDocument &document, OVMetricsFormatter &lengths, QWidget *parent = nullptr);
    ~DocumentSettingsSheet() override;

    // Opens a sheet over window, which goes when it ends.
    static DocumentSettingsSheet *showFor(PDFOrvelDocument &document, QWidget *window);

    const DocumentSettingsForm &form() const { return m_form; }
    // Fills every control from the document again.
    void actualizeInterfaceItems();
    // Ends field editing and closes; ok writes the changes, otherwise the
    // watermarks are put back.
    void endSession(bool ok);

    void setPageLayoutPanel(PageLayoutPanel panel) { m_pageLayoutPanel = std::move(panel); }
    // Both sheet parities take the paper outside layout's printable area.
    void takeMarginsFromPageLayout(const QPageLayout &layout);
    // Widens the margins of both parities by the trim marks' gap and length.
    void addPageMarkSpace();

    QTabWidget *tabs() const { return m_tabs; }
    // The window's size for a tab: its contents plus the room of the tab bar
    // and buttons.
    QSize targetSizeForTab(int index) const;
    // The window's size when it first opens: the Info tab plus the frame.
    QSize initialSize() const;

    // "sheet is" or "sheets are" after a number of creep sheets.
    static QString creepVerb(unsigned sheets);

private:
    QWidget *buildInfoTab();
    QWidget *buildPageTab();
    QWidget *buildImpositionTab();
    QWidget *buildPaperTab();
    QWidget *buildLabelsTab();
    QWidget *buildSecurityTab();

    // Controls bound to a value of the form: each edit stores into it and
    // marks the form edited; filling shows it again.
    MetricsField *lengthField(float *value);
    MetricsField *lengthField(std::function<double()> read, std::function<void(double)> write,
                              OVMetricsFormatter *formatter);
    QLineEdit *textField(QString *value, bool secret = false);
    QComboBox *popUp(int *value, const QStringList &items);
    QCheckBox *checkBox(bool *value, const QString &title);
    QCheckBox *bitBox(unsigned *mask, int bit, const QString &title);
    QPushButton *colorButton(QColor *value);

    // Shows the form in every control, in the current unit.
    void refreshControls();
    void markChange();
    void refreshPageSizing();
    void pageSizingModeChosen(int mode);
    void refreshFixedPageSize();
    void refreshDependentControls();
    void refreshFont();
    void showFontsPanel();
    void takeMarginsFromPrinter();
    void resetSpecialFormatters();
    void animateToSelectedTab();
    // Wide enough for every tab's title.
    QSize withAllTabTitles(const QSize &size) const;

    PDFOrvelDocument &m_document;
    OVMetricsFormatter &m_lengths;
    // Fields with limits of their own, made afresh in the current unit on
    // every fill.
    OVMetricsFormatter *m_sheetSizeLengths = nullptr;
    OVMetricsFormatter *m_insetLengths = nullptr;
    DocumentSettingsForm m_form;
    std::unique_ptr<DocumentWatermarkEdits> m_watermarkEdits;
    PageLayoutPanel m_pageLayoutPanel;
    QList<std::function<void()>> m_refreshers;
    QList<MetricsField *> m_sheetSizeFields;
    QList<MetricsField *> m_insetFields;
    ScopedObserver m_unitsChanged;
    bool m_filling = false;

    QTabWidget *m_tabs = nullptr;
    QListWidget *m_keywords = nullptr;
    QComboBox *m_pageSizingMode = nullptr;
    QLabel *m_fixedPageSize = nullptr;
    QComboBox *m_alignment = nullptr;
    QCheckBox *m_scale = nullptr;
    QCheckBox *m_proportionate = nullptr;
    QSpinBox *m_creepSheets = nullptr;
    QLabel *m_creepVerb = nullptr;
    QList<QWidget *> m_slotFitPercentFields;
    QList<QWidget *> m_fixedSheetSizeFields;
    QLineEdit *m_fontName = nullptr;
    QTextEdit *m_fontSample = nullptr;
    QLineEdit *m_userPassword = nullptr;
    QLineEdit *m_masterPassword = nullptr;
    DocumentWatermarksTab *m_watermarksTab = nullptr;
};
