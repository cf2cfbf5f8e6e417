// Full study runs on 5sen(x) over the start-up range with the speed bar at 10 (no pause),
// each beside a floor measured in the same run: the same evaluations of the same expression
// and one processEvents per sample with nothing to do. The ratio run / floor is what the
// runs' own work (marker, marks, beeps, bookkeeping) costs on top of the unavoidable part.
#include "interpreter/equation.h"
#include "platform/navigator.h"
#include "platform/qtplatform.h"
#include "study/form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace zelvora {
namespace {

class NoNavigation : public Navigator {
public:
    void showStudy() override {}
    void showViewer(int) override {}
    void quit() override {}
};

// The study window with the graph of 5sen(x) drawn, shown offscreen so that the runs' marker
// moves and marks are really painted during their event processing.
struct Bench {
    QtPlatform platform;
    NoNavigation navigator;
    std::unique_ptr<Form1> form;

    Bench()
    {
        form = std::make_unique<Form1>(platform, navigator);
        form->show();
        QApplication::processEvents();
        form->DesenharEixos_Click();
        form->Desenhar_Click();
        form->HScroll1->setValue(10);
        QApplication::processEvents();
    }
    static Bench& instance()
    {
        std::unique_ptr<Bench>& bench = slot();
        if (!bench)
            bench = std::make_unique<Bench>();
        return *bench;
    }
    // The window has to go while the application object still exists.
    static void release() { slot().reset(); }

private:
    static std::unique_ptr<Bench>& slot()
    {
        static std::unique_ptr<Bench> bench;
        return bench;
    }
};

// The floor: the sweep of the skeleton with `points` evaluations per sample (x, x + 0.001 and
// the midpoint) and one processEvents per sample, nothing drawn.
void floorSweep(benchmark::State& state, int points)
{
    Bench& bench = Bench::instance();
    Form1& form = *bench.form;
    for (auto _ : state) {
        clsEquation f;
        f.Equation(form.Função1->text().toStdString());
        const double h = (form.ValorXmax - form.ValorXmin) / 50000;
        const double end = form.ValorXmax;
        double sum = 0;
        for (double x = form.ValorXmin; x <= end; x += h) {
            f.Var("x", x);
            f.Solve();
            sum += f.Solution();
            if (points > 1) {
                f.Var("x", x + 0.001);
                f.Solve();
                sum += f.Solution();
            }
            if (points > 2) {
                f.Var("x", x + 0.0005);
                f.Solve();
                sum += f.Solution();
            }
            bench.platform.processEvents();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void run(benchmark::State& state, void (Form1::*handler)())
{
    Bench& bench = Bench::instance();
    for (auto _ : state)
        (bench.form.get()->*handler)();
}

void BM_CrescenteFloor(benchmark::State& state) { floorSweep(state, 2); }
void BM_Crescente(benchmark::State& state) { run(state, &Form1::Crescente_Click); }
void BM_ConcavidadeCimaFloor(benchmark::State& state) { floorSweep(state, 3); }
void BM_ConcavidadeCima(benchmark::State& state) { run(state, &Form1::ConcavidadeCima_Click); }
void BM_PontosInflexaoFloor(benchmark::State& state) { floorSweep(state, 3); }
void BM_PontosInflexao(benchmark::State& state) { run(state, &Form1::PontosInflexão_Click); }

BENCHMARK(BM_CrescenteFloor)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Crescente)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ConcavidadeCimaFloor)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ConcavidadeCima)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PontosInflexaoFloor)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PontosInflexao)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Prints the usual table, then each run's time over its floor's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred)
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-20s %12s %12s %8s\n", "study run", "run (ms)", "floor (ms)", "ratio");
        for (const char* name : {"Crescente", "ConcavidadeCima", "PontosInflexao"}) {
            const auto runTime = times_.find(std::string("BM_") + name + "/min_time:1.000");
            const auto floorTime = times_.find(std::string("BM_") + name + "Floor/min_time:1.000");
            if (runTime == times_.end() || floorTime == times_.end())
                continue;
            std::printf("%-20s %12.1f %12.1f %8.2f\n", name, runTime->second, floorTime->second,
                        runTime->second / floorTime->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

} // namespace
} // namespace zelvora

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    zelvora::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    zelvora::Bench::release();
    return 0;
}
