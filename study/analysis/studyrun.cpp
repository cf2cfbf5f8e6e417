#include "study/analysis/studyrun.h"

#include "interpreter/piecewise.h"
#include "platform/platform.h"
#include "study/analysis/runrules.h"
#include "study/marker.h"
#include "study/surface.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <cmath>
#include <cmath>
#include <utility>

namespace zelvora {

namespace {

// How long one turn of the wait lasts while the mouse holds the speed bar's slider.
constexpr int SliderHoldSleep = 10;
// How far outside the surface, in its pixels besides the marker offset, a sample can still
// show something: half of the widest dot, or the 16-pixel marker picture, and a pixel of
// rounding.
constexpr double VisibleMarginPixels = 24;

} // namespace

void unselectOption(QRadioButton* option)
{
    if (!option || !option->isChecked())
        return;
    // Qt refuses to uncheck the checked button of an exclusive group, so the exclusivity is
    // lifted for the moment. The handlers run on becoming selected only, so nothing runs here.
    if (QButtonGroup* group = option->group()) {
        const bool exclusive = group->exclusive();
        group->setExclusive(false);
        option->setChecked(false);
        group->setExclusive(exclusive);
    } else {
        const bool autoExclusive = option->autoExclusive();
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(autoExclusive);
    }
}

StudyRun::StudyRun(Form1& form)
    : form_(&form)
    , platform_(form.platform())
{
    ++form.runsSweeping;
}

StudyRun::~StudyRun()
{
    if (form_)
        --form_->runsSweeping;
}

void StudyRun::announce(const QString& text, AnswerFindings found)
{
    if (!alive())
        return;
    form_->announceAnswer(text);
    form_->keepAnswer({option_ ? option_->objectName() : QString(), expression_, form_->ValorXmin, form_->ValorXmax,
                       text, marks_, h_, 3 * std::abs(form_->PixelX), std::move(found)});
}

bool StudyRun::admit(QRadioButton* option, EmptyWording wording, bool focusAfterEmpty)
{
    Form1& window = *form_;
    option_ = option;
    const QString title = QStringLiteral("Zelvora");
    if (window.Função1->text().isEmpty()) {
        const QString text = wording == EmptyWording::NoFunction
            ? QStringLiteral("Não existe função.")
            : QStringLiteral("Não há expressão analítica da função.");
        platform_.messageBox(&window, title, text, MessageIcon::Information);
        if (!alive())
            return false;
        unselectOption(option);
        if (focusAfterEmpty)
            window.Função1->setFocus();
        return false;
    }
    if (!window.GraficoDesenhado) {
        platform_.messageBox(&window, title, QStringLiteral("Deve desenhar primeiro o gráfico da função."),
                             MessageIcon::Information);
        if (!alive())
            return false;
        unselectOption(option);
        return false;
    }
    expression_ = window.Função1->text();
    return true;
}

void StudyRun::setUp(double stepDivisor, int markers)
{
    form_->Picture1->setPointer(Qt::WaitCursor);
    showMarkers(markers);
    measure(stepDivisor);
    loadFunction();
}

void StudyRun::showMarkers(int markers)
{
    markers_ = markers;
    for (int i = 0; i < markers; ++i)
        form_->Image1[i]->show();
}

void StudyRun::measure(double stepDivisor)
{
    w_ = static_cast<float>(form_->Picture1->scaleWidth() / 90.0);
    h_ = (form_->ValorXmax - form_->ValorXmin) / stepDivisor;
}

void StudyRun::loadFunction()
{
    load(form_->Função1->text());
}

void StudyRun::load(const QString& text)
{
    if (!function_)
        function_ = std::make_unique<PiecewiseEquation>();
    functionBroken_ = false;
    try {
        function_->Equation(text.toStdString());
    } catch (const std::exception&) {
        // A text that cannot be taken gives a run without marks, like any failed evaluation.
        functionBroken_ = true;
    }
}

void StudyRun::release()
{
    function_.reset();
}

std::optional<double> StudyRun::f(double a)
{
    if (!function_ || functionBroken_)
        return std::nullopt;
    try {
        function_->Var("x", a);
        function_->Solve();
        return function_->Solution();
    } catch (const std::exception&) {
        // Errors during a run are never reported: the sample just gets no mark.
        return std::nullopt;
    }
}

std::optional<double> StudyRun::follow(double x, int index)
{
    const std::optional<double> y = f(x);
    if (y)
        placeMarker(index, x - w_, *y + w_);
    return y;
}

void StudyRun::placeMarker(int index, double left, double top)
{
    const std::optional<float> l = single(left);
    const std::optional<float> t = single(top);
    if (l && t)
        form_->Image1[index]->moveTo(*l, *t);
}

void StudyRun::plot(double x, double y, const QColor& colour)
{
    const std::optional<float> sx = single(x);
    const std::optional<float> sy = single(y);
    if (sx && sy)
        form_->Picture1->plotPoint(*sx, *sy, colour);
}

void StudyRun::line(double x1, double y1, double x2, double y2, const QColor& colour)
{
    const std::optional<float> a = single(x1);
    const std::optional<float> b = single(y1);
    const std::optional<float> c = single(x2);
    const std::optional<float> d = single(y2);
    if (a && b && c && d)
        form_->Picture1->drawLine(*a, *b, *c, *d, colour);
}

void StudyRun::pairMark(double x, double v, const QColor& curve, const QColor& axis, int beepModulus)
{
    form_->Picture1->setLineWidth(form_->HScroll2->value());
    plot(x, v, curve);
    plot(x, 0, axis);
    record(x, v);
    if (beepsAt(x, beepModulus))
        beep();
}

void StudyRun::beep()
{
    platform_.beep();
}

void StudyRun::finish()
{
    release();
    for (int i = 0; i < markers_; ++i)
        form_->Image1[i]->hide();
    form_->Picture1->setPointer(Qt::ArrowCursor);
    form_->Picture1->setLineWidth(1);
}

bool StudyRun::pause()
{
    const int milliseconds = pauseMilliseconds(form_->HScroll1->value());
    if (milliseconds > 0) {
        platform_.sleep(milliseconds);
        if (!alive())
            return false;
    }
    return processEvents();
}

bool StudyRun::processEvents()
{
    platform_.processEvents();
    if (!alive())
        return false;
    // The platform does not hold the run while the slider is dragged, so the run holds
    // itself, as the label under the speed bar promises.
    while (form_->HScroll1->isSliderDown()) {
        platform_.sleep(SliderHoldSleep);
        if (!alive())
            return false;
        platform_.processEvents();
        if (!alive())
            return false;
    }
    return true;
}

std::optional<double> StudyRun::nextVisible(double x, bool mirrored) const
{
    const Surface& picture = *form_->Picture1;
    double left = picture.scaleLeft();
    double right = left + picture.scaleWidth();
    if (right < left)
        std::swap(left, right);
    // Beyond the surface's edges, a dot (at most 16 pixels wide) or a marker picture whose
    // left edge lies w to the left of the sample can still reach into it.
    const double pixel = std::abs(picture.scaleWidth()) / picture.innerWidth();
    const double margin = std::abs(static_cast<double>(w_)) + VisibleMarginPixels * pixel;
    struct Span {
        double from, to;
    };
    Span spans[2] = {{left - margin, right + margin}, {-right - margin, -left + margin}};
    const int count = mirrored ? 2 : 1;
    const double h = h_;
    // The nearest edge of a span still ahead of x, in the direction of the sweep.
    std::optional<double> ahead;
    for (int i = 0; i < count; ++i) {
        const Span& span = spans[i];
        if (!(span.from <= span.to))
            continue;
        if (x >= span.from && x <= span.to)
            return x;
        if (h > 0 && x < span.from && (!ahead || span.from < *ahead))
            ahead = span.from;
        if (h < 0 && x > span.to && (!ahead || span.to > *ahead))
            ahead = span.to;
    }
    if (!ahead)
        return std::nullopt;
    // Whole steps, so that the samples taken lie where the sweep would have reached them
    // by adding the step (to within the rounding of the sums).
    const double steps = std::ceil((*ahead - x) / h);
    const double jumped = x + steps * h;
    if (!std::isfinite(jumped) || jumped == x)
        return x;
    return jumped;
}

void StudyRun::setUpAsymptotes(QWidget* busy, int markers)
{
    showMarkers(markers);
    form_->Picture1->setLineStyle(Surface::LineStyle::Dotted);
    form_->Picture1->setPersistent(false);
    busy_ = busy;
    busy->setCursor(Qt::WaitCursor);
}

void StudyRun::finishAsymptotes()
{
    release();
    form_->Image1[0]->hide();
    form_->Picture1->setLineStyle(Surface::LineStyle::Solid);
    form_->Picture1->setPersistent(true);
    if (busy_ == form_->Picture1)
        form_->Picture1->setPointer(Qt::ArrowCursor);
    else if (busy_)
        busy_->unsetCursor();
}

} // namespace zelvora
