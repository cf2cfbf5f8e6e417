// Where the labels of the ticked points go: beside their points, off the curve and off each
// other when there is room; and the formats by their extensions.
#include "fullstudy/graphexport.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelvora::fullstudy {
namespace {

/// A white picture with a thick black curve y = 300 - (x - 300)^2 / 150 (a parabola's top)
/// and a horizontal axis at y = 400.
QImage picture()
{
    QImage image(629, 629, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 3));
    for (int x = 0; x < 629; ++x)
        p.drawPoint(x, int(300 + (x - 300) * (x - 300) / 150.0));
    p.drawLine(0, 400, 628, 400);
    return image;
}

int ink(const QImage& image, const QRectF& r)
{
    int n = 0;
    for (int y = int(r.top()); y < int(r.bottom()); ++y)
        for (int x = int(r.left()); x < int(r.right()); ++x)
            n += image.rect().contains(x, y) && image.pixelColor(x, y) != QColor(Qt::white);
    return n;
}

TEST(GraphExport, LabelsAvoidTheCurveAndEachOther)
{
    const QImage image = picture();
    // The top of the curve, two zeros close together on the axis, and a point at the corner.
    const std::vector<TickedPoint> points = {{{300, 300}, "(0; 2)"}, {{255, 400}, "(-1,73; 0)"},
                                             {{270, 400}, "(-1,5; 0)"}, {{626, 3}, "(12; 12)"}};
    const std::vector<QSizeF> sizes(points.size(), QSizeF(70, 16));
    const std::vector<QRectF> boxes = placeLabels(image, points, sizes);
    ASSERT_EQ(boxes.size(), points.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(points[i].label.toStdString());
        EXPECT_TRUE(QRectF(image.rect()).contains(boxes[i]));
        EXPECT_EQ(ink(image, boxes[i]), 0);
        EXPECT_LT(QLineF(boxes[i].center(), points[i].pixel).length(), 80); // beside its point
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            if (j != i) {
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << j;
            }
            EXPECT_FALSE(boxes[i].contains(points[j].pixel)) << j;
        }
    }
}

TEST(GraphExport, FormatsByExtension)
{
    struct Case {
        const char* name;
        bool known;
        GraphFormat format;
    } cases[] = {{"a.png", true, GraphFormat::Png}, {"a.SVG", true, GraphFormat::Svg}, {"b.Pdf", true, GraphFormat::Pdf},
                 {"c.bmp", false, {}}, {"d", false, {}}};
    for (const Case& c : cases) {
        GraphFormat f = GraphFormat::Png;
        EXPECT_EQ(graphFormatOf(QString::fromUtf8(c.name), f), c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(f, c.format) << c.name;
        }
    }
    // A folder that does not exist: nothing written, false.
    QTemporaryDir dir;
    EXPECT_FALSE(exportGraph(dir.filePath(QStringLiteral("nowhere/g.png")), picture(), {}, QStringLiteral("t")));
}

} // namespace
} // namespace zelvora::fullstudy
