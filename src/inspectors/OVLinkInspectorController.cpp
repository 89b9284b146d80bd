/*
 * Shows and edits where the inspected annotation or outline item leads. The target can sit in an
 * action or, without one, in the item's own destination or address; target() sorts out which, and
 * the other readers and the edits follow the same split. Edits fetch the pages, undo and view
 * contexts from the annotation controller, name the undo step, and go through the undoable
 * functions. updateAttributes then rebuilds the controls from the document. File choosing, opening
 * and picking in the view go through replaceable functions shared by all instances.
 */
#include "inspectors/OVLinkInspectorController.h"

#include "document/DocumentNotices.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentPrompt.h"
#include "document/PDFAction_Extensions.h"
#include "document/PDFOutline_Extensions.h"
#include "foundation/OVMetricsFormatter.h"
#include "inspectors/OVAnnotationInspectorController.h"
#include "inspectors/OVInspectedObject.h"
#include "inspectors/OVInspectorStepper.h"
#include "model/annotations/PDFAnnotation_Extensions.h"
#include "model/annotations/PDFAnnotation_KindExtensions.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/pdf/PDFPage.h"
#include "platform/ui/EditedTextCommit.h"
#include "platform/ui/MetricsField.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A title's index is its LinkType: the menu index is cast to the type in setDestinationType and
// set from it in updateAttributes. A new type needs its title at the matching place.
const char *const typeTitles[OVLinkInspectorController::LinkTypeCount] = {
    QT_TRANSLATE_NOOP("Localizable", "Page of this document"), QT_TRANSLATE_NOOP("Localizable", "Page of a PDF file"),
    QT_TRANSLATE_NOOP("Localizable", "Web address"), QT_TRANSLATE_NOOP("Localizable", "File"),
    QT_TRANSLATE_NOOP("Localizable", "Mail")};

// Stands for a destination that names a page but no spot on it.
const QPointF unspecifiedPoint(kPDFDestinationUnspecifiedValue, kPDFDestinationUnspecifiedValue);

// Returns a reference to a static made on first use, so the setter can assign to it and every
// instance sees the change. A cancelled dialog returns an empty path, which getURL takes as no
// choice.
OVLinkInspectorController::FileChooser &fileChooser()
{
    static OVLinkInspectorController::FileChooser chooser = [](QWidget *parent, bool pdfOnly) {
        return QFileDialog::getOpenFileName(parent, QString(), QDir::homePath(),
                                            pdfOnly ? QStringLiteral("PDF (*.pdf *.PDF)") : QString());
    };
    return chooser;
}

OVLinkInspectorController::URLOpener &urlOpener()
{
    static OVLinkInspectorController::URLOpener opener = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    return opener;
}

// Without the application's window for pages of other files, the file
// opens on its own.
OVLinkInspectorController::RemotePageOpener &remotePageOpener()
{
    // The action's page index and point are not passed on, since the desktop is given just the
    // file's address.
    static OVLinkInspectorController::RemotePageOpener opener = [](const PDFActionRemoteGoTo &action,
                                                                  DocumentParts *) {
        QDesktopServices::openUrl(action.URL());
    };
    return opener;
}

OVLinkInspectorController::DestinationPicker &destinationPicker()
{
    // Starts out empty, so callers test it before the call.
    static OVLinkInspectorController::DestinationPicker picker;
    return picker;
}

// Decides two things: whether the menu shows a web address, and whether testURL opens the address
// without asking. Adding a scheme here also drops the question for it.
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp");
}

// Builds the address alone; the file need not exist.
QUrl homeFile(const QString &name)
{
    return QUrl::fromLocalFile(QDir::home().filePath(name));
}

} // namespace

// The controls are made without a parent and taken over by the group box through its grid. The
// formatter must exist before the coordinate fields are made in the body, and the closing
// updateAttributes needs every control in place.
OVLinkInspectorController::OVLinkInspectorController(OVAnnotationInspectorController &mainAnnotationController,
                                                     QWidget *parent)
    : OVAnnotationSpecificController(mainAnnotationController, parent)
    , m_typePopup(new QComboBox)
    , m_pageField(new QLineEdit)
    , m_destinationSelector(new QPushButton(OVInspectorPanelItemController::localized("Pick in View")))
    , m_metricsFormatter(new OVMetricsFormatter(OVMetricsFormatter::sharedUnitType(), 3, QStringLiteral("--"),
                                                -OVMetricsFormatter::largestValue, OVMetricsFormatter::largestValue,
                                                this))
    , m_xStepper(new OVInspectorStepper)
    , m_yStepper(new OVInspectorStepper)
    , m_urlField(new QLineEdit)
    , m_getURLButton(new QPushButton(OVInspectorPanelItemController::localized("Choose…")))
    , m_testButton(new QPushButton(OVInspectorPanelItemController::localized("Test")))
{
    // Makes the field of one axis, 0 for x and 1 for y. The field holds no coordinate of its own:
    // it reads m_shownPoint when refreshed and has no value while there is no point.
    const auto coordinate = [this](int axis) {
        auto *field = new MetricsField(
            m_metricsFormatter,
            [this, axis]() -> std::optional<double> {
                if (!m_shownPoint)
                    return std::nullopt;
                return axis == 0 ? m_shownPoint->x() : m_shownPoint->y();
            },
            [this, axis](double value) { setDestinationCoordinate(axis, value); });
        return field;
    };
    m_xField = coordinate(0);
    m_yField = coordinate(1);
    m_typePopup->setObjectName(QStringLiteral("linkTypePopupButton"));
    m_pageField->setObjectName(QStringLiteral("destinationPageTextField"));
    m_xField->setObjectName(QStringLiteral("destinationXTextField"));
    m_yField->setObjectName(QStringLiteral("destinationYTextField"));
    m_urlField->setObjectName(QStringLiteral("urlTextField"));
    for (const char *title : typeTitles)
        m_typePopup->addItem(OVInspectorPanelItemController::localized(title));
    // Without bounds this only keeps the text a whole number; setDestinationPage checks the range
    // against the document.
    m_pageField->setValidator(new QIntValidator(m_pageField));

    auto *box = new QGroupBox(OVInspectorPanelItemController::localized("Link"));
    auto *grid = new QGridLayout(box);
    const auto label = [](const char *text) { return new QLabel(OVInspectorPanelItemController::localized(text)); };
    grid->addWidget(label("Leads to:"), 0, 0);
    grid->addWidget(m_typePopup, 0, 1, 1, 3);
    grid->addWidget(label("Page:"), 1, 0);
    grid->addWidget(m_pageField, 1, 1);
    grid->addWidget(m_destinationSelector, 1, 2, 1, 2);
    grid->addWidget(label("X:"), 2, 0);
    grid->addWidget(m_xField, 2, 1);
    grid->addWidget(m_xStepper, 2, 2);
    grid->addWidget(label("Y:"), 3, 0);
    grid->addWidget(m_yField, 3, 1);
    grid->addWidget(m_yStepper, 3, 2);
    grid->addWidget(label("Address:"), 4, 0);
    grid->addWidget(m_urlField, 4, 1, 1, 3);
    grid->addWidget(m_getURLButton, 5, 1);
    grid->addWidget(m_testButton, 5, 2, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);

    // activated comes from the user's choices only, so the setCurrentIndex calls in
    // updateAttributes do not start an edit.
    connect(m_typePopup, &QComboBox::activated, this, &OVLinkInspectorController::setDestinationType);
    onEditedTextCommit(m_pageField, [this] { setDestinationPage(); });
    onEditedTextCommit(m_urlField, [this] { setURL(); });
    // setDestinationCoordinate does not refresh the pane, so the handler does, which brings field
    // and stepper back to what the document now holds.
    connect(m_xStepper, &OVInspectorStepper::stepped, this, [this] {
        setDestinationCoordinate(0, m_xStepper->value());
        updateAttributes();
    });
    connect(m_yStepper, &OVInspectorStepper::stepped, this, [this] {
        setDestinationCoordinate(1, m_yStepper->value());
        updateAttributes();
    });
    // Does nothing without an inspected document or a picker. The outcome comes back separately,
    // through endGettingLinkDestination.
    connect(m_destinationSelector, &QPushButton::clicked, this, [this] {
        if (DocumentParts *owner = document(); owner && destinationPicker())
            destinationPicker()(*owner);
    });
    connect(m_getURLButton, &QPushButton::clicked, this, &OVLinkInspectorController::getURL);
    connect(m_testButton, &QPushButton::clicked, this, &OVLinkInspectorController::testURL);
    updateAttributes();
}

// Replaces the chooser for all instances. An empty one is allowed: getURL then acts as if the
// dialog had been cancelled.
void OVLinkInspectorController::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

// The opener must be callable, because testURL calls it without testing it first.
void OVLinkInspectorController::setURLOpener(URLOpener opener)
{
    urlOpener() = std::move(opener);
}

// This one must be callable too; it receives the action and the inspected document.
void OVLinkInspectorController::setRemotePageOpener(RemotePageOpener opener)
{
    remotePageOpener() = std::move(opener);
}

// May be empty; the buttons that use it then do nothing.
void OVLinkInspectorController::setDestinationPicker(DestinationPicker picker)
{
    destinationPicker() = std::move(picker);
}

// Makes a filled-in starting target of the type, which the user then edits in the fields. The page
// types begin at index 0 with no spot on the page. LinkTypeCount is no type and gives null.
std::shared_ptr<PDFAction> OVLinkInspectorController::newActionOfType(LinkType type, DocumentPagesContext &pages)
{
    switch (type) {
    case PageOfThisDocument:
        return std::make_shared<PDFActionGoTo>(
            std::make_shared<PDFDestination>(pages.masterPDFDocument().pageAtIndex(0), unspecifiedPoint));
    case PageOfAnotherFile:
        return std::make_shared<PDFActionRemoteGoTo>(0, unspecifiedPoint, homeFile(QStringLiteral("some.pdf")));
    case WebAddress:
        return std::make_shared<PDFActionURL>(QUrl(QStringLiteral("https://www.example.com/")));
    case File:
        return std::make_shared<PDFActionURL>(homeFile(QStringLiteral("some.file")));
    case Mail:
        return std::make_shared<PDFActionURL>(QUrl(QStringLiteral("mailto:someone@example.com")));
    case LinkTypeCount:
        break;
    }
    return nullptr;
}

DocumentParts *OVLinkInspectorController::document() const
{
    return mainAnnotationController().inspectedDocument();
}

// An annotation's action goes before an outline item's. Null means that there is no action or that
// neither is inspected, and callers then look at the item's own destination or address.
std::shared_ptr<PDFAction> OVLinkInspectorController::targetAction() const
{
    const OVInspectedObject &object = mainAnnotationController().inspectedObject();
    if (object.annotation())
        return object.annotation()->mouseUpAction();
    return object.outline ? object.outline->action() : nullptr;
}

// An action decides alone when there is one, even if the item also has a destination of its own.
OVLinkInspectorController::Target OVLinkInspectorController::target() const
{
    if (const std::shared_ptr<PDFAction> action = targetAction()) {
        switch (action->kind()) {
        case PDFAction::Kind::GoTo:
            return Target::GoTo;
        case PDFAction::Kind::RemoteGoTo:
            return Target::RemoteGoTo;
        case PDFAction::Kind::URL:
            return Target::URL;
        default:
            return Target::Other;
        }
    }
    // Without an action, a link or an outline item leads where its own
    // destination or address says.
    const OVInspectedObject &object = mainAnnotationController().inspectedObject();
    if (object.outline)
        return object.outline->destination() ? Target::OwnDestination : Target::None;
    // For an annotation that is not a link the cast gives null, and the target is None. A link's
    // own destination goes before its own address.
    if (auto link = std::dynamic_pointer_cast<PDFAnnotationLink>(object.annotation())) {
        if (link->destination())
            return Target::OwnDestination;
        if (!link->URL().isEmpty())
            return Target::URL;
    }
    return Target::None;
}

// Looks first in a go-to action, then at the item itself. A page of another file is not described
// by a PDFDestination here: callers read its index and point from the remote action.
std::shared_ptr<PDFDestination> OVLinkInspectorController::targetDestination() const
{
    if (auto goTo = std::dynamic_pointer_cast<PDFActionGoTo>(targetAction()))
        return goTo->destination();
    const OVInspectedObject &object = mainAnnotationController().inspectedObject();
    if (object.outline)
        return object.outline->destination();
    if (auto link = std::dynamic_pointer_cast<PDFAnnotationLink>(object.annotation()))
        return link->destination();
    return nullptr;
}

// Gives the menu item for the target, or nothing when no item fits: no target, an action of
// another kind, or an address whose scheme is not listed. An ftp address counts as a web address,
// while a tel address has no type.
std::optional<OVLinkInspectorController::LinkType> OVLinkInspectorController::typeOfTarget() const
{
    switch (target()) {
    case Target::OwnDestination:
    case Target::GoTo:
        return PageOfThisDocument;
    case Target::RemoteGoTo:
        return PageOfAnotherFile;
    case Target::URL: {
        auto action = std::dynamic_pointer_cast<PDFActionURL>(targetAction());
        auto link = std::dynamic_pointer_cast<PDFAnnotationLink>(mainAnnotationController().inspectedObject().annotation());
        // The action's address goes before the link's own; with neither, the empty address falls
        // through to no type.
        const QUrl url = action ? action->URL() : link ? link->URL() : QUrl();
        if (url.isLocalFile())
            return File;
        if (isWebAddress(url))
            return WebAddress;
        if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
            return Mail;
        return std::nullopt;
    }
    case Target::None:
    case Target::Other:
        break;
    }
    return std::nullopt;
}

// Switches all controls together and empties the fields and the shown point. The type menu keeps
// its item, so updateAttributes has to set it. Enabling clears too, so nothing of the item shown
// before stays behind.
void OVLinkInspectorController::enableInterface(bool enable)
{
    for (QWidget *control : std::initializer_list<QWidget *>{m_typePopup, m_pageField, m_destinationSelector,
                                                             m_xField, m_yField, m_xStepper, m_yStepper,
                                                             m_urlField, m_getURLButton, m_testButton})
        control->setEnabled(enable);
    m_urlField->clear();
    m_pageField->clear();
    m_shownPoint.reset();
    m_xField->clear();
    m_yField->clear();
}

void OVLinkInspectorController::showDestinationPoint(const QPointF &point)
{
    // The point must be set before the refreshes, because the fields read it from there. The
    // steppers take the same values, so the next click counts from what is shown; setting them
    // emits nothing and starts no edit.
    m_shownPoint = shownPoint(point);
    m_xField->refresh();
    m_yField->refresh();
    m_xStepper->setValue(m_shownPoint->x());
    m_yStepper->setValue(m_shownPoint->y());
}

// Starts with everything enabled, fills in what the target has, then clears and disables what does
// not apply to its kind. The order matters, as later steps overwrite earlier ones.
void OVLinkInspectorController::updateAttributes()
{
    const OVInspectedObject &object = mainAnnotationController().inspectedObject();
    if (!object.annotation() && !object.outline) {
        enableInterface(false);
        return;
    }
    enableInterface(true);
    const Target kind = target();
    if (const std::shared_ptr<PDFDestination> destination = targetDestination()) {
        const std::shared_ptr<PDFPage> page = destination->page();
        const PDFDocument *pages = page ? page->document() : nullptr;
        // Index 0 shows as page 1. For a page that belongs to no document the field stays empty.
        if (pages)
            m_pageField->setText(QString::number(pages->indexForPage(page.get()) + 1));
        showDestinationPoint(destination->point());
    }
    // Without a type the menu shows no item, except for an address of an unlisted scheme, where it
    // keeps the item it had.
    const std::optional<LinkType> type = typeOfTarget();
    if (type)
        m_typePopup->setCurrentIndex(*type);
    else if (kind != Target::URL)
        m_typePopup->setCurrentIndex(-1);
    // The button chooses a file, or a spot in the view when there is no file action, so web and
    // mail addresses have no use for it.
    m_getURLButton->setEnabled(!type || (*type != WebAddress && *type != Mail));
    // Actions of other kinds belong to buttons; their pane sets them.
    if (kind == Target::Other) {
        m_typePopup->setEnabled(false);
        m_getURLButton->setEnabled(false);
    }
    if (kind == Target::URL) {
        auto action = std::dynamic_pointer_cast<PDFActionURL>(targetAction());
        auto link = std::dynamic_pointer_cast<PDFAnnotationLink>(object.annotation());
        m_urlField->setText(action ? action->URL().toString() : link ? link->URL().toString() : QString());
    }
    // A page of another file has both an address and a page, so it passes this test and the next
    // with its controls still enabled.
    if (kind != Target::URL && kind != Target::RemoteGoTo) {
        m_urlField->clear();
        m_urlField->setEnabled(false);
        m_testButton->setEnabled(false);
    }
    if (kind != Target::GoTo && kind != Target::OwnDestination && kind != Target::RemoteGoTo) {
        m_pageField->clear();
        m_shownPoint.reset();
        m_xField->clear();
        m_yField->clear();
        for (QWidget *control : std::initializer_list<QWidget *>{m_pageField, m_destinationSelector, m_xField,
                                                                 m_yField, m_xStepper, m_yStepper})
            control->setEnabled(false);
        // What follows concerns pages, and only the three page targets get this far.
        return;
    }
    // The file is another one, so its page cannot be picked in this document's view. The action
    // counts from 0: index 4 shows as 5.
    if (auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(targetAction())) {
        showDestinationPoint(remote->point());
        m_pageField->setText(QString::number(remote->pageIndex() + 1));
        m_urlField->setText(remote->URL().toString());
        m_destinationSelector->setEnabled(false);
    }
}

// Both coordinate fields share the formatter, so one change of unit serves them. The shown point
// stays the same and only its text changes.
void OVLinkInspectorController::resetMetricsFormatters()
{
    m_metricsFormatter->setDefaultUnitType(OVMetricsFormatter::sharedUnitType());
    m_xField->refresh();
    m_yField->refresh();
}

// Puts action in place of the whole target, so an own destination or address does not remain
// beside it.
void OVLinkInspectorController::replaceAction(DocumentPagesContext &pages, DocumentUndoContext &undo,
                                              DocumentViewLink &view, const std::shared_ptr<PDFAction> &action)
{
    const OVInspectedObject &object = mainAnnotationController().inspectedObject();
    if (object.outline) {
        // Action and destination change within one undoable change, so the outline item does not
        // hold both in between.
        undoableChangeOutline(pages, undo, view, object.outline, [action](PDFOutline &item) {
            item.setAction(action);
            item.setDestination(nullptr);
        });
        return;
    }
    // Only a link without an action is cleared first; one that has an action goes straight to the
    // replacement below.
    auto link = std::dynamic_pointer_cast<PDFAnnotationLink>(object.annotation());
    if (link && !link->mouseUpAction()) {
        // The writer would keep either beside the action.
        if (link->destination())
            undoableSetDestination(link, nullptr);
        if (!link->URL().isEmpty())
            ::undoableSetURL(link, QUrl());
    }
    if (object.annotation())
        undoableSetMouseUpAction(object.annotation(), action);
}

void OVLinkInspectorController::setDestinationType(int item)
{
    const OVAnnotationInspectorController &main = mainAnnotationController();
    main.nameInspectedStep("Set annotation destination type");
    DocumentPagesContext *pages = main.inspectedPages();
    DocumentUndoContext *undo = main.inspectedUndo();
    DocumentViewLink *view = main.inspectedViewLink();
    // Choosing the type already shown is ignored, or the starting target would overwrite the one
    // the user has filled in. A target without a type differs from every item, so any choice goes
    // through.
    if (pages && undo && view && item >= 0 && item < LinkTypeCount && typeOfTarget() != LinkType(item))
        replaceAction(*pages, *undo, *view, newActionOfType(LinkType(item), *pages));
    // Runs after an ignored choice as well, which puts the menu back to the real type.
    updateAttributes();
}

void OVLinkInspectorController::setURL()
{
    const OVAnnotationInspectorController &main = mainAnnotationController();
    DocumentPagesContext *pages = main.inspectedPages();
    DocumentUndoContext *undo = main.inspectedUndo();
    DocumentViewLink *view = main.inspectedViewLink();
    if (!pages || !undo || !view)
        return;
    main.nameInspectedStep("Set annotation URL");
    const QUrl url = QUrl::fromUserInput(m_urlField->text().trimmed());
    // The address is written where it is kept: in the remote action, in the URL action, or else in
    // the link itself.
    const std::shared_ptr<PDFAction> action = targetAction();
    if (auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(action))
        undoableSetURL(*pages, *undo, *view, remote, url);
    else if (auto address = std::dynamic_pointer_cast<PDFActionURL>(action))
        undoableSetURL(*pages, *undo, *view, address, url);
    else if (auto link = std::dynamic_pointer_cast<PDFAnnotationLink>(main.inspectedObject().annotation()))
        ::undoableSetURL(link, url);
}

// Serves two uses: with a remote or URL action it asks for a file, and otherwise it starts picking
// a destination in the view.
void OVLinkInspectorController::getURL()
{
    const std::shared_ptr<PDFAction> action = targetAction();
    auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(action);
    auto address = std::dynamic_pointer_cast<PDFActionURL>(action);
    const OVAnnotationInspectorController &main = mainAnnotationController();
    DocumentPagesContext *pages = main.inspectedPages();
    DocumentUndoContext *undo = main.inspectedUndo();
    DocumentViewLink *view = main.inspectedViewLink();
    if ((remote || address) && pages && undo && view) {
        // The flag limits the choice to PDF files for a remote action, whose target is a page.
        const QString path = fileChooser() ? fileChooser()(this, bool(remote)) : QString();
        // The step is named only once a file was chosen, so a cancelled dialog leaves the undo
        // manager alone.
        if (!path.isEmpty()) {
            main.nameInspectedStep("Set annotation URL");
            if (remote)
                undoableSetURL(*pages, *undo, *view, remote, QUrl::fromLocalFile(path));
            else
                undoableSetURL(*pages, *undo, *view, address, QUrl::fromLocalFile(path));
        }
    } else if (DocumentParts *owner = document(); owner && destinationPicker()) {
        destinationPicker()(*owner);
    }
    updateAttributes();
}

// Opens the target as a reader would follow it. A remote page goes to its own opener together with
// the inspected document; addresses are checked first and may need the user's consent.
void OVLinkInspectorController::testURL()
{
    const OVInspectedObject &object = mainAnnotationController().inspectedObject();
    const std::shared_ptr<PDFAction> action = targetAction();
    if (auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(action)) {
        remotePageOpener()(*remote, document());
        return;
    }
    // The link's own address counts only when there is no action. A target that is a page of this
    // document leaves url empty, and the test below ends the method.
    QUrl url;
    if (auto address = std::dynamic_pointer_cast<PDFActionURL>(action))
        url = address->URL();
    else if (auto link = std::dynamic_pointer_cast<PDFAnnotationLink>(object.annotation()); link && !action)
        url = link->URL();
    if (!url.isValid() || url.isEmpty())
        return;
    // Anything but a web page may open a file, or run what the desktop
    // runs for it, from an address the document brought.
    if (!isWebAddress(url)) {
        DocumentNotices *notices = mainAnnotationController().inspectedNotices();
        const QString question =
            tr("Open \u201c%1\u201d?\n\nIt is not a web address: it may open a file or a program on this computer.")
                .arg(url.toDisplayString());
        // The answer is the index of the button: 0 is Cancel and 1 is Open. Without notices there
        // is nobody to ask, and that counts as a refusal.
        if (!notices || notices->prompt().ask(question, {tr("Cancel"), tr("Open")}) != 1)
            return;
    }
    urlOpener()(url);
}

// Writes the new destination to the place the old one was read from: the go-to action, or the
// outline item or link when it has no action. With an action of another kind nothing changes.
void OVLinkInspectorController::redirect(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                                         const std::shared_ptr<PDFDestination> &destination)
{
    const OVInspectedObject &object = mainAnnotationController().inspectedObject();
    if (auto goTo = std::dynamic_pointer_cast<PDFActionGoTo>(targetAction()))
        undoableSetDestination(pages, undo, view, goTo, destination);
    else if (object.outline && !targetAction())
        undoableSetDestination(pages, undo, view, object.outline, destination);
    else if (auto link = std::dynamic_pointer_cast<PDFAnnotationLink>(object.annotation()); link && !targetAction())
        undoableSetDestination(link, destination);
}

void OVLinkInspectorController::setDestinationPage()
{
    const OVAnnotationInspectorController &main = mainAnnotationController();
    DocumentPagesContext *pages = main.inspectedPages();
    DocumentUndoContext *undo = main.inspectedUndo();
    DocumentViewLink *view = main.inspectedViewLink();
    bool isNumber = false;
    const int number = m_pageField->text().toInt(&isNumber);
    const Target kind = target();
    // The field counts from 1, so 3 looks up index 2. Numbers below 1 are stopped before the
    // lookup.
    const std::shared_ptr<PDFPage> page =
        pages && isNumber && number >= 1 ? pages->masterPDFDocument().pageAtIndex(number - 1) : nullptr;
    const auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(targetAction());
    // A number outside the pages leads nowhere: it is refused.
    if (!pages || !undo || !view || !isNumber || number < 1 || (!remote && !page)) {
        updateAttributes();
        return;
    }
    main.nameInspectedStep("Set annotation destination");
    const OVInspectedObject &object = main.inspectedObject();
    if (remote) {
        undoableSetPageIndex(*pages, *undo, *view, remote, number - 1);
    } else if (kind == Target::GoTo || kind == Target::OwnDestination) {
        // Only the page changes; the spot on it is carried over, or left unspecified when there
        // was no destination.
        const std::shared_ptr<PDFDestination> old = targetDestination();
        redirect(*pages, *undo, *view, std::make_shared<PDFDestination>(page, old ? old->point() : unspecifiedPoint));
    } else if (kind == Target::None && object.outline) {
        // An outline item that led nowhere gets its first target here: a new go-to action to the
        // page's origin.
        undoableSetAction(*pages, *undo, *view, object.outline,
                          std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(page, QPointF(0, 0))));
    }
    updateAttributes();
}

// Changes one coordinate of the target and keeps the other. Without a remote action or a
// destination there is nothing to change, and it returns before naming a step.
void OVLinkInspectorController::setDestinationCoordinate(int axis, double value)
{
    const OVAnnotationInspectorController &main = mainAnnotationController();
    DocumentPagesContext *pages = main.inspectedPages();
    DocumentUndoContext *undo = main.inspectedUndo();
    DocumentViewLink *view = main.inspectedViewLink();
    if (!pages || !undo || !view)
        return;
    const auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(targetAction());
    const std::shared_ptr<PDFDestination> destination = targetDestination();
    if (!remote && !destination)
        return;
    // This is a copy, so the stored point changes only through the undoable calls below, which for
    // a page of this document receive a new destination on the same page.
    QPointF point = remote ? remote->point() : destination->point();
    (axis == 0 ? point.rx() : point.ry()) = value;
    main.nameInspectedStep("Set annotation destination");
    if (remote)
        undoableSetPoint(*pages, *undo, *view, remote, point);
    else
        redirect(*pages, *undo, *view, std::make_shared<PDFDestination>(destination->page(), point));
}

// Takes the page and point picked for the link. A remote action takes the point alone, because the
// picked page belongs to this document and not to the file it leads to.
void OVLinkInspectorController::endGettingLinkDestination(const QPointF &point, const std::shared_ptr<PDFPage> &page)
{
    const OVAnnotationInspectorController &main = mainAnnotationController();
    DocumentPagesContext *pages = main.inspectedPages();
    DocumentUndoContext *undo = main.inspectedUndo();
    DocumentViewLink *view = main.inspectedViewLink();
    if (pages && undo && view && page) {
        main.nameInspectedStep("Set annotation destination");
        const Target kind = target();
        if (auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(targetAction()))
            undoableSetPoint(*pages, *undo, *view, remote, point);
        else if (kind == Target::GoTo || kind == Target::OwnDestination)
            redirect(*pages, *undo, *view, std::make_shared<PDFDestination>(page, point));
    }
    // Runs also when no page came, so the controls show the stored target either way.
    updateAttributes();
}

#include "moc_OVLinkInspectorController.cpp"
