/*
 * Builds the window's panes and bars and keeps their fields in step with the document. The side
 * pane's tabs and its stacked lists share one index, which switchToListViewAtIndex sets on both.
 * The page view and the thumbnails view must exist before makePanes runs, since it only places
 * them. Long work shows the spinner and the Cancel button together, and the button finds out for
 * itself what to stop. Imposition values flow from the document into the status bar through
 * updateImpositionFields, and a typed sheet count flows back as an undoable setting.
 */
#include "DocumentWindow.h"

#include "DocumentFind.h"
#include "DocumentOutlineGeneration.h"
#include "DocumentSpeech.h"
#include "DocumentSplitViewDelegate.h"
#include "OVBorderedGradientView.h"
#include "OVGradientView.h"
#include "OVOutlinesOutlineView.h"
#include "app/OutlineFindReplacePanel.h"
#include "app/OutlineListKeys.h"
#include "OVPagesListTableView.h"
#include "OVSheetsTableView.h"
#include "SheetsListModel.h"
#include "PagesListModel.h"
#include "SideListIcons.h"
#include "app/OVDocumentSaveController.h"
#include "document/DocumentImposition.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OVDocumentSetting.h"
#include "imposition/OVImposingPDFDocument.h"
#include "document/OVImposer.h"
#include "imposition/OVImpositionTemplate.h"
#include "document/OVPagesCollection.h"
#include "document/OVRotatedPagesNormaliser.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/OVAnchoredButton.h"
#include "platform/ui/OVAnchoredButtonBar.h"
#include "platform/ui/OVSplitView.h"
#include "platform/ui/PDFThumbnailView.h"
#include "platform/ui/PDFView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The layout is installed on the pane, which then owns it. Without margins or spacing, the lists
// and bars in a pane meet edge to edge.
QVBoxLayout *paneLayout(QWidget *pane)
{
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The split view, not the pane's contents, decides how wide the pane is.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    return layout;
}

} // namespace

// The side pane | (the page view | the outlines pane).
void DocumentWindow::makePanes()
{
    m_mainSplitter = new OVSplitView(Qt::Horizontal);
    m_mainSplitter->setObjectName(QStringLiteral("mainSplitter"));
    m_outlineSplitter = new OVSplitView(Qt::Horizontal);
    m_outlineSplitter->setObjectName(QStringLiteral("outlinePDFViewSplitter"));
    // This call also creates m_mainAnchor, so it must come before the split delegate below is
    // given that pointer.
    m_mainSplitter->addSubview(makeSidePane());
    m_mainSplitter->addSubview(m_outlineSplitter);
    m_outlineSplitter->addSubview(m_view);
    m_outlineSplitter->addSubview(makeOutlinesPane());
    // Until the window is shown, extra width goes to the page view.
    m_mainSplitter->setStretchFactor(0, 0);
    m_mainSplitter->setStretchFactor(1, 1);
    m_outlineSplitter->setStretchFactor(0, 1);
    m_outlineSplitter->setStretchFactor(1, 0);
    // Lengths follow the order of the subviews. The 900 for the right part equals the 700 and 200
    // that the page view and the outlines pane get inside it.
    m_mainSplitter->setSubviewLengths({int(DocumentSplitViewDelegate::SidePaneMinimum), 900});
    m_outlineSplitter->setSubviewLengths({700, 200});
    m_splitDelegate = std::make_unique<DocumentSplitViewDelegate>(m_mainSplitter, m_outlineSplitter, m_mainAnchor);
    // The delegate gets its session before it is set on either splitter, so they cannot call it
    // through setDelegate without one.
    m_splitDelegate->setSession(&documentSettings().session());
    m_mainSplitter->setDelegate(m_splitDelegate.get());
    m_outlineSplitter->setDelegate(m_splitDelegate.get());
    setCentralWidget(m_mainSplitter);
}

QWidget *DocumentWindow::makeSidePane()
{
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("sidePane"));
    QVBoxLayout *layout = paneLayout(pane);

    auto *selectorStrip = new OVGradientView;
    auto *stripLayout = new QHBoxLayout(selectorStrip);
    stripLayout->setContentsMargins(2, 2, 2, 0);
    m_listSelector = new QTabBar;
    m_listSelector->setObjectName(QStringLiteral("navigationTabView"));
    m_listSelector->setDrawBase(false);
    m_listSelector->setExpanding(false);
    // Pictures, named by their tooltips: titles would be cut at the pane's
    // narrowest.
    const std::pair<QIcon, QString> lists[] = {{SideListIcons::pagesList(), tr("Pages")},
                                               {SideListIcons::sheetsList(), tr("Sheets")},
                                               {SideListIcons::thumbnailsList(), tr("Thumbnails")},
                                               {SideListIcons::findResultsList(), tr("Find Results")}};
    for (const auto &[icon, name] : lists) {
        const int tab = m_listSelector->addTab(icon, QString());
        m_listSelector->setTabToolTip(tab, name);
        // The tab has no title, so this name is what a screen reader can announce.
        m_listSelector->setAccessibleTabName(tab, name);
    }
    stripLayout->addWidget(m_listSelector);
    layout->addWidget(selectorStrip);

    // The lists go into the stack in the order of the tabs above: pages, sheets, thumbnails, find
    // results. switchToListViewAtIndex uses one number for both, so a list added or moved in one
    // place must be added or moved in the other, and constants such as FindResultsList must agree.
    m_lists = new QStackedWidget;
    // Creates the table and sets its model, so it must come before the connections to the
    // selection model below: setModel gives a view a new selection model, and connections to an
    // earlier one would not follow.
    makePagesList();
    m_pagesTable->verticalHeader()->hide();
    m_pagesTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font's height plus 6 pixels, so a 16 pixel font gives rows
    // of 22.
    m_pagesTable->verticalHeader()->setDefaultSectionSize(m_pagesTable->fontMetrics().height() + 6);
    m_pagesTable->horizontalHeader()->setStretchLastSection(true);
    m_pagesTable->setShowGrid(false);
    m_pagesTable->setAlternatingRowColors(true);
    m_lists->addWidget(m_pagesTable);
    m_sheetsTable = new OVSheetsTableView(*m_view);
    m_sheetsTable->setObjectName(QStringLiteral("sheetsTableView"));
    m_lists->addWidget(m_sheetsTable);
    // The view is only placed here, not created; the stack becomes its parent.
    m_lists->addWidget(m_thumbnails);
    m_lists->addWidget(makeFindResultsPane());
    layout->addWidget(m_lists, 1);
    // Connected only after the tabs and the lists are in place. A QTabBar makes its first added
    // tab current and emits currentChanged, which would otherwise call switchToListViewAtIndex
    // before there is a stack to switch.
    connect(m_listSelector, &QTabBar::currentChanged, this, &DocumentWindow::switchToListViewAtIndex);
    connect(m_pagesTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DocumentWindow::pagesTableSelectionChanged);
    // A row the user moves to shows its page.
    connect(m_pagesTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Once the click has made its selection: going to the page
                // first would make the row the only one selected, and a
                // Ctrl-click would then take it away again.
                if (current.isValid())
                    QTimer::singleShot(0, this, [this, row = current.row()] { showPageOfRow(row); });
            });

    m_mainAnchor = new OVAnchoredButtonBar;
    m_mainAnchor->setObjectName(QStringLiteral("mainAnchor"));
    layout->addWidget(m_mainAnchor);
    return pane;
}

// The search field over the matches of the last search.
QWidget *DocumentWindow::makeFindResultsPane()
{
    auto *pane = new QWidget;
    QVBoxLayout *layout = paneLayout(pane);
    m_findField = new QLineEdit;
    m_findField->setObjectName(QStringLiteral("findTabFindTextField"));
    m_findField->setPlaceholderText(tr("Find"));
    // Its clear button comes when the pane is first shown (switchToListViewAtIndex).
    layout->addWidget(m_findField);
    auto *found = new QTableView;
    found->setObjectName(QStringLiteral("findResultsView"));
    found->setSelectionBehavior(QAbstractItemView::SelectRows);
    found->setSelectionMode(QAbstractItemView::SingleSelection);
    found->setEditTriggers(QAbstractItemView::NoEditTriggers);
    found->setShowGrid(false);
    found->setWordWrap(false);
    found->verticalHeader()->hide();
    found->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    found->verticalHeader()->setDefaultSectionSize(found->fontMetrics().height() + 6);
    found->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(found, 1);
    // The table has been given no model up to here. Sizing the first column and connecting to the
    // selection model below both need one, so those lines must stay after this one.
    m_find = new DocumentFind(*m_view, *found, this);
    found->horizontalHeader()->resizeSection(0, found->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    // The search starts on Enter, not with each typed letter.
    connect(m_findField, &QLineEdit::returnPressed, this, [this] { doFind(m_findField->text()); });
    connect(m_find, &DocumentFind::statusTextChanged, this, &DocumentWindow::setActivityText);
    // The signal tells whether a search is running, while the method asks whether to hide, hence
    // the negation. The status bar must have been made before the first search starts.
    connect(m_find, &DocumentFind::findingChanged, this, [this](bool finding) { hideProgressSpinner(!finding); });
    connect(found->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DocumentWindow::updateState);
    return pane;
}

QWidget *DocumentWindow::makeOutlinesPane()
{
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("outlinesPane"));
    QVBoxLayout *layout = paneLayout(pane);
    m_outlinesView = new OVOutlinesOutlineView;
    m_outlinesView->setObjectName(QStringLiteral("outlinesOutlineView"));
    // Handed over as a callback, so the index is worked out when the list asks for it and not
    // fixed when the pane is made.
    m_outlinesView->setShownPageIndex([this] { return shownMasterPageIndex(); });
    connect(m_outlinesView, &OVOutlinesOutlineView::outlineChosen, this, &DocumentWindow::showOutline);
    m_outlineKeys = new OutlineListKeys(*m_outlinesView, *m_outlinesView->outlinesModel(), documentUndo(),
                                        documentFamilies(), &OutlineFindReplacePanel::showShared);
    // The outline commands' keys work as soon as items are chosen.
    connect(m_outlinesView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DocumentWindow::updateState);
    layout->addWidget(m_outlinesView, 1);
    m_outlineAnchor = new OVAnchoredButtonBar;
    m_outlineAnchor->setObjectName(QStringLiteral("outlineAnchor"));
    // Off, choosing an item only shows it in the inspector.
    auto *follow = new OVAnchoredButton(m_outlineAnchor);
    follow->setObjectName(QStringLiteral("followSelectionButton"));
    follow->setText(tr("Follow"));
    follow->setToolTip(tr("Follow Selection: choosing an item shows where it leads"));
    follow->setCheckable(true);
    // The button takes its first state from the list and is connected only afterwards, so setting
    // that state sends nothing back.
    follow->setChecked(m_outlinesView->followsSelection());
    // The button is placed by hand at the bar's left edge, 8 pixels wider than its size hint: a
    // hint of 52 gives a width of 60.
    follow->setGeometry(0, 0, follow->sizeHint().width() + 8, OVAnchoredButton::Height);
    connect(follow, &OVAnchoredButton::toggled, m_outlinesView, &OVOutlinesOutlineView::setFollowsSelection);
    layout->addWidget(m_outlineAnchor);
    return pane;
}

void DocumentWindow::makeStatusBar()
{
    m_statusView = new OVBorderedGradientView;
    m_status = m_statusView->text();
    m_progressTypeIcon = new QLabel;
    m_progressTypeIcon->setObjectName(QStringLiteral("progressTypeIconView"));
    m_progressTypeIcon->hide();
    // Index 0 puts the icon before whatever the contents already hold; the spinner and the Cancel
    // button are appended after it.
    m_statusView->contents()->insertWidget(0, m_progressTypeIcon);
    m_progressSpinner = new QProgressBar;
    m_progressSpinner->setObjectName(QStringLiteral("progressSpinner"));
    // A range from 0 to 0 puts QProgressBar in its busy state, which shows activity without a
    // share done.
    m_progressSpinner->setRange(0, 0);
    m_progressSpinner->setTextVisible(false);
    m_progressSpinner->setMaximumSize(80, 14);
    m_statusView->contents()->addWidget(m_progressSpinner);
    m_cancelButton = new QToolButton;
    m_cancelButton->setText(tr("Cancel"));
    m_cancelButton->setAutoRaise(true);
    m_statusView->contents()->addWidget(m_cancelButton);
    // One button serves several kinds of work, and a click stops just the first one found in this
    // order. With a search and a save both running, the first click ends the search and the save
    // goes on. The outlines' cancel() both tries and reports: only when it returns false does the
    // click reach the saver. m_normaliser may be null, but the other members are used unchecked
    // and must exist before a click.
    connect(m_cancelButton, &QToolButton::clicked, this, [this] {
        if (m_normaliser && m_normaliser->isRunning())
            m_normaliser->cancel();
        else if (m_speech->isRenderingSpeechToAudioFile())
            m_speech->stopSpeaking();
        else if (m_find->isFinding())
            m_find->cancel();
        else if (!m_outlines->cancel())
            m_saver->cancelSave();
    });
    // Uses both the spinner and the Cancel button, so it can run only once they are made.
    hideProgressSpinner(true);
    statusBar()->setSizeGripEnabled(true);
    statusBar()->addWidget(m_statusView, 1);
    makeImpositionFields();
}

// Shown while the pages are imposed: the template, the sheet count and the
// sheets per signature, which only a template of two pages or more has.
void DocumentWindow::makeImpositionFields()
{
    auto *impositionLabel = new QLabel(tr("Imposition:"));
    m_impositionField = new QLabel;
    m_impositionField->setObjectName(QStringLiteral("impositionTextField"));
    auto *sheetsLabel = new QLabel(tr("Sheet sides:"));
    m_totalSheetSidesField = new QLabel;
    m_totalSheetSidesField->setObjectName(QStringLiteral("totalSheetSidesTextField"));
    auto *perSignatureLabel = new QLabel(tr("Sheets per signature:"));
    m_sheetsPerSignatureField = new QSpinBox;
    m_sheetsPerSignatureField->setObjectName(QStringLiteral("sheetsPerSignatureTextField"));
    m_sheetsPerSignatureField->setRange(0, 9999);
    // Without this, typing 12 would report 1 and then 12, and each would become an undoable change
    // of the setting. Now the number is reported once, on Enter, on leaving the field or on a step
    // with the arrows.
    m_sheetsPerSignatureField->setKeyboardTracking(false);
    m_sheetsPerSignatureField->setMaximumHeight(OVBeveledBottombarWindow::bottomBarHeight - 2);
    connect(m_sheetsPerSignatureField, &QSpinBox::valueChanged, this, [this](int sheets) {
        // When the setting already holds this number, nothing is written and no undo step is
        // added.
        if (documentSettings().settingValue(OVDocumentSetting::SheetsPerSignature).toInt() == sheets)
            return;
        documentSettings().undoableSetSetting(OVDocumentSetting::SheetsPerSignature, unsigned(sheets));
        documentUndo().undoManager().setActionName(tr("Set Sheets per Signature"));
    });
    // Each widget goes both into the status bar and into m_impositionWidgets, the list that
    // updateImpositionFields shows and hides. One missing from that list would stay visible when
    // nothing is imposed.
    for (QWidget *field : {static_cast<QWidget *>(impositionLabel), static_cast<QWidget *>(m_impositionField),
                           static_cast<QWidget *>(sheetsLabel), static_cast<QWidget *>(m_totalSheetSidesField)}) {
        statusBar()->addPermanentWidget(field);
        m_impositionWidgets.append(field);
    }
    statusBar()->addPermanentWidget(perSignatureLabel);
    statusBar()->addPermanentWidget(m_sheetsPerSignatureField);
    m_impositionWidgets.append(perSignatureLabel);
    m_impositionWidgets.append(m_sheetsPerSignatureField);
}

void DocumentWindow::updateImpositionFields()
{
    // Reloaded before the early return below, so the sheets list is also brought up to date when
    // the imposition has ended.
    m_sheetsTable->sheetsModel()->reload();
    // A mode alone is not enough: the lines after the return use the imposed document without
    // checking it again.
    const bool imposed = documentImposition().impositionMode() != 0 && documentImposition().imposedDocument();
    for (QWidget *field : std::as_const(m_impositionWidgets))
        field->setVisible(imposed);
    if (!imposed)
        return;
    m_totalSheetSidesField->setText(QString::number(documentImposition().imposedDocument()->pageCount()));
    const auto &activeTemplate = documentImposition().activeImpositionTemplate();
    m_impositionField->setText(activeTemplate ? activeTemplate->name() : QString());
    m_sheetsPerSignatureField->setEnabled(activeTemplate && activeTemplate->slotCount() >= 2);
    // Without the blocker, setValue would emit valueChanged and the field's handler would store
    // the shown count as a setting. With a setting of 0 and a count in use of 4, a mere refresh
    // would write 4 and add an undo step.
    const QSignalBlocker quiet(m_sheetsPerSignatureField);
    // The count in use, which the page count decides when none is set.
    m_sheetsPerSignatureField->setValue(int(documentImposition().imposedDocument()->numberOfSheetsPerSignature()));
}

// The page number and the zoom in percent, which the user may type.
void DocumentWindow::addToolBarFields(QToolBar *bar)
{
    bar->addSeparator();
    m_pageNumberField = new QLineEdit;
    m_pageNumberField->setObjectName(QStringLiteral("pageNumberToolbarTextField"));
    // With a validator set, QLineEdit holds back returnPressed until the text is acceptable, so an
    // empty field or 0 does not reach goToPageInField from here. The range does not follow the
    // document: in one of 20 pages, 500 still gets through, so that method has to cope with it.
    m_pageNumberField->setValidator(new QIntValidator(1, 999999, m_pageNumberField));
    m_pageNumberField->setMaximumWidth(m_pageNumberField->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    m_pageNumberField->setAlignment(Qt::AlignRight);
    bar->addWidget(m_pageNumberField);
    m_totalPagesField = new QLabel;
    m_totalPagesField->setObjectName(QStringLiteral("totalPagesTextField"));
    bar->addWidget(m_totalPagesField);
    bar->addSeparator();
    m_scaleField = new QLineEdit;
    m_scaleField->setObjectName(QStringLiteral("toolBarScaleFactorTextField"));
    // Whole percents from 1 to 100000; the largest has six digits, the number of digits the width
    // below is measured for.
    m_scaleField->setValidator(new QIntValidator(1, 100000, m_scaleField));
    m_scaleField->setMaximumWidth(m_scaleField->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    m_scaleField->setAlignment(Qt::AlignRight);
    bar->addWidget(m_scaleField);
    bar->addWidget(new QLabel(QStringLiteral(" %")));
    connect(m_pageNumberField, &QLineEdit::returnPressed, this, &DocumentWindow::goToPageInField);
    connect(m_scaleField, &QLineEdit::returnPressed, this, &DocumentWindow::setScaleFromField);
}

void DocumentWindow::switchToListViewAtIndex(int index)
{
    // QTabBar reports -1 when it has no current tab. That, like an index past the last list,
    // leaves everything as it is.
    if (index < 0 || index >= SideListCount)
        return;
    // The find field's clear button looks its icon up in the desktop's icon
    // theme, which a window's launch would wait for.
    if (index == FindResultsList)
        m_findField->setClearButtonEnabled(true);
    m_lists->setCurrentIndex(index);
    {
        // The tab bar must follow when the switch was asked for by code and not by a click. The
        // blocker keeps that from emitting currentChanged, which would call this method again from
        // within itself.
        const QSignalBlocker quiet(m_listSelector);
        m_listSelector->setCurrentIndex(index);
    }
    // The light table is the thumbnails list over the whole window.
    if (m_inLightTableMode && index != ThumbnailsList)
        toggleLightTableState();
}

int DocumentWindow::shownListViewIndex() const
{
    // Read from the stack and compared by callers with constants such as PagesList, which holds
    // only while the lists keep the order in which makeSidePane adds them.
    return m_lists->currentIndex();
}

void DocumentWindow::showProgressTypeIcon(const QIcon &icon)
{
    // The picture is a square 4 pixels smaller than the bar is high, so a bar of 24 gives 20 by
    // 20. A null icon hides the label, which is how a caller takes the picture away.
    const int side = OVBeveledBottombarWindow::bottomBarHeight - 4;
    m_progressTypeIcon->setPixmap(icon.pixmap(side, side));
    m_progressTypeIcon->setVisible(!icon.isNull());
}

void DocumentWindow::revealOutlines()
{
    // Widget 1 is the outlines pane, the second one makePanes adds. An open pane is left alone, so
    // a width the user chose stays. A collapsed one opens with the divider at 70 percent: in a
    // splitter 1000 pixels wide, the page view gets about 700 and the outlines the rest.
    if (m_outlineSplitter->isSubviewCollapsed(m_outlineSplitter->widget(1)))
        m_outlineSplitter->setPositionOfDividerAtIndex(m_outlineSplitter->width() * 0.7, 0);
}

void DocumentWindow::hideProgressSpinner(bool hide)
{
    // Both change together, so work that does not show the spinner cannot be stopped with the
    // Cancel button either.
    m_progressSpinner->setVisible(!hide);
    m_cancelButton->setVisible(!hide);
}
