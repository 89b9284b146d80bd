#include "ShapeArchiveSupport.h"

#include "model/shapes/OVShapeKind.h"

namespace {

// Archives, scripts and undo steps find a kind by its names: each name leads
// back to its own kind, and a shape read back is of the kind it was written as.
TEST(ShapeKind, EveryNameOfAKindLeadsBackToIt)
{
    for (const OVShapeKind &kind : OVShapeKind::all()) {
        SCOPED_TRACE(kind.archiveClassName);
        const auto factory = shapeRegistry().factoryForClass(QString::fromLatin1(kind.archiveClassName));
        ASSERT_TRUE(factory);
        const auto shape = std::dynamic_pointer_cast<OVShape>(factory());
        ASSERT_TRUE(shape);
        EXPECT_EQ(OVShapeKind::of(*shape), &kind);
        EXPECT_EQ(OVShapeKind::withScriptName(QString::fromLatin1(kind.scriptName)), &kind);
    }
}

} // namespace
