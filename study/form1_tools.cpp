#include "study/form1.h"

#include "study/analysis/runrules.h"
#include "study/surface.h"

#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace zelvora {

namespace {

// As many samples as a plot of the graph takes, so that a drawn derivative looks like a graph.
constexpr double CurveSteps = 50000;
// The width of the dot marking a point of a tangent or a secant.
constexpr int PointWidth = 7;

/// The tools' colours: none is the graph's blue or a colour of the study marks (blue, green,
/// red, magenta, black), and they are told apart from each other on a white background.
const QColor ToolPalette[] = {
    QColor(230, 120, 0),   // orange
    QColor(0, 140, 140),   // teal
    QColor(130, 60, 190),  // purple
    QColor(140, 80, 20),   // brown
    QColor(110, 140, 0),   // olive
    QColor(220, 60, 140),  // pink
    QColor(100, 100, 100), // grey
};

} // namespace

QString Form1::functionText() const
{
    return Função1->text();
}

const QImage& Form1::drawingPicture() const
{
    return Picture1->image();
}

QPointF Form1::drawingPixel(double x, double y) const
{
    return {(x - Picture1->scaleLeft()) / Picture1->scaleWidth() * Picture1->innerWidth(),
            (y - Picture1->scaleTop()) / Picture1->scaleHeight() * Picture1->innerHeight()};
}

QColor Form1::nextToolColour() const
{
    for (const QColor& c : ToolPalette) {
        const bool used = c == CommonDialog1.Color
            || std::any_of(toolDrawings_.begin(), toolDrawings_.end(), [&](const ToolDrawing& d) { return d.colour == c; });
        if (!used)
            return c;
    }
    return ToolPalette[toolDrawings_.size() % std::size(ToolPalette)];
}

void Form1::forgetToolDrawings()
{
    // Told even when nothing was drawn: what the tools found is about a drawing now gone.
    toolDrawings_.clear();
    emit toolDrawingsChanged();
}

bool Form1::drawToolCurve(const QString& name, const std::function<std::optional<double>(double)>& f, const QColor& colour)
{
    if (!axesReady)
        return false;
    const int width = HScroll2->value();
    const bool persistent = Picture1->persistent();
    Picture1->setPersistent(true);
    for (Surface* s : {Picture1, Picture2})
        s->setLineWidth(width);
    const double h = (ValorXmax - ValorXmin) / CurveSteps;
    for (double x = ValorXmin; x <= ValorXmax;) {
        const std::optional<double> y = f(x);
        if (y && ValorYmin < *y && *y < ValorYmax) {
            const std::optional<float> px = single(x);
            const std::optional<float> py = single(*y);
            if (px && py) {
                Picture1->plotPoint(*px, *py, colour);
                Picture2->plotPoint(*px, *py, colour);
            }
        }
        const double next = x + h;
        if (next == x)
            break;
        x = next;
    }
    for (Surface* s : {Picture1, Picture2})
        s->setLineWidth(1);
    Picture1->setPersistent(persistent);
    toolDrawings_.push_back({name, colour});
    emit toolDrawingsChanged();
    return true;
}

bool Form1::drawToolLine(const QString& name, double m, double b, const std::vector<QPointF>& points, const QColor& colour)
{
    if (!axesReady || !std::isfinite(m) || !std::isfinite(b))
        return false;
    // The stretch of x where the line lies inside the window, as a plotted graph would show it.
    double x0 = ValorXmin;
    double x1 = ValorXmax;
    if (m != 0) {
        const double xa = (ValorYmin - b) / m;
        const double xb = (ValorYmax - b) / m;
        x0 = std::max(x0, std::min(xa, xb));
        x1 = std::min(x1, std::max(xa, xb));
    } else if (!(ValorYmin < b && b < ValorYmax)) {
        x1 = x0 - 1;
    }
    const bool persistent = Picture1->persistent();
    Picture1->setPersistent(true);
    for (Surface* s : {Picture1, Picture2}) {
        if (x0 < x1) {
            s->setLineWidth(HScroll2->value());
            s->drawLine(x0, m * x0 + b, x1, m * x1 + b, colour);
        }
        s->setLineWidth(PointWidth);
        for (const QPointF& p : points)
            if (ValorXmin <= p.x() && p.x() <= ValorXmax && ValorYmin < p.y() && p.y() < ValorYmax)
                s->plotPoint(p.x(), p.y(), colour);
        s->setLineWidth(1);
    }
    Picture1->setPersistent(persistent);
    toolDrawings_.push_back({name, colour});
    emit toolDrawingsChanged();
    return true;
}

} // namespace zelvora
