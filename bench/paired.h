#pragma once
// A command measured against its floor in interleaved pairs: each round times the command and
// the floor one right after the other (alternating which goes first), so that a busy machine
// slows both alike and their ratio stays put. The table gives medians over all rounds of all
// repetitions and the spread of the per-round ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vectorstate.h"

namespace zelvora::bench {

/// Each timed call starts with the upper halves of the vector registers cleared (see
/// platform/vectorstate.h): Qt's drawing can leave them dirty, and the next call's time would then
/// depend on what ran before it.
using zelvora::clearUpperVectorState;

/// Elapsed wall-clock and process CPU time, in milliseconds.
struct Times {
    double wall = 0;
    double cpu = 0;
};

inline Times clockNow()
{
    timespec cpu {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const auto wall = std::chrono::steady_clock::now().time_since_epoch();
    return {std::chrono::duration<double, std::milli>(wall).count(),
            static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6};
}

/// A command and its floor, with the untimed work that puts the window back where each
/// round starts.
struct Pair {
    std::string label;
    std::function<void()> prepare; ///< untimed, before each round
    std::function<void()> command;
    std::function<void()> floor;
    std::function<void()> settle; ///< untimed, after each timed call

    struct Round {
        Times command;
        Times floor;
    };
    std::vector<Round> rounds; ///< every round of every repetition, in order
    int floorBatch = 0;        ///< floor calls per measurement, set by the first round
};

/// The value at fraction p (0 to 1) of the sorted values, interpolated between neighbours.
inline double quantile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = p * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

/// The pairs of one program, registered as benchmarks named `name` (a filter selects them as
/// usual); rounds is the number of pairs per repetition, fixed so that every round Google
/// Benchmark runs is one that it reports (its --benchmark_min_time then has no effect).
class Pairs {
public:
    Pair& add(const std::string& name, Pair pair, int rounds)
    {
        pairs_.push_back(std::make_unique<Pair>(std::move(pair)));
        Pair* registered = pairs_.back().get();
        benchmark::RegisterBenchmark(name.c_str(), [registered](benchmark::State& state) { measure(state, *registered); })
            ->Iterations(rounds)
            ->Unit(benchmark::kMillisecond);
        return *registered;
    }

    /// The table: medians of the CPU times, the median ratio with its quartiles and extremes,
    /// and the median ratio of the wall-clock times. Pairs that did not run are left out.
    void print(const char* title, const char* what, const char* command) const
    {
        bool any = false;
        for (const auto& pair : pairs_)
            any = any || !pair->rounds.empty();
        if (!any)
            return;
        std::printf("\n%s\n", title);
        std::printf("(ms: median process CPU time of one call; ratio: median of the per-pair ratios, with its\n"
                    " quartiles and extremes; wall: the same median in wall-clock time)\n");
        std::printf("%-18s %6s %10s %10s %7s %13s %13s %7s\n", what, "pairs", command, "floor ms", "ratio",
                    "quartiles", "min-max", "wall");
        for (const auto& pair : pairs_) {
            if (pair->rounds.empty())
                continue;
            std::vector<double> commandCpu, floorCpu, ratio, wallRatio;
            for (const Pair::Round& r : pair->rounds) {
                commandCpu.push_back(r.command.cpu);
                floorCpu.push_back(r.floor.cpu);
                ratio.push_back(r.command.cpu / r.floor.cpu);
                wallRatio.push_back(r.command.wall / r.floor.wall);
            }
            char quartiles[32];
            char extremes[32];
            std::snprintf(quartiles, sizeof quartiles, "%.2f-%.2f", quantile(ratio, 0.25), quantile(ratio, 0.75));
            std::snprintf(extremes, sizeof extremes, "%.2f-%.2f", quantile(ratio, 0), quantile(ratio, 1));
            std::printf("%-18s %6zu %10.2f %10.2f %7.2f %13s %13s %7.2f\n", pair->label.c_str(), pair->rounds.size(),
                        quantile(commandCpu, 0.5), quantile(floorCpu, 0.5), quantile(ratio, 0.5), quartiles,
                        extremes, quantile(wallRatio, 0.5));
        }
    }

private:
    static void measure(benchmark::State& state, Pair& pair)
    {
        std::vector<double> commandCpu, floorCpu, ratio;
        bool looping = false;
        // Work that Google Benchmark must not count, inside its loop.
        auto untimed = [&](const std::function<void()>& work) {
            if (!work)
                return;
            if (looping)
                state.PauseTiming();
            work();
            if (looping)
                state.ResumeTiming();
        };
        auto timed = [&](const std::function<void()>& work, int times, Times& into) {
            clearUpperVectorState();
            const Times start = clockNow();
            for (int i = 0; i < times; ++i)
                work();
            const Times end = clockNow();
            into = {(end.wall - start.wall) / times, (end.cpu - start.cpu) / times};
            untimed(pair.settle);
        };
        if (pair.floorBatch == 0) {
            // A round that is not kept: first calls pay for loading and first allocations. It
            // also sets how many floor calls make one measurement: a floor much shorter than its
            // command is called back to back until the two take about as long, so that both
            // feel the same stretch of a busy machine.
            untimed(pair.prepare);
            Pair::Round first;
            timed(pair.command, 1, first.command);
            timed(pair.floor, 1, first.floor);
            pair.floorBatch = std::clamp(static_cast<int>(first.command.cpu / std::max(first.floor.cpu, 1e-3)), 1, 64);
        }
        for (auto _ : state) {
            looping = true;
            untimed(pair.prepare);
            Pair::Round round;
            // Alternating the order cancels what the first of the two leaves to the second
            // (warm caches, pending events).
            if (pair.rounds.size() % 2 == 0) {
                timed(pair.command, 1, round.command);
                timed(pair.floor, pair.floorBatch, round.floor);
            } else {
                timed(pair.floor, pair.floorBatch, round.floor);
                timed(pair.command, 1, round.command);
            }
            pair.rounds.push_back(round);
            commandCpu.push_back(round.command.cpu);
            floorCpu.push_back(round.floor.cpu);
            ratio.push_back(round.command.cpu / round.floor.cpu);
        }
        // This repetition's medians, shown beside the time of a whole round.
        state.counters["cmd_ms"] = quantile(commandCpu, 0.5);
        state.counters["floor_ms"] = quantile(floorCpu, 0.5);
        state.counters["ratio"] = quantile(ratio, 0.5);
    }

    std::vector<std::unique_ptr<Pair>> pairs_;
};

/// The console table, remembering whether any benchmark failed.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            failed = failed || run.error_occurred;
        ConsoleReporter::ReportRuns(runs);
    }
    bool failed = false;
};

/// The command line with this program's defaults in front, so that flags given by the user come
/// later and win: three repetitions, shuffled among the other benchmarks, aggregates only.
class Arguments {
public:
    Arguments(int argc, char** argv)
    {
        for (const char* flag : {"--benchmark_repetitions=3", "--benchmark_enable_random_interleaving=true",
                                 "--benchmark_display_aggregates_only=true"})
            defaults_.emplace_back(flag);
        args_.push_back(argv[0]);
        for (std::string& flag : defaults_)
            args_.push_back(flag.data());
        for (int i = 1; i < argc; ++i)
            args_.push_back(argv[i]);
        count_ = static_cast<int>(args_.size());
        args_.push_back(nullptr);
    }
    int& count() { return count_; }
    char** values() { return args_.data(); }

private:
    std::vector<std::string> defaults_;
    std::vector<char*> args_;
    int count_ = 0;
};

} // namespace zelvora::bench
