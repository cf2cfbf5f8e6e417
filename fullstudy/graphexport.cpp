#include "fullstudy/graphexport.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zelvora::fullstudy {

namespace {

// The dot of a ticked point and the gap between it and its label, in pixels.
constexpr double DotRadius = 3.5;
constexpr double Gap = 3;
// A covered pixel of another label or point costs as much as this many pixels of ink.
constexpr double OverlapCost = 50;

QFont labelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

/// Counts the pixels of a picture that are not its background, over any rectangle, at once.
class InkCount {
public:
    explicit InkCount(const QImage& picture)
    {
        // The drawing measured in its own pixels, whatever the screen's ratio.
        const QSize logical = (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
        const QImage image = picture.scaled(logical).convertToFormat(QImage::Format_RGB32);
        width_ = image.width();
        height_ = image.height();
        sums_.assign(std::size_t(width_ + 1) * (height_ + 1), 0);
        if (image.isNull())
            return;
        const QRgb background = image.pixel(0, 0);
        for (int y = 0; y < height_; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            int row = 0;
            for (int x = 0; x < width_; ++x) {
                row += line[x] != background;
                at(x + 1, y + 1) = at(x + 1, y) + row;
            }
        }
    }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Ink pixels inside the rectangle (clipped to the picture).
    int inside(const QRectF& r) const
    {
        const int x0 = std::clamp(int(std::floor(r.left())), 0, width_);
        const int y0 = std::clamp(int(std::floor(r.top())), 0, height_);
        const int x1 = std::clamp(int(std::ceil(r.right())), 0, width_);
        const int y1 = std::clamp(int(std::ceil(r.bottom())), 0, height_);
        return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
    }

private:
    int& at(int x, int y) { return sums_[std::size_t(y) * (width_ + 1) + x]; }
    int at(int x, int y) const { return sums_[std::size_t(y) * (width_ + 1) + x]; }
    int width_ = 0;
    int height_ = 0;
    std::vector<int> sums_;
};

double overlap(const QRectF& a, const QRectF& b)
{
    const QRectF i = a.intersected(b);
    return i.isValid() ? i.width() * i.height() : 0;
}

} // namespace

std::vector<QRectF> placeLabels(const QImage& picture, const std::vector<TickedPoint>& points,
                                const std::vector<QSizeF>& sizes)
{
    const InkCount ink(picture);
    const QRectF frame(0, 0, ink.width(), ink.height());
    std::vector<QRectF> dots;
    for (const TickedPoint& p : points)
        dots.emplace_back(p.pixel - QPointF(DotRadius + 1, DotRadius + 1), QSizeF(2 * DotRadius + 2, 2 * DotRadius + 2));
    std::vector<QRectF> placed;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF c = points[i].pixel;
        const QSizeF s = sizes[i];
        QRectF best;
        double bestCost = std::numeric_limits<double>::infinity();
        // Places around the point, the nearest first: to the right and left above and below,
        // straight above and below, level on either side; then the same further out.
        for (double d : {Gap, 3 * Gap, 7 * Gap, 14 * Gap}) {
            const double r = DotRadius + d;
            const QPointF corners[] = {
                {c.x() + r, c.y() - r - s.height()}, {c.x() + r, c.y() + r},
                {c.x() - r - s.width(), c.y() - r - s.height()}, {c.x() - r - s.width(), c.y() + r},
                {c.x() - s.width() / 2, c.y() - r - s.height()}, {c.x() - s.width() / 2, c.y() + r},
                {c.x() + r, c.y() - s.height() / 2}, {c.x() - r - s.width(), c.y() - s.height() / 2},
            };
            for (const QPointF& corner : corners) {
                const QRectF box(corner, s);
                double cost = ink.inside(box) + d;
                if (!frame.contains(box))
                    cost += 1e6;
                for (const QRectF& other : placed)
                    cost += OverlapCost * overlap(box, other);
                for (std::size_t j = 0; j < dots.size(); ++j)
                    cost += OverlapCost * overlap(box, dots[j]);
                if (cost < bestCost) {
                    bestCost = cost;
                    best = box;
                }
            }
        }
        placed.push_back(best);
    }
    return placed;
}

void paintGraph(QPainter& painter, const QImage& picture, const std::vector<TickedPoint>& points)
{
    const QSizeF size = QSizeF(picture.size()) / picture.devicePixelRatio();
    painter.drawImage(QRectF(QPointF(0, 0), size), picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = labelFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    std::vector<QSizeF> sizes;
    for (const TickedPoint& p : points)
        sizes.emplace_back(metrics.horizontalAdvance(p.label) + 4, metrics.height() + 2);
    const std::vector<QRectF> boxes = placeLabels(picture, points, sizes);
    for (std::size_t i = 0; i < points.size(); ++i) {
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(Qt::black);
        painter.drawEllipse(points[i].pixel, DotRadius, DotRadius);
        painter.setPen(Qt::black);
        painter.drawText(boxes[i], Qt::AlignCenter, points[i].label);
    }
}

bool graphFormatOf(const QString& fileName, GraphFormat& format)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        format = GraphFormat::Png;
    else if (suffix == QLatin1String("svg"))
        format = GraphFormat::Svg;
    else if (suffix == QLatin1String("pdf"))
        format = GraphFormat::Pdf;
    else
        return false;
    return true;
}

bool exportGraph(const QString& fileName, const QImage& picture, const std::vector<TickedPoint>& points,
                 const QString& title)
{
    GraphFormat format;
    if (!graphFormatOf(fileName, format) || picture.isNull())
        return false;
    const QSizeF size = QSizeF(picture.size()) / picture.devicePixelRatio();
    // Written beside the chosen name and renamed over it at the end, so that an existing
    // file is either replaced whole or left as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool painted = false;
    switch (format) {
    case GraphFormat::Png: {
        // At the picture's own resolution: its pixels are the screen's.
        QImage image(picture.size(), QImage::Format_RGB32);
        image.setDevicePixelRatio(picture.devicePixelRatio());
        image.fill(Qt::white);
        QPainter painter(&image);
        paintGraph(painter, picture, points);
        painter.end();
        painted = image.save(&file, "PNG");
        break;
    }
    case GraphFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size.toSize());
        svg.setViewBox(QRectF(QPointF(0, 0), size));
        svg.setTitle(title);
        svg.setResolution(96);
        QPainter painter;
        painted = painter.begin(&svg);
        if (painted) {
            paintGraph(painter, picture, points);
            painted = painter.end();
        }
        break;
    }
    case GraphFormat::Pdf: {
        // One page the size of the drawing (at 96 pixels to the inch), to be placed in a document.
        QPdfWriter pdf(&file);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Zelvora"));
        pdf.setResolution(96);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setPageSize(QPageSize(size * 72.0 / 96.0, QPageSize::Point, QString(), QPageSize::ExactMatch));
        QPainter painter;
        painted = painter.begin(&pdf);
        if (painted) {
            paintGraph(painter, picture, points);
            painted = painter.end();
        }
        break;
    }
    }
    if (!painted) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace zelvora::fullstudy
