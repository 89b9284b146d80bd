/*
 * Lets scripts read and change one outline item of a document. Each wrapper holds the item and the
 * document parts it works with, and hands the same parts to the wrappers it makes for other items.
 * Members ask isAlive before they touch the item. Setters first settle whether anything changes,
 * then pass a small function to undoableChange, while making, inserting and removing items go
 * through the outline commands. Setters give the item a new or copied action instead of editing
 * the one it has. Page numbers count from 1 in actionPageIndex, but from 0 where a plain number
 * stands for a page.
 */
#include "document/OVScriptablePDFOutline.h"

#include "document/DocumentCommandFamilies.h"
#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/OutlineCommands.h"
#include "document/PDFOrvelDocumentPageScripting.h"
#include "document/PDFOutline_Extensions.h"
#include "model/pages/OVPDFDocument.h"
#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFPage.h"
#include "model/annotations/PDFAction_Scripting.h"
#include "model/annotations/PDFAnnotationScriptingCodes.h"
#include "model/pages/OVPDFPageScriptObject.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionNamed.h"
#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/pdf/PDFActionResetForm.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"
#include "platform/scripting/ScriptCodeTable.h"
#include "platform/scripting/ScriptCommand.h"
#include "platform/scripting/ScriptFourCharCode.h"
#include "platform/scripting/ScriptValueTypes.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QUrl>

#include <optional>

namespace {

// Looks texts up in the "Scripting" translation context, so the messages must be listed there and
// not under this class.
QString tr(const char *text) { return QCoreApplication::translate("Scripting", text); }

// Only reports the error and does not leave the caller, which still has to return a value of its
// own.
void fail(const char *text) { ScriptCommandErrors::report(ScriptCommandErrors::CommandFailed, tr(text)); }

// Leaves both coordinates unspecified, which differs from (0, 0), a real spot on the page.
const QPointF kUnspecifiedPoint(kPDFDestinationUnspecifiedValue, kPDFDestinationUnspecifiedValue);

// The master page a script names: a page object, or an index from 0; null
// for a page of another document or one that was removed.
std::shared_ptr<OVPDFPage> pageFromScript(const QJSValue &value, DocumentPagesContext &pages)
{
    const OVPDFDocument &master = pages.masterPDFDocument();
    // A page object counts only while the master still finds that very page, so a script holding
    // on to a removed page gets null here.
    if (auto *page = qobject_cast<OVPDFPageScriptObject *>(value.toQObject()))
        return master.indexForPage(page->page().get()) >= 0 ? page->page() : nullptr;
    // The number is used as it is: 0 is the first page, whereas actionPageIndex would call that
    // page 1.
    if (value.isNumber())
        return master.orvelPageAtIndex(value.toInt());
    return nullptr;
}

// The page a go-to action made from properties leads to: "actionPage", else
// "actionPageIndex" (from 1), else the first page; null, with the error
// reported, for a page that is not in the document.
std::shared_ptr<OVPDFPage> goToPageFromProperties(const QJSValue &properties, DocumentPagesContext &pages)
{
    const OVPDFDocument &master = pages.masterPDFDocument();
    const QJSValue page = properties.property(QStringLiteral("actionPage"));
    const QJSValue number = properties.property(QStringLiteral("actionPageIndex"));
    std::shared_ptr<OVPDFPage> target;
    // "actionPage" wins whenever it is given. If it names no page the result is an error, not a
    // fall back to "actionPageIndex". An "actionPageIndex" of 3 asks for index 2; one of 0, or
    // text that is no number, asks for -1.
    if (!page.isUndefined())
        target = pageFromScript(page, pages);
    else
        target = master.orvelPageAtIndex(number.isUndefined() ? 0 : number.toInt() - 1);
    if (!target) {
        fail("There is no page with this index.");
        return nullptr;
    }
    return target;
}

// Null for a type without an action; failed is set, with the error
// reported, when the properties cannot make the action.
std::shared_ptr<PDFAction> actionFromProperties(quint32 type, const QJSValue &properties, DocumentPagesContext &pages,
                                                bool &failed)
{
    const QJSValue point = properties.property(QStringLiteral("actionPoint"));
    // A missing or unreadable point becomes (0, 0), unlike setActionType, which leaves the point
    // of a new go-to action unspecified.
    const QPointF at = pointFromScript(point).value_or(QPointF());
    const QJSValue url = properties.property(QStringLiteral("actionUrl"));
    const QUrl target = url.isUndefined() ? QUrl() : urlFromScriptText(url.toString());
    // A type number that stands for no kind becomes -1, which matches no case and so ends in the
    // default: no action and no failure.
    switch (int(actionKindForNumber(type).value_or(PDFAction::Kind(-1)))) {
    case int(PDFAction::Kind::GoTo): {
        const auto page = goToPageFromProperties(properties, pages);
        // The error is already reported by goToPageFromProperties; the flag tells the caller that
        // this null is a refusal and not a type without an action.
        failed = !page;
        return page ? std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(page, at)) : nullptr;
    }
    case int(PDFAction::Kind::RemoteGoTo): {
        const QJSValue index = properties.property(QStringLiteral("actionPageIndex"));
        // Without an index the action leads to page 1, stored as 0. Only the lower end is checked,
        // because the page belongs to another file whose length is not known here.
        const int number = index.isUndefined() ? 1 : index.toInt();
        if (number < 1) {
            fail("There is no page with this index.");
            failed = true;
            return nullptr;
        }
        return std::make_shared<PDFActionRemoteGoTo>(number - 1, storedScriptingPoint(at), target);
    }
    case int(PDFAction::Kind::URL):
        return std::make_shared<PDFActionURL>(target);
    case int(PDFAction::Kind::Named): {
        const auto code = fourCharCodeFromScript(properties.property(QStringLiteral("actionName")));
        // A missing or unknown name gives the "none" action instead of an error; setActionName, in
        // contrast, refuses an unknown name.
        return std::make_shared<PDFActionNamed>(actionNameForNumber(code.value_or(0)).value_or(kPDFActionNamedNone));
    }
    case int(PDFAction::Kind::ResetForm):
        return std::make_shared<PDFActionResetForm>();
    default:
        return nullptr;
    }
}

// Where an item leads as a go-to action would: its go-to action's
// destination, or the destination of an item without an action (as
// generated items are); nothing for an item that leads otherwise.
std::optional<std::shared_ptr<PDFDestination>> goToDestinationOf(const PDFOutline &item)
{
    // The outer optional says whether the item is of the go-to sort at all, the pointer inside
    // whether it has a destination. A go-to action without a destination therefore answers an
    // optional holding null, and callers have to test both.
    if (const auto goTo = std::dynamic_pointer_cast<PDFActionGoTo>(item.action()))
        return goTo->destination();
    if (!item.action() && item.destination())
        return item.destination();
    return std::nullopt;
}

} // namespace

OVScriptablePDFOutline::OVScriptablePDFOutline(std::shared_ptr<PDFOutline> item, Parts document)
    : m_item(std::move(item)), m_parts(std::move(document))
{
}

// Makes new wrappers on each call, so two reads of the same child give scripts two different
// objects over one item. The wrappers have no parent, which leaves them to the engine's garbage
// collector. A null item gives an empty array.
QJSValue OVScriptablePDFOutline::scriptValueForChildren(QJSEngine &engine, const std::shared_ptr<PDFOutline> &item,
                                                        const Parts &document)
{
    const int count = item ? item->numberOfChildren() : 0;
    QJSValue children = engine.newArray(quint32(count));
    for (int i = 0; i < count; ++i)
        children.setProperty(quint32(i), engine.newQObject(new OVScriptablePDFOutline(item->childAtIndex(i), document)));
    return children;
}

// Builds an item that is not yet in any outline, so a refusal, answered as null with the error
// reported, leaves the document as it was. Without a readable "actionType" the other action
// properties are not looked at and the item has no action.
std::shared_ptr<PDFOutline> OVScriptablePDFOutline::makeOutline(const QJSValue &properties, DocumentPagesContext &pages)
{
    auto item = std::make_shared<PDFOutline>();
    const QJSValue label = properties.property(QStringLiteral("label"));
    if (!label.isUndefined())
        item->setLabel(label.toString());
    if (const auto type = fourCharCodeFromScript(properties.property(QStringLiteral("actionType")))) {
        bool failed = false;
        item->setAction(actionFromProperties(*type, properties, pages, failed));
        // A null action alone is no failure, since an unknown type gives one too; only the flag
        // tells the two apart.
        if (failed)
            return nullptr;
    }
    return item;
}

// Counts from 0 and ignores an index outside the children: with three children, 0 to 2 remove one,
// while -1 and 3 do nothing and report nothing.
void OVScriptablePDFOutline::removeChildAtIndex(DocumentCommandFamilies &commands,
                                                const std::shared_ptr<PDFOutline> &parent, int index)
{
    if (parent && index >= 0 && index < parent->numberOfChildren())
        commands.outlineCommands().removeOutline(parent->childAtIndex(index), true);
}

QString OVScriptablePDFOutline::label() const { return isAlive() ? m_item->label() : QString(); }

void OVScriptablePDFOutline::setLabel(const QString &label)
{
    // Setting the label the item already has returns here, so it makes no undoable change.
    if (isAlive() && label != m_item->label())
        undoableChange([label](PDFOutline &item) { item.setLabel(label); });
}

bool OVScriptablePDFOutline::isOpen() const { return isAlive() && m_item->isOpen(); }

void OVScriptablePDFOutline::setIsOpen(bool open)
{
    if (isAlive() && open != m_item->isOpen())
        undoableChange([open](PDFOutline &item) { item.setIsOpen(open); });
}

// Counts from 1 for scripts, which leaves 0 free to mean that the item is no longer alive. remove
// counts from 0 instead, so the child whose index reads 1 is removed with 0.
int OVScriptablePDFOutline::index() const { return isAlive() ? m_item->index() + 1 : 0; }

int OVScriptablePDFOutline::numberOfChildren() const { return isAlive() ? m_item->numberOfChildren() : 0; }

QJSValue OVScriptablePDFOutline::outlines() const
{
    QJSEngine *engine = qjsEngine(this);
    // A wrapper has an engine only once it was handed to one; without it no array can be made and
    // the answer is undefined.
    if (!engine || !isAlive())
        return {};
    return scriptValueForChildren(*engine, m_item, m_parts);
}

QJSValue OVScriptablePDFOutline::actionType() const
{
    const auto action = isAlive() ? m_item->action() : nullptr;
    // Undefined means no action. An action of a kind without a script code answers the value for
    // code 0 instead, so the two stay distinguishable.
    return action ? scriptValueForCode(numberForActionKind(action->kind()).value_or(0)) : QJSValue();
}

// Replaces the action by a fresh one of the given type with default contents. Nothing is taken
// over from the former action, even when it is of the same type: setting the URL type on a URL
// action empties its URL. A code that stands for none of the types below removes the action.
void OVScriptablePDFOutline::setActionType(const QJSValue &code)
{
    if (!isAlive())
        return;
    std::shared_ptr<PDFAction> action;
    switch (int(actionKindForNumber(fourCharCodeFromScript(code).value_or(0)).value_or(PDFAction::Kind(-1)))) {
    case int(PDFAction::Kind::GoTo):
        action = std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(
            m_parts.pages->masterPDFDocument().orvelPageAtIndex(0), kUnspecifiedPoint));
        break;
    case int(PDFAction::Kind::RemoteGoTo):
        // OVNotFound marks a page not chosen yet, which actionPageIndex answers as null.
        action = std::make_shared<PDFActionRemoteGoTo>(int(OVNotFound), kUnspecifiedPoint, QUrl());
        break;
    case int(PDFAction::Kind::URL):
        action = std::make_shared<PDFActionURL>(QUrl());
        break;
    case int(PDFAction::Kind::Named):
        action = std::make_shared<PDFActionNamed>(kPDFActionNamedNone);
        break;
    case int(PDFAction::Kind::ResetForm):
        action = std::make_shared<PDFActionResetForm>();
        break;
    }
    // Removing an action from an item that has none would change nothing, so no undo step is made
    // for it.
    if (!action && !m_item->action())
        return;
    undoableChange([action](PDFOutline &item) { item.setAction(action); });
}

// Also answers for an item without an action that carries a plain destination. An item that leads
// nowhere in the document is an error with undefined as the answer; a go-to item whose page is
// missing is no error and answers null.
QJSValue OVScriptablePDFOutline::actionPage() const
{
    ScriptCommand command(qjsEngine(this));
    const auto destination = isAlive() ? goToDestinationOf(*m_item) : std::nullopt;
    if (!destination) {
        fail("Attempt to request the action page of an object that has no action page property.");
        return {};
    }
    const auto page = std::dynamic_pointer_cast<OVPDFPage>(*destination ? (*destination)->page() : nullptr);
    if (!page)
        return QJSValue(QJSValue::NullValue);
    return OVPDFPageScriptObject::scriptValue(
        *qjsEngine(this), page,
        std::make_shared<PDFOrvelDocumentPageScripting>(m_parts.undo, m_parts.view, m_parts.families));
}

// Needs a real go-to action: an item with only a plain destination can be read through actionPage
// but is refused here.
void OVScriptablePDFOutline::setActionPage(const QJSValue &page)
{
    ScriptCommand command(qjsEngine(this), m_parts.undo ? &m_parts.undo->undoManager() : nullptr);
    const auto action = isAlive() ? std::dynamic_pointer_cast<PDFActionGoTo>(m_item->action()) : nullptr;
    if (!action) {
        fail("Attempt to set the action page of an object that has no action page property.");
        return;
    }
    const auto target = pageFromScript(page, *m_parts.pages);
    if (!target) {
        fail("There is no page with this index.");
        return;
    }
    const auto destination = action->destination();
    // Compares the page objects themselves, so only the very same page counts as unchanged.
    if (destination && destination->page() == target)
        return;
    // The point is carried over to the new page, unspecified if there was no destination to take
    // it from.
    const QPointF point = destination ? destination->point() : kUnspecifiedPoint;
    undoableChange([target, point](PDFOutline &item) {
        item.setAction(std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(target, point)));
    });
}

QJSValue OVScriptablePDFOutline::actionPoint() const
{
    QJSEngine *engine = qjsEngine(this);
    ScriptCommand command(engine);
    const auto action = isAlive() ? m_item->action() : nullptr;
    // A go-to action without a destination passes this test by and ends in the error below,
    // whereas actionPage answers null for it.
    if (const auto destination = isAlive() ? goToDestinationOf(*m_item) : std::nullopt; destination && *destination)
        return scriptValueForPoint(*engine, (*destination)->point());
    if (const auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(action))
        return scriptValueForPoint(*engine, scriptingPoint(*remote));
    fail("Attempt to request the action point of an object that has no action point property.");
    return {};
}

void OVScriptablePDFOutline::setActionPoint(const QJSValue &point)
{
    ScriptCommand command(qjsEngine(this), m_parts.undo ? &m_parts.undo->undoManager() : nullptr);
    const auto action = isAlive() ? m_item->action() : nullptr;
    const auto goTo = std::dynamic_pointer_cast<PDFActionGoTo>(action);
    const auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(action);
    if (!goTo && !remote) {
        fail("Attempt to set the action point of an object that has no action point property.");
        return;
    }
    const auto at = pointFromScript(point);
    // A value that cannot be read as a point is ignored without an error.
    if (!at)
        return;
    if (goTo) {
        // The page stays as it is; an action without a destination gets one with a null page, so
        // that the point is kept all the same.
        const auto page = goTo->destination() ? goTo->destination()->page() : nullptr;
        undoableChange([page, at](PDFOutline &item) {
            item.setAction(std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(page, *at)));
        });
    } else if (remote->point() != storedScriptingPoint(*at)) {
        // Compared in the stored form, which is the form the action keeps its point in. The change
        // works on a copy, so the former action object keeps its point and the copy brings along
        // the rest of the action.
        undoableChange([remote, at](PDFOutline &item) {
            auto copy = std::static_pointer_cast<PDFActionRemoteGoTo>(remote->copy());
            setScriptingPoint(*copy, *at);
            item.setAction(copy);
        });
    }
}

// For an item without a URL the answer is undefined and no error is reported, while setActionUrl
// reports one.
QJSValue OVScriptablePDFOutline::actionUrl() const
{
    const auto action = isAlive() ? m_item->action() : nullptr;
    if (const auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(action))
        return scriptingURL(*remote);
    if (const auto url = std::dynamic_pointer_cast<PDFActionURL>(action))
        return scriptingURL(*url);
    return {};
}

void OVScriptablePDFOutline::setActionUrl(const QJSValue &url)
{
    ScriptCommand command(qjsEngine(this), m_parts.undo ? &m_parts.undo->undoManager() : nullptr);
    const auto action = isAlive() ? m_item->action() : nullptr;
    if (!std::dynamic_pointer_cast<PDFActionRemoteGoTo>(action) && !std::dynamic_pointer_cast<PDFActionURL>(action)) {
        fail("Attempt to set the URL of an object that has no URL property.");
        return;
    }
    const QUrl target = urlFromScriptText(url.toString());
    // Compares with the text a script would read from actionUrl, so writing back an address that
    // was just read makes no undo step.
    if (target.toString(QUrl::FullyEncoded) == actionUrl().toString())
        return;
    // The type test above admits only these two kinds, which is what makes the static cast valid.
    // A further kind with a URL needs a branch here as well as in that test.
    undoableChange([action, target](PDFOutline &item) {
        auto copy = action->copy();
        if (auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(copy))
            remote->setURL(target);
        else
            std::static_pointer_cast<PDFActionURL>(copy)->setURL(target);
        item.setAction(copy);
    });
}

QJSValue OVScriptablePDFOutline::actionName() const
{
    ScriptCommand command(qjsEngine(this));
    const auto named = isAlive() ? std::dynamic_pointer_cast<PDFActionNamed>(m_item->action()) : nullptr;
    if (!named) {
        fail("Attempt to request the action name of an object that is not a named action.");
        return {};
    }
    const quint32 code = numberForActionName(named->name()).value_or(0);
    // 0 stands for a name without a code, so it must not be used as the code of a known name.
    if (!code) {
        fail("This outline has a named action set to an unknown name.");
        return {};
    }
    return scriptValueForCode(code);
}

void OVScriptablePDFOutline::setActionName(const QJSValue &code)
{
    ScriptCommand command(qjsEngine(this), m_parts.undo ? &m_parts.undo->undoManager() : nullptr);
    const auto named = isAlive() ? std::dynamic_pointer_cast<PDFActionNamed>(m_item->action()) : nullptr;
    if (!named) {
        fail("Attempt to set the action name of an object that is not a named action.");
        return;
    }
    const auto name = actionNameForNumber(fourCharCodeFromScript(code).value_or(0));
    if (!name) {
        fail("There is no named action by this name.");
        return;
    }
    // Setting the name the action already has makes no undo step.
    if (*name == named->name())
        return;
    undoableChange([name](PDFOutline &item) {
        item.setAction(std::make_shared<PDFActionNamed>(*name));
    });
}

// Answers a number from 1, or null when the item can have a page but none is found: the
// destination's page is not among the document's, or the remote action still holds OVNotFound. For
// other items the error is reported and the answer is OVNotFound as a number.
QJSValue OVScriptablePDFOutline::actionPageIndex() const
{
    ScriptCommand command(qjsEngine(this));
    const auto action = isAlive() ? m_item->action() : nullptr;
    if (isAlive() && goToDestinationOf(*m_item)) {
        const int index = indexOfDestinationPage(*m_item);
        return index >= 0 ? QJSValue(index + 1) : QJSValue(QJSValue::NullValue);
    }
    if (const auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(action))
        return remote->pageIndex() == int(OVNotFound) ? QJSValue(QJSValue::NullValue)
                                                      : QJSValue(remote->pageIndex() + 1);
    fail("You can only request the page index of \"Go To\" and \"Remote Go To\" actions.");
    return QJSValue(int(OVNotFound));
}

void OVScriptablePDFOutline::setActionPageIndex(const QJSValue &index)
{
    ScriptCommand command(qjsEngine(this), m_parts.undo ? &m_parts.undo->undoManager() : nullptr);
    const auto action = isAlive() ? m_item->action() : nullptr;
    const auto goTo = std::dynamic_pointer_cast<PDFActionGoTo>(action);
    const auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(action);
    if (!goTo && !remote) {
        fail("You can only set the page index of \"Go To\" and \"Remote Go To\" actions.");
        return;
    }
    const int number = index.toInt();
    // The null test matters because null converts to 0. If the page of a go-to action is gone,
    // actionPageIndex is null, and setting 0 would otherwise pass for unchanged instead of
    // reaching the page check below.
    if (actionPageIndex().toInt() == number && !actionPageIndex().isNull())
        return;
    if (goTo) {
        // A go-to action must lead to a page of this document, so the lookup itself is the range
        // check: 4 asks for index 3, and 0 asks for -1.
        const auto page = m_parts.pages->masterPDFDocument().orvelPageAtIndex(number - 1);
        if (!page) {
            fail("There is no page with this index.");
            return;
        }
        const QPointF point = goTo->destination() ? goTo->destination()->point() : kUnspecifiedPoint;
        undoableChange([page, point](PDFOutline &item) {
            item.setAction(std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(page, point)));
        });
        return;
    }
    // The other file's length is not known, so only numbers below 1 are refused; 5 is stored as 4.
    if (number < 1) {
        fail("There is no page with this index.");
        return;
    }
    undoableChange([remote, number](PDFOutline &item) {
        auto copy = std::static_pointer_cast<PDFActionRemoteGoTo>(remote->copy());
        copy->setPageIndex(number - 1);
        item.setAction(copy);
    });
}

// Answers the wrapper of the new child, undefined when this item is not alive, and null when the
// properties were refused. The child is built completely before it is inserted, so a refusal
// inserts nothing. Without an index it goes in at 0.
QJSValue OVScriptablePDFOutline::make(const QJSValue &properties, const QJSValue &index)
{
    QJSEngine *engine = qjsEngine(this);
    if (!isAlive() || !engine)
        return {};
    ScriptCommand command(engine, &m_parts.undo->undoManager());
    auto item = makeOutline(properties, *m_parts.pages);
    if (!item)
        return QJSValue(QJSValue::NullValue);
    m_parts.families->outlineCommands().insertOutline(item, m_item, index.isUndefined() ? 0 : index.toInt());
    // Wraps the very item that was inserted, so what the script sets on the answer changes the
    // document's outline.
    return engine->newQObject(new OVScriptablePDFOutline(item, m_parts));
}

// Adds a new child with the label, the open state and a copy of the action of the given item. That
// item stays where it is, and its children do not come along. It only has to hold an item, as
// isAlive is asked of the parent alone.
void OVScriptablePDFOutline::insert(QObject *outline, const QJSValue &index)
{
    auto *source = qobject_cast<OVScriptablePDFOutline *>(outline);
    if (!isAlive() || !source || !source->m_item)
        return;
    ScriptCommand command(qjsEngine(this), &m_parts.undo->undoManager());
    auto item = std::make_shared<PDFOutline>();
    item->setLabel(source->m_item->label());
    item->setIsOpen(source->m_item->isOpen());
    if (const auto action = source->m_item->action())
        item->setAction(action->copy());
    m_parts.families->outlineCommands().insertOutline(item, m_item, index.isUndefined() ? 0 : index.toInt());
}

void OVScriptablePDFOutline::remove(int index)
{
    if (!isAlive())
        return;
    ScriptCommand command(qjsEngine(this), &m_parts.undo->undoManager());
    removeChildAtIndex(*m_parts.families, m_item, index);
}

// The one way by which the setters change the item. It does not ask isAlive itself, so callers
// have to do so first. Some setters already have a command open when they come here, others, such
// as setLabel, get theirs from this one. The functions passed in capture by value and so do not
// depend on the caller's variables.
void OVScriptablePDFOutline::undoableChange(const std::function<void(PDFOutline &)> &change)
{
    ScriptCommand command(qjsEngine(this), &m_parts.undo->undoManager());
    undoableChangeOutline(*m_parts.pages, *m_parts.undo, *m_parts.view, m_item, change);
}

#include "moc_OVScriptablePDFOutline.cpp"
