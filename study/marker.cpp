#include "study/marker.h"

#include "study/surface.h"

#include <QPainter>
#include <QPixmap>

namespace zelvora {

Marker::Marker(Surface* surface, Shape shape)
    : QLabel(surface)
    , surface_(surface)
{
    setFixedSize(Size, Size);
    setPixmap(picture(shape));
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

QPixmap Marker::picture(Shape shape)
{
    QImage image(Size, Size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    switch (shape) {
    case Shape::Disc: {
        // An 8-pixel disc: rows 4 to 11, each row as wide as a circle of radius 4 allows.
        const QRgb red = qRgb(255, 0, 0);
        for (int row = 4; row <= 11; ++row)
            for (int col = 4; col <= 11; ++col) {
                const double dx = col + 0.5 - 8.0;
                const double dy = row + 0.5 - 8.0;
                if (dx * dx + dy * dy <= 17.0)
                    image.setPixel(col, row, red);
            }
        break;
    }
    case Shape::ArrowRight: {
        const QRgb black = qRgb(0, 0, 0);
        for (int i = 0; i <= 4; ++i) {
            image.setPixel(i, i, black);
            image.setPixel(i, 8 - i, black);
        }
        break;
    }
    case Shape::ArrowUp: {
        const QRgb black = qRgb(0, 0, 0);
        for (int i = 0; i <= 4; ++i) {
            image.setPixel(4 - i, i, black);
            image.setPixel(4 + i, i, black);
        }
        break;
    }
    }
    return QPixmap::fromImage(image);
}

} // namespace zelvora
