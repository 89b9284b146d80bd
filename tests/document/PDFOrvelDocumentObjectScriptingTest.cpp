/*
 * Drives a document's scripting objects with short JavaScript snippets and checks the outcome
 * twice: by reading it back in script, and in the C++ model of shapes, annotations, actions and
 * sheet slots. Most tests open a generated PDF in a ScriptedDocument, where run() evaluates a
 * snippet and gives its last value, while error() evaluates one and gives the message it threw.
 * Globals declared with var stay alive between snippets, so later checks build on earlier ones.
 * Tests clear the undo stack after their setup where a later count or canUndo() must speak for the
 * tested change alone. The sheet tests wire up the imposer, document and script host by hand.
 */
#include "ScriptedDocument.h"
#include "support/PDFFixtures.h"

#include "imposition/OVPDFSheetSide.h"
#include "model/pages/OVLastUsedDrawingAttributes.h"
#include "model/shapes/OVLine.h"
#include "model/shapes/OVPolygon.h"
#include "model/shapes/OVRectangle.h"
#include "model/shapes/OVShape.h"
#include "model/shapes/OVTextBox.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFActionGoTo.h"
#include "platform/pdf/PDFActionRemoteGoTo.h"
#include "platform/pdf/PDFActionURL.h"
#include "platform/pdf/PDFAnnotationButtonWidget.h"
#include "platform/pdf/PDFAnnotationChoiceWidget.h"
#include "platform/pdf/PDFAnnotationInk.h"
#include "platform/pdf/PDFAnnotationLine.h"
#include "platform/pdf/PDFAnnotationStamp.h"
#include "platform/pdf/PDFAnnotationText.h"
#include "platform/pdf/PDFAnnotationTextWidget.h"
#include "platform/pdf/PDFDestination.h"
#include "platform/pdf/PDFOutline.h"

#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Each step one undo step: what it undoes to is checked by the caller.
int undoSteps(UndoManager &undo)
{
    // The count comes from undoing until nothing is left, so a call changes the document:
    // afterwards it stands where the undo stack began, and whatever was to be checked in the
    // changed state must have been checked before.
    int steps = 0;
    while (undo.canUndo()) {
        undo.undo();
        ++steps;
    }
    return steps;
}

std::shared_ptr<OVShape> onlyShape(ScriptedDocument &scripted)
{
    const auto &objects = scripted.page(0)->pageObjects();
    // Null stands for three cases alike: an empty page, more than one object, and a single object
    // that is no shape. Callers therefore assert on the result before they use it.
    return objects.size() == 1 ? std::dynamic_pointer_cast<OVShape>(objects.first()) : nullptr;
}

// A link's action as "kind target (x, y)"; "" for none.
QString describeAction(const std::shared_ptr<PDFAction> &action, ScriptedDocument &scripted)
{
    // QString::arg writes a double in its shortest form up to six digits, so 10.0 becomes "10" and
    // 6.5 stays "6.5", which is how the expected strings are spelt.
    const auto at = [](QPointF p) { return QStringLiteral(" (%1, %2)").arg(p.x()).arg(p.y()); };
    if (const auto goTo = std::dynamic_pointer_cast<PDFActionGoTo>(action)) {
        const auto page = goTo->destination()->page();
        int index = 0;
        // The page is found by identity, not by a stored number. The walk ends at the first null
        // page, so a destination outside the document would read as the page count, for instance
        // "goTo page 3" in a document of three pages, and fail the comparison.
        while (scripted.page(index) && scripted.page(index) != page)
            ++index;
        return QStringLiteral("goTo page %1").arg(index) + at(goTo->destination()->point());
    }
    if (const auto remote = std::dynamic_pointer_cast<PDFActionRemoteGoTo>(action))
        return QStringLiteral("remote %1 page %2").arg(remote->URL().toString()).arg(remote->pageIndex())
            + at(remote->point());
    if (const auto url = std::dynamic_pointer_cast<PDFActionURL>(action))
        return QStringLiteral("url ") + url->URL().toString();
    // A null QString compares equal to an empty one, so a link without an action matches a row
    // whose expected text is QString().
    return action ? QStringLiteral("other") : QString();
}

// A property together with the codes it must accept. The tests assign the codes one after another
// to the same object and read each one back.
struct CodeRow {
    const char *property;
    QStringList codes;
};

} // namespace

TEST(ObjectScriptingMake, ShapesTakeTheirDefaultsAndPropertiesAsOneNamedStep)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1, QSizeF(600, 800)));
    scripted.run(QStringLiteral("var page = doc.pages[0]; var p = page.make('polygon')"));
    // The cast to OVPolygon proves the class that was made, and it also gives null when the page
    // does not hold exactly one shape.
    const auto polygon = std::dynamic_pointer_cast<OVPolygon>(onlyShape(scripted));
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->numberOfSides(), 3u);
    // Without bounds a new shape is 10 by 10 and centred on the page: 600 / 2 - 5 = 295 and 800 /
    // 2 - 5 = 395.
    EXPECT_EQ(polygon->bounds(), QRectF(295, 395, 10, 10));
    EXPECT_EQ(scripted.undo().undoActionName(), QStringLiteral("Insert shapes"));
    // This also empties the page, so that onlyShape() can find the rectangle made next.
    EXPECT_EQ(undoSteps(scripted.undo()), 1);
    EXPECT_TRUE(scripted.page(0)->pageObjects().isEmpty());

    // The script ends in an expression, whose joined text is the value run() returns. The colour
    // goes in as '#ff0000' and comes back as '#ffff0000', with the alpha value in front.
    const QJSValue made = scripted.run(QStringLiteral(
        "var r = page.make('rectangle', {bounds: [10, 20, 100, 50], fillColor: '#ff0000', drawsFill: true,"
        " strokeStyle: 'StCp', lineWidth: 3, fillBlendMode: 'mpBd', locked: true});"
        "[r.kind, JSON.stringify(r.bounds), r.fillColor, r.strokeStyle, r.lineWidth, r.fillBlendMode, r.locked].join('|')"));
    EXPECT_EQ(made.toString(), QStringLiteral("rectangle|[10,20,100,50]|#ffff0000|StCp|3|mpBd|true"));
    const auto rectangle = onlyShape(scripted);
    ASSERT_TRUE(rectangle);
    // The stroke style shows in the model as a dash pattern: 'StCp' gives the first entry of
    // OVShape::dashPatterns().
    EXPECT_EQ(rectangle->dashPattern(), OVShape::dashPatterns().at(0));
    // Seven properties were given, yet there is one step: they belong to making the shape and must
    // not be recorded one by one.
    EXPECT_EQ(undoSteps(scripted.undo()), 1);

    scripted.run(QStringLiteral("page.make('textBox', {text: 'Hello', bounds: [0, 0, 200, 40]})"));
    // Adding a number to a string joins them, so "Hello1" checks the text and the count at once. A
    // text box counts among the shapes, and the rectangle is gone because it was undone.
    EXPECT_EQ(scripted.run(QStringLiteral("page.textBoxes[0].text + page.shapes.length")).toString(),
              QStringLiteral("Hello1"));
}

TEST(ObjectScriptingMake, AShapeMadeAtAnIndexOfItsKindGoesJustBelowTheOneThere)
{
    struct Row {
        // JavaScript source pasted in as the last argument: undefined acts as if no index were
        // given, and '1' in its own quotes is a string, which is refused.
        const char *index;
        const char *order; // bottom to top; "" when it is refused
    };
    // The index counts shapes of the class being made, not all shapes. The rectangles here are A
    // (0) and B (1), so index 1 puts the new one just below B and above the line. Index 2 equals
    // the number of rectangles and puts it on top; 3 is past that and is refused.
    const Row rows[] = {
        {"undefined", "oval,A,line,B,new"}, {"0", "oval,new,A,line,B"}, {"1", "oval,A,line,new,B"},
        {"2", "oval,A,line,B,new"},         {"3", ""},                 {"-1", ""},
        {"0.5", ""},                        {"'1'", ""},
    };
    for (const Row &row : rows) {
        // A new document for each row, since every successful row leaves its rectangle on the page
        // after the redo.
        ScriptedDocument scripted(PDFFixtures::textPDF(1));
        // Each shape is told by the left edge of its bounds.
        scripted.run(QStringLiteral("var page = doc.pages[0]; var names = ['', 'oval', 'A', 'line', 'B', 'new'];"
                                    "page.make('oval', {bounds: [1, 0, 9, 9]});"
                                    "page.make('rectangle', {bounds: [2, 0, 9, 9]});"
                                    "page.make('line', {bounds: [3, 0, 9, 9]});"
                                    "page.make('rectangle', {bounds: [4, 0, 9, 9]})"));
        // Forgets the four shapes of the setup, so that canUndo() below tells of the tested make
        // alone.
        scripted.undo().removeAllActions();
        const QString script = QStringLiteral("page.make('rectangle', {bounds: [5, 0, 9, 9]}, %1)").arg(row.index);
        // The left edge is used as an index into names: an edge of 5 gives 'new'. The empty first
        // name only fills place 0, which no shape uses.
        const QString order = QStringLiteral("page.shapes.map(s => names[s.bounds[0]]).join()");
        // error() runs the script as well as reporting on it, so the rectangle has been made by
        // this point if the text is empty.
        const QString error = scripted.error(script);
        // Looks at the first character: a terminating zero there means the string is empty and the
        // index must be refused.
        if (!*row.order) {
            EXPECT_EQ(error, QStringLiteral("-10000: Could not find the given rectangle in the shapes.")) << row.index;
            EXPECT_EQ(scripted.run(order).toString(), QStringLiteral("oval,A,line,B")) << row.index;
            EXPECT_FALSE(scripted.undo().canUndo()) << row.index;
            continue;
        }
        EXPECT_TRUE(error.isEmpty()) << row.index << " -> " << error.toStdString();
        EXPECT_EQ(scripted.run(order).toString(), QLatin1String(row.order)) << row.index;
        EXPECT_EQ(scripted.undo().undoActionName(), QStringLiteral("Insert shapes"));
        scripted.undo().undo();
        EXPECT_EQ(scripted.run(order).toString(), QStringLiteral("oval,A,line,B")) << row.index;
        EXPECT_FALSE(scripted.undo().canUndo()) << row.index;
        // Redo must put the shape back at its old place in the stack, not simply on top, so the
        // order is compared once more.
        scripted.undo().redo();
        EXPECT_EQ(scripted.run(order).toString(), QLatin1String(row.order)) << row.index;
    }
}

TEST(ObjectScriptingMake, BadClassesAndPropertiesThrowAndAddNothing)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1));
    // The scripts cover unknown classes, names and codes, values of the wrong type or range, and
    // properties that belong to another class, such as iconType on a square or choices on a text
    // field. Only the error prefix is compared, so the wording may differ from script to script.
    const char *scripts[] = {
        "doc.pages[0].make('hexagon')",
        "doc.pages[0].make('rectangle', {bounds: [0, 0, 10]})",
        "doc.pages[0].make('rectangle', {bounds: [0, 0, 0, 10]})",
        "doc.pages[0].make('oval', {fillColor: 'no colour'})",
        "doc.pages[0].make('oval', {strokeStyle: 'XXXX'})",
        "doc.pages[0].make('oval', {fillBlendMode: 'XXXX'})",
        "doc.pages[0].make('oval', {lineWidth: 'wide'})",
        "doc.pages[0].make('oval', {fillColour: 'red'})",
        "doc.pages[0].make('polygon', {numberOfSides: 2})",
        "doc.pages[0].make('textBox', {fixedSize: 'yes'})",
        "doc.pages[0].make('note', {iconType: 'XXXX'})",
        "doc.pages[0].make('square', {iconType: 'NtIc'})",
        "doc.pages[0].make('link', {url: 'not a url'})",
        "doc.pages[0].make('note', {bounds: 'here'})",
        "doc.pages[0].make('note', {shouldPrint: 1})",
        "doc.pages[0].make('lineAnnotation', {startLineShape: 'XXXX'})",
        "doc.pages[0].make('lineAnnotation', {endPoint: 3})",
        "doc.pages[0].make('stamp', {paths: [[[0, 0]]]})",
        "doc.pages[0].make('ink', {paths: [[]]})",
        "doc.pages[0].make('ink', {paths: [[[0, 0], 'here']]})",
        "doc.pages[0].make('textWidget', {maximumLength: -1})",
        "doc.pages[0].make('textWidget', {choices: ['a']})",
        "doc.pages[0].make('buttonWidget', {controlType: 'XXXX'})",
        "doc.pages[0].make('choiceWidget', {choices: 'a'})",
        "doc.pages[0].make('square', {fieldName: 'f'})",
        "doc.pages[0].make('square', {destination: {page: 0}})",
    };
    for (const char *script : scripts) {
        const QString error = scripted.error(QString::fromLatin1(script));
        EXPECT_TRUE(error.startsWith(QStringLiteral("-10000: "))) << script << " -> " << error.toStdString();
    }
    // All the scripts ran on this one document, so a single check at the end catches an object or
    // an undo step left behind by any of them. A refused make must not leave even an empty step.
    EXPECT_TRUE(scripted.page(0)->pageObjects().isEmpty());
    EXPECT_TRUE(scripted.page(0)->annotations().isEmpty());
    EXPECT_FALSE(scripted.undo().canUndo());
}

TEST(ObjectScriptingMake, AnnotationsOfEachClassAndANoteIsYellow)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1, QSizeF(600, 800)));
    // Each make() call here is its own undo step although one script holds all five, which the
    // count at the end relies on.
    scripted.run(QStringLiteral(
        "var page = doc.pages[0];"
        "page.make('note', {contents: 'Check', iconType: 'KyIc'});"
        "page.make('freeText', {bounds: [10, 10, 100, 20], contents: 'Free'});"
        "page.make('link', {bounds: [10, 40, 100, 20], url: 'https://example.org/'});"
        "page.make('square', {color: 'blue', lineWidth: 2}); page.make('circle')"));
    // The class name given to make() and the kind read back can differ: a 'note' reads as 'text'.
    // The list follows the order of making.
    EXPECT_EQ(scripted.run(QStringLiteral("page.annotations.map(a => a.kind).join()")).toString(),
              QStringLiteral("text,freeText,link,square,circle"));
    // Neither a colour nor bounds were given for the note: it becomes opaque yellow, and it gets
    // the same centred square of 10 by 10 that a shape gets.
    EXPECT_EQ(scripted.run(QStringLiteral("var n = page.notes[0]; [n.color, n.contents, n.iconType,"
                                          " JSON.stringify(n.bounds)].join('|')"))
                  .toString(),
              QStringLiteral("#ffffff00|Check|KyIc|[295,395,10,10]"));
    EXPECT_EQ(scripted.run(QStringLiteral("[page.links[0].actionType, page.links[0].actionUrl,"
                                          " page.squares[0].lineWidth].join('|')"))
                  .toString(),
              QStringLiteral("URLT|https://example.org/|2"));
    EXPECT_EQ(undoSteps(scripted.undo()), 5);
    EXPECT_TRUE(scripted.page(0)->annotations().isEmpty());
}

TEST(ObjectScriptingMake, LinksLeadToTheirUrlOrDestinationOrRefuseAPageTheDocumentLacks)
{
    struct Row {
        const char *properties;
        // What describeAction() must return for the link; an empty string means that the link has
        // no action.
        QString action;
        // Null means the link must be made. An empty string means it must be refused with any
        // message, because contains() holds for every text when the searched part is empty.
        const char *error = nullptr; // the message; nothing is made

    };
    // A destination wins over a url, and a remoteDestination with its url wins over both. The page
    // of a destination counts from 0, while the pageIndex of a remoteDestination counts from 1: 4
    // is stored as page 3, and 0 is refused. A number given as text, such as '5', is converted,
    // and a missing targetPoint means (0, 0). An invalid url is refused even where the destination
    // would win.
    const Row rows[] = {
        {"{}", QString()},
        {"{url: 'https://example.org/'}", QStringLiteral("url https://example.org/")},
        {"{destination: {page: 2, targetPoint: [10, 700]}}", QStringLiteral("goTo page 2 (10, 700)")},
        {"{destination: {page: 0, targetPoint: ['5', 6.5]}}", QStringLiteral("goTo page 0 (5, 6.5)")},
        {"{destination: {page: 1}}", QStringLiteral("goTo page 1 (0, 0)")},
        {"{url: 'https://example.org/', destination: {page: 1, targetPoint: [1, 2]}}",
         QStringLiteral("goTo page 1 (1, 2)")},
        {"{url: 'file:///tmp/other.pdf', remoteDestination: {pageIndex: 4, targetPoint: [7, 8]},"
         " destination: {page: 1}}",
         QStringLiteral("remote file:///tmp/other.pdf page 3 (7, 8)")},
        {"{destination: {page: 3}}", QString(), "There is no page with this index."},
        {"{destination: {page: -1}}", QString(), "There is no page with this index."},
        {"{destination: {page: 1.5}}", QString(), ""},
        {"{destination: {targetPoint: [0, 0]}}", QString(), ""},
        {"{destination: {page: 1, targetPoint: 'top'}}", QString(), ""},
        {"{destination: {page: 1}, url: 'not a url'}", QString(), ""},
        {"{remoteDestination: {pageIndex: 1}}", QString(), ""},
        {"{url: 'https://a.org/', remoteDestination: {pageIndex: 0}}", QString(), ""},
    };
    for (const Row &row : rows) {
        // Each row needs a document of its own, so that the single annotation found below is
        // surely the one this row made. The link sits on the middle page, with pages 0 and 2 to
        // either side as other targets.
        ScriptedDocument scripted(PDFFixtures::textPDF(3));
        const QString script = QStringLiteral("doc.pages[1].make('link', %1)").arg(QLatin1String(row.properties));
        const QString error = scripted.error(script);
        const auto annotations = scripted.page(1)->annotations();
        if (row.error) {
            EXPECT_TRUE(error.startsWith(QStringLiteral("-10000: ")) && error.contains(QLatin1String(row.error)))
                << row.properties << " -> " << error.toStdString();
            EXPECT_TRUE(annotations.isEmpty()) << row.properties;
            EXPECT_FALSE(scripted.undo().canUndo()) << row.properties;
            continue;
        }
        EXPECT_TRUE(error.isEmpty()) << row.properties << " -> " << error.toStdString();
        // Stops here if nothing was made, since the next line reads the first entry.
        ASSERT_EQ(annotations.size(), 1) << row.properties;
        EXPECT_EQ(describeAction(annotations[0]->mouseUpAction(), scripted), row.action) << row.properties;
        EXPECT_EQ(undoSteps(scripted.undo()), 1) << row.properties;
        EXPECT_TRUE(scripted.page(1)->annotations().isEmpty()) << row.properties;
    }
}

TEST(ObjectScriptingMake, LinesStampsInksAndWidgetsTakeTheirOwnProperties)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1, QSizeF(600, 800)));
    // Seven objects are made in a fixed order, which the checks below depend on: they pick each
    // annotation by its position.
    scripted.run(QStringLiteral(
        "var page = doc.pages[0];"
        "page.make('lineAnnotation', {bounds: [10, 10, 100, 50], endPoint: [100, 0], startLineShape: 'OArr',"
        " interiorColor: 'red'});"
        "page.make('lineAnnotation', {bounds: [10, 10, 100, 50]});"
        "page.make('stamp', {name: 'Approved'});"
        "page.make('ink', {bounds: [0, 0, 100, 100], paths: [[[0, 0], [50, 80], [100, 10]], [[5, 5]]]});"
        "page.make('textWidget', {fieldName: 'name', stringValue: 'Ada', maximumLength: 8, fontSize: 9});"
        "page.make('buttonWidget', {fieldName: 'ok', controlType: 'ChBx', state: 1, onStateValue: 'Yes'});"
        "page.make('choiceWidget', {fieldName: 'pick', choices: ['a', 'b'], choice: 'b', showAsList: true})"));
    EXPECT_EQ(scripted.run(QStringLiteral("[page.lineAnnotations, page.stamps, page.inks, page.textWidgets,"
                                          " page.buttonWidgets, page.choiceWidgets].map(l => l.length).join()"))
                  .toString(),
              QStringLiteral("2,1,1,1,1,1"));
    EXPECT_EQ(scripted.run(QStringLiteral("[page.lineAnnotations[0].startLineShape, page.buttonWidgets[0].controlType,"
                                          " JSON.stringify(page.stamps[0].bounds)].join('|')"))
                  .toString(),
              QStringLiteral("OArr|ChBx|[295,395,10,10]"));

    // The casts below are static and do not check the type, so a call moved, added or taken out in
    // the script above needs the matching change in these positions. The size is asserted first to
    // keep the positions in range.
    const auto annotations = scripted.page(0)->annotations();
    ASSERT_EQ(annotations.size(), 7);
    const auto arrow = std::static_pointer_cast<PDFAnnotationLine>(annotations[0]);
    // Line ends are measured from the corner of the bounds, not from the page: with bounds at (10,
    // 10) the start left out reads (0, 0), and the end stays (100, 0) as given.
    EXPECT_EQ(std::make_pair(arrow->startPoint(), arrow->endPoint()), std::make_pair(QPointF(0, 0), QPointF(100, 0)));
    EXPECT_EQ(arrow->startLineStyle(), PDFAnnotationLine::OpenArrow);
    EXPECT_EQ(arrow->interiorColor(), QColor(Qt::red));
    // Without its points a line runs corner to corner.
    EXPECT_EQ(std::static_pointer_cast<PDFAnnotationLine>(annotations[1])->endPoint(), QPointF(100, 50));
    EXPECT_EQ(std::static_pointer_cast<PDFAnnotationStamp>(annotations[2])->name(), QStringLiteral("Approved"));
    const QList<QPainterPath> strokes = std::static_pointer_cast<PDFAnnotationInk>(annotations[3])->paths();
    // The second path holds the one point [5, 5]; a stroke of a single point is accepted, whereas
    // an empty path is refused.
    ASSERT_EQ(strokes.size(), 2);
    // Three points give three path elements, a move and two lines, so the points are joined
    // straight. A curve would add three elements by itself.
    EXPECT_EQ(strokes[0].elementCount(), 3);
    EXPECT_EQ(QPointF(strokes[0].elementAt(1)), QPointF(50, 80));
    const auto text = std::static_pointer_cast<PDFAnnotationTextWidget>(annotations[4]);
    EXPECT_EQ(QStringList({text->fieldName(), text->stringValue()}), QStringList({"name", "Ada"}));
    EXPECT_EQ(text->maximumLength(), 8u);
    EXPECT_EQ(text->font().pointSizeF(), 9);
    const auto button = std::static_pointer_cast<PDFAnnotationButtonWidget>(annotations[5]);
    EXPECT_EQ(button->controlType(), PDFAnnotationButtonWidget::CheckBox);
    EXPECT_EQ(button->state(), 1);
    EXPECT_EQ(button->onStateValue(), QStringLiteral("Yes"));
    const auto choice = std::static_pointer_cast<PDFAnnotationChoiceWidget>(annotations[6]);
    EXPECT_EQ(choice->choices(), QStringList({"a", "b"}));
    // The widget keeps the picked choice as its string value, so the 'choice' property of the
    // script is looked up there.
    EXPECT_EQ(choice->stringValue(), QStringLiteral("b"));
    EXPECT_TRUE(choice->isListChoice());

    // One step for each of the seven objects, however many properties it was given.
    EXPECT_EQ(undoSteps(scripted.undo()), 7);
    EXPECT_TRUE(scripted.page(0)->annotations().isEmpty());
}

TEST(ObjectScriptingRemove, ObjectsLeaveTheirPageUndoablyAndOnlyFromTheirOwnPage)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(2));
    scripted.run(QStringLiteral("var page = doc.pages[0]; var r = page.make('rectangle');"
                                "var n = page.make('note'); page.make('oval')"));
    ASSERT_EQ(scripted.run(QStringLiteral("page.shapes.length + page.annotations.length")).toInt(), 3);

    // The shape lies on the first page, so the second page must refuse to remove it, just as a
    // plain object that is no page object is refused below.
    EXPECT_TRUE(scripted.error(QStringLiteral("doc.pages[1].remove(page.shapes[0])")).startsWith("-10000"));
    EXPECT_TRUE(scripted.error(QStringLiteral("page.remove({})")).startsWith("-10000"));
    scripted.run(QStringLiteral("page.remove(page.rectangles[0])"));
    EXPECT_EQ(scripted.undo().undoActionName(), QStringLiteral("Remove shapes"));
    scripted.run(QStringLiteral("page.remove(page.notes[0])"));
    // The kinds that remain are followed directly by the number of annotations: "oval0" means one
    // oval and no note.
    EXPECT_EQ(scripted.run(QStringLiteral("page.shapes.map(s => s.kind).join() + page.annotations.length")).toString(),
              QStringLiteral("oval0"));
    // Calls the member functions in turn: both removals are undone, redone and undone again.
    // undoSteps() would not do here, as it would go on to undo the three makes that are still on
    // the stack.
    for (const auto &replay : {&UndoManager::undo, &UndoManager::undo, &UndoManager::redo, &UndoManager::redo,
                               &UndoManager::undo, &UndoManager::undo})
        (scripted.undo().*replay)();
    // The rectangle must come back below the oval, where it was before, and not on top.
    EXPECT_EQ(scripted.run(QStringLiteral("page.shapes.map(s => s.kind).join() + page.annotations.length")).toString(),
              QStringLiteral("rectangle,oval1"));
}

TEST(ObjectScriptingShapes, EveryCodeReadsBackAndEqualValuesRecordNoStep)
{
    const CodeRow rows[] = {
        {"strokeStyle", {"StNo", "BdSl", "StCp", "StSt", "StLs", "StTh", "StTn", "StLD", "StCt"}},
        {"fillBlendMode", {"nmBd", "mpBd", "dkBd", "ltBd", "clBd"}},
    };
    ScriptedDocument scripted(PDFFixtures::textPDF(1));
    scripted.run(QStringLiteral("var s = doc.pages[0].make('rectangle')"));
    // Without this the undo step from making the rectangle would make canUndo() true in the checks
    // below.
    scripted.undo().removeAllActions();
    for (const CodeRow &row : rows) {
        for (const QString &code : row.codes) {
            const QString property = QString::fromLatin1(row.property);
            // The first assignment may happen to equal the shape's present value, so whether it
            // records a step is not checked. The second one is surely equal and must record none.
            scripted.run(QStringLiteral("s.%1 = '%2'").arg(property, code));
            // Read through a new lookup of the shape instead of s, so the value must have reached
            // the document and not just the script object.
            EXPECT_EQ(scripted.run(QStringLiteral("doc.pages[0].shapes[0].%1").arg(property)).toString(), code);
            scripted.undo().removeAllActions();
            scripted.run(QStringLiteral("s.%1 = '%2'").arg(property, code));
            EXPECT_FALSE(scripted.undo().canUndo()) << row.property << " " << code.toStdString();
        }
    }
}

TEST(ObjectScriptingShapes, PropertiesChangeUndoablyAndEqualValuesRecordNoStep)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1));
    scripted.run(QStringLiteral("var page = doc.pages[0]; var s = page.make('polygon', {bounds: [0, 0, 50, 50]});"
                                "var t = page.make('textBox', {bounds: [0, 60, 50, 50], text: 'a'})"));
    scripted.undo().removeAllActions();
    // Some values are spelt out and others are assigned from their own getter. The latter must
    // survive the way out to script and back, for example a colour as text, and still compare
    // equal to what is stored.
    const QString same = QStringLiteral(
        "s.bounds = [0, 0, 50, 50]; s.rotation = 0; s.numberOfSides = 3; s.drawsFill = s.drawsFill;"
        "s.lineWidth = s.lineWidth; s.fillColor = s.fillColor; s.dashPattern = s.dashPattern; t.text = 'a'");
    scripted.run(same);
    EXPECT_FALSE(scripted.undo().canUndo());

    // Eight assignments in one script, each of which must be a step of its own.
    scripted.run(QStringLiteral("s.bounds = [5, 5, 20, 30]; s.rotation = 90; s.numberOfSides = 6; s.opacity = 0.5;"
                                "s.strokeColor = [0, 65535, 0]; s.dashPattern = [4, 2]; t.text = 'b'; t.fixedSize = false"));
    const auto polygon = std::dynamic_pointer_cast<OVPolygon>(scripted.page(0)->pageObjects().at(0));
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->bounds(), QRectF(5, 5, 20, 30));
    EXPECT_EQ(polygon->numberOfSides(), 6u);
    // Colour parts given as an array run from 0 to 65535, so [0, 65535, 0] is full green.
    EXPECT_EQ(polygon->strokeColor(), QColor(Qt::green));
    EXPECT_EQ(scripted.run(QStringLiteral("JSON.stringify(s.dashPattern) + s.rotation + t.text")).toString(),
              QStringLiteral("[4,2]90b"));
    EXPECT_EQ(undoSteps(scripted.undo()), 8);
    // The same polygon object is asked as before the undo: the change is taken back in place, and
    // the object is not replaced.
    EXPECT_EQ(polygon->bounds(), QRectF(0, 0, 50, 50));
    EXPECT_EQ(polygon->numberOfSides(), 3u);
    // The text is joined to the flag, so "atrue" means that the text is 'a' again and the box has
    // its fixed size back.
    EXPECT_EQ(scripted.run(QStringLiteral("t.text + t.fixedSize")).toString(), QStringLiteral("atrue"));
    EXPECT_TRUE(scripted.error(QStringLiteral("s.numberOfSides = 2")).startsWith("-10000"));
    for (const char *bad : {"s.bounds = 'here'", "s.bounds = [0, 0, 0, 10]", "t.bounds = [0, 0, 10, -1]"})
        EXPECT_TRUE(scripted.error(QLatin1String(bad)).startsWith("-10000")) << bad;
    // None of the refused bounds may have been stored in part.
    EXPECT_EQ(polygon->bounds(), QRectF(0, 0, 50, 50));
}

TEST(ObjectScriptingShapes, ALinesBoundsAreTheRectangleItsEndsSpanHoweverItWasMade)
{
    // Lines drawn with the tool, from where the drag began to where it
    // ended, in every direction; then bounds set to [200, 300, 30, 20].
    struct Row {
        QPointF start, end;
        QString read;
        QPointF startAfter, endAfter;
    };
    // Rows one and two span the same rectangle but run in opposite directions. New bounds keep the
    // direction: a line that began at the left and the higher y begins at (200, 320) and ends at
    // (230, 300). The flat line in the last row has no vertical direction to keep, so once it gets
    // a height it starts at the lower y, 300.
    const Row rows[] = {
        {{100, 700}, {160, 660}, "[100,660,60,40]", {200, 320}, {230, 300}},
        {{160, 660}, {100, 700}, "[100,660,60,40]", {230, 300}, {200, 320}},
        {{100, 660}, {160, 700}, "[100,660,60,40]", {200, 300}, {230, 320}},
        {{160, 700}, {100, 700}, "[100,700,60,0]", {230, 300}, {200, 320}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.read.toStdString());
        ScriptedDocument scripted(PDFFixtures::textPDF(1, QSizeF(612, 792)));
        // The line gets its ends through a rectangle alone, and the first two rows span the same
        // area, so that rectangle has to carry the direction of the drag as well.
        const auto line = std::make_shared<OVLine>(scripted.page(0).get(), OVLine::boundsForPoints(row.start, row.end));
        scripted.page(0)->addShape(line);
        scripted.run(QStringLiteral("var line = doc.pages[0].lines[0]"));
        EXPECT_EQ(scripted.run(QStringLiteral("JSON.stringify(line.bounds)")).toString(), row.read);
        scripted.run(QStringLiteral("line.bounds = line.bounds"));
        // The stack was not cleared after addShape(), so this holds two things: adding the line
        // from C++ records no step, and neither does assigning the bounds that were just read.
        EXPECT_FALSE(scripted.undo().canUndo());
        scripted.run(QStringLiteral("line.bounds = [200, 300, 30, 20]"));
        EXPECT_EQ(line->startPoint(), row.startAfter);
        EXPECT_EQ(line->endPoint(), row.endAfter);
        EXPECT_EQ(undoSteps(scripted.undo()), 1);
        // Undo must restore the two ends in their order, not merely the rectangle that they span.
        EXPECT_EQ(line->startPoint(), row.start);
        EXPECT_EQ(line->endPoint(), row.end);
    }

    // A line made by a script runs from the bounds' corner to the opposite
    // one, and reads back the bounds it was given; it may be flat, but not a
    // point, nor may another shape be flat.
    ScriptedDocument scripted(PDFFixtures::textPDF(1, QSizeF(612, 792)));
    scripted.run(QStringLiteral("var page = doc.pages[0]; page.make('line', {bounds: [100, 100, 60, 40]});"
                                "page.make('line', {bounds: [300, 500, 80, 0]})"));
    const auto made = std::dynamic_pointer_cast<OVLine>(scripted.page(0)->pageObjects().at(0));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->startPoint(), QPointF(100, 100));
    // The end is the corner plus the size: 100 + 60 = 160 and 100 + 40 = 140.
    EXPECT_EQ(made->endPoint(), QPointF(160, 140));
    EXPECT_EQ(scripted.run(QStringLiteral("JSON.stringify(page.lines.map(l => l.bounds))")).toString(),
              QStringLiteral("[[100,100,60,40],[300,500,80,0]]"));
    for (const char *bad : {"page.make('line', {bounds: [0, 0, 0, 0]})", "page.make('line', {bounds: [0, 0, 10, -5]})",
                            "page.make('rectangle', {bounds: [0, 0, 10, 0]})", "page.lines[0].bounds = [0, 0, 0, 0]"})
        EXPECT_TRUE(scripted.error(QLatin1String(bad)).startsWith("-10000")) << bad;
    // The refused makes added nothing, so the two lines are still all there is.
    EXPECT_EQ(scripted.page(0)->pageObjects().size(), 2);
}

TEST(ObjectScriptingAnnotations, EveryCodeOfEachKindReadsBackAndEqualValuesRecordNoStep)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1));
    const auto page = scripted.page(0);
    // The annotations are added from C++, which lets the test start from ones whose properties no
    // script has set.
    page->addAnnotation(std::make_shared<PDFAnnotationText>(QRectF(0, 0, 20, 20)));
    page->addAnnotation(std::make_shared<PDFAnnotationLine>(QRectF(0, 30, 20, 20)));
    page->addAnnotation(std::make_shared<PDFAnnotationButtonWidget>(QRectF(0, 60, 20, 20)));
    // The kind is the one annotations report, so the line is found as 'line' here although make()
    // knows it as 'lineAnnotation'.
    const struct {
        const char *kind;
        CodeRow row;
    } rows[] = {
        {"text", {"iconType", {"CmIc", "KyIc", "NtIc", "HlIc", "NPIc", "PgIc", "InIc"}}},
        {"line", {"startLineShape", {"none", "Sqr ", "Crcl", "Dmnd", "OArr", "CArr"}}},
        {"line", {"endLineShape", {"none", "Sqr ", "Crcl", "Dmnd", "OArr", "CArr"}}},
        {"buttonWidget", {"controlType", {"ChBx", "RdBt", "PsBt"}}},
        {"text", {"borderStyle", {"BdSl", "BdDs", "BdBv", "BdIs", "BdUl"}}},
        {"line", {"actionType", {"GoTo", "RGTo", "URLT", "Namd", "RstF"}}},
    };
    for (const auto &[kind, row] : rows) {
        // The expression finds the annotation again at each use, so that setting and reading do
        // not share a script object kept in a variable.
        const QString object = QStringLiteral("doc.pages[0].annotations.filter(a => a.kind == '%1')[0]")
                                   .arg(QLatin1String(kind));
        for (const QString &code : row.codes) {
            const QString set = QStringLiteral("%1.%2 = '%3'").arg(object, QLatin1String(row.property), code);
            scripted.run(set);
            EXPECT_EQ(scripted.run(QStringLiteral("%1.%2").arg(object, QLatin1String(row.property))).toString(), code);
            scripted.undo().removeAllActions();
            scripted.run(set);
            EXPECT_FALSE(scripted.undo().canUndo()) << row.property << " " << code.toStdString();
        }
    }
    // Each list holds just the annotations of its own kind; with no square on the page, squares is
    // empty and not an error.
    EXPECT_EQ(scripted.run(QStringLiteral("var p = doc.pages[0]; [p.notes.length, p.lineAnnotations.length,"
                                          " p.buttonWidgets.length, p.squares.length].join()"))
                  .toString(),
              QStringLiteral("1,1,1,0"));
    // A property of another kind reads null and cannot be set.
    EXPECT_TRUE(scripted.run(QStringLiteral("doc.pages[0].notes[0].controlType === null")).toBool());
    EXPECT_TRUE(scripted.error(QStringLiteral("doc.pages[0].notes[0].startLineShape = 'Crcl'")).startsWith("-10000"));
    // Setting an unknown code on an existing note raises no error, unlike giving the same code to
    // make(), which is refused.
    EXPECT_TRUE(scripted.error(QStringLiteral("doc.pages[0].notes[0].iconType = 'XXXX'")).isEmpty());
}

TEST(ObjectScriptingAnnotations, ChangesAreUndoableIncludingBordersAndActions)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(2));
    scripted.run(QStringLiteral("var l = doc.pages[0].make('link', {bounds: [0, 0, 50, 20], url: 'https://a.org/'})"));
    scripted.undo().removeAllActions();
    const QString state = QStringLiteral("[l.contents, l.shouldPrint, l.lineWidth, JSON.stringify(l.bounds),"
                                         " l.actionUrl].join('|')");
    const QString before = scripted.run(state).toString();
    // Takes the text from the fourth field on, which is the bounds and the url. The first three
    // are defaults, so they are not compared with fixed values but only with themselves after the
    // undo.
    EXPECT_EQ(before.section(QLatin1Char('|'), 3), QStringLiteral("[0,0,50,20]|https://a.org/"));
    scripted.run(QStringLiteral("l.contents = 'x'; l.color = 'red'; l.shouldPrint = false; l.lineWidth = 4;"
                                "l.bounds = [1, 2, 30, 40]; l.actionUrl = 'https://b.org/'"));
    EXPECT_EQ(scripted.run(QStringLiteral("[l.contents, l.color, l.shouldPrint, l.lineWidth, JSON.stringify(l.bounds),"
                                          " l.actionUrl].join('|')"))
                  .toString(),
              QStringLiteral("x|#ffff0000|false|4|[1,2,30,40]|https://b.org/"));
    // One step for each of the six assignments above.
    EXPECT_EQ(undoSteps(scripted.undo()), 6);
    EXPECT_EQ(scripted.run(state).toString(), before);

    // actionPageIndex counts from 1: 2 is the last page of this document. actionPage, tested
    // further down, counts from 0.
    scripted.run(QStringLiteral("l.actionType = 'GoTo'; l.actionPageIndex = 2"));
    EXPECT_EQ(scripted.run(QStringLiteral("l.actionType + l.actionPageIndex")).toString(), QStringLiteral("GoTo2"));
    // The two steps above are dropped, so canUndo() below can show that the refused values
    // recorded nothing.
    scripted.undo().removeAllActions();
    EXPECT_TRUE(scripted.error(QStringLiteral("l.actionPageIndex = 9")).startsWith("-10000"));
    EXPECT_TRUE(scripted.error(QStringLiteral("l.bounds = [0, 0, 0, 0]")).startsWith("-10000"));
    EXPECT_FALSE(scripted.undo().canUndo());
    EXPECT_EQ(scripted.run(QStringLiteral("l.actionPageIndex")).toInt(), 2);
}

TEST(ObjectScriptingStale, ObjectsKeptAfterTheirDocumentClosedReadButChangeNothing)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1));
    scripted.run(QStringLiteral("var s = doc.pages[0].make('rectangle', {lineWidth: 2});"
                                "var n = doc.pages[0].make('note', {contents: 'a'})"));
    // The globals s and n keep their script objects reachable, so those two survive the collection
    // and are the ones that outlive the document.
    scripted.host.engine().collectGarbage();
    scripted.document.reset();
    // The assignments run without throwing, or the last expression would not be reached, and have
    // no effect: the width is still 2 and the contents are still 'a', joined as "2a".
    EXPECT_EQ(scripted.run(QStringLiteral("s.lineWidth = 5; n.contents = 'b'; s.lineWidth + n.contents")).toString(),
              QStringLiteral("2a"));
}

// Each row sets one property of an object the fixture made and reads it back;
// the change is one undo step, which restores what the property read before.
TEST(ObjectScriptingProperties, WatermarkAnnotationAndTextBoxPropertiesSetReadBackAndUndo)
{
    struct Row {
        // An expression for the object, evaluated anew for each row and stored in the global o,
        // which the two scripts below use.
        const char *object;
        const char *assign; // sets the property of `o`
        const char *read;   // reads it back from `o`
        const char *expected;
    };
    // The links are told apart by position: 0 is a go-to, 1 a remote go-to and 2 a named action,
    // as made in the setup below. actionPage takes either a page object or a number counted from
    // 0.
    const Row rows[] = {
        {"doc.watermarks[0]", "o.fixedSize = [200, 80]", "JSON.stringify(o.fixedSize)", "[200,80]"},
        {"doc.watermarks[0]", "o.originalSize = [20, 8]", "JSON.stringify(o.originalSize)", "[20,8]"},
        {"doc.watermarks[0]", "o.leftGutter = 12", "o.leftGutter", "12"},
        {"doc.watermarks[0]", "o.topGutter = 13", "o.topGutter", "13"},
        {"doc.watermarks[0]", "o.rightGutter = 14", "o.rightGutter", "14"},
        {"doc.watermarks[0]", "o.bottomGutter = 15", "o.bottomGutter", "15"},
        {"doc.pages[0].squares[0]", "o.interiorColor = 'blue'", "o.interiorColor", "#ff0000ff"},
        {"doc.pages[0].circles[0]", "o.interiorColor = [65535, 0, 0]", "o.interiorColor", "#ffff0000"},
        {"doc.pages[0].lineAnnotations[0]", "o.interiorColor = '#00ff00'", "o.interiorColor", "#ff00ff00"},
        {"doc.pages[0].squares[0]", "o.dashPattern = [3, 2]", "JSON.stringify(o.dashPattern)", "[3,2]"},
        {"doc.pages[0].squares[0]", "o.horizontalCornerRadius = 4", "o.horizontalCornerRadius", "4"},
        {"doc.pages[0].squares[0]", "o.verticalCornerRadius = 5", "o.verticalCornerRadius", "5"},
        {"doc.pages[0].links[0]", "o.actionPage = doc.pages[2]", "o.actionPage.index", "2"},
        {"doc.pages[0].links[0]", "o.actionPage = 1", "o.actionPage.index", "1"},
        {"doc.pages[0].links[0]", "o.actionPoint = [30, 40]", "JSON.stringify(o.actionPoint)", "[30,40]"},
        {"doc.pages[0].links[1]", "o.actionPoint = [7, 8]", "JSON.stringify(o.actionPoint)", "[7,8]"},
        {"doc.pages[0].links[2]", "o.actionName = 'lstP'", "o.actionName", "lstP"},
        {"doc.pages[0].textBoxes[0]", "o.alignment = 'Cent'", "o.alignment", "Cent"},
        {"doc.pages[0].textBoxes[0]", "o.alignment = 'Just'", "o.alignment", "Just"},
        {"doc.pages[0].textBoxes[0]", "o.lineSpacing = 6", "o.lineSpacing", "6"},
    };
    ScriptedDocument scripted(PDFFixtures::textPDF(3));
    // The doubled backslash reaches the script as \n, so the text box gets two paragraphs, which
    // the checks after the loop need. The text box is also made last, as it is looked up there as
    // the last page object.
    scripted.run(QStringLiteral(
        "var page = doc.pages[0]; doc.make('watermark', {name: 'Draft'});"
        "page.make('square'); page.make('circle'); page.make('lineAnnotation');"
        "var goTo = page.make('link', {url: 'https://a.org/'}); goTo.actionType = 'GoTo';"
        "var remote = page.make('link', {url: 'https://a.org/'}); remote.actionType = 'RGTo';"
        "var named = page.make('link', {url: 'https://a.org/'}); named.actionType = 'Namd'; named.actionName = 'nxtP';"
        "page.make('textBox', {text: 'Two\\nparagraphs', bounds: [10, 10, 200, 60]}); undefined"));
    for (const Row &row : rows) {
        scripted.undo().removeAllActions();
        // With var the name can be declared again in each round; let would be an error the second
        // time.
        scripted.run(QStringLiteral("var o = %1").arg(QLatin1String(row.object)));
        const QString read = QLatin1String(row.read);
        // Taken before the change, so the value after the undo is compared with what this object
        // really held and no default has to be written down.
        const QString before = scripted.run(read).toString();
        const QString error = scripted.error(QLatin1String(row.assign));
        EXPECT_TRUE(error.isEmpty()) << row.assign << " -> " << error.toStdString();
        EXPECT_EQ(scripted.run(read).toString(), QLatin1String(row.expected)) << row.assign;
        EXPECT_EQ(undoSteps(scripted.undo()), 1) << row.assign;
        EXPECT_EQ(scripted.run(read).toString(), before) << row.assign;
    }
    // Paragraph settings reach every paragraph; the plain text stays.
    scripted.run(QStringLiteral("var box = page.textBoxes[0]; box.alignment = 'Rigt'"));
    // This runs after the loop has undone its changes, so the alignment in the last paragraph
    // comes from the one assignment just above.
    const auto box = std::dynamic_pointer_cast<OVTextBox>(scripted.page(0)->pageObjects().last());
    ASSERT_TRUE(box);
    ASSERT_EQ(box->text().blockCount(), 2);
    // An alignment can hold vertical flags too, so these are masked out. The last paragraph is the
    // one checked because a setter that stopped at the first would leave it as it was.
    EXPECT_EQ((box->text().lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask).toInt(), int(Qt::AlignRight));
    // An unknown code neither throws nor keeps 'Rigt' here: the alignment falls back to 'Natl'.
    EXPECT_EQ(scripted.run(QStringLiteral("box.alignment = 'XXXX'; box.alignment")).toString(), QStringLiteral("Natl"));
    EXPECT_TRUE(scripted.run(QStringLiteral("box.richText")).toString().contains(QStringLiteral("paragraphs")));
    EXPECT_EQ(scripted.run(QStringLiteral("doc.watermarks[0].sourcePath")).toString(), QString());
}

// Links and outline items alike: a remote go-to's coordinate that the action
// leaves unspecified reads 0, and a 0 given leaves it unspecified, so the other
// file is not opened scrolled to its page's bottom or left edge; an address
// without a scheme is a file's path.
TEST(ObjectScriptingProperties, RemoteGoToPointsAndAddressesReadAndStoreAsScriptsMeanThem)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(2));
    scripted.run(QStringLiteral("var link = doc.pages[0].make('link', {url: 'https://a.org/'});"
                                "link.actionType = 'RGTo';"
                                "var item = doc.make('outline', {label: 'Far', actionType: 'RGTo'})"));
    // Both lambdas look the action up at each call, as a setter may put a new action in place of
    // the old one. They take the last annotation and the first outline item, which is why they
    // find the newly made link and item at the end of the test.
    const auto linkAction = [&] { return scripted.page(0)->annotations().last()->mouseUpAction(); };
    const auto itemAction = [&] { return scripted.document->masterPDFDocument().outlineRoot()->childAtIndex(0)->action(); };
    const auto remote = [](const std::shared_ptr<PDFAction> &action) {
        return std::dynamic_pointer_cast<PDFActionRemoteGoTo>(action);
    };
    // Marks a coordinate that the action leaves open, which is different from a stored 0.
    const double unspecified = kPDFDestinationUnspecifiedValue;
    const struct {
        const char *object;
        std::function<std::shared_ptr<PDFAction>()> action;
    } rows[] = {{"link", linkAction}, {"item", itemAction}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.object);
        const auto run = [&](const char *script) {
            // Puts the row's object in place of each "o." in the script. That goes for text within
            // quotes too: a file called photo.pdf would turn into photlink.pdf, so the scripts
            // below must not contain such names.
            return scripted.run(QString::fromLatin1(script).replace(QLatin1String("o."), QLatin1String(row.object) + QLatin1Char('.')))
                .toString();
        };
        EXPECT_EQ(run("JSON.stringify(o.actionPoint)"), QStringLiteral("[0,0]"));
        run("o.actionPoint = [0, 700]");
        ASSERT_TRUE(remote(row.action()));
        // The 0 for x is stored as unspecified while 700 is kept, and the next check shows that x
        // still reads as 0 in script.
        EXPECT_EQ(remote(row.action())->point(), QPointF(unspecified, 700));
        EXPECT_EQ(run("JSON.stringify(o.actionPoint)"), QStringLiteral("[0,700]"));

        // The address has no scheme, so it is taken as a path on disk. The space in it is read
        // back percent-encoded.
        run("o.actionUrl = '/tmp/other file.pdf'");
        EXPECT_EQ(remote(row.action())->URL(), QUrl::fromLocalFile(QStringLiteral("/tmp/other file.pdf")));
        EXPECT_EQ(run("o.actionUrl"), QStringLiteral("file:///tmp/other%20file.pdf"));
        run("o.actionUrl = 'https://example.org/a.pdf'");
        EXPECT_EQ(remote(row.action())->URL(), QUrl(QStringLiteral("https://example.org/a.pdf")));

        // The action is no longer a remote one after the change of type, so remote() would give
        // null, and the result is read through the script alone.
        run("o.actionType = 'URLT'; o.actionUrl = '/tmp/notes.txt'");
        EXPECT_EQ(run("o.actionUrl"), QStringLiteral("file:///tmp/notes.txt"));
    }

    // Made with a 0 coordinate, the same.
    scripted.run(QStringLiteral("doc.pages[0].make('link', {url: 'file:///tmp/a.pdf',"
                                " remoteDestination: {pageIndex: 2, targetPoint: [0, 500]}});"
                                "doc.make('outline', {label: 'Made', actionType: 'RGTo', actionPoint: [36, 0]}, 0)"));
    ASSERT_TRUE(remote(linkAction()) && remote(itemAction()));
    EXPECT_EQ(remote(linkAction())->point(), QPointF(unspecified, 500));
    // Here y is the 0 that becomes unspecified; the row for the link covers x.
    EXPECT_EQ(remote(itemAction())->point(), QPointF(36, unspecified));
}

TEST(ObjectScriptingProperties, ActionPropertiesOfAnotherActionAreErrorsThatChangeNothing)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(2));
    scripted.run(QStringLiteral("var l = doc.pages[0].make('link', {url: 'https://a.org/'});"
                                "var s = doc.pages[0].make('stamp')"));
    scripted.undo().removeAllActions();
    // The rows run in order on the same link. It starts with a url action, which has no page,
    // point or name, so the first six fail on that. The next two change the type first and fail on
    // the second statement, so their type changes remain. Moving them up would change what the
    // others report.
    const struct {
        const char *script;
        const char *error;
    } rows[] = {
        {"l.actionPage", "Attempt to request the action page of an object that has no action page property."},
        {"l.actionPage = 0", "Attempt to set the action page of an object that has no action page property."},
        {"l.actionPoint", "Attempt to request the action point of an object that has no action point property."},
        {"l.actionPoint = [1, 2]", "Attempt to set the action point of an object that has no action point property."},
        {"l.actionName", "Attempt to request the action name of an object that is not a named action."},
        {"l.actionName = 'nxtP'", "Attempt to set the action name of an object that is not a named action."},
        {"l.actionType = 'Namd'; l.actionName = 'XXXX'", "There is no named action by this name."},
        {"l.actionType = 'GoTo'; l.actionPage = 7", "There is no page with this index."},
        {"s.interiorColor = 'red'", "This property does not apply to a stamp annotation."},
    };
    for (const auto &row : rows) {
        // The whole message is compared here, not just its prefix, so a new wording has to be
        // entered in the table.
        EXPECT_EQ(scripted.error(QLatin1String(row.script)), QStringLiteral("-10000: ") + QLatin1String(row.error))
            << row.script;
    }
    // The last change of type that went through was to 'GoTo', and the page refused after it did
    // not take that back.
    EXPECT_EQ(scripted.run(QStringLiteral("l.actionType")).toString(), QStringLiteral("GoTo"));
    EXPECT_EQ(undoSteps(scripted.undo()), 2); // the two changes of action type
}

// A new drawing object starts with what the user last gave any object; what
// the script gives wins.
TEST(ObjectScriptingMake, NewShapesTakeTheLastUsedDrawingAttributes)
{
    ScriptedDocument scripted(PDFFixtures::textPDF(1));
    // A reference, so the values set here are the document's own and are in place before the
    // shapes are made.
    OVLastUsedDrawingAttributes &last = scripted.document->lastUsedDrawingAttributes();
    last.lastFillColor = QColor(Qt::red);
    last.lastStrokeColor = QColor(Qt::blue);
    last.lastDrawsFillState = true;
    last.lastLineWidth = 3;
    last.lastOpacity = 0.5f;
    last.lastHorizontalCornerRadius = 4;
    last.lastNumberOfPolygonSides = 6;
    last.lastTextColor = QColor(Qt::green);
    scripted.run(QStringLiteral(
        "var page = doc.pages[0]; var r = page.make('rectangle'); var g = page.make('rectangle', {lineWidth: 1});"
        "var p = page.make('polygon'); var t = page.make('textBox', {text: 'Hi', bounds: [0, 0, 100, 30]})"));
    // The first rectangle shows the last used values; the second was given a width of 1, which
    // wins over the 3 set above.
    EXPECT_EQ(scripted.run(QStringLiteral("[r.fillColor, r.strokeColor, r.drawsFill, r.lineWidth, r.opacity,"
                                          " r.horizontalCornerRadius, g.lineWidth, p.numberOfSides].join('|')"))
                  .toString(),
              QStringLiteral("#ffff0000|#ff0000ff|true|3|0.5|4|1|6"));
    const auto box = std::dynamic_pointer_cast<OVTextBox>(scripted.page(0)->pageObjects().last());
    ASSERT_TRUE(box);
    // The colour belongs to the characters, so it is read from the first fragment of the text. An
    // empty block has no fragment, which is why the box was made with 'Hi'.
    EXPECT_EQ(QTextCursor(&box->text()).block().begin().fragment().charFormat().foreground().color(),
              QColor(Qt::green));
    // The opacity of 0.5 set above reaches the rectangle but not the text box, which stays at 0.
    EXPECT_EQ(box->opacity(), 0.0f) << "a text box keeps its backing";
}

TEST(ObjectScriptingSheets, SheetSidesShowTheSlotsOfTheImposedDocument)
{
    TestDefaults defaults;
    FakeImposer imposer;
    auto booklet = grid(QStringLiteral("Booklet"), 1, 2);
    // The sequences give the order for a single sheet with four pages. As more sheets are nested,
    // the numbers shift with the total.
    booklet->setPageSequenceFrontSide({4, 1});
    booklet->setPageSequenceBackSide({2, 3});
    booklet->setFlag(OVImpositionFlag::flipsEvenColumns, true);
    booklet->settings.suggestedSheetsPerSignature = 0;
    imposer.templates = {booklet};
    PDFOrvelDocument document(defaults.defaults, &imposer);
    document.setMasterPDFDocument(PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::textPDF(6)));
    // Declared after the document, so it is destroyed first; the script object it holds points to
    // the document and must not outlive it.
    ScriptHost host{[](const QString &) {}};
    host.setGlobal(QStringLiteral("doc"), host.engine().newQObject(new PDFOrvelDocumentScriptObject(&document)));
    const QString describe = QStringLiteral(
        "doc.sheetSides.map(s => s.label + (s.backSide ? ' back' : '') + ': ' + s.slots.map("
        "t => (t.page ? t.page.index : '-') + (t.flipped ? 'f' : '') + '@' + t.row + ',' + t.column).join(' '))"
        ".join('; ')");
    // No sheet side exists before an imposition mode is set, so the list is empty and the joined
    // text is too.
    EXPECT_EQ(host.evaluate(describe).toString(), QString());
    ASSERT_TRUE(document.setImpositionMode(1));
    // Six pages fill two sheets of four slots, so they are laid out as eight. Counted from 1, the
    // sides are 8 1, 2 7, 6 3 and 4 5; the script counts from 0 and shows the absent pages 7 and 8
    // as '-'. Flipping even columns affects the second one, which has index 1, and an empty slot
    // there is flipped as well.
    EXPECT_EQ(host.evaluate(describe).toString(),
              QStringLiteral("Sheet side: 1: -@0,0 0f@0,1; Sheet side: 2 back: 1@0,0 -f@0,1; "
                             "Sheet side: 3: 5@0,0 2f@0,1; Sheet side: 4 back: 3@0,0 4f@0,1"));
    EXPECT_TRUE(host.evaluate(QStringLiteral("doc.sheetSides[0].slots[1].bounds.length == 4")).toBool());
}

TEST(ObjectScriptingSheets, SlotSettersPlaceThePageAgainAndTheMarksFollow)
{
    TestDefaults defaults;
    FakeImposer imposer;
    auto twoUp = grid(QStringLiteral("2-up"), 1, 2, 0);
    twoUp->setPageSequenceFrontSide({1, 2});
    // Two columns on a sheet of 600 by 400 give slots of 300 by 400, so the second one starts at x
    // = 300.
    twoUp->settings.sheetSize = QSizeF(600, 400);
    twoUp->setFlag(OVImpositionFlag::drawsTrimMarks, true);
    twoUp->setFlag(OVImpositionFlag::basesMarksOnSlotBounds, true);
    imposer.templates = {twoUp};
    PDFOrvelDocument document(defaults.defaults, &imposer);
    document.setMasterPDFDocument(PDFDocument::makeWithData<OVPDFDocument>(PDFFixtures::textPDF(2, QSizeF(600, 600))));
    document.storeFlag(OVPersistentFlag::SheetOrientation, 1); // landscape
    ASSERT_TRUE(document.setImpositionMode(1));
    ScriptHost host{[](const QString &) {}};
    host.setGlobal(QStringLiteral("doc"), host.engine().newQObject(new PDFOrvelDocumentScriptObject(&document)));
    host.evaluate(QStringLiteral("var s = doc.sheetSides[0].slots[1]"));
    // Fetches the side at each call, because imposing again can replace it.
    const auto side = [&document] { return document.imposedDocument()->sheetSideAtIndex(0); };
    // Sends the page's own rectangle through the slot's transform, which gives the place on the
    // sheet where the page is drawn.
    const auto placed = [&side] {
        const OVSheetSideSlot &slot = side()->sheetSlots()[1];
        return slot.pageTransform.mapRect(QRectF(0, 0, 600, 600));
    };
    ASSERT_EQ(side()->sheetSlots()[1].bounds, QRectF(300, 0, 300, 400));
    // Held by value, so it keeps the marks as they were while the slot changes.
    const OVPrinterMarkElements marksBefore = side()->marks();

    // A 600 × 600 page in a 300 × 400 slot, fitted proportionally: half its
    // size, with 100 pt of height to spare.
    const struct {
        const char *script;
        QRectF page;
        const char *readBack;
    } cases[] = {
        {"s.contentFit = 'Cfpr'; s.slotPageAlignment = 'ACtr'", {300, 50, 300, 300}, "Cfpr ACtr"},
        {"s.slotPageAlignment = 'topL'", {300, 100, 300, 300}, "Cfpr topL"},
        {"s.slotPageAlignment = 'zzzz'; s.contentFit = 7", {300, 100, 300, 300}, "Cfpr topL"},
        {"s.creep = [5, 7]", {305, 93, 300, 300}, "Cfpr topL"},
        {"s.creep = [0, 0]; s.bounds = [0, 0, 150, 200]", {0, 50, 150, 150}, "Cfpr topL"},
        {"s.contentFit = 'manu'; s.contentScaling = [0.1, 0.2]", {0, 80, 60, 120}, "manu topL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.script);
        host.evaluate(QString::fromLatin1(c.script));
        const QRectF page = placed();
        // Compared with a tolerance, because scales such as 0.1 are not exact in binary.
        EXPECT_NEAR(page.x(), c.page.x(), 1e-3);
        EXPECT_NEAR(page.y(), c.page.y(), 1e-3);
        EXPECT_NEAR(page.width(), c.page.width(), 1e-3);
        EXPECT_NEAR(page.height(), c.page.height(), 1e-3);
        EXPECT_EQ(host.evaluate(QStringLiteral("s.contentFit + ' ' + s.slotPageAlignment")).toString(),
                  QLatin1String(c.readBack));
    }
    // The scales are kept in single precision, so 0.1 and 0.2 come back with the digits that this
    // leaves when they are widened to double.
    EXPECT_EQ(host.evaluate(QStringLiteral("s.bounds.join(' ') + ' ' + s.contentScaling.join(' ')")).toString(),
              QStringLiteral("0 0 150 200 0.10000000149011612 0.20000000298023224"));
    EXPECT_NE(side()->marks(), marksBefore) << "the trim marks are drawn round the slot where it now lies";

    host.evaluate(QStringLiteral("s.bounds = [1e30, 0, 1e30, 200]"));
    // The x and the width are each cut to 14400, while the height of 200 is within range and
    // stays.
    EXPECT_EQ(side()->sheetSlots()[1].bounds, QRectF(14400, 0, 14400, 200)) << "held to what a page can hold";

    // Laid out again, the sheets are the template's; the old slot is gone.
    document.imposedDocument()->imposeMaster();
    EXPECT_EQ(side()->sheetSlots()[1].bounds, QRectF(300, 0, 300, 400));
    // The script still holds the slot from before the sheets were laid out again. Setting its
    // bounds must neither throw nor reach the new slot that now has the same position.
    host.evaluate(QStringLiteral("s.bounds = [0, 0, 10, 10]"));
    EXPECT_EQ(side()->sheetSlots()[1].bounds, QRectF(300, 0, 300, 400));
}
