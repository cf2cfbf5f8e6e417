// The run skeleton and the commands that steer runs: refusals, pause, event processing,
// re-entrancy, resets and the window going away in the middle of a run.
#include "studywindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>

namespace zelvora::testing {
namespace {

using analysisSkeleton = StudyWindow;

// One row per study option. The member pointer picks the option out of the form's controls,
// emptyMessage is the refusal text for an empty expression box, and focusAfterEmpty says whether
// that refusal leaves the focus in Função1.
struct RefusalCase {
    const char* name;
    QRadioButton* Form1Controls::*option;
    const char* emptyMessage;
    bool focusAfterEmpty;
};

// Only AssVerticais and AssOblíquas answer an empty box with the message about the analytic
// expression; every other option says there is no function.
const RefusalCase refusalCases[] = {
    {"Zeros", &Form1Controls::Zeros, "Não existe função.", false},
    {"Positiva", &Form1Controls::Positiva, "Não existe função.", true},
    {"Negativa", &Form1Controls::Negativa, "Não existe função.", true},
    {"Crescente", &Form1Controls::Crescente, "Não existe função.", false},
    {"Decrescente", &Form1Controls::Decrescente, "Não existe função.", false},
    {"ConcavidadeCima", &Form1Controls::ConcavidadeCima, "Não existe função.", false},
    {"ConcavidadeBaixo", &Form1Controls::ConcavidadeBaixo, "Não existe função.", false},
    {"Par", &Form1Controls::Par, "Não existe função.", true},
    {"Ímpar", &Form1Controls::Ímpar, "Não existe função.", true},
    {"MáximosRelativos", &Form1Controls::MáximosRelativos, "Não existe função.", true},
    {"MínimosRelativos", &Form1Controls::MínimosRelativos, "Não existe função.", false},
    {"PontosInflexão", &Form1Controls::PontosInflexão, "Não existe função.", false},
    {"AssVerticais", &Form1Controls::AssVerticais, "Não há expressão analítica da função.", false},
    {"AssHorizDireita", &Form1Controls::AssHorizDireita, "Não existe função.", false},
    {"AssHorizEsquerda", &Form1Controls::AssHorizEsquerda, "Não existe função.", false},
    {"AssOblíquas", &Form1Controls::AssOblíquas, "Não há expressão analítica da função.", true},
};

TEST_F(analysisSkeleton, RefusalsUnselectTheOptionWhichCanBeSelectedAgainAtOnce)
{
    drawGraph("5sen(x)");
    // One graph serves every row, since each row ends with GraficoDesenhado set back to true.
    for (const RefusalCase& c : refusalCases) {
        SCOPED_TRACE(c.name);
        QRadioButton* option = ui(form)->*c.option;

        // An empty box refuses even with a graph on the screen.
        ui(form)->Função1->setText("");
        // Focus is parked on Xmin first, so a refusal that moves it to Função1 shows up in the
        // focus check.
        ui(form)->Xmin->setFocus();
        platform.clearRecords();
        option->setChecked(true);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text.toStdString(), c.emptyMessage);
        EXPECT_EQ(platform.messages[0].title, "Zelvora");
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
        EXPECT_FALSE(option->isChecked());
        EXPECT_EQ(form->focusWidget() == ui(form)->Função1, c.focusAfterEmpty);
        // The refusal unchecked the option, so checking it again is a real toggle and gives a
        // second message at once. processEventsCalls staying 0 shows that no sweep started.
        option->setChecked(true);
        EXPECT_EQ(platform.messages.size(), 2u);
        EXPECT_EQ(platform.processEventsCalls, 0);

        // Blanks are not empty; with no graph on the screen the second refusal speaks.
        ui(form)->Função1->setText(" ");
        // Clearing the flag makes the window behave as if no graph were drawn; it is restored at
        // the end of the row for the next option.
        form->GraficoDesenhado = false;
        platform.clearRecords();
        option->setChecked(true);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, "Deve desenhar primeiro o gráfico da função.");
        EXPECT_EQ(platform.messages[0].title, "Zelvora");
        EXPECT_FALSE(option->isChecked());
        EXPECT_EQ(platform.processEventsCalls, 0);
        form->GraficoDesenhado = true;
    }
}

// Redrawing the axes is enough for the next study to refuse as if no graph had been drawn.
TEST_F(analysisSkeleton, RedrawingTheAxesMakesTheStudiesRefuse)
{
    drawGraph("5sen(x)");
    form->DesenharEixos_Click();
    platform.clearRecords();
    ui(form)->Zeros->setChecked(true);
    EXPECT_EQ(platform.messageTexts(), QStringList {"Deve desenhar primeiro o gráfico da função."});
}

TEST_F(analysisSkeleton, OptionsAreExclusiveAndUnselectingRunsNothing)
{
    drawGraph("5sen(x)");
    ui(form)->Zeros->setChecked(true);
    // oneRun counts the event-processing calls of one sweep, so two selections on the same graph
    // must give exactly twice as many.
    const int oneRun = platform.processEventsCalls;
    ui(form)->Positiva->setChecked(true);
    EXPECT_FALSE(ui(form)->Zeros->isChecked());
    EXPECT_TRUE(ui(form)->Positiva->isChecked());
    EXPECT_EQ(platform.processEventsCalls, 2 * oneRun);
    // Clicking the selected option again starts nothing; neither does unselecting.
    ui(form)->Positiva->click();
    EXPECT_EQ(platform.processEventsCalls, 2 * oneRun);
    // ResetA unchecks every option without starting a run or showing a message.
    form->ResetA_Click();
    for (QRadioButton* option : form->studyOptions())
        EXPECT_FALSE(option->isChecked());
    EXPECT_EQ(platform.processEventsCalls, 2 * oneRun);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(analysisSkeleton, PauseFollowsTheSpeedBarAtEverySample)
{
    const struct {
        int speed;
        int milliseconds; // 0: no sleep at all
    } cases[] = {{0, 0}, {10, 0}, {11, 1}, {20, 1}};
    // Speeds 0 and 10 give 0 ms and no sleep call at all. Speeds 11 and 20 give 1 ms, slept once
    // for each processed event.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        drawGraph("x");
        ui(form)->HScroll1->setValue(c.speed);
        form->Zeros_Click();
        if (c.milliseconds == 0) {
            EXPECT_TRUE(platform.sleeps.empty());
        } else {
            EXPECT_EQ(static_cast<int>(platform.sleeps.size()), platform.processEventsCalls);
            EXPECT_EQ(std::count(platform.sleeps.begin(), platform.sleeps.end(), c.milliseconds),
                      static_cast<long>(platform.sleeps.size()));
        }
        EXPECT_GE(platform.processEventsCalls, 50000);
    }
    // Moving the bar during the run changes the pause from the next sample on.
    drawGraph("x");
    ui(form)->HScroll1->setValue(10);
    // From call 1000 on, the bar reads 20. The first 1000 samples therefore run at speed 10
    // without sleeping, and every later one sleeps, so sleeps equals calls minus 1000.
    at(1000, [&] { ui(form)->HScroll1->setValue(20); });
    form->Zeros_Click();
    EXPECT_EQ(static_cast<int>(platform.sleeps.size()), platform.processEventsCalls - 1000);
}

TEST_F(analysisSkeleton, MarkerFollowsTheCurveAndIsHiddenAtTheEnd)
{
    drawGraph("5sen(x)");
    EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
    // w is the marker's offset from its sample point, a ninetieth of the picture's scale width
    // passed through float. The marker sits at left = x - w, top = y + w.
    const double w = static_cast<float>(ui(form)->Picture1->scaleWidth() / 90);
    bool shown = false;
    double left = 0;
    double top = 0;
    // Call 25001 is sample 25000, where x = -12 + 25000 × 0.00048 = 0. The marker should therefore
    // be at (-w, w), with the wait cursor showing over the picture.
    at(25001, [&] {
        shown = !ui(form)->Image1[0]->isHidden();
        left = ui(form)->Image1[0]->left();
        top = ui(form)->Image1[0]->top();
        EXPECT_EQ(ui(form)->Picture1->pointer(), Qt::WaitCursor);
    });
    ui(form)->Crescente->setChecked(true);
    EXPECT_TRUE(shown);
    // Sample 25000 lies at about x = 0, where 5sen(x) is about 0.
    EXPECT_NEAR(left, -w, 1e-4);
    EXPECT_NEAR(top, w, 1e-4);
    EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
    EXPECT_EQ(ui(form)->Picture1->pointer(), Qt::ArrowCursor);
}

TEST_F(analysisSkeleton, HoldingTheSpeedBarSliderHoldsTheRun)
{
    drawGraph("x");
    // At speed 10 the samples never sleep, so every 10 ms sleep counted below comes from holding
    // the slider.
    ui(form)->HScroll1->setValue(10);
    double heldAt = 0;
    at(100, [&] {
        ui(form)->HScroll1->setSliderDown(true);
        heldAt = ui(form)->Image1[0]->left();
    });
    // 100 calls later the marker has not moved; then the slider is let go at a new value.
    at(200, [&] {
        EXPECT_EQ(ui(form)->Image1[0]->left(), heldAt);
        ui(form)->HScroll1->setValue(20);
        ui(form)->HScroll1->setSliderDown(false);
    });
    form->Zeros_Click();
    // While held the run only waited; after the release every sample pauses 1 ms.
    const long holdSleeps = std::count(platform.sleeps.begin(), platform.sleeps.end(), 10);
    // Holding the slider from call 100 to call 200 gives exactly 50 waits of 10 ms.
    EXPECT_EQ(holdSleeps, 50);
    EXPECT_GT(std::count(platform.sleeps.begin(), platform.sleeps.end(), 1), 49000);
    EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
}

TEST_F(analysisSkeleton, PararHoldsTheRunUntilContinuar)
{
    drawGraph("5sen(x)");
    double heldAt = 0;
    at(100, [&] {
        heldAt = ui(form)->Image1[0]->left();
        // Parar hides itself, shows Continuar and clears PodeContinuar. The run then waits in 50
        // ms turns with the marker held in place.
        ui(form)->Parar->click();
    });
    at(104, [&] {
        EXPECT_FALSE(ui(form)->Continuar->isHidden());
        EXPECT_TRUE(ui(form)->Parar->isHidden());
        EXPECT_FALSE(form->PodeContinuar);
        EXPECT_EQ(ui(form)->Image1[0]->left(), heldAt);
    });
    at(106, [&] { ui(form)->Continuar->click(); });
    ui(form)->Positiva->setChecked(true);
    // Three turns of 50 ms, the last one ending with Continuar.
    EXPECT_EQ(std::count(platform.sleeps.begin(), platform.sleeps.end(), 50), 3);
    EXPECT_TRUE(ui(form)->Continuar->isHidden());
    EXPECT_FALSE(ui(form)->Parar->isHidden());
    EXPECT_TRUE(form->PodeContinuar);
    EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
    // The three waiting calls are counted on top of the full sweep.
    EXPECT_GE(platform.processEventsCalls - 3, 50000);
}

TEST_F(analysisSkeleton, PararWithoutARunWaitsWhileOtherCommandsWork)
{
    drawGraph("5sen(x)");
    // Parar with no run enters its wait. During that wait, Zeros runs a whole sweep whose seven
    // beeps are the zeros of 5sen(x) at kπ for k = -3..3. Continuar at call 50010, after that
    // sweep, ends the wait.
    at(3, [&] { ui(form)->Zeros->setChecked(true); });
    at(50010, [&] { form->Continuar_Click(); });
    form->Parar_Click();
    EXPECT_EQ(platform.beeps, 7);
    EXPECT_TRUE(form->PodeContinuar);
}

TEST_F(analysisSkeleton, NestedRunFinishesBeforeTheOuterContinues)
{
    drawGraph("5sen(x)");
    const QImage before = picture();
    int outerSamplesBefore = 0;
    at(1000, [&] {
        outerSamplesBefore = platform.processEventsCalls;
        // At sample 1000 of the Negativa run, selecting Zeros unchecks Negativa and runs Zeros to
        // its end inside the outer sweep.
        ui(form)->Zeros->setChecked(true);
        // The nested run is complete when selecting returns.
        EXPECT_EQ(platform.beeps, 7);
        EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
    });
    ui(form)->Negativa->setChecked(true);
    EXPECT_FALSE(ui(form)->Negativa->isChecked());
    EXPECT_TRUE(ui(form)->Zeros->isChecked());
    // The outer run went on to its end after the nested one, with the marker hidden.
    EXPECT_GE(platform.processEventsCalls, 100000);
    EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
    bool red = false;
    bool black = false;
    for (const Change& c : changes(before, picture())) {
        red = red || c.colour == qRgb(255, 0, 0);
        black = black || c.colour == qRgb(0, 0, 0);
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(black);
    EXPECT_GT(platform.beeps, 7);
}

TEST_F(analysisSkeleton, ResetBDuringARunRedrawsAndTheRunGoesOnOverTheNewPicture)
{
    drawGraph("5sen(x)");
    // ResetB at call 1000 unchecks Crescente and redraws the graph, but the outer sweep keeps
    // marking on the fresh picture.
    at(1000, [&] { form->ResetB_Click(); });
    ui(form)->Crescente->setChecked(true);
    EXPECT_FALSE(ui(form)->Crescente->isChecked());
    EXPECT_TRUE(form->GraficoDesenhado);
    // The rising piece at the left end was marked before the reset and erased by it; the
    // rising arc through 0 was marked after it.
    EXPECT_NE(colourAt(-11.9, 5 * std::sin(-11.9 + 0.001)), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(0.5, 5 * std::sin(0.5 + 0.001)), QColor(255, 0, 0));
    EXPECT_GE(platform.processEventsCalls, 50000);
    EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
}

TEST_F(analysisSkeleton, ResetAKeepsTheMarksAndResetBDrawsAFreshGraph)
{
    drawGraph("5sen(x)");
    // The reference is the picture that erasing and drawing again gives.
    form->ApagarGráfico_Click();
    form->Desenhar_Click();
    const QImage fresh = picture();
    ui(form)->Positiva->setChecked(true);
    const QImage marked = picture();
    ASSERT_FALSE(changes(fresh, marked).empty());

    // ResetA only unchecks the option; the marks stay, pixel for pixel.
    form->ResetA_Click();
    EXPECT_FALSE(ui(form)->Positiva->isChecked());
    EXPECT_EQ(picture(), marked);

    ui(form)->MínimosRelativos->setChecked(true);
    // Image1[1] is shown by hand so the test can check that ResetB hides both markers, not only
    // the one the run used.
    ui(form)->Image1[1]->show();
    form->ResetB_Click();
    for (QRadioButton* option : form->studyOptions())
        EXPECT_FALSE(option->isChecked());
    EXPECT_TRUE(changes(fresh, picture()).empty());
    EXPECT_TRUE(form->GraficoDesenhado);
    EXPECT_TRUE(ui(form)->Image1[0]->isHidden());
    EXPECT_TRUE(ui(form)->Image1[1]->isHidden());
}

TEST_F(analysisSkeleton, AnExpressionThatNoLongerParsesGivesARunWithoutMarks)
{
    drawGraph("5sen(x)");
    const QImage before = picture();
    // The unclosed parenthesis no longer parses. Both sweeps still visit every sample, 100000
    // calls in all, but they mark, beep and report nothing.
    ui(form)->Função1->setText("5sen(x");
    ui(form)->Zeros->setChecked(true);
    form->ResetA_Click();
    ui(form)->Crescente->setChecked(true);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_TRUE(changes(before, picture()).empty());
    EXPECT_GE(platform.processEventsCalls, 100000);
}

TEST_F(analysisSkeleton, EverySweepEndsWhenTheStepNoLongerMovesX)
{
    drawGraph("5sen(x)");
    // A range whose step is below half the spacing of doubles at its start.
    form->ValorXmin = 1.0e16;
    form->ValorXmax = 1.0e16 + 2;
    form->Crescente_Click();
    EXPECT_EQ(platform.processEventsCalls, 1);
    // A sweep from 0 whose step underflows to 0.
    platform.clearRecords();
    // 1e-320 / 50000 is 2e-325, which is below the smallest subnormal double of about 4.9e-324, so
    // the step is 0. Par sweeps from 0 and stops after one sample.
    form->ValorXmin = -1.0e-320;
    form->ValorXmax = 0;
    form->Par_Click();
    EXPECT_EQ(platform.processEventsCalls, 1);
}

TEST_F(analysisSkeleton, ClosingTheWindowEndsTheRunAtOnce)
{
    const struct {
        const char* name;
        std::function<void(Form1&)> close;
    } cases[] = {
        {"Fechar esta página", [](Form1& f) { f.FecharPágina_Click(); }},
        {"the close box", [](Form1& f) { f.close(); }},
        {"Abandonar o programa", [](Form1& f) { f.Abandonar_Click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp is called again so that each way of closing starts on a new window.
        SetUp();
        drawGraph("5sen(x)");
        at(100, [&] { c.close(*form); });
        ui(form)->Crescente->setChecked(true);
        // Closing at call 100 ends the run right there: no further sample is processed, and
        // closing is set.
        EXPECT_EQ(platform.processEventsCalls, 100);
        EXPECT_TRUE(form->closing);
    }
}

TEST_F(analysisSkeleton, ClosingTheWindowEndsPararsWaitAndTheHeldRun)
{
    drawGraph("5sen(x)");
    at(100, [&] { form->Parar_Click(); });
    at(110, [&] { form->FecharPágina_Click(); });
    ui(form)->Crescente->setChecked(true);
    // Parar at 100 and the close at 110, during the wait, leave event calls and sleeps together at
    // 110. Neither the wait nor the held run goes on after the close.
    EXPECT_EQ(platform.processEventsCalls + static_cast<int>(platform.sleeps.size()), 110);
    EXPECT_TRUE(form->closing);
}

TEST_F(analysisSkeleton, DestroyingTheWindowDuringARunOrAWaitTouchesNothing)
{
    drawGraph("5sen(x)");
    at(100, [&] { form.reset(); });
    // The raw pointer is taken before the click because form is reset during the call. The run
    // must return without touching the destroyed window, stopping at call 100.
    Form1* window = form.get();
    window->ConcavidadeCima_Click();
    EXPECT_EQ(platform.processEventsCalls, 100);

    SetUp();
    drawGraph("5sen(x)");
    // Second case: the window is destroyed at call 60, while the wait started by Parar at call 50
    // is pending. Par_Click must still return, with form left null.
    at(50, [&] { form->Parar_Click(); });
    at(60, [&] { form.reset(); });
    window = form.get();
    window->Par_Click();
    EXPECT_EQ(form, nullptr);
}

} // namespace
} // namespace zelvora::testing
