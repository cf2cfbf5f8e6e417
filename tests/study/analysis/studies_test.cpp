// The nine studies that answer on the skeleton's sweep: zeros and sign, monotonicity,
// concavity and parity.
#include "studywindow.h"

#include <QRadioButton>
#include <QScrollBar>
#include <cmath>
#include <numbers>

namespace zelvora::testing {
namespace {

constexpr double Pi = std::numbers::pi;

// Red marks the curve and green the axis. Magenta and blue replace them for concave down, and
// black marks the zero dots.
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);
const QColor Blue(0, 0, 255);
const QColor Magenta(255, 0, 255);
const QColor Black(0, 0, 0);

using analysisStudies = StudyWindow;

TEST_F(analysisStudies, ZerosOfFiveSinMarkSevenDotsWithSevenBeeps)
{
    drawGraph("5sen(x)");
    const QImage before = picture();
    ui(form)->Zeros->setChecked(true);
    EXPECT_EQ(platform.beeps, 7);
    const std::vector<Change> marks = changes(before, picture());
    for (const Change& c : marks)
        ASSERT_EQ(c.colour, qRgb(0, 0, 0));
    // columnRuns groups the changed pixels into column spans, one per dot. On [-12, 12] the zeros
    // kπ run from -3π ≈ -9.42 to 3π ≈ 9.42, since ±4π ≈ ±12.57 lies outside.
    const auto runs = columnRuns(marks);
    ASSERT_EQ(runs.size(), 7u);
    for (int k = -3; k <= 3; ++k) {
        const int column = pixelOf(k * Pi, 0).x();
        EXPECT_LE(runs[k + 3].first, column);
        EXPECT_GE(runs[k + 3].second, column);
    }
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(ui(form)->Zeros->isChecked());
    EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
    // The line width used for the dots is back to 1 after the run.
    EXPECT_EQ(ui(form)->Picture1->lineWidth(), 1);
}

TEST_F(analysisStudies, ZerosOfXMarkFiveSamplesAroundTheOrigin)
{
    drawGraph("x");
    ui(form)->Zeros->setChecked(true);
    EXPECT_EQ(platform.beeps, 5);
    // The beeps fall on samples 24998 to 25002, where x runs from -0.00096 to 0.00096 in steps of
    // 0.00048.
    const std::vector<int> samples = beepSamples();
    ASSERT_EQ(samples.size(), 5u);
    // Five consecutive samples, the middle one at x = 0 (sample 25000 of a sweep from -12).
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(samples[i], 24998 + i);
}

TEST_F(analysisStudies, ZerosUseTheFineStepOnlyWhenTheTextHoldsLowerCaseSqr)
{
    const struct {
        const char* expression;
        int minSamples;
        int maxSamples;
    } cases[] = {{"sqr(x)", 500000, 500001}, {"SQR(x)", 50000, 50001}};
    // Only the lower-case text switches to the fine step, which takes ten times the samples:
    // 500000 instead of 50000.
    for (const auto& c : cases) {
        drawGraph(c.expression);
        form->Zeros_Click();
        EXPECT_GE(platform.processEventsCalls, c.minSamples) << c.expression;
        EXPECT_LE(platform.processEventsCalls, c.maxSamples) << c.expression;
    }
    // With the fine step the dots lie at 0 <= x < 0.0001 (tolerance 0.01): two or three samples.
    drawGraph("sqr(x)");
    form->Zeros_Click();
    EXPECT_GE(platform.beeps, 2);
    EXPECT_LE(platform.beeps, 3);
}

// A constant or linear function on [0, 50] puts x = 0.001 k at sample k, so the beeps of the
// pair mark fall exactly on the samples whose number is a multiple of the modulus.
TEST_F(analysisStudies, PairMarksTraceColoursAndBeepEveryModulus)
{
    // tracedAt25 is the height at which the red trace is checked. Crescente reads x/10 at 25.001,
    // giving 2.5001, and x*x/500 at 25 gives 1.25. The modulus is 200 only for Positiva.
    const struct {
        const char* name;
        QRadioButton* Form1Controls::*option;
        const char* expression;
        double ymin, ymax;
        double tracedAt25; // value traced at x = 25
        QColor curve, axis;
        int modulus;
    } cases[] = {
        {"Positiva", &Form1Controls::Positiva, "2", -10, 10, 2, Red, Green, 200},
        {"Negativa", &Form1Controls::Negativa, "-2", -10, 10, -2, Red, Green, 100},
        {"Crescente", &Form1Controls::Crescente, "x/10", -10, 10, 2.5001, Red, Green, 100},
        {"Decrescente", &Form1Controls::Decrescente, "-x/10", -10, 10, -2.5001, Red, Green, 100},
        {"ConcavidadeCima", &Form1Controls::ConcavidadeCima, "x*x/500", -1, 10, 1.25, Red, Green, 100},
        {"ConcavidadeBaixo", &Form1Controls::ConcavidadeBaixo, "-x*x/500", -10, 1, -1.25, Magenta, Blue, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawGraph(c.expression, 0, 50, c.ymin, c.ymax);
        ui(form)->HScroll2->setValue(3);
        (ui(form)->*c.option)->setChecked(true);
        const int samples = platform.processEventsCalls;
        EXPECT_GE(samples, 50000);
        std::vector<int> expected;
        // At x = 0.001 k the thousandths are k, so with modulus 100 the beeps fall on samples 0,
        // 100, 200 and so on, up to the last sample.
        for (int k = 0; k < samples; k += c.modulus)
            expected.push_back(k);
        EXPECT_EQ(beepSamples(), expected);
        const QImage image = picture();
        EXPECT_EQ(colourAt(25, c.tracedAt25), c.curve);
        EXPECT_EQ(colourAt(25, 0), c.axis);
        // The dots are as wide as the graph's thickness.
        EXPECT_TRUE(colourNear(image, 25, 0, c.axis, 0));
        const QPoint p = pixelOf(25, 0);
        EXPECT_EQ(QColor(image.pixel(p + QPoint(0, 1))), c.axis);
        EXPECT_EQ(ui(form)->Picture1->lineWidth(), 1);
        // ResetA unchecks the option, so the next row's selection is a real toggle.
        form->ResetA_Click();
    }
}

TEST_F(analysisStudies, StrictTestsLeaveBoundaryValuesUnmarked)
{
    // The comparisons are strict. A value equal to 0 or to the window's edge is left unmarked, and
    // so is one beyond the window. A constant passes both monotonicity tests but neither concavity
    // test.
    const struct {
        const char* name;
        QRadioButton* Form1Controls::*option;
        const char* expression;
        double ymin, ymax;
        bool marks;
    } cases[] = {
        {"zero is not positive", &Form1Controls::Positiva, "0", -12, 12, false},
        {"zero is not negative", &Form1Controls::Negativa, "0", -12, 12, false},
        {"positive but at the top of the window", &Form1Controls::Positiva, "3", -12, 3, false},
        {"positive, above the window", &Form1Controls::Positiva, "5", -12, 3, false},
        {"negative but at the bottom of the window", &Form1Controls::Negativa, "-3", -3, 12, false},
        {"constant counts as increasing", &Form1Controls::Crescente, "5", -12, 12, true},
        {"constant counts as decreasing", &Form1Controls::Decrescente, "5", -12, 12, true},
        {"rising above the window", &Form1Controls::Crescente, "x+25", -12, 12, false},
        {"constant is not concave up", &Form1Controls::ConcavidadeCima, "5", -12, 12, false},
        {"constant is not concave down", &Form1Controls::ConcavidadeBaixo, "5", -12, 12, false},
        {"concave up above the window", &Form1Controls::ConcavidadeCima, "x*x+13", -12, 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawGraph(c.expression, -12, 12, c.ymin, c.ymax);
        const QImage before = picture();
        (ui(form)->*c.option)->setChecked(true);
        // Marks and beeps must agree: either both are present or both are absent.
        EXPECT_EQ(!changes(before, picture()).empty(), c.marks);
        EXPECT_EQ(platform.beeps > 0, c.marks);
        form->ResetA_Click();
    }
}

TEST_F(analysisStudies, FiveSinArcsOfSignMonotonicityAndConcavity)
{
    // marked lists x where 5sen(x) has the property and unmarked where it does not. The sine is
    // positive at π/2, -1.5π and 2.5π and negative at -π/2 and 1.5π. The slope 5cos(x) is positive
    // at 0.5, -6 and 11.5 and negative at 2, 4, -2.5 and 8.
    const struct {
        const char* name;
        QRadioButton* Form1Controls::*option;
        double traceOffset; // where the study reads its value, right of the sample
        QColor curve, axis;
        std::vector<double> marked;
        std::vector<double> unmarked;
    } cases[] = {
        {"Positiva", &Form1Controls::Positiva, 0, Red, Green, {Pi / 2, -1.5 * Pi, 2.5 * Pi}, {-Pi / 2, 1.5 * Pi}},
        {"Negativa", &Form1Controls::Negativa, 0, Red, Green, {-Pi / 2, 1.5 * Pi}, {Pi / 2, 2.5 * Pi}},
        {"Crescente", &Form1Controls::Crescente, 0.001, Red, Green, {0.5, -6.0, 11.5}, {2.0, 4.0, -2.5}},
        {"Decrescente", &Form1Controls::Decrescente, 0.001, Red, Green, {2.0, 4.0, -2.5, 8.0}, {0.5, -6.0}},
        {"ConcavidadeCima", &Form1Controls::ConcavidadeCima, 0.0005, Red, Green, {-Pi / 2, 1.5 * Pi}, {Pi / 2, -1.5 * Pi}},
        {"ConcavidadeBaixo", &Form1Controls::ConcavidadeBaixo, 0.0005, Magenta, Blue, {Pi / 2, -1.5 * Pi}, {-Pi / 2, 1.5 * Pi}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawGraph("5sen(x)");
        const QImage before = picture();
        (ui(form)->*c.option)->setChecked(true);
        const QImage after = picture();
        for (double x : c.marked) {
            // A marked point shows the curve colour at the height read at x + traceOffset, and the
            // axis colour on the axis below it.
            EXPECT_EQ(colourAt(x, 5 * std::sin(x + c.traceOffset)), c.curve) << x;
            EXPECT_EQ(colourAt(x, 0), c.axis) << x;
        }
        for (double x : c.unmarked) {
            const QPoint curve = pixelOf(x, 5 * std::sin(x));
            const QPoint axis = pixelOf(x, 0);
            // At an unmarked point, the pixels on both the curve and the axis must be unchanged.
            EXPECT_EQ(after.pixel(curve), before.pixel(curve)) << x;
            EXPECT_EQ(after.pixel(axis), before.pixel(axis)) << x;
        }
        form->ResetA_Click();
    }
}

// Fraction of the green pixels inside the rows of the y range (where the graph was plotted)
// that fall on or next to the graph drawn before the run.
double greenOnGraph(const QImage& before, const QImage& after, int topRow, int bottomRow)
{
    int green = 0;
    int onGraph = 0;
    for (const Change& c : changes(before, after)) {
        // Only green pixels strictly between the two bounding rows count; the bounding rows
        // themselves are skipped.
        if (c.colour != qRgb(0, 255, 0) || c.pixel.y() <= topRow || c.pixel.y() >= bottomRow)
            continue;
        ++green;
        bool near = false;
        // A green pixel counts as on the graph when it, or one of its eight neighbours, was blue
        // (qRgb(0, 0, 255)) before the run.
        for (int dy = -1; dy <= 1 && !near; ++dy)
            for (int dx = -1; dx <= 1 && !near; ++dx) {
                const QPoint q = c.pixel + QPoint(dx, dy);
                near = before.valid(q) && before.pixel(q) == qRgb(0, 0, 255);
            }
        onGraph += near ? 1 : 0;
    }
    // With no green pixel at all, the fraction is 0.
    return green == 0 ? 0.0 : double(onGraph) / green;
}

TEST_F(analysisStudies, ParityMirrorsTheRightHalf)
{
    const struct {
        const char* name;
        QRadioButton* Form1Controls::*option;
        const char* expression;
        bool mirrorOnGraph;
    } cases[] = {
        {"Par of x*x", &Form1Controls::Par, "x*x/4", true},
        {"Ímpar of 5sen(x)", &Form1Controls::Ímpar, "5sen(x)", true},
        {"Par of 5sen(x)", &Form1Controls::Par, "5sen(x)", false},
        {"Ímpar of x*x", &Form1Controls::Ímpar, "x*x/4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawGraph(c.expression);
        const QImage before = picture();
        (ui(form)->*c.option)->setChecked(true);
        const QImage after = picture();
        // Half a sweep: from 0 to 12.
        EXPECT_GE(platform.processEventsCalls, 25000);
        EXPECT_LE(platform.processEventsCalls, 25001);
        const int top = pixelOf(0, 12).y();
        const int bottom = pixelOf(0, -12).y();
        // With the parity, the green mirror of the right half lands on the left branch almost
        // everywhere (over 99%); without it, less than half of it does.
        if (c.mirrorOnGraph)
            EXPECT_GT(greenOnGraph(before, after, top, bottom), 0.99);
        else
            EXPECT_LT(greenOnGraph(before, after, top, bottom), 0.5);
        // The right half is traced over in red; no red and no green strays to the wrong side.
        for (const Change& c2 : changes(before, after)) {
            // Red traces must stay right of the y-axis column, and green mirrors must stay left of
            // it.
            const int axisColumn = pixelOf(0, 0).x();
            if (c2.colour == qRgb(255, 0, 0)) {
                EXPECT_GE(c2.pixel.x(), axisColumn);
            } else if (c2.colour == qRgb(0, 255, 0)) {
                EXPECT_LE(c2.pixel.x(), axisColumn);
            }
        }
        // A parity run neither beeps nor leaves either marker shown.
        EXPECT_EQ(platform.beeps, 0);
        EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
        EXPECT_TRUE(ui(form)->Image1[1]->isHidden());
        form->ResetA_Click();
    }
}

TEST_F(analysisStudies, ParityMovesBothMarkersApart)
{
    drawGraph("x*x/4");
    std::vector<std::pair<double, double>> seen;
    // Call 12500 is where x = 12500 × 0.00048 = 6. Both markers are shown there, at the same
    // height.
    at(12500, [&] {
        seen.push_back({ui(form)->Image1[0]->left(), ui(form)->Image1[1]->left()});
        EXPECT_FALSE(ui(form)->Image1[0]->isHidden());
        EXPECT_FALSE(ui(form)->Image1[1]->isHidden());
        EXPECT_DOUBLE_EQ(ui(form)->Image1[0]->top(), ui(form)->Image1[1]->top());
    });
    form->Par_Click();
    ASSERT_EQ(seen.size(), 1u);
    const double w = ui(form)->Picture1->scaleWidth() / 90;
    // Image1(0) at x - w, Image1(1) at -x - w, x about 6 at the middle of the half sweep.
    EXPECT_NEAR(seen[0].first + w, 6.0, 0.01);
    EXPECT_NEAR(seen[0].second + w, -6.0, 0.01);
}

} // namespace
} // namespace zelvora::testing
