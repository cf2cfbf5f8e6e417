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

// Widest dot in device pixels: 16 pixels at a device pixel ratio of up to 4.
constexpr int MaxDotWidth = 64;

/// The pixels of a dot as wide as the line: for each row of its w x w box, the first and
/// last column covered by a disc of diameter w.
struct DotShape {
    int width = 1;
    int first[MaxDotWidth] {};
    int last[MaxDotWidth] {};
};

const DotShape& dotShape(int width)
{
    static const auto shapes = [] {
        std::array<DotShape, MaxDotWidth + 1> all {};
        for (int w = 1; w <= MaxDotWidth; ++w) {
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
    return shapes[std::clamp(width, 1, MaxDotWidth)];
}

/// Side of the stored image in device pixels at a device pixel ratio.
int deviceSizeFor(qreal ratio)
{
    return ratio == 1.0 ? Surface::InnerSize : std::max(1, qRound(Surface::InnerSize * ratio));
}

} // namespace

Surface::Surface(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFrame::setLineWidth(Border);
    setFixedSize(InnerSize + 2 * Border, InnerSize + 2 * Border);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const qreal ratio = devicePixelRatioF();
    ratio_ = ratio > 0 ? ratio : 1.0;
    deviceSize_ = deviceSizeFor(ratio_);
    stored_ = QImage(deviceSize_, deviceSize_, QImage::Format_RGB32);
    stored_.fill(backColor_);
}

void Surface::adoptDevicePixelRatio()
{
    // The window went to a screen of another ratio: the picture is scaled to it so that
    // nothing is lost; the next redraw of the axes makes it sharp again.
    const qreal ratio = devicePixelRatioF();
    if (ratio <= 0 || ratio == ratio_)
        return;
    flush();
    const int size = deviceSizeFor(ratio);
    auto rescale = [size](QImage& image) {
        if (image.isNull())
            return;
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        image.setDevicePixelRatio(1.0);
    };
    rescale(stored_);
    if (diverged_)
        rescale(shown_);
    ratio_ = ratio;
    deviceSize_ = size;
    update();
}

int Surface::devicePixels(int pixels) const
{
    return ratio_ == 1.0 ? pixels : std::max(1, qRound(pixels * ratio_));
}

QRect Surface::toWidgetPixels(const QRect& deviceArea) const
{
    if (ratio_ == 1.0)
        return deviceArea;
    const int left = static_cast<int>(std::floor(deviceArea.left() / ratio_));
    const int top = static_cast<int>(std::floor(deviceArea.top() / ratio_));
    const int right = static_cast<int>(std::ceil((deviceArea.right() + 1) / ratio_));
    const int bottom = static_cast<int>(std::ceil((deviceArea.bottom() + 1) / ratio_));
    return QRect(QPoint(left, top), QPoint(right, bottom));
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
    clear();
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
    if (!painter) {
        // Painters draw in device pixels: the image is untagged while they work on it.
        image.setDevicePixelRatio(1.0);
        painter = std::make_unique<QPainter>(&image);
    }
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
    pen.setWidth(devicePixels(lineWidth_));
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
    const QPointF exact = toPixelF(x, y);
    if (!std::isfinite(exact.x()) || !std::isfinite(exact.y()) || std::abs(exact.x()) > PixelLimit
        || std::abs(exact.y()) > PixelLimit)
        return;
    // The dot is placed and sized in device pixels: as wide as the line in pixels of the
    // surface, at the device's finer steps.
    const QPoint pixel(static_cast<int>(std::floor(exact.x() * ratio_)),
                       static_cast<int>(std::floor(exact.y() * ratio_)));
    const int size = deviceSize_;
    const int width = std::min(devicePixels(std::min(lineWidth_, 16)), MaxDotWidth);
    const int reach = width / 2 + 1;
    if (pixel.x() < -reach || pixel.y() < -reach || pixel.x() > size + reach
        || pixel.y() > size + reach)
        return;
    // Dots are set pixel by pixel: exact, and far cheaper than a painter call per point.
    const QRgb rgb = colour.rgb() | 0xFF000000u;
    const DotShape& shape = dotShape(width);
    const int left = pixel.x() - (width - 1) / 2;
    const int top = pixel.y() - (width - 1) / 2;
    bool changed = false;
    auto dot = [&](QImage& image) {
        std::unique_ptr<QPainter>& painter = (&image == &stored_) ? storedPainter_ : shownPainter_;
        painter.reset();
        for (int row = 0; row < width; ++row) {
            const int y = top + row;
            if (y < 0 || y >= size)
                continue;
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            const int from = std::max(0, left + shape.first[row]);
            const int to = std::min(size - 1, left + shape.last[row]);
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
        scheduleUpdate(toWidgetPixels(QRect(left, top, width, width)));
}

void Surface::drawEndMark(double x, double y, bool filled, const QColor& colour)
{
    const QPointF centre = toPixelF(x, y) * ratio_;
    if (!std::isfinite(centre.x()) || !std::isfinite(centre.y()) || std::abs(centre.x()) > PixelLimit
        || std::abs(centre.y()) > PixelLimit)
        return;
    // Wider than the curve, so that the circle stands out around a thick line too.
    const double radius = devicePixels(3 + std::min(lineWidth_, 16) / 2);
    const int pen = devicePixels(std::max(1, std::min(lineWidth_, 16) / 2));
    const int reach = static_cast<int>(radius) + pen + 2;
    const QRect box = toWidgetPixels(QRect(static_cast<int>(centre.x()) - reach, static_cast<int>(centre.y()) - reach,
                                           2 * reach + 1, 2 * reach + 1));
    drawOnTargets([&](QPainter& painter) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(colour, pen));
        painter.setBrush(filled ? colour : backColor_);
        painter.drawEllipse(centre, radius, radius);
        painter.restore();
    }, box);
}

void Surface::drawLine(double x1, double y1, double x2, double y2, const QColor& colour)
{
    // Ends in device pixels, so that the line steps as finely as the device.
    QPointF a = toPixelF(x1, y1) * ratio_;
    QPointF b = toPixelF(x2, y2) * ratio_;
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
        return;
    const double margin = LineClipMargin * ratio_;
    const double far = deviceSize_ + margin;
    double ax = std::floor(a.x()), ay = std::floor(a.y()), bx = std::floor(b.x()), by = std::floor(b.y());
    const bool wholeInside = ax >= -margin && ay >= -margin && bx >= -margin && by >= -margin
        && ax <= far && ay <= far && bx <= far && by <= far;
    if (!wholeInside) {
        double cx1 = a.x(), cy1 = a.y(), cx2 = b.x(), cy2 = b.y();
        if (!clipSegment(cx1, cy1, cx2, cy2, -margin, far))
            return;
        ax = std::floor(cx1);
        ay = std::floor(cy1);
        bx = std::floor(cx2);
        by = std::floor(cy2);
    }
    const QPen pen = linePen(colour);
    const QLine line(static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx), static_cast<int>(by));
    // Only the line's box is repainted: a study run may draw a line at every sample.
    const int reach = devicePixels(lineWidth_) + 1;
    const QRect box = toWidgetPixels(
        QRect(line.p1(), line.p2()).normalized().adjusted(-reach, -reach, reach, reach));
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

QSizeF Surface::textSize(const QString& text) const
{
    const QFontMetricsF metrics(textFont(), &stored_);
    return {metrics.horizontalAdvance(textInFace(fontName_, text)), metrics.height()};
}

void Surface::printText(const QString& text)
{
    const QFont font = textFont();
    const QFontMetricsF metrics(font, &stored_);
    const std::optional<QPoint> pixel = toPixel(currentX_, currentY_);
    if (pixel && pixel->x() > -2000 && pixel->y() > -2000 && pixel->x() < InnerSize + 2000
        && pixel->y() < InnerSize + 2000) {
        const QString shown = textInFace(fontName_, text);
        const QColor colour = foreColor_;
        if (ratio_ == 1.0) {
            const QPointF baseline(pixel->x(), pixel->y() + metrics.ascent());
            drawOnTargets([&](QPainter& painter) {
                painter.setFont(font);
                painter.setPen(colour);
                painter.drawText(baseline, shown);
            });
        } else {
            // The same text in pixels of the surface, its glyphs rendered at the device's
            // resolution from a device-pixel position.
            const QPointF exact = toPixelF(currentX_, currentY_);
            const QPointF baseline(std::floor(exact.x() * ratio_) / ratio_,
                                   std::floor(exact.y() * ratio_) / ratio_ + metrics.ascent());
            const qreal ratio = ratio_;
            drawOnTargets([&](QPainter& painter) {
                painter.save();
                painter.scale(ratio, ratio);
                painter.setFont(font);
                painter.setPen(colour);
                painter.drawText(baseline, shown);
                painter.restore();
            });
        }
    }
    // Like a printer: the next text starts at the left edge of the following line.
    currentX_ = scaleLeft_;
    currentY_ += metrics.height() * scaleHeight_ / InnerSize;
}

const QImage& Surface::image() const
{
    flush();
    stored_.setDevicePixelRatio(ratio_);
    return stored_;
}

const QImage& Surface::shownImage() const
{
    flush();
    QImage& shown = diverged_ ? shown_ : stored_;
    shown.setDevicePixelRatio(ratio_);
    return shown;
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
    adoptDevicePixelRatio();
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
    adoptDevicePixelRatio();
    updatePending_ = false;
    flush();
    // Only the part asked for: a study repaints a few dots' boxes after every sample.
    const QRect inner = contentsRect();
    const QRect dirty = event->rect() & inner;
    if (!dirty.isEmpty()) {
        QPainter painter(this);
        const QImage& picture = diverged_ ? shown_ : stored_;
        const QRect source = dirty.translated(-inner.topLeft());
        if (ratio_ == 1.0) {
            painter.drawImage(dirty.topLeft(), picture, source);
        } else {
            const QRectF deviceSource(source.x() * ratio_, source.y() * ratio_,
                                      source.width() * ratio_, source.height() * ratio_);
            painter.drawImage(QRectF(dirty), picture, deviceSource);
        }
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
