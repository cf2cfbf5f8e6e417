// The limits of a study, timed: from the cancel flag to the study's return (the window's
// Cancelar; target 100 ms), the time past a budget of one second (the command line; target one
// second), and the whole study of the expressions that once took the machine.
#include "calculus/study.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using namespace zelvora::calculus;

namespace {

using Clock = std::chrono::steady_clock;

/// A sum of waves whose study takes any budget it is given.
std::string waves()
{
    std::string text = "sen(x)*cos(x)";
    for (int k = 2; k < 120; ++k) {
        const std::string n = std::to_string(k);
        text.append("+sen(").append(n).append("x)*cos(x/").append(n).append(")");
    }
    return text;
}

const char* const Slow[] = {"waves", "mod(exp(x^2),3)+waves"};

std::string slowText(int i) { return i == 0 ? waves() : "mod(exp(x^2),3)+" + waves(); }

// The study runs on a thread; the flag is set after 300 ms; the time to its return is measured.
void CancelToReturn(benchmark::State& state)
{
    const std::string text = slowText(static_cast<int>(state.range(0)));
    state.SetLabel(Slow[state.range(0)]);
    for (auto _ : state) {
        std::atomic<bool> cancel{false};
        Clock::time_point returned;
        std::thread worker([&] {
            StudyOptions options;
            options.cancel = &cancel;
            options.budget = std::chrono::seconds(60);
            const FunctionStudy s = studyFunction(text, -12, 12, false, options);
            returned = Clock::now();
            benchmark::DoNotOptimize(s.complete);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const Clock::time_point asked = Clock::now();
        cancel = true;
        worker.join();
        state.SetIterationTime(std::chrono::duration<double>(returned - asked).count());
    }
}
BENCHMARK(CancelToReturn)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The time a study takes beyond a budget of one second.
void PastTheBudget(benchmark::State& state)
{
    const std::string text = slowText(static_cast<int>(state.range(0)));
    state.SetLabel(Slow[state.range(0)]);
    for (auto _ : state) {
        StudyOptions options;
        options.budget = std::chrono::seconds(1);
        const Clock::time_point start = Clock::now();
        const FunctionStudy s = studyFunction(text, -12, 12, false, options);
        benchmark::DoNotOptimize(s.complete);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() - 1.0);
    }
}
BENCHMARK(PastTheBudget)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

const char* const Rows[] = {"x\\x^x", "mod(x^x,2)", "1\\x^x", "x\\60276^(X)", "x^2147483648%0^x",
                            "x\\cosh(200-x)^2147483648pi", "mod(exp(x^2),3)"};

// The whole study on [-3, 3], with the default budget.
void OnceTookTheMachine(benchmark::State& state)
{
    const char* text = Rows[state.range(0)];
    state.SetLabel(text);
    for (auto _ : state) {
        const FunctionStudy s = studyFunction(text, -3, 3, false);
        benchmark::DoNotOptimize(s.complete);
    }
}
BENCHMARK(OnceTookTheMachine)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
