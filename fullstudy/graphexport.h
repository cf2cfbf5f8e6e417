#pragma once

// The drawing as the exam wants it reproduced: the picture of the study window's drawing with
// the points the student ticked marked and labelled with their coordinates to the hundredths,
// each label placed where it covers neither another label nor the curve when it can.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace zelvora::fullstudy {

/// A point to mark, at its place in the picture (pixels of the drawing), with its label.
struct TickedPoint {
    QPointF pixel;
    QString label; ///< "(-1; 2)"
};

/// Where the labels go: one rectangle (in pixels of the picture) per point, beside it, chosen
/// among places around it for the least ink of the picture covered, no overlap with labels
/// already placed or with the other points, and inside the picture.
std::vector<QRectF> placeLabels(const QImage& picture, const std::vector<TickedPoint>& points,
                                const std::vector<QSizeF>& sizes);

/// Paints the picture at its size in pixels with the points and their labels.
void paintGraph(QPainter& painter, const QImage& picture, const std::vector<TickedPoint>& points);

/// The formats the export writes, by the file's extension.
enum class GraphFormat { Png, Svg, Pdf };
/// The format of a file name by its extension (case ignored); nothing for another one.
bool graphFormatOf(const QString& fileName, GraphFormat& format);

/// Writes the labelled drawing to the file in the format of its extension; false when the
/// file could not be written (a file that existed is then left as it was).
bool exportGraph(const QString& fileName, const QImage& picture, const std::vector<TickedPoint>& points,
                 const QString& title);

} // namespace zelvora::fullstudy
