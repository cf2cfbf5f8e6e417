#include "calculus/study.h"

#include "calculus/asymptotes.h"
#include "calculus/ball.h"
#include "calculus/boundarylimits.h"
#include "calculus/budget.h"
#include "calculus/enclosures.h"
#include "calculus/function.h"
#include "calculus/pointsigns.h"
#include "calculus/removable.h"
#include "calculus/studyassembly.h"
#include "calculus/subdivision.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zelvora::calculus {

namespace {

/// One run of the study: subdivision, assembly, the signs carried up to their points, the
/// values at the window's edges, the asymptote estimates.
class Study {
public:
    Study(const Function& f, FunctionStudy& out, const StudyOptions& options)
        : enclosures_(f)
        , out_(out)
        , options_(options)
        , budget_(options, Budget::StudyWords)
    {
    }

    /// Only where f is not defined or not smooth, and the limits there: the subintervals where
    /// f is smooth are not bisected, the signs of f, f', f'' are not sought.
    void runValuesOnly()
    {
        if (!(out_.xmin < out_.xmax) || !std::isfinite(out_.xmin) || !std::isfinite(out_.xmax))
            return;
        const std::vector<Subinterval> subs = subdivide(enclosures_, out_.xmin, out_.xmax, Classify::ValuesOnly, 1, options_, budget_);
        StudyAssembly assembly(enclosures_, subs, out_, options_, budget_);
        assembly.assemble();
        boundaryLimits(enclosures_, assembly.boundaries(), out_, budget_);
    }

    void run()
    {
        if (!(out_.xmin < out_.xmax) || !std::isfinite(out_.xmin) || !std::isfinite(out_.xmax)) {
            out_.undecided.push_back({out_.xmin, out_.xmax, "A janela não é um intervalo válido."});
            out_.complete = false;
            return;
        }
        say("A estudar o domínio e o sinal de f, f' e f''…");
        const std::vector<Subinterval> subs = subdivide(enclosures_, out_.xmin, out_.xmax, Classify::Signs, 5, options_, budget_);
        say("A construir o domínio e os zeros…");
        StudyAssembly assembly(enclosures_, subs, out_, options_, budget_);
        assembly.assemble();
        extendSignsToPoints(enclosures_, assembly.boundaries(), out_, options_);
        proveRootsBetweenSigns(out_);
        edgeValue(out_.xmin, out_.atXmin);
        edgeValue(out_.xmax, out_.atXmax);
        say("A estimar as assíntotas…");
        boundaryLimits(enclosures_, assembly.boundaries(), out_, budget_);
        farAsymptotes(+1);
        farAsymptotes(-1);
        if (budget_.stopped())
            out_.complete = false;
    }

private:
    void say(const char* line) const
    {
        if (options_.progress)
            options_.progress(line);
    }

    void edgeValue(double x, EdgeValue& e)
    {
        const Ball v = enclosures_.valueAt(x);
        if (!v.definedEverywhere())
            return;
        e.defined = true;
        e.y = v.mid();
        e.lower = v.lower();
        e.upper = v.upper();
        // Newton's step from the edge: a zero just outside the window is one the student meant
        // inside it, the edge being a rounded number.
        const Jet<Ball>& j = enclosures_.jetAt(x);
        if (v.exactZero() || !j.v.smoothEverywhere() || !j.d1.finite() || j.d1.containsZero())
            return;
        const double step = -v.mid() / j.d1.mid();
        const double ulp = std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
        const bool outward = x == out_.xmin ? step < 0 : step > 0;
        if (outward && std::fabs(step) <= 8 * ulp) {
            e.zeroBeyond = true;
            e.zeroAt = x + step;
        }
    }

    void farAsymptotes(int side)
    {
        if (budget_.exhausted())
            return;
        if (const std::optional<Asymptote> a = farAsymptote(enclosures_.function(), side, budget_))
            out_.asymptotes.push_back(*a);
    }

    Enclosures enclosures_;
    FunctionStudy& out_;
    const StudyOptions& options_;
    Budget budget_;
};

void orderResults(FunctionStudy& s)
{
    auto byFrom = [](const auto& l, const auto& r) { return l.from < r.from; };
    auto byX = [](const auto& l, const auto& r) { return l.x < r.x; };
    for (int k = 0; k < 3; ++k) {
        std::stable_sort(signsOf(s, k).begin(), signsOf(s, k).end(), byFrom);
        std::stable_sort(rootsOf(s, k).begin(), rootsOf(s, k).end(), byX);
    }
    std::stable_sort(s.extrema.begin(), s.extrema.end(), byX);
    std::stable_sort(s.inflections.begin(), s.inflections.end(), byX);
    std::stable_sort(s.breaks.begin(), s.breaks.end(), byX);
    std::stable_sort(s.limits.begin(), s.limits.end(), byX);
    std::stable_sort(s.undecided.begin(), s.undecided.end(), byFrom);
    for (const SignPiece& p : s.derivativeSign) {
        MonotonyPiece m{p.from, p.to, MonotonyPiece::Direction::Unknown};
        if (p.sign == Sign::Positive)
            m.direction = MonotonyPiece::Direction::Increasing;
        else if (p.sign == Sign::Negative)
            m.direction = MonotonyPiece::Direction::Decreasing;
        else if (p.sign == Sign::Zero)
            m.direction = MonotonyPiece::Direction::Constant;
        s.monotony.push_back(m);
    }
    for (const SignPiece& p : s.secondSign) {
        ConcavityPiece c{p.from, p.to, ConcavityPiece::Direction::Unknown};
        if (p.sign == Sign::Positive)
            c.direction = ConcavityPiece::Direction::Up;
        else if (p.sign == Sign::Negative)
            c.direction = ConcavityPiece::Direction::Down;
        else if (p.sign == Sign::Zero)
            c.direction = ConcavityPiece::Direction::None;
        s.concavity.push_back(c);
    }
}

} // namespace

namespace {

FunctionStudy studyOnce(const Function& f, double xmin, double xmax, bool degrees, const StudyOptions& options)
{
    FunctionStudy study;
    study.xmin = xmin;
    study.xmax = xmax;
    study.degrees = degrees;
    Study(f, study, options).run();
    orderResults(study);
    return study;
}

} // namespace

FunctionStudy studyFunction(const Function& f, double xmin, double xmax, bool degrees, const StudyOptions& options)
{
    const Budget whole(options, Budget::StudyWords);
    // Removable points first (a proved limit at a hole), from where f is not defined alone: the
    // study then runs once, with the jets of f's extension beside them, which decide what the
    // plain jets leave open up to the hole (and the concavity of (x^2-1)/(x-1), which they never
    // decide anywhere).
    FunctionStudy holes;
    holes.xmin = xmin;
    holes.xmax = xmax;
    Study(f, holes, options).runValuesOnly();
    std::vector<double> points;
    for (const OneSidedLimit& l : holes.limits)
        if (l.standing == Standing::Proved && (points.empty() || points.back() != l.x))
            points.push_back(l.x);
    const auto left = [&] {
        StudyOptions rest = options;
        rest.budget = whole.left();
        return rest;
    };
    if (points.empty())
        return studyOnce(f, xmin, xmax, degrees, left());
    const RemovablePoints g(f, points, xmax - xmin);
    FunctionStudy study = studyOnce(g, xmin, xmax, degrees, left());
    if (study.complete)
        return study;
    // Stopped: f's own study, should it finish within what is left.
    const StudyOptions again = left();
    if (again.budget.count() <= 0)
        return study;
    FunctionStudy plain = studyOnce(f, xmin, xmax, degrees, again);
    return plain.complete ? plain : study;
}

} // namespace zelvora::calculus
