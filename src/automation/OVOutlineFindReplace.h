#pragma once

#include "automation/OVAutomationPartsPointer.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class PDFOutline;

// The outline list the find panel works in: the item of its selected row,
// and selecting one.
class OVOutlineListSelection
{
public:
    virtual ~OVOutlineListSelection() = default;
    // The item of the first selected row; null for none.
    virtual std::shared_ptr<PDFOutline> selectedOutline() const = 0;
    // Expands item's ancestors, outermost first, and selects its row alone;
    // null selects nothing.
    virtual void selectOutline(const std::shared_ptr<PDFOutline> &item) = 0;
};

// Finding and replacing in the labels of a document's outline items, with a
// counter that numbers the replacements, and moving the items that match.
// Each operation answers what the panel's status line says.
class OVOutlineFindReplace
{
public:
    struct Query {
        QString find = {};
        QString replacement = {};
        bool regex = false;
        bool caseInsensitive = false;
    };
    enum class IndentAction { IndentFollowingSiblings = 0, Indent = 1, Outdent = 2 };
    struct Outcome {
        bool done = false;
        QString status;
        // The user is told with a beep too.
        bool beep = false;
    };
    // "$[start,step]" in a replacement: replace all numbers the items it
    // changes from start on.
    struct Counter {
        int start = 0;
        int step = 0;
        bool operator==(const Counter &) const = default;
    };

    // The document whose outline the list shows, and the list; both null
    // for none. The list must outlive its use here.
    void setDocument(OVAutomationPartsPointer document, OVOutlineListSelection *list);

    static std::optional<Counter> counterToken(const QString &replacement);
    // Why query cannot be searched for, in the user's words; empty when it can.
    static QString queryError(const Query &query);
    static bool matches(const PDFOutline &item, const Query &query);

    // Selects the next (or previous) item that matches, after the selected
    // one, or from the first item when none is selected.
    bool find(const Query &query, bool backwards);
    Outcome findNext(const Query &query);
    Outcome findPrevious(const Query &query);
    // Replaces in the selected item (the first when none is); a counter
    // token stays as typed.
    Outcome replace(const Query &query);
    Outcome replaceAndFind(const Query &query);
    // Replaces in every item that matches, in reading order, as one step;
    // progress is told each item visited.
    Outcome replaceAll(const Query &query, const std::function<void(int visited)> &progress = {});
    // Moves each item that matches, from the selected one (the first when
    // none is) to the end, as one step.
    Outcome applyIndentationAction(const Query &query, IndentAction action);

private:
    std::shared_ptr<PDFOutline> firstItem() const;
    std::shared_ptr<PDFOutline> findFrom(std::shared_ptr<PDFOutline> item, const Query &query, bool backwards,
                                         const std::function<void(int visited)> &progress = {}) const;
    bool replaceIn(const std::shared_ptr<PDFOutline> &item, const Query &query, QString &status);
    int indentFollowingSiblings(const std::shared_ptr<PDFOutline> &item, const Query &query);
    int indent(const std::shared_ptr<PDFOutline> &item);
    int outdent(const std::shared_ptr<PDFOutline> &item);

    OVAutomationPartsPointer m_document;
    OVOutlineListSelection *m_list = nullptr;
    // The number the counter gives next, while one is active.
    std::optional<int> m_counterValue;
    int m_counterStep = 0;
    int m_numberReplaced = 0;
};
