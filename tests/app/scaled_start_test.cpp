// Starts as the program does: the size kept in the user's settings (a folder of the build that
// keeps 150 %) goes on top of the desktop's QT_SCALE_FACTOR before the application is made.
#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "platform/scaling.h"
#include "study/form1access.h"
#include "study/surface.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <cmath>

namespace {

double desktopScale = 1.0;

TEST(ScaledStart, TheKeptSizeMultipliesTheDesktopsScale)
{
    EXPECT_EQ(zelvora::storedSize(zelvora::programSettings()).choice, zelvora::SizeChoice::Size150);
    EXPECT_DOUBLE_EQ(qApp->devicePixelRatio(), 1.5 * desktopScale);
}

TEST(ScaledStart, TheStudyWindowsPictureHoldsTheDevicePixelsOfItsLayout)
{
    zelvora::FakePlatform platform;
    zelvora::FakeNavigator navigator;
    zelvora::Form1 form(platform, navigator);
    form.DesenharEixos_Click();
    const zelvora::Surface* picture = zelvora::ui(form)->Picture1;
    const double ratio = 1.5 * desktopScale;
    const int side = static_cast<int>(std::lround(629 * ratio));
    EXPECT_EQ(picture->image().size(), QSize(side, side));
    EXPECT_DOUBLE_EQ(picture->image().devicePixelRatio(), ratio);
    // The layout itself is the one of 100 %: Qt scales it as a whole.
    EXPECT_EQ(picture->size(), QSize(633, 633));
    EXPECT_EQ(zelvora::ui(form)->clientArea->size(), QSize(1016, 710));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's configuration folder is one of the build's, which keeps 150 %.
    qputenv("XDG_CONFIG_HOME", SCALED_CONFIG);
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        desktopScale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    const zelvora::ScaleEnvironment scale;
    scale.apply(zelvora::storedSize(zelvora::programSettings()).factor);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
