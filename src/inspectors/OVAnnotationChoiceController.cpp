/*
 * Shows a choice field's settings and turns edits of them into undoable changes. updateAttributes
 * copies the inspected widget into the controls and the table's model; the edit methods fetch the
 * widget afresh through choiceWidget, name the step and then make the change. Adding and removing
 * work on a copy of the widget's choices that is set back whole. selectRows brings the model up to
 * date before it selects, both after an added choice and after a drag.
 */
#include "inspectors/OVAnnotationChoiceController.h"

#include "inspectors/OVAnnotationInspectorController.h"
#include "inspectors/OVChoicesModel.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "view/OVPDFView.h"
#include "platform/ui/EditedTextCommit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString localized(const char *text)
{
    return OVInspectorPanelItemController::localized(text);
}

} // namespace

OVAnnotationChoiceController::OVAnnotationChoiceController(OVAnnotationInspectorController &mainAnnotationController,
                                                           QWidget *parent)
    : OVAnnotationSpecificController(mainAnnotationController, parent)
    , m_typePopup(new QComboBox)
    , m_fieldNameField(new QLineEdit)
    , m_defaultValueField(new QLineEdit)
    , m_choices(new OVChoicesModel(this))
    , m_table(new QTableView)
    , m_addButton(new QPushButton(QStringLiteral("+")))
    , m_removeButton(new QPushButton(QStringLiteral("−")))
    , m_fontButton(new QPushButton(localized("Font…")))
{
    m_typePopup->setObjectName(QStringLiteral("choiceTypePopupButton"));
    m_fieldNameField->setObjectName(QStringLiteral("fieldNameTextField"));
    m_defaultValueField->setObjectName(QStringLiteral("defaultValueTextField"));
    m_table->setObjectName(QStringLiteral("choicesTableView"));
    m_typePopup->addItems({localized("Pop-up Menu"), localized("List")});
    m_addButton->setToolTip(localized("Add a choice"));
    m_removeButton->setToolTip(localized("Remove the selected choices"));

    m_table->setModel(m_choices);
    m_table->horizontalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setDragDropMode(QAbstractItemView::DragDrop);
    m_table->setDefaultDropAction(Qt::MoveAction);
    // Rows land between others; the view never blanks the rows it dragged.
    m_table->setDragDropOverwriteMode(false);
    m_table->setDropIndicatorShown(true);
    m_table->setMinimumHeight(120);

    auto *box = new QGroupBox(localized("Choices"));
    auto *form = new QFormLayout(box);
    form->addRow(localized("Type:"), m_typePopup);
    form->addRow(localized("Field name:"), m_fieldNameField);
    form->addRow(localized("Value:"), m_defaultValueField);
    form->addRow(m_table);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_removeButton);
    buttons->addStretch();
    buttons->addWidget(m_fontButton);
    form->addRow(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);

    connect(m_typePopup, &QComboBox::activated, this, &OVAnnotationChoiceController::changeChoiceType);
    onEditedTextCommit(m_fieldNameField, [this] { setChoiceWidgetFieldName(); });
    onEditedTextCommit(m_defaultValueField, [this] { setDefaultValue(); });
    connect(m_addButton, &QPushButton::clicked, this, &OVAnnotationChoiceController::addChoice);
    connect(m_removeButton, &QPushButton::clicked, this, &OVAnnotationChoiceController::removeChoice);
    connect(m_fontButton, &QPushButton::clicked, this,
            [this] { showFontsPanel(&OVPDFView::changeChoiceWidgetAnnotationFont); });
    connect(m_choices, &OVChoicesModel::rowsMovedTo, this, &OVAnnotationChoiceController::selectRows);
}

// Null when nothing is inspected or the annotation is of another kind, as the cast yields null for
// both; the edit methods then do nothing.
std::shared_ptr<PDFAnnotationChoiceWidget> OVAnnotationChoiceController::choiceWidget() const
{
    return std::dynamic_pointer_cast<PDFAnnotationChoiceWidget>(
        mainAnnotationController().inspectedObject().annotation());
}

void OVAnnotationChoiceController::updateAttributes()
{
    const std::shared_ptr<PDFAnnotationChoiceWidget> widget = choiceWidget();
    if (!widget) {
        // The model must not go on showing the choices of a widget that is no longer inspected.
        m_choices->setChoiceWidget(nullptr);
        return;
    }
    // Item 1 is the list and item 0 the pop-up menu, in the order the constructor added them;
    // changeChoiceType reads the index the same way.
    m_typePopup->setCurrentIndex(widget->isListChoice() ? 1 : 0);
    if (!widget->fieldName().isEmpty())
        m_fieldNameField->setText(widget->fieldName());
    m_defaultValueField->setText(widget->stringValue());
    m_choices->setChoiceWidget(widget);
}

void OVAnnotationChoiceController::changeChoiceType(int item)
{
    const std::shared_ptr<PDFAnnotationChoiceWidget> widget = choiceWidget();
    if (!widget || item < 0 || item > 1)
        return;
    const bool list = item == 1;
    nameStep("Set annotation choice type");
    undoableSetChoiceWidgetIsListChoice(widget, list);
    // The value goes with the type: a list gets an empty one, a pop-up the prompt, and whatever
    // value stood there before is replaced.
    undoableSetChoiceWidgetStringValue(widget, list ? QString() : localized("Select from list"));
}

void OVAnnotationChoiceController::setChoiceWidgetFieldName()
{
    if (const std::shared_ptr<PDFAnnotationChoiceWidget> widget = choiceWidget()) {
        nameStep("Set annotation choice widget field name");
        undoableSetChoiceWidgetFieldName(widget, m_fieldNameField->text());
    }
}

void OVAnnotationChoiceController::setDefaultValue()
{
    if (const std::shared_ptr<PDFAnnotationChoiceWidget> widget = choiceWidget()) {
        nameStep("Set annotation choice widget default value");
        undoableSetChoiceWidgetStringValue(widget, m_defaultValueField->text());
    }
}

void OVAnnotationChoiceController::addChoice()
{
    const std::shared_ptr<PDFAnnotationChoiceWidget> widget = choiceWidget();
    if (!widget)
        return;
    QStringList choices = widget->choices();
    // value(0) yields an invalid index when no row is selected. With several selected, the first
    // that the selection model lists is used, which need not be the topmost.
    const QModelIndex current = m_table->selectionModel()->selectedRows().value(0);
    // With five choices and row 2 selected, the new one goes in at 2 and the old row 2 becomes 3;
    // with no selection it goes in at 5. The clamp covers a table row that lies past the end of
    // the widget's list.
    const int row = current.isValid() ? std::clamp(current.row(), 0, int(choices.size())) : int(choices.size());
    choices.insert(row, localized("NEW VALUE"));
    nameStep("Add annotation choice");
    undoableSetChoiceWidgetChoices(widget, choices);
    selectRows(row, 1);
}

void OVAnnotationChoiceController::removeChoice()
{
    const std::shared_ptr<PDFAnnotationChoiceWidget> widget = choiceWidget();
    QList<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.append(index.row());
    if (!widget || rows.isEmpty())
        return;
    // From the last row to the first, so that a removal does not shift the rows still to go. For
    // rows 1 and 3 of A, B, C, D, first D goes, then B, leaving A and C; in rising order B would
    // go first and row 3 would no longer exist.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    QStringList choices = widget->choices();
    for (int row : rows)
        if (row < choices.size())
            choices.removeAt(row);
    nameStep("Remove annotation choice");
    undoableSetChoiceWidgetChoices(widget, choices);
    m_table->clearSelection();
}

void OVAnnotationChoiceController::selectRows(int first, int length)
{
    // The rows to select may not be in the model yet, and an index past its end would be invalid
    // and select nothing.
    m_choices->setChoiceWidget(choiceWidget());
    // The Select flag adds to a selection, so the old one has to go first. A first row of 2 and a
    // length of 3 select rows 2, 3 and 4.
    m_table->clearSelection();
    for (int row = first; row < first + length; ++row)
        m_table->selectionModel()->select(m_choices->index(row), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

#include "moc_OVAnnotationChoiceController.cpp"
