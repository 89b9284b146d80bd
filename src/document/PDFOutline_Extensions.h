#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class DocumentPagesContext;
class DocumentUndoContext;
class DocumentViewLink;
class OutlineCommands;
class PDFAction;
class PDFDestination;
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

// Reading order of the outline, depth first, parents before children. The
// root is never answered.
// The item after item: its first child, else the next sibling of it or of
// its nearest ancestor that has one; null after the last.
std::shared_ptr<PDFOutline> nextOutline(const PDFOutline &item);
// The item before item: the last descendant of its previous sibling, else
// its parent; null before the first.
std::shared_ptr<PDFOutline> previousOutline(const PDFOutline &item);
// The last item of item's subtree in reading order; item itself when it
// has no children.
std::shared_ptr<PDFOutline> lastDescendant(const std::shared_ptr<PDFOutline> &item);
// Inserts items in order as children of parent from index on, each through
// the document's undoable insertion.
void insertOutlineChildren(OutlineCommands &outlines, const std::shared_ptr<PDFOutline> &parent,
                           const std::vector<std::shared_ptr<PDFOutline>> &items, int index);

// Moves source's children into target, in order, undoably: next to the
// first item (depth first) that leads to page, else to the nearest page
// before it that has one. Found on page itself, they go just before the
// item; found earlier, they become the item's first children. Without a
// page or an item found, they are appended to target.
void insertOutlineIntoOutlineNearPage(const DocumentPagesContext &pages, OutlineCommands &outlines,
                                      const std::shared_ptr<PDFOutline> &source,
                                      const std::shared_ptr<PDFOutline> &target, const std::shared_ptr<PDFPage> &page);
// The same for items that need no common parent, such as the outlines of
// several imported files.
void insertOutlinesNearPage(const DocumentPagesContext &pages, OutlineCommands &outlines,
                            const std::vector<std::shared_ptr<PDFOutline>> &items,
                            const std::shared_ptr<PDFOutline> &target, const std::shared_ptr<PDFPage> &page);

// Changes item, registering its former label, open state, action and
// destination on the document's undo manager; marks the master changed and
// has the outline list show the item anew. Names no step.
void undoableChangeOutline(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                           const std::shared_ptr<PDFOutline> &item, const std::function<void(PDFOutline &)> &change);
void undoableSetAction(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                       const std::shared_ptr<PDFOutline> &item, const std::shared_ptr<PDFAction> &action);
// Sets item's label as the outline list's editing does; names no step.
void undoableSetLabel(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                      const std::shared_ptr<PDFOutline> &item, const QString &label);
void undoableSetDestination(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                            const std::shared_ptr<PDFOutline> &item,
                            const std::shared_ptr<PDFDestination> &destination);
// Leads item to destination the way it led before: through a new go-to
// action when its action went there, else through its own destination.
// Registers no undo.
void redirectOutline(PDFOutline &item, const std::shared_ptr<PDFDestination> &destination);
// The same, undoably.
void undoableRedirectOutline(DocumentPagesContext &pages, DocumentUndoContext &undo, DocumentViewLink &view,
                             const std::shared_ptr<PDFOutline> &item,
                             const std::shared_ptr<PDFDestination> &destination);
