#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class PDFAction;
class PDFDestination;
class PDFOrvelDocument;
class PDFOutline;
class PDFPage;

// Tree helpers and undoable setters on outline items, shared by the page
// commands, the outline list and scripts.

// Where an item leads: its own destination, else that of its go-to action;
// null for neither.
std::shared_ptr<PDFDestination> destinationOfOutline(const PDFOutline &item);
// Whether item leads to a page its document does not hold: one taken out
// of it or gone. An item that leads to no page at all does not.
bool outlineLeadsToMissingPage(const PDFOutline &item);
// The index, in the item's document, of the page it leads to; -1 for an
// item that leads to no page of it.
int indexOfDestinationPage(const PDFOutline &item);

using OVOutlinesByPage = std::unordered_map<const PDFPage *, std::vector<std::shared_ptr<PDFOutline>>>;
// The items under root (root itself left out) that lead to one of pages, by
// page, each page's items outer before inner, in one walk of the tree,
// collapsed parents included.
OVOutlinesByPage collectOutlinesDestinedToPages(const std::shared_ptr<PDFOutline> &root,
                                                const std::unordered_set<const PDFPage *> &pages);
std::vector<std::shared_ptr<PDFOutline>> collectOutlinesDestinedToPage(const std::shared_ptr<PDFOutline> &root,
                                                                       const PDFPage &page);

// Changes item, registering its former label, open state, action and
// destination on the document's undo manager; marks the master changed and
// has the outline list show the item anew. Names no step.
void undoableChangeOutline(PDFOrvelDocument &document, const std::shared_ptr<PDFOutline> &item,
                           const std::function<void(PDFOutline &)> &change);
void undoableSetAction(PDFOrvelDocument &document, const std::shared_ptr<PDFOutline> &item,
                       const std::shared_ptr<PDFAction> &action);
void undoableSetDestination(PDFOrvelDocument &document, const std::shared_ptr<PDFOutline> &item,
                            const std::shared_ptr<PDFDestination> &destination);
// Leads item to destination the way it led before: through a new go-to
// action when its action went there, else through its own destination.
// Registers no undo.
void redirectOutline(PDFOutline &item, const std::shared_ptr<PDFDestination> &destination);
// The same, undoably.
void undoableRedirectOutline(PDFOrvelDocument &document, const std::shared_ptr<PDFOutline> &item,
                             const std::shared_ptr<PDFDestination> &destination);
