/*
 * Runs JavaScript against one PDF page and checks what the scripts did to its boxes, its text
 * selection and its highlights. ScriptedPage opens a document from bytes and publishes its first
 * page to the script engine as the global `page`. What a script changes goes through the host,
 * which records box calls, keeps the selection and applies the rest to the page itself. The tests
 * then compare two views of the same state: the value a script reads back, and the page or host as
 * C++ sees it.
 */
#include "support/PDFFixtures.h"
#include "support/TextPdfBuilder.h"

#include "foundation/OVNotFound.h"
#include "model/pages/OVPDFDocument.h"
#include "model/pages/OVPDFPage.h"
#include "model/pages/OVPDFPageScriptObject.h"
#include "model/pages/OVPageScriptingHost.h"
#include "platform/core/UndoManager.h"
#include "platform/pdf/PDFAnnotation.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/scripting/ScriptHost.h"

#include <QJSEngine>

#include <gtest/gtest.h>

namespace {

// The document's side, done directly on the page.
class PageScriptingHostLog : public OVPageScriptingHost
{
public:
    UndoManager *undoManager() const override { return &undo; }
    std::shared_ptr<PDFSelection> currentSelection() const override { return selection; }
    void setCurrentSelection(const std::shared_ptr<PDFSelection> &newSelection) override { selection = newSelection; }
    void setBoundsForBoxOfPage(const QRectF &bounds, PDFDisplayBox box,
                               const std::shared_ptr<OVPDFPage> &page) override
    {
        // Recorded before the page sees it, so the list's size counts the calls and its last entry
        // is the rectangle exactly as the script object passed it.
        boxesSet.append(bounds);
        page->setBoundsForBox(bounds, box);
    }
    void setForcedDisplayBoxOfPage(int box, const std::shared_ptr<OVPDFPage> &page) override
    {
        // -1 arrives for "no forced box" and becomes OVNotFound, the value the page keeps for
        // that; other numbers pass unchanged.
        page->setForcedDisplayBox(box == -1 ? int(OVNotFound) : box);
    }
    void rotatePageBy(int degrees, const std::shared_ptr<OVPDFPage> &page) override
    {
        // The turn is relative: the degrees are added to the rotation the page already has.
        page->setRotation(page->rotation() + degrees);
    }
    void addAnnotationToPage(const std::shared_ptr<PDFAnnotation> &annotation,
                             const std::shared_ptr<OVPDFPage> &page) override
    {
        page->addAnnotation(annotation);
    }
    // The object queries answer with empty arrays and makeObject with null, so these tests cover
    // boxes, selection and markup but no script objects for shapes or annotations.
    QJSValue shapeObjects(QJSEngine &engine, const std::shared_ptr<OVPDFPage> &, const QString &) const override
    {
        return engine.newArray();
    }
    QJSValue annotationObjects(QJSEngine &engine, const std::shared_ptr<OVPDFPage> &, const QString &) const override
    {
        return engine.newArray();
    }
    QJSValue makeObject(QJSEngine &, const QString &, const QJSValue &, const QJSValue &,
                        const std::shared_ptr<OVPDFPage> &) override
    {
        return QJSValue(QJSValue::NullValue);
    }
    bool removeObject(const QJSValue &, const std::shared_ptr<OVPDFPage> &) override { return false; }

    // Mutable because undoManager() is const and still hands out a non-const pointer to it.
    mutable UndoManager undo;
    std::shared_ptr<PDFSelection> selection;
    QList<QRectF> boxesSet;
};

// `page` is the first page of pdf as scripts see it.
class ScriptedPage
{
public:
    // The wrapper object is created without a parent here, and the engine's newQObject makes it
    // reachable from scripts. It shares the host with this class, so a test can inspect what a
    // script left there.
    explicit ScriptedPage(const QByteArray &pdf)
        : document(PDFDocument::makeWithData<OVPDFDocument>(pdf)), host(std::make_shared<PageScriptingHostLog>())
    {
        EXPECT_TRUE(document);
        scripts.setGlobal(QStringLiteral("page"), scripts.engine().newQObject(
                                                      new OVPDFPageScriptObject(document->orvelPageAtIndex(0), host)));
    }

    QJSValue run(const QString &script)
    {
        // A script fails the test either by throwing or by returning an error object. Scripts that
        // are expected to fail must therefore call scripts.evaluate directly.
        bool threw = false;
        const QJSValue result = scripts.evaluate(script, QString(), &threw);
        EXPECT_FALSE(threw || result.isError()) << script.toStdString() << ": " << result.toString().toStdString();
        return result;
    }
    // Turning the value into JSON lets a whole array be compared as one string without spaces,
    // such as [36,36,36,36].
    QString json(const QString &expression) { return run(QStringLiteral("JSON.stringify(%1)").arg(expression)).toString(); }
    std::shared_ptr<OVPDFPage> page() const { return document->orvelPageAtIndex(0); }
    QList<PDFTextRange> selectedRanges() const
    {
        // No selection at all and a selection with nothing on this page both give an empty list; a
        // test that must tell them apart looks at host->selection.
        return host->selection ? host->selection->rangesOnPage(page().get()) : QList<PDFTextRange> {};
    }

    // Members are destroyed in reverse order, so the script engine goes first, while the host and
    // the document its objects use still exist.
    std::unique_ptr<OVPDFDocument> document;
    std::shared_ptr<PageScriptingHostLog> host;
    ScriptHost scripts{[](const QString &) {}};
};

// A letter page whose media box lies at origin.
QByteArray letterPageAt(const QPointF &origin)
{
    // A PDF box is written as two corners, not as a size: origin (100, -50) gives "100 -50 712
    // 742".
    const QByteArray box = QByteArray::number(int(origin.x())) + ' ' + QByteArray::number(int(origin.y())) + ' '
        + QByteArray::number(int(origin.x()) + 612) + ' ' + QByteArray::number(int(origin.y()) + 792);
    return PDFFixtures::rawPDF({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [" + box + "] >>"});
}

TEST(PageScriptingBoxes, SecondaryBoxesTravelAsInsetsFromTheMediaBoxWhereverItLies)
{
    for (const QPointF origin : {QPointF(0, 0), QPointF(100, -50)}) {
        SCOPED_TRACE(origin.x());
        ScriptedPage scripted(letterPageAt(origin));
        // The PDF names no crop box, so it defaults to the media box and its insets are zero.
        EXPECT_EQ(scripted.json(QStringLiteral("page.cropBox")), QStringLiteral("[0,0,0,0]"));
        // Unlike the other boxes, the media box reads as x, y, width and height.
        EXPECT_EQ(scripted.json(QStringLiteral("page.mediaBox")),
                  QStringLiteral("[%1,%2,612,792]").arg(origin.x()).arg(origin.y()));

        scripted.run(QStringLiteral("page.cropBox = [36, 36, 36, 36]"));
        // 36 off each side leaves 612 - 72 = 540 by 792 - 72 = 720. With the origin at (100, -50)
        // the box starts at (136, -14).
        EXPECT_EQ(scripted.page()->boundsForBox(PDFDisplayBox::Crop), QRectF(origin + QPointF(36, 36), QSizeF(540, 720)));
        EXPECT_EQ(scripted.json(QStringLiteral("page.cropBox")), QStringLiteral("[36,36,36,36]"));
        // A trim box equal to the crop box reads as zeros; one inside it as insets.
        EXPECT_EQ(scripted.json(QStringLiteral("page.trimBox")), QStringLiteral("[0,0,0,0]"));
        // Four different insets, so that two swapped sides would show.
        scripted.run(QStringLiteral("page.trimBox = [40, 50, 60, 70]"));
        EXPECT_EQ(scripted.json(QStringLiteral("page.trimBox")), QStringLiteral("[40,50,60,70]"));

        // Equal values change nothing; all zeros is passed on as the zero rectangle.
        const int calls = int(scripted.host->boxesSet.size());
        scripted.run(QStringLiteral("page.cropBox = [36, 36, 36, 36]; page.mediaBox = page.mediaBox"));
        EXPECT_EQ(scripted.host->boxesSet.size(), calls);
        scripted.run(QStringLiteral("page.cropBox = [0, 0, 0, 0]"));
        EXPECT_EQ(scripted.host->boxesSet.last(), QRectF());
    }
}

TEST(PageScriptingBoxes, ForcedDisplayBoxCodes)
{
    ScriptedPage scripted(letterPageAt({}));
    // Each code is tried in both directions: the script sets it, the page must hold the number,
    // and the script must read the same code again.
    const std::pair<int, const char *> codes[] = {{0, "Embx"}, {1, "Ecbx"}, {2, "Ebbx"}, {3, "Etbx"}, {4, "Eabx"}};
    for (const auto &[box, code] : codes) {
        scripted.run(QStringLiteral("page.forcedDisplayBox = '%1'").arg(QLatin1String(code)));
        EXPECT_EQ(scripted.page()->forcedDisplayBox(), box);
        EXPECT_EQ(scripted.run(QStringLiteral("page.forcedDisplayBox")).toString(), QLatin1String(code));
    }
    for (const char *code : {"none", "XXXX"}) {
        // Starting from a forced box makes the reset visible. An unknown code clears it just as
        // "none" does.
        scripted.page()->setForcedDisplayBox(2);
        scripted.run(QStringLiteral("page.forcedDisplayBox = '%1'").arg(QLatin1String(code)));
        EXPECT_EQ(scripted.page()->forcedDisplayBox(), int(OVNotFound));
        EXPECT_EQ(scripted.run(QStringLiteral("page.forcedDisplayBox")).toString(), QStringLiteral("none"));
    }
}

QByteArray threeLines()
{
    return TextPdfBuilder::build({TextPdfBuilder::pageOfLines(
        {QStringLiteral("abab cd"), QStringLiteral("one two"), QStringLiteral("ab three")})});
}

TEST(PageScriptingSelectText, ByCharactersWordsAndLines)
{
    ScriptedPage scripted(threeLines());
    const QString text = scripted.page()->string();
    ASSERT_TRUE(text.startsWith(QLatin1String("abab cd"))) << text.toStdString();
    const int length = int(text.size());
    // Offsets are searched for in the extracted text, so the test need not know which characters
    // separate the lines.
    const int second = int(text.indexOf(QLatin1String("one")));
    const int third = int(text.indexOf(QLatin1String("ab three")));
    const int lastEnd = int(text.indexOf(QLatin1String("three"))) + 5;
    // Scripts count from 1 and include the end; ranges hold a start from 0 and a length. Character
    // 5 to 5 is thus {4, 1}. Words are counted across lines: "one" and "two" are words 3 and 4,
    // seven characters together.
    const struct {
        const char *arguments;
        QList<PDFTextRange> ranges;
    } cases[] = {
        {"{startCharacter: 1}", {{0, length}}},
        {"{startCharacter: 5, endCharacter: 5}", {{4, 1}}},
        {"{endCharacter: 3}", {{0, 3}}},
        {"{startWord: 3, endWord: 4}", {{second, 7}}},
        {"{endWord: 2}", {{0, 7}}},
        {"{startLine: 2}", {{second, 7}}},
        {"{startLine: 2, endLine: 3}", {{second, lastEnd - second}}},
        // The end of a line alone selects from the start of the text.
        {"{endLine: 1}", {{0, 7}}},
        // Every occurrence, even at the very start and right after another
        // (the selection joins ranges that touch).
        {"{occurrences: 'ab'}", {{0, 4}, {third, 2}}},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.arguments);
        EXPECT_TRUE(scripted.run(QStringLiteral("page.selectText(%1)").arg(QLatin1String(each.arguments))).toBool());
        EXPECT_EQ(scripted.selectedRanges(), each.ranges);
    }

    // An end before the start selects nothing, and it also clears the selection left by the last
    // case above.
    EXPECT_FALSE(scripted.run(QStringLiteral("page.selectText({startCharacter: 5, endCharacter: 4})")).toBool());
    EXPECT_EQ(scripted.host->selection, nullptr);
    // The search respects case: the text holds "ab" but no "AB".
    EXPECT_FALSE(scripted.run(QStringLiteral("page.selectText({occurrences: 'AB'})")).toBool());
}

TEST(PageScriptingSelectText, PositionsOutsideTheTextAreErrors)
{
    ScriptedPage scripted(threeLines());
    // A known selection is made first, to show that a failing call leaves it untouched.
    scripted.run(QStringLiteral("page.selectText({endCharacter: 2})"));
    for (const char *arguments : {"{startCharacter: 0}", "{startCharacter: 9999}", "{endWord: 99}", "{startLine: 4}"}) {
        SCOPED_TRACE(arguments);
        const QJSValue result = scripted.scripts.evaluate(QStringLiteral("page.selectText(%1)").arg(QLatin1String(arguments)));
        EXPECT_TRUE(result.isError());
        EXPECT_EQ(scripted.selectedRanges(), (QList<PDFTextRange> {{0, 2}}));
    }
}

TEST(PageScriptingMarkup, OneMarkupPerLineOfTheSelectionOnThisPage)
{
    ScriptedPage scripted(threeLines());
    EXPECT_EQ(scripted.run(QStringLiteral("page.highlight()")).toInt(), 0);
    // Starting inside the first line still gives that line its own markup, so three lines make
    // three.
    scripted.run(QStringLiteral("page.selectText({startCharacter: 2})"));
    EXPECT_EQ(scripted.run(QStringLiteral("page.highlight()")).toInt(), 3);
    const auto annotations = scripted.page()->annotations();
    ASSERT_EQ(annotations.size(), 3);
    EXPECT_EQ(annotations.front()->color(), QColor(Qt::yellow));
    // Page coordinates grow upwards, so the first line's markup has the larger value.
    EXPECT_GT(annotations.front()->bounds().top(), annotations.back()->bounds().top());
}

} // namespace
