// Vertical, horizontal and non-vertical asymptotes.
#include "studywindow.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace zelvora::testing {
namespace {

using analysisAsymptotes = StudyWindow;

// Asymptote lines are expected in pure red, and red is the colour the later checks count. The sign
// study's marks are also red, so a leftover mark from it would be caught by the same count.
const QRgb RedPixel = qRgb(255, 0, 0);

// Whether every changed pixel is red.
bool allRed(const std::vector<Change>& marks)
{
    // An empty list passes. Callers that need marks to exist check for that separately.
    for (const Change& c : marks)
        if (c.colour != RedPixel)
            return false;
    return true;
}

// How many red pixels lie within `reach` pixels of the points (x, line(x)) sampled over [from, to].
int redAlong(const StudyWindow& /*unused*/, const QImage& image, const std::function<QPoint(double)>& pixel,
             double from, double to)
{
    // The count is of sample points, not pixels. Each of the roughly 201 samples adds one if any
    // pixel in the 3x3 block around it is red. A threshold of 150 therefore asks for about three
    // quarters of the line to be drawn.
    int red = 0;
    // The step is a fixed two-hundredth of the span. For [0.2, 10], x goes 0.2, 0.249 and so on.
    // Accumulated rounding decides whether `to` itself is reached.
    for (double x = from; x <= to; x += (to - from) / 200) {
        const QPoint p = pixel(x);
        bool found = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                found = found || (image.valid(p + QPoint(dx, dy)) && image.pixel(p + QPoint(dx, dy)) == RedPixel);
        red += found ? 1 : 0;
    }
    return red;
}

TEST_F(analysisAsymptotes, VerticalLinesWhereTheValueExceedsAThousand)
{
    const struct {
        const char* expression;
        // Both ends of a filled interval are excluded (col starts at from+1 and stops before to),
        // because boundary columns may or may not hold a line.
        std::vector<std::pair<double, double>> filled; // x intervals that must hold lines
        // Empty intervals are checked inclusively at both ends.
        std::vector<std::pair<double, double>> empty;  // x intervals without any line
        // A column counts as carrying a line only with more than 100 changed pixels, so scattered
        // marks are not enough.
        std::vector<double> lines;                     // abscissas that must carry a line
    } cases[] = {
        {"1/x", {}, {{-10, -0.1}, {0.1, 10}}, {0.0}},
        {"x^4", {{-10, -5.7}, {5.7, 10}}, {{-5.5, 5.5}}, {}},
        {"ln(x)", {}, {{-10, 10}}, {}},
    };
    // The three cases stand for a single line at the pole of 1/x, two bands for x^4 and no line at
    // all for ln(x). x^4 passes 1000 at |x| ≈ 5.62, so columns beyond 5.7 are full and those
    // within 5.5 stay untouched.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        drawGraph(c.expression, -10, 10, -10, 10);
        const QImage before = picture();
        ui(form)->AssVerticais->setChecked(true);
        const std::vector<Change> marks = changes(before, picture());
        EXPECT_TRUE(allRed(marks));
        // Changes are binned by column. This relies on every changed pixel's x lying inside [0,
        // InnerSize).
        std::vector<int> columns(Surface::InnerSize, 0);
        for (const Change& m : marks)
            ++columns[m.pixel.x()];
        for (const auto& [from, to] : c.filled)
            for (int col = pixelOf(from, 0).x() + 1; col < pixelOf(to, 0).x(); ++col)
                EXPECT_GT(columns[col], 100) << col;
        for (const auto& [from, to] : c.empty)
            for (int col = pixelOf(from, 0).x(); col <= pixelOf(to, 0).x(); ++col)
                EXPECT_EQ(columns[col], 0) << col;
        for (double x : c.lines)
            EXPECT_GT(columns[pixelOf(x, 0).x()], 100) << x;
        EXPECT_EQ(platform.beeps, 0);
        EXPECT_TRUE(ui(form)->Picture1->persistent());
        EXPECT_EQ(ui(form)->Picture1->lineStyle(), Surface::LineStyle::Solid);
        EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
        // Resetting between cases makes each case start from a fresh graph and unchecked options.
        form->ResetA_Click();
    }
}

TEST_F(analysisAsymptotes, WhatANestedCommandDrawsDuringAnAsymptoteRunIsShownButNotKept)
{
    drawGraph("5sen(x)", -10, 10, -10, 10);
    const QImage plain = picture();
    // The flag starts true, so the later EXPECT_FALSE also fails if the callback never ran.
    bool persistentDuringRun = true;
    at(100, [&] {
        persistentDuringRun = ui(form)->Picture1->persistent();
        form->Zeros_Click();
    });
    ui(form)->AssVerticais->setChecked(true);
    EXPECT_FALSE(persistentDuringRun);
    // The nested zeros run marked 0, ±pi, ±2pi and ±3pi on the screen, but nothing was kept.
    EXPECT_EQ(platform.beeps, 7);
    // The stored picture equals the plain graph, yet the shown image differs. The nested zeros
    // marks exist only on screen.
    EXPECT_TRUE(changes(plain, picture()).empty());
    EXPECT_FALSE(changes(plain, ui(form)->Picture1->shownImage()).empty());
}

TEST_F(analysisAsymptotes, AClearDuringAnAsymptoteRunClearsTheStoredPictureToo)
{
    // What is saved or copied after the run is what the student sees: the erased graph and
    // marks are gone from the stored picture as well as from the screen.
    const struct {
        const char* name;
        // A member-function pointer lets one loop drive the three clearing commands in the same
        // way.
        void (Form1::*command)();
    } cases[] = {
        {"Apagar", &Form1::ApagarGráfico_Click},
        {"Reset B", &Form1::ResetB_Click},
        {"back from a help viewer", &Form1::Form_Activate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawGraph("5sen(x)", -10, 10, -10, 10);
        // The sign study leaves red marks. Only the nested clear can remove them, since a
        // horizontal asymptote of 5sen(x) adds nothing red of its own.
        ui(form)->Positiva->setChecked(true);
        form->ResetA_Click();
        // Counters are cleared so that only what happens from here on is recorded.
        platform.clearRecords();
        bool persistentDuringRun = true;
        at(100, [&] {
            persistentDuringRun = ui(form)->Picture1->persistent();
            (form.get()->*c.command)();
        });
        ui(form)->AssHorizDireita->setChecked(true);
        EXPECT_FALSE(persistentDuringRun);
        // After the run, the stored picture must match what is on screen pixel for pixel.
        EXPECT_TRUE(changes(ui(form)->Picture1->shownImage(), picture()).empty());
        // No red mark of the sign study is left.
        const QImage kept = picture();
        int red = 0;
        // Every pixel of the stored picture is scanned. The comparison yields 0 or 1 per pixel.
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x)
                red += kept.pixel(x, y) == RedPixel;
        EXPECT_EQ(red, 0);
        form->ResetA_Click();
    }
}

TEST_F(analysisAsymptotes, HorizontalLinesFromTheYAxisToTheEdge)
{
    const struct {
        const char* name;
        QRadioButton* Form1Controls::*option;
        const char* expression;
        // nullopt means no line may be drawn at all. For exp(-x) on the left this is because the
        // value overflows, and for sin(x) and x because there is no asymptote.
        std::optional<double> height;
        // The edge decides both the side swept and where sampling ends.
        double edge;
    } cases[] = {
        {"1/x+2 right", &Form1Controls::AssHorizDireita, "1/x+2", 2.0, 10},
        {"1/x+2 left", &Form1Controls::AssHorizEsquerda, "1/x+2", 2.0, -10},
        {"exp(-x) right", &Form1Controls::AssHorizDireita, "exp(-x)", 0.0, 10},
        {"exp(-x) left: overflow", &Form1Controls::AssHorizEsquerda, "exp(-x)", std::nullopt, -10},
        {"arctg(x) right", &Form1Controls::AssHorizDireita, "arctg(x)", 1.5707963, 10},
        {"arctg(x) left", &Form1Controls::AssHorizEsquerda, "arctg(x)", -1.5707963, -10},
        // tgh far out is ±1, no longer an overflow.
        {"tgh(x) right", &Form1Controls::AssHorizDireita, "tgh(x)", 1.0, 10},
        {"tgh(x) left", &Form1Controls::AssHorizEsquerda, "tgh(x)", -1.0, -10},
        {"sin(x): none", &Form1Controls::AssHorizDireita, "sin(x)", std::nullopt, 10},
        {"x: none", &Form1Controls::AssHorizEsquerda, "x", std::nullopt, -10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawGraph(c.expression, -10, 10, -10, 10);
        const QImage before = picture();
        (ui(form)->*c.option)->setChecked(true);
        const QImage after = picture();
        const std::vector<Change> marks = changes(before, after);
        EXPECT_TRUE(allRed(marks));
        if (c.height) {
            const double y = *c.height;
            // Sampling skips a 0.2 gap at the y axis. For edge 10 it runs over [0.2, 10], and for
            // edge -10 over [-10, -0.2].
            const int found = redAlong(*this, after, [&](double x) { return pixelOf(x, y); },
                                       std::min(0.2, c.edge), std::max(-0.2, c.edge));
            EXPECT_GT(found, 150);
            // Nothing on the other side of the y axis.
            for (const Change& m : marks)
                EXPECT_TRUE(c.edge > 0 ? m.pixel.x() >= pixelOf(0, 0).x() - 1 : m.pixel.x() <= pixelOf(0, 0).x() + 1);
        } else {
            EXPECT_TRUE(marks.empty());
        }
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(platform.beeps, 0);
        EXPECT_TRUE(ui(form)->Picture1->persistent());
        EXPECT_EQ(ui(form)->Picture1->lineStyle(), Surface::LineStyle::Solid);
        EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
        EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(ui(form)->Picture1->pointer(), Qt::ArrowCursor);
        // Resetting between cases makes each case start from a fresh graph and unchecked options.
        form->ResetA_Click();
    }
}

TEST_F(analysisAsymptotes, TheApproachSweepPacesItselfInsideTheYRangeOnly)
{
    const struct {
        const char* name;
        QRadioButton* Form1Controls::*option;
        int speed;
    } cases[] = {
        {"right at 20", &Form1Controls::AssHorizDireita, 20},
        {"right at 0", &Form1Controls::AssHorizDireita, 0},
        {"left at 19", &Form1Controls::AssHorizEsquerda, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // x from -50 to 50 (h = 0.002) with y from -5 to 5: events only while |x| < 5.
        drawGraph("1/x+2", -50, 50, -5, 5);
        // HScroll1 sets the pause pacing. A value of 0 takes the sparser branch checked below.
        ui(form)->HScroll1->setValue(c.speed);
        (ui(form)->*c.option)->setChecked(true);
        // Only the right side from 0 to 5 is swept at h = 0.002, which gives 5 / 0.002 = 2500
        // event calls. One more is allowed for the endpoint.
        EXPECT_GE(platform.processEventsCalls, 2500);
        EXPECT_LE(platform.processEventsCalls, 2501);
        // Every pause lasts 10 ms whatever the speed. Only the number of pauses changes.
        for (int ms : platform.sleeps)
            EXPECT_EQ(ms, 10);
        if (c.speed == 0) {
            // n = 2k, divisible by 20 at every tenth sample.
            EXPECT_GE(platform.sleeps.size(), 250u);
            EXPECT_LE(platform.sleeps.size(), 251u);
        } else {
            // At a nonzero speed there is one pause for each event call.
            EXPECT_EQ(static_cast<int>(platform.sleeps.size()), platform.processEventsCalls);
        }
        form->ResetA_Click();
    }
}

TEST_F(analysisAsymptotes, ObliqueSegmentsAndTheTextsTheyAreBuiltFrom)
{
    drawGraph("2x+1+1/x", -10, 10, -10, 10);
    const QImage before = picture();
    ui(form)->AssOblíquas->setChecked(true);
    EXPECT_TRUE(platform.messages.empty());
    // Função2 holds the slope expression f(x)/x and Função3 holds f minus slope·x. Função4 is the
    // segment that gets drawn, built from both.
    EXPECT_EQ(ui(form)->Função2->text(), "(2x+1+1/x)/x");
    EXPECT_EQ(ui(form)->Função3->text(), "(2x+1+1/x)-( 2)*x");
    // The intercept carries a small residue after 1.000001, so only the prefix is compared.
    EXPECT_TRUE(ui(form)->Função4->text().startsWith("( 2)*x+ ( 1.000001")) << ui(form)->Função4->text().toStdString();
    const QImage after = picture();
    EXPECT_TRUE(allRed(changes(before, after)));
    const auto onLine = [&](double x) { return pixelOf(x, 2 * x + 1); };
    // Both ranges stop 0.5 short of the pole at 0, where the curve leaves the line.
    EXPECT_GT(redAlong(*this, after, onLine, -5, -0.5), 150);
    EXPECT_GT(redAlong(*this, after, onLine, 0.5, 4), 150);
    EXPECT_TRUE(ui(form)->Picture1->persistent());
    EXPECT_EQ(ui(form)->Picture1->lineStyle(), Surface::LineStyle::Solid);
    EXPECT_EQ(ui(form)->Picture1->lineWidth(), 1);
    EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
    // Função2 is a working field that the student never sees.
    EXPECT_FALSE(ui(form)->Função2->isVisibleTo(form.get()));
}

TEST_F(analysisAsymptotes, ObliqueSidesWithTheirOwnSlopes)
{
    drawGraph("sqr(x^2+1)", -10, 10, -10, 10);
    const QImage before = picture();
    ui(form)->AssOblíquas->setChecked(true);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(ui(form)->Função3->text(), "(sqr(x^2+1))-( 1)*x");
    EXPECT_TRUE(ui(form)->Função4->text().startsWith("( 1)*x+ ( 0.0000005")) << ui(form)->Função4->text().toStdString();
    const QImage after = picture();
    // For sqr(x^2+1), the left segment follows y = -x and the right one y = x. Each side therefore
    // uses its own slope, while Função3 and Função4 show the right side's.
    EXPECT_GT(redAlong(*this, after, [&](double x) { return pixelOf(x, -x); }, -9, -1), 150);
    EXPECT_GT(redAlong(*this, after, [&](double x) { return pixelOf(x, x); }, 1, 9), 150);

    form->ResetA_Click();
    drawGraph("1/x", -10, 10, -10, 10);
    ui(form)->AssOblíquas->setChecked(true);
    EXPECT_TRUE(platform.messages.empty());
    // A slope of 0 still yields a segment and no message. The intercept shows the 1/x residue.
    EXPECT_EQ(ui(form)->Função4->text(), "( 0)*x+ ( 0.000001)");

    form->ResetA_Click();
    drawGraph("2x-1", -10, 10, -10, 10);
    ui(form)->AssOblíquas->setChecked(true);
    EXPECT_EQ(ui(form)->Função3->text(), "(2x-1)-( 2)*x");
    EXPECT_EQ(ui(form)->Função4->text(), "( 2)*x+ (-1)");
    // The run neither processes events nor pauses.
    EXPECT_EQ(platform.processEventsCalls, 0);
    EXPECT_TRUE(platform.sleeps.empty());

    // Slope 2 on the left; on the right the two slope values disagree, so the right side's
    // intercept test uses the left side's slope text, and its values disagree in turn.
    form->ResetA_Click();
    // For x < 0, (x+abs(x))/2 is 0, so f is 2x. For x > 0, f is x(2+sin x), whose slope keeps
    // changing.
    const QString f = "x*(2+sin((x+abs(x))/2))";
    drawGraph(f, -10, 10, -10, 10);
    const QImage plain = picture();
    ui(form)->AssOblíquas->setChecked(true);
    EXPECT_EQ(platform.messageTexts(), QStringList {"Não foram encontradas assímptotas oblíquas à direita."});
    EXPECT_EQ(ui(form)->Função3->text(), "(" + f + ")-( 2)*x");
    EXPECT_EQ(ui(form)->Função4->text(), "( 2)*x+ ( 0)");
    const std::vector<Change> left = changes(plain, picture());
    EXPECT_FALSE(left.empty());
    for (const Change& m : left)
        EXPECT_LE(m.pixel.x(), pixelOf(0, 0).x() + 1);
}

TEST_F(analysisAsymptotes, ObliqueStudyLooksOnBothSidesAndTellsWhereItFoundNone)
{
    const QString none = QStringLiteral("Não foram encontradas assímptotas oblíquas");
    const struct {
        const char* expression;
        // A single message is always expected. It names the side without an asymptote, or neither
        // side when both lack one.
        QString message; // empty: none
        bool leftSegment;
        bool rightSegment;
        // exp(x) gets slope 0 and intercept 0: its left side, which tends to 0, is accepted as a
        // segment with slope 0.
        double slope, intercept; // of the segments drawn
    } cases[] = {
        {"x^2", none + ".", false, false, 0, 0},
        {"sin(x)", none + ".", false, false, 0, 0},
        // The slow growth of ln(x) is no horizontal asymptote on the right either.
        {"ln(x)", none + ".", false, false, 0, 0},
        {"x+exp(x)", none + " à direita.", true, false, 1, 0},
        {"exp(x)", none + " à direita.", true, false, 0, 0},
        {"2x+1+exp(x)", none + " à direita.", true, false, 2, 1},
        {"x+exp(-x)", none + " à esquerda.", false, true, 1, 0},
        {"2x+1+exp(-x)", none + " à esquerda.", false, true, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        // Records are cleared per case because ASSERT_EQ expects exactly one message from this run
        // alone.
        platform.clearRecords();
        drawGraph(c.expression, -10, 10, -10, 10);
        // A minima run that marked leaves the marker visible; the run hides it.
        ui(form)->Image1[0]->show();
        const QImage before = picture();
        ui(form)->AssOblíquas->setChecked(true);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, c.message);
        EXPECT_EQ(platform.messages[0].title, "Zelvora");
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
        const std::vector<Change> marks = changes(before, picture());
        EXPECT_TRUE(allRed(marks));
        const int axis = pixelOf(0, 0).x();
        const auto onLine = [&](double x) { return pixelOf(x, c.slope * x + c.intercept); };
        // A segment counts as present on a side if any mark lies more than one pixel beyond the
        // y-axis column.
        EXPECT_EQ(std::any_of(marks.begin(), marks.end(), [&](const Change& m) { return m.pixel.x() < axis - 1; }),
                  c.leftSegment);
        EXPECT_EQ(std::any_of(marks.begin(), marks.end(), [&](const Change& m) { return m.pixel.x() > axis + 1; }),
                  c.rightSegment);
        if (c.leftSegment) {
            // The threshold is lower (50) because the sampled range is shorter.
            EXPECT_GT(redAlong(*this, picture(), onLine, -4, -0.5), 50);
        }
        if (c.rightSegment) {
            EXPECT_GT(redAlong(*this, picture(), onLine, 0.5, 4), 50);
        }
        EXPECT_TRUE(ui(form)->Picture1->persistent());
        EXPECT_EQ(ui(form)->Picture1->lineStyle(), Surface::LineStyle::Solid);
        EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
        EXPECT_EQ(ui(form)->Picture1->pointer(), Qt::ArrowCursor);
        form->ResetA_Click();
    }
}

} // namespace
} // namespace zelvora::testing
