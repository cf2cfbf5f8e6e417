// Vertical, horizontal and non-vertical asymptotes. These runs draw with the persistent mode
// of Picture1 off and switch it on only for their own lines, so that whatever a nested
// command draws meanwhile is shown but not kept.
#include "platform/platform.h"
#include "study/analysis/runrules.h"
#include "study/analysis/studyrun.h"
#include "study/surface.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <cmath>

namespace zelvora {

namespace {

// |f| above this counts as lying on a vertical asymptote. It equals the interpreter's value
// for undefined points, which the strict test therefore never takes.
constexpr double VerticalThreshold = 1000;

// The horizontal asymptotes compare the function at two abscissas this far out.
constexpr double FarAbscissa = 100000000;
constexpr double FarAbscissaNext = 100000002;
constexpr double HorizontalTolerance = 0.0001;
// The one pause of the approach sweep, in milliseconds.
constexpr int ApproachSleep = 10;

// The approach of the horizontal asymptotes paces itself: it processes events only while x
// lies inside the y range (an abscissa compared with an ordinate limit), and sleeps 10 ms at
// the samples whose thousandths the speed bar's divisor divides.
bool approachPause(StudyRun& run, Form1& form, double x, bool right)
{
    const bool paced = right ? x < form.ValorYmax : x > form.ValorYmin;
    if (!paced)
        return true;
    if (approachSleepsAt(x, run.controls().HScroll1->value())) {
        form.platform().sleep(ApproachSleep);
        if (!run.alive())
            return false;
    }
    return run.processEvents();
}

void runHorizontal(Form1& form, QRadioButton* option, bool right)
{
    StudyRun run(form);
    if (!run.admit(option, StudyRun::EmptyWording::NoFunction, false))
        return;
    run.setUpAsymptotes(right ? static_cast<QWidget*>(&form) : run.controls().Picture1, 1);
    run.measure(50000);
    if (!right)
        run.setStep(-run.step());
    run.loadFunction();
    // The approach: the marker runs from the y axis to the edge of the range on this side.
    const bool stillThere = run.sweepFromAxis(
        false, [&](double x) { run.follow(x); }, [&](double x) { return approachPause(run, form, x, right); });
    if (!stillThere)
        return;
    const double side = right ? 1.0 : -1.0;
    const std::optional<double> y1 = run.f(side * FarAbscissa);
    const std::optional<double> y2 = y1 ? run.f(side * FarAbscissaNext) : std::nullopt;
    const QString sideName = right ? QStringLiteral("à direita") : QStringLiteral("à esquerda");
    std::optional<double> level;
    if (y1 && y2 && std::abs(*y1 - *y2) < HorizontalTolerance) {
        run.controls().Picture1->setPersistent(true);
        run.line(0, *y2, right ? form.ValorXmax : form.ValorXmin, *y2, palette::red());
        level = y2;
        // The level is what the answer tells, and what the verdict of the study compares.
        run.record(side * FarAbscissaNext, *y2);
    }
    const QString answer = level
        ? QStringLiteral("Assímptota horizontal ") + sideName + QStringLiteral(": y = ") + answerNumber(*level)
        : QStringLiteral("Nenhuma assímptota horizontal ") + sideName + QStringLiteral(" encontrada");
    run.finishAsymptotes();
    run.announce(answer);
}

// Where one side of the non-vertical asymptote run looks.
struct ObliqueSide {
    bool right;
    double slopeAt;
    double slopeAtNext;
    double interceptAt;
    double interceptAtNext;
};

constexpr ObliqueSide LeftSide {false, -1000000000000.0, -1000000000010.0, -1000000.0, -1000010.0};
constexpr ObliqueSide RightSide {true, 1000000000000.0, 1000000000010.0, 1000000.0, 1000010.0};
constexpr double SlopeLimit = 999;
constexpr double SlopeTolerance = 0.000001;
constexpr double InterceptLimit = 1000000000000.0;
// How close the two intercept values must agree, on both sides. Looser on the right, the
// right side would take the slow growth of ln(x) (its values 0.00001 apart) for a
// horizontal asymptote.
constexpr double InterceptTolerance = 0.000001;
// The asymptote's segment meets the y axis this close to it.
constexpr double NearAxis = 0.001;

/// The equation of a line of slope m and intercept b as a teacher writes it: "y = 2x + 1",
/// "y = -x", "y = 3".
QString lineEquation(double m, double b)
{
    const QString slope = answerNumber(m);
    const QString intercept = answerNumber(std::abs(b));
    QString text = QStringLiteral("y = ");
    if (slope == QLatin1String("0"))
        return text + answerNumber(b);
    if (slope == QLatin1String("1"))
        text += QStringLiteral("x");
    else if (slope == QLatin1String("-1"))
        text += QStringLiteral("-x");
    else
        text += slope + QStringLiteral("x");
    if (intercept != QLatin1String("0"))
        text += (b < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + intercept;
    return text;
}

} // namespace

void Form1::AssVerticais_Click()
{
    StudyRun run(*this);
    if (!run.admit(AssVerticais, StudyRun::EmptyWording::NoExpression, false))
        return;
    run.setUpAsymptotes(Picture1, 1);
    run.measure(50000);
    run.loadFunction();
    std::optional<double> y;
    const QColor red = palette::red();
    // Here the pause comes between the evaluation and the test.
    const bool stillThere = run.sweep(
        ValorXmin, [&](double x) { y = run.follow(x); },
        [&](double x) {
            if (!y || !(*y > VerticalThreshold || *y < -VerticalThreshold))
                return;
            Picture1->setPersistent(true);
            run.line(x, ValorYmax, x, ValorYmin, red);
            Picture1->setPersistent(false);
            run.record(x, *y);
        });
    if (!stillThere)
        return;
    run.finishAsymptotes();
    QString answer = pointsAnswer(AssVerticais->text(), QStringLiteral("Nenhuma assímptota vertical encontrada"),
                                  run.marks(), run.step(), 3 * std::abs(PixelX), false);
    // The lines are told as equations: "x = 0" rather than a count of points.
    answer.replace(QStringLiteral(" pontos, em x = "), QStringLiteral(" rectas: x = "));
    answer.replace(QStringLiteral(" ponto, em x = "), QStringLiteral(" recta: x = "));
    run.announce(answer);
}

void Form1::AssHorizDireita_Click()
{
    runHorizontal(*this, AssHorizDireita, true);
}

void Form1::AssHorizEsquerda_Click()
{
    runHorizontal(*this, AssHorizEsquerda, false);
}

void Form1::AssOblíquas_Click()
{
    StudyRun run(*this);
    if (!run.admit(AssOblíquas, StudyRun::EmptyWording::NoExpression, true))
        return;
    run.setUpAsymptotes(Picture1, 0);
    Picture1->setLineWidth(1);

    // The run builds its expressions as texts in the hidden boxes and hands them to the
    // interpreter from there; it processes no events, so nothing can change them meanwhile.
    const QString function = Função1->text();
    QString slopeText;
    QString interceptText;
    const QColor red = palette::red();

    auto bounded = [](const std::optional<double>& v, double limit) { return v && !(std::abs(*v) > limit); };

    // Both sides are looked at, whatever the first one found. The answer in words gives each
    // side's line, or that it has none.
    QStringList answers;
    AnswerFindings lines;
    bool foundLeft = false;
    bool foundRight = false;
    Função2->setText(QStringLiteral("(") + function + QStringLiteral(")/x"));
    for (const ObliqueSide& side : {LeftSide, RightSide}) {
        run.load(Função2->text());
        const std::optional<double> m1 = run.f(side.slopeAt);
        const std::optional<double> m2 = bounded(m1, SlopeLimit) ? run.f(side.slopeAtNext) : std::nullopt;
        bool found = bounded(m1, SlopeLimit) && bounded(m2, SlopeLimit);
        if (found) {
            // Slopes that disagree leave the slope text as it was: empty on the left, where
            // "()" then counts as 0, and what the left side wrote on the right.
            if (std::abs(*m1 - *m2) < SlopeTolerance)
                slopeText = coefficientText(*m1);
            Função3->setText(QStringLiteral("(") + function + QStringLiteral(")") + QStringLiteral("-(")
                             + slopeText + QStringLiteral(")*x"));
            run.load(Função3->text());
            const std::optional<double> b1 = run.f(side.interceptAt);
            const std::optional<double> b2
                = bounded(b1, InterceptLimit) ? run.f(side.interceptAtNext) : std::nullopt;
            found = bounded(b1, InterceptLimit) && bounded(b2, InterceptLimit)
                && std::abs(*b1 - *b2) < InterceptTolerance;
            if (found)
                interceptText = coefficientText(*b1);
        }
        const QString sideName = side.right ? QStringLiteral("à direita, ") : QStringLiteral("à esquerda, ");
        (side.right ? foundRight : foundLeft) = found;
        if (!found) {
            answers << sideName + QStringLiteral("nenhuma");
            continue;
        }
        Função4->setText(QStringLiteral("(") + slopeText + QStringLiteral(")") + QStringLiteral("*x")
                         + QStringLiteral("+ (") + interceptText + QStringLiteral(")"));
        run.load(Função4->text());
        // The segment is drawn kept, whichever side comes first.
        Picture1->setPersistent(true);
        if (side.right) {
            const std::optional<double> yB = run.f(NearAxis);
            const std::optional<double> yA = yB ? run.f(ValorXmax) : std::nullopt;
            if (yA && yB)
                run.line(0, *yB, ValorXmax, *yA, red);
        } else {
            const std::optional<double> yA = run.f(ValorXmin);
            const std::optional<double> yB = yA ? run.f(-NearAxis) : std::nullopt;
            if (yA && yB)
                run.line(ValorXmin, *yA, 0, *yB, red);
        }
        const double slope = slopeText.trimmed().toDouble();
        const double intercept = interceptText.trimmed().toDouble();
        answers << sideName + lineEquation(slope, intercept);
        lines.lines.push_back({side.right, slope, intercept});
    }
    run.finishAsymptotes();
    if (!foundLeft || !foundRight) {
        const QString where = foundLeft ? QStringLiteral(" à direita")
            : foundRight                ? QStringLiteral(" à esquerda")
                                        : QString();
        platform_.messageBox(this, QStringLiteral("Zelvora"),
                             QStringLiteral("Não foram encontradas assímptotas oblíquas") + where
                                 + QStringLiteral("."),
                             MessageIcon::Information);
    }
    if (!foundLeft && !foundRight)
        run.announce(QStringLiteral("Nenhuma assímptota não vertical encontrada"));
    else
        run.announce(QStringLiteral("Assímptotas não verticais: ") + answers.join(QStringLiteral("; ")), std::move(lines));
}

} // namespace zelvora
