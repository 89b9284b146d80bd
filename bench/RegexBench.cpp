// In-process: the regular-expression string operations on a generated text
// of several megabytes, each against the same work done in the same process
// by a plain loop over ICU's C interface with an expression compiled
// beforehand. The ratio is the cost of the expression cache and the QString
// bridge.

#include "foundation/NSString_OVRegexAdditions.h"

#include <QStringList>

#include "BenchComparison.h"
#include <unicode/uregex.h>

#include <cstdio>

namespace {

// Built once, on the first call, and shared by all the benchmarks. The seed is fixed, so each run
// searches the same text.
const QString &largeText()
{
    static const QString text = [] {
        const char *words[] = {"page", "outline", "annotation", "watermark", "index", "chapter", "figure", "table"};
        QString generated;
        generated.reserve(4'500'000);
        quint32 seed = 12345;
        // Unsigned 32-bit arithmetic wraps around, which the language defines, so the sequence is
        // the same everywhere.
        const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        // The size is tested once per line, so the text ends a little above 4,000,000 units,
        // within the space reserved, and its last unit is a newline.
        while (generated.size() < 4'000'000) {
            generated += QStringLiteral("Section %1.%2 ").arg(next() % 40).arg(next() % 10);
            for (int i = 0; i < 8; ++i) {
                generated += QLatin1String(words[next() % 8]);
                // About one gap in five is three units wide, so that the whitespace pattern has
                // runs to collapse as well as single spaces.
                generated += (next() % 5 == 0) ? QStringLiteral(" \t ") : QStringLiteral(" ");
            }
            // Gives each line exactly one match for the email patterns. Only values from 90000 to
            // 99999 satisfy numberPattern, so most lines are searched to the end without a match.
            generated += QStringLiteral("user%1@host%2, value %3;\n").arg(next() % 1000).arg(next() % 9).arg(next() % 100000);
        }
        return generated;
    }();
    return text;
}

// The text ends in a newline, so the last element is an empty string and both per-line benchmarks
// search it too.
const QStringList &lines()
{
    static const QStringList split = largeText().split(u'\n');
    return split;
}

// QChar and UChar are both 16-bit UTF-16 units, so ICU reads the string's own buffer without a
// copy. The pointer holds only while the string lives unchanged.
const UChar *units(const QString &string)
{
    return reinterpret_cast<const UChar *>(string.constData());
}

// The baseline's compiled expression, made once outside the timing.
URegularExpression *compiled(const QString &pattern)
{
    // ICU calls return at once when the status passed in already holds a failure, so it has to
    // start as U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    URegularExpression *regex = uregex_open(units(pattern), int32_t(pattern.size()), 0, nullptr, &status);
    if (U_FAILURE(status))
        std::abort();
    return regex;
}

// ICU keeps the pointer and does not copy, so text must outlive the matching. The call also puts
// the search back at the beginning.
void setText(URegularExpression *regex, const QString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    uregex_setText(regex, units(text), int32_t(text.size()), &status);
}

// Copies one group of the current match, group 0 being the whole match. ICU reports -1 for a group
// that took no part, which becomes a null string here.
QString rangeText(URegularExpression *regex, const QString &text, int group)
{
    UErrorCode status = U_ZERO_ERROR;
    const int32_t start = uregex_start(regex, group, &status);
    const int32_t end = uregex_end(regex, group, &status);
    return start < 0 ? QString() : QString(text.constData() + start, end - start);
}

const QString emailPattern = QStringLiteral("\\w+@\\w+");
// Finds the same matches as emailPattern, but "user12@host3" also yields the captures "user12" and
// "host3".
const QString capturePattern = QStringLiteral("(\\w+)@(\\w+)");
const QString spacePattern = QStringLiteral("\\s+");
const QString linePattern = QStringLiteral("\\n");
const QString numberPattern = QStringLiteral("value 9\\d{4}");

void BM_OursEveryMatch(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(componentsMatchedByRegex(largeText(), emailPattern));
}

void BM_IcuEveryMatch(benchmark::State &state)
{
    URegularExpression *regex = compiled(emailPattern);
    for (auto _ : state) {
        QStringList matches;
        // The previous iteration left the search at the end of the text; without setting it again,
        // the next one would find nothing.
        setText(regex, largeText());
        UErrorCode status = U_ZERO_ERROR;
        while (uregex_findNext(regex, &status))
            matches.append(rangeText(regex, largeText(), 0));
        benchmark::DoNotOptimize(matches);
    }
    uregex_close(regex);
}

void BM_OursCapturesOfEveryMatch(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(arrayOfCaptureComponentsMatchedByRegex(largeText(), capturePattern));
}

void BM_IcuCapturesOfEveryMatch(benchmark::State &state)
{
    URegularExpression *regex = compiled(capturePattern);
    for (auto _ : state) {
        QList<QStringList> matches;
        setText(regex, largeText());
        UErrorCode status = U_ZERO_ERROR;
        // The count leaves out group 0, hence the <= below: two groups give three strings per
        // match.
        const int32_t groups = uregex_groupCount(regex, &status);
        while (uregex_findNext(regex, &status)) {
            QStringList captures;
            for (int32_t group = 0; group <= groups; ++group)
                captures.append(rangeText(regex, largeText(), group));
            matches.append(captures);
        }
        benchmark::DoNotOptimize(matches);
    }
    uregex_close(regex);
}

void BM_OursSplit(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(componentsSeparatedByRegex(largeText(), linePattern));
}

void BM_IcuSplit(benchmark::State &state)
{
    URegularExpression *regex = compiled(linePattern);
    for (auto _ : state) {
        QStringList fragments;
        setText(regex, largeText());
        UErrorCode status = U_ZERO_ERROR;
        int32_t fragmentStart = 0;
        while (uregex_findNext(regex, &status)) {
            const int32_t start = uregex_start(regex, 0, &status);
            // A fragment runs from the end of the previous match to the start of this one:
            // "a\nb\n" gives "a" and "b" here, and the empty rest after the loop.
            fragments.append(QString(largeText().constData() + fragmentStart, start - fragmentStart));
            fragmentStart = uregex_end(regex, 0, &status);
        }
        fragments.append(QString(largeText().constData() + fragmentStart, largeText().size() - fragmentStart));
        benchmark::DoNotOptimize(fragments);
    }
    uregex_close(regex);
}

void BM_OursReplace(benchmark::State &state)
{
    const QString space = QStringLiteral(" ");
    for (auto _ : state)
        benchmark::DoNotOptimize(stringByReplacingOccurrencesOfRegexWithString(largeText(), spacePattern, space));
}

void BM_IcuReplace(benchmark::State &state)
{
    URegularExpression *regex = compiled(spacePattern);
    const UChar space = u' ';
    for (auto _ : state) {
        setText(regex, largeText());
        UErrorCode status = U_ZERO_ERROR;
        // A match is at least one unit long and is replaced by one space, so the result never
        // outgrows the text. A text of 4,000,000 units gets room for 6,000,016.
        const qsizetype capacity = largeText().size() + largeText().size() / 2 + 16;
        QString replaced(capacity, Qt::Uninitialized);
        const int32_t length = uregex_replaceAll(regex, &space, 1, reinterpret_cast<UChar *>(replaced.data()),
                                                 int32_t(capacity), &status);
        // The buffer was created uninitialized at full capacity, so it is cut to the length ICU
        // wrote.
        replaced.truncate(length);
        benchmark::DoNotOptimize(replaced);
    }
    uregex_close(regex);
}

// Many short subjects: the per-call cost of finding the cached expression
// and handing it the text.
void BM_OursMatchPerLine(benchmark::State &state)
{
    for (auto _ : state) {
        int matched = 0;
        for (const QString &line : lines())
            matched += isMatchedByRegex(line, numberPattern);
        benchmark::DoNotOptimize(matched);
    }
}

void BM_IcuMatchPerLine(benchmark::State &state)
{
    URegularExpression *regex = compiled(numberPattern);
    for (auto _ : state) {
        int matched = 0;
        for (const QString &line : lines()) {
            setText(regex, line);
            UErrorCode status = U_ZERO_ERROR;
            // Searches from index 0 for a match anywhere in the line, and adds 1 or 0.
            matched += uregex_find(regex, 0, &status);
        }
        benchmark::DoNotOptimize(matched);
    }
    uregex_close(regex);
}

// UseRealTime appends "/real_time" to the registered name, and main looks the times up by that
// full name.
BENCHMARK(BM_OursEveryMatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IcuEveryMatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OursCapturesOfEveryMatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IcuCapturesOfEveryMatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OursSplit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IcuSplit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OursReplace)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IcuReplace)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OursMatchPerLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IcuMatchPerLine)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Besides reporting the sizes, this builds the text and its lines before the benchmarks start,
    // so neither is timed.
    std::printf("text: %lld UTF-16 units, %lld lines\n", qlonglong(largeText().size()), qlonglong(lines().size()));
    return runBenchmarks(argc, argv, [](const RatioReporter &times) {
        // Each name must complete both a BM_Ours and a BM_Icu benchmark, as "Split" gives
        // BM_OursSplit and BM_IcuSplit.
        for (const std::string name : {"EveryMatch", "CapturesOfEveryMatch", "Split", "Replace", "MatchPerLine"})
            times.printRatio("BM_Ours" + name + "/real_time", "BM_Icu" + name + "/real_time", name, 1.10,
                             "the plain ICU loop's time");
    });
}
