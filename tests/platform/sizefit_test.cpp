// On a 1024 x 600 screen, smaller than the windows' layout.
#include "app/windows.h"
#include "platform/fakeplatform.h"
#include "platform/scaling.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvora {
namespace {

TEST(SmallScreenSizes, FittingTheScreenShrinksTheWindowsAfterAsking)
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("zelvora.conf")), QSettings::IniFormat);
    FakePlatform platform;
    int ends = 0;
    Windows windows(platform, [&ends] { ++ends; });
    windows.setSize({}, &settings);
    windows.showStudy();
    QApplication::processEvents();

    platform.confirmAnswers = {true};
    windows.chooseSize(SizeChoice::FitScreen);
    ASSERT_EQ(platform.confirmations.size(), 1u);
    EXPECT_EQ(ends, 1);
    const SizeInEffect kept = storedSize(settings);
    EXPECT_EQ(kept.choice, SizeChoice::FitScreen);
    // The window with its menu bar, about 732 pixels high, in the 600 of the screen.
    EXPECT_GT(kept.factor, 0.75);
    EXPECT_LT(kept.factor, 0.83);
    QFile::remove(windows.reopeningFile());
}

} // namespace
} // namespace zelvora
