/*
 * Checks plotting on Form1 once the default axes are drawn: colours, dot width, strict range
 * limits, undefined points, error messages, branch definitions, axis changes and numeric limits.
 * PlotTest activates the form twice and keeps a copy of the resulting axes image. Later tests
 * compare against that copy to show that a refused, cancelled or erased plot leaves exactly the
 * bare axes. Picture1 holds the stored image and Picture2 is the live surface. Pixels are read
 * through the fixture's at and count helpers and through Picture1's toPixel, whose result the
 * tests dereference to reach pixel coordinates.
 */
#include "tests/study/fixture.h"

#include "interpreter/equation.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

using namespace zelvora;

namespace {

// The graph's default colour, the one CommonDialog1 starts with.
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

} // namespace

/// The window as it is after its first activation: the default axes drawn.
class PlotTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        // Twice: the axis letters take the text size left by the graduation from then on.
        form->Form_Activate();
        form->Form_Activate();
        // copy() takes a deep copy, so the reference image cannot follow later drawing on
        // Picture1.
        axes = ui(form)->Picture1->image().copy();
    }
    QImage axes;
};

TEST_F(PlotTest, SineOfAmplitudeFiveInBlue)
{
    form->Desenhar_Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(form->GraficoDesenhado);
    EXPECT_TRUE(ui(form)->Picture1->isVisibleTo(form.get()));
    EXPECT_FALSE(ui(form)->Picture2->isVisibleTo(form.get()));
    // x runs in steps of 0.37 across the whole -12..12 range, and each sample of 5 sin x must land
    // on a blue pixel.
    for (double x = -12; x <= 12; x += 0.37)
        EXPECT_EQ(at(x, 5 * std::sin(x)), Blue) << x;
    EXPECT_EQ(at(M_PI / 2, 5), Blue);
    // Nothing above the amplitude.
    EXPECT_FALSE(at(M_PI / 2, 5.1) == Blue);
    const int top = ui(form)->Picture1->toPixel(0, 5)->y();
    const QImage& image = ui(form)->Picture1->image();
    // Every row above the one just over the amplitude's row must be free of blue, with one row
    // allowed for rounding.
    for (int y = 0; y < top - 1; ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(image.pixelColor(x, y), Blue) << x << "," << y;
    // Dots one pixel wide: one column holds few blue pixels where the curve is flat.
    const int peak = ui(form)->Picture1->toPixel(M_PI / 2, 0)->x();
    int column = 0;
    for (int y = 0; y < image.height(); ++y)
        column += image.pixelColor(peak, y) == Blue;
    EXPECT_LE(column, 3);
    // The live surface received the same points.
    EXPECT_EQ(ui(form)->Picture2->shownImage(), ui(form)->Picture1->image());
}

TEST_F(PlotTest, TheCurveIsSeenGrowingOnTheLiveSurface)
{
    // What the live surface shows each time it is painted during the plot.
    struct PaintWatcher : QObject {
        Surface* surface = nullptr;
        QWidget* window = nullptr;
        std::vector<int> bluePixels;
        std::vector<Qt::CursorShape> pointers;
        // Counts the blue pixels Picture2 shows and records the window's cursor at each paint;
        // returning false lets the paint go on.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) {
                const QImage& shown = surface->shownImage();
                int n = 0;
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x)
                        n += shown.pixelColor(x, y) == Blue;
                bluePixels.push_back(n);
                pointers.push_back(window->cursor().shape());
            }
            return false;
        }
    } watcher;
    watcher.surface = ui(form)->Picture2;
    watcher.window = form.get();
    form->show();
    QApplication::processEvents();
    // The filter goes on after the first show has been painted, so only the paints made during the
    // plot are counted.
    ui(form)->Picture2->installEventFilter(&watcher);
    form->Desenhar_Click();
    ui(form)->Picture2->removeEventFilter(&watcher);
    ASSERT_GE(watcher.bluePixels.size(), 5u);
    for (std::size_t i = 1; i < watcher.bluePixels.size(); ++i)
        EXPECT_GT(watcher.bluePixels[i], watcher.bluePixels[i - 1]);
    EXPECT_GT(watcher.bluePixels.front(), 0);
    // The first paint must show some of the curve but less than a quarter of the finished count,
    // so painting begins early in the plot.
    EXPECT_LT(watcher.bluePixels.front(), count(Blue) / 4);
    // The wait cursor while the curve grows, the arrow again afterwards.
    for (Qt::CursorShape shape : watcher.pointers)
        EXPECT_EQ(shape, Qt::WaitCursor);
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PlotTest, PlotsAccumulateEachInItsColour)
{
    form->Desenhar_Click();
    platform.colourAnswers.push_back(Red);
    form->CorGráfico_Click();
    EXPECT_EQ(form->CommonDialog1.Color, Red);
    ui(form)->Função1->setText(QStringLiteral("x/2"));
    form->Desenhar_Click();
    EXPECT_EQ(at(M_PI / 2, 5), Blue);
    // x/2 at x = 7 is 3.5 in red, while the earlier sine peak stays blue.
    EXPECT_EQ(at(7, 3.5), Red);
    // Cancelling the picker keeps the colour.
    form->CorGráfico_Click();
    EXPECT_EQ(form->CommonDialog1.Color, Red);
    EXPECT_EQ(platform.colourDialogInitials.back(), Red);
}

TEST_F(PlotTest, WidthFiveGivesDotsFivePixelsAcross)
{
    ui(form)->HScroll2->setValue(5);
    ui(form)->Função1->setText(QStringLiteral("3"));
    form->Desenhar_Click();
    const int row = ui(form)->Picture1->toPixel(0, 3)->y();
    const int column = ui(form)->Picture1->toPixel(5, 3)->x();
    const QImage& image = ui(form)->Picture1->image();
    // Rows row-2..row+2 are blue and row±3 are not, so a width of 5 gives dots five pixels tall
    // centred on the value.
    for (int dy = -2; dy <= 2; ++dy)
        EXPECT_EQ(image.pixelColor(column, row + dy), Blue) << dy;
    EXPECT_NE(image.pixelColor(column, row - 3), Blue);
    EXPECT_NE(image.pixelColor(column, row + 3), Blue);
    // Both surfaces are back to a line width of 1 after the plot.
    EXPECT_EQ(ui(form)->Picture1->lineWidth(), 1);
    EXPECT_EQ(ui(form)->Picture2->lineWidth(), 1);
}

TEST_F(PlotTest, RangeTestsAreStrict)
{
    // y = 12 equals Ymax, and the strict test keeps it out, so nothing is drawn although the graph
    // counts as drawn; 11.9 lies inside and fills most of the 629 columns.
    ui(form)->Função1->setText(QStringLiteral("12"));
    form->Desenhar_Click();
    EXPECT_TRUE(form->GraficoDesenhado);
    EXPECT_EQ(count(Blue), 0);
    ui(form)->Função1->setText(QStringLiteral("11.9"));
    form->Desenhar_Click();
    EXPECT_GT(count(Blue), 550);
}

TEST_F(PlotTest, UndefinedPointsShowOnlyWhenThousandIsInsideTheRange)
{
    ui(form)->Função1->setText(QStringLiteral("log(x)"));
    form->Desenhar_Click();
    EXPECT_EQ(at(3, std::log(3)), Blue);
    const int belowThousand = count(Blue);
    // Undefined points, such as log(x) for x ≤ 0, appear at y = 1000 only once Ymax reaches 2000.
    // They show on the negative side at -5 and -11, never at 5, where log is defined.
    ui(form)->Ymax->setText(QStringLiteral("2000"));
    form->DesenharEixos_Click();
    form->Desenhar_Click();
    EXPECT_EQ(at(-5, 1000), Blue);
    EXPECT_EQ(at(-11, 1000), Blue);
    EXPECT_NE(at(5, 1000), Blue);
    EXPECT_GT(count(Blue), 0);
    (void)belowThousand;
}

TEST_F(PlotTest, ExpressionErrorShowsTheMessageAndLeavesEmptyAxes)
{
    form->Desenhar_Click();
    ui(form)->HScroll2->setValue(3);
    ui(form)->Função1->setText(QStringLiteral("5sen(x"));
    QString description;
    // The interpreter's own description of the error is fetched, so the test does not hard-code
    // its wording.
    try {
        clsEquation equation;
        equation.Equation("5sen(x");
        equation.Var("x", 0);
        equation.Solve();
    } catch (const EquationError& error) {
        description = QString::fromStdString(error.description());
    }
    ASSERT_FALSE(description.isEmpty());
    form->Desenhar_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Zelvora"));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Erro na expressão analítica:\r\n\r\n") + description);
    EXPECT_FALSE(form->GraficoDesenhado);
    // The earlier graph is gone too, and the axes are back exactly as they were.
    EXPECT_EQ(ui(form)->Picture1->image(), axes);
    EXPECT_FALSE(ui(form)->Picture2->isVisibleTo(form.get()));
    // The width of 3 set before the failed plot does not stay on the surface.
    EXPECT_EQ(ui(form)->Picture1->lineWidth(), 1);
}

TEST_F(PlotTest, TypedSymbolsDrawWhatTheStudentMeansAndOthersAreRefused)
{
    // x²-4 is the parabola, not the line x - 4.
    ui(form)->Função1->setText(QStringLiteral("x²-4"));
    form->Desenhar_Click();
    EXPECT_TRUE(platform.messages.empty());
    for (double x : {-3.0, -2.0, 0.0, 1.5, 3.0})
        EXPECT_EQ(at(x, x * x - 4), Blue) << x;
    form->ApagarGráfico_Click();
    // ≥ is refused in a plain expression, even though the branch tests below accept it inside a
    // condition.
    ui(form)->Função1->setText(QStringLiteral("x≥1"));
    form->Desenhar_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Erro na expressão analítica:\r\n\r\nCarácter inválido na expressão: ≥"));
    EXPECT_FALSE(form->GraficoDesenhado);
}

// A function defined by branches jumps at x = 1 from the end of x (not taken: ○ at (1, 1)) to
// x + 2 (taken: ● at (1, 3)); the two are not joined by a vertical stroke.
TEST_F(PlotTest, AJumpOfABranchDefinitionShowsFilledAndOpenEndsAndNoStroke)
{
    ui(form)->Função1->setText(QStringLiteral("x se x<1; x+2 se x≥1"));
    form->Desenhar_Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(form->GraficoDesenhado);
    const Surface& picture = *ui(form)->Picture1;
    const QImage& image = picture.image();
    const QPoint open = *picture.toPixel(1, 1);
    const QPoint filled = *picture.toPixel(1, 3);
    EXPECT_EQ(image.pixelColor(filled), Blue);
    // The open circle's centre stays background white, while its ring must show on all four sides
    // at distance 4. Each side allows ±1 pixel and accepts any strongly blue, weakly red colour,
    // since the ring may blend with the curve.
    EXPECT_EQ(image.pixelColor(open), Qt::white) << "the open circle is hollow";
    // Its ring is drawn in the graph's colour on every side, over the curve's own dots.
    for (const QPoint& side : {QPoint(4, 0), QPoint(-4, 0), QPoint(0, 4), QPoint(0, -4)}) {
        bool ring = false;
        for (int r = -1; r <= 1; ++r) {
            const QPoint p = open + side + (side.x() ? QPoint(r, 0) : QPoint(0, r));
            ring = ring || (image.pixelColor(p).blue() > 200 && image.pixelColor(p).red() < 120);
        }
        EXPECT_TRUE(ring) << side.x() << "," << side.y();
    }
    // Between the two marks the column holds nothing of the graph's colour.
    for (int y = filled.y() + 6; y <= open.y() - 6; ++y)
        EXPECT_NE(image.pixelColor(open.x(), y), Blue) << y;
    // The branches themselves, each on its own side.
    for (double x : {-3.0, 0.0, 0.5})
        EXPECT_EQ(at(x, x), Blue) << x;
    for (double x : {1.5, 3.0, 6.0})
        EXPECT_EQ(at(x, x + 2), Blue) << x;
    // (3, 3) would be the first branch carried past 1, and (-3, -1) the second branch carried left
    // of 1; neither may be drawn.
    EXPECT_NE(at(3, 3), Blue);
    EXPECT_NE(at(-3, -1), Blue);
}

// Where the graph is whole at a junction (x² then x at 0) there is no mark, and a refused
// definition draws nothing and says which branch is wrong.
TEST_F(PlotTest, AJunctionWithoutJumpHasNoMarkAndARefusedDefinitionDrawsNothing)
{
    ui(form)->Função1->setText(QStringLiteral("x^2 se x<2; 2x se x>=2"));
    form->Desenhar_Click();
    EXPECT_TRUE(platform.messages.empty());
    // x² and 2x both give 4 at x = 2, so there is no mark, and the pixel 4 below that point stays
    // white.
    EXPECT_EQ(ui(form)->Picture1->image().pixelColor(*ui(form)->Picture1->toPixel(2.0, 4.0) + QPoint(0, 4)), Qt::white);
    form->ApagarGráfico_Click();
    ui(form)->Função1->setText(QStringLiteral("x se x<=0; 1 se x>=0"));
    form->Desenhar_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Erro na expressão analítica:\r\n\r\nOs ramos 1 e 2 sobrepõem-se: as condições «x<=0» e «x>=0» "
                             "verificam-se ambas em x = 0. Cada x só pode estar num ramo."));
    EXPECT_FALSE(form->GraficoDesenhado);
    EXPECT_EQ(ui(form)->Picture1->image(), axes);
}

TEST_F(PlotTest, TghDrawsFarOut)
{
    // The x axis runs from -1000 to 1000 in steps of 100 and the y axis from -2 to 2 in steps of
    // 0.5.
    setAxes(QStringLiteral("-1000"), QStringLiteral("1000"), QStringLiteral("-2"), QStringLiteral("2"),
            QStringLiteral("100"), QStringLiteral("0.5"));
    form->DesenharEixos_Click();
    ui(form)->Função1->setText(QStringLiteral("tgh(x)"));
    form->Desenhar_Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(form->GraficoDesenhado);
    // Flat at -1 and 1 far out, on every column of the drawing.
    EXPECT_GT(count(Blue), 600);
    const int left = ui(form)->Picture1->toPixel(-900, -1)->y();
    const int right = ui(form)->Picture1->toPixel(900, 1)->y();
    const int column = ui(form)->Picture1->toPixel(-900, 0)->x();
    const int mirror = ui(form)->Picture1->toPixel(900, 0)->x();
    // Allows one pixel either way, since the pixel row of y = ±1 can round to either neighbour.
    auto blueNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            if (ui(form)->Picture1->image().pixelColor(x, y + dy) == Blue)
                return true;
        return false;
    };
    EXPECT_TRUE(blueNear(column, left));
    EXPECT_TRUE(blueNear(mirror, right));
}

TEST_F(PlotTest, EmptyBoxIsRefusedAndTheAxesRedrawn)
{
    form->Desenhar_Click();
    ui(form)->Função1->clear();
    form->Desenhar_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Deve escrever a expressão analítica da função que pretende representar graficamente."));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Zelvora"));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
    EXPECT_FALSE(form->GraficoDesenhado);
    EXPECT_EQ(ui(form)->Picture1->image(), axes);
    EXPECT_TRUE(ui(form)->Picture1->isVisibleTo(form.get()));
    EXPECT_FALSE(ui(form)->Picture2->isVisibleTo(form.get()));
}

TEST_F(PlotTest, EraseAndBackgroundRedrawTheAxes)
{
    form->Desenhar_Click();
    ui(form)->Image1[0]->show();
    form->ApagarGráfico_Click();
    EXPECT_EQ(ui(form)->Picture1->image(), axes);
    EXPECT_FALSE(form->GraficoDesenhado);
    EXPECT_TRUE(ui(form)->Image1[0]->isHidden());

    // Cancelled: still erased, same background.
    form->Desenhar_Click();
    // No colour answer is queued, so the picker is cancelled, yet the graph is still erased.
    form->CorFundo_Click();
    EXPECT_EQ(ui(form)->Picture1->image(), axes);
    EXPECT_FALSE(form->GraficoDesenhado);

    // Confirmed: new background on both surfaces.
    const QColor yellow(255, 255, 0);
    platform.colourAnswers.push_back(yellow);
    form->Desenhar_Click();
    form->CorFundo_Click();
    EXPECT_EQ(form->CommonDialog2.Color, yellow);
    EXPECT_EQ(ui(form)->Picture1->image().pixelColor(3, 3), yellow);
    EXPECT_EQ(ui(form)->Picture2->shownImage().pixelColor(3, 3), yellow);
    EXPECT_EQ(count(Blue), 0);
    // The picker opened with the current background, white.
    EXPECT_EQ(platform.colourDialogInitials.back(), QColor(Qt::white));
}

TEST_F(PlotTest, RadiansTwiceSwitchesCaptionAndBack)
{
    form->Desenhar_Click();
    ui(form)->Image1[0]->show();
    form->EixosRad_Click();
    EXPECT_TRUE(form->EixoEmRadianos);
    EXPECT_EQ(ui(form)->EixosRad->text(), QStringLiteral("Unidades"));
    EXPECT_EQ(ui(form)->EixosRad->toolTip(), QStringLiteral("Graduar o eixo das abcissas em unidades."));
    EXPECT_FALSE(form->GraficoDesenhado);
    EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
    // Radians give different graduation, so the image differs from the unit axes; the second press
    // returns to them exactly.
    EXPECT_NE(ui(form)->Picture1->image(), axes);
    form->EixosRad_Click();
    EXPECT_FALSE(form->EixoEmRadianos);
    EXPECT_EQ(ui(form)->EixosRad->text(), QStringLiteral("Radianos"));
    EXPECT_EQ(ui(form)->EixosRad->toolTip(), QStringLiteral("Graduar o eixo das abcissas em radianos."));
    EXPECT_EQ(ui(form)->Picture1->image(), axes);
}

TEST_F(PlotTest, AfterAFailedAxesRunThePlotRunsTheAxesAgainAndPlotsWhenTheyAreMended)
{
    // Xmin equals Xmax, so the axes routine refuses, and axesReady stays unset until the boxes are
    // corrected.
    setAxes(QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("-12"), QStringLiteral("12"));
    form->DesenharEixos_Click();
    platform.clearRecords();
    // Still wrong: the rerun's own message is the only one, and nothing is plotted.
    form->Desenhar_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("O valor de Xmín deve ser menor que o de Xmáx."));
    EXPECT_FALSE(form->GraficoDesenhado);
    EXPECT_EQ(count(Blue), 0);
    EXPECT_FALSE(ui(form)->Picture2->isVisibleTo(form.get()));

    // Mended boxes: one press redraws the axes and plots on them.
    setAxes(QStringLiteral("-12"), QStringLiteral("12"), QStringLiteral("-12"), QStringLiteral("12"));
    platform.clearRecords();
    form->Desenhar_Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(form->GraficoDesenhado);
    EXPECT_TRUE(form->axesReady);
    EXPECT_EQ(at(M_PI / 2, 5), Blue);
    EXPECT_FALSE(ui(form)->Picture2->isVisibleTo(form.get()));
    EXPECT_EQ(ui(form)->Picture1->lineWidth(), 1);
}

TEST_F(PlotTest, ValuesBeyondSinglePrecisionAreNotPlotted)
{
    // Just above the largest float: a raw conversion rounds it down to that float and plots
    // it; like the study runs, the plot skips what single precision cannot hold.
    setAxes(QStringLiteral("-12"), QStringLiteral("12"), QStringLiteral("-10^39"), QStringLiteral("10^39"),
            QStringLiteral("1"), QStringLiteral("10^38"));
    form->DesenharEixos_Click();
    ASSERT_TRUE(form->axesReady);
    // 340282347 × 10^30 is just above the largest float, about 3.40282347 × 10^38, and 340282346 ×
    // 10^30 just below it; both lie within the ±10^39 axes.
    ui(form)->Função1->setText(QStringLiteral("340282347*10^30"));
    form->Desenhar_Click();
    EXPECT_TRUE(form->GraficoDesenhado);
    EXPECT_EQ(count(Blue), 0);
    // A value within range on the same window is plotted.
    ui(form)->Função1->setText(QStringLiteral("340282346*10^30"));
    form->Desenhar_Click();
    EXPECT_GT(count(Blue), 0);
}

TEST_F(PlotTest, ExpressionBoxesHoldLongTextsSoThatTheInterpreterRefusesThem)
{
    // Longer than the interpreter takes: the box keeps every character, and the interpreter's
    // own message reaches the student instead of the graph of a cut expression.
    QString text = QStringLiteral("x");
    // "x" plus 20,000 copies of "+0" makes exactly 40,001 characters. That is more than a
    // QLineEdit's default limit of 32,767, so each box must accept it whole.
    while (text.size() < 40001)
        text += QStringLiteral("+0");
    const QString overflow = QString::fromStdString(EquationError::overflow().description());
    for (QLineEdit* box : {ui(form)->Função1, ui(form)->Função2, ui(form)->Função3, ui(form)->Função4, ui(form)->Xmin, ui(form)->Xmax,
                           ui(form)->Ymin, ui(form)->Ymax, ui(form)->PassoX, ui(form)->PassoY}) {
        const QString before = box->text();
        box->setText(text);
        EXPECT_EQ(box->text().size(), text.size()) << box->objectName().toStdString();
        // Each box gets its earlier text back, so only Função1 and later Xmax carry the long text
        // into the commands.
        box->setText(before);
    }
    ui(form)->Função1->setText(text);
    form->Desenhar_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Erro na expressão analítica:\r\n\r\n") + overflow);
    EXPECT_FALSE(form->GraficoDesenhado);

    platform.clearRecords();
    ui(form)->Xmax->setText(text);
    form->DesenharEixos_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    // Axis data reach the same interpreter, and its message comes under the axes prefix instead.
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Erro nos dados dos eixos:\r\n\r\n") + overflow);
}

TEST_F(PlotTest, AStepBelowTheSpacingOfDoublesEndsTheWalk)
{
    // The x window is only 0.01 wide around 10^10, where doubles are spaced about 1.9 × 10^-6
    // apart.
    setAxes(QStringLiteral("10000000000"), QStringLiteral("10000000000.01"), QStringLiteral("-12"),
            QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("1"));
    form->DesenharEixos_Click();
    ASSERT_TRUE(form->axesReady);
    // The test passes only if the plot returns and marks the graph drawn, which needs the walk
    // along x to end.
    form->Desenhar_Click();
    EXPECT_TRUE(form->GraficoDesenhado);
}
