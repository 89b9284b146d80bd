/*
 * Collects the times that Google Benchmark reports under each run name and prints the ratio of two
 * of them once the whole run has ended.
 */
#include "BenchComparison.h"

#include <QApplication>

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        // Repeated runs also report a mean, a deviation and so on under the same run name; letting
        // those in would overwrite the median.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
            continue;
        // The value is in the benchmark's own time unit, so both sides of a ratio need the same
        // unit.
        m_times[run.run_name.str()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::timeOf(const std::string &name) const
{
    const auto it = m_times.find(name);
    return it == m_times.end() ? 0.0 : it->second;
}

void RatioReporter::printRatio(const std::string &ours, const std::string &theirs, const std::string &what,
                               double goal, const std::string &against) const
{
    const double a = timeOf(ours), b = timeOf(theirs);
    // A benchmark left out by the filter reads as 0, which must not become a divisor.
    if (a <= 0 || b <= 0)
        return;
    if (goal > 0)
        std::printf("%s: %.3fx %s (goal %.2fx)\n", what.c_str(), a / b, against.c_str(), goal);
    else
        std::printf("%s: %.3fx %s\n", what.c_str(), a / b, against.c_str());
}

int runBenchmarks(int argc, char **argv, const std::function<void(const RatioReporter &)> &printRatios)
{
    // Has to come before the QApplication, whose constructor picks the platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
