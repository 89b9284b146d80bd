/*
 * Translates between the indexes of a pop-up and PDF actions, in both directions. The directions
 * are not exact inverses: items 7 and 12 both make a go-to action, and such an action is shown as
 * 12.
 */
#include "inspectors/OVActionTypeItems.h"

#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionNamed.h"
#include "platform/pdf/PDFActionResetForm.h"
#include "platform/pdf/PDFDestination.h"

#include <QtGlobal>

namespace OVActionTypeItems {

namespace {

// Indexed by item number, so a title's place here must match the constants in the header and the
// numbers of the named actions.
const char *const titles[count] = {
    QT_TRANSLATE_NOOP("Localizable", "None"),        QT_TRANSLATE_NOOP("Localizable", "Next Page"),
    QT_TRANSLATE_NOOP("Localizable", "Previous Page"), QT_TRANSLATE_NOOP("Localizable", "First Page"),
    QT_TRANSLATE_NOOP("Localizable", "Last Page"),   QT_TRANSLATE_NOOP("Localizable", "Go Back"),
    QT_TRANSLATE_NOOP("Localizable", "Go Forward"),  QT_TRANSLATE_NOOP("Localizable", "Go To Page"),
    QT_TRANSLATE_NOOP("Localizable", "Find"),        QT_TRANSLATE_NOOP("Localizable", "Print"),
    QT_TRANSLATE_NOOP("Localizable", "Zoom In"),     QT_TRANSLATE_NOOP("Localizable", "Zoom Out"),
    QT_TRANSLATE_NOOP("Localizable", "Link"),        QT_TRANSLATE_NOOP("Localizable", "Reset Form")};

} // namespace

const char *title(int item)
{
    return item >= 0 && item < count ? titles[item] : "";
}

std::shared_ptr<PDFAction> actionForItem(int item, const std::shared_ptr<PDFPage> &firstPage)
{
    // Item 7 lies within the range of named actions tested further down, so it has to be taken out
    // first.
    if (item == kPDFActionNamedGoToPage || item == link) {
        const QPointF unspecified(kPDFDestinationUnspecifiedValue, kPDFDestinationUnspecifiedValue);
        return std::make_shared<PDFActionGoTo>(std::make_shared<PDFDestination>(firstPage, unspecified));
    }
    if (item == resetForm) {
        auto reset = std::make_shared<PDFActionResetForm>();
        reset->setFieldsIncludedAreCleared(false);
        return reset;
    }
    if (item >= kPDFActionNamedNextPage && item <= kPDFActionNamedZoomOut)
        return std::make_shared<PDFActionNamed>(PDFActionNamedName(item));
    return nullptr;
}

int itemForAction(const PDFAction *action)
{
    if (!action)
        return 0;
    switch (action->kind()) {
    case PDFAction::Kind::GoTo:
    case PDFAction::Kind::RemoteGoTo:
    case PDFAction::Kind::URL:
        return link;
    case PDFAction::Kind::ResetForm:
        return resetForm;
    case PDFAction::Kind::Named: {
        const int name = static_cast<const PDFActionNamed *>(action)->name();
        // Named actions 1 to 11 are their own item numbers. Other numbers give -1, since 0, 12 and
        // 13 stand for something else in the pop-up.
        return name >= 1 && name < link ? name : -1;
    }
    }
    return -1;
}

} // namespace OVActionTypeItems
