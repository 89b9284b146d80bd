#include "AutomationFixtures.h"

#include "automation/OVPageTextReadAhead.h"
#include "platform/pdf/PDFPageText.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The pages are read by more than one worker at once: whatever their
// number, each asked for is told once with its own text, and the end only
// after the last of them.
TEST(PageTextReadAhead, eachPageIsToldOnceAndTheEndAfterTheLast)
{
    QList<Page> pages;
    for (int index = 0; index < 5; ++index)
        pages.append(pageSaying(QStringLiteral("Page%1").arg(index)));
    AutomationDocument made(pages);
    for (const QList<int> &asked : {QList<int>{}, {3}, {0, 1}, {4, 0, 2, 1, 3}}) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(asked.begin(), asked.end())));
        std::vector<OVPageTextReadAhead::Page> reading;
        for (const int index : asked)
            reading.push_back({index, {}});
        QList<int> told;
        QStringList texts;
        int finished = 0;
        bool toldAfterTheEnd = false;
        OVPageTextReadAhead::Reports reports;
        reports.page = [&](int pageIndex, const std::shared_ptr<const PDFPageText> &text,
                           const QList<std::optional<QPointF>> &) {
            toldAfterTheEnd |= finished > 0;
            told.append(pageIndex);
            texts.append(text ? text->string().trimmed() : QString());
        };
        reports.finished = [&] { ++finished; };
        OVPageTextReadAhead reader(made.master(), reading, {}, reports);
        reader.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 30000));
        QTest::qWait(50); // nothing comes after the end
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(toldAfterTheEnd);
        QList<int> expected = asked;
        std::sort(expected.begin(), expected.end());
        QList<int> sorted = told;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, expected);
        for (qsizetype index = 0; index < told.size(); ++index)
            EXPECT_EQ(texts[index], QStringLiteral("Page%1").arg(told[index]));
    }
}

} // namespace
