#pragma once

#include "study/analysis/answer.h"
#include "study/form1.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

class QRadioButton;

namespace zelvora {

class PiecewiseEquation;
class Platform;

/// Unselects a study option without running its handler, even when it is the checked
/// button of an exclusive group (which Qt would otherwise refuse to uncheck).
void unselectOption(QRadioButton* option);

/// One study run on the study window: the refusals, the set-up, the sweep with its marker,
/// pause and event processing, and the end of the run. The studies give the rest: their
/// step, their evaluations, their test and their marks.
///
/// A run processes window events after every sample, so anything, including closing the
/// window, can happen in between. The run keeps a guarded pointer to the window and stops
/// at once, without touching it again, when the window has gone or started closing.
class StudyRun {
public:
    /// Wording of the first refusal.
    enum class EmptyWording {
        NoFunction,   ///< "Não existe função."
        NoExpression, ///< "Não há expressão analítica da função."
    };

    /// The most samples a sweep from the axis takes, whatever its window and step: four times
    /// an ordinary sweep, more than what the drawing area can show at the window's step.
    static constexpr int MaxSamples = 200000;

    explicit StudyRun(Form1& form);
    ~StudyRun();
    StudyRun(const StudyRun&) = delete;
    StudyRun& operator=(const StudyRun&) = delete;

    /// The two refusal checks; false when the run is refused (the option is then unselected
    /// and, where focusAfterEmpty says so, the focus given to Função1 after the first one).
    bool admit(QRadioButton* option, EmptyWording wording, bool focusAfterEmpty);

    /// The set-up of an ordinary run: wait cursor over Picture1, marker(s) shown, the marker
    /// offset w, the step (ValorXmax - ValorXmin) / divisor and the interpreter.
    void setUp(double stepDivisor, int markers = 1);
    /// Shows the first `markers` markers (pieces of the set-up, for runs that order them otherwise).
    void showMarkers(int markers);
    /// Reads the marker offset w and computes the step for the divisor.
    void measure(double stepDivisor);
    /// Creates the interpreter on the current text of Função1.
    void loadFunction();
    /// Gives the run's interpreter (created on first use) another expression text.
    void load(const QString& text);

    /// Sweeps x from `from` by the run's step while x <= ValorXmax: `sample(x)`, the pause of
    /// the speed bar, then `afterPause(x)`. The bounds are fixed when the sweep begins; the
    /// sweep also ends when adding the step no longer moves x. Returns false when the window
    /// went away during the sweep: the caller must then return at once without touching it.
    template <class Sample, class AfterPause>
    bool sweep(double from, Sample&& sample, AfterPause&& afterPause);
    template <class Sample>
    bool sweep(double from, Sample&& sample)
    {
        return sweep(from, std::forward<Sample>(sample), [](double) {});
    }

    /// Sweeps x from 0 by the run's step towards the edge of the range on the step's side
    /// (while x <= ValorXmax, or x >= ValorXmin with a negative step): `sample(x)`, then
    /// `pace(x)`, which returns false when the window went away. Such a sweep may start far
    /// from the window, so samples that could show nothing on Picture1 (neither the point at
    /// x nor, when `mirrored`, the one at -x, nor a marker placed there) are skipped: the sweep
    /// jumps by whole steps to the next one that can. It takes at most MaxSamples samples.
    template <class Sample, class Pace>
    bool sweepFromAxis(bool mirrored, Sample&& sample, Pace&& pace);

    /// The value of the function at a through the run's interpreter; nothing when it raises an error.
    std::optional<double> f(double a);
    /// f(x) with marker `index` moved to left x - w, top f(x) + w when it was obtained.
    std::optional<double> follow(double x, int index = 0);
    /// Moves a marker to a position in Picture1's units, unless it cannot be represented.
    void placeMarker(int index, double left, double top);

    /// Plots a point on Picture1, unless it lies outside the single-precision range.
    void plot(double x, double y, const QColor& colour);
    /// Draws a line on Picture1, unless an end lies outside the single-precision range.
    void line(double x1, double y1, double x2, double y2, const QColor& colour);
    /// The pair mark: line width from HScroll2, (x, v) in the curve colour, (x, 0) in the axis
    /// colour, a beep where x * 1000 rounded is a multiple of the modulus.
    void pairMark(double x, double v, const QColor& curve, const QColor& axis, int beepModulus);
    /// The system beep, through the platform.
    void beep();

    /// Notes a sample the run marked (its abscissa and the ordinate marked), from which the
    /// answer told to assistive technologies is made.
    void record(double x, double y) { marks_.emplace_back(x, y); }
    /// The samples recorded so far, in sweep order.
    const MarkedSamples& marks() const { return marks_; }
    /// Gives the answer to the window for assistive technologies, unless the window went away.
    void announce(const QString& text, AnswerFindings found = {});

    /// The ordinary end: interpreter released, markers hidden, default pointer, line width 1.
    void finish();

    /// The set-up of the asymptote runs: the first `markers` markers shown, dotted lines,
    /// the persistent mode of Picture1 off (what other commands draw meanwhile is shown but
    /// not kept; the runs switch it on for their own lines), the wait cursor over `busy`
    /// (Picture1 or the whole window).
    void setUpAsymptotes(QWidget* busy, int markers);
    /// The end of the asymptote runs: interpreter released, Image1(0) hidden, solid lines,
    /// the persistent mode on, the default pointer over the widget of the set-up. The line
    /// width is left as it is.
    void finishAsymptotes();
    /// Releases the run's interpreter.
    void release();

    /// The window's controls, for the studies' own steps.
    Form1Controls& controls() { return *form_; }
    /// Whether the window is still there and not closing.
    bool alive() const { return !form_.isNull() && !form_->closing; }
    /// The marker offset w, a horizontal length in user units.
    float markerOffset() const { return w_; }
    /// The sampling step h.
    double step() const { return h_; }
    /// Replaces the step (a negative step sweeps leftwards).
    void setStep(double h) { h_ = h; }

    /// Sleeps the speed bar's pause, then processes events; false when the window went away.
    bool pause();
    /// Processes pending events, and keeps processing them while the mouse holds the slider
    /// of the speed bar; false when the window went away.
    bool processEvents();

private:
    std::optional<double> nextVisible(double x, bool mirrored) const;

    QPointer<Form1> form_;
    QPointer<QRadioButton> option_;
    QString expression_; ///< the text of Função1 when the run was admitted
    Platform& platform_;
    std::unique_ptr<PiecewiseEquation> function_;
    bool functionBroken_ = false;
    int markers_ = 1;
    float w_ = 0;
    double h_ = 0;
    QPointer<QWidget> busy_;
    MarkedSamples marks_;
};

template <class Sample, class AfterPause>
bool StudyRun::sweep(double from, Sample&& sample, AfterPause&& afterPause)
{
    const double h = h_;
    const double limit = form_->ValorXmax;
    for (double x = from; x <= limit;) {
        sample(x);
        if (!pause())
            return false;
        afterPause(x);
        // A step below half the spacing of doubles at x would leave x where it is for ever.
        const double next = x + h;
        if (!(next > x))
            break;
        x = next;
    }
    return true;
}

template <class Sample, class Pace>
bool StudyRun::sweepFromAxis(bool mirrored, Sample&& sample, Pace&& pace)
{
    const bool descending = h_ < 0;
    const double h = h_;
    const double limit = descending ? form_->ValorXmin : form_->ValorXmax;
    int samples = 0;
    for (double x = 0.0; descending ? x >= limit : x <= limit;) {
        // The window may have been rescaled while events were processed, so what can be seen
        // is asked anew at every sample.
        const std::optional<double> seen = nextVisible(x, mirrored);
        if (!seen)
            break;
        if (*seen != x) {
            x = *seen;
            continue;
        }
        if (++samples > MaxSamples)
            break;
        sample(x);
        if (!pace(x))
            return false;
        const double next = x + h;
        if (descending ? !(next < x) : !(next > x))
            break;
        x = next;
    }
    return true;
}

} // namespace zelvora
