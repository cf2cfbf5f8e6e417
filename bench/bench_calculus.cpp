// The whole proved study of f against one "Desenhar" of the same f on the same window, for a
// corpus of the functions students study: each pair times the study and the plot one right
// after the other. The table gives each function's median ratio; the summary the median over
// the corpus (target at most 2) and the largest (target at most 10).
#include "paired.h"

#include "calculus/study.h"
#include "platform/fakeplatform.h"
#include "platform/fakenavigator.h"
#include "study/form1.h"
#include "study/form1access.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace zelvora;
using namespace zelvora::calculus;

namespace {

/// A function of the corpus: its text (as typed in the study window) and its window.
struct Entry {
    std::string text;
    double xmin;
    double xmax;
};

std::vector<Entry> corpus()
{
    return {
        {"5sen(x)", -12, 12},
        {"x^2-4", -12, 12},
        {"x^3-3x", -12, 12},
        {"x^3-4x+5", -12, 12},
        {"x^4-5x^2+4", -12, 12},
        {"x^5-5x^3+4x", -12, 12},
        {"x^6-14x^4+49x^2-36", -12, 12},
        {"2x^3-3x^2-12x+1", -12, 12},
        {"(x-1)^2*(x+2)", -12, 12},
        {"x^4", -12, 12},
        {"1/x", -12, 12},
        {"(x+1)/(x-2)", -12, 12},
        {"x/(x^2+1)", -12, 12},
        {"(x^2-1)/(x^2-4)", -12, 12},
        {"(x^2+1)/x", -12, 12},
        {"x^3/(x^2-1)", -12, 12},
        {"(x^2-1)/(x-1)", -12, 12},
        {"exp(x)", -12, 12},
        {"x*exp(-x)", -12, 12},
        {"exp(-x^2)", -12, 12},
        {"x+exp(-x)", -12, 12},
        {"ln(x)", -12, 12},
        {"x*ln(x)", -12, 12},
        {"ln(x^2+1)", -12, 12},
        {"ln(x)/x", -12, 12},
        {"sen(x)", -12, 12},
        {"cos(2x)", -12, 12},
        {"tg(x)", -12, 12},
        {"sen(x)+cos(x)", -12, 12},
        {"x*sen(x)", -12, 12},
        {"sen(x)/x", -12, 12},
        {"sqr(x)", -12, 12},
        {"sqr(4-x^2)", -12, 12},
        {"sqr(x^2-1)", -12, 12},
        {"abs(x)", -12, 12},
        {"abs(x^2-4)", -12, 12},
        {"abs(x-1)+abs(x+1)", -12, 12},
        {"5sen(x)", -6.28, 6.28},
        {"x^3-3x", -3, 3},
        {"ln(x)", 0.1, 5},
        {"tg(x)", -1.5, 1.5},
        {"x^2-4", -100, 100},
    };
}

std::string number(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

/// The study window with the entry's expression and window, axes drawn.
struct PlotBench {
    FakePlatform platform;
    FakeNavigator navigator;
    Form1 form {platform, navigator};
    Entry entry;

    explicit PlotBench(const Entry& e)
        : entry(e)
    {
        form.show();
        QApplication::processEvents();
        ui(form)->Xmin->setText(QString::fromStdString(number(e.xmin)));
        ui(form)->Xmax->setText(QString::fromStdString(number(e.xmax)));
        ui(form)->Função1->setText(QString::fromStdString(e.text));
        form.Form_Activate();
        QApplication::processEvents();
    }
    // Runs before every round as the pair's prepare step, so each Desenhar starts from cleared
    // axes instead of drawing over the previous round's plot.
    void prepare()
    {
        form.ApagarGráfico_Click();
        QApplication::processEvents();
    }
    void plot() { form.Desenhar_Click(); }
    // The result is fed to DoNotOptimize so the study's work is used and kept; incomplete never
    // resets, so one unfinished round in any repetition is enough to report the function at the
    // end.
    void study()
    {
        const FunctionStudy s = studyFunction(entry.text, entry.xmin, entry.xmax, false);
        benchmark::DoNotOptimize(s.zeros.size());
        if (!s.complete)
            incomplete = true;
    }
    bool incomplete = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::Arguments arguments(argc, argv);
    benchmark::Initialize(&arguments.count(), arguments.values());
    if (benchmark::ReportUnrecognizedArguments(arguments.count(), arguments.values()))
        return 1;

    // Each PlotBench is held by a unique_ptr, so the raw pointer b captured by the lambdas keeps
    // pointing at the same object while the vector grows.
    const std::vector<Entry> entries = corpus();
    std::vector<std::unique_ptr<PlotBench>> benches;
    std::vector<bench::Pair*> registered;
    bench::Pairs pairs;
    for (const Entry& e : entries) {
        benches.push_back(std::make_unique<PlotBench>(e));
        PlotBench* b = benches.back().get();
        bench::Pair pair;
        // The window is part of the label because some expressions appear twice with different
        // windows; for example, 5sen(x) gets the labels "5sen(x) [-12,12]" and "5sen(x)
        // [-6.28,6.28]".
        pair.label = e.text + " [" + number(e.xmin) + "," + number(e.xmax) + "]";
        pair.prepare = [b] { b->prepare(); };
        // The study is the command and Desenhar the floor, so each round's ratio is study time
        // over plot time.
        pair.command = [b] { b->study(); };
        pair.floor = [b] { b->plot(); };
        pair.settle = [] { QApplication::processEvents(); };
        registered.push_back(&pairs.add("Study_vs_Desenhar/" + pair.label, std::move(pair), 7));
    }
    bench::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    pairs.print("Full study against one Desenhar of the same function (targets: median ratio at most 2, none over 10)",
                "function [window]", "study ms");

    std::vector<double> ratios;
    std::string worst;
    double largest = 0;
    // Goes through the pointers kept at registration rather than the printed table, so the summary
    // reads each pair's own rounds.
    for (const bench::Pair* p : registered) {
        // A pair with no rounds, for instance one that was not run, is left out of both the corpus
        // median and the largest ratio.
        if (p->rounds.empty())
            continue;
        std::vector<double> r;
        for (const bench::Pair::Round& round : p->rounds)
            r.push_back(round.command.cpu / round.floor.cpu);
        // The function's median over its rounds; for example, round ratios 1.2, 1.5 and 4.0 give
        // 1.5, so one slow round does not move it.
        const double median = bench::quantile(r, 0.5);
        ratios.push_back(median);
        // Strict comparison: on a tie the earlier function stays as the worst, and worst stays
        // empty only if no median is above zero.
        if (median > largest) {
            largest = median;
            worst = p->label;
        }
    }
    // The corpus median is taken over the per-function medians, not over all rounds pooled.
    if (!ratios.empty())
        std::printf("\n%zu functions: median of the ratios %.2f (target <= 2); largest %.2f, %s (target <= 10)\n",
                    ratios.size(), bench::quantile(ratios, 0.5), largest, worst.c_str());
    for (const auto& b : benches)
        if (b->incomplete)
            std::printf("The study of %s did not finish in its time budget.\n", b->entry.text.c_str());
    // Only a reporter failure sets the exit status; studies that ran out of time are printed but
    // still return 0.
    return reporter.failed ? 1 : 0;
}
