#pragma once

#include <memory>

class PDFAction;
class PDFPage;

// The items of the annotation pane's action pop-up: 0 no action, 1-11 the
// named actions by their numbers, except 7, which makes a go-to action like
// 12 (links of every kind show as 12), and 13 a form reset.
namespace OVActionTypeItems {

inline constexpr int count = 14;
inline constexpr int link = 12;
inline constexpr int resetForm = 13;

// The English titles of the items.
const char *title(int item);
// The action item makes; none for 0 and for an index out of range. A go-to
// action goes to firstPage at the unspecified point.
std::shared_ptr<PDFAction> actionForItem(int item, const std::shared_ptr<PDFPage> &firstPage);
// The item that shows action; -1 for an action no item stands for.
int itemForAction(const PDFAction *action);

} // namespace OVActionTypeItems
