#pragma once

#include <QWidget>
#include <optional>

namespace zelvora {

class Surface;

/// A mark laid over a drawing surface without touching its stored picture: a band over an
/// interval of x, or a vertical line at a point with a ring where its ordinate is known.
/// It lets the mouse through and is removed by clear().
class GraphOverlay : public QWidget {
public:
    explicit GraphOverlay(Surface* surface);

    /// Marks the interval [from, to] of x (a point when they are equal) and, for a point,
    /// the ordinate y where it is known.
    void mark(double from, double to, std::optional<double> y = std::nullopt);
    /// Removes the mark.
    void clear();

    bool marked() const { return marked_; }
    /// The colour of the mark, a colour of its own among the graph's.
    static QColor colour();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    Surface* surface_;
    bool marked_ = false;
    double from_ = 0;
    double to_ = 0;
    std::optional<double> y_;
};

} // namespace zelvora
