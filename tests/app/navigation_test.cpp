/*
 * Drives the program's windows headless through a fake platform and checks how they open, close,
 * reuse and reset one another: the start window (Form2), the study window (Form1) and the help
 * viewers numbered 3 to 7. Each test gets a fresh Windows object whose end-of-program callback
 * only bumps a counter, so tests can assert how many times the program would have ended. Windows
 * is asked directly for each window, which is null once that window is closed or the program has
 * ended. The QuitDuringRun tests hook the platform's event processing to close windows or quit
 * while a run or a pause is still inside its own event loop.
 */
#include "app/windows.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

namespace zelvora {
namespace {

/// All windows of the program driven headless through a recording platform; the end of
/// the program is counted instead of quitting the test.
class Navigation : public testing::Test {
protected:
    // Members are built in declaration order, so platform and ends exist before windows is made
    // from them; windows is also destroyed first.
    Navigation()
        : windows(std::make_unique<Windows>(platform, [this] { ++ends; }))
    {
    }

    /// Lets window activation and deferred deletions happen, as the event loop would.
    static void settle()
    {
        // Several rounds let events posted while handling an earlier round, such as a deletion
        // queued by a close, be handled as well.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            // Deferred deletions are sent explicitly, since processEvents alone does not run them
            // here.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    /// Top-level windows of the given object name that still exist and are shown.
    static int shownWindows(const QString& name)
    {
        // Only visible windows count, so a closed window that still awaits deletion is not
        // counted.
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == name && top->isVisible())
                ++count;
        return count;
    }

    Form2* openStart()
    {
        // The returned pointer comes from windows after settling and may be null if the window did
        // not open.
        windows->showStart();
        settle();
        return windows->start();
    }

    Form1* openStudy()
    {
        windows->showStudy();
        settle();
        return windows->study();
    }

    FakePlatform platform;
    int ends = 0;
    std::unique_ptr<Windows> windows;
};

TEST_F(Navigation, StartWindowHasItsControlsAndMenuBar)
{
    Form2* start = openStart();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->objectName(), QStringLiteral("Form2"));
    EXPECT_EQ(start->windowTitle(), QStringLiteral("ZELVORA"));
    EXPECT_FALSE(start->windowIcon().isNull());
    // The client area lies in a scroll area that needs no scrolling on a 1024 x 768 screen.
    const QWidget* client = start->findChild<QWidget*>(QStringLiteral("client"));
    ASSERT_NE(client, nullptr);
    // With the frame and the menu bar, this client size and its global position fit inside a 1024
    // x 768 screen.
    EXPECT_EQ(client->size(), QSize(1016, 710));
    EXPECT_EQ(client->mapToGlobal(QPoint(0, 0)), QPoint(4, 50));
    EXPECT_EQ(client->palette().color(QPalette::Window), QColor(Qt::white));

    // Geometries are in client coordinates, and every picture must have its pixmap loaded.
    const std::pair<QLabel*, QRect> pictures[] = {
        {start->Image3, {716, 72, 250, 250}}, {start->Image2, {380, 72, 250, 250}},
        {start->Image1, {44, 72, 250, 250}},  {start->Image7, {8, 636, 217, 61}},
        {start->Image8, {828, 652, 180, 48}},
    };
    for (const auto& [picture, geometry] : pictures) {
        EXPECT_EQ(picture->geometry(), geometry) << picture->objectName().toStdString();
        EXPECT_FALSE(picture->pixmap().isNull()) << picture->objectName().toStdString();
    }

    EXPECT_EQ(start->Label1->text(), QStringLiteral("ZELVORA"));
    EXPECT_EQ(start->Label1->geometry(), QRect(200, 472, 650, 67));
    EXPECT_EQ(start->Label1->font().pointSizeF(), 36);
    EXPECT_TRUE(start->Label1->font().bold());
    EXPECT_EQ(start->Label1->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    QStringList bar;
    for (QAction* entry : start->menuBar()->actions())
        bar << entry->text();
    EXPECT_EQ(bar, (QStringList{"Ficheiro", "Zelvora", "Instruções", "Sintaxe",
                                "Funções definidas", "Comentários", "Sugestões"}));
    // The Ficheiro menu holds exactly one entry, Abandonar.
    EXPECT_EQ(start->Ficheiro->actions(), QList<QAction*>{start->Abandonar});
    EXPECT_EQ(start->Abandonar->text(), QStringLiteral("Abandonar o programa"));
    // Object names equal the member names, accented letters included, hence the UTF-8 conversion.
    const std::pair<QAction*, const char*> names[] = {
        {start->Abandonar, "Abandonar"},   {start->Zelvora, "Zelvora"},
        {start->Instruções, "Instruções"}, {start->Sintaxe, "Sintaxe"},
        {start->FunçõesDefinidas, "FunçõesDefinidas"}, {start->Comentários, "Comentários"},
        {start->Aplicações, "Aplicações"}};
    for (const auto& [entry, name] : names)
        EXPECT_EQ(entry->objectName(), QString::fromUtf8(name));
}

TEST_F(Navigation, HelpEntriesOfBothMenuBarsOpenTheirViewers)
{
    Form2* start = openStart();
    Form1* study = openStudy();
    struct Entry {
        QAction* action;
        int form;
        const char* caption;
    };
    // Each entry pairs a menu action with the viewer form number it must open; the Aplicações
    // entry opens the viewer captioned SUGESTÕES.
    const Entry entries[] = {
        {start->Instruções, 3, "INSTRUÇÕES"},      {start->Comentários, 4, "COMENTÁRIOS"},
        {start->FunçõesDefinidas, 5, "FUNÇÕES DEFINIDAS"}, {start->Sintaxe, 6, "SINTAXE"},
        {start->Aplicações, 7, "SUGESTÕES"},       {ui(study)->Instruções, 3, "INSTRUÇÕES"},
        {ui(study)->Comentários, 4, "COMENTÁRIOS"},    {ui(study)->FunçõesDefinidas, 5, "FUNÇÕES DEFINIDAS"},
        {ui(study)->Sintaxe, 6, "SINTAXE"},            {ui(study)->Aplicações, 7, "SUGESTÕES"},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.caption);
        entry.action->trigger();
        settle();
        HelpViewer* viewer = windows->viewer(entry.form);
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->windowTitle(), QString::fromUtf8(entry.caption));
        EXPECT_FALSE(viewer->windowIcon().isNull());
        // Exactly one shown window with the viewer's object name, so no duplicate was created.
        EXPECT_EQ(shownWindows(viewer->objectName()), 1);
    }
    // The windows the commands came from stay open.
    EXPECT_TRUE(start->isVisible());
    EXPECT_TRUE(study->isVisible());
}

TEST_F(Navigation, SameViewerFromBothMenuBarsIsOneWindowOnTheSamePage)
{
    Form2* start = openStart();
    Form1* study = openStudy();
    start->Instruções->trigger();
    HelpViewer* viewer = windows->viewer(3);
    ASSERT_NE(viewer, nullptr);
    // Two clicks on SetaD move the viewer from page 1 to page 3.
    viewer->SetaD->click();
    viewer->SetaD->click();

    ui(study)->Instruções->trigger();
    settle();
    EXPECT_EQ(windows->viewer(3), viewer);
    // The other menu bar brings back the same window without resetting its page.
    EXPECT_EQ(viewer->page(), 3);
    EXPECT_EQ(viewer->Label2->text(), QStringLiteral("3"));
    EXPECT_EQ(shownWindows(QStringLiteral("Form3")), 1);

    // No settle here, because the viewer is looked up straight away and no deferred event is
    // involved.
    start->Instruções->trigger();
    EXPECT_EQ(windows->viewer(3), viewer);
    EXPECT_EQ(viewer->page(), 3);
}

TEST_F(Navigation, ViewerClosedOnPageFiveOpensAgainOnPageOne)
{
    Form2* start = openStart();
    // Closing through the Fechar button and through the window's own close must behave alike.
    const std::pair<const char*, void (*)(HelpViewer*)> ways[] = {
        {"Fechar", [](HelpViewer* v) { v->Command1->click(); }},
        {"close box", [](HelpViewer* v) { v->close(); }},
    };
    for (const auto& [way, closeViewer] : ways) {
        SCOPED_TRACE(way);
        start->Instruções->trigger();
        HelpViewer* viewer = windows->viewer(3);
        ASSERT_NE(viewer, nullptr);
        // Four forward clicks from page 1 reach page 5.
        for (int i = 0; i < 4; ++i)
            viewer->SetaD->click();
        ASSERT_EQ(viewer->page(), 5);

        closeViewer(viewer);
        // Windows forgets the viewer at once on closing, before its deferred deletion.
        EXPECT_EQ(windows->viewer(3), nullptr);
        settle();
        EXPECT_EQ(shownWindows(QStringLiteral("Form3")), 0);

        start->Instruções->trigger();
        viewer = windows->viewer(3);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->page(), 1);
        EXPECT_EQ(viewer->Label2->text(), QStringLiteral("1"));
        // On page 1 only the forward arrow is enabled.
        EXPECT_FALSE(viewer->SetaE->isEnabled());
        EXPECT_TRUE(viewer->SetaD->isEnabled());
        // The start window stays open, so closing the viewer must not end the program, as the
        // final check confirms.
        viewer->close();
        settle();
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(Navigation, ZelvoraTwiceShowsOneStudyWindowWithoutResettingIt)
{
    Form2* start = openStart();
    start->Zelvora->trigger();
    settle();
    Form1* study = windows->study();
    ASSERT_NE(study, nullptr);
    // State is changed so that a reset on the second Zelvora would show.
    ui(study)->Função1->setText(QStringLiteral("x^2"));
    ui(study)->Xmax->setText(QStringLiteral("5"));
    ui(study)->HScroll1->setValue(3);

    start->Zelvora->trigger();
    settle();
    EXPECT_EQ(windows->study(), study);
    EXPECT_EQ(shownWindows(QStringLiteral("Form1")), 1);
    EXPECT_EQ(ui(study)->Função1->text(), QStringLiteral("x^2"));
    EXPECT_EQ(ui(study)->Xmax->text(), QStringLiteral("5"));
    EXPECT_EQ(ui(study)->HScroll1->value(), 3);
}

TEST_F(Navigation, StudyWindowClosedOpensAgainWithItsDefaults)
{
    openStart();
    Form1* study = openStudy();
    ui(study)->Função1->setText(QStringLiteral("x^2"));
    // FecharPágina unloads the study window, and Windows drops it immediately.
    ui(study)->FecharPágina->trigger();
    EXPECT_EQ(windows->study(), nullptr);
    settle();
    study = openStudy();
    ASSERT_NE(study, nullptr);
    // A new study window comes back with its default function, not the text typed before.
    EXPECT_EQ(ui(study)->Função1->text(), QStringLiteral("5sen(x)"));
    EXPECT_EQ(ends, 0);
}

TEST_F(Navigation, ComingBackFromAnotherWindowRedrawsTheStudyAxes)
{
    Form2* start = openStart();
    Form1* study = openStudy();
    ASSERT_NE(study, nullptr);
    // The reactivation checks below rely on the study window starting out as the active one.
    ASSERT_TRUE(study->isActiveWindow());
    study->Desenhar_Click();
    ASSERT_TRUE(study->GraficoDesenhado);

    // Into a viewer and back.
    ui(study)->Sintaxe->trigger();
    settle();
    EXPECT_TRUE(windows->viewer(6)->isActiveWindow());
    EXPECT_TRUE(study->GraficoDesenhado);
    study->activateWindow();
    settle();
    // Reactivating the study window after a viewer clears GraficoDesenhado, which is the redraw of
    // the axes.
    EXPECT_FALSE(study->GraficoDesenhado);

    // Into the start window and back through "Zelvora".
    study->Desenhar_Click();
    ASSERT_TRUE(study->GraficoDesenhado);
    start->activateWindow();
    settle();
    // Activating the start window alone leaves the study flag unchanged; it clears only when
    // Zelvora brings the study window back.
    EXPECT_TRUE(study->GraficoDesenhado);
    start->Zelvora->trigger();
    settle();
    EXPECT_FALSE(study->GraficoDesenhado);

    // Choosing "Zelvora" while the study window is already the active one changes nothing.
    study->Desenhar_Click();
    // The study window is still active from the step before, so Zelvora causes no new activation
    // and no redraw.
    start->Zelvora->trigger();
    settle();
    EXPECT_TRUE(study->GraficoDesenhado);
}

TEST_F(Navigation, ProgramEndsWhenItsLastWindowCloses)
{
    Form2* start = openStart();
    Form1* study = openStudy();
    windows->showViewer(Viewer::DefinedFunctions);
    windows->showViewer(Viewer::Suggestions);

    // Closing the start window with other windows open must not end the program.
    start->close();
    EXPECT_EQ(windows->start(), nullptr);
    study->FecharPágina_Click();
    windows->viewer(7)->Command1->click();
    settle();
    EXPECT_EQ(ends, 0);
    windows->viewer(5)->close();
    // The end is counted synchronously when the last window closes, before any settling.
    EXPECT_EQ(ends, 1);
    settle();
    EXPECT_EQ(QApplication::topLevelWidgets().count(), 0);
}

TEST_F(Navigation, AbandonarInEitherMenuBarClosesEveryWindowAndEndsTheProgram)
{
    // Each case picks the Abandonar action from one of the two menu bars.
    const std::pair<const char*, QAction* (*)(Windows&)> menus[] = {
        {"start window", [](Windows& w) { return w.start()->Abandonar; }},
        {"study window", [](Windows& w) { return ui(w.study())->Abandonar; }},
    };
    for (const auto& [menu, abandonar] : menus) {
        SCOPED_TRACE(menu);
        ends = 0;
        // Replacing windows destroys the previous Windows object and gives this round a fresh one.
        windows = std::make_unique<Windows>(platform, [this] { ++ends; });
        openStart();
        openStudy();
        // Viewer values are cast from the form numbers 3 to 7, matching the numbers viewer()
        // takes.
        for (int form = 3; form <= 7; ++form)
            windows->showViewer(static_cast<Viewer>(form));
        settle();

        abandonar(*windows)->trigger();
        // Many windows close, yet the program ends only once.
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(windows->ended());
        EXPECT_EQ(windows->start(), nullptr);
        EXPECT_EQ(windows->study(), nullptr);
        for (int form = 3; form <= 7; ++form)
            EXPECT_EQ(windows->viewer(form), nullptr);
        settle();
        EXPECT_EQ(QApplication::topLevelWidgets().count(), 0);

        // Nothing opens any more once the program is ending.
        windows->showViewer(Viewer::Instructions);
        windows->showStudy();
        windows->showStart();
        EXPECT_EQ(windows->viewer(3), nullptr);
        EXPECT_EQ(windows->study(), nullptr);
        EXPECT_EQ(windows->start(), nullptr);
        EXPECT_EQ(ends, 1);
    }
}

/// A study window with a graph drawn, ready for a run at full speed.
class QuitDuringRun : public Navigation {
protected:
    Form1* studyWithGraph()
    {
        openStart();
        Form1* study = openStudy();
        // HScroll1 at 0, together with a drawn graph, prepares the full-speed run that the class
        // describes.
        ui(study)->HScroll1->setValue(0);
        study->Desenhar_Click();
        return study;
    }
};

TEST_F(QuitDuringRun, AbandonarInTheMiddleOfAStudyEndsTheRunAndTheProgram)
{
    Form1* study = studyWithGraph();
    ASSERT_TRUE(study->GraficoDesenhado);
    QPointer<Form1> watched(study);
    int eventsAfterQuit = 0;
    // The hook runs on each event processing done by the platform; the tenth call quits, and any
    // later calls are counted.
    platform.onEvents = [&] {
        if (windows->ended())
            ++eventsAfterQuit;
        else if (platform.processEventsCalls == 10)
            windows->start()->Abandonar->trigger();
    };

    // Checking Zeros starts a run that processes events and returns only once the run has stopped.
    ui(study)->Zeros->setChecked(true);
    platform.onEvents = nullptr;

    EXPECT_GE(platform.processEventsCalls, 10) << "the run processed no events";
    EXPECT_EQ(ends, 1);
    // At most one further round of event processing may follow the quit, so the run stops
    // promptly.
    EXPECT_LE(eventsAfterQuit, 1);
    EXPECT_EQ(windows->study(), nullptr);
    settle();
    // After settling, the study window has been deleted, not just hidden.
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(QApplication::topLevelWidgets().count(), 0);
}

TEST_F(QuitDuringRun, AbandonarDuringAPauseEndsTheWaitAndTheProgram)
{
    Form1* study = studyWithGraph();
    int waits = 0;
    // The fifth event round of the pause triggers Abandonar from the study window's own menu bar.
    platform.onEvents = [&] {
        if (!windows->ended() && ++waits == 5)
            ui(windows->study())->Abandonar->trigger();
    };

    study->Parar_Click();
    platform.onEvents = nullptr;

    // Exactly five rounds show that the wait stopped processing events once the program ended.
    EXPECT_EQ(waits, 5);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(windows->study(), nullptr);
    settle();
    EXPECT_EQ(QApplication::topLevelWidgets().count(), 0);
}

TEST_F(QuitDuringRun, ClosingTheStudyWindowDuringARunUnloadsOnlyIt)
{
    Form1* study = studyWithGraph();
    windows->showViewer(Viewer::Instructions);
    QPointer<Form1> watched(study);
    // Real event processing, so that a deferred deletion could happen inside the run.
    platform.processQtEvents = true;
    platform.onEvents = [&] {
        // Checking study() makes the close fire only once, even if the run keeps processing events
        // after it.
        if (platform.processEventsCalls == 10 && windows->study())
            ui(windows->study())->FecharPágina->trigger();
    };

    ui(study)->Zeros->setChecked(true);
    platform.onEvents = nullptr;
    platform.processQtEvents = false;

    EXPECT_GE(platform.processEventsCalls, 10);
    EXPECT_EQ(windows->study(), nullptr);
    EXPECT_NE(windows->start(), nullptr);
    // Only the study window goes away; the start window and the viewer stay open.
    EXPECT_NE(windows->viewer(3), nullptr);
    EXPECT_EQ(ends, 0);
    settle();
    EXPECT_TRUE(watched.isNull());
    study = openStudy();
    ASSERT_NE(study, nullptr);
    // The reopened study window is a fresh one: no graph drawn and Zeros unchecked.
    EXPECT_FALSE(study->GraficoDesenhado);
    EXPECT_FALSE(ui(study)->Zeros->isChecked());
}

} // namespace
} // namespace zelvora
