#pragma once

#include "platform/fakeplatform.h"
#include "platform/navigator.h"
#include "study/form1access.h"
#include "study/marker.h"
#include "study/surface.h"

#include <QImage>
#include <QLineEdit>
#include <QPoint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace zelvora::testing {

/// A navigator that only counts, except that quitting closes the study window, as the
/// program's own navigator does.
class FakeNavigator : public Navigator {
public:
    void showStudy() override {}
    void showViewer(Viewer) override {}
    void quit() override
    {
        ++quits;
        if (onQuit)
            onQuit();
    }
    int quits = 0;
    std::function<void()> onQuit;
};

/// One changed pixel of the stored picture.
struct Change {
    QPoint pixel;
    QRgb colour;
};

/// A study window on the fake platform, with a graph drawn, and readers of its picture.
class StudyWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Types the axis boxes and the expression, redraws the axes and plots the graph; the
    /// records of the platform are then cleared.
    void drawGraph(const QString& expression, double xmin = -12, double xmax = 12, double ymin = -12,
                   double ymax = 12);

    /// The stored picture of Picture1.
    QImage picture() const { return ui(form)->Picture1->image(); }
    /// The pixel of Picture1 under a point in user units.
    QPoint pixelOf(double x, double y) const;
    /// The colour of Picture1's stored picture at a point in user units.
    QColor colourAt(double x, double y) const;
    /// Whether the colour appears within `reach` pixels of the point.
    bool colourNear(const QImage& image, double x, double y, const QColor& colour, int reach = 1) const;

    /// Runs `action` when processEvents or sleep has been called `calls` times (once).
    void at(int calls, std::function<void()> action);
    /// The sample numbers (0-based, counted by processEvents calls) at which a beep sounded.
    std::vector<int> beepSamples() const { return beepSamples_; }

    FakePlatform platform;
    FakeNavigator navigator;
    std::unique_ptr<Form1> form;

private:
    void onEvents();

    std::vector<std::pair<int, std::function<void()>>> actions_;
    std::vector<int> beepSamples_;
    int beepsSeen_ = 0;
    int samplesSeen_ = 0;
};

/// The pixels in which two pictures of the same size differ, with their colour in `after`.
std::vector<Change> changes(const QImage& before, const QImage& after);
/// Runs of columns that hold changes, as (first, last) pairs; runs closer than `gap` merge.
std::vector<std::pair<int, int>> columnRuns(const std::vector<Change>& changes, int gap = 3);
/// Palette colours as the stored picture holds them.
inline QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }

} // namespace zelvora::testing
