/*
 * Checks how the study window draws its axes from the six boxes: the scale and margins, the marks,
 * the numbers, the arrowheads and the letters, and the radian graduation. Each test types the
 * boxes through the fixture, calls DesenharEixos_Click or EixosRad_Click, and then reads the
 * platform's recorded messages and the stored pixels of Picture1. The failing inputs are of two
 * kinds. Range and step checks show a titled information message. Interpreter errors show the
 * interpreter's own description. Either way the area is left all white with no user scale. The two
 * helpers evaluate an expression with x as 0, so that expected texts and values come from the
 * interpreter itself.
 */
#include "tests/study/fixture.h"

#include "interpreter/equation.h"

#include <cmath>

using namespace zelvora;

namespace {

/// The interpreter's description of the error raised by an expression (empty if none).
QString interpreterError(const std::string& expression)
{
    // Any EquationError raised while setting up, solving or reading the solution is caught, and
    // its description is returned. This way the expected message text follows the interpreter's
    // wording, not a copy of it.
    try {
        clsEquation equation;
        equation.Equation(expression);
        equation.Var("x", 0);
        equation.Solve();
        equation.Solution();
    } catch (const EquationError& error) {
        return QString::fromStdString(error.description());
    }
    return {};
}

// There is no catch here, so an expression that fails throws out of the test instead of yielding a
// value.
double interpreterValue(const std::string& expression)
{
    clsEquation equation;
    equation.Equation(expression);
    equation.Var("x", 0);
    equation.Solve();
    return equation.Solution();
}

} // namespace

// With the default boxes the range is -12 to 12. The margin of 0.48 is 2% of the 24-unit range, so
// the scale spans 24 + 2 * 0.48 = 25.92 units from -12.96. Each of the 629 pixels covers 25.92 /
// 629 units. scaleHeight is negative because user y grows upward while pixel rows grow downward.
TEST_F(Form1Test, DefaultAxesSpanTheRangeWithMarginsMarksAndNumbers)
{
    form->DesenharEixos_Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(form->axesReady);
    EXPECT_DOUBLE_EQ(form->ValorXmin, -12);
    EXPECT_DOUBLE_EQ(form->ValorYmax, 12);
    EXPECT_DOUBLE_EQ(form->MargemX, 0.48);
    EXPECT_DOUBLE_EQ(form->MargemY, 0.48);
    EXPECT_DOUBLE_EQ(form->PixelX, 25.92 / 629);
    EXPECT_DOUBLE_EQ(form->PixelY, 25.92 / 629);
    for (Surface* s : {ui(form)->Picture1, ui(form)->Picture2}) {
        EXPECT_DOUBLE_EQ(s->scaleLeft(), -12.96);
        EXPECT_DOUBLE_EQ(s->scaleTop(), 12.96);
        EXPECT_DOUBLE_EQ(s->scaleWidth(), 25.92);
        EXPECT_DOUBLE_EQ(s->scaleHeight(), -25.92);
        EXPECT_EQ(s->lineWidth(), 1);
    }

    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Axes from -12.48 to 12.48.
    EXPECT_EQ(at(-12.47, 0), black);
    EXPECT_EQ(at(12.47, 0), black);
    // The point 12.6 lies past the end of the axis but inside the scale edge at 12.96, so it falls
    // on a stored pixel that must stay white.
    EXPECT_EQ(at(-12.6, 0), white);
    EXPECT_EQ(at(12.6, 0), white);
    EXPECT_EQ(at(0, 12.47), black);
    EXPECT_EQ(at(0, -12.47), black);
    EXPECT_EQ(at(0, 12.6), white);

    // Pixel rows run from 0 to 628, so the origin of a symmetric range lands on the middle row,
    // 314.
    const int axisRow = ui(form)->Picture1->toPixel(0, 0)->y();
    const int axisColumn = ui(form)->Picture1->toPixel(0, 0)->x();
    EXPECT_EQ(axisRow, 314);
    for (int k = -12; k <= 12; ++k) {
        const int column = ui(form)->Picture1->toPixel(k, 0)->x();
        const int row = ui(form)->Picture1->toPixel(0, k)->y();
        // Marks are probed 2 pixels above the x axis and 2 pixels right of the y axis, so that the
        // axis line itself is not read.
        const QColor markX = ui(form)->Picture1->image().pixelColor(column, axisRow - 2);
        const QColor markY = ui(form)->Picture1->image().pixelColor(axisColumn + 2, row);
        // Numbers below the x axis and left of the y axis, none at the origin (where the y
        // axis itself passes).
        if (k == 0) {
            // This box runs from column - 8 to column - 2, so it stops short of the y axis column
            // that passes through the origin.
            EXPECT_FALSE(inked(QRect(column - 8, axisRow + 8, 7, 9)));
        } else {
            EXPECT_EQ(markX, black) << k;
            EXPECT_EQ(markY, black) << k;
            EXPECT_TRUE(inked(QRect(column - 8, axisRow + 8, 12, 9))) << k;
            EXPECT_TRUE(inked(QRect(axisColumn - 18, row - 5, 14, 9))) << k;
        }
    }
    const int halfColumn = ui(form)->Picture1->toPixel(0.5, 0)->x();
    // The step is 1, so there is no mark at half a unit.
    EXPECT_EQ(ui(form)->Picture1->image().pixelColor(halfColumn, axisRow - 2), white);

    // Arrowheads: vertex one pixel beyond the end of the x axis, and on the top of the y axis.
    const QPoint xEnd = *ui(form)->Picture1->toPixel(12.48, 0);
    const QPoint yEnd = *ui(form)->Picture1->toPixel(0, 12.48);
    EXPECT_FALSE(ui(form)->Image3->isHidden());
    EXPECT_FALSE(ui(form)->Image2->isHidden());
    // Subtracting Surface::Border moves the arrow widget's position into pixels of the inner area.
    // The offset of 4 reaches the vertex, and each check allows 1 pixel of rounding.
    EXPECT_NEAR(ui(form)->Image3->x() + 4 - Surface::Border, xEnd.x() + 1, 1);
    EXPECT_NEAR(ui(form)->Image3->y() + 4 - Surface::Border, xEnd.y(), 1);
    EXPECT_NEAR(ui(form)->Image2->x() + 4 - Surface::Border, yEnd.x(), 1);
    EXPECT_NEAR(ui(form)->Image2->y() - Surface::Border, yEnd.y(), 1);
    // The letters.
    EXPECT_TRUE(inked(QRect(xEnd.x() + 2, axisRow + 5, 10, 14)));
    EXPECT_TRUE(inked(QRect(yEnd.x() - 12, yEnd.y() - 10, 10, 12)));
    // The last text written was a number: 6 points, which the letters take next time.
    EXPECT_EQ(ui(form)->Picture1->fontSize(), 6);
    // Both surfaces show the same drawing.
    EXPECT_EQ(ui(form)->Picture2->shownImage(), ui(form)->Picture1->image());
}

// After the name, six strings fill AxisBoxes through brace elision: the X range, the Y range, then
// the two steps, as the case names and messages below show.
struct CheckCase {
    const char* name;
    AxisBoxes axes;
    const char* message;
};

class AxesChecks : public Form1Test, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(AxesChecks, StopWithTheirMessageAndAnEmptyArea)
{
    const CheckCase& c = GetParam();
    // Valid axes are drawn first and GraficoDesenhado is set, so the test can see that the refusal
    // clears both the flag and the drawing.
    form->DesenharEixos_Click();
    form->GraficoDesenhado = true;
    Form1Access::typeAxes(*form, c.axes);
    form->DesenharEixos_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Funções"));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(platform.messages[0].text, QString::fromUtf8(c.message));
    EXPECT_FALSE(form->GraficoDesenhado);
    EXPECT_FALSE(form->axesReady);
    // Every one of the 629 * 629 stored pixels must be white, which means no partial axes are left
    // behind.
    EXPECT_EQ(count(Qt::white), 629 * 629);
    EXPECT_FALSE(ui(form)->Picture1->hasUserScale());
    EXPECT_FALSE(ui(form)->Picture2->hasUserScale());
}

// Each case triggers exactly one message. A box of spaces counts as empty. The step "1-1" is
// evaluated as an expression and refused as zero.
INSTANTIATE_TEST_SUITE_P(
    Messages, AxesChecks,
    ::testing::Values(
        CheckCase{"EmptyXmin", "", "12", "-12", "12", "1", "1", "É necessário colocar os valores de Xmín, Xmáx, Ymín e Ymáx."},
        CheckCase{"BlankYmax", "-12", "12", "-12", "   ", "1", "1", "É necessário colocar os valores de Xmín, Xmáx, Ymín e Ymáx."},
        CheckCase{"BlankStep", "-12", "12", "-12", "12", "1", " ", "É necessário colocar os valores do intervalo na graduação dos eixos."},
        CheckCase{"EqualX", "3", "3", "-12", "12", "1", "1", "O valor de Xmín deve ser menor que o de Xmáx."},
        CheckCase{"ReversedY", "-12", "12", "5", "-5", "1", "1", "O valor de Ymín deve ser menor que o de Ymáx."},
        CheckCase{"ZeroStepX", "-12", "12", "-12", "12", "0", "1", "O intervalo na graduação dos eixos não pode ser zero."},
        CheckCase{"ZeroStepY", "-12", "12", "-12", "12", "1", "1-1", "O intervalo na graduação dos eixos não pode ser zero."}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// A zero step is refused only when that axis draws marks or numbers with it. It is never refused
// for x in radians, and "both with neither" passes with two zero steps.
TEST_F(Form1Test, AZeroStepIsRefusedOnlyWhereItIsUsed)
{
    const struct {
        const char* name;
        const char* stepX;
        const char* stepY;
        bool marksX, numbersX, marksY, numbersY, radians;
        bool refused;
    } cases[] = {
        {"x with marks", "0", "1", true, false, false, false, false, true},
        {"x with numbers", "0", "1", false, true, false, false, false, true},
        {"y with numbers", "1", "0", false, false, false, true, false, true},
        {"x with neither", "0", "1", false, false, true, true, false, false},
        {"y with neither", "1", "0", true, true, false, false, false, false},
        {"x in radians", "0", "1", true, true, true, true, true, false},
        {"both with neither", "0", "0", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Records are cleared on each pass, so the message list holds only this case's refusal.
        platform.clearRecords();
        ui(form)->MarcaX->setChecked(c.marksX);
        ui(form)->GradNumX->setChecked(c.numbersX);
        ui(form)->MarcaY->setChecked(c.marksY);
        ui(form)->GradNumY->setChecked(c.numbersY);
        form->EixoEmRadianos = c.radians;
        setAxes(QStringLiteral("-12"), QStringLiteral("12"), QStringLiteral("-12"), QStringLiteral("12"),
                QString::fromUtf8(c.stepX), QString::fromUtf8(c.stepY));
        form->DesenharEixos_Click();
        EXPECT_EQ(form->axesReady, !c.refused);
        if (c.refused)
            EXPECT_EQ(platform.messageTexts(), QStringList{QStringLiteral("O intervalo na graduação dos eixos não pode ser zero.")});
        else
            EXPECT_TRUE(platform.messages.empty());
    }
}

// Xmin equal to Xmax is refused by the check, yet the values read from the boxes stay at 3 instead
// of being rolled back.
TEST_F(Form1Test, EqualRangeValuesAreKeptAfterTheCheck)
{
    setAxes(QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("-1"), QStringLiteral("1"));
    form->DesenharEixos_Click();
    EXPECT_DOUBLE_EQ(form->ValorXmin, 3);
    EXPECT_DOUBLE_EQ(form->ValorXmax, 3);
}

TEST_F(Form1Test, AxisBoxesTakeExpressionsWithXAsZero)
{
    // Each box is evaluated as an expression with x as 0. The case "log(x)" gives the 1000
    // asserted below.
    setAxes(QStringLiteral("0"), QStringLiteral("2pi"), QStringLiteral("-1"), QStringLiteral("log(x)"));
    form->DesenharEixos_Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_DOUBLE_EQ(form->ValorXmax, 2 * interpreterValue("pi"));
    EXPECT_DOUBLE_EQ(form->ValorYmax, 1000);
    // The y axis stands at the left end of the range, 2 margins inside the drawing area.
    EXPECT_EQ(ui(form)->Picture1->toPixel(0, 500)->x(), 23);
    EXPECT_EQ(at(0, 500), QColor(Qt::black));
}

// Text such as "1,2,3" or "0,5x" is not a plain comma number, so it goes to the interpreter and
// fails with the interpreter's own description after the axes prefix.
TEST_F(Form1Test, AxisBoxesReadANumberWithADecimalComma)
{
    // A box holding only a number written as the axes print it; anything else as before.
    const struct {
        const char* text;
        double value;   // NAN: the failure path with the interpreter's description
    } cases[] = {
        {"0,1", 0.1}, {"-2,5", -2.5}, {"+1,25", 1.25}, {" 3,75 ", 3.75}, {"1.5", 1.5},
        {"1,2,3", NAN}, {"0,5x", NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        platform.clearRecords();
        setAxes(QStringLiteral("-12"), QString::fromUtf8(c.text), QStringLiteral("-12"), QStringLiteral("12"),
                QStringLiteral("0,5"), QStringLiteral("0,5"));
        form->DesenharEixos_Click();
        if (std::isnan(c.value)) {
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].text,
                      QStringLiteral("Erro nos dados dos eixos:\r\n\r\n") + interpreterError(c.text));
        } else {
            EXPECT_TRUE(platform.messages.empty());
            EXPECT_DOUBLE_EQ(form->ValorXmax, c.value);
        }
    }
    // The steps of 0,5 graduate: a mark at 0.5 on both axes.
    setAxes(QStringLiteral("-12"), QStringLiteral("12"), QStringLiteral("-12"), QStringLiteral("12"),
            QStringLiteral("0,5"), QStringLiteral("0,5"));
    form->DesenharEixos_Click();
    const QPoint origin = *ui(form)->Picture1->toPixel(0, 0);
    EXPECT_EQ(ui(form)->Picture1->image().pixelColor(ui(form)->Picture1->toPixel(0.5, 0)->x(), origin.y() - 2), QColor(Qt::black));
    EXPECT_EQ(ui(form)->Picture1->image().pixelColor(origin.x() + 2, ui(form)->Picture1->toPixel(0, 0.5)->y()), QColor(Qt::black));
}

// Where the numbers of an axis stand: beside the axis, or along the edge of the drawing area
// nearest to an axis outside it.
enum class Place { Axis, Left, Right, Bottom, Top };

TEST_F(Form1Test, EveryMarkGetsItsNumberAndAnAxisOutsideIsNumberedAlongTheEdge)
{
    // This is the index of the last pixel row or column of the inner area.
    const int last = Surface::InnerSize - 1;
    const struct {
        const char* name;
        const char* box[6];
        std::vector<double> xNumbers;
        Place xPlace;
        std::vector<double> yNumbers;
        Place yPlace;
    } cases[] = {
        // Before, the numbers stopped at 2.9: the whole part of 3.5 is 3, which the sums pass.
        {"beyond the whole part", {"2.5", "3.5", "-1", "1", "0.1", "0.1"}, {2.5, 3, 3.2, 3.4}, Place::Axis,
         {0.5, -0.5}, Place::Left},
        {"12.5 as well as -13", {"-12.5", "12.5", "-12.5", "12.5", "0.5", "0.5"}, {12.5, 12, -13}, Place::Axis,
         {12.5, -13}, Place::Axis},
        {"after a zoom", {"1.53", "1.54", "-1", "1", "0.001", "0.5"}, {1.531, 1.535, 1.539}, Place::Axis, {0.5, -0.5},
         Place::Left},
        {"window above the x axis", {"-1", "1", "5", "10", "0.5", "1"}, {-0.5, 0.5}, Place::Bottom, {6, 9},
         Place::Axis},
        {"window left of and below the axes", {"-3", "-1", "-10", "-2", "1", "1"}, {-3, -2}, Place::Top, {-9, -3},
         Place::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setAxes(QString::fromUtf8(c.box[0]), QString::fromUtf8(c.box[1]), QString::fromUtf8(c.box[2]),
                QString::fromUtf8(c.box[3]), QString::fromUtf8(c.box[4]), QString::fromUtf8(c.box[5]));
        form->DesenharEixos_Click();
        ASSERT_TRUE(platform.messages.empty());
        const QPoint origin = *ui(form)->Picture1->toPixel(0, 0);
        for (double k : c.xNumbers) {
            const int column = ui(form)->Picture1->toPixel(k, 0)->x();
            // The x numbers are looked for in a band 12 pixels high. It sits at the bottom edge
            // when the x axis is below the window, at the top edge when it is above, and otherwise
            // 8 pixels below the axis.
            const int top = c.xPlace == Place::Bottom ? last - 12 : c.xPlace == Place::Top ? 0 : origin.y() + 8;
            EXPECT_TRUE(inked(QRect(column - 8, top, 12, 12))) << k;
        }
        for (double k : c.yNumbers) {
            const int row = ui(form)->Picture1->toPixel(0, k)->y();
            // The y numbers are looked for in a band 20 pixels wide. It sits at the left edge when
            // the y axis is left of the window, at the right edge when it is right of it, and
            // otherwise 18 pixels left of the axis.
            const int left = c.yPlace == Place::Left ? 0 : c.yPlace == Place::Right ? last - 20 : origin.x() - 18;
            EXPECT_TRUE(inked(QRect(left, row - 5, 20, 9))) << k;
        }
    }
}

// Unlike the range checks, these failures carry the title "Zelvora" with no icon, and the message
// text is the axes prefix followed by the interpreter's description.
TEST_F(Form1Test, InterpreterErrorsAndOverflowsTakeTheFailurePath)
{
    const struct {
        const char* xmin;
        const char* xmax;
        QString description;
    } cases[] = {
        {"y", "12", interpreterError("y")},
        {"-10^308", "10^308", QString::fromStdString(EquationError::overflow().description())},
    };
    for (const auto& c : cases) {
        platform.clearRecords();
        setAxes(QStringLiteral("-12"), QStringLiteral("12"), QStringLiteral("-12"), QStringLiteral("12"));
        // Valid axes are drawn first so that their arrowheads are showing. The failure must then
        // hide both arrowheads.
        form->DesenharEixos_Click();
        ASSERT_FALSE(ui(form)->Image3->isHidden());
        // If the description were empty, the expected text would be only the prefix and the case
        // would check nothing of the interpreter.
        ASSERT_FALSE(c.description.isEmpty());
        setAxes(QString::fromUtf8(c.xmin), QString::fromUtf8(c.xmax), QStringLiteral("-12"), QStringLiteral("12"));
        form->DesenharEixos_Click();
        ASSERT_EQ(platform.messages.size(), 1u) << c.xmin;
        EXPECT_EQ(platform.messages[0].title, QStringLiteral("Zelvora"));
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::None);
        EXPECT_EQ(platform.messages[0].text, QStringLiteral("Erro nos dados dos eixos:\r\n\r\n") + c.description);
        EXPECT_TRUE(ui(form)->Image3->isHidden());
        EXPECT_TRUE(ui(form)->Image2->isHidden());
        EXPECT_FALSE(form->axesReady);
        EXPECT_FALSE(ui(form)->Picture1->hasUserScale());
        EXPECT_EQ(count(Qt::white), 629 * 629);
    }
}

// A step of -1 on x leaves that axis without marks or numbers. The y axis, whose step is 1, keeps
// its marks, which are probed 0.07 units to the right of it, about 1.7 pixels at this scale.
TEST_F(Form1Test, NegativeStepLeavesThatAxisUngraduated)
{
    setAxes(QStringLiteral("-12"), QStringLiteral("12"), QStringLiteral("-12"), QStringLiteral("12"),
            QStringLiteral("-1"), QStringLiteral("1"));
    form->DesenharEixos_Click();
    EXPECT_TRUE(platform.messages.empty());
    const int axisRow = ui(form)->Picture1->toPixel(0, 0)->y();
    for (int k : {-3, 1, 5}) {
        const int column = ui(form)->Picture1->toPixel(k, 0)->x();
        EXPECT_EQ(ui(form)->Picture1->image().pixelColor(column, axisRow - 2), QColor(Qt::white)) << k;
        EXPECT_FALSE(inked(QRect(column - 8, axisRow + 8, 12, 9))) << k;
        EXPECT_EQ(at(0.07, k), QColor(Qt::black)) << k;
    }
}

// With a step of 1/10^300, covering 24 units would take about 2.4e301 steps. The test completes
// only if the walk along the axis ends some other way and the click returns.
TEST_F(Form1Test, TinyStepsEndTheirWalks)
{
    setAxes(QStringLiteral("-12"), QStringLiteral("12"), QStringLiteral("-12"), QStringLiteral("12"),
            QStringLiteral("1/10^300"), QStringLiteral("1"));
    form->DesenharEixos_Click();
    EXPECT_TRUE(platform.messageTexts().isEmpty()) << platform.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(form->axesReady);
}

TEST_F(Form1Test, RadianGraduationFromMinusTwoPiToTwoPi)
{
    setAxes(QStringLiteral("-2pi"), QStringLiteral("2pi"), QStringLiteral("-3"), QStringLiteral("3"));
    // In these tests each click of EixosRad_Click toggles EixoEmRadianos and redraws the axes. The
    // marks then fall on multiples of pi/2, such as 1.570795 and 4.712385.
    form->EixosRad_Click();
    ASSERT_TRUE(form->EixoEmRadianos);
    EXPECT_TRUE(platform.messages.empty());
    const int axisRow = ui(form)->Picture1->toPixel(0, 0)->y();
    auto markAt = [&](double x) {
        return ui(form)->Picture1->image().pixelColor(ui(form)->Picture1->toPixel(x, 0)->x(), axisRow - 2);
    };
    // Marks walk to Int(6.28...) = 6 and Int(-6.28...) = -7.
    EXPECT_EQ(markAt(-6.28318), QColor(Qt::black));
    EXPECT_EQ(markAt(6.28318), QColor(Qt::white));
    EXPECT_EQ(markAt(4.712385), QColor(Qt::black));
    EXPECT_EQ(markAt(1.570795), QColor(Qt::black));
    EXPECT_EQ(markAt(1), QColor(Qt::white));
    // Labels under -2pi, -pi/2, pi and 2pi; labels are 8-point symbol text.
    for (double x : {-6.28318, -1.570795, 3.14159, 6.28318}) {
        const int column = ui(form)->Picture1->toPixel(x, 0)->x();
        EXPECT_TRUE(inked(QRect(column - 4, axisRow + 7, 10, 10))) << x;
    }
    EXPECT_EQ(ui(form)->Picture1->fontSize(), 6) << "y numbers come last";

    // The same label in units is different ink.
    const QImage radians = ui(form)->Picture1->image().copy();
    form->EixosRad_Click();
    EXPECT_FALSE(form->EixoEmRadianos);
    EXPECT_NE(ui(form)->Picture1->image(), radians);
}
