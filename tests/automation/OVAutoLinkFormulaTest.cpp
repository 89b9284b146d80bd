/*
 * Runs regular expressions over a page of text and checks the links made from their captures:
 * which pages they lead to, which text they cover and where their destinations point. Formula
 * holds the document and the request; a test fills in the request, calls run() and reads the links
 * back from the first page. The later tests drive the same work through OVAutoLinkFormulaRun,
 * which reports by signals and so needs a turning event loop. Two outcomes beside the links are
 * checked as well: the undo step and the settings kept in the session.
 */
#include "AutomationFixtures.h"
#include "document/DocumentSettingsContext.h"
#include "document/DocumentUndoContext.h"

#include "automation/OVAutoLinkFormula.h"
#include "automation/OVAutoLinkFormulaRun.h"
#include "document/PDFOrvelDocumentSession.h"
#include "platform/pdf/PDFAnnotationLink.h"
#include "platform/pdf/PDFDestination.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cfloat>

namespace {

// Running text on the first page, then pages with a heading each, labelled
// as given (1, 2 ... by default).
class Formula
{
public:
    explicit Formula(const QStringList &lines, QStringList labels = {})
        : made(pages(lines, labels), labels)
    {
        request.pageRanges = QStringLiteral("1");
    }

    OVAutoLinkFormula::Result run() { return OVAutoLinkFormula(made.document, request).run(); }

    QList<std::shared_ptr<PDFAnnotationLink>> links()
    {
        QList<std::shared_ptr<PDFAnnotationLink>> all;
        for (const auto &annotation : made.page(0)->annotations())
            if (annotation->kind() == PDFAnnotation::Kind::Link)
                all.append(std::static_pointer_cast<PDFAnnotationLink>(annotation));
        return all;
    }
    // Gives zero-based page indexes. With the default labels the page at index 3 is also labelled
    // "3", so the expected numbers can be read either way.
    QList<int> targets()
    {
        QList<int> all;
        for (const auto &link : links())
            all.append(made.master().indexForPage(link->destination()->page().get()));
        return all;
    }
    // Reads the text back from under the bounds of the links, which checks their placement and not
    // just their number.
    QStringList texts()
    {
        QStringList all;
        for (const auto &link : links())
            all.append(made.page(0)->selectionForRect(link->bounds())->string().trimmed());
        return all;
    }

    // An empty label list is filled in place with "0" to "8", which makes nine pages. Each page
    // after the first holds "Page text" and below it "Part n", n being its index, for the tests
    // that look for a heading.
    static QList<Page> pages(const QStringList &lines, QStringList &labels)
    {
        if (labels.isEmpty()) {
            labels.append("0");
            for (int index = 1; index <= 8; ++index)
                labels.append(QString::number(index));
        }
        QList<Page> all{TextPdfBuilder::pageOfLines(lines)};
        for (int index = 1; index < labels.size(); ++index)
            all.append(pageOfLinesAt({{"Page text", 0}, {QStringLiteral("Part %1").arg(index), 0}}));
        return all;
    }

    AutomationDocument made;
    OVAutoLinkRequest request;
};

TEST(AutoLinkFormula, pageRangesReadAsTokensAndAreCheckedAgainstTheDocument)
{
    EXPECT_EQ(OVAutoLinkFormula::defaultPageRanges(12), "1-12");
    struct Case {
        QString ranges;
        std::optional<QList<int>> indexes;
    };
    // Ranges name positions counted from one, not labels: "1-3, 7" gives the indexes 0, 1, 2 and
    // 6, and "0" is refused although a page bears that label. The document has nine pages, so
    // "1-10" runs past the end.
    const Case cases[] = {
        {"1-3, 7", QList<int>{0, 1, 2, 6}},
        {"2;4|5", QList<int>{1, 3, 4}},
        {"0", std::nullopt},
        {"1-10", std::nullopt},
        {"x", std::nullopt},
    };
    for (const Case &each : cases) {
        Formula run({"text"});
        run.request.pageRanges = each.ranges;
        // The expression is valid, so a refusal here can come from the ranges alone.
        run.request.formula = "see (\\w+)";
        const OVAutoLinkFormula formula(run.made.document, run.request);
        EXPECT_EQ(formula.pageIndexes(), each.indexes) << each.ranges.toStdString();
        EXPECT_EQ(formula.refusal().isEmpty(), bool(each.indexes)) << each.ranges.toStdString();
    }
}

TEST(AutoLinkFormula, anInvalidFormulaIsRefusedAndMakesNothing)
{
    Formula run({"see 3"});
    run.request.formula = "see (\\w+";
    EXPECT_FALSE(OVAutoLinkFormula(run.made.document, run.request).refusal().isEmpty());
    EXPECT_EQ(run.run().linked, 0);
    EXPECT_TRUE(run.links().isEmpty());
}

TEST(AutoLinkFormula, capturesBecomeLinksToThePagesTheyName)
{
    struct Case {
        QStringList lines;
        QString formula;
        int order;
        bool wholeMatch;
        QList<int> targets;
        QStringList texts;
    };
    // With the whole match linked, two captures share it out: the first link runs from the start
    // of the match to the end of its capture ("pages 2"), the second covers "5", and " and "
    // belongs to neither. A label that no page has, like 99, and an expression without a capture
    // both give no links.
    const Case cases[] = {
        {{"as on page 3 we saw"}, "page (\\w+)", 0, false, {3}, {"3"}},
        {{"as on page 3 we saw"}, "page (\\w+)", 0, true, {3}, {"page 3"}},
        {{"pages 2 and 5 say"}, "pages (\\w+) and (\\w+)", 0, false, {2, 5}, {"2", "5"}},
        {{"pages 2 and 5 say"}, "pages (\\w+) and (\\w+)", 0, true, {2, 5}, {"pages 2", "5"}},
        {{"see page 99 too"}, "page (\\w+)", 0, false, {}, {}},
        {{"no capture 3"}, "capture \\d", 0, false, {}, {}},
    };
    for (const Case &each : cases) {
        Formula run(each.lines);
        run.request.formula = each.formula;
        run.request.captureOrder = each.order;
        run.request.linkWholeMatch = each.wholeMatch;
        EXPECT_EQ(run.run().linked, each.targets.size()) << each.formula.toStdString();
        EXPECT_EQ(run.targets(), each.targets) << each.formula.toStdString();
        EXPECT_EQ(run.texts(), each.texts) << each.formula.toStdString();
    }
}

TEST(AutoLinkFormula, theEngineMatchIsLinkedWhereItStands)
{
    // The lookbehind matches the second "3" only. Looking up the matched text on the page would
    // find the first one, so the link has to come from the position of the match.
    Formula run({"3 then p. 3"});
    run.request.formula = "(?<=p\\. )(\\d)";
    run.run();
    ASSERT_EQ(run.links().size(), 1);
    const QRectF first = run.made.page(0)->selectionForRange(0, 1)->boundsForPage(run.made.page(0).get());
    EXPECT_GT(run.links()[0]->bounds().left(), first.right());
}

TEST(AutoLinkFormula, aLabelOnTwoPagesLeadsToTheLater)
{
    Formula run({"see A here"}, {"0", "A", "2", "A"});
    run.request.formula = "see (\\w+)";
    run.run();
    EXPECT_EQ(run.targets(), QList<int>({3}));
}

TEST(AutoLinkFormula, aSoughtCaptureAimsTheDestinationAtItsTextOnTheTargetPage)
{
    struct Case {
        QString line;
        QString formula;
        int order;
        bool found;
    };
    // The order tells which capture is the sought text, counted from one; the other one names the
    // page. In the last case "Chapter 4" does not stand on the target page, yet the link is still
    // made.
    const Case cases[] = {
        {"see Part 4 on 4", "see (Part \\d) on (\\w+)", 1, true},
        {"on 4 see Part 4", "on (\\w+) see (Part \\d)", 2, true},
        {"see Chapter 4 on 4", "see (Chapter \\d) on (\\w+)", 1, false},
    };
    for (const Case &each : cases) {
        Formula run({each.line});
        run.request.formula = each.formula;
        run.request.captureOrder = each.order;
        run.run();
        ASSERT_EQ(run.targets(), QList<int>({4})) << each.line.toStdString();
        // The sought capture is no label: the whole match carries the link.
        EXPECT_EQ(run.texts(), QStringList({each.line}));
        const QPointF point = run.links()[0]->destination()->point();
        if (each.found) {
            const auto page = run.made.page(4);
            const QRectF part = page->selectionForRect(QRectF(90, 670, 300, 20))->boundsForPage(page.get());
            // The destination lies 4 points left of the heading and 4 above it. PDF coordinates
            // grow upwards, so bottom() of the rectangle is the upper edge of the text.
            EXPECT_NEAR(point.x(), part.x() - 4, 0.01) << each.line.toStdString();
            EXPECT_NEAR(point.y(), part.bottom() + 4, 0.01);
        } else {
            EXPECT_EQ(point, QPointF(FLT_MAX, 792)) << each.line.toStdString();
        }
    }
}

TEST(AutoLinkFormula, aMatchAcrossTwoLinesGetsALinkPerLine)
{
    Formula run({"read the whole of page", "6 before"});
    // The \s+ matches across the line break, so the match covers "page" at the end of one line and
    // "6" at the start of the next. Both links lead to page 6.
    run.request.formula = "page\\s+(\\w+)";
    run.request.linkWholeMatch = true;
    run.run();
    EXPECT_EQ(run.targets(), QList<int>({6, 6}));
    EXPECT_EQ(run.texts(), QStringList({"page", "6"}));
}

TEST(AutoLinkFormula, aRunKeepsItsSettingsAndIsOneUndoStep)
{
    Formula run({"see 2 and see 3"});
    run.request.formula = "see (\\w+)";
    run.request.pageRanges = "1";
    // The expression has a single capture, so this order points at none; both matches are linked
    // all the same, and the value is kept in the session as given.
    run.request.captureOrder = 2;
    const auto result = run.run();
    EXPECT_EQ(result.linked, 2);
    EXPECT_EQ(result.firstLinkedPageIndex, 0);
    const auto &session = run.made.held.settings().session();
    EXPECT_EQ(session.autoLinkFormula, "see (\\w+)");
    EXPECT_EQ(session.autoLinkFormulationPageRanges, "1");
    EXPECT_EQ(session.autoLinkCaptureOrder, 2);
    UndoManager &undo = run.made.held.undo().undoManager();
    EXPECT_EQ(undo.undoActionName(), "Add annotations");
    undo.undo();
    EXPECT_TRUE(run.links().isEmpty());
    // Nothing is left after one undo, so both links were added in a single step.
    EXPECT_FALSE(undo.canUndo());
}

} // namespace

TEST(AutoLinkFormula, aFormulaThatBacktracksWithoutEndStopsAndSaysSo)
{
    Formula run({"see aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab 3"});
    // Nested repetition that never matches: 2^40 ways to try at the first "a".
    run.request.formula = "(a+)+c";
    const OVAutoLinkFormula formula(run.made.document, run.request);
    EXPECT_TRUE(formula.links().isEmpty());
    EXPECT_TRUE(formula.timedOut());

    // On the same text a plain repetition finishes within the limit, so it is the nesting that
    // exhausts it, not the length of the run.
    run.request.formula = "see a+b (\\d)";
    const OVAutoLinkFormula plain(run.made.document, run.request);
    EXPECT_EQ(plain.links().size(), 1);
    EXPECT_FALSE(plain.timedOut());
}

namespace {

// Lines on which nested repetition backtracks without end: 2^40 ways to try
// at each run of "a".
QStringList backtrackingLines()
{
    QStringList lines;
    for (int line = 0; line < 30; ++line)
        lines.append(QStringLiteral("see %1b %2").arg(QString(40, QLatin1Char('a'))).arg(line % 8 + 1));
    return lines;
}

} // namespace

TEST(AutoLinkFormulaRun, linksOrStopsAtTheStepLimitOffTheWindowsThread)
{
    struct Case {
        const char *formula;
        bool timedOut;
        int linked;
    };
    for (const Case &each : {Case{"see a+b (\\d)", false, 30}, Case{"(a+)+c(\\d)", true, 0}}) {
        SCOPED_TRACE(each.formula);
        Formula made(backtrackingLines());
        made.request.formula = QString::fromLatin1(each.formula);
        OVAutoLinkFormulaRun run(made.made.held.automationParts(), made.request);
        QSignalSpy finished(&run, &OVAutoLinkFormulaRun::finished);
        run.start();
        // wait() counts only signals that arrive while it waits, so finished has to come through
        // the event loop after start() has returned. A run stopped at the limit also ends in
        // finished, with the flag set and no links.
        ASSERT_TRUE(finished.wait(60000));
        const auto result = finished.first().at(0).value<OVAutoLinkFormula::Result>();
        EXPECT_EQ(finished.first().at(1).toBool(), each.timedOut);
        EXPECT_EQ(result.linked, each.linked);
        EXPECT_EQ(made.links().size(), each.linked);
        EXPECT_EQ(made.made.held.undo().undoManager().canUndo(), each.linked > 0);
    }
}

TEST(AutoLinkFormulaRun, theWindowTurnsWhileACatastrophicFormulaIsMatchedAndCancelEndsIt)
{
    Formula made(backtrackingLines());
    made.request.formula = "(a+)+c(\\d)";
    OVAutoLinkFormulaRun run(made.made.held.automationParts(), made.request);
    QSignalSpy finished(&run, &OVAutoLinkFormulaRun::finished);
    QSignalSpy cancelled(&run, &OVAutoLinkFormulaRun::cancelled);
    bool matching = false;
    QObject::connect(&run, &OVAutoLinkFormulaRun::progress, [&matching](const QString &status) {
        matching = matching || status.startsWith(QStringLiteral("Matching"));
    });
    int turns = 0;
    QTimer ticker;
    ticker.callOnTimeout([&turns] { ++turns; });
    ticker.start(1);
    run.start();
    // The pages are read, the expression is being matched, and the event
    // loop goes on turning.
    ASSERT_TRUE(QTest::qWaitFor([&matching] { return matching; }, 60000));
    // Counts from the moment matching was reported, so the three further ticks must come while the
    // worker is busy. A match that blocked this thread would hold up the timer.
    const int turnsWhileMatching = turns + 3;
    ASSERT_TRUE(QTest::qWaitFor([&] { return turns >= turnsWhileMatching; }, 60000));
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(run.isRunning());
    run.cancel();
    // The event loop does not turn between cancel() and this check, so the signal must be sent
    // within the call itself.
    EXPECT_EQ(cancelled.size(), 1);
    EXPECT_FALSE(run.isRunning());
    // Whatever the worker finishes afterwards is told to no one.
    QTest::qWait(300);
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(made.links().isEmpty());
    EXPECT_FALSE(made.made.held.undo().undoManager().canUndo());
    // The formula is kept in the session even though the run was cancelled and made no links.
    EXPECT_EQ(made.made.held.settings().session().autoLinkFormula, "(a+)+c(\\d)");
}
