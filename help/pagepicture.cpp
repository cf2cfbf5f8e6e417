#include "help/pagepicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace zelvora {

PagePicture::PagePicture(const QString& path, QSize frame, QWidget* parent)
    : QWidget(parent), path_(path)
{
    setFixedSize(frame);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PagePicture::render()
{
    const qreal ratio = devicePixelRatioF();
    rendering_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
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
