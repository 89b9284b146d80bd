/*
 * Checks how the document flags pack small fields into one integer word. Values go in through
 * setValue and come back through value, while word and setWord reach the packed bits, so masking,
 * isolation and position are tested apart from one another.
 */
#include "document/OVDocumentFlags.h"

#include <gtest/gtest.h>

namespace {

struct Masking
{
    OVPersistentFlag field;
    unsigned value;
    unsigned stored;
};

} // namespace

// Excess high bits are dropped, not clamped: 5 is binary 101, so the two-bit SheetOrientation
// keeps 01, which is 1, and 17 in the four-bit ShowDisplayBoxes also leaves 1.
TEST(DocumentFlagWord, aValueKeepsOnlyAsManyLowBitsAsItsFieldIsWide)
{
    const Masking cases[] = {
        {OVPersistentFlag::DrawsPageBorders, 1, 1},   {OVPersistentFlag::DrawsPageBorders, 2, 0},
        {OVPersistentFlag::SheetOrientation, 2, 2},   {OVPersistentFlag::SheetOrientation, 5, 1},
        {OVPersistentFlag::ShowDisplayBoxes, 15, 15}, {OVPersistentFlag::ShowDisplayBoxes, 17, 1},
        {OVPersistentFlag::PageLabelMode, 6, 2},      {OVPersistentFlag::BasesMarksOnSlotBounds, 3, 1},
    };
    for (const Masking &c : cases) {
        OVPersistentDocumentFlags flags;
        flags.setValue(c.field, c.value);
        EXPECT_EQ(flags.value(c.field), c.stored) << int(c.field) << " set to " << c.value;
    }
}

TEST(DocumentFlagWord, settingAFieldLeavesEveryOtherFieldAsItWas)
{
    for (int field = 0; field < int(OVPersistentFlag::Count); ++field) {
        OVPersistentDocumentFlags flags;
        flags.setWord(0xFFFFFFFF);
        flags.setValue(OVPersistentFlag(field), 0);
        for (int other = 0; other < int(OVPersistentFlag::Count); ++other) {
            const OVPersistentFlag o = OVPersistentFlag(other);
            // The largest value the field can hold. A width of 2 gives (1 << 2) - 1 = 3, which is
            // how a field reads out of a word of all ones.
            const unsigned full = (1u << OVPersistentDocumentFlags::width(o)) - 1;
            EXPECT_EQ(flags.value(o), other == field ? 0u : full) << field << " cleared, " << other << " read";
        }
    }
}

TEST(DocumentFlagWord, fieldsLieFromBitZeroUpwardInTheirOrder)
{
    OVPersistentDocumentFlags flags;
    flags.setValue(OVPersistentFlag::SheetOrientation, 3);
    // The shift is the sum of the widths of the fields before this one, so inserting or widening
    // an earlier field moves it and fails here.
    EXPECT_EQ(flags.word(), 3u << 12);
    flags.setWord(0);
    flags.setValue(OVPersistentFlag::BasesMarksOnSlotBounds, 1);
    EXPECT_EQ(flags.word(), 1u << 27);

    OVRuntimeDocumentFlags runtime;
    runtime.setValue(OVRuntimeFlag::OpenedFromNonPDFFile, 1);
    EXPECT_EQ(runtime.word(), 1u << 7);
    runtime.setValue(OVRuntimeFlag::ExportOption, 7);
    EXPECT_EQ(runtime.value(OVRuntimeFlag::ExportOption), 3u);
}
