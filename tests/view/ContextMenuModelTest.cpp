/*
 * Checks which entries the context menu holds for a given view state, and which of them are
 * enabled or checked. One test turns the entry list into a line of words and compares it whole, so
 * a wrong order, a missing separator or an extra item shows up at once. The other walks the
 * entries and compares their flags with the state. Both fill an OVContextMenuState by hand and
 * pass it to OVContextMenuModel::entries, so no view is needed.
 */
#include "view/OVContextMenuModel.h"

#include <gtest/gtest.h>

namespace {

using Command = OVContextMenuEntry::Command;

// The entries as words, "|" for a separator.
QString words(const QList<OVContextMenuEntry> &entries)
{
    // A command without a case below adds no word, so a new command needs its own case before the
    // expected strings can show it. The frame entry calls this function again for its submenu and
    // puts the result in brackets.
    QStringList list;
    for (const OVContextMenuEntry &entry : entries) {
        switch (entry.command) {
        case Command::Separator: list << "|"; break;
        case Command::MarkWithCheck: list << "check"; break;
        case Command::MarkWithCross: list << "cross"; break;
        case Command::SplitHorizontally: list << "splitH"; break;
        case Command::SplitVertically: list << "splitV"; break;
        case Command::SplitThisPage: list << "splitThis"; break;
        case Command::SplitSelectedPages: list << "splitSelected"; break;
        case Command::ReverseAnnotationSequence: list << "reverse"; break;
        case Command::FrameSelectedAnnotations: list << "frame(" + words(entry.submenu) + ")"; break;
        case Command::Underline: list << "underline"; break;
        case Command::FrameBottomRight: list << "bottomRight"; break;
        case Command::FrameBox: list << "box"; break;
        case Command::PrintThisPage: list << "print"; break;
        case Command::Cut: list << "cut"; break;
        case Command::Copy: list << "copy"; break;
        case Command::Duplicate: list << "duplicate"; break;
        case Command::Delete: list << "delete"; break;
        case Command::ZoomIn: list << "in"; break;
        case Command::ZoomOut: list << "out"; break;
        case Command::ActualSize: list << "actual"; break;
        case Command::SinglePage: list << "single"; break;
        case Command::SinglePageContinuous: list << "singleC"; break;
        case Command::TwoPages: list << "two"; break;
        case Command::TwoPagesContinuous: list << "twoC"; break;
        }
    }
    return list.join(' ');
}

} // namespace

TEST(ContextMenuModel, ItemsFollowModeImpositionAndSelection)
{
    // The tail shared by the cases without imposition. The imposed case can't use it, because
    // there a separator falls between copy and duplicate.
    const QString view = "cut copy duplicate delete | in out actual | single singleC two twoC | print";
    // Without imposition the separator after the split items has index 5: check, cross, separator,
    // splitH, splitV, separator. The imposed menu has no split items but keeps a separator at
    // index 5, which now falls after cut and copy. A selection adds the frame submenu in mode 1
    // but changes nothing in mode 2, and the two extra split items need both mode 5 and a page to
    // split.
    const struct {
        const char *name;
        int mode, imposition;
        bool pageToSplit, selection;
        QString expected;
    } cases[] = {
        {"browsing", 0, 0, false, false, "check cross | splitH splitV | " + view},
        {"imposed: no split, the separator at the same place", 0, 1, false, false,
         "check cross | cut copy | duplicate delete | in out actual | single singleC two twoC | print"},
        {"split mode with a line", 5, 0, true, false, "check cross | splitH splitV splitThis splitSelected | " + view},
        {"split mode without a line", 5, 0, false, false, "check cross | splitH splitV | " + view},
        {"annotations selected", 1, 0, false, true,
         "reverse frame(underline bottomRight box) | check cross | splitH splitV | " + view},
        {"no annotation selected", 1, 0, false, false, "reverse | check cross | splitH splitV | " + view},
        {"shapes selected", 2, 0, false, true, "check cross | splitH splitV | " + view},
    };
    for (const auto &c : cases) {
        // A new state for each case, so fields the table doesn't set keep their defaults and
        // nothing carries over from the case before.
        OVContextMenuState state;
        state.viewMode = c.mode;
        state.impositionMode = c.imposition;
        state.hasPageToSplit = c.pageToSplit;
        state.hasSelectedObjects = c.selection;
        EXPECT_EQ(words(OVContextMenuModel::entries(state)), c.expected) << c.name;
    }
}

TEST(ContextMenuModel, StateEnablesAndChecksTheViewsItems)
{
    // Fields not set here stay at their defaults, and the expectations below depend on them:
    // PrintThisPage must be disabled although nothing is set for it. Changing a default can
    // therefore break this test.
    OVContextMenuState state;
    state.canCopy = false;
    state.canZoomIn = false;
    state.displayMode = 3;
    const QList<OVContextMenuEntry> entries = OVContextMenuModel::entries(state);
    for (const OVContextMenuEntry &entry : entries) {
        // The flags are compared for each top-level entry, separators included, so a separator
        // must be enabled and unchecked. Display mode 3 must check TwoPagesContinuous and no other
        // entry.
        const bool disabled = entry.command == Command::Cut || entry.command == Command::Copy
                              || entry.command == Command::Duplicate || entry.command == Command::Delete
                              || entry.command == Command::ZoomIn || entry.command == Command::PrintThisPage;
        EXPECT_EQ(entry.enabled, !disabled) << entry.title.toStdString();
        EXPECT_EQ(entry.checked, entry.command == Command::TwoPagesContinuous) << entry.title.toStdString();
    }
}
