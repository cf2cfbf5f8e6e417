// Zeros and sign, monotonicity, concavity and parity: the studies that answer on the sweep
// of the skeleton with one to three evaluations per sample.
#include "study/analysis/runrules.h"
#include "study/analysis/studyrun.h"
#include "study/surface.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <cmath>

namespace zelvora {

namespace {

// The fixed distance to the second point of an arc, in user units, whatever the step.
constexpr double ArcLength = 0.001;

// The values of one sample: the function at x and, for the studies of an arc, at
// x2 = x + 0.001 and at the midpoint xm, with the chord's height c above xm.
struct Arc {
    double x1 = 0, y1 = 0;
    double x2 = 0, y2 = 0;
    double xm = 0, ym = 0;
    double c = 0;
};

// Completes the arc that starts at (x1, y1): f at x2, then at the midpoint when asked.
// False when an evaluation failed.
bool extendArc(StudyRun& run, Arc& arc, bool midpoint)
{
    arc.x2 = arc.x1 + ArcLength;
    const std::optional<double> y2 = run.f(arc.x2);
    if (!y2)
        return false;
    arc.y2 = *y2;
    if (!midpoint)
        return true;
    arc.xm = arc.x1 + (arc.x2 - arc.x1) / 2;
    const std::optional<double> ym = run.f(arc.xm);
    if (!ym)
        return false;
    arc.ym = *ym;
    // The chord is kept in this form, not simplified to the mean of y1 and y2: the tests
    // compare ym with it exactly.
    arc.c = arc.y1 + (arc.xm - arc.x1) * (arc.y2 - arc.y1) / (arc.x2 - arc.x1);
    return true;
}

// A study answered by pair marks: which points it evaluates, its test, the value it traces
// and its colours and beep modulus.
struct PairStudy {
    QRadioButton* Form1Controls::*option;
    bool focusAfterEmpty;
    int evaluations; // 1: f(x); 2: also f(x + 0.001); 3: also f at the midpoint
    bool (*passes)(const Arc& arc, double ymin, double ymax);
    double Arc::*traced;
    QColor (*curve)();
    QColor (*axis)();
    int beepModulus;
};

const PairStudy positiva {&Form1Controls::Positiva, true, 1,
    [](const Arc& a, double, double ymax) { return a.y1 > 0 && a.y1 < ymax; },
    &Arc::y1, palette::red, palette::green, 200};
const PairStudy negativa {&Form1Controls::Negativa, true, 1,
    [](const Arc& a, double ymin, double) { return a.y1 < 0 && a.y1 > ymin; },
    &Arc::y1, palette::red, palette::green, 100};
const PairStudy crescente {&Form1Controls::Crescente, false, 2,
    [](const Arc& a, double ymin, double ymax) { return a.y2 >= a.y1 && a.y2 > ymin && a.y2 < ymax; },
    &Arc::y2, palette::red, palette::green, 100};
const PairStudy decrescente {&Form1Controls::Decrescente, false, 2,
    [](const Arc& a, double ymin, double ymax) { return a.y2 <= a.y1 && a.y2 > ymin && a.y2 < ymax; },
    &Arc::y2, palette::red, palette::green, 100};
const PairStudy concavidadeCima {&Form1Controls::ConcavidadeCima, false, 3,
    [](const Arc& a, double ymin, double ymax) { return a.ym < a.c && a.ym > ymin && a.ym < ymax; },
    &Arc::ym, palette::red, palette::green, 100};
const PairStudy concavidadeBaixo {&Form1Controls::ConcavidadeBaixo, false, 3,
    [](const Arc& a, double ymin, double ymax) { return a.ym > a.c && a.ym > ymin && a.ym < ymax; },
    &Arc::ym, palette::magenta, palette::blue, 100};

void runPairStudy(Form1& form, const PairStudy& study)
{
    StudyRun run(form);
    if (!run.admit(run.controls().*study.option, StudyRun::EmptyWording::NoFunction, study.focusAfterEmpty))
        return;
    run.setUp(50000);
    const QColor curve = study.curve();
    const QColor axis = study.axis();
    const bool stillThere = run.sweep(form.ValorXmin, [&](double x) {
        const std::optional<double> y = run.follow(x);
        if (!y)
            return;
        Arc arc;
        arc.x1 = x;
        arc.y1 = *y;
        if (study.evaluations > 1 && !extendArc(run, arc, study.evaluations == 3))
            return;
        if (study.passes(arc, form.ValorYmin, form.ValorYmax))
            run.pairMark(x, arc.*study.traced, curve, axis, study.beepModulus);
    });
    if (!stillThere)
        return;
    run.finish();
    run.announce(intervalsAnswer((run.controls().*study.option)->text(), run.marks(), run.step()));
}

// What the parity runs traced, in words: the red half, its mirror in green, and whether the
// mirror lies on the graph, as a sighted student sees by comparing the two curves. The graph
// is compared at every hundredth traced sample, to within a pixel and a half.
QString parityAnswer(Form1& form, StudyRun& run, double mirrorSign, std::optional<bool>& matches)
{
    const QString title = mirrorSign > 0 ? run.controls().Par->text() : run.controls().Ímpar->text();
    const MarkedSamples& traced = run.marks();
    if (traced.empty())
        return title + QStringLiteral(": nada foi traçado");
    QString text = title + QStringLiteral(": a vermelho, o gráfico de x = ") + answerNumber(traced.front().first)
        + QStringLiteral(" a x = ") + answerNumber(traced.back().first) + QStringLiteral("; a verde, a sua imagem ")
        + (mirrorSign > 0 ? QStringLiteral("simétrica em relação ao eixo das ordenadas")
                          : QStringLiteral("simétrica em relação à origem"));
    const double tolerance = 1.5 * std::abs(form.PixelY);
    int compared = 0;
    std::optional<double> differsAt;
    for (std::size_t i = 0; i < traced.size() && !differsAt; i += 100) {
        const double x = -traced[i].first;
        const double mirrored = mirrorSign * traced[i].second;
        const std::optional<double> graph = run.f(x);
        const auto visible = [&form](double y) { return y > form.ValorYmin && y < form.ValorYmax; };
        if (!graph || !visible(*graph) || !visible(mirrored))
            continue;
        ++compared;
        if (std::abs(*graph - mirrored) > tolerance)
            differsAt = x;
    }
    if (differsAt || compared > 0)
        matches = !differsAt;
    if (differsAt)
        text += QStringLiteral(", que não coincide com o gráfico (por exemplo em x = ") + answerNumber(*differsAt)
            + QStringLiteral(")");
    else if (compared > 0)
        text += QStringLiteral(", que coincide com o gráfico");
    return text;
}

// The parity studies trace the right half of the graph in red and its mirror image in green:
// across the y axis for Par (mirror sign +1), through the origin for Ímpar (-1).
void runParity(Form1& form, QRadioButton* option, double mirrorSign)
{
    StudyRun run(form);
    if (!run.admit(option, StudyRun::EmptyWording::NoFunction, true))
        return;
    run.setUp(50000, 2);
    const QColor graph = palette::red();
    const QColor mirror = palette::green();
    const double w = run.markerOffset();
    const bool stillThere = run.sweepFromAxis(
        true,
        [&](double x) {
            const std::optional<double> y = run.follow(x, 0);
            if (!y)
                return;
            const double my = mirrorSign * *y;
            run.placeMarker(1, -x - w, my + w);
            run.controls().Picture1->setLineWidth(run.controls().HScroll2->value());
            run.plot(x, *y, graph);
            run.plot(-x, my, mirror);
            run.record(x, *y);
        },
        [&](double) { return run.pause(); });
    if (!stillThere)
        return;
    AnswerFindings found;
    const QString answer = parityAnswer(form, run, mirrorSign, found.mirrorMatches);
    run.finish();
    run.announce(answer, std::move(found));
}

} // namespace

void Form1::Zeros_Click()
{
    StudyRun run(*this);
    if (!run.admit(Zeros, StudyRun::EmptyWording::NoFunction, false))
        return;
    // Square roots meet the axis steeply, so they get a finer step and a wider tolerance.
    // The search is case-sensitive on the text as typed; a typed √ is a square root too.
    const bool root = Função1->text().contains(QStringLiteral("sqr")) || Função1->text().contains(QChar(0x221A));
    const double tolerance = root ? 0.01 : 0.001;
    run.setUp(root ? 500000 : 50000);
    const bool stillThere = run.sweep(ValorXmin, [&](double x) {
        const std::optional<double> y = run.follow(x);
        if (y && std::abs(*y) < tolerance) {
            Picture1->setLineWidth(7);
            run.plot(x, 0, Picture1->foreColor());
            run.beep();
            run.record(x, 0);
        }
    });
    if (!stillThere)
        return;
    run.finish();
    run.announce(pointsAnswer(QStringLiteral("Zeros"), QStringLiteral("Nenhum zero encontrado"), run.marks(),
                              run.step(), 3 * std::abs(PixelX), false));
}

void Form1::Positiva_Click() { runPairStudy(*this, positiva); }
void Form1::Negativa_Click() { runPairStudy(*this, negativa); }
void Form1::Crescente_Click() { runPairStudy(*this, crescente); }
void Form1::Decrescente_Click() { runPairStudy(*this, decrescente); }
void Form1::ConcavidadeCima_Click() { runPairStudy(*this, concavidadeCima); }
void Form1::ConcavidadeBaixo_Click() { runPairStudy(*this, concavidadeBaixo); }
void Form1::Par_Click() { runParity(*this, Par, 1.0); }
void Form1::Ímpar_Click() { runParity(*this, Ímpar, -1.0); }

} // namespace zelvora
