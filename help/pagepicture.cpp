#include "help/pagepicture.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace zelvora {

PagePicture::PagePicture(const QString& path, QSize frame, QWidget* parent)
    : QWidget(parent), path_(path)
{
    setFixedSize(frame);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PagePicture::render()
{
    // Rounded up: at a ratio such as 1.25 the frame's last row and column of device pixels are
    // only partly inside it, and the widget paints every pixel itself (it is opaque), so an image
    // one pixel short would leave there whatever the screen showed before.
    const qreal ratio = devicePixelRatioF();
    const QSize device(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)));
    rendering_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
    rendering_.setDevicePixelRatio(ratio);
    rendering_.fill(Qt::white);
    // A missing or unreadable page leaves the frame empty rather than failing.
    QSvgRenderer renderer(path_);
    if (renderer.isValid()) {
        QPainter painter(&rendering_);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size())));
    }
}

void PagePicture::paintEvent(QPaintEvent*)
{
    if (rendering_.isNull() || rendering_.devicePixelRatio() != devicePixelRatioF())
        render();
    QPainter painter(this);
    painter.drawImage(0, 0, rendering_);
}

void PagePicture::hideEvent(QHideEvent* event)
{
    rendering_ = QImage();
    QWidget::hideEvent(event);
}

} // namespace zelvora
