#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

namespace zelvora {

/// A drawing surface with a stored picture, a persistent mode and a user scale.
///
/// Everything drawn while the surface is persistent goes into its stored image (and is
/// shown); what is drawn while it is not persistent is shown only. Coordinates are in
/// the surface's scale: pixels of the inner area by default, or user units after
/// setUserScale() (y may grow upwards).
///
/// Pixels of the inner area are the screen's logical pixels (629 across). The stored image
/// holds device pixels: on a screen with a device pixel ratio r it is 629 r across and
/// tagged with r, so that the drawing is as sharp as the screen while its geometry stays
/// that of the 629-pixel surface.
class Surface : public QFrame {
    Q_OBJECT
public:
    enum class LineStyle { Solid, Dotted, Dashed };
    enum class FillStyle { Solid, Transparent };

    /// Border width of the sunken frame on each side, in pixels.
    static constexpr int Border = 2;
    /// Inner side of the square surface, in pixels (633 outside).
    static constexpr int InnerSize = 629;

    /// A white, persistent surface measuring in pixels, 633 x 633 with a sunken border.
    explicit Surface(QWidget* parent = nullptr);
    ~Surface() override;

    /// Switches the persistent mode; drawing made while off is shown but never stored.
    void setPersistent(bool on);
    bool persistent() const { return persistent_; }

    /// Sets the background colour and clears the surface to it.
    void setBackColor(const QColor& colour);
    QColor backColor() const { return backColor_; }
    /// Erases all drawing, stored and shown, to the background colour, whatever the mode.
    void clear();

    /// Measures in pixels of the inner area again (no user scale, y downwards).
    void setPixelScale();
    /// Sets the user scale so that (left, top) is the top-left corner and
    /// (right, bottom) the bottom-right corner of the inner area.
    void setUserScale(double left, double top, double right, double bottom);
    /// True while a user scale is set (false after construction and setPixelScale()).
    bool hasUserScale() const { return userScale_; }
    double scaleLeft() const { return scaleLeft_; }
    double scaleTop() const { return scaleTop_; }
    /// Width of the inner area in the current units (negative when x grows leftwards).
    double scaleWidth() const { return scaleWidth_; }
    /// Height of the inner area in the current units (negative when y grows upwards).
    double scaleHeight() const { return scaleHeight_; }
    /// Inner width and height in pixels.
    int innerWidth() const { return InnerSize; }
    int innerHeight() const { return InnerSize; }

    /// Line width in pixels (at least 1); also the diameter of plotted points.
    void setLineWidth(int pixels);
    int lineWidth() const { return lineWidth_; }
    void setLineStyle(LineStyle style);
    LineStyle lineStyle() const { return lineStyle_; }
    void setFillStyle(FillStyle style) { fillStyle_ = style; }
    FillStyle fillStyle() const { return fillStyle_; }
    /// Drawing colour of lines, points and text without a colour of their own (black at start).
    void setForeColor(const QColor& colour) { foreColor_ = colour; }
    QColor foreColor() const { return foreColor_; }

    /// Plots a filled dot as wide as the line width, centred on (x, y).
    void plotPoint(double x, double y, const QColor& colour);
    void plotPoint(double x, double y) { plotPoint(x, y, foreColor_); }
    /// Draws the mark of a branch's end centred on (x, y): a dot filled with the colour where the
    /// end belongs to the graph, or a circle in the colour around the background colour where it
    /// does not (covering the curve's own dots there).
    void drawEndMark(double x, double y, bool filled, const QColor& colour);
    /// Draws a straight line in the current width and style.
    void drawLine(double x1, double y1, double x2, double y2, const QColor& colour);
    void drawLine(double x1, double y1, double x2, double y2) { drawLine(x1, y1, x2, y2, foreColor_); }

    /// Position of the next text's top-left corner, in the current units.
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    /// Text typeface as named by the program ("MS Sans Serif", "MS Serif", "symbol", ...).
    void setFontName(const QString& name);
    QString fontName() const { return fontName_; }
    void setFontSize(qreal points);
    qreal fontSize() const { return fontSize_; }
    void setFontBold(bool bold);
    bool fontBold() const { return fontBold_; }
    /// Writes text at the current position, in the drawing colour, without a background box;
    /// then moves the position to the start of the next line, as a printer would.
    void printText(const QString& text);
    /// The size in pixels that printText would give the text in the current face and size.
    QSizeF textSize(const QString& text) const;

    /// The stored picture of the inner area: 629 x 629 pixels at a device pixel ratio of 1,
    /// 629 r x 629 r device pixels (tagged with r) at a ratio r.
    const QImage& image() const;
    /// What the surface shows: the stored picture plus drawing made while not persistent.
    const QImage& shownImage() const;

    /// Pixel (inner-area, 0-based) under the point (x, y); nothing when it is not finite
    /// or too far away to be represented.
    std::optional<QPoint> toPixel(double x, double y) const;
    /// The point in the current units at a pixel position of the inner area.
    QPointF toUser(const QPointF& pixel) const;

    /// The mouse pointer shown over the surface.
    void setPointer(Qt::CursorShape shape);
    Qt::CursorShape pointer() const { return cursor().shape(); }

    /// Called with the pointer's position in the current units (single precision) at every
    /// mouse move over the surface.
    void setMouseMoveHandler(std::function<void(float x, float y)> handler);

    /// Ends pending drawing so that image() and the screen are up to date.
    void flush() const;

    /// Device pixels per pixel of the inner area in the stored image.
    qreal devicePixelRatio() const { return ratio_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPainter& painterFor(QImage& image) const;
    template <class Draw>
    void forEachTarget(Draw&& draw);
    void adoptDevicePixelRatio();
    /// A width in pixels of the surface as a whole number of device pixels (at least 1).
    int devicePixels(int pixels) const;
    QRect toWidgetPixels(const QRect& deviceArea) const;
    void drawOnTargets(const std::function<void(QPainter&)>& draw, const QRect& area = QRect());
    QPointF toPixelF(double x, double y) const;
    QPen linePen(const QColor& colour) const;
    QFont textFont() const;
    void scheduleUpdate();
    void scheduleUpdate(const QRect& area);

    // Both images are kept untagged (ratio 1) while painters draw on them in device pixels;
    // image() and shownImage() tag them with ratio_ when they are handed out.
    mutable QImage stored_;
    mutable QImage shown_;
    // False while the screen shows exactly the stored image; shown_ is then not kept up to date.
    bool diverged_ = false;
    mutable std::unique_ptr<QPainter> storedPainter_;
    mutable std::unique_ptr<QPainter> shownPainter_;
    bool updatePending_ = false;
    qreal ratio_ = 1.0;
    int deviceSize_ = InnerSize;

    bool persistent_ = true;
    QColor backColor_ = Qt::white;
    QColor foreColor_ = Qt::black;
    bool userScale_ = false;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = InnerSize, scaleHeight_ = InnerSize;
    int lineWidth_ = 1;
    LineStyle lineStyle_ = LineStyle::Solid;
    FillStyle fillStyle_ = FillStyle::Solid;
    double currentX_ = 0, currentY_ = 0;
    QString fontName_ = QStringLiteral("MS Sans Serif");
    qreal fontSize_ = 8.25;
    bool fontBold_ = false;
    std::function<void(float, float)> mouseMoveHandler_;
};

} // namespace zelvora
