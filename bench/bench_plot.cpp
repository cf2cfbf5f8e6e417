// The whole "Desenhar" command on freshly drawn default axes, growing view included, beside its
// floor: the least work that leaves the same pixels on the two surfaces' pictures. Two functions:
// 5sen(x), where drawing and sin take the time, and a sum of 40 powers, where the interpreter
// does. Before anything is timed, the floor's pictures are compared with the program's, pixel by
// pixel.
#include "paired.h"

#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"
#include "study/surface.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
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

/// A plotted function: its text in the expression box, and the same function in plain C++ (the
/// same doubles as the interpreter's).
struct Function {
    const char* label;
    std::string text;
    double (*plain)(double);
};

// The C library's pow, out of the compiler's sight (it would turn pow(x, 2) into x * x).
double (*volatile libraryPow)(double, double) = [](double a, double b) { return std::pow(a, b); };

std::string fortyPowers()
{
    std::string s;
    for (int k = 1; k <= 40; ++k)
        s.append(k > 1 ? "+" : "").append(std::to_string(k)).append("*x^").append(std::to_string(k)).append("/(1+x^2)");
    return s;
}

const Function Functions[] = {
    {"5sen(x)", "5sen(x)", [](double x) { return 5 * std::sin(x); }},
    {"40 powers", fortyPowers(), [](double x) {
         double s = 1 * libraryPow(x, 1) / (1 + libraryPow(x, 2));
         for (int k = 2; k <= 40; ++k)
             s = s + k * libraryPow(x, k) / (1 + libraryPow(x, 2));
         return s;
     }},
};

/// The least work that gives the plot's pixels: the function in plain C++ at the plot's samples,
/// each point taken to its pixel as the surface does (through single precision), and the dot set
/// straight into both pictures, skipping a sample whose pixel is the previous one's.
class PlotFloor {
public:
    PlotFloor(const Form1& form, int lineWidth, double (*function)(double))
        : function_(function)
        , xmin_(form.ValorXmin)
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
            const double y = function_(x);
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

    double (*function_)(double);
    double xmin_, xmax_, ymin_, ymax_;
    double left_, top_, width_, height_;
    QRgb colour_;
    Dot dot_;
};

/// A study window showing the default axes and the function, with the thickness bar at the given
/// width, and the floor's two pictures.
struct PlotBench {
    FakePlatform platform;
    FakeNavigator navigator;
    Form1 form {platform, navigator};
    std::unique_ptr<PlotFloor> floor;
    QImage first;
    QImage second;

    PlotBench(const Function& function, int width)
    {
        form.show();
        QApplication::processEvents();
        form.Form_Activate();
        ui(form)->Função1->setText(QString::fromStdString(function.text));
        ui(form)->HScroll2->setValue(width);
        QApplication::processEvents();
        floor = std::make_unique<PlotFloor>(form, width, function.plain);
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
bool sameAsPlot(const Function& function, int width)
{
    PlotBench bench(function, width);
    bench.prepare();
    const QImage axes = bench.first.copy();
    bench.plot();
    bench.drawFloor();
    const bool same = !bench.reported() && ui(bench.form)->Picture1->image() == bench.first
        && ui(bench.form)->Picture2->shownImage() == bench.second && bench.first != axes;
    if (!same)
        std::fprintf(stderr, "The floor of %s, width %d, does not give the plot's pixels.\n", function.label, width);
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
    // 5sen(x) at two thicknesses, the sum of powers at the thinnest.
    const std::pair<const Function*, int> plots[] = {{&Functions[0], 1}, {&Functions[0], 5}, {&Functions[1], 1}};
    for (const auto& [function, width] : plots)
        if (!sameAsPlot(*function, width))
            return 1;

    std::vector<std::unique_ptr<PlotBench>> benches;
    bench::Pairs pairs;
    for (const auto& [function, width] : plots) {
        benches.push_back(std::make_unique<PlotBench>(*function, width));
        PlotBench* b = benches.back().get();
        bench::Pair pair;
        pair.label = std::string(function->label) + ", width " + std::to_string(width);
        pair.prepare = [b] { b->prepare(); };
        pair.command = [b] { b->plot(); };
        pair.floor = [b] { b->drawFloor(); };
        pair.settle = [] { QApplication::processEvents(); };
        const std::string name = function == &Functions[0] ? "Desenhar_5sen_vs_floor" : "Desenhar_40powers_vs_floor";
        pairs.add(name + "/width:" + std::to_string(width), std::move(pair), 15);
    }
    bench::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    pairs.print("Plot against its floor (target for 5sen(x) at most 1.5x)",
                "plot", "plot ms");
    for (const auto& b : benches)
        if (b->reported()) {
            std::fprintf(stderr, "The plot reported a message.\n");
            return 1;
        }
    return reporter.failed ? 1 : 0;
}
