#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// The in-process benchmark programs: timings inside one process, compared
// with nothing outside it (bench/compare.sh times whole processes).

// Remembers each benchmark's real time per iteration: the median when runs
// are repeated, else the single run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;

    // The time of the benchmark whose run name is name, or 0 when it did not run.
    double timeOf(const std::string &name) const;
    // Prints "what: R.RRRx <against> (goal G.GGx)" when both ran; a goal of 0
    // leaves the goal out.
    void printRatio(const std::string &ours, const std::string &theirs, const std::string &what,
                    double goal, const std::string &against = "the tool's time") const;

private:
    std::map<std::string, double> m_times;
};

// Runs the benchmarks the command line selects inside a QApplication (on the
// offscreen platform unless another is set), then hands their times to
// printRatios.
int runBenchmarks(int argc, char **argv, const std::function<void(const RatioReporter &)> &printRatios);
