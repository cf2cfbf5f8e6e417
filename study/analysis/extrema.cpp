// Relative maxima and minima, and inflection points: studies that compare each sample with
// neighbours 0.001 away and mark what they find with projections on the axes.
#include "study/analysis/runrules.h"
#include "study/analysis/studyrun.h"
#include "study/marker.h"
#include "study/surface.h"

#include <QRadioButton>

namespace zelvora {

namespace {

// The fixed distance to the neighbours of a sample, in user units, whatever the step.
constexpr double Neighbour = 0.001;

// What tells the maxima run from the minima run.
struct ExtremumStudy {
    QRadioButton* Form1Controls::*option;
    bool focusAfterEmpty;
    bool maximum;
};

void runExtrema(Form1& form, const ExtremumStudy& study)
{
    StudyRun run(form);
    if (!run.admit(run.controls().*study.option, StudyRun::EmptyWording::NoFunction, study.focusAfterEmpty))
        return;
    run.setUp(50000);
    Surface& picture = *run.controls().Picture1;
    const bool stillThere = run.sweep(form.ValorXmin, [&](double x) {
        const std::optional<double> y = run.follow(x);
        if (!y)
            return;
        const std::optional<double> yL = run.f(x - Neighbour);
        if (!yL)
            return;
        const std::optional<double> yR = run.f(x + Neighbour);
        if (!yR)
            return;
        // Strict on both sides, so a flat top or bottom is never marked.
        const bool extremum = study.maximum ? (*yL < *y && *y > *yR) : (*yL > *y && *y < *yR);
        if (!extremum || !(*y < form.ValorYmax) || !(*y > form.ValorYmin))
            return;
        picture.setLineStyle(Surface::LineStyle::Dotted);
        picture.setLineWidth(1);
        const QColor ink = picture.foreColor();
        run.line(0, *y, x, *y, ink);
        if (study.maximum)
            run.line(x, 0, x, *y, ink);
        else
            run.line(x, *y, x, 0, ink);
        picture.setLineWidth(7);
        // The dot goes on the y axis, at the height of the extreme value.
        run.plot(0, *y, study.maximum ? ink : palette::green());
        run.beep();
        run.record(x, *y);
    });
    if (!stillThere)
        return;
    const QString answer = study.maximum
        ? pointsAnswer(run.controls().MáximosRelativos->text(), QStringLiteral("Nenhum máximo relativo encontrado"), run.marks(),
                       run.step(), 3 * std::abs(form.PixelX), true, 3 * std::abs(form.PixelY))
        : pointsAnswer(run.controls().MínimosRelativos->text(), QStringLiteral("Nenhum mínimo relativo encontrado"), run.marks(),
                       run.step(), 3 * std::abs(form.PixelX), true, 3 * std::abs(form.PixelY));
    if (study.maximum) {
        run.finish();
        run.announce(answer);
        return;
    }
    // The minima run ends its own way, and what it leaves behind (the marker at (15, 15), the
    // line width, a dashed style and a transparent fill) is what the next command finds.
    run.release();
    run.placeMarker(0, 15, 15);
    picture.setPointer(Qt::ArrowCursor);
    picture.setFillStyle(Surface::FillStyle::Transparent);
    picture.setLineStyle(Surface::LineStyle::Dashed);
    run.announce(answer);
}

} // namespace

void Form1::MáximosRelativos_Click()
{
    runExtrema(*this, {&Form1Controls::MáximosRelativos, true, true});
}

void Form1::MínimosRelativos_Click()
{
    runExtrema(*this, {&Form1Controls::MínimosRelativos, false, false});
}

void Form1::PontosInflexão_Click()
{
    StudyRun run(*this);
    if (!run.admit(PontosInflexão, StudyRun::EmptyWording::NoFunction, false))
        return;
    run.setUp(50000);
    // The class of a sample's arc: above its chord at the midpoint or not. Only the previous
    // sample's class is kept; None before the first sample and after a failed evaluation, so
    // that neither can start an inflection.
    enum class Bulge { None, Above, NotAbove };
    Bulge previous = Bulge::None;
    const bool stillThere = run.sweep(ValorXmin, [&](double x) {
        const Bulge before = previous;
        previous = Bulge::None;
        const double x1 = x;
        const std::optional<double> y1 = run.follow(x1);
        if (!y1)
            return;
        const double x2 = x + Neighbour;
        const std::optional<double> y2 = run.f(x2);
        if (!y2)
            return;
        const double xm = x1 + (x2 - x1) / 2;
        const std::optional<double> ym = run.f(xm);
        if (!ym)
            return;
        const double c = *y1 + (*y2 - *y1) * (xm - x1) / (x2 - x1);
        const Bulge now = *ym > c ? Bulge::Above : Bulge::NotAbove;
        previous = now;
        if (before == Bulge::None || before == now || !(*ym > ValorYmin) || !(*ym < ValorYmax))
            return;
        const QColor black = palette::black();
        Picture1->setLineWidth(1);
        Picture1->setLineStyle(Surface::LineStyle::Dotted);
        Picture1->setForeColor(black);
        run.line(0, *ym, x, *ym, black);
        run.line(x, *ym, x, 0, black);
        Picture1->setLineStyle(Surface::LineStyle::Solid);
        Picture1->setLineWidth(7);
        run.plot(x, *ym, black);
        run.beep();
        run.record(x, *ym);
    });
    if (!stillThere)
        return;
    run.finish();
    run.announce(pointsAnswer(PontosInflexão->text(), QStringLiteral("Nenhum ponto de inflexão encontrado"),
                              run.marks(), run.step(), 3 * std::abs(PixelX), true, 3 * std::abs(PixelY)));
}

} // namespace zelvora
