#include "study/printpage.h"

#include "platform/appearance.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace zelvora {

namespace {

// Sizes on the sheet, in millimetres and points.
constexpr double MarginMm = 15;
constexpr double GapMm = 5;
constexpr double A4ShortMm = 210;
constexpr double A4LongMm = 297;
constexpr qreal ExpressionPoints = 12;
constexpr qreal TextPoints = 10;
constexpr double PointMm = 25.4 / 72;
// Line spacing of the faces used, as a share of their size.
constexpr double LineSpacing = 1.25;

/// Height of the text above and below the drawing, in millimetres.
double textHeightMm(const PrintedPage& page)
{
    const double expressions = static_cast<double>(page.graphs.size()) * ExpressionPoints;
    const double rest = static_cast<double>(1 + page.marks.size()) * TextPoints;
    return (expressions + rest) * LineSpacing * PointMm + (page.marks.empty() ? 1 : 2) * GapMm;
}

/// Side of the drawing on a sheet of the given size, in millimetres.
double drawingSideMm(const PrintedPage& page, double widthMm, double heightMm)
{
    return std::min(widthMm - 2 * MarginMm, heightMm - 2 * MarginMm - textHeightMm(page));
}

/// Writes one line, after a sample of its colour when it has one; returns the line's height.
qreal keyLine(QPainter& painter, const QFont& font, qreal left, qreal top, qreal width, const KeyLine& line)
{
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    qreal x = left;
    if (line.colour.isValid()) {
        // A framed square in the colour: on a black-and-white printer its shade of grey is
        // the one the marks of that colour come out in.
        const qreal side = metrics.ascent() * 0.9;
        const QRectF sample(left, top + metrics.ascent() - side, side * 1.6, side);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(line.colour);
        painter.drawRect(sample);
        x = sample.right() + metrics.averageCharWidth() * 1.5;
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    const QString text = metrics.elidedText(line.text, Qt::ElideRight, left + width - x);
    painter.drawText(QPointF(x, top + metrics.ascent()), text);
    return metrics.lineSpacing();
}

} // namespace

QPageLayout::Orientation bestOrientation(const PrintedPage& page)
{
    const double portrait = drawingSideMm(page, A4ShortMm, A4LongMm);
    const double landscape = drawingSideMm(page, A4LongMm, A4ShortMm);
    return landscape > portrait ? QPageLayout::Landscape : QPageLayout::Portrait;
}

bool paintPage(QPaintDevice& device, const PrintedPage& page)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const qreal mm = device.logicalDpiY() / 25.4;
    const qreal margin = MarginMm * mm;
    const qreal gap = GapMm * mm;
    const qreal width = device.width() - 2 * margin;
    const QFont expressionFont = mappedFont(QStringLiteral("Arial"), ExpressionPoints, true);
    const QFont textFont = mappedFont(QStringLiteral("Arial"), TextPoints);

    // Above the drawing: the graphs and the window.
    qreal top = margin;
    for (const KeyLine& graph : page.graphs)
        top += keyLine(painter, expressionFont, margin, top, width, graph);
    top += keyLine(painter, textFont, margin, top, width, {QColor(), page.window});
    top += gap;

    // Below it: the key of the marks.
    const QFontMetricsF textMetrics(textFont, &device);
    const qreal keyHeight = page.marks.empty() ? 0 : gap + page.marks.size() * textMetrics.lineSpacing();
    const qreal side = std::min(width, device.height() - margin - top - keyHeight);
    if (side > 0 && !page.drawing.isNull()) {
        const QRectF area(margin + (width - side) / 2, top, side, side);
        // The pixels as they are, neither blurred nor smoothed.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(area, page.drawing);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area);
        top = area.bottom() + gap;
    }
    for (const KeyLine& mark : page.marks)
        top += keyLine(painter, textFont, margin, top, width, mark);
    return painter.end();
}

} // namespace zelvora
