// Runs with QT_SCALE_FACTOR=2: the screen has two device pixels per pixel of the windows.
#include "platform/fakenavigator.h"
#include "platform/fakeplatform.h"
#include "study/form1access.h"
#include "study/marker.h"
#include "study/surface.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace zelvora {
namespace {

const QColor Blue(0, 0, 255);

class DeviceScale : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
        form = std::make_unique<Form1>(platform, navigator);
        form->DesenharEixos_Click();
    }

    /// Device rows of the given colour in one device column of Picture1's stored image.
    std::vector<int> rowsIn(int column, const QColor& colour) const
    {
        const QImage& image = ui(form)->Picture1->image();
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(column, y) == colour)
                rows.push_back(y);
        return rows;
    }

    FakePlatform platform;
    FakeNavigator navigator;
    std::unique_ptr<Form1> form;
};

TEST_F(DeviceScale, TheStoredImageHoldsDevicePixelsOfThe629PixelSurface)
{
    const QImage& image = ui(form)->Picture1->image();
    EXPECT_EQ(image.size(), QSize(1258, 1258));
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(ui(form)->Picture2->image().size(), QSize(1258, 1258));
    // Geometry and scale stay those of the 629-pixel surface.
    EXPECT_EQ(ui(form)->Picture1->size(), QSize(633, 633));
    EXPECT_EQ(ui(form)->Picture1->toPixel(0, 0), QPoint(314, 314));
    EXPECT_NEAR(form->PixelX, 25.92 / 629, 1e-9);
}

TEST_F(DeviceScale, AxesAreOnePixelOfTheSurfaceThickInDevicePixels)
{
    // The y axis at x = 0, in a device row between the marks of -3 and -4: two device columns.
    const QImage& image = ui(form)->Picture1->image();
    const int row = 800;
    std::vector<int> black;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, row) == QColor(Qt::black))
            black.push_back(x);
    ASSERT_EQ(black.size(), 2u);
    EXPECT_EQ(black[1], black[0] + 1);
}

TEST_F(DeviceScale, APlottedLineIsThinAndStepsByOneDevicePixel)
{
    ui(form)->Função1->setText(QStringLiteral("0.3x"));
    form->Desenhar_Click();
    ASSERT_TRUE(form->GraficoDesenhado);
    int oddTops = 0;
    int steps = 0;
    int previousTop = -1;
    // Away from the y axis and its numbers.
    for (int column = 800; column < 1200; ++column) {
        const std::vector<int> rows = rowsIn(column, Blue);
        ASSERT_FALSE(rows.empty()) << column;
        // As thin as at a ratio of 1: one or two pixels of the surface, never more.
        EXPECT_LE(rows.back() - rows.front() + 1, 3) << column;
        EXPECT_EQ(rows.back() - rows.front() + 1, static_cast<int>(rows.size())) << column;
        oddTops += rows.front() % 2;
        if (previousTop >= 0 && rows.front() != previousTop) {
            EXPECT_EQ(previousTop - rows.front(), 1) << column;
            ++steps;
        }
        previousTop = rows.front();
    }
    // A picture of 629 pixels blown up would step by two rows and start every run on an even one.
    EXPECT_GT(steps, 100);
    EXPECT_GT(oddTops, 100);
}

TEST_F(DeviceScale, CopyingHandsOverTheDeviceResolutionPicture)
{
    form->CopiarFunção_Click();
    EXPECT_EQ(platform.clipboard.size(), QSize(1258, 1258));
}

TEST(DeviceScaleMarkers, MarkersAreDrawnAtTheDeviceResolution)
{
    const QPixmap disc = Marker::picture(Marker::Shape::Disc, 2.0);
    EXPECT_EQ(disc.size(), QSize(32, 32));
    EXPECT_EQ(disc.devicePixelRatio(), 2.0);
    // Finer than the 16-pixel picture blown up: the rim has runs that start on odd pixels.
    const QImage fine = disc.toImage();
    const QImage blown = Marker::picture(Marker::Shape::Disc).toImage().scaled(32, 32);
    EXPECT_NE(fine.convertToFormat(QImage::Format_ARGB32), blown.convertToFormat(QImage::Format_ARGB32));
    // Still a disc 8 pixels of the surface across.
    int left = 32;
    int right = -1;
    for (int x = 0; x < 32; ++x)
        if (qAlpha(fine.pixel(x, 16)) != 0) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    EXPECT_EQ(left, 8);
    EXPECT_EQ(right, 23);
}

} // namespace
} // namespace zelvora
