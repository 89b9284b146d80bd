#include "platform/core/BackgroundJob.h"
#include "platform/core/NotificationCenter.h"
#include "platform/pdf/PDFDocument.h"
#include "platform/pdf/PDFPage.h"
#include "platform/pdf/PDFSelection.h"
#include "platform/pdf/PDFTextNotifications.h"
#include "platform/pdf/PDFTextSearch.h"
#include "support/TextPdfBuilder.h"

#include <QTest>
#include <QThreadPool>

#include <atomic>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<PDFDocument> documentOf(const QList<TextPdfBuilder::Page> &pages)
{
    QString error;
    std::unique_ptr<PDFDocument> document = PDFDocument::makeWithData(TextPdfBuilder::build(pages), &error);
    EXPECT_TRUE(document) << error.toStdString();
    return document;
}

// Page texts: "The cat sat\nthe end of page one" and "page two has a Cat\nand THE dog".
std::unique_ptr<PDFDocument> twoPageDocument()
{
    return documentOf({TextPdfBuilder::pageOfLines({"The cat sat", "the end of page one"}),
                       TextPdfBuilder::pageOfLines({"page two has a Cat", "and THE dog"})});
}

struct Match {
    int page;
    PDFTextRange range;
    bool operator==(const Match &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Match &match)
{
    return out << "page " << match.page << " [" << match.range.location << ", " << match.range.length << ")";
}

Match matchOf(const PDFDocument &document, const std::shared_ptr<PDFSelection> &selection)
{
    if (!selection || selection->pages().size() != 1)
        return {-1, {}};
    const std::shared_ptr<PDFPage> page = selection->pages().front();
    const QList<PDFTextRange> ranges = selection->rangesOnPage(page.get());
    return {document.indexForPage(page.get()), ranges.size() == 1 ? ranges.front() : PDFTextRange{}};
}

std::vector<Match> matchesOf(const PDFDocument &document, const QList<std::shared_ptr<PDFSelection>> &selections)
{
    std::vector<Match> matches;
    for (const std::shared_ptr<PDFSelection> &selection : selections)
        matches.push_back(matchOf(document, selection));
    return matches;
}

// Records the find notifications of one document as readable lines.
struct FindRecorder {
    explicit FindRecorder(const PDFDocument *document)
    {
        for (const QString &name : {PDFDocumentDidBeginFindNotification, PDFDocumentDidEndFindNotification,
                                    PDFDocumentDidBeginPageFindNotification, PDFDocumentDidEndPageFindNotification,
                                    PDFDocumentDidFindMatchNotification}) {
            observers.push_back(NotificationCenter::defaultCenter().observe(
                name, document, [this, name](const Notification &notification) { record(name, notification); }));
        }
    }

    void record(const QString &name, const Notification &notification)
    {
        QString line = QString(name).remove("PDFDocumentDid").remove("Notification");
        if (notification.userInfo.contains(PDFDocumentPageIndexKey))
            line += ' ' + notification.userInfo.value(PDFDocumentPageIndexKey).toString();
        const QVariant found = notification.userInfo.value(PDFDocumentFoundSelectionKey);
        if (found.isValid())
            line += ' ' + found.value<std::shared_ptr<PDFSelection>>()->string();
        events.append(line);
    }

    bool ended() const { return events.contains("EndFind"); }

    std::vector<ScopedObserver> observers;
    QStringList events;
};

// Waits until every find worker has ended and the main thread has handled
// all they queued for it: a call queued after theirs runs after them.
void settleFindWorkers()
{
    ASSERT_TRUE(QTest::qWaitFor([] { return BackgroundJob::sharedPool().activeThreadCount() == 0; }, 20000));
    bool handled = false;
    QMetaObject::invokeMethod(qApp, [&handled] { handled = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&handled] { return handled; }, 5000));
}

} // namespace

TEST(TextSearch, Options)
{
    const QString decomposed = QString::fromUtf8("re\xCC\x81sume\xCC\x81"); // e + combining acute
    const QString composed = QString::fromUtf8("r\xC3\xA9sum\xC3\xA9");
    const struct {
        QString text, needle;
        PDFFindOptions options;
        QList<PDFTextRange> expected;
    } cases[] = {
        {"a Cat and a cat", "cat", {}, {{12, 3}}},
        {"a Cat and a cat", "cat", PDFFindCaseInsensitive, {{2, 3}, {12, 3}}},
        {"a Cat and a cat", "cat", PDFFindCaseInsensitive | PDFFindBackwards, {{12, 3}, {2, 3}}},
        {"cat and cat", "cat", PDFFindAnchored, {{0, 3}}},
        {"a cat", "cat", PDFFindAnchored, {}},
        {"cat and a cat", "cat", PDFFindAnchored | PDFFindBackwards, {{10, 3}}},
        {"aaaa", "aa", {}, {{0, 2}, {2, 2}}},
        {decomposed, composed, {}, {{0, 8}}},
        {decomposed, composed, PDFFindLiteral, {}},
        {composed, "resume", PDFFindDiacriticInsensitive, {{0, 6}}},
        {decomposed, "RESUME", PDFFindDiacriticInsensitive | PDFFindCaseInsensitive, {{0, 8}}},
        {QString::fromUtf8("RE\xCC\x81SUME\xCC\x81"), composed, PDFFindCaseInsensitive, {{0, 8}}},
        {"a CAT", "cat", PDFFindCaseInsensitive | PDFFindLiteral, {{2, 3}}},
        {decomposed, "re", {}, {}}, // would end inside the accented e
        {"anything", "", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + c.needle.toStdString());
        EXPECT_EQ(PDFTextSearch(c.needle, c.options).findAll(c.text), c.expected);
    }
}

TEST(TextSearch, FindsWithinAWindow)
{
    const PDFTextSearch forwards("ab", {});
    EXPECT_EQ(forwards.findIn("ab ab ab", 1, 8), (PDFTextRange{3, 2}));
    EXPECT_EQ(forwards.findIn("ab ab ab", 1, 4), std::nullopt);
    const PDFTextSearch backwards("ab", PDFFindBackwards);
    EXPECT_EQ(backwards.findIn("ab ab ab", 0, 7), (PDFTextRange{3, 2}));
    EXPECT_EQ(PDFTextSearch("ab", PDFFindAnchored).findIn("ab ab ab", 2, 8), std::nullopt);
    EXPECT_EQ(PDFTextSearch("ab", PDFFindAnchored).findIn("ab ab ab", 3, 8), (PDFTextRange{3, 2}));
}

TEST(Find, FindStringOverTheDocument)
{
    const auto document = twoPageDocument();
    ASSERT_EQ(document->pageAtIndex(0)->string(), "The cat sat\nthe end of page one");
    ASSERT_EQ(document->pageAtIndex(1)->string(), "page two has a Cat\nand THE dog");

    EXPECT_EQ(matchesOf(*document, document->findString("cat", {})), (std::vector<Match>{{0, {4, 3}}}));
    EXPECT_EQ(matchesOf(*document, document->findString("the", PDFFindCaseInsensitive)),
              (std::vector<Match>{{0, {0, 3}}, {0, {12, 3}}, {1, {23, 3}}}));
    EXPECT_EQ(matchesOf(*document, document->findString("the", PDFFindCaseInsensitive | PDFFindBackwards)),
              (std::vector<Match>{{1, {23, 3}}, {0, {12, 3}}, {0, {0, 3}}}));
    // The end of one page and the start of the next are not one text.
    EXPECT_TRUE(document->findString("one page", PDFFindCaseInsensitive).isEmpty());
    EXPECT_TRUE(document->findString("one\npage", PDFFindCaseInsensitive).isEmpty());
    // Within a page a match may cross a line break.
    EXPECT_EQ(matchesOf(*document, document->findString("sat\nthe", {})), (std::vector<Match>{{0, {8, 7}}}));
}

// A find that may be cancelled finds what the plain one finds; cancelled, it
// answers nothing and reads no further page, and keeps no text of a page it
// did not read whole.
TEST(Find, CancelledFindStopsAndAnswersNothing)
{
    const auto document = twoPageDocument();
    const std::atomic_bool going = false, cancelled = true;

    const auto found = document->findString("the", PDFFindCaseInsensitive, going);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(matchesOf(*document, *found), matchesOf(*document, document->findString("the", PDFFindCaseInsensitive)));

    const auto fresh = twoPageDocument();
    ASSERT_EQ(fresh->pageAtIndex(0)->string(), "The cat sat\nthe end of page one");
    EXPECT_FALSE(fresh->findString("the", PDFFindCaseInsensitive, cancelled).has_value());
    EXPECT_FALSE(fresh->pageAtIndex(1)->knownString().has_value());
    EXPECT_FALSE(fresh->pageAtIndex(1)->stringUnlessCancelled(cancelled).has_value());
    EXPECT_FALSE(fresh->pageAtIndex(1)->knownString().has_value());
    // A page read before answers its text whatever the flag says.
    EXPECT_EQ(fresh->pageAtIndex(0)->stringUnlessCancelled(cancelled), "The cat sat\nthe end of page one");
    EXPECT_EQ(fresh->pageAtIndex(1)->stringUnlessCancelled(going), "page two has a Cat\nand THE dog");
}

TEST(Find, FindFromSelectionContinuesAndWraps)
{
    const auto document = twoPageDocument();
    const PDFFindOptions insensitive = PDFFindCaseInsensitive;
    const auto next = [&](const std::shared_ptr<PDFSelection> &from, PDFFindOptions options) {
        return matchOf(*document, document->findStringFromSelection("cat", from, options));
    };

    const std::shared_ptr<PDFSelection> first = document->findStringFromSelection("cat", nullptr, insensitive);
    EXPECT_EQ(matchOf(*document, first), (Match{0, {4, 3}}));
    const std::shared_ptr<PDFSelection> second = document->findStringFromSelection("cat", first, insensitive);
    EXPECT_EQ(matchOf(*document, second), (Match{1, {15, 3}}));
    EXPECT_EQ(next(second, insensitive), (Match{0, {4, 3}})); // wraps to the start

    EXPECT_EQ(next(nullptr, insensitive | PDFFindBackwards), (Match{1, {15, 3}}));
    EXPECT_EQ(next(second, insensitive | PDFFindBackwards), (Match{0, {4, 3}}));
    EXPECT_EQ(next(first, insensitive | PDFFindBackwards), (Match{1, {15, 3}})); // wraps to the end

    EXPECT_EQ(next(first, {}), (Match{0, {4, 3}})); // the only match is found again
    EXPECT_EQ(document->findStringFromSelection("dog", first, insensitive | PDFFindAnchored), nullptr);
    const std::shared_ptr<PDFSelection> before = document->pageAtIndex(0)->selectionForRange(0, 4);
    EXPECT_EQ(next(before, PDFFindAnchored), (Match{0, {4, 3}}));
    EXPECT_EQ(document->findStringFromSelection("zebra", first, insensitive), nullptr);
}

TEST(Find, AsynchronousFindReportsEveryMatchThenEnds)
{
    const auto document = twoPageDocument();
    FindRecorder recorder(document.get());

    document->beginFindString("the", PDFFindCaseInsensitive);
    EXPECT_TRUE(document->isFinding());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.ended(); }, 10000)) << recorder.events.join(", ").toStdString();

    EXPECT_EQ(recorder.events, (QStringList{"BeginFind", "BeginPageFind 0", "FindMatch The", "FindMatch the",
                                            "EndPageFind 0", "BeginPageFind 1", "FindMatch THE", "EndPageFind 1",
                                            "EndFind"}));
    EXPECT_FALSE(document->isFinding());
}

TEST(Find, CancelledFindReportsNothingMore)
{
    QList<TextPdfBuilder::Page> pages;
    for (int i = 0; i < 60; ++i)
        pages.append(TextPdfBuilder::pageOfLines({"a needle in a haystack", "another needle"}));
    const auto document = documentOf(pages);
    FindRecorder recorder(document.get());

    // Cancelled before the main thread heard anything of the worker.
    document->beginFindString("needle", {});
    document->cancelFindString();
    EXPECT_FALSE(document->isFinding());
    settleFindWorkers();
    EXPECT_EQ(recorder.events, (QStringList{"BeginFind", "EndFind"}));

    // Cancelled while matches come in.
    recorder.events.clear();
    document->beginFindString("needle", {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.events.contains("FindMatch needle"); }, 10000));
    document->cancelFindString();
    const QStringList atCancel = recorder.events;
    settleFindWorkers();
    EXPECT_EQ(recorder.events, atCancel);
    EXPECT_EQ(recorder.events.back(), "EndFind");
    EXPECT_EQ(recorder.events.count("EndFind"), 1);

    // A new find after a cancelled one runs to its end.
    recorder.events.clear();
    document->beginFindString("haystack", {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.ended(); }, 20000));
    EXPECT_EQ(recorder.events.count("FindMatch haystack"), 60);
    EXPECT_EQ(recorder.events.count("EndPageFind 59"), 1);
}

TEST(Find, DestroyingTheDocumentStopsItsFind)
{
    auto document = twoPageDocument();
    FindRecorder recorder(document.get());
    document->beginFindString("the", PDFFindCaseInsensitive);
    document.reset();
    settleFindWorkers();
    EXPECT_EQ(recorder.events, QStringList{"BeginFind"});
}

// Pages are read by several threads at once and reported in batches: the
// notifications still come page by page in the order of the search, long
// pages and short ones mixed so that readers end out of turn.
TEST(Find, AsynchronousFindReportsPagesInTheSearchOrder)
{
    QList<TextPdfBuilder::Page> pages;
    for (int i = 0; i < 24; ++i) {
        QStringList lines;
        for (int line = 0; line < (i % 4 == 0 ? 30 : 1); ++line)
            lines.append(QStringLiteral("filler text of page %1 line %2").arg(i).arg(line));
        if (i % 3 == 0)
            lines.append(QStringLiteral("needle and Needle"));
        pages.append(TextPdfBuilder::pageOfLines(lines));
    }
    const auto document = documentOf(pages);
    for (const PDFFindOptions options : {PDFFindOptions(PDFFindCaseInsensitive),
                                         PDFFindOptions(PDFFindCaseInsensitive | PDFFindBackwards)}) {
        const bool backwards = options.testFlag(PDFFindBackwards);
        QStringList expected{"BeginFind"};
        for (int step = 0; step < 24; ++step) {
            const int page = backwards ? 23 - step : step;
            expected.append(QStringLiteral("BeginPageFind %1").arg(page));
            // Within a page too the matches come in the search's direction.
            if (page % 3 == 0 && backwards)
                expected << "FindMatch Needle" << "FindMatch needle";
            else if (page % 3 == 0)
                expected << "FindMatch needle" << "FindMatch Needle";
            expected.append(QStringLiteral("EndPageFind %1").arg(page));
        }
        expected.append("EndFind");

        FindRecorder recorder(document.get());
        document->beginFindString("needle", options);
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.ended(); }, 20000));
        EXPECT_EQ(recorder.events, expected) << (backwards ? "backwards" : "forwards");
    }
}

// An observer may cancel the find while a batch of pages is being reported
// (the user starts another search): the rest of the batch goes unheard.
TEST(Find, CancellingFromAnObserverSilencesTheRestOfTheBatch)
{
    QList<TextPdfBuilder::Page> pages;
    for (int i = 0; i < 12; ++i)
        pages.append(TextPdfBuilder::pageOfLines({"a needle, a needle"}));
    const auto document = documentOf(pages);
    FindRecorder recorder(document.get());
    const ScopedObserver canceller = NotificationCenter::defaultCenter().observe(
        PDFDocumentDidFindMatchNotification, document.get(),
        [&document](const Notification &) { document->cancelFindString(); });

    document->beginFindString("needle", {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.ended(); }, 20000));
    settleFindWorkers();
    EXPECT_EQ(recorder.events, (QStringList{"BeginFind", "BeginPageFind 0", "FindMatch needle", "EndFind"}));
}

// The text shown around a match may run on into the pages next to it: the
// find brings their text with the match, so that showing it reads no page
// on the main thread. Only pages within reach of a match come.
TEST(Find, AsynchronousFindBringsTheTextOfPagesNextToItsMatches)
{
    const QString filler = QStringLiteral("filler ").repeated(14);
    const auto document = documentOf({
        TextPdfBuilder::pageOfLines({"first page"}),                // before a match at a page's start
        TextPdfBuilder::pageOfLines({"needle opens this page", filler}),
        TextPdfBuilder::pageOfLines({filler, filler}),              // far from every match
        TextPdfBuilder::pageOfLines({filler, "it ends with a needle"}),
        TextPdfBuilder::pageOfLines({"last"}),                      // too short to hold the reach
        TextPdfBuilder::pageOfLines({filler}),                      // so this one comes too
        TextPdfBuilder::pageOfLines({"untouched page"}),
    });
    FindRecorder recorder(document.get());
    document->beginFindString("needle", {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.ended(); }, 10000));
    ASSERT_EQ(recorder.events.count("FindMatch needle"), 2);

    // A string asked for as already cancelled is only there when known.
    const std::atomic_bool known = true;
    QList<int> read;
    for (int index = 0; index < document->pageCount(); ++index) {
        if (document->pageAtIndex(index)->stringUnlessCancelled(known))
            read.append(index);
    }
    EXPECT_EQ(read, (QList<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(document->pageAtIndex(4)->stringUnlessCancelled(known).value_or(QString()), "last");
}
