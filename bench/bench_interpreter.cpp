// ns per evaluation of clsEquation, muparser and plain C++ over the samples a plot takes, then a
// table of the ratios; and the cost of parsing and evaluating long expressions.
#include "paired.h"

#include "interpreter/equation.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Samples = 50000;

const std::vector<double>& samples()
{
    static const std::vector<double> xs = [] {
        std::vector<double> v(Samples);
        for (int i = 0; i < Samples; ++i)
            v[i] = -12.0 + 24.0 * i / Samples;
        return v;
    }();
    return xs;
}

// The C++ a programmer would write: the compiler turns pow(x, 2) into x * x.
struct NativePow {
    double operator()(double a, double b) const { return std::pow(a, b); }
};

// The plain definition: the C library's pow itself, out of the compiler's sight.
double (*volatile libraryPow)(double, double) = [](double a, double b) { return std::pow(a, b); };
struct LibraryPow {
    double operator()(double a, double b) const { return libraryPow(a, b); }
};

struct Case {
    std::string label;
    std::string zelvora;
    std::string muparser;
    std::function<double(double)> plain; // for the count of samples that differ
};

std::vector<Case>& cases()
{
    static std::vector<Case> all;
    return all;
}

// One pass of each engine over the samples, the same code for the repeated benchmarks and the
// paired rounds; the objects live as long as the pass.
std::function<void()> zelvoraPass(const std::string& text)
{
    auto eq = std::make_shared<zelvora::clsEquation>();
    eq->Equation(text);
    return [eq] {
        // Held by a reference for the whole pass, as the plot holds its equation: read through
        // the shared pointer, it would be fetched again after every call.
        zelvora::clsEquation& equation = *eq;
        for (double x : samples()) {
            equation.Var("x", x);
            equation.Solve();
            benchmark::DoNotOptimize(equation.Solution());
        }
    };
}

std::function<void()> muparserPass(const std::string& text)
{
    struct Parser {
        mu::Parser parser;
        double x = 0;
    };
    auto p = std::make_shared<Parser>();
    p->parser.DefineVar("x", &p->x);
    p->parser.SetExpr(text);
    p->parser.EnableOptimizer(true);
    return [p] {
        for (double v : samples()) {
            p->x = v;
            benchmark::DoNotOptimize(p->parser.Eval());
        }
    };
}

// The expression compiled as a function of its own.
template <class F>
[[gnu::noinline]] double compiled(double x)
{
    return F{}(x, NativePow{});
}

// Native code in the calling pattern of the windows: the compiled function called once per
// sample through a pointer the compiler cannot see through, as a program calls code compiled
// from a user's expression.
template <class F>
std::function<void()> nativePass()
{
    return [] {
        static double (*volatile pointer)(double) = &compiled<F>;
        double (*const function)(double) = pointer;
        for (double x : samples())
            benchmark::DoNotOptimize(function(x));
    };
}

// A pass repeated as one benchmark.
void repeat(benchmark::State& state, const std::function<void()>& pass)
{
    for (auto _ : state)
        pass();
    state.SetItemsProcessed(state.iterations() * Samples);
}

// The ratios of the targets, each measured in interleaved pairs (paired.h): a pass of clsEquation
// and a pass of muparser, or of native code, one right after the other, so that a stretch of a
// busy machine slows both sides of a ratio alike.
struct PairedCase {
    zelvora::bench::Pair* againstMuparser = nullptr;
    zelvora::bench::Pair* againstNative = nullptr;
};

zelvora::bench::Pairs& pairs()
{
    static zelvora::bench::Pairs all;
    return all;
}

std::vector<PairedCase>& pairedCases()
{
    static std::vector<PairedCase> all;
    return all;
}

constexpr int PairedRounds = 8; // per repetition

// f(x, pow) is the expression in C++ (a lambda without captures). Inlined: the compiler sees
// the whole loop and may overlap or vectorise the samples, which no caller of an expression
// evaluator can do; shown for reference.
template <class F>
void addCase(const std::string& label, const std::string& zelvora, const std::string& muparser, F f)
{
    const std::string id = std::to_string(cases().size());
    cases().push_back(Case{label, zelvora, muparser, [f](double x) { return f(x, LibraryPow{}); }});
    benchmark::RegisterBenchmark(("zelvora/" + id).c_str(), repeat, zelvoraPass(zelvora));
    benchmark::RegisterBenchmark(("muparser/" + id).c_str(), repeat, muparserPass(muparser));
    benchmark::RegisterBenchmark(("native/" + id).c_str(), repeat, nativePass<F>());
    PairedCase paired;
    paired.againstMuparser = &pairs().add("paired_muparser/" + id,
                                          zelvora::bench::Pair{label, {}, zelvoraPass(zelvora), muparserPass(muparser), {}, {}, 0},
                                          PairedRounds);
    paired.againstNative = &pairs().add("paired_native/" + id,
                                        zelvora::bench::Pair{label, {}, zelvoraPass(zelvora), nativePass<F>(), {}, {}, 0},
                                        PairedRounds);
    pairedCases().push_back(paired);
    benchmark::RegisterBenchmark(("inlined/" + id).c_str(), [f](benchmark::State& state) {
        const auto& xs = samples();
        for (auto _ : state) {
            for (double x : xs)
                benchmark::DoNotOptimize(f(x, NativePow{}));
        }
        state.SetItemsProcessed(state.iterations() * Samples);
    });
}

// The sum over k = 1..40 of k*x^k/(1+x^2): whole powers up to 40, and a divisor shared by all.
std::string fortyPowers()
{
    std::string s;
    for (int k = 1; k <= 40; ++k) {
        if (k > 1)
            s.push_back('+');
        s.append(std::to_string(k)).append("*x^").append(std::to_string(k)).append("/(1+x^2)");
    }
    return s;
}

void addCases()
{
    addCase("5sen(x)", "5sen(x)", "5*sin(x)", [](double x, auto) { return 5 * std::sin(x); });
    addCase("x^2-3*x+2", "x^2-3*x+2", "x^2-3*x+2", [](double x, auto pw) { return pw(x, 2) - 3 * x + 2; });
    addCase("1/x+2", "1/x+2", "1/x+2", [](double x, auto) { return 1 / x + 2; });
    addCase("sqr(x^2+1)", "sqr(x^2+1)", "sqrt(x^2+1)", [](double x, auto pw) { return std::sqrt(pw(x, 2) + 1); });
    addCase("(x^3-2*x)/(x^2+1)", "(x^3-2*x)/(x^2+1)", "(x^3-2*x)/(x^2+1)",
            [](double x, auto pw) { return (pw(x, 3) - 2 * x) / (pw(x, 2) + 1); });
    addCase("2x+1+1/x", "2x+1+1/x", "2*x+1+1/x", [](double x, auto) { return 2 * x + 1 + 1 / x; });
    addCase("arctg(x)+exp(-x*x)*cos(3x)", "arctg(x)+exp(-x*x)*cos(3x)", "atan(x)+exp(-x*x)*cos(3*x)",
            [](double x, auto) { return std::atan(x) + std::exp(-x * x) * std::cos(3 * x); });
    addCase("sum k*x^k/(1+x^2), k=1..40", fortyPowers(), fortyPowers(), [](double x, auto pw) {
        double s = 1 * pw(x, 1) / (1 + pw(x, 2));
        for (int k = 2; k <= 40; ++k)
            s = s + k * pw(x, k) / (1 + pw(x, 2));
        return s;
    });
    addCase("abs(x-1)*ln(abs(x)+2)-tg(x/7)", "abs(x-1)*ln(abs(x)+2)-tg(x/7)", "abs(x-1)*ln(abs(x)+2)-tan(x/7)",
            [](double x, auto) { return std::fabs(x - 1) * std::log(std::fabs(x) + 2) - std::tan(x / 7); });
    addCase("(x^4-3x^3+2)/(x^2-4)+sqr(abs(x))", "(x^4-3x^3+2)/(x^2-4)+sqr(abs(x))",
            "(x^4-3*x^3+2)/(x^2-4)+sqrt(abs(x))", [](double x, auto pw) {
                return (pw(x, 4) - 3 * pw(x, 3) + 2) / (pw(x, 2) - 4) + std::sqrt(std::fabs(x));
            });
}

// A sum of varied terms (numbered, so that no two are the same step) of about `length` characters.
std::string longExpression(std::size_t length)
{
    static const char* const shapes[] = {"x*#+", "sen(x)*#-", "(x-#)/3+", "x^2-#*x+", "abs(x)*0.#+"};
    std::string s;
    for (int i = 1; s.size() + 24 < length; ++i) {
        std::string term = shapes[i % 5];
        term.replace(term.find('#'), 1, std::to_string(i));
        s += term;
    }
    while (s.size() + 1 < length)
        s += "1";
    s += "x";
    return s;
}

// Equation (set) and the first Solve: the parse and the resolution of the walk.
void zelvoraParseLong(benchmark::State& state)
{
    const std::string text = longExpression(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        zelvora::clsEquation eq;
        eq.Var("x", 0.5);
        eq.Equation(text);
        eq.Solve();
        benchmark::DoNotOptimize(eq.Solution());
    }
}

void zelvoraSolveLong(benchmark::State& state)
{
    const std::string text = longExpression(static_cast<std::size_t>(state.range(0)));
    zelvora::clsEquation eq;
    eq.Equation(text);
    double x = 0.5;
    for (auto _ : state) {
        eq.Var("x", x);
        eq.Solve();
        benchmark::DoNotOptimize(eq.Solution());
        x += 1e-9;
    }
}

// Keeps each benchmark's time per iteration for the summary tables, by the name it was
// registered under and its argument (the parts of the reported name that flags such as
// --benchmark_repetitions or --benchmark_min_time leave alone): the median of its repetitions,
// or of its runs when no aggregate is reported.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            if (r.error_occurred)
                continue;
            const double perIteration = r.GetAdjustedCPUTime() /
                                        benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9; // ns
            const std::string key = keyOf(r.run_name.function_name, r.run_name.args);
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[key] = perIteration;
            else if (r.run_type == Run::RT_Iteration)
                runs_[key].push_back(perIteration);
        }
    }

    static std::string keyOf(const std::string& name, const std::string& args) { return name + "|" + args; }

    std::map<std::string, double> times() const
    {
        std::map<std::string, double> all;
        for (auto [key, values] : runs_) {
            std::sort(values.begin(), values.end());
            const std::size_t n = values.size();
            all[key] = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
        }
        for (const auto& [key, t] : medians)
            all[key] = t;
        return all;
    }

private:
    std::map<std::string, double> medians;
    std::map<std::string, std::vector<double>> runs_;
};

// Counts the samples where clsEquation differs from the plain definition (1000 marks undefined).
int mismatches(const Case& c)
{
    zelvora::clsEquation eq;
    eq.Equation(c.zelvora);
    int n = 0;
    for (double x : samples()) {
        eq.Var("x", x);
        const double z = eq.Solution();
        const double v = c.plain(x);
        if (z != zelvora::UndefinedResult && std::memcmp(&z, &v, sizeof z) != 0)
            ++n;
    }
    return n;
}

// The paired ratios: the median of the per-round ratios, with quartiles, and the geometric mean
// of the medians against muparser.
void printPaired(const std::vector<Case>& all)
{
    const auto ratios = [](const zelvora::bench::Pair* pair) {
        std::vector<double> r;
        for (const auto& round : pair->rounds)
            r.push_back(round.command.cpu / round.floor.cpu);
        return r;
    };
    bool any = false;
    for (const PairedCase& c : pairedCases())
        any = any || !c.againstMuparser->rounds.empty() || !c.againstNative->rounds.empty();
    if (!any)
        return;
    std::printf("\nratios measured in interleaved pairs (a pass of each over the samples, one right after the other;\n"
                " median of the per-pair ratios of CPU time, with its quartiles)\n");
    std::printf("%-34s %6s %7s %13s %9s %13s\n", "expression", "pairs", "z/mu", "quartiles", "z/native", "quartiles");
    double logSum = 0;
    int counted = 0;
    for (std::size_t i = 0; i < pairedCases().size() && i < all.size(); ++i) {
        const std::vector<double> mu = ratios(pairedCases()[i].againstMuparser);
        const std::vector<double> native = ratios(pairedCases()[i].againstNative);
        if (mu.empty() || native.empty())
            continue;
        using zelvora::bench::quantile;
        char muSpread[32];
        char nativeSpread[32];
        std::snprintf(muSpread, sizeof muSpread, "%.3f-%.3f", quantile(mu, 0.25), quantile(mu, 0.75));
        std::snprintf(nativeSpread, sizeof nativeSpread, "%.2f-%.2f", quantile(native, 0.25), quantile(native, 0.75));
        std::printf("%-34s %6zu %7.3f %13s %9.2f %13s\n", all[i].label.c_str(), mu.size(), quantile(mu, 0.5), muSpread,
                    quantile(native, 0.5), nativeSpread);
        logSum += std::log(quantile(mu, 0.5));
        ++counted;
    }
    if (counted > 0)
        std::printf("%-34s %6s %7.3f\n", "geometric mean", "", std::exp(logSum / counted));
}

} // namespace

int main(int argc, char** argv)
{
    addCases();
    const auto& all = cases();
    for (int length : {1000, 8000, 32000}) {
        benchmark::RegisterBenchmark("parse_long", zelvoraParseLong)->Arg(length)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("solve_long", zelvoraSolveLong)->Arg(length)->Unit(benchmark::kMicrosecond);
    }
    // The machine may be busy: by default each benchmark is repeated, interleaved with the
    // others, and the table takes the medians. Flags given on the command line come later and win.
    std::vector<char*> args(argv, argv + argc);
    std::string defaults[] = {"--benchmark_repetitions=5", "--benchmark_min_time=0.2",
                              "--benchmark_enable_random_interleaving=true",
                              "--benchmark_display_aggregates_only=true"};
    args.insert(args.begin() + 1, {defaults[0].data(), defaults[1].data(), defaults[2].data(), defaults[3].data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    const auto times = collector.times();

    std::printf("\nns per evaluation over %d samples of x in [-12, 12] (Var, Solve, Solution per sample; CPU time, median of the repetitions)\n",
                Samples);
    std::printf("%-34s %9s %9s %9s %9s %8s %9s %10s %7s\n", "expression", "zelvora", "muparser", "native",
                "inlined", "z/mu", "z/native", "z/inlined", "differ");
    double logSum = 0;
    int counted = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string id = std::to_string(i);
        const auto z = times.find(Collector::keyOf("zelvora/" + id, ""));
        const auto m = times.find(Collector::keyOf("muparser/" + id, ""));
        const auto n = times.find(Collector::keyOf("native/" + id, ""));
        const auto l = times.find(Collector::keyOf("inlined/" + id, ""));
        if (z == times.end() || m == times.end() || n == times.end() || l == times.end())
            continue;
        const double zs = z->second / Samples;
        const double ms = m->second / Samples;
        const double ns = n->second / Samples;
        const double ls = l->second / Samples;
        logSum += std::log(zs / ms);
        ++counted;
        std::printf("%-34s %9.2f %9.2f %9.2f %9.2f %8.3f %9.3f %10.3f %7d\n", all[i].label.c_str(), zs, ms, ns, ls,
                    zs / ms, zs / ns, zs / ls, mismatches(all[i]));
    }
    if (counted > 0)
        std::printf("%-34s %39s %8.3f\n", "geometric mean", "", std::exp(logSum / counted));

    printPaired(all);

    std::printf("\nlong expressions: parse (Equation and first Solve) and Solve\n");
    std::printf("%8s %12s %14s %18s\n", "length", "parse ms", "Solve us", "Solve ns per char");
    for (int length : {1000, 8000, 32000}) {
        const std::string arg = std::to_string(length);
        const auto p = times.find(Collector::keyOf("parse_long", arg));
        const auto s = times.find(Collector::keyOf("solve_long", arg));
        if (p == times.end() || s == times.end())
            continue;
        std::printf("%8d %12.3f %14.3f %18.3f\n", length, p->second / 1e6, s->second / 1e3, s->second / length);
    }
    return 0;
}
