/*
 * Draws an orange mark over a Surface's drawing: either a shaded band for an interval on x, or a
 * dashed vertical line at a single x with an optional ring at a y. The overlay is a transparent
 * child of the surface that lets mouse events through and takes no focus. It follows the surface's
 * size through an event filter. mark() stores what to draw and shows the overlay, clear() hides
 * it, and paintEvent turns the stored values into pixels with the surface's toPixel.
 */
#include "fullstudy/graphoverlay.h"

#include "study/surface.h"

#include <QEvent>
#include <QPainter>

namespace zelvora {

GraphOverlay::GraphOverlay(Surface* surface)
    : QWidget(surface), surface_(surface)
{
    setObjectName(QStringLiteral("marcaDoEstudo"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // The filter refits the overlay whenever the surface resizes, so the mark stays aligned with
    // the drawing.
    surface->installEventFilter(this);
    fit();
    hide();
}

QColor GraphOverlay::colour()
{
    // Orange: none of the palette colours the studies mark with, nor the default graph's blue.
    return QColor(255, 140, 0);
}

void GraphOverlay::fit()
{
    setGeometry(surface_->contentsRect());
}

bool GraphOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == surface_ && event->type() == QEvent::Resize)
        fit();
    return QWidget::eventFilter(watched, event);
}

void GraphOverlay::mark(double from, double to, std::optional<double> y)
{
    marked_ = true;
    from_ = from;
    to_ = to;
    y_ = y;
    fit();
    show();
    // Raised so the mark is drawn above any sibling widgets on the surface.
    raise();
    update();
}

void GraphOverlay::clear()
{
    marked_ = false;
    hide();
}

void GraphOverlay::paintEvent(QPaintEvent*)
{
    if (!marked_)
        return;
    const std::optional<QPoint> a = surface_->toPixel(from_, 0);
    const std::optional<QPoint> b = surface_->toPixel(to_, 0);
    // If toPixel gives no pixel for either end, nothing is drawn.
    if (!a || !b)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = colour();
    // Equal ends mark a single abscissa rather than a band.
    if (from_ == to_) {
        painter.setPen(QPen(ink, 2, Qt::DashLine));
        painter.drawLine(QPointF(a->x() + 0.5, 0), QPointF(a->x() + 0.5, height()));
        if (y_) {
            if (const std::optional<QPoint> p = surface_->toPixel(from_, *y_)) {
                painter.setPen(QPen(ink, 3));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(QPointF(p->x() + 0.5, p->y() + 0.5), 7, 7);
            }
        }
        return;
    }
    // Ends off screen are clamped to just outside the widget; for example, pixels -50 and 30 at
    // width 400 give a band from -1 to 30, 32 pixels wide.
    const int left = std::clamp(std::min(a->x(), b->x()), -1, width());
    const int right = std::clamp(std::max(a->x(), b->x()), -1, width());
    QColor band = ink;
    band.setAlpha(60);
    painter.fillRect(QRect(left, 0, right - left + 1, height()), band);
    painter.setPen(QPen(ink, 2));
    // The interval itself on the x axis, where the student reads it.
    painter.drawLine(QPointF(left, a->y() + 0.5), QPointF(right, a->y() + 0.5));
}

} // namespace zelvora
