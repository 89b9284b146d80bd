#pragma once

#include "automation/OVOutlineGenerationRequest.h"
#include "automation/OVOutlineGenerationRun.h"

#include <QDialog>

#include <functional>

class OVMetricsFormatter;
class OVTextBasedAutomationsView;
class DocumentNotices;
class DocumentPagesContext;
class DocumentSettingsContext;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QLabel;
class QSlider;
class QSpinBox;
class QTableWidget;
class QToolButton;

// The sheet that makes an outline from a marked table of contents or from
// the links over it, or links the lines of a table of contents or an
// index to their pages. The user draws the areas of interest on a page
// preview, sets the pages to read, the even-page offset, how levels are
// read, where the page reference stands and the special terms; links take
// their height inset, and an index its columns, its special term and
// whether links cover page numbers only. OK checks the range and hands the
// request on; the document's settings keep what was asked for the next
// time.
class OutlineGenerationSheet : public QDialog
{
    Q_OBJECT
public:
    using Source = OVOutlineGenerationRun::Source;
    using Start = std::function<void(Source, const OVOutlineGenerationRequest &)>;

    // The document's pages (to pick the range and the columns from), its
    // settings (what was asked the last time) and its notices (to tell why
    // the request cannot be run) must outlive the sheet.
    OutlineGenerationSheet(DocumentPagesContext &pages, const DocumentSettingsContext &documentSettings,
                           DocumentNotices &notices, Source source, Start start, QWidget *parent = nullptr);
    ~OutlineGenerationSheet() override;

    // Shows a sheet for the document over the window; it goes when closed.
    static OutlineGenerationSheet *showFor(DocumentPagesContext &pages, const DocumentSettingsContext &documentSettings,
                                           DocumentNotices &notices, Source source, Start start, QWidget *window);

    OVTextBasedAutomationsView *view() const { return m_view; }
    // The title of the options pop-up of the term in row.
    QString optionsTitle(int row) const;
    // OK as the keys held make it: Alt keeps lines whose heights overlap apart.
    void endSession(Qt::KeyboardModifiers keys);

private:
    void loadRange();
    void rangeEdited();
    void loadTerms();
    void addTermRow(int row);
    void addTerm();
    void removeTerm();
    void termEdited(int row, int column);
    void toggleOption(int row, int flag);
    void updateTermsState();
    void updateIndexTermState();
    // Splits the only area into the columns of the page shown, or says why not.
    void detectColumns();
    // What the first page field's label reads.
    QString rangeLabel() const;
    bool linksLines() const { return m_source == Source::ContentsLinks || m_source == Source::IndexLinks; }
    QToolButton *optionsButton(int row);
    OVOutlineGenerationRequest request(Qt::KeyboardModifiers keys) const;

    DocumentPagesContext &m_pages;
    const DocumentSettingsContext &m_settings;
    DocumentNotices &m_notices;
    Source m_source;
    Start m_start;
    QList<std::shared_ptr<OVOutlineGenerationSpecialTerm>> m_terms;
    OVMetricsFormatter *m_metrics;
    OVTextBasedAutomationsView *m_view;
    QLineEdit *m_fromPage;
    QLineEdit *m_toPage;
    QSpinBox *m_currentPage;
    QLineEdit *m_evenPageOffset;
    QComboBox *m_indentationStyle;
    QComboBox *m_pageIndexLocation;
    QCheckBox *m_guessTargetPoint;
    QLineEdit *m_linkHeightInset;
    QCheckBox *m_linkIndexesOnly;
    QLineEdit *m_indexSpecialTerm;
    QLabel *m_indexSpecialTermError;
    QSlider *m_interColumnGap;
    QPushButton *m_detectColumns;
    QTableWidget *m_termsTable;
    QPushButton *m_addTerm;
    QPushButton *m_removeTerm;
    QDialogButtonBox *m_buttons;
};
