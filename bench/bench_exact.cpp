// The exact forms of a study: from the proved study of a function to its confirmed exact forms
// (the helper's solutions, exact values and limits, each checked with Arb), with the helper
// already running; and the first search of a fresh client, which starts the helper. Wall-clock
// time: the helper's work is in another process. Target: the corpus's median at most 50 ms.
#include "calculus/exactforms.h"
#include "calculus/expression.h"
#include "calculus/function.h"
#include "calculus/study.h"
#include "cas/client.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace zelvora;
using namespace zelvora::calculus;

namespace {

struct Window {
    const char* expression;
    double xmin;
    double xmax;
};

constexpr double TwoPi = 6.28318530717958;

// Functions of the kind the national exam sets.
const Window Corpus[] = {
    {"x^3-6x^2+9x-2", -12, 12}, {"exp(2x)-3exp(x)+2", -12, 12}, {"x^2ln(x)", -12, 12},
    {"2sen(x)+sen(2x)", 0, TwoPi}, {"(2x+1)/(x-3)", -12, 12}, {"x+4/x", -12, 12},
    {"(exp(x)-1)/x", -12, 12}, {"x*exp(-x)", -12, 12}, {"ln(x)/x", -12, 12}, {"x^4-2x^2", -12, 12},
    {"(x^2-1)/(x^2+1)", -12, 12}, {"cos(2x)+sen(x)", 0, TwoPi}, {"x^2exp(x)", -12, 12},
    {"ln(x^2+1)", -12, 12}, {"x/(x^2+1)", -12, 12}, {"sqr(x^2+1)-x", -12, 12}, {"x^3-3x", -12, 12},
    {"2x+1+1/(x-1)", -12, 12}, {"exp(x)-x-2", -12, 12}, {"x-2sen(x)", 0, TwoPi},
};

struct Case {
    FunctionStudy study;
    std::unique_ptr<Function> f;
};

std::map<std::string, double> medians; // ms, by function

void exactForms(benchmark::State& state, const Case* c, cas::Client* client)
{
    std::vector<double> times;
    bool complete = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ExactStudy exact = findExactForms(c->study, *c->f, *client);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        complete = complete && exact.complete;
        benchmark::DoNotOptimize(exact);
    }
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    medians[c->study.expression] = times[times.size() / 2];
    if (!complete)
        state.SetLabel("formas exatas não encontradas a tempo");
}

void coldStart(benchmark::State& state, const Case* c)
{
    for (auto _ : state) {
        cas::Client fresh(ZELVORA_CAS_PATH);
        benchmark::DoNotOptimize(findExactForms(c->study, *c->f, fresh));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    cas::Client client(ZELVORA_CAS_PATH);
    std::vector<std::unique_ptr<Case>> cases;
    for (const Window& w : Corpus) {
        auto c = std::make_unique<Case>();
        c->study = studyFunction(w.expression, w.xmin, w.xmax, false);
        c->f = compileExpression(w.expression);
        benchmark::RegisterBenchmark((std::string("ExactForms/") + w.expression).c_str(), exactForms, c.get(), &client)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        cases.push_back(std::move(c));
    }
    benchmark::RegisterBenchmark("ExactForms_FirstSearchStartsTheHelper", coldStart, cases.front().get())
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!medians.empty()) {
        std::vector<double> all;
        for (const auto& [expression, ms] : medians)
            all.push_back(ms);
        std::sort(all.begin(), all.end());
        std::printf("\nExact layer over %zu functions: median %.1f ms per function, slowest %.1f ms (target: median at most 50 ms)\n",
                    all.size(), all[all.size() / 2], all.back());
    }
    return 0;
}
