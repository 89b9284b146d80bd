/*
 * Checks how script values turn into C++ values and back: four-character codes, geometry, number
 * lists, code tables and colours. Input that does not fit a code, a rectangle or a colour gives an
 * empty optional instead of a default. One test follows a ScriptCommand through its life, where an
 * error reported inside its scope reaches the engine only when the command is destroyed.
 */
#include "platform/core/UndoManager.h"
#include "platform/scripting/ScriptCodeTable.h"
#include "platform/scripting/ScriptColor.h"
#include "platform/scripting/ScriptCommand.h"
#include "platform/scripting/ScriptFourCharCode.h"
#include "platform/scripting/ScriptValueTypes.h"

#include <QJSEngine>

#include <gtest/gtest.h>

namespace {

TEST(ScriptFourCharCodes, StringsAndNumbersBothWays)
{
    QJSEngine engine;
    // The first character takes the highest byte: 'E' is 0x45, 'm' 0x6D, 'b' 0x62 and 'x' 0x78.
    EXPECT_EQ(fourCharCodeFromScript(QJSValue(QStringLiteral("Embx"))), 0x456D6278u);
    EXPECT_EQ(fourCharCodeFromScript(QJSValue(double(0x456D6278u))), 0x456D6278u);
    EXPECT_EQ(scriptStringForFourCharCode(0x456D6278u), QStringLiteral("Embx"));
    // A text must have exactly four characters and a number must be whole and not negative. A
    // boolean is refused rather than read as 1, and the last entry is undefined.
    for (const QJSValue &bad : {QJSValue(QStringLiteral("Emb")), QJSValue(QStringLiteral("Embxx")), QJSValue(-1),
                                QJSValue(2.5), QJSValue(true), QJSValue()})
        EXPECT_FALSE(fourCharCodeFromScript(bad)) << bad.toString().toStdString();
}

TEST(ScriptValueTypes, GeometryArrays)
{
    QJSEngine engine;
    EXPECT_EQ(rectangleFromScript(engine.evaluate(QStringLiteral("[10, 20, 300, 400]"))), QRectF(10, 20, 300, 400));
    // Texts of numbers count as numbers, other texts as 0; a short array is no value.
    EXPECT_EQ(rectangleFromScript(engine.evaluate(QStringLiteral("['10', 'x', 3, '4.5']"))), QRectF(10, 0, 3, 4.5));
    EXPECT_FALSE(rectangleFromScript(engine.evaluate(QStringLiteral("[1, 2, 3]"))));
    EXPECT_EQ(sizeFromScript(engine.evaluate(QStringLiteral("[5, 6]"))), QSizeF(5, 6));
    EXPECT_EQ(pointFromScript(engine.evaluate(QStringLiteral("[7, 8]"))), QPointF(7, 8));

    // Read back through a script, which shows that the result is an array the engine itself can
    // serialise.
    engine.globalObject().setProperty(QStringLiteral("r"), scriptValueForRectangle(engine, QRectF(1, 2, 3, 4)));
    EXPECT_EQ(engine.evaluate(QStringLiteral("JSON.stringify(r)")).toString(), QStringLiteral("[1,2,3,4]"));
    // 32-bit floats: 0.1 comes back as the float nearest it.
    engine.globalObject().setProperty(QStringLiteral("p"), scriptValueForPoint(engine, QPointF(0.1, 0)));
    EXPECT_EQ(engine.evaluate(QStringLiteral("p[0]")).toNumber(), double(0.1f));
}

TEST(ScriptValueTypes, NumberListsAreNotSymmetric)
{
    QJSEngine engine;
    // A nested array becomes a nested list. A text becomes a null entry but keeps its place, so
    // four elements stay four.
    const QVariantList in = numberListFromScript(engine.evaluate(QStringLiteral("[1, 2.5, [3, 4], 'text']")));
    ASSERT_EQ(in.size(), 4);
    EXPECT_EQ(in[0].toDouble(), 1);
    EXPECT_EQ(in[1].toDouble(), 2.5);
    EXPECT_EQ(in[2].toList(), (QVariantList {3.0, 4.0}));
    EXPECT_TRUE(in[3].isNull());

    // On the way out a text is dropped, so three entries become two, and a point is written as
    // text.
    engine.globalObject().setProperty(
        QStringLiteral("out"),
        scriptValueForNumberList(engine, {3, QStringLiteral("skipped"), QVariant(QPoint(2, 5))}));
    EXPECT_EQ(engine.evaluate(QStringLiteral("JSON.stringify(out)")).toString(), QStringLiteral("[3,\"{2, 5}\"]"));
}

TEST(ScriptCommands, ErrorThrownAtEndWithChangesKeptAndOneNamedStep)
{
    QJSEngine engine;
    UndoManager undo;
    int value = 0;
    {
        // The inner block sets the command's lifetime: its destructor throws the reported error
        // and closes the undo step.
        ScriptCommand command(&engine, &undo, QStringLiteral("Scripted Change"));
        undo.registerUndo(&value, [&value] { value = 0; });
        value = 1;
        // A second registration that does nothing. The single undo() below must use up both, which
        // shows they were grouped into one step.
        undo.registerUndo(&value, [] {});
        ScriptCommandErrors::report(-10000, QStringLiteral("Could not do it"));
        EXPECT_FALSE(engine.hasError());
    }
    ASSERT_TRUE(engine.hasError());
    // catchError() also clears the error, leaving the engine ready for the next command.
    const QJSValue error = engine.catchError();
    EXPECT_TRUE(error.isError());
    EXPECT_EQ(error.property(QStringLiteral("number")).toInt(), -10000);
    EXPECT_EQ(error.property(QStringLiteral("message")).toString(), QStringLiteral("Could not do it"));
    // The reported error does not roll the change back; only undo() returns the value to 0.
    EXPECT_EQ(value, 1);
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Scripted Change"));
    undo.undo();
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(undo.canUndo());

    // A command that changes nothing leaves no step, and outside a command
    // nothing listens.
    { ScriptCommand command(&engine, &undo, QStringLiteral("Nothing")); }
    EXPECT_FALSE(undo.canUndo());
    EXPECT_EQ(ScriptCommandErrors::current(), nullptr);
}

TEST(ScriptCodeTables, KnownValuesAndCodesOnlyAndZeroReadsAsANumber)
{
    constexpr ScriptCodeEntry table[] = {{0, scriptCode("none")}, {4, scriptCode("Top ")}};
    EXPECT_EQ(scriptCodeForValue(table, 4), 0x546F7020u);
    // A value the table lacks gives code 0.
    EXPECT_EQ(scriptCodeForValue(table, 5), 0u);
    // The result is an optional holding 0, which differs from the empty one for an unknown code in
    // the next check.
    EXPECT_EQ(valueForScriptCode(table, scriptCode("none")), 0);
    EXPECT_FALSE(valueForScriptCode(table, scriptCode("Embx")));
    EXPECT_EQ(scriptValueForCode(scriptCode("Top ")).toString(), QStringLiteral("Top "));
    EXPECT_TRUE(scriptValueForCode(0).isNumber());
}

TEST(ScriptColors, NamesHexAndSixteenBitComponents)
{
    QJSEngine engine;
    // Components run from 0 to 65535 and are clamped: 70000 counts as 65535 and -5 as 0, so
    // [70000, -5, 0] is plain red. An unknown name, two components or a bare number give no
    // colour.
    const struct {
        const char *script;
        std::optional<QColor> color;
    } cases[] = {
        {"'red'", QColor(Qt::red)},
        {"'#00ff00'", QColor(Qt::green)},
        {"[0, 0, 65535]", QColor(Qt::blue)},
        {"[70000, -5, 0]", QColor(Qt::red)},
        {"'no colour'", std::nullopt},
        {"[1, 2]", std::nullopt},
        {"12", std::nullopt},
    };
    for (const auto &each : cases)
        EXPECT_EQ(colorFromScript(engine.evaluate(QLatin1String(each.script))), each.color) << each.script;
}

} // namespace
