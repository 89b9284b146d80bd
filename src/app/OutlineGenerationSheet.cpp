/*
 * Gathers the settings for making an outline, or links, from contents pages, existing links or an
 * index. The constructor fills the controls from the document session and connects them to a page
 * view that holds the marked areas. Handlers keep the range, the shown page, the terms and the OK
 * button in step. OK leads to endSession, which checks the range and the areas, packs the controls
 * into a request, closes the sheet and passes the request to the start callback. The source
 * decides which controls appear; the session is read here, not written.
 */
#include "app/OutlineGenerationSheet.h"

#include "automation/OVIndexLinker.h"
#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentPrompt.h"
#include "document/PDFOrvelDocumentSession.h"
#include "foundation/OVMetricsFormatter.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "view/OVTextBasedAutomationsView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

using Term = OVOutlineGenerationSpecialTerm;

// The options of a term, numbered from 1 in its pop-up.
struct Option {
    // A pointer to member lets one table serve to read, flip and tick the same flag in whichever
    // term a row holds.
    bool Term::*flag;
    const char *title;
};
// The position in this table identifies an option: menu actions are added in this order, and the
// button title shows position plus one. The digit written in each title has to agree with that, so
// a new entry belongs at the end or the digits must change.
const Option kOptions[] = {
    {&Term::hasPageLabel, QT_TRANSLATE_NOOP("OutlineGenerationSheet", "1 Has a page reference")},
    {&Term::hideTerm, QT_TRANSLATE_NOOP("OutlineGenerationSheet", "2 Hide the term")},
    {&Term::hasTrailer, QT_TRANSLATE_NOOP("OutlineGenerationSheet", "3 The next word belongs to it")},
    {&Term::hideTrailer, QT_TRANSLATE_NOOP("OutlineGenerationSheet", "4 Hide the next word")},
    {&Term::hasHierarchicalIndex, QT_TRANSLATE_NOOP("OutlineGenerationSheet", "5 Hierarchical index")},
    {&Term::linkLineToPageItAppearsOn, QT_TRANSLATE_NOOP("OutlineGenerationSheet", "6 Lead to its own page")},
    {&Term::matchCase, QT_TRANSLATE_NOOP("OutlineGenerationSheet", "7 Match case")},
    {&Term::outdent, QT_TRANSLATE_NOOP("OutlineGenerationSheet", "8 Outdent")},
    {&Term::indentNext, QT_TRANSLATE_NOOP("OutlineGenerationSheet", "9 Indent the next line")},
};

// An automatic area stays this far inside the page.
constexpr double kWholePageInset = 4;

// Text that is empty, no number or too large for an int gives 0. As pages count from 1 here, 0
// stands for no valid page, and endSession refuses it.
int fieldNumber(const QLineEdit *field)
{
    bool ok = false;
    const int value = field->text().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

OutlineGenerationSheet::OutlineGenerationSheet(DocumentPagesContext &pages,
                                               const DocumentSettingsContext &documentSettings,
                                               DocumentNotices &notices, Source source, Start start, QWidget *parent)
    : QDialog(parent), m_pages(pages), m_settings(documentSettings), m_notices(notices), m_source(source),
      m_start(std::move(start)),
      m_metrics(new OVMetricsFormatter(OVMetricsFormatter::sharedUnitType(), 2, QStringLiteral("--"),
                                       -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), this)),
      m_view(new OVTextBasedAutomationsView(this)), m_fromPage(new QLineEdit(this)), m_toPage(new QLineEdit(this)),
      m_currentPage(new QSpinBox(this)), m_evenPageOffset(new QLineEdit(this)), m_indentationStyle(new QComboBox(this)),
      m_pageIndexLocation(new QComboBox(this)),
      m_guessTargetPoint(new QCheckBox(tr("Point at the heading on its page"), this)),
      m_linkHeightInset(new QLineEdit(this)), m_linkIndexesOnly(new QCheckBox(tr("Link the page numbers only"), this)),
      m_indexSpecialTerm(new QLineEdit(this)), m_indexSpecialTermError(new QLabel(this)),
      m_interColumnGap(new QSlider(Qt::Horizontal, this)), m_detectColumns(new QPushButton(tr("Find Columns"), this)),
      m_termsTable(new QTableWidget(0, 2, this)), m_addTerm(new QPushButton(QStringLiteral("+"), this)),
      m_removeTerm(new QPushButton(QStringLiteral("−"), this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    switch (source) {
    case Source::TableOfContents: setWindowTitle(tr("Create Outline from Contents")); break;
    case Source::Links: setWindowTitle(tr("Create Outline from Links")); break;
    case Source::ContentsLinks: setWindowTitle(tr("Link Contents Lines to Their Pages")); break;
    case Source::IndexLinks: setWindowTitle(tr("Link Index Entries to Their Pages")); break;
    }
    setWindowModality(Qt::WindowModal);
    const PDFOrvelDocumentSession &session = m_settings.session();

    m_view->setObjectName(QStringLiteral("view"));
    m_view->setMinimumSize(420, 480);
    m_view->setDisplayMode(kPDFDisplaySinglePage);
    m_view->setAutoScales(true);
    m_view->setDocument(&m_pages.masterPDFDocument());
    m_view->setInterestingRects(session.outlineGenerationInterestingRects);
    m_view->setEvenPageOffset(session.evenPagesOffset);

    m_fromPage->setObjectName(QStringLiteral("fromPageTextField"));
    m_toPage->setObjectName(QStringLiteral("toPageTextField"));
    for (QLineEdit *field : {m_fromPage, m_toPage}) {
        field->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), field));
        // textEdited reports typing but not setText, so loadRange can fill both fields without a
        // half-set range reaching the view; it calls rangeEdited itself afterwards.
        connect(field, &QLineEdit::textEdited, this, &OutlineGenerationSheet::rangeEdited);
    }
    m_currentPage->setObjectName(QStringLiteral("pageStepper"));
    // The spin box counts from 1 and the document from 0: number 5 shows the page at index 4. This
    // connection and the next feed each other, and the round ends because a spin box emits nothing
    // when set to the value it already has.
    connect(m_currentPage, &QSpinBox::valueChanged, this, [this](int number) {
        if (const auto page = m_pages.masterPDFDocument().pageAtIndex(number - 1))
            m_view->goToPage(page);
    });
    connect(m_view, &PDFView::pageChanged, this, [this] {
        if (const auto page = m_view->currentPage())
            m_currentPage->setValue(m_pages.masterPDFDocument().indexForPage(page.get()) + 1);
    });
    loadRange();

    m_evenPageOffset->setObjectName(QStringLiteral("evenPageOffsetTextField"));
    m_evenPageOffset->setValidator(m_metrics);
    m_evenPageOffset->setText(m_metrics->stringForObjectValue(double(session.evenPagesOffset)));
    connect(m_evenPageOffset, &QLineEdit::editingFinished, this, [this] {
        QVariant value;
        // Text that gives no number leaves the view's offset alone, and the field is then
        // rewritten from the view, so it returns to the offset in force.
        if (m_metrics->getObjectValueForStringErrorDescription(&value, m_evenPageOffset->text())
            && value.typeId() == QMetaType::Double)
            m_view->setEvenPageOffset(value.toDouble());
        m_evenPageOffset->setText(m_metrics->stringForObjectValue(m_view->evenPageOffset()));
    });

    m_indentationStyle->setObjectName(QStringLiteral("indendationStylePopupButton"));
    m_indentationStyle->addItems({tr("Levels by left margin"), tr("Levels by section numbers"), tr("One level")});
    // An index outside the list would leave the pop-up with no choice, and request() would pass on
    // -1. Clamping turns a stored 7 into 2 and a stored -1 into 0.
    m_indentationStyle->setCurrentIndex(std::clamp(session.outlineGenerationIndentationStyle, 0, 2));
    m_pageIndexLocation->setObjectName(QStringLiteral("pageIndexLocationPopupButton"));
    m_pageIndexLocation->addItems(
        {tr("Page number at the end of the line"), tr("Page number at the start"), tr("No page number")});
    m_pageIndexLocation->setCurrentIndex(std::clamp(session.outlineGenerationPageIndexLocation, 0, 2));
    m_guessTargetPoint->setObjectName(QStringLiteral("guessTargetPointCheckBox"));
    m_guessTargetPoint->setChecked(session.guessOutlineTargetPoints);
    m_guessTargetPoint->setVisible(source != Source::Links);
    if (source == Source::IndexLinks)
        m_guessTargetPoint->setText(tr("Point at the entry on its page"));
    // For this source the pop-up stays visible but cannot be changed; request() still sends the
    // value loaded from the session.
    m_indentationStyle->setEnabled(source != Source::ContentsLinks);

    m_linkHeightInset->setObjectName(QStringLiteral("linkHeightInsetTextField"));
    m_linkHeightInset->setValidator(m_metrics);
    m_linkHeightInset->setText(m_metrics->stringForObjectValue(double(session.outlineGenerationLinkHeightInset)));
    m_linkIndexesOnly->setObjectName(QStringLiteral("linkIndexesOnlyCheckBox"));
    // The check box is the reverse of the stored setting: ticked means linkWholeMatch is false.
    // request() turns it round again.
    m_linkIndexesOnly->setChecked(!session.linkWholeMatch);
    m_indexSpecialTerm->setObjectName(QStringLiteral("specialTermsTextField"));
    m_indexSpecialTerm->setPlaceholderText(tr("A pattern entries end before, such as see also"));
    m_indexSpecialTerm->setText(session.indexPageLinkingSpecialTerm);
    m_indexSpecialTermError->setWordWrap(true);
    m_indexSpecialTermError->setStyleSheet(QStringLiteral("color: red"));
    connect(m_indexSpecialTerm, &QLineEdit::textChanged, this, &OutlineGenerationSheet::updateIndexTermState);
    m_interColumnGap->setObjectName(QStringLiteral("interColumnGapSlider"));
    m_detectColumns->setObjectName(QStringLiteral("detectColumnsButton"));
    m_interColumnGap->setRange(2, 40);
    m_interColumnGap->setValue(10);
    m_interColumnGap->setToolTip(tr("The narrowest gap between two columns, in points"));
    connect(m_detectColumns, &QPushButton::clicked, this, &OutlineGenerationSheet::detectColumns);
    connect(m_view, &OVTextBasedAutomationsView::canAutoDetectChanged, this,
            [this] { m_detectColumns->setEnabled(m_view->canAutoDetect()); });
    // The view already holds the detected offset, so just the text is updated; setText does not
    // emit editingFinished and nothing is sent back.
    connect(m_view, &OVTextBasedAutomationsView::evenPageOffsetDetected, this,
            [this](double offset) { m_evenPageOffset->setText(m_metrics->stringForObjectValue(offset)); });
    m_detectColumns->setEnabled(m_view->canAutoDetect());

    m_termsTable->setObjectName(QStringLiteral("specialTermsTableView"));
    m_termsTable->setHorizontalHeaderLabels({tr("Special term"), tr("Options")});
    m_termsTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Room for the pop-up's title with a few options on and its arrow.
    m_termsTable->setColumnWidth(1, fontMetrics().horizontalAdvance(tr("Options: 1, 2, 3, 6, 7")) + 32);
    m_termsTable->verticalHeader()->hide();
    m_termsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_termsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_addTerm->setObjectName(QStringLiteral("addTermButton"));
    m_removeTerm->setObjectName(QStringLiteral("removeTermButton"));
    connect(m_addTerm, &QPushButton::clicked, this, &OutlineGenerationSheet::addTerm);
    connect(m_removeTerm, &QPushButton::clicked, this, &OutlineGenerationSheet::removeTerm);
    // cellChanged is emitted for changes made by code as well as by the user, which is why
    // addTermRow and updateTermsState block the table's signals.
    connect(m_termsTable, &QTableWidget::cellChanged, this, &OutlineGenerationSheet::termEdited);
    connect(m_termsTable, &QTableWidget::itemSelectionChanged, this, &OutlineGenerationSheet::updateTermsState);
    loadTerms();

    connect(m_buttons, &QDialogButtonBox::accepted, this,
            [this] { endSession(QGuiApplication::queryKeyboardModifiers()); });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *range = new QHBoxLayout;
    range->addWidget(new QLabel(rangeLabel(), this));
    range->addWidget(m_fromPage);
    range->addWidget(new QLabel(tr("to"), this));
    range->addWidget(m_toPage);
    range->addStretch();
    range->addWidget(new QLabel(tr("Showing page"), this));
    range->addWidget(m_currentPage);
    auto *form = new QFormLayout;
    form->addRow(tr("Even pages shifted by:"), m_evenPageOffset);
    form->addRow(tr("Levels:"), m_indentationStyle);
    form->addRow(tr("Page numbers:"), m_pageIndexLocation);
    if (linksLines())
        form->addRow(tr("Links inset by:"), m_linkHeightInset);
    form->addRow(QString(), m_guessTargetPoint);
    const bool index = source == Source::IndexLinks;
    if (index) {
        auto *columns = new QHBoxLayout;
        columns->addWidget(m_interColumnGap, 1);
        columns->addWidget(m_detectColumns);
        form->addRow(tr("Column gap:"), columns);
        form->addRow(QString(), m_linkIndexesOnly);
        form->addRow(tr("Entries end before:"), m_indexSpecialTerm);
        form->addRow(QString(), m_indexSpecialTermError);
    }
    // The controls are created for each source as children of the sheet, so request() can read
    // them without null checks. Those left out of the layout would still be drawn at the sheet's
    // corner, so they have to be hidden explicitly.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_linkHeightInset, m_linkIndexesOnly, m_indexSpecialTerm,
                                                            m_indexSpecialTermError, m_interColumnGap,
                                                            m_detectColumns})
        widget->setVisible(widget == m_linkHeightInset ? linksLines() : index);
    for (QWidget *widget :
         std::initializer_list<QWidget *>{m_indentationStyle, m_pageIndexLocation, m_termsTable, m_addTerm, m_removeTerm})
        widget->setVisible(!index);
    // Hiding a field does not hide the label that addRow made for it.
    if (index) {
        form->labelForField(m_indentationStyle)->hide();
        form->labelForField(m_pageIndexLocation)->hide();
    }
    auto *termButtons = new QHBoxLayout;
    termButtons->addWidget(m_addTerm);
    termButtons->addWidget(m_removeTerm);
    termButtons->addStretch();
    auto *settings = new QVBoxLayout;
    settings->addLayout(form);
    settings->addWidget(m_termsTable, 1);
    settings->addLayout(termButtons);
    auto *columns = new QHBoxLayout;
    columns->addWidget(m_view, 1);
    columns->addLayout(settings);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(index ? tr("Draw the areas that hold the index, or one area and find its columns. "
                                            "Shift adds an area; Alt keeps an area as drawn.")
                                       : tr("Draw the areas that hold the table of contents. Shift adds an area; "
                                            "Alt keeps an area as drawn."),
                                 this));
    // The stored pattern was set before textChanged was connected, so its state is worked out
    // here. It must follow the loop that makes the error label visible for an index, since this
    // call hides the label again when the pattern is valid.
    updateIndexTermState();
    layout->addLayout(range);
    layout->addLayout(columns, 1);
    layout->addWidget(m_buttons);
}

OutlineGenerationSheet::~OutlineGenerationSheet()
{
    // The view is a child widget and is destroyed by the QWidget base, after this class's own
    // members. It lets go of the document it was lent before that begins.
    m_view->setDocument(nullptr);
}

OutlineGenerationSheet *OutlineGenerationSheet::showFor(DocumentPagesContext &pages,
                                                        const DocumentSettingsContext &documentSettings,
                                                        DocumentNotices &notices, Source source, Start start,
                                                        QWidget *window)
{
    auto *sheet = new OutlineGenerationSheet(pages, documentSettings, notices, source, std::move(start), window);
    // The sheet deletes itself after closing, so the returned pointer is good only while it is
    // open. open() does not block; the result arrives through the start callback.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

void OutlineGenerationSheet::loadRange()
{
    const OVPDFDocument &master = m_pages.masterPDFDocument();
    const PDFOrvelDocumentSession &session = m_settings.session();
    const int count = master.pageCount();
    // The spin box clamps to its limits, so they are set before a page number is. An empty
    // document gets 0 to 0.
    m_currentPage->setRange(count > 0 ? 1 : 0, count);
    if (count == 0) {
        for (QWidget *control : std::initializer_list<QWidget *>{m_fromPage, m_toPage, m_currentPage})
            control->setEnabled(false);
        m_fromPage->setText(QStringLiteral("0"));
        m_toPage->setText(QStringLiteral("0"));
        return;
    }
    // Turns a stored index, counted from 0, into a page number: 4 shows as 5. When no page was
    // chosen it shows 1.
    const auto shown = [](unsigned index) {
        return index == PDFOrvelDocumentSession::NoPageChosen ? 1 : int(index) + 1;
    };
    // A stored start past the end, as index 12 in a document of 10 pages, puts 0 in both fields,
    // and endSession turns that down until the user enters a range. Index 9 is still valid and
    // shows as 10.
    const bool startOnPage = session.outlineGenerationStartIndex == PDFOrvelDocumentSession::NoPageChosen ||
                             session.outlineGenerationStartIndex < unsigned(count);
    m_fromPage->setText(QString::number(startOnPage ? shown(session.outlineGenerationStartIndex) : 0));
    m_toPage->setText(QString::number(startOnPage ? shown(session.outlineGenerationEndIndex) : 0));
    // setText above does not trigger the textEdited handler, so the view gets its range from this
    // call.
    rangeEdited();
}

void OutlineGenerationSheet::rangeEdited()
{
    const int from = fieldNumber(m_fromPage), to = fieldNumber(m_toPage);
    m_view->setPageRange(from, to);
    // A start of 0, as while the field is empty during typing, counts as page 1 here; a start of 7
    // looks up index 6.
    const auto page = m_pages.masterPDFDocument().pageAtIndex(std::max(from, 1) - 1);
    if (page)
        m_view->goToPage(page);
    // The spin box limits the value to the page count. With 10 pages, typing 50 sets it to 10, and
    // its valueChanged takes the view to the last page if it showed another number before.
    m_currentPage->setValue(std::max(from, 1));
}

void OutlineGenerationSheet::loadTerms()
{
    const auto &stored = m_settings.session().outlineGenerationSpecialTerms;
    // An empty stored list brings the default terms, so a list emptied on purpose cannot be told
    // from one never set.
    m_terms = stored.isEmpty() ? Term::defaultTerms() : Term::copies(stored);
    for (int row = 0; row < m_terms.size(); ++row)
        addTermRow(row);
    // Has to wait until the loop is done, because it expects a table row with item and button for
    // each term.
    updateTermsState();
}

void OutlineGenerationSheet::addTermRow(int row)
{
    // The term must already be in m_terms at this index. Without the blocker, setItem would emit
    // cellChanged and run termEdited and updateTermsState while the row has no options button yet,
    // and that method uses the button without a null check.
    const QSignalBlocker blocker(m_termsTable);
    m_termsTable->insertRow(row);
    m_termsTable->setItem(row, 0, new QTableWidgetItem(m_terms[row]->string));
    auto *options = new QToolButton(m_termsTable);
    options->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(options);
    for (int flag = 0; flag < int(std::size(kOptions)); ++flag) {
        QAction *action = menu->addAction(tr(kOptions[flag].title));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, options, flag] {
            // The row is looked up by its button when the action fires, since removing a term
            // shifts the rows below it. After row 0 is removed, the button made for row 2 sits in
            // row 1, where a captured number would reach the wrong term.
            for (int at = 0; at < m_termsTable->rowCount(); ++at) {
                if (m_termsTable->cellWidget(at, 1) == options)
                    toggleOption(at, flag);
            }
        });
    }
    options->setMenu(menu);
    m_termsTable->setCellWidget(row, 1, options);
}

QToolButton *OutlineGenerationSheet::optionsButton(int row)
{
    return qobject_cast<QToolButton *>(m_termsTable->cellWidget(row, 1));
}

QString OutlineGenerationSheet::optionsTitle(int row) const
{
    QStringList on;
    // Lists the numbers of the flags that are on: hasPageLabel and matchCase, at positions 0 and
    // 6, give "Options: 1, 7".
    for (int flag = 0; flag < int(std::size(kOptions)); ++flag) {
        if ((*m_terms[row]).*kOptions[flag].flag)
            on.append(QString::number(flag + 1));
    }
    return tr("Options: %1").arg(on.isEmpty() ? tr("None") : on.join(QStringLiteral(", ")));
}

void OutlineGenerationSheet::toggleOption(int row, int flag)
{
    // The flag in the term is what counts; the tick in the menu is set from it by
    // updateTermsState. That does not loop, because setChecked does not emit triggered.
    bool &value = (*m_terms[row]).*kOptions[flag].flag;
    value = !value;
    updateTermsState();
}

void OutlineGenerationSheet::addTerm()
{
    auto term = std::make_shared<Term>();
    term->string = QStringLiteral("NEW");
    term->matchCase = true;
    // The term goes in before its row, as addTermRow reads m_terms at that index.
    m_terms.append(term);
    addTermRow(int(m_terms.size()) - 1);
    m_termsTable->selectRow(int(m_terms.size()) - 1);
    updateTermsState();
}

void OutlineGenerationSheet::removeTerm()
{
    const QList<QTableWidgetSelectionRange> selected = m_termsTable->selectedRanges();
    if (selected.isEmpty())
        return;
    const int row = selected.first().topRow();
    // The term goes before the table row. Removing the row can change the selection and so run
    // updateTermsState, which needs a row for each term; in the other order the last term would
    // have none.
    m_terms.removeAt(row);
    m_termsTable->removeRow(row);
    // Keeps a selection so that terms can be removed one after another. Of three terms, removing
    // row 0 selects the new row 0, while removing row 2 selects row 1.
    if (!m_terms.isEmpty())
        m_termsTable->selectRow(std::min(row, int(m_terms.size()) - 1));
    updateTermsState();
}

void OutlineGenerationSheet::termEdited(int row, int column)
{
    // Column 1 holds the options button and no text to take over.
    if (column != 0 || row >= m_terms.size())
        return;
    m_terms[row]->string = m_termsTable->item(row, 0)->text();
    updateTermsState();
}

// A term that is no valid pattern is marked, and OK waits until it is
// corrected or removed: a run would silently leave it out.
void OutlineGenerationSheet::updateTermsState()
{
    // Changing the colour or tool tip of an item emits cellChanged, which would come back here
    // through termEdited.
    const QSignalBlocker blocker(m_termsTable);
    bool allValid = true;
    for (int row = 0; row < m_terms.size(); ++row) {
        const bool valid = m_terms[row]->isValidPattern();
        allValid = allValid && valid;
        QTableWidgetItem *item = m_termsTable->item(row, 0);
        item->setForeground(valid ? palette().text() : QBrush(Qt::red));
        item->setToolTip(valid ? QString() : tr("This term is not a valid pattern."));
        QToolButton *options = optionsButton(row);
        options->setText(optionsTitle(row));
        const QList<QAction *> actions = options->menu()->actions();
        for (int flag = 0; flag < actions.size(); ++flag)
            actions[flag]->setChecked((*m_terms[row]).*kOptions[flag].flag);
    }
    // An index run does not show the terms table, so a bad term there must not block OK;
    // updateIndexTermState decides for that source.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(allValid || m_source == Source::IndexLinks);
    m_removeTerm->setEnabled(!m_terms.isEmpty() && !m_termsTable->selectedRanges().isEmpty());
}

QString OutlineGenerationSheet::rangeLabel() const
{
    return m_source == Source::IndexLinks ? tr("Index on pages") : tr("Contents on pages");
}

void OutlineGenerationSheet::detectColumns()
{
    // True means the view found columns, and nothing needs to be said; otherwise the message names
    // the gap that was tried.
    if (m_view->detectColumns(m_interColumnGap->value()))
        return;
    m_notices.prompt().showMessage(
        tr("No Columns Found.") + QStringLiteral("\n\n")
        + tr("No gap of %1 points or more, free of words from the top of the area to its bottom, parts its text "
             "on this page. Try a narrower column gap, or draw one area per column.")
              .arg(m_interColumnGap->value()));
}

// A special term that is no valid pattern says why, and OK waits.
void OutlineGenerationSheet::updateIndexTermState()
{
    // For the other sources OK depends on the terms table. Going on would let this hidden field
    // enable OK despite an invalid term.
    if (m_source != Source::IndexLinks)
        return;
    const QString error = OVIndexLinker::specialTermError(m_indexSpecialTerm->text());
    m_indexSpecialTermError->setText(error);
    m_indexSpecialTermError->setVisible(!error.isEmpty());
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(error.isEmpty());
}

// Each refusal returns before accept(), which leaves the sheet open with its entries. The order of
// the tests decides the message: with 10 pages, 5 to 3 fails the first test and 3 to 12 the
// second. An empty last field reads as 0, so 3 to nothing is reported as a reversed range.
void OutlineGenerationSheet::endSession(Qt::KeyboardModifiers keys)
{
    const int count = m_pages.masterPDFDocument().pageCount();
    const int from = fieldNumber(m_fromPage), to = fieldNumber(m_toPage);
    DocumentPrompt &prompt = m_notices.prompt();
    if (from > to) {
        prompt.showMessage(tr("Invalid Page Range.") + QStringLiteral("\n\n") +
                           tr("Please ensure the first number of \"%1\" is smaller than or equal to the number "
                              "after \"to\".")
                               .arg(rangeLabel()));
        return;
    }
    // Also stops an empty document, whose fields hold 0. From here on the page at from - 1 exists,
    // which the media box lookup below relies on.
    if (from == 0 || to == 0 || from > count || to > count) {
        prompt.showMessage(tr("Invalid Page Range.") + QStringLiteral("\n\n") +
                           tr("Valid page ranges are between 1 and %1").arg(count));
        return;
    }
    if (m_view->interestingRects().isEmpty()) {
        const int answer = prompt.ask(tr("No Page Area Selected.") + QStringLiteral("\n\n") +
                                          tr("Click OK to use the full page area. Click cancel to go back and "
                                             "define an area."),
                                      {tr("OK"), tr("Cancel")});
        // The answer is the position in the list of button titles, so 0 is OK.
        if (answer != 0)
            return;
        // The box of the first page in the range supplies the single area. A page of 612 by 792
        // points with its origin at 0, 0 gives a rectangle from 4, 4 measuring 604 by 784.
        const QRectF media = m_pages.masterPDFDocument().pageAtIndex(from - 1)->boundsForBox(PDFDisplayBox::Media);
        m_view->setInterestingRects(
            {media.adjusted(kWholePageInset, kWholePageInset, -kWholePageInset, -kWholePageInset)});
    }
    // Built after the automatic area is set, so that the request includes it, and before the sheet
    // closes.
    const OVOutlineGenerationRequest asked = request(keys);
    // Closing schedules the deletion of a sheet made by showFor; Qt carries it out later from the
    // event loop, so m_start and m_source can still be read below.
    accept();
    if (m_start)
        m_start(m_source, asked);
}

OVOutlineGenerationRequest OutlineGenerationSheet::request(Qt::KeyboardModifiers keys) const
{
    OVOutlineGenerationRequest request;
    // Page numbers become indexes: 3 to 5 gives 2 and 4, the end being the last page itself and
    // not one past it. An empty field would give -1, so the range must have passed the checks in
    // endSession.
    request.start = fieldNumber(m_fromPage) - 1;
    request.end = fieldNumber(m_toPage) - 1;
    request.areas = m_view->interestingRects();
    request.evenPageOffset = float(m_view->evenPageOffset());
    request.indentationStyle = m_indentationStyle->currentIndex();
    request.pageIndexLocation = m_pageIndexLocation->currentIndex();
    request.specialTerms = Term::copies(m_terms);
    // Links lead where they lead: their job leaves the setting as it was.
    request.guessTargetPoints =
        m_source != Source::Links ? m_guessTargetPoint->isChecked() : m_settings.session().guessOutlineTargetPoints;
    QVariant inset;
    // Text that gives no number falls back to the inset stored in the session instead of to 0.
    if (m_metrics->getObjectValueForStringErrorDescription(&inset, m_linkHeightInset->text())
        && inset.typeId() == QMetaType::Double)
        request.linkHeightInset = float(inset.toDouble());
    else
        request.linkHeightInset = m_settings.session().outlineGenerationLinkHeightInset;
    // Where the check box and the term field are hidden, the session's values are passed on
    // unchanged.
    request.linkWholeMatch =
        m_source == Source::IndexLinks ? !m_linkIndexesOnly->isChecked() : m_settings.session().linkWholeMatch;
    request.indexSpecialTerm =
        m_source == Source::IndexLinks ? m_indexSpecialTerm->text() : m_settings.session().indexPageLinkingSpecialTerm;
    // Lines are merged unless Alt was held when OK was chosen.
    request.mergeLines = !(keys & Qt::AltModifier);
    return request;
}

#include "moc_OutlineGenerationSheet.cpp"
