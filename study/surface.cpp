#include "study/surface.h"

#include "platform/appearance.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <array>
#include <cmath>

namespace zelvora {

namespace {

// Pixel positions further than this outside the inner area are not drawn: nothing of them
// could be seen, and the rasteriser must never see coordinates near the integer limits.
constexpr double PixelLimit = 1.0e6;
// Lines are clipped to this margin around the inner area before they are drawn.
constexpr double LineClipMargin = 64.0;

// Cohen-Sutherland clipping of the segment (x1,y1)-(x2,y2) to [lo, hi] in both directions.
// Each cut is computed from the end that is being moved, which stays exact for ends that lie
// very far away (a difference of two huge coordinates would lose the visible part).
bool clipSegment(double& x1, double& y1, double& x2, double& y2, double lo, double hi)
{
    enum { Left = 1, Right = 2, Top = 4, Bottom = 8 };
    auto code = [lo, hi](double x, double y) {
        return (x < lo ? Left : x > hi ? Right : 0) | (y < lo ? Top : y > hi ? Bottom : 0);
    };
    int c1 = code(x1, y1);
    int c2 = code(x2, y2);
    for (int round = 0; round < 8; ++round) {
        if (!(c1 | c2))
            return true;
        if (c1 & c2)
            return false;
        const int out = c1 ? c1 : c2;
        double x = 0;
        double y = 0;
        if (out & (Left | Right)) {
            x = (out & Left) ? lo : hi;
            y = y1 + (y2 - y1) * ((x - x1) / (x2 - x1));
        } else {
            y = (out & Top) ? lo : hi;
            x = x1 + (x2 - x1) * ((y - y1) / (y2 - y1));
        }
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        if (out == c1) {
            x1 = x;
            y1 = y;
            c1 = code(x1, y1);
        } else {
            x2 = x;
            y2 = y;
            c2 = code(x2, y2);
        }
    }
    return !(c1 | c2);
}

/// The pixels of a dot as wide as the line: for each row of its w x w box, the first and
/// last column covered by a disc of diameter w.
struct DotShape {
    int width = 1;
    int first[16] {};
    int last[16] {};
};

const DotShape& dotShape(int width)
{
    static const auto shapes = [] {
        std::array<DotShape, 17> all {};
        for (int w = 1; w <= 16; ++w) {
            DotShape& shape = all[w];
            shape.width = w;
            const double centre = (w - 1) / 2.0;
            const double radius2 = w * w / 4.0 + 0.1;
            for (int row = 0; row < w; ++row) {
                shape.first[row] = w;
                shape.last[row] = -1;
                for (int col = 0; col < w; ++col) {
                    const double dx = col - centre;
                    const double dy = row - centre;
                    if (dx * dx + dy * dy <= radius2) {
                        shape.first[row] = std::min(shape.first[row], col);
                        shape.last[row] = std::max(shape.last[row], col);
                    }
                }
            }
        }
        return all;
    }();
    return shapes[std::clamp(width, 1, 16)];
}

} // namespace

Surface::Surface(QWidget* parent)
    : QFrame(parent)
    , stored_(InnerSize, InnerSize, QImage::Format_RGB32)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFrame::setLineWidth(Border);
    setFixedSize(InnerSize + 2 * Border, InnerSize + 2 * Border);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    stored_.fill(backColor_);
}

Surface::~Surface()
{
    flush();
}

void Surface::setPersistent(bool on)
{
    persistent_ = on;
}

void Surface::setBackColor(const QColor& colour)
{
    backColor_ = colour;
    flush();
    stored_.fill(backColor_);
    diverged_ = false;
    shown_ = QImage();
    currentX_ = 0;
    currentY_ = 0;
    scheduleUpdate();
}

void Surface::clear()
{
    // Whatever the mode, the stored picture is cleared with the screen: what is saved or
    // copied afterwards must not bring back a drawing the user saw erased.
    flush();
    stored_.fill(backColor_);
    diverged_ = false;
    shown_ = QImage();
    currentX_ = 0;
    currentY_ = 0;
    scheduleUpdate();
}

void Surface::setPixelScale()
{
    userScale_ = false;
    scaleLeft_ = 0;
    scaleTop_ = 0;
    scaleWidth_ = InnerSize;
    scaleHeight_ = InnerSize;
}

void Surface::setUserScale(double left, double top, double right, double bottom)
{
    userScale_ = true;
    scaleLeft_ = left;
    scaleTop_ = top;
    scaleWidth_ = right - left;
    scaleHeight_ = bottom - top;
}

void Surface::setLineWidth(int pixels)
{
    lineWidth_ = std::max(1, pixels);
}

void Surface::setLineStyle(LineStyle style)
{
    lineStyle_ = style;
}

QPointF Surface::toPixelF(double x, double y) const
{
    return QPointF((x - scaleLeft_) / scaleWidth_ * InnerSize, (y - scaleTop_) / scaleHeight_ * InnerSize);
}

std::optional<QPoint> Surface::toPixel(double x, double y) const
{
    const QPointF p = toPixelF(x, y);
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::abs(p.x()) > PixelLimit
        || std::abs(p.y()) > PixelLimit)
        return std::nullopt;
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

QPointF Surface::toUser(const QPointF& pixel) const
{
    return QPointF(scaleLeft_ + pixel.x() * scaleWidth_ / InnerSize,
                   scaleTop_ + pixel.y() * scaleHeight_ / InnerSize);
}

QPainter& Surface::painterFor(QImage& image) const
{
    std::unique_ptr<QPainter>& painter = (&image == &stored_) ? storedPainter_ : shownPainter_;
    if (!painter)
        painter = std::make_unique<QPainter>(&image);
    return *painter;
}

void Surface::flush() const
{
    storedPainter_.reset();
    shownPainter_.reset();
}

template <class Draw>
void Surface::forEachTarget(Draw&& draw)
{
    // Persistent drawing goes into the stored picture, and into the screen's own copy while
    // the screen shows more than that picture; other drawing goes to the screen only, which
    // from then on differs from the stored picture.
    if (persistent_) {
        draw(stored_);
        if (diverged_)
            draw(shown_);
    } else {
        if (!diverged_) {
            flush();
            shown_ = stored_.copy();
            diverged_ = true;
        }
        draw(shown_);
    }
}

void Surface::drawOnTargets(const std::function<void(QPainter&)>& draw, const QRect& area)
{
    forEachTarget([&](QImage& image) { draw(painterFor(image)); });
    if (area.isValid())
        scheduleUpdate(area);
    else
        scheduleUpdate();
}

QPen Surface::linePen(const QColor& colour) const
{
    QPen pen(colour);
    pen.setWidth(lineWidth_);
    switch (lineStyle_) {
    case LineStyle::Solid: pen.setStyle(Qt::SolidLine); break;
    case LineStyle::Dotted: pen.setStyle(Qt::DotLine); break;
    case LineStyle::Dashed: pen.setStyle(Qt::DashLine); break;
    }
    pen.setCapStyle(lineWidth_ > 1 ? Qt::RoundCap : Qt::SquareCap);
    return pen;
}

void Surface::plotPoint(double x, double y, const QColor& colour)
{
    const std::optional<QPoint> pixel = toPixel(x, y);
    if (!pixel)
        return;
    const int width = std::min(lineWidth_, 16);
    const int reach = width / 2 + 1;
    if (pixel->x() < -reach || pixel->y() < -reach || pixel->x() > InnerSize + reach
        || pixel->y() > InnerSize + reach)
        return;
    // Dots are set pixel by pixel: exact, and far cheaper than a painter call per point.
    const QRgb rgb = colour.rgb() | 0xFF000000u;
    const DotShape& shape = dotShape(width);
    const int left = pixel->x() - (width - 1) / 2;
    const int top = pixel->y() - (width - 1) / 2;
    bool changed = false;
    auto dot = [&](QImage& image) {
        std::unique_ptr<QPainter>& painter = (&image == &stored_) ? storedPainter_ : shownPainter_;
        painter.reset();
        for (int row = 0; row < width; ++row) {
            const int y = top + row;
            if (y < 0 || y >= InnerSize)
                continue;
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            const int from = std::max(0, left + shape.first[row]);
            const int to = std::min(InnerSize - 1, left + shape.last[row]);
            for (int col = from; col <= to; ++col) {
                changed = changed || line[col] != rgb;
                line[col] = rgb;
            }
        }
    };
    forEachTarget(dot);
    // Consecutive samples of a study often put the same dot where it already is: nothing to
    // repaint then, and otherwise only the dot's own box.
    if (changed)
        scheduleUpdate(QRect(left, top, width, width));
}

void Surface::drawLine(double x1, double y1, double x2, double y2, const QColor& colour)
{
    QPointF a = toPixelF(x1, y1);
    QPointF b = toPixelF(x2, y2);
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
        return;
    double ax = std::floor(a.x()), ay = std::floor(a.y()), bx = std::floor(b.x()), by = std::floor(b.y());
    const bool wholeInside = ax >= -LineClipMargin && ay >= -LineClipMargin && bx >= -LineClipMargin
        && by >= -LineClipMargin && ax <= InnerSize + LineClipMargin && ay <= InnerSize + LineClipMargin
        && bx <= InnerSize + LineClipMargin && by <= InnerSize + LineClipMargin;
    if (!wholeInside) {
        double cx1 = a.x(), cy1 = a.y(), cx2 = b.x(), cy2 = b.y();
        if (!clipSegment(cx1, cy1, cx2, cy2, -LineClipMargin, InnerSize + LineClipMargin))
            return;
        ax = std::floor(cx1);
        ay = std::floor(cy1);
        bx = std::floor(cx2);
        by = std::floor(cy2);
    }
    const QPen pen = linePen(colour);
    const QLine line(static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx), static_cast<int>(by));
    // Only the line's box is repainted: a study run may draw a line at every sample.
    const int reach = lineWidth_ + 1;
    const QRect box = QRect(line.p1(), line.p2()).normalized().adjusted(-reach, -reach, reach, reach);
    drawOnTargets([&](QPainter& painter) {
        painter.setPen(pen);
        painter.drawLine(line);
    }, box);
}

void Surface::setFontName(const QString& name)
{
    fontName_ = name;
}

void Surface::setFontSize(qreal points)
{
    fontSize_ = points;
}

void Surface::setFontBold(bool bold)
{
    fontBold_ = bold;
}

QFont Surface::textFont() const
{
    // Crisp text, as on a surface without smoothing: its pixels are the picture's own colours.
    QFont font = mappedFont(fontName_, fontSize_, fontBold_);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void Surface::printText(const QString& text)
{
    const QFont font = textFont();
    const QFontMetricsF metrics(font, &stored_);
    const std::optional<QPoint> pixel = toPixel(currentX_, currentY_);
    if (pixel && pixel->x() > -2000 && pixel->y() > -2000 && pixel->x() < InnerSize + 2000
        && pixel->y() < InnerSize + 2000) {
        const QString shown = textInFace(fontName_, text);
        const QPointF baseline(pixel->x(), pixel->y() + metrics.ascent());
        const QColor colour = foreColor_;
        drawOnTargets([&](QPainter& painter) {
            painter.setFont(font);
            painter.setPen(colour);
            painter.drawText(baseline, shown);
        });
    }
    // Like a printer: the next text starts at the left edge of the following line.
    currentX_ = scaleLeft_;
    currentY_ += metrics.height() * scaleHeight_ / InnerSize;
}

const QImage& Surface::image() const
{
    flush();
    return stored_;
}

const QImage& Surface::shownImage() const
{
    flush();
    return diverged_ ? shown_ : stored_;
}

void Surface::setPointer(Qt::CursorShape shape)
{
    setCursor(shape);
}

void Surface::setMouseMoveHandler(std::function<void(float, float)> handler)
{
    mouseMoveHandler_ = std::move(handler);
}

void Surface::scheduleUpdate()
{
    if (!updatePending_ && isVisible()) {
        updatePending_ = true;
        update();
    }
}

void Surface::scheduleUpdate(const QRect& area)
{
    // Nothing to add when the whole surface is already due for a repaint.
    if (!updatePending_ && isVisible())
        update(area.translated(contentsRect().topLeft()));
}

void Surface::showEvent(QShowEvent* event)
{
    updatePending_ = false;
    QFrame::showEvent(event);
}

void Surface::hideEvent(QHideEvent* event)
{
    updatePending_ = false;
    QFrame::hideEvent(event);
}

void Surface::paintEvent(QPaintEvent* event)
{
    updatePending_ = false;
    flush();
    // Only the part asked for: a study repaints a few dots' boxes after every sample.
    const QRect inner = contentsRect();
    const QRect dirty = event->rect() & inner;
    if (!dirty.isEmpty()) {
        QPainter painter(this);
        painter.drawImage(dirty.topLeft(), diverged_ ? shown_ : stored_, dirty.translated(-inner.topLeft()));
    }
    if (!inner.contains(event->rect()))
        QFrame::paintEvent(event);
}

void Surface::mouseMoveEvent(QMouseEvent* event)
{
    if (mouseMoveHandler_) {
        const QPointF inner = event->position() - QPointF(contentsRect().topLeft());
        const QPointF user = toUser(inner);
        mouseMoveHandler_(static_cast<float>(user.x()), static_cast<float>(user.y()));
    }
    QFrame::mouseMoveEvent(event);
}

} // namespace zelvora
