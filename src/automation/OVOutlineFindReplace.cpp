/*
 * Searches the labels of a document's outline items for plain text or a regular expression, and
 * replaces what matches or moves the matching items to another level. The actions check the query
 * with queryError, then walk the outline through findFrom, which tests items with matches. Label
 * changes go through replaceIn, whose handling of a counter token depends on the counter members:
 * replaceAll sets them before its walk and clears them after, and replace clears them first.
 * setDocument has to come before the actions, which change nothing without a live document.
 */
#include "automation/OVOutlineFindReplace.h"

#include "document/DocumentPagesContext.h"
#include "document/DocumentUndoContext.h"
#include "document/DocumentCommandFamilies.h"
#include "document/OVNamedUndoStep.h"
#include "document/OutlineCommands.h"
#include "document/PDFOutline_Extensions.h"
#include "foundation/NSString_OVRegexAdditions.h"
#include "model/pages/OVPDFDocument.h"
#include "platform/pdf/PDFOutline.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <vector>

namespace {

QString localized(const char *text)
{
    return QCoreApplication::translate("Localizable", text);
}

const QRegularExpression &counterPattern()
{
    // Matches a token such as "$[10,-1]": the start takes digits only, the step may be negative.
    static const QRegularExpression pattern(QStringLiteral("\\$\\[([0-9]+),(-?[0-9]+)\\]"));
    return pattern;
}

quint32 regexOptions(const OVOutlineFindReplace::Query &query)
{
    return query.caseInsensitive ? OVRegexCaseless : 0;
}

Qt::CaseSensitivity caseOf(const OVOutlineFindReplace::Query &query)
{
    return query.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

} // namespace

void OVOutlineFindReplace::setDocument(OVAutomationPartsPointer document, OVOutlineListSelection *list)
{
    m_document = std::move(document);
    // The list is dropped when there is no live document, so a selection is not looked up without
    // one.
    m_list = m_document ? list : nullptr;
}

std::optional<OVOutlineFindReplace::Counter> OVOutlineFindReplace::counterToken(const QString &replacement)
{
    const QRegularExpressionMatch match = counterPattern().match(replacement);
    if (!match.hasMatch())
        return std::nullopt;
    bool startRead = false;
    bool stepRead = false;
    const Counter counter{match.captured(1).toInt(&startRead), match.captured(2).toInt(&stepRead)};
    // The pattern sets no limit on the digits, so a number too large for an int, as in
    // "$[3000000000,1]", fails here and the token is treated as ordinary text.
    if (!startRead || !stepRead)
        return std::nullopt;
    return counter;
}

QString OVOutlineFindReplace::queryError(const Query &query)
{
    if (query.find.isEmpty())
        return localized("Type the text to find.");
    OVICURegexError error;
    // Only a regular expression can be invalid; as plain text, "(" is a fine search. The message
    // uses the failure reason where there is one, else the general description.
    if (query.regex && !isRegexValidWithOptionsError(query.find, regexOptions(query), &error))
        return localized("The search is not a valid regular expression: %1")
            .arg(error.localizedFailureReason().isEmpty() ? error.localizedDescription()
                                                          : error.localizedFailureReason());
    return {};
}

bool OVOutlineFindReplace::matches(const PDFOutline &item, const Query &query)
{
    // An empty text is contained in every label, so without this test a plain search for nothing
    // would match each item.
    if (query.find.isEmpty())
        return false;
    if (!query.regex)
        return item.label().contains(query.find, caseOf(query));
    // The error is not read here because the actions have already had the pattern checked by
    // queryError.
    OVICURegexError error;
    return isMatchedByRegexOptionsInRangeError(item.label(), query.find, regexOptions(query), OVRegexWholeString,
                                               &error);
}

std::shared_ptr<PDFOutline> OVOutlineFindReplace::firstItem() const
{
    const std::shared_ptr<PDFOutline> root = m_document ? m_document->pages.masterPDFDocument().outlineRoot() : nullptr;
    return root ? root->childAtIndex(0) : nullptr;
}

std::shared_ptr<PDFOutline> OVOutlineFindReplace::findFrom(std::shared_ptr<PDFOutline> item, const Query &query,
                                                           bool backwards,
                                                           const std::function<void(int visited)> &progress) const
{
    int visited = 0;
    // The starting item is tested too, so a caller that wants to move on passes the item after or
    // before the current one. The walk ends when there is no further item; it does not wrap
    // around.
    for (; item; item = backwards ? previousOutline(*item) : nextOutline(*item)) {
        if (progress)
            progress(++visited);
        if (matches(*item, query))
            return item;
    }
    return nullptr;
}

bool OVOutlineFindReplace::find(const Query &query, bool backwards)
{
    if (!m_document || !queryError(query).isEmpty())
        return false;
    const std::shared_ptr<PDFOutline> selected = m_list ? m_list->selectedOutline() : nullptr;
    std::shared_ptr<PDFOutline> start = firstItem();
    // Starts beside the selection, or a selected item that matches would be found again and again.
    if (selected)
        start = backwards ? previousOutline(*selected) : nextOutline(*selected);
    const std::shared_ptr<PDFOutline> found = findFrom(start, query, backwards);
    if (found && m_list)
        m_list->selectOutline(found);
    return found != nullptr;
}

OVOutlineFindReplace::Outcome OVOutlineFindReplace::findNext(const Query &query)
{
    if (const QString error = queryError(query); !error.isEmpty())
        return {false, error, true};
    if (find(query, false))
        return {true, localized("Next match found.")};
    return {false, localized("No next match found."), true};
}

OVOutlineFindReplace::Outcome OVOutlineFindReplace::findPrevious(const Query &query)
{
    if (const QString error = queryError(query); !error.isEmpty())
        return {false, error, true};
    if (find(query, true))
        return {true, localized("Previous match found.")};
    return {false, localized("No previous match found."), true};
}

bool OVOutlineFindReplace::replaceIn(const std::shared_ptr<PDFOutline> &item, const Query &query, QString &status)
{
    if (!item || !m_document) {
        status = localized("Nothing replaced.");
        return false;
    }
    QString replacement = query.replacement;
    // The number goes in before the replacement is applied, so several matches within one label
    // all get the same number.
    if (m_counterValue)
        replacement.replace(counterPattern(), QString::number(*m_counterValue));
    else if (query.regex)
        // Written as typed: a counter's "$" is no capture reference.
        replacement.replace(counterPattern(), QStringLiteral("\\$[\\1,\\2]"));
    const QString old = item->label();
    QString label = old;
    if (query.regex) {
        OVICURegexError error;
        label = stringByReplacingOccurrencesOfRegexWithStringOptionsRangeError(
            old, query.find, replacement, regexOptions(query), OVRegexWholeString, &error);
        // Null stands for a failed replacement; an empty label that is not null is a valid result
        // and goes on.
        if (label.isNull()) {
            status = localized("The replacement cannot be made: %1").arg(error.localizedDescription());
            return false;
        }
    } else {
        label.replace(query.find, replacement, caseOf(query));
    }
    // Leaving here keeps an unchanged label from making an undo entry, being counted or using up a
    // counter value.
    if (label == old) {
        status = localized("Nothing replaced.");
        return false;
    }
    undoableSetLabel(m_document->pages, m_document->undo, m_document->view, item, label);
    ++m_numberReplaced;
    // Moves on only after a label has changed, so "$[5,2]" numbers the changed items 5, 7, 9
    // without gaps.
    if (m_counterValue)
        *m_counterValue += m_counterStep;
    status = localized("One or more matches replaced.");
    m_document->undo.undoManager().setActionName(localized("Replace in outline"));
    return true;
}

OVOutlineFindReplace::Outcome OVOutlineFindReplace::replace(const Query &query)
{
    if (const QString error = queryError(query); !error.isEmpty())
        return {false, error, true};
    // Numbering belongs to replaceAll. With no counter value set, replaceIn writes a counter token
    // out as typed.
    m_counterValue.reset();
    const std::shared_ptr<PDFOutline> selected = m_list ? m_list->selectedOutline() : nullptr;
    Outcome outcome;
    // Without a selection the first item is tried. This is the only item looked at: if it does not
    // match, nothing is replaced and no search follows.
    outcome.done = replaceIn(selected ? selected : firstItem(), query, outcome.status);
    outcome.beep = !outcome.done;
    return outcome;
}

OVOutlineFindReplace::Outcome OVOutlineFindReplace::replaceAndFind(const Query &query)
{
    if (const QString error = queryError(query); !error.isEmpty())
        return {false, error, true};
    m_numberReplaced = 0;
    // The replacement has to come first, since find moves the selection on to the next match. find
    // runs even when nothing was replaced, so the call can still move on.
    const bool replaced = replace(query).done;
    const bool found = find(query, false);
    const char *message = replaced ? (found ? "Match replaced and next match found."
                                            : "Match replaced but no next match found.")
                                   : (found ? "Nothing replaced but next match found."
                                            : "Nothing replaced and no next match found.");
    return {replaced || found, localized(message), !replaced && !found};
}

OVOutlineFindReplace::Outcome OVOutlineFindReplace::replaceAll(const Query &query,
                                                               const std::function<void(int visited)> &progress)
{
    if (const QString error = queryError(query); !error.isEmpty())
        return {false, error, true};
    if (!m_document)
        return {false, localized("Nothing replaced."), true};
    m_numberReplaced = 0;
    m_counterValue.reset();
    if (const auto counter = counterToken(query.replacement)) {
        m_counterValue = counter->start;
        m_counterStep = counter->step;
    }
    if (m_list)
        m_list->selectOutline(nullptr);
    int visited = 0;
    // findFrom starts counting at 1 on each call, so its number is ignored and a running count for
    // the whole walk is told instead.
    const auto count = [&visited, &progress](int) {
        if (progress)
            progress(++visited);
    };
    {
        // Held for the whole walk, so that the labels changed in it form one undo step.
        OVNamedUndoStep step(m_document->undo.undoManager(), localized("Replace in all outlines"));
        QString status;
        // Each search starts after the item just replaced, so that an item
        // whose new label matches again is not visited twice.
        for (auto item = findFrom(firstItem(), query, false, count); item;
             item = findFrom(nextOutline(*item), query, false, count)) {
            if (m_list)
                m_list->selectOutline(item);
            // The result is not needed: an item that matches but keeps its label is left out of
            // m_numberReplaced, and the walk goes on from it either way.
            replaceIn(item, query, status);
        }
    }
    m_counterValue.reset();
    if (m_numberReplaced == 0)
        return {false, localized("Nothing replaced."), true};
    return {true, localized("Replaced matches in %1 outlines.").arg(m_numberReplaced)};
}

int OVOutlineFindReplace::indent(const std::shared_ptr<PDFOutline> &item)
{
    PDFOutline *parent = item->parent();
    // The first child has no sibling before it that could take it in.
    if (!parent || item->index() == 0)
        return 0;
    // Taken before the removal, while the item's index still tells its place. If B and C both
    // match in A, B, C, then B moves under A, which leaves C right after A, so C follows B there.
    const std::shared_ptr<PDFOutline> sibling = parent->childAtIndex(item->index() - 1);
    m_document->commands.outlineCommands().removeOutline(item, true);
    m_document->commands.outlineCommands().insertOutline(item, sibling, sibling->numberOfChildren());
    return 1;
}

int OVOutlineFindReplace::outdent(const std::shared_ptr<PDFOutline> &item)
{
    PDFOutline *parent = item->parent();
    PDFOutline *grandparent = parent ? parent->parent() : nullptr;
    // An item whose parent has no parent is already at the top level.
    if (!grandparent)
        return 0;
    const std::shared_ptr<PDFOutline> newParent = grandparent->shared_from_this();
    m_document->commands.outlineCommands().removeOutline(item, true);
    // The item becomes the last child of its new parent, so siblings moved out one after another
    // keep their order.
    m_document->commands.outlineCommands().insertOutline(item, newParent, newParent->numberOfChildren());
    return 1;
}

int OVOutlineFindReplace::indentFollowingSiblings(const std::shared_ptr<PDFOutline> &item, const Query &query)
{
    PDFOutline *parent = item->parent();
    if (!parent)
        return 0;
    int moved = 0;
    // The index stays the same from round to round because each removal brings the next sibling
    // into that place: with the item at 2, the siblings at 3 and 4 are both taken from 3. The loop
    // stops at the next sibling that matches, which keeps its own followers, or when childAtIndex
    // gives null past the end.
    for (auto sibling = parent->childAtIndex(item->index() + 1); sibling && !matches(*sibling, query);
         sibling = parent->childAtIndex(item->index() + 1)) {
        m_document->commands.outlineCommands().removeOutline(sibling, true);
        m_document->commands.outlineCommands().insertOutline(sibling, item, item->numberOfChildren());
        ++moved;
    }
    return moved;
}

OVOutlineFindReplace::Outcome OVOutlineFindReplace::applyIndentationAction(const Query &query, IndentAction action)
{
    if (const QString error = queryError(query); !error.isEmpty())
        return {false, error, true};
    if (!m_document)
        return {false, localized("Action had no effect.")};
    const std::shared_ptr<PDFOutline> selected = m_list ? m_list->selectedOutline() : nullptr;
    // The items that match, taken before any moves, so that each moves once.
    std::vector<std::shared_ptr<PDFOutline>> matching;
    // Unlike find, this begins with the selected item itself; items before it are left alone.
    for (auto item = findFrom(selected ? selected : firstItem(), query, false); item;
         item = findFrom(nextOutline(*item), query, false))
        matching.push_back(item);
    struct Names {
        const char *step;
        const char *one;
        const char *several;
    };
    // Indexed by the value of the action, so the rows must stay in the order of the IndentAction
    // enumerators.
    static const Names names[] = {
        {"Batch outline action: Indent Following Siblings", "sibling indentation", "sibling indentations"},
        {"Batch outline action: Indent", "indentation", "indentations"},
        {"Batch outline action: Outdent", "outdentation", "outdentations"},
    };
    const Names &name = names[int(action)];
    int moves = 0;
    {
        OVNamedUndoStep step(m_document->undo.undoManager(), localized(name.step));
        // Each position is read when its turn comes, so an item may stand elsewhere by then than
        // when it was collected. The shared pointers in the vector keep the items alive while they
        // are out of the tree.
        for (const auto &item : matching) {
            if (action == IndentAction::Indent)
                moves += indent(item);
            else if (action == IndentAction::Outdent)
                moves += outdent(item);
            else
                moves += indentFollowingSiblings(item, query);
        }
    }
    // Counts moves, not matches: items that matched but could not move leave this at 0, while one
    // match can bring several following siblings.
    if (moves == 0)
        return {false, localized("Action had no effect.")};
    return {true, localized("%1 %2 performed.").arg(moves).arg(localized(moves == 1 ? name.one : name.several))};
}
