/*
 * Fixture code behind the analysis tests: it builds a Form1 on the fake platform, plots a graph
 * through the form's own click handlers and reads back the stored picture. The platform's event
 * hook calls onEvents, which turns new beeps into sample numbers and fires actions queued with
 * at() once the count of processEvents and sleep calls reaches their number. drawGraph clears the
 * records and counters last, so every count starts after the plot. changes and columnRuns compare
 * two pictures pixel by pixel and group the changed columns.
 */
#include "studywindow.h"

#include <QCheckBox>
#include <QScrollBar>
#include <algorithm>
#include <set>

namespace zelvora::testing {

void StudyWindow::SetUp()
{
    form = std::make_unique<Form1>(platform, navigator);
    navigator.onQuit = [this] {
        if (form)
            form->close();
    };
    platform.onEvents = [this] { onEvents(); };
}

void StudyWindow::TearDown()
{
    // The hooks are cleared before the form is destroyed, so no callback that still holds this can
    // reach a form that is being torn down.
    platform.onEvents = nullptr;
    navigator.onQuit = nullptr;
    form.reset();
}

void StudyWindow::drawGraph(const QString& expression, double xmin, double xmax, double ymin, double ymax)
{
    // The 'g' format with 17 digits prints enough digits for the box text to read back as the same
    // double.
    ui(form)->Xmin->setText(QString::number(xmin, 'g', 17));
    ui(form)->Xmax->setText(QString::number(xmax, 'g', 17));
    ui(form)->Ymin->setText(QString::number(ymin, 'g', 17));
    ui(form)->Ymax->setText(QString::number(ymax, 'g', 17));
    // Graduation every tenth of the range keeps the axes readable on any range.
    ui(form)->PassoX->setText(QString::number((xmax - xmin) / 10, 'g', 17));
    ui(form)->PassoY->setText(QString::number((ymax - ymin) / 10, 'g', 17));
    ui(form)->Função1->setText(expression);
    // Records are cleared before drawing so that the message check covers only this plot, and
    // again afterwards so that tests count only what follows the plot.
    platform.clearRecords();
    form->DesenharEixos_Click();
    form->Desenhar_Click();
    ASSERT_TRUE(form->GraficoDesenhado) << expression.toStdString();
    ASSERT_TRUE(platform.messages.empty());
    platform.clearRecords();
    actions_.clear();
    beepSamples_.clear();
    beepsSeen_ = 0;
    samplesSeen_ = 0;
}

QPoint StudyWindow::pixelOf(double x, double y) const
{
    const std::optional<QPoint> p = ui(form)->Picture1->toPixel(x, y);
    // The point (-1, -1) lies outside any image, so in colourAt the valid() check turns an
    // unmapped point into an invalid QColor.
    return p ? *p : QPoint(-1, -1);
}

QColor StudyWindow::colourAt(double x, double y) const
{
    const QImage image = picture();
    const QPoint p = pixelOf(x, y);
    return image.valid(p) ? QColor(image.pixel(p)) : QColor();
}

bool StudyWindow::colourNear(const QImage& image, double x, double y, const QColor& colour, int reach) const
{
    const QPoint p = pixelOf(x, y);
    // Scans a square of (2*reach+1)^2 pixels, which is 9 pixels for the default reach of 1; pixels
    // outside the image are skipped.
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.valid(q) && QColor(image.pixel(q)) == colour)
                return true;
        }
    return false;
}

void StudyWindow::at(int calls, std::function<void()> action)
{
    actions_.emplace_back(calls, std::move(action));
}

void StudyWindow::onEvents()
{
    // Sleeps count as calls too, so a queued action can also fire during a sweep that sleeps
    // instead of processing events.
    const int calls = platform.processEventsCalls + static_cast<int>(platform.sleeps.size());
    if (platform.beeps != beepsSeen_) {
        // Each new beep is stamped with its 0-based sample: a beep first seen after 5
        // processEvents calls is recorded as 4.
        for (int i = beepsSeen_; i < platform.beeps; ++i)
            beepSamples_.push_back(platform.processEventsCalls - 1);
        beepsSeen_ = platform.beeps;
    }
    // Actions may call back into the platform; each runs once, taken out before it runs.
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        if (it->first == calls) {
            std::function<void()> action = std::move(it->second);
            // erase invalidates the iterator, so the loop must end right after it; only the first
            // action queued for this count runs in a single callback.
            actions_.erase(it);
            action();
            return;
        }
    }
}

std::vector<Change> changes(const QImage& before, const QImage& after)
{
    std::vector<Change> found;
    // The size comes from after, so before must be at least as large.
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                found.push_back({QPoint(x, y), after.pixel(x, y)});
    return found;
}

std::vector<std::pair<int, int>> columnRuns(const std::vector<Change>& changes, int gap)
{
    // The set sorts the columns and drops duplicates before the runs are built.
    std::set<int> columns;
    for (const Change& c : changes)
        columns.insert(c.pixel.x());
    std::vector<std::pair<int, int>> runs;
    for (int column : columns) {
        // Columns merge when they are at most gap apart: with a gap of 3, columns 10, 13 and 20
        // give (10, 13) and (20, 20). An empty list of changes gives no runs.
        if (!runs.empty() && column - runs.back().second <= gap)
            runs.back().second = column;
        else
            runs.emplace_back(column, column);
    }
    return runs;
}

} // namespace zelvora::testing
