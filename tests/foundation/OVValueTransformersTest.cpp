/*
 * Checks the value transformers in both directions, including null values and values of the wrong
 * type, and the registry that finds them by name. Tests of registered transformers fetch them
 * through a helper that registers the whole set first, so none depends on another test having run.
 * Others construct a transformer directly to choose its arguments. Where a conversion should
 * raise, a second helper turns the exception into an optional reason that can be compared.
 */
#include "foundation/InternalInconsistencyException.h"
#include "foundation/OVDivideByNTransformer.h"
#include "foundation/OVFoundationValueTransformers.h"
#include "foundation/OVIntegerValueToNotFoundTransformer.h"
#include "foundation/OVNotFound.h"
#include "foundation/OVPDFDisplayBoxToStringConverter.h"
#include "foundation/OVValueToSizeTransformer.h"

#include <QDate>
#include <QSizeF>
#include <gtest/gtest.h>

namespace {

// Registering on each call is harmless to the lookup because a name registered again replaces its
// entry. An unknown name gives null, which callers must check before use.
std::shared_ptr<ValueTransformer> registered(const char *name)
{
    OVRegisterFoundationValueTransformers();
    return ValueTransformer::valueTransformerForName(QString::fromUtf8(name));
}

// The message of the InternalInconsistencyException that fn raises, or
// nothing when it raises none.
template<class Fn>
std::optional<QString> raisedReason(Fn fn)
{
    // Only this exception type is caught; another one leaves the helper and fails the calling
    // test.
    try {
        fn();
    } catch (const InternalInconsistencyException &e) {
        return e.reason();
    }
    // Keeps "did not raise" apart from an exception whose reason is empty.
    return std::nullopt;
}

} // namespace

TEST(ValueTransformers, RegistersEveryNameOfThisLayerInOrder)
{
    OVRegisterFoundationValueTransformers();
    const QStringList names = ValueTransformer::valueTransformerNames();
    const QStringList expected = {"ZeroNotFoundAndMinusOneTransformer", "PlusOneTransformer", "ValueToSizeTransformer",
                                  "MinusOneNotFoundAndOneTransformer", "PDFDisplayBoxToStringConverter",
                                  "DivideByHundredTransformer", "WhiteSpaceToSingleSpaceTransformer"};
    // Compares only the run that starts at the first expected name, so other registered names may
    // stand before or after it, but not in between.
    EXPECT_EQ(names.mid(names.indexOf(expected.first()), expected.size()), expected);
    EXPECT_EQ(ValueTransformer::valueTransformerForName(QStringLiteral("NoSuchTransformer")), nullptr);
}

TEST(ValueTransformers, RegisteringANameAgainReplacesItAndNullRemovesIt)
{
    // A name used only here, so replacing and removing it leaves the registered set alone.
    const QString name = QStringLiteral("TestDivideByTwo");
    ValueTransformer::setValueTransformerForName(std::make_shared<OVDivideByNTransformer>(2), name);
    auto replacement = std::make_shared<OVDivideByNTransformer>(4);
    ValueTransformer::setValueTransformerForName(replacement, name);
    // Comparing shared pointers compares addresses, so this proves that the very object registered
    // last is returned, not an equal one.
    EXPECT_EQ(ValueTransformer::valueTransformerForName(name), replacement);
    EXPECT_EQ(ValueTransformer::valueTransformerNames().count(name), 1);
    ValueTransformer::setValueTransformerForName(nullptr, name);
    EXPECT_EQ(ValueTransformer::valueTransformerForName(name), nullptr);
}

// Both results are for the same input value: reverse is what the reverse transformation makes of
// value, not of forward.
struct IntegerCase {
    const char *name;
    qint64 value;
    qint64 forward;
    qint64 reverse;
};

class NotFoundTransformers : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(NotFoundTransformers, MapNotFoundAndShiftOtherIndexes)
{
    const IntegerCase c = GetParam();
    const auto transformer = registered(c.name);
    // Stops the test before a null transformer is dereferenced below.
    ASSERT_NE(transformer, nullptr);
    EXPECT_TRUE(transformer->allowsReverseTransformation());
    EXPECT_EQ(transformer->transformedValue(c.value), QVariant(c.forward)) << c.name << " " << c.value;
    EXPECT_EQ(transformer->reverseTransformedValue(c.value), QVariant(c.reverse)) << c.name << " " << c.value;
}

// Forward and reverse shift in opposite directions. The first transformer turns 4 into 5 going
// forward and into 3 in reverse; it maps OVNotFound to 0 and, in reverse, 0 to OVNotFound. The
// second subtracts one going forward and adds one in reverse, and keeps OVNotFound both ways. The
// third swaps OVNotFound and -1 in the same manner, so only its reverse gives OVNotFound for -1.
// The cast makes the addition happen in qint64 rather than in OVNotFound's own type.
INSTANTIATE_TEST_SUITE_P(Registered, NotFoundTransformers, ::testing::Values(
    IntegerCase{"ZeroNotFoundAndMinusOneTransformer", OVNotFound, 0, OVNotFound - 1},
    IntegerCase{"ZeroNotFoundAndMinusOneTransformer", 0, 1, OVNotFound},
    IntegerCase{"ZeroNotFoundAndMinusOneTransformer", 4, 5, 3},
    IntegerCase{"ZeroNotFoundAndMinusOneTransformer", 5, 6, 4},
    IntegerCase{"PlusOneTransformer", OVNotFound, OVNotFound, OVNotFound},
    IntegerCase{"PlusOneTransformer", 3, 2, 4},
    IntegerCase{"MinusOneNotFoundAndOneTransformer", OVNotFound, -1, qint64(OVNotFound) + 1},
    IntegerCase{"MinusOneNotFoundAndOneTransformer", -1, -2, OVNotFound},
    IntegerCase{"MinusOneNotFoundAndOneTransformer", 1, 0, 2}));

TEST(NotFoundTransformer, ReadsIntegersFromNumbersAndStringsOnly)
{
    const OVIntegerValueToNotFoundTransformer transformer(0, -1);
    EXPECT_EQ(transformer.transformedValue(QStringLiteral("4")), QVariant(qint64(5)));
    // The fraction is cut off before the shift: 4.7 becomes 4, then 5. Rounding first would give
    // 6.
    EXPECT_EQ(transformer.transformedValue(4.7), QVariant(qint64(5)));
    EXPECT_EQ(transformer.transformedValue(QVariant()), QVariant());
    // A date has no integer to read and yields a null value here, where the display box converter
    // raises.
    EXPECT_EQ(transformer.transformedValue(QDate(2020, 1, 1)), QVariant());
    EXPECT_EQ(transformer.reverseTransformedValue(QDate(2020, 1, 1)), QVariant());
}

TEST(ValueToSizeTransformer, SquareSizeAndItsSide)
{
    const auto transformer = registered("ValueToSizeTransformer");
    // Forward goes from size to number: the width is taken as a float and the height of 40 is
    // ignored.
    EXPECT_EQ(transformer->transformedValue(QSizeF(12.5, 40)), QVariant(12.5f));
    EXPECT_EQ(transformer->transformedValue(7.0), QVariant());
    EXPECT_EQ(transformer->transformedValue(QVariant()), QVariant());
    EXPECT_EQ(transformer->reverseTransformedValue(12.5), QVariant(QSizeF(12.5, 12.5)));
    EXPECT_EQ(transformer->reverseTransformedValue(QStringLiteral("12")), QVariant(QSizeF(12, 12)));
    // A value without a number becomes a zero size, while a null value stays null.
    EXPECT_EQ(transformer->reverseTransformedValue(QDate(2020, 1, 1)), QVariant(QSizeF(0, 0)));
    EXPECT_EQ(transformer->reverseTransformedValue(QVariant()), QVariant());
}

TEST(DisplayBoxConverter, NamesTheFiveBoxesOnly)
{
    const auto transformer = registered("PDFDisplayBoxToStringConverter");
    const QStringList names = {"Media Box", "Crop Box", "Bleed Box", "Trim Box", "Art Box"};
    // The position in the list is the box code, so the order of the names matters.
    for (int box = 0; box < names.size(); ++box)
        EXPECT_EQ(transformer->transformedValue(box), QVariant(names.at(box)));
    EXPECT_EQ(transformer->transformedValue(5), QVariant());
    EXPECT_EQ(transformer->transformedValue(-1), QVariant());
    EXPECT_EQ(transformer->transformedValue(QVariant()), QVariant());
    EXPECT_EQ(OVPDFDisplayBoxToStringConverter::nameForDisplayBox(3), QStringLiteral("Trim Box"));
    // isNull() is stricter than isEmpty(): an unknown code must give a null string, not merely an
    // empty one.
    EXPECT_TRUE(OVPDFDisplayBoxToStringConverter::nameForDisplayBox(9).isNull());
}

TEST(DisplayBoxConverter, RaisesOnValuesWithoutAnIntegerAndDoesNotReverse)
{
    const OVPDFDisplayBoxToStringConverter converter;
    // The reason names the type held by the value. A null value does not get this far; it comes
    // back as null, as the test above checks.
    EXPECT_EQ(raisedReason([&] { converter.transformedValue(QDate(2020, 1, 1)); }),
              QStringLiteral("Value (QDate) does not respond to -integerValue."));
    EXPECT_FALSE(converter.allowsReverseTransformation());
    // Even a name that the forward direction produces is refused. Only the raising is checked, not
    // its wording.
    EXPECT_TRUE(raisedReason([&] { converter.reverseTransformedValue(QStringLiteral("Crop Box")); }).has_value());
}

TEST(DivideByNTransformer, DividesForwardAndMultipliesBack)
{
    const auto hundred = registered("DivideByHundredTransformer");
    // Going forward divides, so this transformer acts as one with a divisor of 0.01: 0.5 / 0.01 =
    // 50, and back 50 * 0.01 = 0.5.
    EXPECT_FLOAT_EQ(hundred->transformedValue(0.5).toFloat(), 50.0f);
    EXPECT_FLOAT_EQ(hundred->reverseTransformedValue(50).toFloat(), 0.5f);
    EXPECT_FLOAT_EQ(hundred->transformedValue(QStringLiteral("0.25")).toFloat(), 25.0f);
    // toFloat() would also accept a double, so the stored type is checked by itself.
    EXPECT_EQ(hundred->transformedValue(0.5).metaType(), QMetaType::fromType<float>());
    EXPECT_EQ(hundred->transformedValue(QVariant()), QVariant());
    EXPECT_EQ(hundred->reverseTransformedValue(QVariant()), QVariant());

    const OVDivideByNTransformer byThree(3);
    EXPECT_FLOAT_EQ(byThree.transformedValue(9).toFloat(), 3.0f);
    EXPECT_FLOAT_EQ(byThree.reverseTransformedValue(3).toFloat(), 9.0f);
}

TEST(DivideByNTransformer, RaisesOnValuesWithoutANumberBothWays)
{
    const OVDivideByNTransformer transformer(0.01f);
    // Both directions must give the same text, which says floatValue where the display box
    // converter says integerValue.
    const QString reason = QStringLiteral("Value (QDate) does not respond to -floatValue.");
    EXPECT_EQ(raisedReason([&] { transformer.transformedValue(QDate(2020, 1, 1)); }), reason);
    EXPECT_EQ(raisedReason([&] { transformer.reverseTransformedValue(QDate(2020, 1, 1)); }), reason);
}

TEST(ValueTransformers, WhitespaceBecomesOneSpaceEachAndComesBackUnchanged)
{
    const auto transformer = registered("WhiteSpaceToSingleSpaceTransformer");
    ASSERT_NE(transformer, nullptr);
    // Each whitespace character becomes one space and runs are not collapsed, so the length stays
    // the same: "\r\n" turns into two spaces.
    struct Case {
        const char *text;
        const char *shown;
    } cases[] = {
        {"one\ttwo\nthree", "one two three"},
        {"two  spaces", "two  spaces"},
        {"line\r\nbreak", "line  break"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(transformer->transformedValue(QString::fromUtf8(c.text)).toString(), QString::fromUtf8(c.shown));
        // The reverse is given the original text, tabs and line breaks included, and must return
        // it untouched. It does not restore what the forward direction replaced.
        EXPECT_EQ(transformer->reverseTransformedValue(QString::fromUtf8(c.text)).toString(),
                  QString::fromUtf8(c.text));
    }
    EXPECT_TRUE(transformer->allowsReverseTransformation());
    // toString() on an invalid value also gives an empty string, so the comparison in the loop
    // could not tell null from "".
    EXPECT_FALSE(transformer->transformedValue(QVariant()).isValid());
}
