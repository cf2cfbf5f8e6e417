#pragma once

#include <QLabel>

namespace zelvora {

class Surface;

/// A small 16 x 16 picture lying on a drawing surface, placed by its top-left corner in
/// the surface's current units. It is a child widget, never part of the stored image.
class Marker : public QLabel {
public:
    enum class Shape {
        Disc,       ///< red filled disc 8 pixels across, rows and columns 4 to 11
        ArrowRight, ///< black ">" with its vertex at column 4, row 4
        ArrowUp     ///< black "^" with its vertex at column 4, row 0
    };

    /// Side of the picture in pixels.
    static constexpr int Size = 16;

    /// A hidden marker of the given shape on the surface.
    Marker(Surface* surface, Shape shape);

    /// Places the top-left corner at (x, y) in the surface's units; a position that cannot
    /// be represented in pixels leaves the marker where it is. Returns whether it moved there.
    bool moveTo(double x, double y);
    /// Last position given to a successful moveTo(), in the surface's units.
    double left() const { return left_; }
    double top() const { return top_; }

    /// The picture the marker shows, drawn for a screen of the given device pixel ratio
    /// (16 x 16 pixels of the surface, 16 r x 16 r device pixels).
    static QPixmap picture(Shape shape, qreal ratio = 1.0);

protected:
    bool event(QEvent* event) override;

private:
    Surface* surface_;
    Shape shape_;
    double left_ = 0;
    double top_ = 0;
};

} // namespace zelvora
