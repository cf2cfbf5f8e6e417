// The help pages promise what the program does with given boxes: "with these axes, option X
// finds (or does not find) ...", "this expression gives that message". Each promise is a row
// here, run through the study window on the recording platform, so that a page that stops
// telling the truth fails a test. The rows name the page they come from.

#include "calculus/study.h"
#include "fullstudy/studyreport.h"
#include "fullstudy/toolspage.h"
#include "tests/fullstudy/toolrow.h"
#include "fullstudy/verdict.h"
#include "interpreter/equation.h"
#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"
#include "study/surface.h"
#include "tests/study/fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace zelvora {
namespace {

/// Consecutive samples that beeped: one sound to the ear.
struct BeepGroup {
    // first and last are the x values, in user units, of the first and last beeping samples of one
    // group. beeps counts the beeps assigned to those samples.
    double first = 0;
    double last = 0;
    int beeps = 0;
    // For example, a group from 1.9990 to 2.0010 has its centre at 2.
    double centre() const { return (first + last) / 2; }
};

/// What a scene left behind.
struct Outcome {
    // Holds the text of every message the fake platform recorded during the scene, including
    // messages from drawing the graphs.
    QStringList messages;
    /// The answer in words the run told a screen reader.
    QString answer;
    /// With Scene::repeat: the beeps of the option selected again at once (nothing runs) and
    /// after Reset A (the study runs again).
    int beepsAgain = 0;
    int beepsAfterResetA = 0;
    // Built in run from the sampled beeps, in rising x, because sample indexes only grow.
    std::vector<BeepGroup> groups;
    // Counts only beeps after the option was selected; beeps made while drawing the axes and
    // graphs are left out.
    int beeps = 0;
    std::vector<int> sleeps;
    // Counts pixels that are exactly (255, 0, 0) in the final picture; any other shade of red is
    // not counted.
    int redPixels = 0;
    /// The answer of the study run as the "Estudo da função" window judges it.
    StudyAnswer studied;
    /// The colour of the stored picture at a point in user units (invalid outside).
    std::function<QColor(double, double)> colourAt;
    /// Whether a colour is within `reach` pixels of a point (for dotted lines).
    std::function<bool(double, double, QColor, int)> colourNear;

    /// Groups whose centre lies strictly between a and b.
    int groupsBetween(double a, double b) const
    {
        // Both bounds are strict, so a centre exactly on a or b is not counted. The rows therefore
        // pick bounds such as -3.1 and 1.1 that fall between expected centres.
        int n = 0;
        for (const BeepGroup& g : groups)
            n += g.centre() > a && g.centre() < b;
        return n;
    }
    /// The group nearest to x, if one lies within `reach`.
    std::optional<BeepGroup> groupNear(double x, double reach) const
    {
        // Returns the first group in x order within reach, not the nearest one. The two agree
        // whenever groups lie further apart than reach.
        for (const BeepGroup& g : groups)
            if (std::abs(g.centre() - x) <= reach)
                return g;
        return std::nullopt;
    }
};

using Option = QRadioButton* Form1Controls::*;

/// A page's setting: the six axis boxes, the graphs drawn, then one study option (if any).
struct Scene {
    // The six box texts, in the order the rows use: Xmin, Xmax, Ymin, Ymax, then the two steps.
    // For example, {"-1,5", "1,5", ...} gives ValorXmin -1.5 and ValorXmax 1.5.
    AxisBoxes axes;
    // Drawn in order with Desenhar. The last expression stays in the box, and the rows expect the
    // option to study that one: x^2-x-2, not x^2 or x+2.
    std::vector<const char*> graphs;
    // A pointer to a radio button member of Form1Controls. Null means the scene only draws and
    // studies nothing.
    Option option = nullptr;
    int speed = 0; // the speed bar's value; 0 is the fastest (no pause)
    // Must match the study's real sampling, because run turns sample indexes into x with (Xmax -
    // Xmin) / samplesPerRange. The sqr and √ rows use 500000.
    int samplesPerRange = 50000; // the study's sampling: the range over this many steps
    bool repeat = false; // then select the option again, and again after Reset A
};

struct Claim {
    const char* name; // the page and what it says
    Scene scene;
    // Receives the outcome of one run. An ASSERT inside ends only this lambda, and the test then
    // finishes.
    std::function<void(const Outcome&)> check;
};

// Each scene builds a fresh Form1 on its own fake platform and navigator, so no beep, pause or
// message carries over from one row to the next.
class StudyScene {
public:
    // The axes are typed and the speed bar is set before run draws anything, so the first axes
    // drawing already uses them.
    explicit StudyScene(const Scene& scene) : scene_(scene)
    {
        form_ = std::make_unique<Form1>(platform_, navigator_);
        Form1Access::typeAxes(*form_, scene.axes);
        ui(form_)->HScroll1->setValue(scene.speed);
    }

    // Drives the window as a user would: draw the axes, draw each graph, then select the option
    // while a hook records on which sample each beep happened.
    Outcome run()
    {
        form_->DesenharEixos_Click();
        for (const char* graph : scene_.graphs) {
            ui(form_)->Função1->setText(QString::fromUtf8(graph));
            form_->Desenhar_Click();
        }
        std::vector<int> beepSamples;
        int beepsSeen = 0;
        std::size_t sleepsSeen = 0;
        // Sample indexes count processEvents calls from here on, so the calls made while drawing
        // do not shift them.
        const int sampleBase = platform_.processEventsCalls;
        platform_.onEvents = [&] {
            // A pause sleeps before it processes events: the sample is the one after the
            // last processed, or the one just processed.
            const bool fromSleep = platform_.sleeps.size() != sleepsSeen;
            sleepsSeen = platform_.sleeps.size();
            // For example, if processEventsCalls has grown by 5 since sampleBase and no new pause
            // was recorded, the beeps since the last hook are placed at sample 4. After a pause
            // they are placed at sample 5.
            const int sample = platform_.processEventsCalls - sampleBase - (fromSleep ? 0 : 1);
            // Every beep made since the previous hook gets the same sample, so several beeps on
            // one sample become several entries.
            for (; beepsSeen < platform_.beeps; ++beepsSeen)
                beepSamples.push_back(sample);
        };
        const int beepsBefore = platform_.beeps;
        // The study runs inside setChecked, with the hook recording as it goes, so all of its
        // beeps are counted before the next line.
        if (scene_.option)
            (ui(form_)->*scene_.option)->setChecked(true);
        // The hook captures run's locals by reference, so it must be cleared before they go out of
        // scope.
        platform_.onEvents = nullptr;

        Outcome out;
        // The answer and the studied result are read straight after the first run, before the
        // repeat steps run the study again.
        out.answer = form_->lastAnswer();
        out.studied = form_->ÚltimaResposta;
        for (const auto& m : platform_.messages)
            out.messages << m.text;
        out.beeps = platform_.beeps - beepsBefore;
        out.sleeps = platform_.sleeps;
        // h is the step between samples in x. For example, x from -5 to 5 with 50000 samples gives
        // h = 0.0002.
        const double h = (form_->ValorXmax - form_->ValorXmin) / scene_.samplesPerRange;
        // A sample less than 1.5 h after a group's last sample extends that group, so neighbouring
        // samples (a gap of h) join while a gap of two steps starts a new group. With h = 0.0002,
        // samples at 2.0000 and 2.0002 join; 2.0000 and 2.0004 do not.
        for (int sample : beepSamples) {
            const double x = form_->ValorXmin + sample * h;
            if (!out.groups.empty() && x - out.groups.back().last < 1.5 * h) {
                out.groups.back().last = x;
                ++out.groups.back().beeps;
            } else {
                out.groups.push_back({x, x, 1});
            }
        }
        // Selecting the option again runs nothing; after Reset A it runs again.
        if (scene_.option && scene_.repeat) {
            const int before = platform_.beeps;
            (ui(form_)->*scene_.option)->click();
            out.beepsAgain = platform_.beeps - before;
            form_->ResetA_Click();
            (ui(form_)->*scene_.option)->setChecked(true);
            // Both earlier counts are subtracted, so this holds only the beeps of the run after
            // Reset A.
            out.beepsAfterResetA = platform_.beeps - before - out.beepsAgain;
        }
        ui(form_)->Picture1->flush();
        // The image is captured by value in the lambdas below, so colourAt and colourNear see the
        // picture as it was when run ended.
        const QImage image = ui(form_)->Picture1->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                out.redPixels += image.pixel(x, y) == qRgb(255, 0, 0);
        Form1* form = form_.get();
        // Gives an invalid QColor when toPixel finds no pixel or the pixel lies outside the image,
        // so comparing it with a real colour fails. The raw form pointer requires calling the
        // lambda only while this StudyScene exists.
        out.colourAt = [form, image](double x, double y) {
            const std::optional<QPoint> p = ui(form)->Picture1->toPixel(x, y);
            return p && image.valid(*p) ? QColor(image.pixel(*p)) : QColor();
        };
        // Scans a square of 2·reach+1 pixels on each side, so reach 3 checks 49 pixels. A dotted
        // or slightly offset line still matches.
        out.colourNear = [form, image](double x, double y, QColor colour, int reach) {
            const std::optional<QPoint> p = ui(form)->Picture1->toPixel(x, y);
            if (!p)
                return false;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const QPoint q = *p + QPoint(dx, dy);
                    if (image.valid(q) && QColor(image.pixel(q)) == colour)
                        return true;
                }
            return false;
        };
        return out;
    }

private:
    Scene scene_;
    FakePlatform platform_;
    FakeNavigator navigator_;
    std::unique_ptr<Form1> form_;
};

// Attached to every failure through SCOPED_TRACE. Group bounds are printed with five decimals.
QString describe(const Outcome& o)
{
    QString text = QStringLiteral("messages: %1; beeps: %2; red pixels: %3; beep groups:")
                       .arg(o.messages.join(QStringLiteral(" | ")))
                       .arg(o.beeps)
                       .arg(o.redPixels);
    for (const BeepGroup& g : o.groups)
        text += QStringLiteral(" [%1 .. %2 x%3]").arg(g.first, 0, 'f', 5).arg(g.last, 0, 'f', 5).arg(g.beeps);
    return text;
}

// The counts must match exactly, so an extra group fails even when every expected zero is found.
// Each zero then needs some group within reach.
void expectZerosAt(const Outcome& o, std::vector<double> zeros, double reach)
{
    ASSERT_EQ(o.groups.size(), zeros.size());
    for (double z : zeros)
        EXPECT_TRUE(o.groupNear(z, reach)) << "no zero marked near " << z;
}

// The colour the rows with no colour chosen expect the drawn graphs to have.
const QColor graphBlue(0, 0, 255);

// A function-local static built on the first call. The instantiation below calls claims().size()
// while registering the tests, so test names are row indexes, and inserting a row renames every
// test after it.
const std::vector<Claim>& claims()
{
    // Each Scene is aggregate-initialised: the six axis texts, the graphs, the option, and then
    // optionally the speed, samplesPerRange and repeat.
    static const std::vector<Claim> table = {
        {"SUGESTOES 2: x^3-4x has zeros at -2, 0 and 2, one to three beeps each",
         {"-5", "5", "-5", "5", "1", "1", {"x^3-4x"}, &Form1Controls::Zeros},
         [](const Outcome& o) {
             // On this range h = 0.0002, so a reach of 0.001 is five samples on either side.
             expectZerosAt(o, {-2, 0, 2}, 0.001);
             for (const BeepGroup& g : o.groups) {
                 EXPECT_GE(g.beeps, 1);
                 EXPECT_LE(g.beeps, 3);
             }
         }},
        {"SUGESTOES 5: the simple zero -2 beeps two or three times, the double zero 1 hundreds",
         {"-4", "4", "-4", "4", "1", "1", {"(x-1)^2*(x+2)/2"}, &Form1Controls::Zeros},
         [](const Outcome& o) {
             ASSERT_EQ(o.groups.size(), 2u);
             EXPECT_NEAR(o.groups[0].centre(), -2, 0.001);
             EXPECT_GE(o.groups[0].beeps, 2);
             EXPECT_LE(o.groups[0].beeps, 3);
             EXPECT_NEAR(o.groups[1].centre(), 1, 0.001);
             EXPECT_GE(o.groups[1].beeps, 100);
         }},
        {"SUGESTOES 6: x^3-3x+1 has zeros near -1.9, 0.3 and 1.5",
         {"-3", "3", "-3", "3", "1", "1", {"x^3-3x+1"}, &Form1Controls::Zeros},
         [](const Outcome& o) { expectZerosAt(o, {-1.9, 0.3, 1.5}, 0.05); }},
        {"SUGESTOES 6: zoomed to 1.4..1.7 the zero reads 1.53",
         {"1.4", "1.7", "-0.3", "0.3", "0.05", "0.1", {"x^3-3x+1"}, &Form1Controls::Zeros},
         [](const Outcome& o) {
             ASSERT_EQ(o.groups.size(), 1u);
             // Rounding the centre times 100 to 153 accepts centres from 1.525 to 1.535.
             EXPECT_EQ(std::round(o.groups[0].centre() * 100), 153);
         }},
        {"SUGESTOES 6: on 1.53..1.54 the zero reads 1.532 and the mark spans more than 0.0004",
         {"1.53", "1.54", "-0.01", "0.01", "0.001", "0.002", {"x^3-3x+1"}, &Form1Controls::Zeros},
         [](const Outcome& o) {
             ASSERT_EQ(o.groups.size(), 1u);
             // Here h = 0.01 / 50000 = 0.0000002, so a span above 0.0004 means the group covers
             // more than 2000 samples. The rounding accepts centres from 1.5315 to 1.5325.
             EXPECT_EQ(std::round(o.groups[0].centre() * 1000), 1532);
             EXPECT_GT(o.groups[0].last - o.groups[0].first, 0.0004);
         }},
        {"SUGESTOES 3: the zeros of x^2-x-2 are -1 and 2",
         {"-5", "5", "-5", "5", "1", "1", {"x^2", "x+2", "x^2-x-2"}, &Form1Controls::Zeros},
         [](const Outcome& o) { expectZerosAt(o, {-1, 2}, 0.001); }},
        {"SUGESTOES 4: sen(x)-0.5 has four zeros on [-2pi, 2pi]",
         {"-2pi", "2pi", "-2", "2", "1", "0.5", {"sen(x)", "0.5", "sen(x)-0.5"}, &Form1Controls::Zeros},
         [](const Outcome& o) {
             // acos(-1) is pi. The zeros of sen(x) = 0.5 within [-2pi, 2pi] are -11pi/6, -7pi/6,
             // pi/6 and 5pi/6.
             const double pi = std::acos(-1.0);
             expectZerosAt(o, {-11 * pi / 6, -7 * pi / 6, pi / 6, 5 * pi / 6}, 0.001);
         }},
        {"SUGESTOES 7: positive on ]-3, 1[, one beep group every 0.2",
         {"-6", "6", "-6", "6", "1", "1", {"(x+3)*(x-1)*(x-4)/4"}, &Form1Controls::Positiva},
         [](const Outcome& o) {
             // -3.0, -2.8, ..., 1.0: the zeros themselves round to multiples of 0.2.
             EXPECT_EQ(o.groupsBetween(-3.1, 1.1), 21);
             EXPECT_EQ(o.groupsBetween(1.1, 3.9), 0);
         }},
        {"SUGESTOES 8: negative on ]1, 4[, one beep group every 0.1; the slowest speed pauses",
         {"-6", "6", "-6", "6", "1", "1", {"(x+3)*(x-1)*(x-4)/4"}, &Form1Controls::Negativa, 20},
         [](const Outcome& o) {
             EXPECT_EQ(o.groupsBetween(0.9, 4.1), 31); // 1.0, 1.1, ..., 4.0
             EXPECT_EQ(o.groupsBetween(-2.9, 0.9), 0);
             // Several samples of each group beep: heard apart only with a pause per sample.
             for (const BeepGroup& g : o.groups)
                 EXPECT_GT(g.beeps, 1);
             // At speed 20 at least one pause must be recorded, and every pause must have the
             // value 1. The next row, at speed 10, expects none.
             ASSERT_FALSE(o.sleeps.empty());
             for (int ms : o.sleeps)
                 EXPECT_EQ(ms, 1);
         }},
        {"SUGESTOES 8: at the starting speed the marker does not pause",
         {"-6", "6", "-6", "6", "1", "1", {"(x+3)*(x-1)*(x-4)/4"}, &Form1Controls::Negativa, 10},
         [](const Outcome& o) { EXPECT_TRUE(o.sleeps.empty()); }},
        {"SUGESTOES 11: x^3-3x has its maximum at -1 and ...",
         {"-3", "3", "-3", "3", "1", "1", {"x^3-3x"}, &Form1Controls::MáximosRelativos},
         [](const Outcome& o) { expectZerosAt(o, {-1}, 0.001); }},
        {"SUGESTOES 11: ... its minimum at 1",
         {"-3", "3", "-3", "3", "1", "1", {"x^3-3x"}, &Form1Controls::MínimosRelativos},
         [](const Outcome& o) { expectZerosAt(o, {1}, 0.001); }},
        {"SUGESTOES 9: the green marks lie left of -1 and right of 2, up to about -2.7 and 3.7",
         {"-5", "5", "-4", "8", "1", "1", {"x^2-x-2"}, &Form1Controls::Positiva},
         [](const Outcome& o) {
             ASSERT_FALSE(o.groups.empty());
             EXPECT_EQ(o.groupsBetween(-1, 2), 0);
             // x^2-x-2 reaches Ymax 8 at x = (1 ± √41)/2, about -2.70 and 3.70. On the 0.2 grid
             // the first and last groups inside those points are centred at -2.6 and 3.6.
             EXPECT_NEAR(o.groups.front().centre(), -2.6, 0.01);
             EXPECT_NEAR(o.groups.back().centre(), 3.6, 0.01);
         }},
        {"SUGESTOES 12: the maxima of 2sen(x)+sen(2x) are at pi/3 and pi/3-2pi",
         {"-2pi", "2pi", "-4", "4", "1", "1", {"2sen(x)+sen(2x)"}, &Form1Controls::MáximosRelativos},
         [](const Outcome& o) {
             const double pi = std::acos(-1.0);
             // pi/3 - 2pi is about -5.236, the maximum one period to the left of pi/3.
             expectZerosAt(o, {pi / 3 - 2 * pi, pi / 3}, 0.002);
         }},
        {"SUGESTOES 13: the box has its largest volume at x = 3.33",
         {"0", "10", "0", "700", "1", "100", {"x*(20-2x)^2"}, &Form1Controls::MáximosRelativos},
         [](const Outcome& o) { expectZerosAt(o, {10.0 / 3}, 0.002); }},
        {"SUGESTOES 18: x^4/4-2x^2 has inflection points at -1.15 and 1.15",
         {"-4", "4", "-6", "6", "1", "1", {"x^4/4-2x^2"}, &Form1Controls::PontosInflexão},
         [](const Outcome& o) { expectZerosAt(o, {-2 / std::sqrt(3.0), 2 / std::sqrt(3.0)}, 0.002); }},
        {"SUGESTOES 19: 3cos(x) has inflection points at -3pi/2, -pi/2, pi/2 and 3pi/2",
         {"-2pi", "2pi", "-4", "4", "1", "1", {"3cos(x)"}, &Form1Controls::PontosInflexão},
         [](const Outcome& o) {
             const double pi = std::acos(-1.0);
             expectZerosAt(o, {-3 * pi / 2, -pi / 2, pi / 2, 3 * pi / 2}, 0.002);
         }},
        {"SUGESTOES 20: the inflection point of x^3-3x^2 is at x = 1, below the zero of 6x-6",
         {"-2", "4", "-6", "6", "1", "1", {"6x-6", "x^3-3x^2"}, &Form1Controls::PontosInflexão},
         [](const Outcome& o) { expectZerosAt(o, {1}, 0.002); }},
        {"SUGESTOES 23: 6x/(x^2+1) has inflection points at -sqrt(3), 0 and sqrt(3)",
         {"-8", "8", "-5", "5", "1", "1", {"6x/(x^2+1)"}, &Form1Controls::PontosInflexão},
         [](const Outcome& o) { expectZerosAt(o, {-std::sqrt(3.0), 0, std::sqrt(3.0)}, 0.002); }},
        {"SUGESTOES 24: 2x/(x^2-4) gets red lines at -2 and 2 only",
         {"-6", "6", "-6", "6", "1", "1", {"2x/(x^2-4)"}, &Form1Controls::AssVerticais},
         [](const Outcome& o) {
             EXPECT_GT(o.redPixels, 100);
             // The graph at x = ±2.1 lies near ±10.2, so white at y = 3 there shows that red
             // appears only on the lines x = ±2, not next to them.
             EXPECT_EQ(o.colourAt(-2.1, 3), QColor(Qt::white));
             EXPECT_EQ(o.colourAt(2.1, 3), QColor(Qt::white));
         }},
        {"SUGESTOES 26: ln(x) gets a false horizontal asymptote at 18.42",
         {"-2", "20", "-4", "20", "2", "2", {"ln(x)"}, &Form1Controls::AssHorizDireita},
         [](const Outcome& o) {
             // 18.42 is ln(10^8) to two decimals. The red line must be on that height and not half
             // a unit below it.
             EXPECT_EQ(o.colourAt(10, 18.42), QColor(255, 0, 0));
             EXPECT_EQ(o.colourAt(10, 17.9), QColor(Qt::white));
         }},
        {"INSTRUCOES 9: ln(x) seems to level off near 18.42 at 10^8 and is about 36.84 at 10^16",
         {"-2", "20", "-4", "20", "2", "2", {"ln(x)"}, &Form1Controls::AssHorizDireita},
         [](const Outcome& o) {
             EXPECT_EQ(o.studied.text, QStringLiteral("Assímptota horizontal à direita: y = 18,42"));
             clsEquation f;
             f.Equation("ln(x)");
             // judge weighs the stored answer against a fresh study of ln(x) on -2..20 and against
             // an evaluator that reuses one clsEquation, setting x on every call.
             const std::optional<fullstudy::Verdict> verdict = fullstudy::judge(
                 o.studied, calculus::studyFunction("ln(x)", -2, 20, false), [&f](double x) -> std::optional<double> {
                     f.Var("x", x);
                     f.Solve();
                     return f.Solution();
                 });
             ASSERT_TRUE(verdict);
             // ln(10^16) = 2 · ln(10^8) ≈ 36.84, which contradicts the level found at 18.42.
             EXPECT_EQ(verdict->text(), QStringLiteral("contrariada: f continua a crescer, f(1 × 10^16) ≈ 36,84"));
         }},
        {"SUGESTOES 14: 8-x^2 on the starting y range: the maximum 8 is outside the window",
         {"-5", "5", "-5", "5", "1", "1", {"8-x^2"}, &Form1Controls::MáximosRelativos},
         [](const Outcome& o) { EXPECT_EQ(o.beeps, 0); }},
        {"SUGESTOES 14: 8-x^2 with Ymax 10: the maximum is found",
         {"-5", "5", "-5", "10", "1", "1", {"8-x^2"}, &Form1Controls::MáximosRelativos},
         [](const Outcome& o) { expectZerosAt(o, {0}, 0.001); }},
        {"SUGESTOES 14: x^3-3x on -45..45: the maximum is not found",
         {"-45", "45", "-5", "5", "5", "1", {"x^3-3x"}, &Form1Controls::MáximosRelativos},
         [](const Outcome& o) { EXPECT_EQ(o.beeps, 0); }},
        {"SUGESTOES 14: x^3-3x on -45..45: the minimum is not found",
         {"-45", "45", "-5", "5", "5", "1", {"x^3-3x"}, &Form1Controls::MínimosRelativos},
         [](const Outcome& o) { EXPECT_EQ(o.beeps, 0); }},
        {"COMENTARIOS 3: x^3-3x on -40..40: samples fall on -1 and 1, the maximum is found",
         {"-40", "40", "-5", "5", "5", "1", {"x^3-3x"}, &Form1Controls::MáximosRelativos},
         [](const Outcome& o) { expectZerosAt(o, {-1}, 0.001); }},
        {"COMENTARIOS 3: x^3-3x on -40..40: the minimum is found",
         {"-40", "40", "-5", "5", "5", "1", {"x^3-3x"}, &Form1Controls::MínimosRelativos},
         [](const Outcome& o) { expectZerosAt(o, {1}, 0.001); }},
        {"SUGESTOES 14: min(4-x^2,3) has a flat top, no maximum is marked",
         {"-12", "12", "-12", "12", "1", "1", {"min(4-x^2, 3)"}, &Form1Controls::MáximosRelativos},
         [](const Outcome& o) { EXPECT_EQ(o.beeps, 0); }},
        {"SUGESTOES 27: 1/x on -40..40: no vertical line is drawn",
         {"-40", "40", "-12", "12", "5", "1", {"1/x"}, &Form1Controls::AssVerticais},
         [](const Outcome& o) { EXPECT_EQ(o.redPixels, 0); }},
        {"SUGESTOES 27: 1/x on the starting axes: the line x = 0 is drawn",
         {"-12", "12", "-12", "12", "1", "1", {"1/x"}, &Form1Controls::AssVerticais},
         [](const Outcome& o) {
             EXPECT_GT(o.redPixels, 100);
             EXPECT_EQ(o.colourAt(0.3, 6), QColor(Qt::white)); // only at x = 0
         }},
        {"SUGESTOES 27: x^4 on the starting axes: both ends fill with red lines",
         {"-12", "12", "-12", "12", "1", "1", {"x^4"}, &Form1Controls::AssVerticais},
         [](const Outcome& o) { EXPECT_GT(o.redPixels, 1000); }},
        {"SUGESTOES 26: (2x^2-3x)/(x+1) gets the oblique asymptote y = 2x-5",
         {"-8", "8", "-16", "16", "1", "2", {"(2x^2-3x)/(x+1)"}, &Form1Controls::AssOblíquas},
         [](const Outcome& o) {
             EXPECT_TRUE(o.colourNear(6, 7, QColor(255, 0, 0), 3));
             EXPECT_TRUE(o.colourNear(-6, -17, QColor(255, 0, 0), 3));
             EXPECT_FALSE(o.colourNear(6, 9, QColor(255, 0, 0), 3));
         }},
        {"SUGESTOES 27: x+exp(x) gets y = x on the left and the message for the right",
         {"-12", "12", "-12", "12", "1", "1", {"x+exp(x)"}, &Form1Controls::AssOblíquas},
         [](const Outcome& o) {
             EXPECT_TRUE(o.colourNear(-8, -8, QColor(255, 0, 0), 3));
             EXPECT_FALSE(o.colourNear(8, 8, QColor(255, 0, 0), 3));
             EXPECT_EQ(o.messages, QStringList{QStringLiteral("Não foram encontradas assímptotas oblíquas à direita.")});
         }},
        {"SUGESTOES 27: x+exp(-x) gets y = x on the right only",
         {"-12", "12", "-12", "12", "1", "1", {"x+exp(-x)"}, &Form1Controls::AssOblíquas},
         [](const Outcome& o) {
             EXPECT_TRUE(o.colourNear(8, 8, QColor(255, 0, 0), 3));
             EXPECT_FALSE(o.colourNear(-8, -8, QColor(255, 0, 0), 3));
             EXPECT_EQ(o.messages, QStringList{QStringLiteral("Não foram encontradas assímptotas oblíquas à esquerda.")});
             EXPECT_EQ(o.answer, QStringLiteral("Assímptotas não verticais: à esquerda, nenhuma; à direita, y = x"));
         }},
        {"COMENTARIOS 3 / INSTRUCOES 6: exp(x) gets y = 0 on the left and the message for the right",
         {"-12", "12", "-12", "12", "1", "1", {"exp(x)"}, &Form1Controls::AssOblíquas},
         [](const Outcome& o) {
             EXPECT_TRUE(o.colourNear(-8, 0, QColor(255, 0, 0), 3));
             EXPECT_EQ(o.messages, QStringList{QStringLiteral("Não foram encontradas assímptotas oblíquas à direita.")});
         }},
        {"INSTRUCOES 6: with no asymptote on either side the message names no side",
         {"-12", "12", "-12", "12", "1", "1", {"x^2"}, &Form1Controls::AssOblíquas},
         [](const Outcome& o) {
             EXPECT_EQ(o.redPixels, 0);
             EXPECT_EQ(o.messages, QStringList{QStringLiteral("Não foram encontradas assímptotas oblíquas.")});
         }},
        {"FUNCOES 7: ln(x) on the starting axes: no vertical asymptote is drawn",
         {"-12", "12", "-12", "12", "1", "1", {"ln(x)"}, &Form1Controls::AssVerticais},
         [](const Outcome& o) { EXPECT_EQ(o.redPixels, 0); }},
        {"FUNCOES 10: graus(arcsen(x)) on x from -1 to 1, y from -100 to 100",
         {"-1", "1", "-100", "100", "0.25", "10", {"graus(arcsen(x))"}},
         [](const Outcome& o) {
             EXPECT_TRUE(o.messages.isEmpty());
             EXPECT_EQ(o.colourAt(0.5, 30), graphBlue);
             EXPECT_EQ(o.colourAt(-0.9, -64.158), graphBlue);
         }},
        {"FUNCOES 6: with sqr the zeros of sqr(x) are the few samples with 0 <= x < 0.0001",
         {"-12", "12", "-12", "12", "1", "1", {"sqr(x)"}, &Form1Controls::Zeros, 0, 500000},
         [](const Outcome& o) {
             ASSERT_EQ(o.groups.size(), 1u);
             EXPECT_GE(o.groups[0].first, -1e-9);
             EXPECT_LT(o.groups[0].last, 0.0001);
         }},
        {"SUGESTOES 2: x^3-4x+5 crosses the axis near -2.46, but Zeros marks none",
         {"-5", "5", "-5", "5", "1", "1", {"x^3-4x+5"}, &Form1Controls::Zeros},
         [](const Outcome& o) {
             EXPECT_EQ(o.beeps, 0);
             EXPECT_EQ(o.answer, QStringLiteral("Nenhum zero encontrado"));
         }},
        {"SUGESTOES 7: with Ymax 60, Reset A and Onde e positiva again, the right mark reaches 6",
         {"-6", "6", "-6", "60", "1", "10", {"(x+3)*(x-1)*(x-4)/4"}, &Form1Controls::Positiva, 0, 50000, true},
         [](const Outcome& o) {
             ASSERT_FALSE(o.groups.empty());
             EXPECT_NEAR(o.groups.back().centre(), 6, 0.001);
             EXPECT_EQ(o.beepsAgain, 0);
             EXPECT_EQ(o.beepsAfterResetA, o.beeps);
         }},
        {"SUGESTOES 8: the left negative mark starts where the graph enters the window, near -3.67",
         {"-6", "6", "-6", "6", "1", "1", {"(x+3)*(x-1)*(x-4)/4"}, &Form1Controls::Negativa},
         [](const Outcome& o) {
             ASSERT_FALSE(o.groups.empty());
             EXPECT_NEAR(o.groups.front().centre(), -3.6, 0.001); // f(-3.67) = -6, Ymin
             EXPECT_EQ(o.groupsBetween(-6, -3.65), 0);
             // The marks reach the zeros: samples within half a thousandth of them beep.
             EXPECT_TRUE(o.groupNear(-3, 0.001));
             EXPECT_TRUE(o.groupNear(1, 0.001));
             EXPECT_TRUE(o.groupNear(4, 0.001));
         }},
        {"SUGESTOES 10: the negative marks of (x-1)/(x+2) start at -1.57, where the graph enters",
         {"-6", "6", "-6", "6", "1", "1", {"(x-1)/(x+2)"}, &Form1Controls::Negativa},
         [](const Outcome& o) {
             ASSERT_FALSE(o.groups.empty());
             // (x-1)/(x+2) = -6 at x = -11/7 ≈ -1.571, so on the 0.1 grid the first negative group
             // is at -1.5.
             EXPECT_NEAR(o.groups.front().centre(), -1.5, 0.001);
             EXPECT_EQ(o.groupsBetween(-2, -1.58), 0);
             EXPECT_NEAR(o.groups.back().centre(), 1, 0.001);
         }},
        {"SUGESTOES 12: the minima of 2sen(x)+sen(2x) are at -pi/3 and 5pi/3, none at -pi or pi",
         {"-2pi", "2pi", "-4", "4", "1", "1", {"2sen(x)+sen(2x)"}, &Form1Controls::MínimosRelativos},
         [](const Outcome& o) {
             const double pi = std::acos(-1.0);
             expectZerosAt(o, {-pi / 3, 5 * pi / 3}, 0.002);
         }},
        {"SUGESTOES 13: the 20 x 30 sheet: with Ymax 700 the maximum is not marked",
         {"0", "10", "0", "700", "1", "100", {"x*(20-2x)*(30-2x)"}, &Form1Controls::MáximosRelativos},
         [](const Outcome& o) { EXPECT_EQ(o.beeps, 0); }},
        {"SUGESTOES 13: the 20 x 30 sheet: with Ymax 1200 the maximum is at 3.92, V = 1056",
         {"0", "10", "0", "1200", "1", "200", {"x*(20-2x)*(30-2x)"}, &Form1Controls::MáximosRelativos},
         [](const Outcome& o) {
             // The volume's derivative is 12x^2-200x+600, zero where 3x^2-50x+150 = 0, at x = (50
             // - √700)/6 ≈ 3.924. There the volume is about 1056.3, above 700, which is why the
             // row before marks nothing.
             const double x = (50 - std::sqrt(700.0)) / 6;
             expectZerosAt(o, {x}, 0.002);
             EXPECT_EQ(std::round(x * 100), 392);
             EXPECT_EQ(std::round(x * (20 - 2 * x) * (30 - 2 * x)), 1056);
         }},
        {"SUGESTOES 14: Ymax 10, Reset A and Maximos relativos again: the maximum is found",
         {"-5", "5", "-5", "10", "1", "1", {"8-x^2"}, &Form1Controls::MáximosRelativos, 0, 50000, true},
         [](const Outcome& o) {
             expectZerosAt(o, {0}, 0.001);
             EXPECT_EQ(o.beepsAgain, 0);
             EXPECT_EQ(o.beepsAfterResetA, o.beeps);
         }},
        {"SUGESTOES 17: the derivative is positive from the left edge, -2.5",
         {"-2.5", "2.5", "-4", "16", "1", "2", {"x^3-3x", "3x^2-3"}, &Form1Controls::Positiva},
         [](const Outcome& o) {
             ASSERT_FALSE(o.groups.empty());
             // 3x^2-3 is 15.75 at -2.5, inside Ymax 16, and positive for |x| > 1. On the 0.2 grid
             // the first group is -2.4, and none lies within ]-1, 1[.
             EXPECT_NEAR(o.groups.front().centre(), -2.4, 0.001); // beeps every 0.2
             EXPECT_EQ(o.groupsBetween(-0.9, 0.9), 0);
         }},
        {"SUGESTOES 17: Onde e crescente on x^3-3x starts at -2.2, where the graph enters the window",
         {"-2.5", "2.5", "-4", "16", "1", "2", {"3x^2-3", "x^3-3x"}, &Form1Controls::Crescente},
         [](const Outcome& o) {
             ASSERT_FALSE(o.groups.empty());
             // x^3-3x is -4.048 at -2.2, below Ymin -4, and -2.961 at -2.1, so on the 0.1 grid the
             // first group is -2.1.
             EXPECT_NEAR(o.groups.front().centre(), -2.1, 0.001); // beeps every 0.1
             EXPECT_EQ(o.groupsBetween(-2.6, -2.15), 0);
             EXPECT_EQ(o.groupsBetween(-0.9, 0.9), 0);
         }},
        {"FUNCOES 19: tgh(x) has y = 1 on the right",
         {"-10", "10", "-2", "2", "1", "0.5", {"tgh(x)"}, &Form1Controls::AssHorizDireita},
         [](const Outcome& o) {
             EXPECT_TRUE(o.colourNear(5, 1, QColor(255, 0, 0), 2));
             EXPECT_EQ(o.answer, QStringLiteral("Assímptota horizontal à direita: y = 1"));
         }},
        {"FUNCOES 19: tgh(x) has y = -1 on the left",
         {"-10", "10", "-2", "2", "1", "0.5", {"tgh(x)"}, &Form1Controls::AssHorizEsquerda},
         [](const Outcome& o) { EXPECT_TRUE(o.colourNear(-5, -1, QColor(255, 0, 0), 2)); }},
        {"FUNCOES 19: cotgh(x) has y = 1 on the right",
         {"-10", "10", "-2", "2", "1", "0.5", {"cotgh(x)"}, &Form1Controls::AssHorizDireita},
         [](const Outcome& o) { EXPECT_EQ(o.answer, QStringLiteral("Assímptota horizontal à direita: y = 1")); }},
        {"FUNCOES 20: sech(x) has y = 0 on the left",
         {"-10", "10", "-2", "2", "1", "0.5", {"sech(x)"}, &Form1Controls::AssHorizEsquerda},
         [](const Outcome& o) { EXPECT_EQ(o.answer, QStringLiteral("Assímptota horizontal à esquerda: y = 0")); }},
        {"FUNCOES 20: cosech(x) has y = 0 on the right",
         {"-10", "10", "-2", "2", "1", "0.5", {"cosech(x)"}, &Form1Controls::AssHorizDireita},
         [](const Outcome& o) { EXPECT_EQ(o.answer, QStringLiteral("Assímptota horizontal à direita: y = 0")); }},
        {"FUNCOES 22: arctgh(x): the vertical asymptotes are not drawn",
         {"-2", "2", "-12", "12", "0.5", "1", {"arctgh(x)"}, &Form1Controls::AssVerticais},
         [](const Outcome& o) { EXPECT_EQ(o.redPixels, 0); }},
        {"FUNCOES 22: arccotgh(x): the vertical asymptotes x = -1 and x = 1 are not drawn",
         {"-12", "12", "-12", "12", "1", "1", {"arccotgh(x)"}, &Form1Controls::AssVerticais},
         [](const Outcome& o) { EXPECT_EQ(o.redPixels, 0); }},
        {"FUNCOES 22: arccotgh(x) is large only next to -1 and 1",
         {"-3", "3", "-12", "12", "1", "1", {"arccotgh(x)"}},
         [](const Outcome& o) {
             // arccotgh(x) = ln((x+1)/(x-1))/2, which is about 1.857 at 1.05 and about 3.454 at
             // 1.002. The last point gets a reach of 3 pixels where the graph is steepest.
             EXPECT_TRUE(o.colourNear(1.05, std::log(2.05 / 0.05) / 2, graphBlue, 2));
             EXPECT_TRUE(o.colourNear(-1.05, -std::log(2.05 / 0.05) / 2, graphBlue, 2));
             EXPECT_TRUE(o.colourNear(1.002, std::log(2.002 / 0.002) / 2, graphBlue, 3));
         }},
        {"FUNCOES 23: arcsech(x): the vertical asymptote is not drawn",
         {"-0.5", "1.5", "-1", "12", "0.25", "1", {"arcsech(x)"}, &Form1Controls::AssVerticais},
         [](const Outcome& o) { EXPECT_EQ(o.redPixels, 0); }},
        {"FUNCOES 23: arccosech(x): the vertical asymptote is not drawn",
         {"-12", "12", "-12", "12", "1", "1", {"arccosech(x)"}, &Form1Controls::AssVerticais},
         [](const Outcome& o) { EXPECT_EQ(o.redPixels, 0); }},
        {"FUNCOES 15: with y from -2 to 4 both graphs show whole",
         {"-1.5", "1.5", "-2", "4", "0.5", "0.5", {"arcsen(x)", "arccos(x)"}},
         [](const Outcome& o) {
             EXPECT_TRUE(o.messages.isEmpty());
             for (double x : {-0.99, -0.5, 0.0, 0.5, 0.99}) {
                 // std::asin and std::acos give the values the arcsen and arccos graphs must pass
                 // through, to within one pixel.
                 EXPECT_TRUE(o.colourNear(x, std::asin(x), graphBlue, 1)) << x;
                 EXPECT_TRUE(o.colourNear(x, std::acos(x), graphBlue, 1)) << x;
             }
         }},
        {"COMENTARIOS 3 / FUNCOES 6: a typed root gets the finer step of the zeros, as sqr does",
         {"-12", "12", "-12", "12", "1", "1", {"√(x)"}, &Form1Controls::Zeros, 0, 500000},
         [](const Outcome& o) {
             ASSERT_EQ(o.groups.size(), 1u);
             EXPECT_GE(o.groups[0].first, -1e-9);
             EXPECT_LT(o.groups[0].last, 0.0001);
         }},
        {"COMENTARIOS 3: SQR in capitals gets the ordinary step and tolerance",
         {"-12", "12", "-12", "12", "1", "1", {"SQR(x)"}, &Form1Controls::Zeros},
         [](const Outcome& o) {
             // With 50000 steps only a sample within 0.000001 of 0 could pass |f| < 0.001.
             for (const BeepGroup& g : o.groups)
                 EXPECT_LT(std::abs(g.centre()), 0.000001);
         }},
        {"SINTAXE 1 / the issue: a student who types x²-4 gets the parabola and its zeros at -2 and 2",
         {"-12", "12", "-12", "12", "1", "1", {"x²-4"}, &Form1Controls::Zeros},
         [](const Outcome& o) {
             expectZerosAt(o, {-2, 2}, 0.001);
             EXPECT_TRUE(o.colourNear(3, 5, graphBlue, 1));
             EXPECT_EQ(o.answer, QStringLiteral("Zeros: 2 pontos, em x = -2; 2"));
         }},
        {"INSTRUCOES 6 / COMENTARIOS 1: the answer in words of x^3-4x",
         {"-5", "5", "-5", "5", "1", "1", {"x^3-4x"}, &Form1Controls::Zeros},
         [](const Outcome& o) { EXPECT_EQ(o.answer, QStringLiteral("Zeros: 3 pontos, em x = -2; 0; 2")); }},
        {"COMENTARIOS 1: the answer in words of the minimum of x^2-4",
         {"-12", "12", "-12", "12", "1", "1", {"x^2-4"}, &Form1Controls::MínimosRelativos},
         [](const Outcome& o) { EXPECT_EQ(o.answer, QStringLiteral("Mínimos relativos: 1 ponto: x = 0 e y = -4")); }},
    };
    return table;
}

class PageClaims : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PageClaims, HoldOnTheStudyWindow)
{
    // The parameter is the row's index in claims().
    const Claim& claim = claims()[GetParam()];
    SCOPED_TRACE(claim.name);
    StudyScene scene(claim.scene);
    const Outcome outcome = scene.run();
    SCOPED_TRACE(describe(outcome).toStdString());
    // Every row that selects an option expects no message, except the oblique-asymptote rows,
    // whose messages are part of what they check.
    if (claim.scene.option && claim.scene.option != &Form1Controls::AssOblíquas) {
        EXPECT_TRUE(outcome.messages.isEmpty());
    }
    claim.check(outcome);
}

// One test per row, with indexes from 0 up to but not including claims().size().
INSTANTIATE_TEST_SUITE_P(Pages, PageClaims, ::testing::Range<std::size_t>(0, claims().size()));


// The messages the pages quote, shown by "Desenhar" on the starting axes for an expression
// typed as the page says.
struct MessageClaim {
    const char* name;
    const char* expression;
    const char* description; // after "Erro na expressão analítica:" and two line breaks
};

// Each row expects exactly one message when Desenhar is pressed on the starting axes.
const MessageClaim messageClaims[] = {
    {"SINTAXE 1: another variable", "2y+1", "Variável não definida: y"},
    {"SINTAXE 1: no scientific notation", "1e5", "Variável não definida: e5"},
    {"SINTAXE 1: a decimal comma", "2,5", "Expressão inválida"},
    {"SINTAXE 1: a decimal comma before x", "0,5x", "Expressão inválida"},
    {"SINTAXE 2: unbalanced parentheses", "(x+1", "Número de parênteses incorrecto."},
    {"SINTAXE 2: two parentheses without a sign", "(x+1)(x-1)", "Expressão inválida"},
    {"SINTAXE 2: a name before a parenthesis is a function", "x(x+2)", "Função não definida: x()"},
    {"SINTAXE 3: two minus signs at the start", "--x", "Expressão inválida"},
    {"SINTAXE 3: three signs in a row", "2---3", "Expressão inválida"},
    {"SINTAXE 3: a minus sign right after ^", "2^-1", "Expressão inválida"},
    {"SINTAXE 3: a plus sign at the start", "+x", "Expressão inválida"},
    {"SINTAXE 3: a fractional power of a negative base", "(-8)^(1/3)", "Argumento inválido."},
    {"SINTAXE 3: x^(1/2) with Xmin negative", "x^(1/2)", "Argumento inválido."},
    {"SINTAXE 4: an unknown function", "seno(x)", "Função não definida: seno()"},
    {"SINTAXE 4: a sign left over", "5*", "Expressão inválida"},
    {"SINTAXE 4: nothing between the parentheses", "sen()", "Argumento inválido na expressão: sen()"},
    {"SINTAXE 4: a value too large", "exp(800)", "Capacidade excedida."},
    {"SINTAXE 4: mod by zero", "mod(x, 0)", "Divisão por zero."},
    {"SINTAXE 3: a quotient whose divisor rounds to 0", "5\\0.4", "Divisão por zero."},
    {"FUNCOES 4: mod by a number that rounds to 0", "mod(x, 0.4)", "Divisão por zero."},
    {"SINTAXE 4: three arguments to max", "max(1, 5, 3)", "Expressão inválida"},
    {"SINTAXE 1: an accented letter", "raíz(x)", "Carácter inválido na expressão: í"},
    {"SINTAXE 1: a sign outside the language", "x ≤ 1", "Carácter inválido na expressão: ≤"},
    {"SINTAXE 1: a dash instead of the minus sign", "x–1", "Carácter inválido na expressão: –"},
    {"SINTAXE 1: the euro sign", "2€", "Carácter inválido na expressão: €"},
    {"SINTAXE 4: a root with nothing after it", "√", "Argumento inválido na expressão: sqr()"},
    {"FUNCOES 9: the base 1", "logn(x, 1)", "Divisão por zero."},
};

// gtest finds this PrintTo through the type's namespace and uses it to print the row name in test
// output.
void PrintTo(const MessageClaim& claim, std::ostream* os) { *os << claim.name; }

class PageMessages : public ::testing::TestWithParam<MessageClaim> {};

TEST_P(PageMessages, AreWhatDesenharShows)
{
    const MessageClaim& claim = GetParam();
    SCOPED_TRACE(claim.name);
    FakePlatform platform;
    FakeNavigator navigator;
    Form1 form(platform, navigator);
    form.DesenharEixos_Click(); // the starting axes, x from -12 to 12
    ui(form)->Função1->setText(QString::fromUtf8(claim.expression));
    form.Desenhar_Click();
    // Exactly one message must appear, made of the fixed prefix, two CR-LF pairs and the row's
    // description.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text.toStdString(),
              (QStringLiteral("Erro na expressão analítica:\r\n\r\n") + QString::fromUtf8(claim.description)).toStdString());
    // After an error the window must not count a graph as drawn.
    EXPECT_FALSE(form.GraficoDesenhado);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageMessages, ::testing::ValuesIn(messageClaims));

// Values the pages give for expressions, as the interpreter computes them (at the x given).
struct ValueClaim {
    const char* name;
    const char* expression;
    double x;
    std::optional<double> value; // nothing: undefined, no point is drawn
};

// The expected values follow the pages: 2^3^2 is (2^3)^2 = 64, 1/2x at 4 is (1/2)·4 = 2, and -2^2
// is -(2^2) = -4.
const ValueClaim valueClaims[] = {
    {"SINTAXE 1: x² is x^2", "x²-4", 2, 0},
    {"SINTAXE 1: x³ is x^3", "x³", 2, 8},
    {"SINTAXE 1: the typographic minus sign", "x−1", 3, 2},
    {"SINTAXE 1: × and · multiply", "2×3·x", 2, 12},
    {"SINTAXE 1: ÷ divides", "6÷4", 0, 1.5},
    {"SINTAXE 1: 2π is 2pi", "2π", 0, 2 * 3.14159265358979},
    {"SINTAXE 1: √(x+1)", "√(x+1)", 3, 2},
    {"SINTAXE 1: √x² is the root of x²", "√x²", -3, 3},
    {"SINTAXE 1: √2x is √2 times x", "√2x", 3, 3 * std::sqrt(2.0)},
    {"SINTAXE 1: √ of a negative number has no image", "√x", -1, std::nullopt},
    {"SINTAXE 2: xπ is x times pi", "xπ", 2, 2 * 3.14159265358979},
    {"SINTAXE 2: x√x is x times √x", "x√x", 4, 8},
    {"SINTAXE 3: the remainder has the sign of the dividend", "7%-3", 0, 1},
    {"SINTAXE 3: a half rounds to the even number, down", "2.5\\1", 0, 2},
    {"SINTAXE 3: a half rounds to the even number, up", "3.5\\1", 0, 4},
    {"SINTAXE 3: a divisor up to 0,000001 with \\", "5\\x", 0.000001, std::nullopt},
    {"SINTAXE 3: a divisor up to 0,000001 with %", "5%x", -0.0000005, std::nullopt},
    {"SINTAXE 4: pi", "pi", 0, 3.14159265358979},
    {"FUNCOES 17: arcsec(2)", "arcsec(x)", 2, std::acos(0.5)},
    {"FUNCOES 17: arcsec(-2)", "arcsec(x)", -2, std::acos(-0.5)},
    {"FUNCOES 19: tgh far out", "tgh(x)", 1000, 1},
    {"FUNCOES 19: cotgh far out", "cotgh(x)", -1000, -1},
    {"FUNCOES 20: sech far out", "sech(x)", 1000, 0},
    {"SINTAXE 1: blanks are ignored", "2 3", 0, 23},
    {"SINTAXE 1: upper case is lower case", "SEN(X)", 1, std::sin(1.0)},
    {"SINTAXE 3: a minus sign after *", "2*-3", 0, -6},
    {"SINTAXE 3: a minus sign after -", "2--3", 0, 5},
    {"SINTAXE 3: a minus sign before x", "-x", 2, -2},
    {"SINTAXE 3: a minus sign before a function", "-sen(x)", 1, -std::sin(1.0)},
    {"SINTAXE 3: -(-x)", "-(-x)", 2, 2},
    {"SINTAXE 3: the integer quotient", "7\\2", 0, 3},
    {"SINTAXE 3: the integer quotient rounds first", "7.6\\2", 0, 4},
    {"SINTAXE 3: the remainder", "7%3", 0, 1},
    {"SINTAXE 3: the remainder rounds first", "7.6%3", 0, 2},
    {"SINTAXE 3: quotient by zero", "5\\0", 0, std::nullopt},
    {"SINTAXE 3: remainder by zero", "5%0", 0, std::nullopt},
    {"SINTAXE 3: division by zero", "1/x", 0, std::nullopt},
    {"SINTAXE 3: division by 0.000001", "1/x", 0.000001, std::nullopt},
    {"SINTAXE 3: the power before the sign", "-2^2", 0, -4},
    {"SINTAXE 3: powers from the left", "2^3^2", 0, 64},
    {"SINTAXE 3: divisions from the left", "8/4/2", 0, 1},
    {"SINTAXE 3: 1/2x is half of x", "1/2x", 4, 2},
    {"FUNCOES 3: int(-2.5)", "int(-2.5)", 0, -3},
    {"FUNCOES 3: fix(-2.5)", "fix(-2.5)", 0, -2},
    {"FUNCOES 4: mant(-2.25)", "mant(-2.25)", 0, 0.75},
    {"FUNCOES 4: mod(-7, 3)", "mod(-7, 3)", 0, -1},
    {"FUNCOES 4: mod(7.6, 3)", "mod(7.6, 3)", 0, 2},
    {"FUNCOES 5: min(-2, 5)", "min(-2, 5)", 0, -2},
    {"FUNCOES 5: max(-2, 5)", "max(-2, 5)", 0, 5},
    {"FUNCOES 9: logn(81, 3)", "logn(81, 3)", 0, 4},
    {"FUNCOES 9: logn(32, 2)", "logn(32, 2)", 0, 5},
    {"FUNCOES 15: arcsen is not computed at 1", "arcsen(x)", 1, std::nullopt},
    {"FUNCOES 15: arccos is not computed at -1", "arccos(x)", -1, std::nullopt},
    {"FUNCOES 17: arcsec(1)", "arcsec(x)", 1, 0},
    {"FUNCOES 17: arccosec is not computed at 1", "arccosec(x)", 1, std::nullopt},
};

void PrintTo(const ValueClaim& claim, std::ostream* os) { *os << claim.name; }

class PageValues : public ::testing::TestWithParam<ValueClaim> {};

TEST_P(PageValues, AreWhatTheInterpreterComputes)
{
    const ValueClaim& claim = GetParam();
    SCOPED_TRACE(claim.name);
    clsEquation equation;
    equation.Equation(claim.expression);
    equation.Var("x", claim.x);
    // An undefined point must give exactly UndefinedResult, not a NaN or a nearby number.
    const double value = equation.Solution();
    if (claim.value) {
        // The tolerance is absolute, 1e-9. The 14-digit pi in the rows differs from the true value
        // by only about 3e-15 per factor.
        EXPECT_NEAR(value, *claim.value, 1e-9);
    } else {
        EXPECT_EQ(value, UndefinedResult);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageValues, ::testing::ValuesIn(valueClaims));

// What the pages say of the window itself: the axes, the boxes, the resets, the wheel and the
// pause, checked on a study window as the pages tell the user to use it.
class PageWindow : public Form1Test {
protected:
    // Dereferences toPixel's result unchecked, so callers must pass points that map into the
    // picture.
    QPoint pixelOf(double x, double y) const { return *ui(form)->Picture1->toPixel(x, y); }
    // Pushes the colour the fake platform answers with, then presses the colour button, so the
    // next Desenhar draws in that colour.
    void draw(const QString& expression, const QColor& colour)
    {
        platform.colourAnswers.push_back(colour);
        form->CorGráfico_Click();
        ui(form)->Função1->setText(expression);
        form->Desenhar_Click();
    }
};

TEST_F(PageWindow, SugestoesOneTheStartingAxes)
{
    // "Os eixos iniciais": x and y from -12 to 12, step 1.
    const Form1Controls* c = ui(form);
    for (const auto& [box, text] : {std::pair{c->Xmin, "-12"}, {c->Xmax, "12"}, {c->Ymin, "-12"},
                                    {c->Ymax, "12"}, {c->PassoX, "1"}, {c->PassoY, "1"}})
        EXPECT_EQ(box->text(), QString::fromUtf8(text));
}

TEST_F(PageWindow, InstrucoesTwoAndSugestoesSixEveryMarkIsNumbered)
{
    // On 1.53..1.54 with step 0.001 every mark has its number, and the y axis, outside the
    // window, has its numbers along the left edge.
    Form1Access::typeAxes(*form, {"1.53", "1.54", "-0.01", "0.01", "0.001", "0.002"});
    form->DesenharEixos_Click();
    ASSERT_TRUE(platform.messages.empty());
    // axisRow is the pixel row of y = 0. A mark's number is looked for in a 12 by 9 box that
    // starts 8 pixels to the left of the mark and 8 pixels below the axis.
    const int axisRow = pixelOf(1.53, 0).y();
    for (double k : {1.53, 1.532, 1.535, 1.538, 1.54}) {
        const int column = pixelOf(k, 0).x();
        EXPECT_TRUE(inked(QRect(column - 8, axisRow + 8, 12, 9))) << k;
    }
    // x = 0 lies outside 1.53..1.54, so the y numbers are looked for in the 20 leftmost pixel
    // columns.
    for (double k : {-0.008, 0.004, 0.01})
        EXPECT_TRUE(inked(QRect(0, pixelOf(1.53, k).y() - 5, 20, 9))) << k;
}

TEST_F(PageWindow, InstrucoesTwoAndSintaxeFourABoxWithADecimalComma)
{
    Form1Access::typeAxes(*form, {"-1,5", "1,5", "-2", "4", "0,5", "0,5"});
    form->DesenharEixos_Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(form->ValorXmin, -1.5);
    EXPECT_EQ(form->ValorXmax, 1.5);
    const QPoint origin = pixelOf(0, 0);
    // Two pixels above the axis at x = 0.5, where a step of 0.5 puts a mark, the picture must be
    // black.
    EXPECT_EQ(ui(form)->Picture1->image().pixelColor(pixelOf(0.5, 0).x(), origin.y() - 2), QColor(Qt::black));
}

TEST_F(PageWindow, InstrucoesSixResetBRedrawsOnlyTheBoxInTheLastColour)
{
    form->DesenharEixos_Click();
    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    draw(QStringLiteral("x^2/4"), red);
    draw(QStringLiteral("x-6"), green);
    // Selecting Zeros runs a study, and Reset B is then expected to clear that selection.
    ui(form)->Zeros->setChecked(true);
    ASSERT_GT(count(red), 100);
    form->ResetB_Click();
    EXPECT_EQ(count(red), 0);               // the other graph is gone
    EXPECT_GT(count(green), 100);           // the box's expression, in the last colour chosen
    EXPECT_FALSE(ui(form)->Zeros->isChecked());
    EXPECT_TRUE(form->GraficoDesenhado);
}

TEST_F(PageWindow, InstrucoesFiveTheWheelRewritesTheSixBoxesAndRedrawsOnlyTheBox)
{
    form->DesenharEixos_Click();
    const QColor blue(0, 0, 255);
    const QColor green(0, 255, 0);
    draw(QStringLiteral("x^2/4"), green);
    draw(QStringLiteral("5sen(x)"), blue);
    ui(form)->Zeros->setChecked(true);
    form->ResetA_Click();
    // 1.25^10 is about 9.313, so zooming about the origin gives Xmin = -12 / 9.313 ≈ -1.288.
    form->zoomAbout(0, 0, std::pow(1.25, 10));
    const Form1Controls* c = ui(form);
    EXPECT_EQ(c->Xmin->text(), QStringLiteral("-1.288"));
    EXPECT_EQ(c->PassoX->text(), QStringLiteral("0.1"));
    EXPECT_EQ(c->PassoY->text(), QStringLiteral("0.1"));
    EXPECT_EQ(count(green), 0);     // the other graph is gone
    EXPECT_GT(count(blue), 100);    // the box's graph, drawn again
    // During a study the wheel does nothing.
    platform.onEvents = [this] {
        platform.onEvents = nullptr;
        form->zoomAbout(0, 0, 2);
    };
    ui(form)->Positiva->setChecked(true);
    EXPECT_EQ(c->Xmin->text(), QStringLiteral("-1.288"));
}

TEST_F(PageWindow, InstrucoesSevenPararAloneUntilItIsPressed)
{
    const Form1Controls* c = ui(form);
    EXPECT_FALSE(c->Parar->isHidden());
    EXPECT_TRUE(c->Continuar->isHidden());
    bool heldShowsContinuar = false;
    // While Parar holds the window, the hook sees Continuar shown, records whether Parar is
    // hidden, and presses Continuar. That is what lets Parar_Click return.
    platform.onEvents = [&] {
        if (c->Continuar->isHidden())
            return;
        heldShowsContinuar = c->Parar->isHidden();
        form->Continuar_Click();
    };
    form->Parar_Click();
    EXPECT_TRUE(heldShowsContinuar);
    EXPECT_FALSE(c->Parar->isHidden());
    EXPECT_TRUE(c->Continuar->isHidden());
}

} // namespace
// "As ferramentas" (INSTRUÇÕES, page 10): each example of the page, typed in the tools' boxes
// after drawing the function on the starting axes, gives the answer the page prints.
TEST_F(PageWindow, InstrucoesTenTheToolsAnswerAsThePageSays)
{
    // The tools page works on the window's current function and on the fake platform.
    ToolsPage page(*form, platform);
    struct Row {
        ToolUse use;
        std::vector<const char*> says;
    } rows[] = {
        {{"x^3-3x", {{"valueA", "2"}}, "valueButton", "valueAnswer"}, {"f(2) = 2 ✓"}},
        {{"x^3-3x", {{"equationK", "1"}}, "equationButton", "equationAnswer"},
         {"3 soluções", "x ≈ -1,53", "x ≈ -0,35", "x ≈ 1,88"}},
        {{"x^2", {{"intersectionG", "2x+3"}}, "intersectionButton", "intersectionAnswer"},
         {"(-1; 1)", "(3; 9)"}},
        {{"x^3-3x", {{"extremaA", "-3"}, {"extremaB", "2"}}, "extremaButton", "extremaAnswer"},
         {"Máximo = 2, atingido em x = -1 e em x = 2", "Mínimo = -18, atingido em x = -3"}},
        {{"x^2", {{"tangentA", "0,75"}}, "tangentButton", "tangentAnswer"}, {"y = 1,5x - 0,5625"}},
        {{"x^2", {{"rateA", "1"}, {"rateB", "3"}}, "rateButton", "rateAnswer"},
         {"= 4", "y = 4x - 3"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.use.function);
        // Each row gives the function, the box texts, the button and the answer label. Every
        // quoted phrase must occur in the answer, and the subject label must name the function.
        const QString answer = answerOf(*form, page, r.use);
        EXPECT_TRUE(control<QLabel>(page, "subject")->text().contains(QString::fromUtf8(r.use.function)));
        for (const char* said : r.says)
            EXPECT_TRUE(answer.contains(QString::fromUtf8(said))) << answer.toStdString() << " / " << said;
    }
    // The table of values from 0 with the step 0,5; a new Desenhar clears it with the rest.
    control<QLineEdit>(page, "tableStart")->setText(QStringLiteral("0"));
    control<QLineEdit>(page, "tableStep")->setText(QStringLiteral("0,5"));
    control<QSpinBox>(page, "tableRows")->setValue(3);
    control<QPushButton>(page, "tableButton")->click();
    ASSERT_EQ(control<QTableWidget>(page, "table")->rowCount(), 3);
    // Row 2 is x = 0 + 2 · 0.5 = 1, where the last function drawn, x^2, is 1.
    EXPECT_EQ(control<QTableWidget>(page, "table")->item(2, 1)->text(), QStringLiteral("1"));
    // Clearing the graph must also empty the tools' answers and the table.
    form->ApagarGráfico_Click();
    EXPECT_TRUE(control<QLabel>(page, "rateAnswer")->text().isEmpty());
    EXPECT_EQ(control<QTableWidget>(page, "table")->rowCount(), 0);
}

// "Funções definidas por ramos" (INSTRUÇÕES, page 8): the example's junction reads in the
// window as the page quotes it.
TEST(PageBranches, InstrucoesEightTheJunctionReadsAsThePageQuotes)
{
    // On the left, (e^x-1)/(2x) tends to 1/2 = f(0), so f is continuous at 0. Its derivative at 0⁻
    // is 1/4, while x+1/2 has slope 1, so f is not differentiable there.
    const fullstudy::StudyReport r = fullstudy::makeReport(calculus::studyFunction("(exp(x)-1)/(2x) se x<0; x+1/2 se x>=0", -12, 12, false));
    for (const char* said : {"f é contínua em x = 0 ✓", "f não é derivável em x = 0: f'(0⁻) = 1/4 e f'(0⁺) = 1 ✓"})
        EXPECT_TRUE(r.branches.contains(QString::fromUtf8(said))) << r.branches.join(QLatin1Char('\n')).toStdString();
}

} // namespace zelvora
