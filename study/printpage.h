#pragma once

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <vector>

class QPaintDevice;

namespace zelvora {

/// One line of a printed page's key: a sample of a colour and what it stands for.
struct KeyLine {
    QColor colour;
    QString text;
};

/// What a printed page shows: above the drawing, the graphs' expressions (each beside a
/// sample of its colour) and the window; below it, what each colour of the marks means, so
/// that marks printed in shades of grey can still be told apart.
struct PrintedPage {
    QImage drawing;               ///< the drawing area as the screen shows it
    std::vector<KeyLine> graphs;  ///< "y = ..." in the colour of each graph drawn
    QString window;               ///< the x and y ranges of the drawing
    std::vector<KeyLine> marks;   ///< the colours of the study marks on the drawing
};

/// The orientation of an A4 sheet on which the page's drawing comes out largest.
QPageLayout::Orientation bestOrientation(const PrintedPage& page);

/// Paints the page on `device` (a printer, a PDF, an image), laid out for the device's size
/// and resolution; false when the device cannot be painted on.
bool paintPage(QPaintDevice& device, const PrintedPage& page);

} // namespace zelvora
