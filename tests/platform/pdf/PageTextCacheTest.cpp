/*
 * Checks which page texts the cache keeps alive within its memory budget. The tests drop their own
 * references before asking the weak pointers, so a text that still exists is held by the cache
 * alone.
 */
#include "platform/pdf/PDFPageText.h"
#include "platform/pdf/PDFPageTextCache.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const PDFPageText> textOf(const QString &string)
{
    PDFPageText::Word word;
    word.text = string;
    for (qsizetype i = 0; i < string.size(); ++i)
        word.characterBoxes.append(QRectF(i, 0, 1, 10));
    return std::shared_ptr<const PDFPageText>(new PDFPageText({word}));
}

} // namespace

TEST(PageTextCache, LetsGoOfTheTextsUsedLongestAgoBeyondItsBudget)
{
    std::shared_ptr<const PDFPageText> a = textOf("alpha"), b = textOf("bravo"), c = textOf("charlie");
    const std::weak_ptr<const PDFPageText> weakA = a, weakB = b, weakC = c;
    // Room for a and c but not for b as well, so keeping c forces one text out.
    PDFPageTextCache cache(a->memoryUsage() + c->memoryUsage());
    cache.keep(a);
    cache.keep(b);
    cache.keep(a); // now b was used longest ago
    cache.keep(c);
    a.reset();
    b.reset();
    c.reset();
    EXPECT_FALSE(weakA.expired());
    EXPECT_TRUE(weakB.expired());
    EXPECT_FALSE(weakC.expired());
}

TEST(PageTextCache, KeepsTheTextUsedLastWhateverItsSize)
{
    std::shared_ptr<const PDFPageText> a = textOf("alpha"), b = textOf("bravo");
    const std::weak_ptr<const PDFPageText> weakA = a, weakB = b;
    // Too small for even one text, so the last one kept stays regardless, until another takes its
    // place.
    PDFPageTextCache cache(1);
    cache.keep(a);
    a.reset();
    EXPECT_FALSE(weakA.expired());
    cache.keep(b);
    b.reset();
    EXPECT_TRUE(weakA.expired());
    EXPECT_FALSE(weakB.expired());
}

TEST(PageTextCache, ATextLetGoAndKeptAgainIsKeptAnew)
{
    std::shared_ptr<const PDFPageText> a = textOf("alpha"), b = textOf("bravo");
    const std::weak_ptr<const PDFPageText> weakA = a, weakB = b;
    PDFPageTextCache cache(1);
    cache.keep(a);
    cache.keep(b); // lets a go
    // The first call must take a back and push b out; the second must not disturb a text already
    // held.
    cache.keep(a);
    cache.keep(a);
    a.reset();
    b.reset();
    EXPECT_FALSE(weakA.expired());
    EXPECT_TRUE(weakB.expired());
}
