/*
 * Checks the accessors that expose annotations to scripts: four-character codes for enum values,
 * border properties, text field fonts, and the mouse-up action with its page, point, URL and name.
 * The action tests put a link with a given action on a document through withAction and then read
 * or change it through the accessors. Errors are collected by a RecordedScriptErrors handed to a
 * Scope. Page numbers count from 1 on the script side and from 0 in the model, and a page number
 * or action name that is refused leaves the action as it was.
 */
#include "AnnotatedDocument.h"

#include "model/annotations/PDFAnnotationScriptingCodes.h"
#include "model/annotations/PDFAnnotation_Scripting.h"
#include "model/shapes/OVShapeScriptingCodes.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionNamed.h"
#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFAnnotationSquare.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/scripting/ScriptCommandErrors.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The reference to an array of five chars takes exactly four characters and the closing NUL, so a
// literal of another length does not compile.
constexpr quint32 code(const char (&text)[5])
{
    return OVFourCharCode(text);
}

// The errors of one script command.
class RecordedScriptErrors : public ScriptCommandErrors
{
public:
    // Keeps the texts in the order of the calls and drops the number, so a test can compare the
    // whole list.
    void setScriptError(int number, const QString &message) override { messages.append(message); }

    QStringList messages;
};

// A value-to-code table and its way back, with values that have no code and
// codes that have no value.
struct CodeTable {
    const char *name;
    std::function<std::optional<quint32>(int)> toCode;
    std::function<int(quint32)> toValue;
    std::vector<std::pair<int, quint32>> entries;
    std::vector<int> valuesWithoutCode;
    // What toCode gives for the values listed above: nullopt, except for control types, which
    // answer with a code of their own.
    std::optional<quint32> codeOfValuesWithoutCode;
    // Either the fallback value the lookup returns, or -1 where the lookup gives an empty
    // optional.
    int valueOfUnknownCodes;
};

// The rows hold enum values as plain ints so that one loop can serve different enums. Border
// style, alignment, line style and icon type fall back to 0 for an unknown code. Action names and
// kinds come back as optionals, and the lambdas turn an empty one into -1, because 0 is already
// the action name with the code "none". For control types the values 3 and 7 yield "Unkn", whose
// own value is -1, yet an unknown code still gives 0.
std::vector<CodeTable> codeTables()
{
    return {
        {"border style", numberForBorderStyle, [](quint32 c) { return int(borderStyleForNumber(c)); },
         {{0, code("BdSl")}, {1, code("BdDs")}, {2, code("BdBv")}, {3, code("BdIs")}, {4, code("BdUl")}},
         {5, -1},
         std::nullopt,
         0},
        {"alignment", numberForHorizontalAlignment, [](quint32 c) { return int(horizontalAlignmentForNumber(c)); },
         {{0, code("HAll")}, {1, code("HAlr")}, {2, code("HAlc")}},
         {3},
         std::nullopt,
         0},
        {"line style", numberForLineStyle, [](quint32 c) { return int(lineStyleForNumber(c)); },
         {{0, code("none")}, {1, code("Sqr ")}, {2, code("Crcl")}, {3, code("Dmnd")}, {4, code("OArr")}, {5, code("CArr")}},
         {6},
         std::nullopt,
         0},
        {"icon type", numberForIconType, [](quint32 c) { return int(iconTypeForNumber(c)); },
         {{0, code("CmIc")}, {1, code("KyIc")}, {2, code("NtIc")}, {3, code("HlIc")}, {4, code("NPIc")}, {5, code("PgIc")},
          {6, code("InIc")}},
         {7},
         std::nullopt,
         0},
        {"control type", [](int v) { return std::optional(numberForControlType(v)); },
         [](quint32 c) { return int(controlTypeForNumber(c)); },
         {{2, code("ChBx")}, {1, code("RdBt")}, {0, code("PsBt")}, {-1, code("Unkn")}},
         {3, 7},
         code("Unkn"),
         0},
        {"action name", numberForActionName, [](quint32 c) { return actionNameForNumber(c) ? int(*actionNameForNumber(c)) : -1; },
         {{0, code("none")}, {1, code("nxtP")}, {2, code("prvP")}, {3, code("fstP")}, {4, code("lstP")},
          {5, code("goBk")}, {6, code("goFw")}, {7, code("goTP")}, {8, code("FndA")}, {9, code("PrtA")},
          {10, code("ZmIn")}, {11, code("ZmOt")}},
         {12},
         std::nullopt,
         -1},
        {"action type", [](int v) { return numberForActionKind(PDFAction::Kind(v)); },
         [](quint32 c) { return actionKindForNumber(c) ? int(*actionKindForNumber(c)) : -1; },
         {{int(PDFAction::Kind::GoTo), code("GoTo")}, {int(PDFAction::Kind::RemoteGoTo), code("RGTo")},
          {int(PDFAction::Kind::URL), code("URLT")}, {int(PDFAction::Kind::Named), code("Namd")},
          {int(PDFAction::Kind::ResetForm), code("RstF")}},
         {},
         std::nullopt,
         -1},
    };
}

// Returns the link as a plain PDFAnnotation, the type the action accessors are given in these
// tests. Adding it to the document gives it a page, which a new "GoTo" action takes as its
// destination.
std::shared_ptr<PDFAnnotation> withAction(AnnotatedDocument &document, std::shared_ptr<PDFAction> action)
{
    const auto link = document.add<PDFAnnotationLink>();
    link->setMouseUpAction(std::move(action));
    return link;
}

} // namespace

TEST(AnnotationScriptingCodes, EveryTableGoesBothWays)
{
    for (const CodeTable &table : codeTables()) {
        SCOPED_TRACE(table.name);
        for (const auto &[value, c] : table.entries) {
            EXPECT_EQ(table.toCode(value), c) << value;
            EXPECT_EQ(table.toValue(c), value) << value;
        }
        for (int value : table.valuesWithoutCode)
            EXPECT_EQ(table.toCode(value), table.codeOfValuesWithoutCode) << value;
        // Neither of these codes appears in a table, so both must take the fallback.
        for (quint32 unknown : {code("Xxxx"), 0u})
            EXPECT_EQ(table.toValue(unknown), table.valueOfUnknownCodes);
    }
    // The loops compare codes with codes, so this number pins the byte order itself: B, d, S and l
    // are 0x42, 0x64, 0x53 and 0x6C, and with the first letter highest they make 0x4264536C.
    EXPECT_EQ(code("BdSl"), 1113871212u);
}

TEST(AnnotationScripting, BorderAccessorsMakeABorderWhenNeeded)
{
    const auto annotation = std::make_shared<PDFAnnotationSquare>();
    annotation->setBorder(nullptr);
    EXPECT_EQ(scriptingLineWidth(*annotation), 0);
    EXPECT_EQ(scriptingBorderStyle(*annotation), code("BdSl"));
    // An unknown code is not ignored: the call still creates the border and leaves it solid, in
    // line with the fallback to 0 in the border style table.
    setScriptingBorderStyle(*annotation, code("Nope"));
    ASSERT_TRUE(annotation->border());
    EXPECT_EQ(annotation->border()->style(), PDFBorder::Solid);

    const struct {
        const char *name;
        std::function<void(PDFAnnotation &)> set;
        std::function<bool(const PDFAnnotation &)> holds;
    } setters[] = {
        {"lineWidth", [](PDFAnnotation &a) { setScriptingLineWidth(a, 2.5f); },
         [](const PDFAnnotation &a) { return scriptingLineWidth(a) == 2.5f; }},
        {"style", [](PDFAnnotation &a) { setScriptingBorderStyle(a, code("BdUl")); },
         [](const PDFAnnotation &a) { return scriptingBorderStyle(a) == code("BdUl"); }},
        {"dashPattern", [](PDFAnnotation &a) { setDashPattern(a, {3, 1}); },
         [](const PDFAnnotation &a) { return dashPattern(a) == QList<double>{3, 1}; }},
        {"horizontalCornerRadius", [](PDFAnnotation &a) { setHorizontalCornerRadius(a, 4); },
         [](const PDFAnnotation &a) { return horizontalCornerRadius(a) == 4; }},
        {"verticalCornerRadius", [](PDFAnnotation &a) { setVerticalCornerRadius(a, 6); },
         [](const PDFAnnotation &a) { return verticalCornerRadius(a) == 6; }},
    };
    for (const auto &setter : setters) {
        // A new borderless annotation for each setter, because a border left by an earlier one
        // would hide a setter that fails to make its own.
        const auto fresh = std::make_shared<PDFAnnotationSquare>();
        fresh->setBorder(nullptr);
        setter.set(*fresh);
        EXPECT_TRUE(fresh->border()) << setter.name;
        EXPECT_TRUE(setter.holds(*fresh)) << setter.name;
    }
}

TEST(AnnotationScripting, ActionTypesReplaceTheAction)
{
    AnnotatedDocument document;
    const auto link = withAction(document, std::make_shared<PDFActionURL>(QUrl(QStringLiteral("https://a.example/"))));
    EXPECT_EQ(actionType(*link), code("URLT"));
    EXPECT_EQ(scriptingURL(*link), QStringLiteral("https://a.example/"));

    // Setting the type puts a new, blank action of that kind in place, so the URL is gone and the
    // name starts as "none".
    setActionType(*link, code("Namd"));
    EXPECT_EQ(actionType(*link), code("Namd"));
    EXPECT_EQ(actionName(*link), code("none"));

    setActionType(*link, code("GoTo"));
    const auto destination = scriptingDestination(*link);
    ASSERT_TRUE(destination);
    EXPECT_EQ(destination->page, document.page) << "the annotation's own page";
    EXPECT_EQ(destination->targetPoint.x(), kPDFDestinationUnspecifiedValue);

    setActionType(*link, code("RGTo"));
    ASSERT_TRUE(scriptingRemoteDestination(*link));
    EXPECT_FALSE(scriptingDestination(*link));
    // It names no page of the other file yet.
    EXPECT_EQ(scriptingRemoteDestination(*link)->pageIndex, OVNotFound);
    // The not-found marker passes through as it is; adding 1 for the script's numbering would make
    // it look like a page.
    EXPECT_EQ(actionPageIndex(*link), OVNotFound);

    // An unknown code removes the action altogether, after which there is no type to report.
    setActionType(*link, code("Xxxx"));
    EXPECT_FALSE(link->mouseUpAction());
    EXPECT_FALSE(actionType(*link));
}

TEST(AnnotationScripting, GoToActionsMoveBetweenPagesKeepingTheirPoint)
{
    AnnotatedDocument document;
    const auto second = document.document->pageAtIndex(1);
    const auto link = withAction(document, std::make_shared<PDFActionGoTo>(
                                               std::make_shared<PDFDestination>(second, QPointF(20, 30))));
    // Index 1 in the document is page 2 to a script, and setting page 1 below leads to index 0.
    EXPECT_EQ(actionPageIndex(*link), 2);
    EXPECT_EQ(actionPage(*link), second);

    setActionPageIndex(*link, 1);
    EXPECT_EQ(actionPage(*link), document.document->pageAtIndex(0));
    EXPECT_EQ(actionPoint(*link), QPointF(20, 30));

    setActionPoint(*link, QPointF(5, 6));
    setActionPage(*link, second);
    EXPECT_EQ(actionPageIndex(*link), 2);
    EXPECT_EQ(actionPoint(*link), QPointF(5, 6));
}

TEST(AnnotationScripting, APageNumberOutOfRangeIsAnErrorAndChangesNothing)
{
    AnnotatedDocument document;
    const auto second = document.document->pageAtIndex(1);
    const auto link = withAction(document, std::make_shared<PDFActionGoTo>(
                                               std::make_shared<PDFDestination>(second, QPointF(20, 30))));
    const auto remote = withAction(document, std::make_shared<PDFActionRemoteGoTo>(4, QPointF(1, 2), QUrl()));
    // The document has two pages, so 3 is the first number past the end and 0 the one just before
    // the start.
    for (int number : {0, 3, -7}) {
        // A new recorder for each number keeps the expected count at 1. It is declared before the
        // scope that points to it, so it is destroyed after that scope.
        RecordedScriptErrors errors;
        const ScriptCommandErrors::Scope scope(&errors);
        setActionPageIndex(*link, number);
        EXPECT_EQ(errors.messages.size(), 1) << number;
        EXPECT_EQ(actionPage(*link), second) << number;
    }
    RecordedScriptErrors errors;
    const ScriptCommandErrors::Scope scope(&errors);
    // A remote page stored as index 4 reads as 5. Zero is refused here too, but the other file's
    // page count cannot be checked, so 9 passes without adding a second message.
    setActionPageIndex(*remote, 0);
    EXPECT_EQ(actionPageIndex(*remote), 5);
    setActionPageIndex(*remote, 9);
    EXPECT_EQ(actionPageIndex(*remote), 9) << "another file's pages are not known";
    EXPECT_EQ(errors.messages.size(), 1);
}

TEST(AnnotationScripting, AccessorsOfAnotherActionReportTheirError)
{
    AnnotatedDocument document;
    const auto named = withAction(document, std::make_shared<PDFActionNamed>(kPDFActionNamedPrint));
    RecordedScriptErrors errors;
    const ScriptCommandErrors::Scope scope(&errors);

    // Each call in this block adds one message, except the successful actionName read, so the
    // expected list follows the order of the calls. The getters also return an empty result or
    // OVNotFound.
    EXPECT_FALSE(actionPage(*named));
    setActionPage(*named, document.page);
    EXPECT_FALSE(actionPoint(*named));
    setActionPoint(*named, QPointF(1, 1));
    setActionUrl(*named, QStringLiteral("https://b.example/"));
    EXPECT_EQ(actionPageIndex(*named), OVNotFound);
    setActionPageIndex(*named, 1);
    setActionName(*named, code("Xxxx"));
    EXPECT_EQ(actionName(*named), code("PrtA")) << "an unknown name changes nothing";
    EXPECT_EQ(errors.messages,
              QStringList({"Attempt to request the action page of an object that has no action page property.",
                           "Attempt to set the action page of an object that has no action page property.",
                           "Attempt to request the action point of an object that has no action point property.",
                           "Attempt to set the action point of an object that has no action point property.",
                           "Attempt to set the URL of an object that has no URL property.",
                           "You can only request the page index of \"Go To\" and \"Remote Go To\" actions.",
                           "You can only set the page index of \"Go To\" and \"Remote Go To\" actions.",
                           "There is no named action by this name."}));

    const auto url = withAction(document, std::make_shared<PDFActionURL>(QUrl()));
    EXPECT_FALSE(actionName(*url));
    setActionName(*url, code("nxtP"));
    // Skips the eight messages already checked, as the same recorder is still in use.
    EXPECT_EQ(errors.messages.mid(8),
              QStringList({"Attempt to request the action name of an object that is not a named action.",
                           "Attempt to set the action name of an object that is not a named action."}));
}

TEST(AnnotationScripting, TextThatIsNoURLIsTakenForAPath)
{
    AnnotatedDocument document;
    const auto link = withAction(document, std::make_shared<PDFActionURL>(QUrl()));
    setActionUrl(*link, QStringLiteral("https://c.example/x?y=1"));
    EXPECT_EQ(actionUrl(*link), QStringLiteral("https://c.example/x?y=1"));
    // Without a scheme the text is read as a file path, so it gains the file scheme and its space
    // is escaped as %20.
    setActionUrl(*link, QStringLiteral("/home/me/My File.pdf"));
    EXPECT_EQ(actionUrl(*link), QStringLiteral("file:///home/me/My%20File.pdf"));
    EXPECT_TRUE(actionUrl(PDFAnnotationSquare()).isNull());
}

TEST(AnnotationScripting, ATextFieldTakesAFontByFamilyKeepingItsSize)
{
    const QStringList families = QFontDatabase::families();
    // first() and last() must not be called on an empty list, so the test stops here if there are
    // no fonts.
    ASSERT_FALSE(families.isEmpty());
    PDFAnnotationTextWidget widget;
    QFont font(families.first());
    font.setPointSizeF(15);
    widget.setFont(font);

    // An unknown family leaves the whole font alone, instead of letting Qt substitute another one.
    setFontName(widget, QStringLiteral("No Such Family Anywhere"));
    EXPECT_EQ(widget.font(), font);
    setFontName(widget, families.last());
    EXPECT_EQ(widget.font().family(), families.last());
    EXPECT_EQ(widget.font().pointSizeF(), 15);
    setFontSize(widget, 9);
    EXPECT_EQ(widget.font().pointSizeF(), 9);
    EXPECT_EQ(widget.font().family(), families.last());
}
