// Full study runs on 5sen(x) over the start-up range with the speed bar at 10 (no pause), each
// timed in pairs with its floor: the same evaluations of the same expression and one
// processEvents per sample with nothing to do. The ratio run / floor is what the runs' own work
// (marker, marks, beeps, bookkeeping) costs on top of the unavoidable part.
#include "paired.h"

#include "interpreter/equation.h"
#include "platform/fakenavigator.h"
#include "platform/qtplatform.h"
#include "study/form1access.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace zelvora {
namespace {

// The study window on the default axes, shown offscreen so that the runs' marker moves and
// marks are really painted during their event processing.
struct Bench {
    QtPlatform platform;
    FakeNavigator navigator;
    std::unique_ptr<Form1> form;

    Bench()
    {
        form = std::make_unique<Form1>(platform, navigator);
        form->show();
        QApplication::processEvents();
        form->DesenharEixos_Click();
        ui(form)->HScroll1->setValue(10);
        QApplication::processEvents();
    }
};

// The floor: the sweep of the skeleton with `points` evaluations per sample (x, x + 0.001 and
// the midpoint) and one processEvents per sample, nothing drawn. An event that paints (the
// cursor's blink in the expression box) leaves the vector registers dirty, after which every
// evaluation would pay for it; the floor clears them after each processEvents, so that it stays
// the least work whenever such an event falls.
void floorSweep(Bench& bench, int points)
{
    Form1& form = *bench.form;
    clsEquation f;
    f.Equation(ui(form)->Função1->text().toStdString());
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
        bench::clearUpperVectorState();
    }
    benchmark::DoNotOptimize(sum);
}

struct Study {
    const char* name;
    void (Form1::*handler)();
    int points;
};

const Study studies[] = {
    {"Crescente", &Form1::Crescente_Click, 2},
    {"ConcavidadeCima", &Form1::ConcavidadeCima_Click, 3},
    {"PontosInflexao", &Form1::PontosInflexão_Click, 3},
};

} // namespace
} // namespace zelvora

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    zelvora::bench::Arguments arguments(argc, argv);
    benchmark::Initialize(&arguments.count(), arguments.values());
    if (benchmark::ReportUnrecognizedArguments(arguments.count(), arguments.values()))
        return 1;
    // The window has to go while the application object still exists, so it is made after it.
    zelvora::Bench bench;
    zelvora::bench::Pairs pairs;
    for (const zelvora::Study& study : zelvora::studies) {
        zelvora::bench::Pair pair;
        pair.label = study.name;
        // Every round starts on a freshly drawn graph without marks, as a user's first study does.
        pair.prepare = [&bench] {
            zelvora::Form1& form = *bench.form;
            form.ApagarGráfico_Click();
            form.Desenhar_Click();
            QApplication::processEvents();
        };
        pair.command = [&bench, handler = study.handler] { (bench.form.get()->*handler)(); };
        pair.floor = [&bench, points = study.points] { zelvora::floorSweep(bench, points); };
        pair.settle = [] { QApplication::processEvents(); };
        pairs.add(std::string(study.name) + "_vs_floor", std::move(pair), 8);
    }
    zelvora::bench::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    pairs.print("Study runs on 5sen(x) against their floors",
                "study run", "run ms");
    return reporter.failed ? 1 : 0;
}
