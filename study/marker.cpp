#include "study/marker.h"

#include "study/surface.h"

#include <QEvent>
#include <QPainter>
#include <cmath>
#include <QPixmap>

namespace zelvora {

Marker::Marker(Surface* surface, Shape shape)
    : QLabel(surface)
    , surface_(surface)
    , shape_(shape)
{
    setFixedSize(Size, Size);
    setPixmap(picture(shape, devicePixelRatioF()));
    setAttribute(Qt::WA_TranslucentBackground);
    // The pointer's position is read from the surface even when a marker lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

bool Marker::moveTo(double x, double y)
{
    const std::optional<QPoint> pixel = surface_->toPixel(x, y);
    if (!pixel)
        return false;
    // Keep the widget far inside the window system's coordinate range; beyond the surface
    // nothing of it is seen anyway.
    constexpr int Far = 4000;
    const QPoint inner(std::clamp(pixel->x(), -Far, Far), std::clamp(pixel->y(), -Far, Far));
    const QPoint target = inner + QPoint(Surface::Border, Surface::Border);
    left_ = x;
    top_ = y;
    if (pos() != target)
        move(target);
    return true;
}

bool Marker::event(QEvent* event)
{
    // Shown on a screen of another device pixel ratio: draw the picture again for it.
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal) {
        const qreal ratio = devicePixelRatioF();
        if (pixmap().devicePixelRatio() != ratio)
            setPixmap(picture(shape_, ratio));
    }
    return QLabel::event(event);
}

QPixmap Marker::picture(Shape shape, qreal ratio)
{
    if (ratio <= 0)
        ratio = 1.0;
    // Every device pixel is tested at its centre in pixels of the surface, so that at a ratio
    // of 1 the shapes are exactly their pixel drawings and finer on a finer screen.
    const int side = ratio == 1.0 ? Size : qRound(Size * ratio);
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    auto within = [](double value, double from, double to) { return value >= from && value <= to; };
    auto covered = [&](double u, double v) {
        switch (shape) {
        case Shape::Disc: {
            // An 8-pixel disc: rows and columns 4 to 11, as round as a circle of radius 4 allows.
            const double dx = u - 8.0;
            const double dy = v - 8.0;
            return within(u, 4, 12) && within(v, 4, 12) && dx * dx + dy * dy <= 17.0;
        }
        case Shape::ArrowRight:
            // Two 1-pixel diagonals from the vertex (4, 4) to (0, 0) and to (0, 8).
            return within(u, 0, 5) && ((within(v, 0, 5) && std::abs(u - v) <= 0.5)
                                       || (within(v, 4, 9) && std::abs(u + v - 9.0) <= 0.5));
        case Shape::ArrowUp:
            // Two 1-pixel diagonals from the vertex (4, 0) to (0, 4) and to (8, 4).
            return within(v, 0, 5) && ((within(u, 0, 5) && std::abs(u + v - 5.0) <= 0.5)
                                       || (within(u, 4, 9) && std::abs(u - v - 4.0) <= 0.5));
        }
        return false;
    };
    const QRgb colour = shape == Shape::Disc ? qRgb(255, 0, 0) : qRgb(0, 0, 0);
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col)
            if (covered((col + 0.5) / ratio, (row + 0.5) / ratio))
                image.setPixel(col, row, colour);
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
}

} // namespace zelvora
