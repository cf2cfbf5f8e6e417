/*
 * Tests the drawing surface behind the study window: its user scale mapping to a 629 by 629 pixel
 * image, the split between the stored image and the shown one, points, lines, text, and markers
 * laid on top. It also checks the font and symbol mapping in the appearance helpers and the marker
 * pictures. Most tests start from a surface scaled from -1 to 1 with y pointing up. They check
 * results by counting pixels of exact colours.
 */
#include "platform/appearance.h"
#include "study/marker.h"
#include "study/surface.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace zelvora;

namespace {

// Counts pixels equal to the colour exactly, so anti-aliased shades are not counted.
int countColour(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

/// A surface scaled from -1 to 1 in both directions, y upwards.
struct ScaledSurface : ::testing::Test {
    // Left -1, top 1, right 1, bottom -1. The negative scale height makes y grow upwards.
    void SetUp() override { surface.setUserScale(-1, 1, 1, -1); }
    Surface surface;
};

} // namespace

TEST_F(ScaledSurface, UserScaleMapsCornersAndCentre)
{
    EXPECT_DOUBLE_EQ(surface.scaleWidth(), 2);
    EXPECT_DOUBLE_EQ(surface.scaleHeight(), -2);
    // On 629 pixels spanning 2 units, 0 maps to the middle pixel, 314.
    EXPECT_EQ(surface.toPixel(0, 0), QPoint(314, 314));
    EXPECT_EQ(surface.toPixel(-1, 1), QPoint(0, 0));
    // Just inside the right and bottom edges, 0.999 maps to the last pixel, 628.
    EXPECT_EQ(surface.toPixel(0.999, -0.999), QPoint(628, 628));
    // An infinite or overflowing coordinate gives an empty result instead of a wrapped pixel.
    EXPECT_FALSE(surface.toPixel(std::numeric_limits<double>::infinity(), 0));
    EXPECT_FALSE(surface.toPixel(1e300, 0));
    surface.setPixelScale();
    EXPECT_FALSE(surface.hasUserScale());
    // After setPixelScale the coordinates pass through unchanged.
    EXPECT_EQ(surface.toPixel(10, 20), QPoint(10, 20));
}

TEST_F(ScaledSurface, DrawingWhileNotPersistentIsShownButNotStored)
{
    surface.plotPoint(0.5, 0.5, Qt::red);
    surface.setPersistent(false);
    // Drawn while not persistent, the blue point reaches only the shown image. The red point drawn
    // before reaches both images.
    surface.plotPoint(-0.5, -0.5, Qt::blue);
    EXPECT_EQ(countColour(surface.image(), Qt::red), 1);
    EXPECT_EQ(countColour(surface.image(), Qt::blue), 0);
    EXPECT_EQ(countColour(surface.shownImage(), Qt::red), 1);
    EXPECT_EQ(countColour(surface.shownImage(), Qt::blue), 1);

    // Persistent again: new drawing is stored and shown; the unkept drawing still shows.
    surface.setPersistent(true);
    surface.plotPoint(0, 0, Qt::green);
    EXPECT_EQ(countColour(surface.image(), Qt::green), 1);
    EXPECT_EQ(countColour(surface.shownImage(), Qt::green), 1);
    EXPECT_EQ(countColour(surface.shownImage(), Qt::blue), 1);

    // A clear empties the stored picture with the screen in either mode.
    for (bool persistent : {false, true}) {
        // Each round first stores a red point, then clears in the chosen mode. Both images must
        // end all white either way.
        surface.setPersistent(true);
        surface.plotPoint(0.5, 0.5, Qt::red);
        surface.setPersistent(persistent);
        surface.clear();
        EXPECT_EQ(countColour(surface.image(), Qt::white), 629 * 629) << persistent;
        EXPECT_EQ(countColour(surface.shownImage(), Qt::white), 629 * 629) << persistent;
    }
}

TEST_F(ScaledSurface, PointsAreDotsAsWideAsTheLine)
{
    // Each width gives a square dot that width wide and covers the centre pixel 314. The box is
    // the union of all blue pixels.
    for (int width : {1, 2, 5, 7}) {
        surface.clear();
        surface.setLineWidth(width);
        surface.plotPoint(0, 0, Qt::blue);
        const QImage& image = surface.image();
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(Qt::blue))
                    box |= QRect(x, y, 1, 1);
        EXPECT_EQ(box.width(), width) << width;
        EXPECT_EQ(box.height(), width) << width;
        EXPECT_TRUE(box.contains(314, 314)) << width;
    }
}

TEST_F(ScaledSurface, LinesTakeStyleAndAreClippedSafely)
{
    // From -0.9 to 0.9 spans about 0.9 × 314 ≈ 283 pixels each side, about 566 in all, hence more
    // than 560.
    surface.drawLine(-0.9, 0, 0.9, 0);
    const int solid = countColour(surface.image(), Qt::black);
    EXPECT_GT(solid, 560);

    surface.clear();
    surface.setLineStyle(Surface::LineStyle::Dotted);
    surface.drawLine(-0.9, 0, 0.9, 0);
    const int dotted = countColour(surface.image(), Qt::black);
    EXPECT_GT(dotted, 100);
    // The dotted style leaves gaps, so it marks fewer than three quarters of the solid line's
    // pixels.
    EXPECT_LT(dotted, solid * 3 / 4);

    // Far and infinite ends: the visible part is drawn, nothing breaks.
    surface.clear();
    surface.setLineStyle(Surface::LineStyle::Solid);
    // Ends far beyond the surface are clipped, so exactly one full row of 629 pixels is drawn.
    surface.drawLine(-1e300, 0, 1e300, 0, Qt::red);
    EXPECT_EQ(countColour(surface.image(), Qt::red), 629);
    // A line with an infinite end draws nothing. A NaN or far-off point draws nothing either.
    surface.drawLine(0, -std::numeric_limits<double>::infinity(), 0, 0, Qt::green);
    EXPECT_EQ(countColour(surface.image(), Qt::green), 0);
    surface.plotPoint(std::nan(""), 0, Qt::green);
    surface.plotPoint(1e30, 1e30, Qt::green);
    EXPECT_EQ(countColour(surface.image(), Qt::green), 0);
}

TEST_F(ScaledSurface, TextIsDrawnInTheForegroundColourWithoutBackground)
{
    // The text goes at the centre in black with no fill, so only black and the yellow background
    // appear around it.
    surface.setBackColor(Qt::yellow);
    surface.setCurrentX(0);
    surface.setCurrentY(0);
    surface.setFontName(QStringLiteral("MS Serif"));
    surface.setFontSize(8);
    surface.printText(QStringLiteral("12"));
    const QImage& image = surface.image();
    int black = 0;
    int other = 0;
    for (int y = 300; y < 340; ++y)
        for (int x = 300; x < 340; ++x) {
            const QColor c = image.pixelColor(x, y);
            black += c == QColor(Qt::black);
            other += c != QColor(Qt::black) && c != QColor(Qt::yellow);
        }
    EXPECT_GT(black, 10);
    EXPECT_EQ(other, 0);
    // Nothing above or left of the position.
    for (int x = 290; x < 340; ++x)
        EXPECT_EQ(image.pixelColor(x, 312), QColor(Qt::yellow));
}

TEST(Appearance, SymbolFaceShowsPAsPi)
{
    // In the symbol face a p is shown as π; other faces leave it unchanged.
    EXPECT_EQ(textInFace(QStringLiteral("symbol"), QStringLiteral("-3 p/2")), QStringLiteral("-3 π/2"));
    EXPECT_EQ(textInFace(QStringLiteral("MS Serif"), QStringLiteral("p")), QStringLiteral("p"));
    // Legacy face names are mapped to installed families. The last argument picks another mapping
    // for the same name.
    EXPECT_EQ(QFontInfo(mappedFont(QStringLiteral("MS Sans Serif"), 8.25)).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(mappedFont(QStringLiteral("Comic Sans MS"), 24, true)).family(), QStringLiteral("Comic Neue"));
    EXPECT_EQ(programIcon().availableSizes().value(0), QSize(36, 36));
}

TEST_F(ScaledSurface, MarkersLieOnTheSurfaceAndNeverInItsImage)
{
    Marker marker(&surface, Marker::Shape::Disc);
    EXPECT_TRUE(marker.isHidden());
    marker.show();
    ASSERT_TRUE(marker.moveTo(0, 0));
    // A marker is a widget on the surface, so its position is the pixel plus the surface's Border
    // offset. The image stays all white.
    EXPECT_EQ(marker.pos(), QPoint(314 + Surface::Border, 314 + Surface::Border));
    EXPECT_EQ(countColour(surface.image(), Qt::white), 629 * 629);
    // A position that cannot be represented leaves the marker where it was.
    EXPECT_FALSE(marker.moveTo(std::numeric_limits<double>::infinity(), 0));
    // A failed move returns false and leaves the marker at its last position.
    EXPECT_FALSE(marker.moveTo(1e200, 0));
    EXPECT_EQ(marker.pos(), QPoint(314 + Surface::Border, 314 + Surface::Border));
    // Far but finite: kept well inside the widget coordinate range.
    EXPECT_TRUE(marker.moveTo(1000, -1000));
    EXPECT_LE(std::abs(marker.pos().x()), 5000);
}

TEST(MarkerPictures, DrawnAsTheirShapes)
{
    // The disc is red, 8 by 8 pixels, at (4, 4) in a 16 by 16 picture, with transparent pixels
    // everywhere else.
    const QImage disc = Marker::picture(Marker::Shape::Disc).toImage();
    QRect box;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (qAlpha(disc.pixel(x, y)) != 0) {
                EXPECT_EQ(disc.pixelColor(x, y), QColor(255, 0, 0));
                box |= QRect(x, y, 1, 1);
            }
    EXPECT_EQ(box, QRect(4, 4, 8, 8));

    const QImage right = Marker::picture(Marker::Shape::ArrowRight).toImage();
    // Sample points along the right arrow's edges must be black.
    for (QPoint p : {QPoint(0, 0), QPoint(4, 4), QPoint(0, 8), QPoint(2, 6)})
        EXPECT_EQ(right.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    const QImage up = Marker::picture(Marker::Shape::ArrowUp).toImage();
    for (QPoint p : {QPoint(4, 0), QPoint(0, 4), QPoint(8, 4)})
        EXPECT_EQ(up.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    // The up arrow's centre is transparent, so it is drawn as an outline only.
    EXPECT_EQ(qAlpha(up.pixel(4, 4)), 0);
}
