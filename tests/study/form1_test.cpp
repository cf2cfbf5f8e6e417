/*
 * Checks the main window's fixed layout, its state at start-up, the reversed speed bar, the menu
 * commands and when activation redraws the axes. Each test works on the fixture's form through
 * ui(form). Menu commands are checked through what the fixture's navigator records. Tests that
 * depend on real showing, focus or painting call show() and processEvents() before they check
 * anything.
 */
#include "tests/study/fixture.h"

#include <QAccessible>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

using namespace zelvora;

namespace {

// Pairs an object name with the exact geometry the widget must report; the name is a UTF-8 literal
// because several names carry accented letters, and it is turned into a QString with fromUtf8
// before the lookup.
struct Placement {
    const char* name;
    QRect geometry; // relative to the client area or to the frame holding the control
};

} // namespace

TEST_F(Form1Test, ControlsStandWhereTheLayoutPutsThem)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ZELVORA"));
    EXPECT_EQ(ui(form)->clientArea->size(), QSize(1016, 710));
    // The client area's origin in global coordinates is pinned, so this check depends on where the
    // window stands on screen as well as on its frame.
    EXPECT_EQ(ui(form)->clientArea->mapToGlobal(QPoint(0, 0)), QPoint(4, 50));
    EXPECT_FALSE(form->windowIcon().isNull());
    // The frames stack in one column at x 644; the last, Frame8, ends at 560 + 149 = 709, inside
    // the 710-high client area. Picture1 and Picture2 share one rectangle, and Parar and Continuar
    // nearly coincide (x 312 and 308), so one of each pair covers the other.
    const Placement placements[] = {
        {"Label3", QRect(4, 16, 633, 45)},
        {"Picture1", QRect(4, 76, 633, 633)},
        {"Picture2", QRect(4, 76, 633, 633)},
        {"Frame1", QRect(644, 4, 369, 61)},
        {"FrameOpções", QRect(644, 68, 369, 105)},
        {"Frame4", QRect(644, 180, 369, 257)},
        {"Frame5", QRect(644, 444, 369, 57)},
        {"Frame6", QRect(644, 508, 369, 45)},
        {"Frame8", QRect(644, 560, 369, 149)},
        {"Função1", QRect(40, 24, 317, 21)},
        {"Desenhar", QRect(8, 20, 41, 41)},
        {"GuardarGráfico", QRect(316, 20, 41, 41)},
        {"HScroll2", QRect(140, 76, 217, 17)},
        {"ResetA", QRect(76, 236, 75, 17)},
        {"ResetB", QRect(232, 236, 75, 17)},
        {"HScroll1", QRect(80, 16, 153, 17)},
        {"Parar", QRect(312, 12, 41, 41)},
        {"Continuar", QRect(308, 12, 41, 41)},
        {"Label8", QRect(204, 20, 93, 17)},
        {"Image4", QRect(4, 20, 360, 120)},
        {"Xmin", QRect(88, 64, 45, 19)},
        {"PassoY", QRect(308, 96, 45, 19)},
        {"DesenharEixos", QRect(120, 124, 151, 17)},
    };
    // ASSERT_NE ends the test at the first name findChild cannot resolve, and the streamed name
    // says which one it was.
    for (const Placement& p : placements) {
        auto* w = form->findChild<QWidget*>(QString::fromUtf8(p.name));
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->geometry(), p.geometry) << p.name;
    }
    // findChildren searches recursively, so grandchildren are checked too, even though their
    // geometry is in their own parent's coordinates and not the frame's.
    for (QWidget* frame : {static_cast<QWidget*>(ui(form)->Frame1), static_cast<QWidget*>(ui(form)->Frame4),
                           static_cast<QWidget*>(ui(form)->Frame8)})
        for (QWidget* child : frame->findChildren<QWidget*>())
            EXPECT_TRUE(frame->rect().contains(child->geometry())) << child->objectName().toStdString();
    EXPECT_EQ(ui(form)->MínimosRelativos->pos(), QPoint(200, 24));
    EXPECT_EQ(ui(form)->AssOblíquas->pos(), QPoint(200, 220));
    // A screen reader's extents of the check box (its indicator and caption) start at top 528 too.
    EXPECT_EQ(ui(form)->VerCoordenadas->mapTo(ui(form)->clientArea, QPoint(0, 0)), QPoint(696, 528));
    form->show();
    // The accessible rectangle is in global coordinates, so its top is compared with the
    // client-area row 528 mapped to global; the streamed height helps tell what went wrong when
    // they differ.
    const QRect told = QAccessible::queryAccessibleInterface(ui(form)->VerCoordenadas)->rect();
    EXPECT_EQ(told.top(), ui(form)->clientArea->mapToGlobal(QPoint(0, 528)).y()) << ui(form)->VerCoordenadas->height();
    EXPECT_EQ(ui(form)->Frame4->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(Form1Test, StartsWithItsDefaults)
{
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(ui(form)->Função1->text(), QStringLiteral("5sen(x)"));
    // The three hidden expression boxes start holding their own object name as text.
    for (QLineEdit* hidden : {ui(form)->Função2, ui(form)->Função3, ui(form)->Função4}) {
        EXPECT_FALSE(hidden->isVisible());
        EXPECT_EQ(hidden->text(), hidden->objectName());
    }
    EXPECT_EQ(ui(form)->Xmin->text(), QStringLiteral("-12"));
    EXPECT_EQ(ui(form)->Ymax->text(), QStringLiteral("12"));
    EXPECT_EQ(ui(form)->PassoX->text(), QStringLiteral("1"));
    for (QCheckBox* check : {ui(form)->GradNumX, ui(form)->MarcaX, ui(form)->GradNumY, ui(form)->MarcaY})
        EXPECT_TRUE(check->isChecked());
    EXPECT_FALSE(ui(form)->VerCoordenadas->isChecked());
    EXPECT_TRUE(ui(form)->Label8->text().isEmpty());
    for (QRadioButton* option : form->studyOptions())
        EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();
    EXPECT_TRUE(ui(form)->Picture1->isVisible());
    EXPECT_FALSE(ui(form)->Picture2->isVisible());
    EXPECT_TRUE(ui(form)->Picture1->persistent());
    EXPECT_FALSE(ui(form)->Picture2->persistent());
    EXPECT_FALSE(ui(form)->Image1[0]->isVisible());
    EXPECT_FALSE(ui(form)->Image1[1]->isVisible());
    // Parar alone at load, so that a run shows the button that stops it.
    EXPECT_TRUE(ui(form)->Parar->isVisible());
    EXPECT_FALSE(ui(form)->Continuar->isVisible());
    EXPECT_FALSE(form->GraficoDesenhado);
    EXPECT_FALSE(form->EixoEmRadianos);
    EXPECT_FALSE(form->PodeContinuar);
    // CommonDialog1 holds the graph colour (blue) and CommonDialog2 the background (white); the
    // colour commands in the plot tests change these two.
    EXPECT_EQ(form->CommonDialog1.Color, QColor(0, 0, 255));
    EXPECT_EQ(form->CommonDialog2.Color, QColor(255, 255, 255));
    EXPECT_EQ(ui(form)->EixosRad->text(), QStringLiteral("Radianos"));
    // HScroll2 is the plot's line width; the plot tests set it to 5 for dots five pixels across.
    EXPECT_EQ(ui(form)->HScroll2->value(), 1);
}

TEST_F(Form1Test, SpeedBarReadsTwentyAtItsLeftEnd)
{
    QScrollBar* bar = ui(form)->HScroll1;
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 20);
    EXPECT_EQ(bar->singleStep(), 1);
    EXPECT_EQ(bar->pageStep(), 2);
    form->show();
    QApplication::processEvents();
    // sendEvent delivers the press and the release at once, bypassing the event queue, so the
    // value has changed by the time click returns.
    auto click = [bar](QPoint p) {
        QMouseEvent press(QEvent::MouseButtonPress, p, bar->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, bar->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
    };
    // The left arrow raises the value, the right arrow lowers it, as the thumb moves.
    click(QPoint(4, bar->height() / 2));
    // Starting at 10: the left arrow gives 11, and the two right-arrow clicks then give 10 and 9.
    EXPECT_EQ(bar->value(), 11);
    click(QPoint(bar->width() - 4, bar->height() / 2));
    click(QPoint(bar->width() - 4, bar->height() / 2));
    EXPECT_EQ(bar->value(), 9);
    // The thumb stands at the left end for 20: the trough right of it reads lower values.
    bar->setValue(20);
    // At 20 the thumb is at the left end, so a point 30 pixels from the right edge lies in the
    // trough right of it; that click moves one page step of 2 downward, from 20 to 18.
    click(QPoint(bar->width() - 30, bar->height() / 2));
    EXPECT_EQ(bar->value(), 18);
}

TEST_F(Form1Test, MenuCommandsOpenViewersCloseAndQuit)
{
    const std::pair<QAction*, int> viewers[] = {
        {ui(form)->Instruções, 3}, {ui(form)->Comentários, 4}, {ui(form)->FunçõesDefinidas, 5},
        {ui(form)->Sintaxe, 6}, {ui(form)->Aplicações, 7}};
    // The record is cleared before each trigger, so each action must ask for exactly its own
    // viewer number and no other.
    for (auto [action, number] : viewers) {
        navigator.viewers.clear();
        action->trigger();
        EXPECT_EQ(navigator.viewers, std::vector<int>{number}) << action->text().toStdString();
    }
    EXPECT_EQ(ui(form)->Aplicações->text(), QStringLiteral("Sugestões"));

    ui(form)->Abandonar->trigger();
    EXPECT_EQ(navigator.quitRequests, 1);

    form->show();
    int closed = 0;
    // The counter shows that FecharPágina emits closed once, and that a later close() on the
    // already hidden form emits nothing more.
    QObject::connect(form.get(), &Form1::closed, [&closed] { ++closed; });
    ui(form)->FecharPágina->trigger();
    EXPECT_TRUE(form->closing);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(closed, 1);
    form->close();
    EXPECT_EQ(closed, 1);
}

// A stock auto-exclusive radio button refuses setChecked(false) while it is the checked one, so
// this passes only because the options are set up to allow unselecting. Signals are blocked so
// that the option's own handling does not run.
TEST_F(Form1Test, OnlyOneStudyOptionIsSelected)
{
    // The program can unselect an option (refusals and resets do).
    ui(form)->Zeros->blockSignals(true);
    ui(form)->Zeros->setChecked(true);
    ui(form)->Zeros->setChecked(false);
    EXPECT_FALSE(ui(form)->Zeros->isChecked());
    // Selecting one unselects the others.
    ui(form)->Zeros->setChecked(true);
    ui(form)->Zeros->blockSignals(false);
    // Zeros is unblocked first, so whatever Zeros does when it is unselected takes part here.
    ui(form)->Positiva->setChecked(true);
    EXPECT_FALSE(ui(form)->Zeros->isChecked());
}

// Activation: first showing and every return from another window of the program redraw
// the axes; a dialog closing does not.
TEST_F(Form1Test, ActivationComesFromOtherWindowsOfTheProgramOnly)
{
    form->show();
    form->activateWindow();
    // Several rounds let the show and activation events, and anything they post in turn, be
    // handled before the checks.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_TRUE(form->axesReady) << "first showing runs the axes routine";
    EXPECT_TRUE(ui(form)->Picture1->hasUserScale());

    // GraficoDesenhado is set by hand to act as a marker: an activation that runs Form_Activate
    // clears it, and anything else leaves it true.
    form->GraficoDesenhado = true;
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    // On platforms where the other window never takes focus, the form is never left, so there is
    // no return to test.
    if (QGuiApplication::focusWindow() != other.windowHandle())
        GTEST_SKIP() << "this platform moves no focus between windows";
    EXPECT_TRUE(form->GraficoDesenhado) << "leaving is no activation";
    form->activateWindow();
    QApplication::processEvents();
    EXPECT_FALSE(form->GraficoDesenhado) << "coming back from another window runs Form_Activate";

    form->GraficoDesenhado = true;
    {
        // The modal dialog is a child of the form; hiding it hands focus back to the form, and
        // that return must not count as an activation.
        QDialog dialog(form.get());
        dialog.setModal(true);
        dialog.show();
        dialog.activateWindow();
        QApplication::processEvents();
        dialog.hide();
    }
    form->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(form->GraficoDesenhado) << "a dialog closing is no activation";
}
