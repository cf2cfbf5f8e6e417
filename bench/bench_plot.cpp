// The whole "Desenhar" command for 5sen(x) on the default axes, growing view included, beside
// the floor of drawing the same points onto two 629 x 629 images with QPainter.
#include "platform/fakeplatform.h"
#include "platform/navigator.h"
#include "study/form1.h"
#include "study/surface.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace zelvora;

namespace {

class NoNavigator : public Navigator {
public:
    void showStudy() override {}
    void showViewer(int) override {}
    void quit() override {}
};

void plotCommand(benchmark::State& state)
{
    FakePlatform platform;
    NoNavigator navigator;
    Form1 form(platform, navigator);
    form.show();
    QApplication::processEvents();
    form.Form_Activate();
    form.HScroll2->setValue(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        form.Desenhar_Click();
        benchmark::DoNotOptimize(form.GraficoDesenhado);
    }
    if (!platform.messages.empty())
        state.SkipWithError("the plot reported a message");
}

/// The same points as the plot of 5sen(x) on -12..12, in pixels of a 629-pixel surface.
std::vector<QPoint> sinePoints()
{
    std::vector<QPoint> points;
    const double h = 24.0 / 50000;
    for (double x = -12; x <= 12; x += h) {
        const double y = 5 * std::sin(x);
        points.emplace_back(static_cast<int>(std::floor((x + 12.96) / 25.92 * 629)),
                            static_cast<int>(std::floor((12.96 - y) / 25.92 * 629)));
    }
    return points;
}

void floorQPainter(benchmark::State& state)
{
    const std::vector<QPoint> points = sinePoints();
    QImage first(629, 629, QImage::Format_RGB32);
    QImage second(629, 629, QImage::Format_RGB32);
    first.fill(Qt::white);
    second.fill(Qt::white);
    QPen pen(QColor(0, 0, 255));
    pen.setWidth(static_cast<int>(state.range(0)));
    pen.setCapStyle(Qt::RoundCap);
    for (auto _ : state) {
        QPainter a(&first);
        QPainter b(&second);
        a.setPen(pen);
        b.setPen(pen);
        for (const QPoint& p : points) {
            a.drawPoint(p);
            b.drawPoint(p);
        }
    }
    benchmark::DoNotOptimize(first.constBits());
}

/// Keeps the real time of every run by name, for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

BENCHMARK(plotCommand)->Name("Desenhar_5sen/width")->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(floorQPainter)->Name("Floor_QPainter/width")->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nPlot against its floor (target at most 1.5x):\n");
    for (const char* width : {"1", "5"}) {
        const std::string plot = std::string("Desenhar_5sen/width/") + width;
        const std::string floor = std::string("Floor_QPainter/width/") + width;
        if (reporter.times.count(plot) && reporter.times.count(floor) && reporter.times[floor] > 0)
            std::printf("  width %s: %.2fx\n", width, reporter.times[plot] / reporter.times[floor]);
    }
    benchmark::Shutdown();
    return 0;
}
