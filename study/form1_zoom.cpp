// The mouse wheel, dragging and Ctrl+0 on the drawing area. They only write new ranges and
// steps into the axis boxes and run the same commands as the buttons do.
#include "study/form1.h"

#include "study/surface.h"

#include <QDateTime>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace zelvora {

namespace {

// One notch of the wheel changes the ranges by this factor.
constexpr double NotchFactor = 1.25;
// A wheel reports this many eighths of a degree per notch.
constexpr double NotchDelta = 120;
// The boxes are written without an exponent: the wheel stops before numbers this large.
constexpr double LargestBoxValue = 1e12;
// While dragging, the drawing is redrawn at most this often.
constexpr qint64 DragRedrawMilliseconds = 50;
// Graduation steps give at least this many marks per half axis (and so at most 20).
constexpr double FewestMarks = 8;

/// A value for an axis box: a decimal point, no exponent, at most 6 significant digits, and
/// no more decimals than a ten-thousandth of the range's magnitude needs.
QString boxText(double value, double span)
{
    int decimals = std::max(0, 3 - int(std::floor(std::log10(span))));
    if (value != 0)
        decimals = std::min(decimals, std::max(0, 5 - int(std::floor(std::log10(std::abs(value))))));
    decimals = std::min(decimals, 15);
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

/// The graduation step 1, 2 or 5 times a power of ten that gives between 8 and 20 marks on
/// half of an axis of the given length: the largest that still gives 8, so that the numbers
/// along the axis have room. The nice steps grow by at most 2.5, which is 20 / 8.
double graduationStep(double span)
{
    const double half = span / 2;
    const double largest = half / FewestMarks;
    const double power = std::pow(10.0, std::floor(std::log10(largest)));
    double step = power;
    for (double m : {2.0, 5.0, 10.0})
        if (m * power <= largest)
            step = m * power;
    return step;
}

} // namespace

void Form1::showWindow(double xmin, double xmax, double ymin, double ymax)
{
    const double spanX = xmax - xmin;
    const double spanY = ymax - ymin;
    if (!(spanX > 0) || !(spanY > 0) || !std::isfinite(spanX) || !std::isfinite(spanY))
        return;
    for (double v : {xmin, xmax, ymin, ymax})
        if (!(std::abs(v) < LargestBoxValue))
            return;
    const QString boxes[] = {boxText(xmin, spanX), boxText(xmax, spanX), boxText(ymin, spanY), boxText(ymax, spanY)};
    // A window too narrow for six digits would collapse in the boxes: leave it as it is.
    if (boxes[0] == boxes[1] || boxes[2] == boxes[3])
        return;
    const bool graphShown = GraficoDesenhado;
    Xmin->setText(boxes[0]);
    Xmax->setText(boxes[1]);
    Ymin->setText(boxes[2]);
    Ymax->setText(boxes[3]);
    PassoX->setText(boxText(graduationStep(spanX), spanX));
    PassoY->setText(boxText(graduationStep(spanY), spanY));
    DesenharEixos_Click();
    if (graphShown && axesReady && !closing)
        Desenhar_Click();
}

void Form1::zoomAbout(double x, double y, double factor)
{
    if (runsSweeping > 0 || !axesReady || !(factor > 0))
        return;
    showWindow(x - (x - ValorXmin) / factor, x + (ValorXmax - x) / factor, y - (y - ValorYmin) / factor,
               y + (ValorYmax - y) / factor);
}

void Form1::panBy(double dx, double dy)
{
    if (runsSweeping > 0 || !axesReady)
        return;
    showWindow(ValorXmin + dx, ValorXmax + dx, ValorYmin + dy, ValorYmax + dy);
}

void Form1::restoreDefaultWindow()
{
    if (runsSweeping > 0)
        return;
    const bool graphShown = GraficoDesenhado;
    Xmin->setText(QStringLiteral("-12"));
    Xmax->setText(QStringLiteral("12"));
    Ymin->setText(QStringLiteral("-12"));
    Ymax->setText(QStringLiteral("12"));
    PassoX->setText(QStringLiteral("1"));
    PassoY->setText(QStringLiteral("1"));
    DesenharEixos_Click();
    if (graphShown && axesReady && !closing)
        Desenhar_Click();
}

bool Form1::pictureEvent(QEvent* event)
{
    auto inner = [this](const QPointF& position) { return position - QPointF(Picture1->contentsRect().topLeft()); };
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        if (delta == 0 || runsSweeping > 0 || !axesReady)
            return true;
        const QPointF at = Picture1->toUser(inner(wheel->position()));
        zoomAbout(at.x(), at.y(), std::pow(NotchFactor, delta / NotchDelta));
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || runsSweeping > 0 || !axesReady)
            return false;
        dragging_ = true;
        dragFrom_ = dragPending_ = inner(mouse->position());
        lastDragRedraw_ = 0;
        return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!dragging_)
            return false;
        const bool released = event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton;
        if (runsSweeping > 0) {
            dragging_ = !released && dragging_;
            return false;
        }
        dragPending_ = inner(mouse->position());
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if ((released || now - lastDragRedraw_ >= DragRedrawMilliseconds) && dragPending_ != dragFrom_) {
            // The point under the pointer at the press stays under the pointer.
            const QPointF from = Picture1->toUser(dragFrom_);
            const QPointF to = Picture1->toUser(dragPending_);
            dragFrom_ = dragPending_;
            panBy(from.x() - to.x(), from.y() - to.y());
            lastDragRedraw_ = QDateTime::currentMSecsSinceEpoch();
        }
        if (released)
            dragging_ = false;
        // Moves still reach the surface, for the coordinates read-out.
        return event->type() == QEvent::MouseButtonRelease;
    }
    default:
        return false;
    }
}

} // namespace zelvora
