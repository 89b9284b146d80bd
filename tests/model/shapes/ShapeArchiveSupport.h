/*
 * Helpers for testing how shapes are archived. One route sends a real shape through writing and
 * reading and compares the fields; the other puts a probe on one side, so a test can look at the
 * raw keys or write its own. The probe works because an archive names the class of an object and
 * the registry in use decides what is built for that name. The anonymous namespace gives each
 * including source file its own functions and its own registry.
 */
#pragma once

#include "model/shapes/OVShape.h"
#include "model/shapes/OVShapeArchiveClasses.h"
#include "platform/core/ArchiveClassRegistry.h"
#include "platform/core/KeyedArchiver.h"
#include "platform/core/KeyedUnarchiver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

ArchiveClassRegistry &shapeRegistry()
{
    static ArchiveClassRegistry registry;
    // Registers the classes once, on the first call, after the registry above has been built.
    static const bool registered = (OVRegisterShapeArchiveClasses(registry), true);
    Q_UNUSED(registered);
    return registry;
}

template<class Shape>
std::shared_ptr<Shape> roundTrip(const std::shared_ptr<Shape> &shape)
{
    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(shape);
    // Decodes as the base class and casts afterwards, so a shape that comes back as another kind
    // gives null, which callers must check before use.
    const auto decoded = KeyedUnarchiver::unarchiveObjectOfClassWithData<OVShape>(data, shapeRegistry());
    return std::dynamic_pointer_cast<Shape>(decoded);
}

// Gives every field a value of its own, so a key that carries the wrong
// field shows.
void giveDistinctFields(OVShape &shape)
{
    // Bounds are not touched here; they come from the shape's constructor and have to be in place
    // before this runs, since the callout is placed from them.
    shape.setConstrainsProportions(true);
    shape.setDrawsFill(true);
    shape.setStrokeStyle(3);
    shape.setRotation(30);
    shape.setLineWidth(2.5f);
    shape.setLineJoinStyle(1);
    shape.setLineCapStyle(2);
    shape.setOpacity(0.75f);
    shape.setStrokeColor(QColor(255, 0, 0));
    shape.setFillColor(QColor(0, 0, 255, 128));
    shape.setFillBlendMode(4);
    // The two radii differ, so a mix-up of the horizontal and vertical keys cannot pass.
    shape.setHorizontalCornerRadius(6);
    shape.setVerticalCornerRadius(3);
    shape.setDashPattern({5, 4});
    shape.setUsesEvenOddRule(true);
    shape.setOriginalSize(QSizeF(70, 35));
    // The setters below still take effect on a locked shape, as the tests on the stored keys show.
    shape.setLocked(true);
    shape.setLinkStrokePatternToLineWidth(false);
    shape.setStrokePatternPhase(1.25f);
    shape.setHasCallout(true);
    shape.setHasCalloutKnee(true);
    // Runs after the two flags are set. For a frame of (10, 20, 100, 50) the callout starts at the
    // middle of the top edge, (60, 20), ends 30 above it at (60, -10) and has its knee halfway at
    // (60, 5).
    shape.setupCallout();
    shape.refresh();
}

// Covers the fields of the base class only. A polygon's sides, a line's ends or a chain's points
// must be compared by the caller, apart from what shows in the drawn path.
void expectSameFields(const OVShape &actual, const OVShape &expected)
{
    EXPECT_EQ(actual.bounds(), expected.bounds());
    EXPECT_EQ(actual.constrainsProportions(), expected.constrainsProportions());
    EXPECT_EQ(actual.drawsFill(), expected.drawsFill());
    EXPECT_EQ(actual.strokeStyle(), expected.strokeStyle());
    EXPECT_EQ(actual.rotation(), expected.rotation());
    EXPECT_EQ(actual.lineWidth(), expected.lineWidth());
    EXPECT_EQ(actual.lineJoinStyle(), expected.lineJoinStyle());
    EXPECT_EQ(actual.lineCapStyle(), expected.lineCapStyle());
    EXPECT_EQ(actual.opacity(), expected.opacity());
    EXPECT_EQ(actual.strokeColor(), expected.strokeColor());
    EXPECT_EQ(actual.fillColor(), expected.fillColor());
    EXPECT_EQ(actual.fillBlendMode(), expected.fillBlendMode());
    EXPECT_EQ(actual.horizontalCornerRadius(), expected.horizontalCornerRadius());
    EXPECT_EQ(actual.verticalCornerRadius(), expected.verticalCornerRadius());
    EXPECT_EQ(actual.dashPattern(), expected.dashPattern());
    EXPECT_EQ(actual.usesEvenOddRule(), expected.usesEvenOddRule());
    EXPECT_EQ(actual.originalSize(), expected.originalSize());
    EXPECT_EQ(actual.isLocked(), expected.isLocked());
    EXPECT_EQ(actual.linkStrokePatternToLineWidth(), expected.linkStrokePatternToLineWidth());
    EXPECT_EQ(actual.strokePatternPhase(), expected.strokePatternPhase());
    EXPECT_EQ(actual.hasCallout(), expected.hasCallout());
    EXPECT_EQ(actual.hasCalloutKnee(), expected.hasCalloutKnee());
    EXPECT_EQ(actual.calloutStart(), expected.calloutStart());
    EXPECT_EQ(actual.calloutEnd(), expected.calloutEnd());
    EXPECT_EQ(actual.calloutKnee(), expected.calloutKnee());
    // The path is drawn from the other fields, so this also catches a decoded shape whose path was
    // not rebuilt.
    EXPECT_EQ(actual.drawnPath(), expected.drawnPath());
}

// Stands in for a shape class in an archive: reads or writes the keys a test
// names, to see what the real class wrote or how it reads what it finds.
class ArchiveProbe : public ArchiveCoding
{
public:
    // The name written to the archive; it decides which class the reading side builds.
    QString className = QStringLiteral("OVRectangle");
    // Must be set before the probe is archived, and read before it is decoded, because calling an
    // empty std::function throws.
    std::function<void(KeyedArchiver &)> write;
    std::function<void(KeyedUnarchiver &)> read;

    QStringList archiveClassNames() const override
    {
        // Lists the class first and its ancestors after it.
        return {className, QStringLiteral("OVShape"), QStringLiteral("NSObject")};
    }
    void encodeWithCoder(KeyedArchiver &coder) const override { write(coder); }
    void initWithCoder(KeyedUnarchiver &coder) override { read(coder); }
};

// Reads the archive of shape through a probe registered under its class.
inline void readAs(const QString &className, const std::shared_ptr<OVShape> &shape,
            const std::function<void(KeyedUnarchiver &)> &read)
{
    // A registry of its own, so that the class name leads to the probe and not to the real shape,
    // and the shared registry stays as it is.
    ArchiveClassRegistry registry;
    // The callback is captured by value and handed to the probe as it is built, before decoding
    // calls it.
    registry.registerClass(className, [read] {
        auto probe = std::make_shared<ArchiveProbe>();
        probe->read = read;
        return probe;
    });
    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(shape);
    // The caller's checks run inside this decoding call. The null check makes sure that a probe
    // really was built.
    ASSERT_NE(KeyedUnarchiver::unarchiveObjectOfClassWithData<ArchiveProbe>(data, registry), nullptr);
}

// Decodes what a probe of className writes as a shape.
std::shared_ptr<OVShape> decodeWritten(const QString &className, std::function<void(KeyedArchiver &)> write)
{
    auto probe = std::make_shared<ArchiveProbe>();
    probe->className = className;
    probe->write = std::move(write);
    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(probe);
    // The shared registry knows only the real classes, so the probe's data is read by the shape
    // class it names.
    return KeyedUnarchiver::unarchiveObjectOfClassWithData<OVShape>(data, shapeRegistry());
}

} // namespace
