#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <vector>

namespace zelvora {

/// A graph on the drawing: its expression, colour and thickness.
struct DrawnGraph {
    QString expression;
    QColor colour;
    int width = 1;

    bool operator==(const DrawnGraph&) const = default;
};

/// What the study window holds for the user: the boxes, the choices of the drawing and the
/// graphs drawn on the present axes. The program carries it over when it reopens.
struct StudySession {
    QString expression;
    /// Xmin, Xmax, Ymin, Ymax, PassoX, PassoY.
    std::array<QString, 6> axisBoxes;
    /// GradNumX, MarcaX, GradNumY, MarcaY.
    std::array<bool, 4> axisChecks {true, true, true, true};
    bool radians = false;
    QColor graphColour {0, 0, 255};
    QColor background {255, 255, 255};
    int thickness = 1;
    int speed = 10;
    std::vector<DrawnGraph> graphs;

    bool operator==(const StudySession&) const = default;
};

} // namespace zelvora
