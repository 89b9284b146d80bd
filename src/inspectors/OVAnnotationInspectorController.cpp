/*
 * Shows the inspected annotation or outline item in a general part and, below it, a sub-pane made
 * for the object's kind. updateAttributes runs a refresh: it closes a text edit that belongs to
 * another object, keeps or replaces the sub-pane, fills both parts and has the panel's height
 * adjusted. Changes from the controls go through undoable setters under a named step. The contents
 * text differs: it is written to the annotation while it is typed, and becomes a single undoable
 * change when the edit ends.
 */
#include "inspectors/OVAnnotationInspectorController.h"

#include "document/DocumentParts.h"
#include "document/OVEditingView.h"
#include "document/PDFOutline_Extensions.h"
#include "inspectors/OVActionTypeItems.h"
#include "inspectors/OVAnnotationChoiceController.h"
#include "inspectors/OVAnnotationPopupController.h"
#include "inspectors/OVAnnotationStampController.h"
#include "inspectors/OVButtonWidgetController.h"
#include "inspectors/OVFormFieldController.h"
#include "inspectors/OVFreeTextAnnotationInspectorController.h"
#include "inspectors/OVInspectedObject.h"
#include "inspectors/OVInspectorPanelController.h"
#include "inspectors/OVLinkInspectorController.h"
#include "inspectors/OVMarkupInspectorController.h"
#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/PDFOrvelDocumentServices.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/ui/EditedTextCommit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <utility>

namespace {

// A sub-pane around one of the annotation panes that take their annotation
// themselves.
template <class Pane>
class HostedSubPane : public OVAnnotationSpecificController
{
public:
    // The pane already exists here, as its member initializer runs before this body. Adding it to
    // the layout makes it a child of this widget, which then deletes it.
    explicit HostedSubPane(OVAnnotationInspectorController &main) : OVAnnotationSpecificController(main)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_pane);
    }
    void updateAttributes() override
    {
        m_pane->setInspectedObject(mainAnnotationController().inspectedObject().annotation());
    }

private:
    Pane *m_pane = new Pane;
};

// The sub-pane of the inspected object's kind, the first that fits in this
// order; null for a kind without one.
OVAnnotationSpecificController *makeSubPane(OVAnnotationInspectorController &main, const OVInspectedObject &object)
{
    using Kind = PDFAnnotation::Kind;
    // An outline item without an annotation gets kind Unknown, which would end in the default case
    // below, so the next test has to catch it first.
    const Kind kind = object.annotation() ? object.annotation()->kind() : Kind::Unknown;
    if (object.outline || kind == Kind::Link)
        return new OVLinkInspectorController(main);
    switch (kind) {
    case Kind::Markup:
        return new OVMarkupInspectorController(main);
    case Kind::FreeText:
        return new HostedSubPane<OVFreeTextAnnotationInspectorController>(main);
    case Kind::ButtonWidget:
        return new OVButtonWidgetController(main);
    case Kind::Stamp:
        return new HostedSubPane<OVAnnotationStampController>(main);
    case Kind::Text:
        return new OVAnnotationPopupController(main);
    case Kind::TextWidget:
        return new OVFormFieldController(main);
    case Kind::ChoiceWidget:
        return new OVAnnotationChoiceController(main);
    default:
        return nullptr;
    }
}

} // namespace

OVAnnotationInspectorController::OVAnnotationInspectorController(OVInspectorPanelController &mainController,
                                                                 QWidget *parent)
    : OVInspectorPanelItemController(mainController, parent)
    , m_generalView(new QWidget(this))
    , m_userNameField(new QLineEdit)
    , m_modificationDateField(new QLabel)
    , m_displayCheckBox(new QCheckBox(localized("Display")))
    , m_printCheckBox(new QCheckBox(localized("Print")))
    , m_actionTypeLabel(new QLabel(localized("Action:")))
    , m_actionTypePopup(new QComboBox)
    , m_contentsTextView(new QPlainTextEdit)
    , m_typeSpecificLayout(new QVBoxLayout)
{
    m_userNameField->setObjectName(QStringLiteral("userNameTextField"));
    m_modificationDateField->setObjectName(QStringLiteral("modificationDateTextField"));
    m_actionTypePopup->setObjectName(QStringLiteral("actionTypePopupButton"));
    m_contentsTextView->setObjectName(QStringLiteral("contentsTextView"));
    // Added in rising order so that an index in the pop-up is an item number, which
    // changeActionType and selectItemForAction take for granted.
    for (int item = 0; item < OVActionTypeItems::count; ++item)
        m_actionTypePopup->addItem(localized(OVActionTypeItems::title(item)));
    m_contentsTextView->setMaximumHeight(90);
    // The text view has no signal for the end of editing, so eventFilter watches its focus
    // instead.
    m_contentsTextView->installEventFilter(this);

    auto *general = new QFormLayout(m_generalView);
    general->setContentsMargins(0, 0, 0, 0);
    general->addRow(localized("Author:"), m_userNameField);
    general->addRow(m_modificationDateField);
    auto *flags = new QHBoxLayout;
    flags->addWidget(m_displayCheckBox);
    flags->addWidget(m_printCheckBox);
    general->addRow(flags);
    general->addRow(m_actionTypeLabel, m_actionTypePopup);
    general->addRow(new QLabel(localized("Contents:")));
    general->addRow(m_contentsTextView);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_generalView);
    layout->addLayout(m_typeSpecificLayout);
    layout->addStretch(1);

    onEditedTextCommit(m_userNameField, [this] { changeUserName(); });
    // clicked comes from the user and not from setChecked, so a refresh can set the boxes without
    // making an undo step.
    connect(m_displayCheckBox, &QCheckBox::clicked, this, &OVAnnotationInspectorController::changeDisplayPermission);
    connect(m_printCheckBox, &QCheckBox::clicked, this, &OVAnnotationInspectorController::changePrintPermission);
    connect(m_actionTypePopup, &QComboBox::activated, this, &OVAnnotationInspectorController::changeActionType);
    // textChanged also comes when the program sets the text; the flag, raised around those places,
    // keeps that from being taken for typing.
    connect(m_contentsTextView, &QPlainTextEdit::textChanged, this, [this] {
        if (!ignoreContentsUpdate())
            contentsChanged();
    });
    updateAttributes();
}

// Asks the object itself first: an annotation through its document services, an outline item
// through the delegate of its PDF document. dynamic_cast passes null on, so a missing link just
// leads to the next way, and last to the panel's current document.
DocumentParts *OVAnnotationInspectorController::inspectedDocument() const
{
    const OVInspectedObject &object = inspectedObject();
    if (object.annotation()) {
        if (auto *document = dynamic_cast<DocumentParts *>(documentServices(*object.annotation())))
            return document;
    }
    if (object.outline) {
        if (auto *master = dynamic_cast<OVPDFDocument *>(object.outline->document())) {
            if (auto *document = dynamic_cast<DocumentParts *>(master->delegate()))
                return document;
        }
    }
    return mainController().currentDocument();
}

// This and the three methods below give the same document as one of its base classes; a null
// document converts to a null pointer, which callers have to test for.
DocumentPagesContext *OVAnnotationInspectorController::inspectedPages() const
{
    return inspectedDocument();
}

DocumentUndoContext *OVAnnotationInspectorController::inspectedUndo() const
{
    return inspectedDocument();
}

DocumentViewLink *OVAnnotationInspectorController::inspectedViewLink() const
{
    return inspectedDocument();
}

DocumentNotices *OVAnnotationInspectorController::inspectedNotices() const
{
    return inspectedDocument();
}

OVEditingView *OVAnnotationInspectorController::inspectedEditingView() const
{
    DocumentViewLink *view = inspectedViewLink();
    return view ? view->editingView() : nullptr;
}

void OVAnnotationInspectorController::nameInspectedStep(const char *englishName) const
{
    if (DocumentUndoContext *undo = inspectedUndo())
        undo->undoManager().setActionName(localized(englishName));
}

void OVAnnotationInspectorController::resetMetricsFormatters()
{
    if (m_currentSpecificController)
        m_currentSpecificController->resetMetricsFormatters();
}

// Without an annotation, as for an outline item, this does nothing; the two methods below follow
// the same rule.
void OVAnnotationInspectorController::changeUserName()
{
    if (const auto &annotation = inspectedObject().annotation()) {
        nameInspectedStep("Set annotation author");
        undoableSetUserName(annotation, m_userNameField->text());
    }
}

void OVAnnotationInspectorController::changeDisplayPermission(bool display)
{
    if (const auto &annotation = inspectedObject().annotation()) {
        nameInspectedStep("Set annotation display");
        undoableSetShouldDisplay(annotation, display);
    }
}

void OVAnnotationInspectorController::changePrintPermission(bool print)
{
    if (const auto &annotation = inspectedObject().annotation()) {
        nameInspectedStep("Set annotation printing");
        undoableSetShouldPrint(annotation, print);
    }
}

void OVAnnotationInspectorController::changeActionType(int item)
{
    DocumentParts *document = inspectedDocument();
    // The page that items 7 and 12 make an action for; null without a document.
    const std::shared_ptr<PDFPage> firstPage = document ? document->masterPDFDocument().pageAtIndex(0) : nullptr;
    // Null for item 0, so choosing "None" sets no action.
    const std::shared_ptr<PDFAction> action = OVActionTypeItems::actionForItem(item, firstPage);
    const OVInspectedObject &object = inspectedObject();
    if (object.annotation()) {
        nameInspectedStep("Set annotation action");
        // The refresh follows from the change's notification.
        undoableSetMouseUpAction(object.annotation(), action);
    } else if (object.outline && document) {
        nameInspectedStep("Set annotation action");
        undoableSetAction(*document, *document, *document, object.outline, action);
        updateAttributes();
    }
}

// Remembers the annotation and its text before the edit. The annotation is kept apart from the
// inspected object because that may change before the edit ends.
void OVAnnotationInspectorController::contentsEditingBegan()
{
    if (const auto &annotation = inspectedObject().annotation()) {
        m_savedContentsString = annotation->contents();
        m_editedAnnotation = annotation;
    }
}

void OVAnnotationInspectorController::contentsChanged()
{
    // If the text changes with no edit open, one is opened now, while the annotation still holds
    // the old text: m_savedContentsString has to be taken before the setContents below.
    if (!m_editedAnnotation)
        contentsEditingBegan();
    const std::shared_ptr<PDFAnnotation> annotation = m_editedAnnotation;
    if (!annotation)
        return;
    // Set directly, without an undo step, since otherwise typing would leave a step for every
    // keystroke. contentsEditingEnded makes one step of the whole edit.
    annotation->setContents(m_contentsTextView->toPlainText());
    OVEditingView *view = inspectedEditingView();
    OVPDFPage *page = orvelPage(*annotation);
    if (view && page)
        view->annotationsChangedOnPage(*page);
}

// Clears m_editedAnnotation before anything else, so that a refresh set off by the change below
// finds no edit open and cannot end it twice. A call with no edit open returns at once.
void OVAnnotationInspectorController::contentsEditingEnded()
{
    // The edit belongs to the annotation it began on, whatever is
    // inspected by now.
    const std::shared_ptr<PDFAnnotation> annotation = std::exchange(m_editedAnnotation, nullptr);
    if (!annotation)
        return;
    const QString final = annotation->contents();
    // Puts the old text back so that the undoable change starts from it. If "ab" was typed on to
    // "abcd", undo has to lead back to "ab", while the annotation already holds "abcd".
    annotation->setContents(m_savedContentsString);
    // An edit that ends with the text it began with leaves no undo step.
    if (final == m_savedContentsString)
        return;
    // Taken from the edited annotation and not from inspectedDocument, which may answer for
    // another object by now.
    if (auto *document = dynamic_cast<DocumentParts *>(documentServices(*annotation)))
        document->undoManager().setActionName(localized("Set annotation contents"));
    undoableSetContents(annotation, final);
}

bool OVAnnotationInspectorController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_contentsTextView) {
        if (event->type() == QEvent::FocusIn)
            contentsEditingBegan();
        else if (event->type() == QEvent::FocusOut)
            contentsEditingEnded();
    }
    return OVInspectorPanelItemController::eventFilter(watched, event);
}

void OVAnnotationInspectorController::updateAttributes()
{
    const OVInspectedObject &object = inspectedObject();
    // Past this test there is an annotation or an outline item, which updateGeneralAttributes
    // relies on.
    if (!object.annotation() && !object.outline) {
        showDisabled();
        return;
    }
    // An edit of the contents in progress ends with the object it began on.
    if (m_editedAnnotation && m_editedAnnotation != object.annotation())
        contentsEditingEnded();
    showAppropriateEditors();
    // Turns on again what showDisabled turned off. This has to come before
    // updateGeneralAttributes, which disables the fields that an outline item does not use.
    m_userNameField->setEnabled(true);
    m_displayCheckBox->setEnabled(true);
    m_printCheckBox->setEnabled(true);
    m_actionTypeLabel->setEnabled(true);
    m_contentsTextView->setReadOnly(false);
    updateGeneralAttributes();
    if (m_currentSpecificController)
        m_currentSpecificController->updateAttributes();
    // The sub-pane may have grown or shrunk as it filled itself.
    fitPanelHeight();
}

void OVAnnotationInspectorController::showAppropriateEditors()
{
    const OVInspectedObject &object = inspectedObject();
    // A refresh of the same object keeps the sub-pane, and the field being
    // edited in it.
    if (m_currentSpecificController && object == m_subPaneObject)
        return;
    // One button sub-pane serves the buttons inspected one after another.
    const bool button = object.annotation() && object.annotation()->kind() == PDFAnnotation::Kind::ButtonWidget;
    if (button && qobject_cast<OVButtonWidgetController *>(m_currentSpecificController)) {
        // updateAttributes fills the kept pane with the new button after this returns; recording
        // the object lets the next refresh take the early return above.
        m_subPaneObject = object;
        return;
    }
    // Reached for a new object, and also on each refresh of an object whose kind has no sub-pane;
    // makeSubPane then returns null again and nothing is added.
    removeSpecificController();
    m_currentSpecificController = makeSubPane(*this, object);
    m_subPaneObject = object;
    if (m_currentSpecificController) {
        m_typeSpecificLayout->addWidget(m_currentSpecificController);
        // Shown now rather than on the layout's next turn, so that the
        // panel's height counts it from the start.
        m_currentSpecificController->show();
    }
}

void OVAnnotationInspectorController::removeSpecificController()
{
    // Later: the refresh may come from a signal of one of its controls.
    if (m_currentSpecificController) {
        // The old pane lives on until the event loop deletes it; unhidden, it could show together
        // with its successor.
        m_currentSpecificController->hide();
        m_currentSpecificController->deleteLater();
    }
    m_currentSpecificController = nullptr;
    m_subPaneObject = {};
}

void OVAnnotationInspectorController::showDisabled()
{
    if (m_editedAnnotation)
        contentsEditingEnded();
    setIgnoreContentsUpdate(true);
    m_userNameField->setText(QStringLiteral("--"));
    m_userNameField->setEnabled(false);
    m_displayCheckBox->setChecked(false);
    m_displayCheckBox->setEnabled(false);
    m_printCheckBox->setChecked(false);
    m_printCheckBox->setEnabled(false);
    m_modificationDateField->setText(localized("Modified: ") + QStringLiteral("--"));
    m_actionTypeLabel->setEnabled(false);
    m_actionTypePopup->setEnabled(false);
    m_contentsTextView->clear();
    m_contentsTextView->setReadOnly(true);
    setIgnoreContentsUpdate(false);
    removeSpecificController();
    fitPanelHeight();
}

void OVAnnotationInspectorController::updateGeneralAttributes()
{
    const OVInspectedObject &object = inspectedObject();
    setIgnoreContentsUpdate(true);
    const PDFAction *action = nullptr;
    if (const auto &annotation = object.annotation()) {
        m_userNameField->setText(annotation->userName());
        updateModificationDate();
        m_displayCheckBox->setChecked(annotation->shouldDisplay());
        m_printCheckBox->setChecked(annotation->shouldPrint());
        // setPlainText moves the cursor to the start and drops the view's own undo history, so
        // equal text is left alone; a refresh in the middle of typing then does not disturb the
        // user.
        if (m_contentsTextView->toPlainText() != annotation->contents())
            m_contentsTextView->setPlainText(annotation->contents());
        // The pop-up works for buttons and outline items. For other annotations the action stays
        // null, so the disabled pop-up shows "None".
        const bool button = annotation->kind() == PDFAnnotation::Kind::ButtonWidget;
        m_actionTypePopup->setEnabled(button);
        action = button ? annotation->mouseUpAction().get() : nullptr;
    } else {
        m_contentsTextView->setReadOnly(true);
        m_userNameField->setEnabled(false);
        m_displayCheckBox->setEnabled(false);
        m_printCheckBox->setEnabled(false);
        m_actionTypePopup->setEnabled(true);
        action = object.outline->action().get();
    }
    setIgnoreContentsUpdate(false);
    selectItemForAction(action);
}

void OVAnnotationInspectorController::selectItemForAction(const PDFAction *action)
{
    const int item = OVActionTypeItems::itemForAction(action);
    if (item >= 0)
        m_actionTypePopup->setCurrentIndex(item);
}

void OVAnnotationInspectorController::updateModificationDate()
{
    const auto &annotation = inspectedObject().annotation();
    const QDateTime date = annotation ? annotation->modificationDate() : QDateTime();
    m_modificationDateField->setText(localized("Modified: ")
                                     + (date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString()));
}

// Adds the size hints of the general part and, if it is shown, the sub-pane. With hints of 200 and
// 150 the result is 200 + 53 + 150 - 11 = 392; without a sub-pane it is 253.
int OVAnnotationInspectorController::preferredHeight() const
{
    constexpr int baseHeight = 53;
    constexpr int sharedHeight = 11;
    // Sizes as shown: a part made a moment ago has not taken the style yet.
    m_generalView->ensurePolished();
    int height = m_generalView->sizeHint().height() + baseHeight;
    // isHidden tells the pane's own state, whatever that of its parents, so the sub-pane counts
    // even before the panel is on screen. isVisible would be false then.
    if (m_currentSpecificController && !m_currentSpecificController->isHidden()) {
        m_currentSpecificController->ensurePolished();
        height += m_currentSpecificController->sizeHint().height() - sharedHeight;
    }
    return height;
}

void OVAnnotationInspectorController::fitPanelHeight()
{
    // A refresh can reach a pane that is not the active one; it must not change the height, which
    // is fitted to the active pane.
    if (mainController().activeController() == this)
        mainController().fitActivePane();
}

#include "moc_OVAnnotationInspectorController.cpp"
