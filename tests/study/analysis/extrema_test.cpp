// Relative extrema and inflection points, and the drawing state these runs leave behind.
#include "studywindow.h"

#include <QRadioButton>
#include <cmath>
#include <numbers>

namespace zelvora::testing {
namespace {

using analysisExtrema = StudyWindow;

TEST_F(analysisExtrema, MinimumOfXSquaredIsMarkedAtTheOriginAndLeavesItsSettings)
{
    drawGraph("x^2", -10, 10, -10, 10);
    const QImage before = picture();
    ui(form)->MínimosRelativos->setChecked(true);
    // Every sample within 0.0005 of the minimum passes: two or three marks at one place.
    EXPECT_GE(platform.beeps, 2);
    EXPECT_LE(platform.beeps, 3);
    const std::vector<Change> marks = changes(before, picture());
    ASSERT_FALSE(marks.empty());
    // The thick dot is green, on the y axis at the height of the minimum.
    EXPECT_EQ(colourAt(0, 0), QColor(0, 255, 0));
    for (const Change& c : marks)
        EXPECT_LE((c.pixel - pixelOf(0, 0)).manhattanLength(), 8);
    // What the minima run leaves for the next command.
    EXPECT_EQ(ui(form)->Picture1->lineWidth(), 7);
    EXPECT_EQ(ui(form)->Picture1->lineStyle(), Surface::LineStyle::Dashed);
    EXPECT_EQ(ui(form)->Picture1->fillStyle(), Surface::FillStyle::Transparent);
    EXPECT_FALSE(ui(form)->Image1[0]->isHidden());
    EXPECT_EQ(ui(form)->Image1[0]->left(), 15);
    EXPECT_EQ(ui(form)->Image1[0]->top(), 15);
    EXPECT_EQ(ui(form)->Picture1->pointer(), Qt::ArrowCursor);
}

TEST_F(analysisExtrema, MaximaMarkProjectionsAndADotOnTheYAxis)
{
    drawGraph("5sen(x)", -10, 10, -10, 10);
    const QImage before = picture();
    ui(form)->MáximosRelativos->setChecked(true);
    // Maxima at -3pi/2, pi/2 and 5pi/2, two or three marks each.
    EXPECT_GE(platform.beeps, 6);
    EXPECT_LE(platform.beeps, 9);
    const QImage after = picture();
    EXPECT_TRUE(colourNear(after, 0, 5, QColor(0, 0, 0), 2));
    // The vertical projection from the x axis up to the maximum at pi/2 is dotted: some of
    // its pixels are black, others keep the background.
    int black = 0;
    int white = 0;
    const double x = std::numbers::pi / 2;
    for (double y = 0.5; y < 4.5; y += 0.02) {
        const QPoint p = pixelOf(x, y);
        bool found = false;
        for (int dx = -1; dx <= 1; ++dx)
            found = found || after.pixel(p + QPoint(dx, 0)) == qRgb(0, 0, 0);
        (found ? black : white) += 1;
    }
    EXPECT_GT(black, 20);
    EXPECT_GT(white, 20);
    EXPECT_EQ(ui(form)->Picture1->lineStyle(), Surface::LineStyle::Dotted);
    EXPECT_EQ(ui(form)->Picture1->lineWidth(), 1);
    EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
    EXPECT_TRUE(changes(before, after).size() > 0);
}

TEST_F(analysisExtrema, UnmarkedExtremaLeaveNothing)
{
    const struct {
        const char* name;
        QRadioButton* Form1Controls::*option;
        const char* expression;
    } cases[] = {
        {"maximum above the window", &Form1Controls::MáximosRelativos, "20-x^2"},
        {"minimum below the window", &Form1Controls::MínimosRelativos, "x^2-11"},
        {"flat bottom", &Form1Controls::MínimosRelativos, "abs(x)+abs(x-1)"},
        {"flat top", &Form1Controls::MáximosRelativos, "-abs(x)-abs(x-1)"},
        {"no maximum", &Form1Controls::MáximosRelativos, "x^2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawGraph(c.expression, -10, 10, -10, 10);
        const QImage before = picture();
        (ui(form)->*c.option)->setChecked(true);
        EXPECT_EQ(platform.beeps, 0);
        EXPECT_TRUE(changes(before, picture()).empty());
        form->ResetA_Click();
    }
}

TEST_F(analysisExtrema, InflectionPointsAreMarkedOnceEach)
{
    const struct {
        const char* expression;
        std::vector<double> points;
    } cases[] = {
        {"x^3", {0}},
        {"sin(x)", {-3 * std::numbers::pi, -2 * std::numbers::pi, -std::numbers::pi, 0, std::numbers::pi,
                    2 * std::numbers::pi, 3 * std::numbers::pi}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        drawGraph(c.expression, -10, 10, -10, 10);
        const QImage before = picture();
        ui(form)->PontosInflexão->setChecked(true);
        EXPECT_EQ(platform.beeps, static_cast<int>(c.points.size()));
        for (double x : c.points)
            EXPECT_EQ(colourAt(x, 0), QColor(0, 0, 0)) << x;
        // Nothing is marked away from the inflection points: changed columns lie next to them.
        for (const auto& run : columnRuns(changes(before, picture()), 3)) {
            bool nearPoint = false;
            for (double x : c.points)
                nearPoint = nearPoint || (run.first - 4 <= pixelOf(x, 0).x() && pixelOf(x, 0).x() <= run.second + 4);
            // The dotted horizontal projection runs to the y axis, so runs may reach x = 0.
            nearPoint = nearPoint || (run.first <= pixelOf(0, 0).x() && pixelOf(0, 0).x() <= run.second + 4);
            EXPECT_TRUE(nearPoint) << run.first << "-" << run.second;
        }
        EXPECT_EQ(ui(form)->Picture1->lineStyle(), Surface::LineStyle::Solid);
        EXPECT_EQ(ui(form)->Picture1->foreColor(), QColor(0, 0, 0));
        EXPECT_EQ(ui(form)->Picture1->lineWidth(), 1);
        form->ResetA_Click();
    }
}

TEST_F(analysisExtrema, InflectionFromTheEdgeOfTheDomainAndSilentErrors)
{
    // Classes computed from the undefined value 1000 left of 0 give one or two marks next to 0.
    drawGraph("ln(x)", -10, 10, -10, 10);
    ui(form)->PontosInflexão->setChecked(true);
    EXPECT_GE(platform.beeps, 1);
    EXPECT_LE(platform.beeps, 2);
    // A negative base with a fractional exponent raises an error: those samples are silent,
    // and the first sample after them cannot start an inflection.
    drawGraph("x", -10, 10, -10, 10);
    ui(form)->Função1->setText("x^(1/3)");
    ui(form)->PontosInflexão->setChecked(true);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_LE(platform.beeps, 1);
}

} // namespace
} // namespace zelvora::testing
