// The whole "Desenhar" command for 5sen(x) on freshly drawn default axes, growing view included,
// beside its floor: the least work that leaves the same pixels on the two surfaces' pictures.
// Before anything is timed, the floor's pictures are compared with the program's, pixel by pixel.
#include "paired.h"

#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"
#include "study/surface.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace zelvora;

namespace {

/// The columns each row of a dot w pixels across covers, as the surface draws it: the pixels of
/// the w x w box whose centres lie within the disc of diameter w (with a little tolerance).
struct Dot {
    int width = 1;
    int first[16] {};
    int last[16] {};

    explicit Dot(int w)
        : width(std::clamp(w, 1, 16))
    {
        const double centre = (width - 1) / 2.0;
        const double radius2 = width * width / 4.0 + 0.1;
        for (int row = 0; row < width; ++row) {
            first[row] = width;
            last[row] = -1;
            for (int col = 0; col < width; ++col) {
                const double dx = col - centre;
                const double dy = row - centre;
                if (dx * dx + dy * dy <= radius2) {
                    first[row] = std::min(first[row], col);
                    last[row] = std::max(last[row], col);
                }
            }
        }
    }
};

/// The least work that gives the plot's pixels: 5 sin(x) in plain C++ at the plot's samples,
/// each point taken to its pixel as the surface does (through single precision), and the dot set
/// straight into both pictures, skipping a sample whose pixel is the previous one's.
class PlotFloor {
public:
    PlotFloor(const Form1& form, int lineWidth)
        : xmin_(form.ValorXmin)
        , xmax_(form.ValorXmax)
        , ymin_(form.ValorYmin)
        , ymax_(form.ValorYmax)
        , left_(ui(form)->Picture1->scaleLeft())
        , top_(ui(form)->Picture1->scaleTop())
        , width_(ui(form)->Picture1->scaleWidth())
        , height_(ui(form)->Picture1->scaleHeight())
        , colour_(form.CommonDialog1.Color.rgb() | 0xFF000000u)
        , dot_(lineWidth)
    {
    }

    void draw(QImage& first, QImage& second) const
    {
        constexpr int size = Surface::InnerSize;
        QRgb* const a = reinterpret_cast<QRgb*>(first.bits());
        QRgb* const b = reinterpret_cast<QRgb*>(second.bits());
        const qsizetype strideA = first.bytesPerLine() / 4;
        const qsizetype strideB = second.bytesPerLine() / 4;
        const double h = (xmax_ - xmin_) / 50000;
        int lastX = -1 << 30;
        int lastY = -1 << 30;
        for (double x = xmin_; x <= xmax_;) {
            const double y = 5 * std::sin(x);
            if (ymin_ < y && y < ymax_) {
                const double px = (static_cast<double>(static_cast<float>(x)) - left_) / width_ * size;
                const double py = (static_cast<double>(static_cast<float>(y)) - top_) / height_ * size;
                const int col = static_cast<int>(std::floor(px));
                const int row = static_cast<int>(std::floor(py));
                if (col != lastX || row != lastY) {
                    stamp(a, strideA, col, row);
                    stamp(b, strideB, col, row);
                    lastX = col;
                    lastY = row;
                }
            }
            const double next = x + h;
            if (next == x)
                break;
            x = next;
        }
    }

private:
    void stamp(QRgb* pixels, qsizetype stride, int col, int row) const
    {
        constexpr int size = Surface::InnerSize;
        const int left = col - (dot_.width - 1) / 2;
        const int top = row - (dot_.width - 1) / 2;
        for (int r = 0; r < dot_.width; ++r) {
            const int y = top + r;
            if (y < 0 || y >= size)
                continue;
            QRgb* const line = pixels + y * stride;
            const int from = std::max(0, left + dot_.first[r]);
            const int to = std::min(size - 1, left + dot_.last[r]);
            if (from <= to)
                std::fill(line + from, line + to + 1, colour_);
        }
    }

    double xmin_, xmax_, ymin_, ymax_;
    double left_, top_, width_, height_;
    QRgb colour_;
    Dot dot_;
};

/// A study window showing the default axes, with the thickness bar at the given width, and the
/// floor's two pictures.
struct PlotBench {
    FakePlatform platform;
    FakeNavigator navigator;
    Form1 form {platform, navigator};
    std::unique_ptr<PlotFloor> floor;
    QImage first;
    QImage second;

    explicit PlotBench(int width)
    {
        form.show();
        QApplication::processEvents();
        form.Form_Activate();
        ui(form)->HScroll2->setValue(width);
        QApplication::processEvents();
        floor = std::make_unique<PlotFloor>(form, width);
    }

    /// Empty axes again, as the floor's pictures too.
    void prepare()
    {
        form.ApagarGráfico_Click();
        QApplication::processEvents();
        first = ui(form)->Picture1->image().copy();
        second = ui(form)->Picture2->shownImage().copy();
    }
    void plot() { form.Desenhar_Click(); }
    void drawFloor() { floor->draw(first, second); }
    bool reported() const { return !platform.messages.empty(); }
};

/// Whether the floor leaves the same pixels as the plot on both pictures (and the plot drew).
bool sameAsPlot(int width)
{
    PlotBench bench(width);
    bench.prepare();
    const QImage axes = bench.first.copy();
    bench.plot();
    bench.drawFloor();
    const bool same = !bench.reported() && ui(bench.form)->Picture1->image() == bench.first
        && ui(bench.form)->Picture2->shownImage() == bench.second && bench.first != axes;
    if (!same)
        std::fprintf(stderr, "The floor of width %d does not give the plot's pixels.\n", width);
    return same;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    bench::Arguments arguments(argc, argv);
    benchmark::Initialize(&arguments.count(), arguments.values());
    if (benchmark::ReportUnrecognizedArguments(arguments.count(), arguments.values()))
        return 1;
    for (int width : {1, 5})
        if (!sameAsPlot(width))
            return 1;

    std::vector<std::unique_ptr<PlotBench>> benches;
    bench::Pairs pairs;
    for (int width : {1, 5}) {
        benches.push_back(std::make_unique<PlotBench>(width));
        PlotBench* b = benches.back().get();
        bench::Pair pair;
        pair.label = "width " + std::to_string(width);
        pair.prepare = [b] { b->prepare(); };
        pair.command = [b] { b->plot(); };
        pair.floor = [b] { b->drawFloor(); };
        pair.settle = [] { QApplication::processEvents(); };
        pairs.add("Desenhar_5sen_vs_floor/width:" + std::to_string(width), std::move(pair), 15);
    }
    bench::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    pairs.print("Plot of 5sen(x) against its floor (target at most 1.5x)",
                "plot", "plot ms");
    for (const auto& b : benches)
        if (b->reported()) {
            std::fprintf(stderr, "The plot reported a message.\n");
            return 1;
        }
    return reporter.failed ? 1 : 0;
}
