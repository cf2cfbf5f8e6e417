/*
 * Runs the application's real event loop with a fake platform and checks that it returns 0 once
 * the windows have ended the program. Each test queues its actions with a zero-delay timer, so the
 * actions run only after exec() has started the loop.
 */
#include "app/windows.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace zelvora {
namespace {

// These run the application's own event loop, as the program does, and check that it
// returns: the windows end the program through the application itself.

TEST(HelpProgram, EventLoopReturnsWhenTheLastWindowCloses)
{
    FakePlatform platform;
    Windows windows(platform);
    windows.showStart();
    windows.showStudy();
    windows.showViewer(Viewer::Comments);
    // Each of the three steps acts on one of the windows shown above. The loop is expected to
    // return only after all three have run.
    QTimer::singleShot(0, [&] {
        windows.viewer(4)->Command1->click();
        windows.start()->close();
        ui(windows.study())->FecharPágina->trigger();
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(windows.ended());
}

TEST(HelpProgram, EventLoopReturnsOnAbandonarDuringAStudyRun)
{
    FakePlatform platform;
    // The fake platform now processes Qt events when the program asks it to. That is what lets the
    // callback below trigger Abandonar while a run is still in progress.
    platform.processQtEvents = true;
    Windows windows(platform);
    windows.showStart();
    windows.showStudy();
    QApplication::processEvents();
    Form1* study = windows.study();
    ui(study)->HScroll1->setValue(0);
    study->Desenhar_Click();
    ASSERT_TRUE(study->GraficoDesenhado);

    // On the tenth call, Abandonar arrives while the run started by checking Zeros is still
    // pumping events.
    platform.onEvents = [&] {
        if (platform.processEventsCalls == 10 && !windows.ended())
            windows.start()->Abandonar->trigger();
    };
    bool runReturned = false;
    QTimer::singleShot(0, [&] {
        ui(study)->Zeros->setChecked(true);
        // This is set only once setChecked returns, so it shows the run unwound instead of leaving
        // the loop in the middle of the call.
        runReturned = true;
    });
    EXPECT_EQ(QApplication::exec(), 0);
    // Cleared so that no later call runs a callback holding references to this test's locals.
    platform.onEvents = nullptr;
    EXPECT_TRUE(runReturned);
    EXPECT_TRUE(windows.ended());
    EXPECT_GE(platform.processEventsCalls, 10);
    EXPECT_EQ(windows.study(), nullptr);
}

} // namespace
} // namespace zelvora
