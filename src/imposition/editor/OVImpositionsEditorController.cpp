/*
 * Builds the editor window and keeps its list, its template controls and the host in step.
 * Templates are copied from the host into the model; the lowest selected row decides which copy
 * the controls get, and followSelection is where that choice is applied. Methods that change the
 * list select a row afterwards, because the change may have cleared the selection or put another
 * template at the same row. OK and Cancel both pass through endWindow, which reports to the host
 * before the dialog closes.
 */
#include "imposition/editor/OVImpositionsEditorController.h"

#include "imposition/OVImpositionTemplate.h"
#include "imposition/editor/OVImpositionTemplateControls.h"
#include "imposition/editor/OVImpositionTemplatesListView.h"
#include "imposition/editor/OVImpositionTemplatesModel.h"
#include "imposition/editor/OVImpositionsEditorHost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// A QPointer, so it turns null by itself if the window is destroyed without passing through
// endWindow.
QPointer<OVImpositionsEditorController> OVImpositionsEditorController::s_shared;

OVImpositionsEditorController::OVImpositionsEditorController(OVImpositionsEditorHost &host, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
    , m_model(new OVImpositionTemplatesModel(this))
    , m_list(new OVImpositionTemplatesListView(this))
    , m_controls(new OVImpositionTemplateControls(this))
    , m_templatePane(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("impositionsEditor"));
    setWindowTitle(tr("Impositions"));
    setModal(false);
    // The dialog is deleted once it closes, so a plain pointer to it must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);

    m_list->setObjectName(QStringLiteral("templatesList"));
    // Setting the model gives the view a new selection model, so the connection to
    // selectionChanged has to come after it.
    m_list->setModel(m_model);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OVImpositionsEditorController::followSelection);
    // The model reset of a move drops the selection; this selects the moved rows again at their
    // new place.
    connect(m_model, &OVImpositionTemplatesModel::templatesMoved, this, &OVImpositionsEditorController::selectRows);

    auto *add = new QPushButton(tr("Add"), this);
    add->setObjectName(QStringLiteral("addTemplateButton"));
    auto *duplicate = new QPushButton(tr("Duplicate"), this);
    duplicate->setObjectName(QStringLiteral("duplicateTemplateButton"));
    auto *remove = new QPushButton(tr("Remove"), this);
    remove->setObjectName(QStringLiteral("removeTemplateButton"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return could then press
    // one of these.
    for (QPushButton *button : {add, duplicate, remove})
        button->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &OVImpositionsEditorController::addTemplate);
    connect(duplicate, &QPushButton::clicked, this, &OVImpositionsEditorController::duplicateSelectedTemplate);
    connect(remove, &QPushButton::clicked, this, &OVImpositionsEditorController::removeSelectedTemplates);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(duplicate);
    listButtons->addWidget(remove);
    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(m_list, 1);
    listColumn->addLayout(listButtons);

    auto *noTemplate = new QLabel(tr("No imposition template. Add one to edit it."), this);
    noTemplate->setAlignment(Qt::AlignCenter);
    // The label has to be added first: followSelection shows page 0 when there is no template.
    m_templatePane->addWidget(noTemplate);
    m_templatePane->addWidget(m_controls);

    // Plain buttons, none of them the default: Return takes what was typed
    // in a field and does not end the window.
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton *button : {ok, cancel})
        button->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto *columns = new QHBoxLayout;
    columns->addLayout(listColumn, 1);
    columns->addWidget(m_templatePane, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // Comes last because loading also selects a row, which uses the controls and both pages of the
    // pane.
    loadTemplates();
}

OVImpositionsEditorController::~OVImpositionsEditorController() = default;

OVImpositionsEditorController *OVImpositionsEditorController::sharedImpositionsEditor(OVImpositionsEditorHost &host)
{
    // The host counts only when a window is made; an existing window keeps the one it was built
    // with. It is held by reference and must outlive the window.
    if (!s_shared)
        s_shared = new OVImpositionsEditorController(host);
    return s_shared;
}

OVImpositionsEditorController *OVImpositionsEditorController::existingImpositionsEditor()
{
    return s_shared;
}

void OVImpositionsEditorController::showImpositionsEditor(OVImpositionsEditorHost &host)
{
    OVImpositionsEditorController *editor = sharedImpositionsEditor(host);
    // A window already on screen may hold edits not yet handed over, and loading again would
    // discard them.
    if (!editor->isVisible())
        editor->loadTemplates();
    // The remembered row may no longer exist if the library has shrunk; the selection is clamped
    // to the list.
    editor->selectTemplateAtIndex(host.impositionEditorSelectionIndex());
    editor->show();
    editor->raise();
    editor->activateWindow();
}

void OVImpositionsEditorController::loadTemplates()
{
    QList<std::shared_ptr<OVImpositionTemplate>> copies;
    for (const std::shared_ptr<OVImpositionTemplate> &imposition : m_host.impositionTemplates())
        copies.append(imposition->copy());
    // The model writes sort IDs into what it is given, another reason to pass it copies and not
    // the library's own templates.
    m_model->setTemplates(copies);
    selectTemplateAtIndex(0);
}

const QList<std::shared_ptr<OVImpositionTemplate>> &OVImpositionsEditorController::impositionTemplates() const
{
    return m_model->templates();
}

void OVImpositionsEditorController::selectTemplateAtIndex(int index)
{
    const int count = m_model->rowCount();
    // An empty list has no row to clamp to. followSelection is called directly because clearing a
    // selection that is already empty sends no signal, and the controls could keep a template that
    // has left the list.
    if (count == 0) {
        m_list->selectionModel()->clear();
        followSelection();
        return;
    }
    // With three templates, index 5 selects row 2 and index -1 selects row 0.
    selectRows(qBound(0, index, count - 1), 1);
}

void OVImpositionsEditorController::selectRows(int first, int count)
{
    // The range includes both ends: first 1 and count 2 select rows 1 and 2. Both rows must exist
    // and count must be at least 1.
    const QModelIndex top = m_model->index(first);
    m_list->selectionModel()->select(QItemSelection(top, m_model->index(first + count - 1)),
                                     QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current row without touching the selection, which would otherwise shrink
    // from several rows to one.
    m_list->selectionModel()->setCurrentIndex(top, QItemSelectionModel::NoUpdate);
    m_list->scrollTo(top);
    // Selecting rows that are already selected sends no signal, though they may hold other
    // templates by now, so the controls are brought up to date here.
    followSelection();
}

int OVImpositionsEditorController::selectedIndex() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    // The selected rows need not come in list order, so the topmost is searched for: with rows 4
    // and 2 selected the answer is 2.
    return std::min_element(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) {
               return a.row() < b.row();
           })->row();
}

std::shared_ptr<OVImpositionTemplate> OVImpositionsEditorController::selectedTemplate() const
{
    // With nothing selected the index is -1, for which templateAt gives a null pointer.
    return m_model->templateAt(selectedIndex());
}

// A list left without a selected row (the user cleared it) selects its last
// template; an empty list shows none.
void OVImpositionsEditorController::followSelection()
{
    const int count = m_model->rowCount();
    if (count > 0 && selectedIndex() < 0) {
        // selectRows calls back into this method, now with a row selected, and that inner call
        // updates the controls; hence the return.
        selectRows(count - 1, 1);
        return;
    }
    const std::shared_ptr<OVImpositionTemplate> selected = selectedTemplate();
    // Extending the selection downwards leaves the topmost template the same, and the controls are
    // then not loaded again.
    if (selected != m_controls->impositionTemplate())
        m_controls->setTemplate(selected);
    m_templatePane->setCurrentWidget(selected ? static_cast<QWidget *>(m_controls) : m_templatePane->widget(0));
}

void OVImpositionsEditorController::addTemplate()
{
    const int row = m_model->rowCount();
    m_model->insertTemplate(row, std::make_shared<OVImpositionTemplate>());
    selectTemplateAtIndex(row);
}

void OVImpositionsEditorController::duplicateSelectedTemplate()
{
    const std::shared_ptr<OVImpositionTemplate> source = selectedTemplate();
    if (!source)
        return;
    const std::shared_ptr<OVImpositionTemplate> duplicate = source->copy();
    duplicate->resetUniqueID();
    duplicate->setName(source->name() + tr(" copy"));
    // The row count before the insertion is the row the duplicate gets, so it serves for both
    // inserting and selecting.
    const int row = m_model->rowCount();
    m_model->insertTemplate(row, duplicate);
    selectTemplateAtIndex(row);
}

// The row after the removed ones is selected, or the new last one when the
// last was removed.
void OVImpositionsEditorController::removeSelectedTemplates()
{
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    // Plain row numbers are collected because the model indexes do not stay valid while rows are
    // being removed.
    QList<int> rows;
    for (const QModelIndex &index : selected)
        rows.append(index.row());
    const int first = *std::min_element(rows.begin(), rows.end());
    m_model->removeTemplates(rows);
    // Removing rows 1 and 3 of five selects row 1, which was row 2 before. Removing rows 3 and 4
    // leaves three templates, and 3 is clamped to row 2.
    selectTemplateAtIndex(first);
}

void OVImpositionsEditorController::endWindow(bool keepChanges)
{
    // The host hears of the end once; a further call changes nothing.
    if (m_ended)
        return;
    m_ended = true;
    // Taking the focus from a field commits what was typed in it.
    setFocus();
    // Stored on Cancel as well. An empty list gives -1, which is stored as 0.
    m_host.setImpositionEditorSelectionIndex(qMax(0, selectedIndex()));
    // The host receives the edited templates themselves, not further copies.
    if (keepChanges)
        m_host.replaceImpositionTemplates(m_model->templates());
    // Cleared at once, since the dialog is deleted only later and a request in between must get a
    // new window. A window constructed directly is not the shared one and leaves the pointer
    // alone.
    if (s_shared == this)
        s_shared = nullptr;
}

void OVImpositionsEditorController::accept()
{
    endWindow(true);
    QDialog::accept();
}

void OVImpositionsEditorController::reject()
{
    // Escape and the close button of the window arrive here through QDialog, so they drop the
    // edits as Cancel does.
    endWindow(false);
    QDialog::reject();
}

#include "moc_OVImpositionsEditorController.cpp"
