#include "calculus/absoluteextrema.h"

#include "calculus/budget.h"
#include "calculus/jet.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace zelvora::calculus {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Subintervals of [a, b] narrower than this share of it are not bisected again: the value
// there is known far below the hundredths.
constexpr double FinestShare = 0x1p-40;
// And the search encloses f over at most this many subintervals.
constexpr int MostPieces = 20000;

class Negated : public Function {
public:
    explicit Negated(const Function& f)
        : f_(f)
    {
    }
    Ball value(const Ball& x) const override { return -f_.value(x); }
    Jet<Ball> jet(const Jet<Ball>& x) const override { return -f_.jet(x); }
    Jet<double> jet(const Jet<double>& x) const override { return -f_.jet(x); }

private:
    const Function& f_;
};

/// The maximum of f on [a, b]: subintervals where f stays below the lower bound of the
/// maximum (a value f is proved to take) are discarded, and so are subintervals inside which
/// f is smooth and monotone (their largest value is at an end, which belongs to the next
/// subinterval or is a or b, evaluated on its own). What is left joins into narrow candidates
/// that hold every point where the maximum is reached.
class MaximumSearch {
public:
    MaximumSearch(const Function& f, double a, double b, const StudyOptions& options)
        : f_(f)
        , a_(a)
        , b_(b)
        , budget_(options, Budget::ToolWords)
    {
    }

    Extreme run()
    {
        evaluate(a_);
        evaluate(b_);
        if (b_ > a_) {
            evaluate(a_ + (b_ - a_) / 2);
            search();
        }
        addEnd(a_);
        if (b_ > a_)
            addEnd(b_);
        std::vector<Candidate> candidates = joinPieces();
        if (candidates.empty()) {
            Extreme e;
            e.why = "f não está definida em nenhum ponto do intervalo";
            return e;
        }
        for (Candidate& c : candidates)
            encloseMaximum(c, budget_.exhausted());
        double lowest = -Infinity;
        for (const Candidate& c : candidates)
            lowest = std::max(lowest, c.lower);
        std::erase_if(candidates, [&](const Candidate& c) { return c.upper < lowest; });
        return extremeOf(candidates, lowest);
    }

private:
    struct Piece {
        double from, to;
        Ball value;       // an enclosure of f over the subinterval
        bool regular;     // defined at every point and without jumps
        bool constant;    // f' is exactly 0 over it
        bool stopped;     // left by the limits, not by its width
    };
    struct Candidate {
        double from, to;
        double lower = -Infinity, upper = Infinity; // the largest value of f on the candidate
        double x = 0;     // where it is reached (estimate)
        double mid = 0;
        bool regular = true;
        bool constant = false;
        bool stopped = false;
        bool exactPoint = false; // x is known exactly
    };

    /// The extreme from the candidates left, whose largest values are all at least `lowest`.
    Extreme extremeOf(const std::vector<Candidate>& candidates, double lowest)
    {
        Extreme e;
        e.exists = true;
        e.lower = lowest;
        e.upper = -Infinity;
        for (const Candidate& c : candidates)
            e.upper = std::max(e.upper, c.upper);
        bool anyProved = false;
        const Candidate* best = &candidates.front();
        for (const Candidate& c : candidates) {
            // c holds a point of the maximum when its value is at least every other's: then
            // the largest value of f on c is the maximum (f reaches it there when f is
            // continuous on c; an exact point reaches it by itself).
            bool dominant = c.regular && !c.stopped;
            for (const Candidate& d : candidates)
                if (&d != &c && c.lower < d.upper)
                    dominant = false;
            Extreme::Place p;
            p.x = c.x;
            p.from = c.exactPoint ? c.x : c.from;
            p.to = c.exactPoint ? c.x : c.to;
            p.everywhere = c.constant;
            p.proved = dominant;
            anyProved = anyProved || dominant;
            if (c.lower > best->lower)
                best = &c;
            e.places.push_back(p);
        }
        e.value = best->mid;
        const bool tight = e.upper - e.lower <= 1e-9 * std::max(1.0, std::fabs(e.lower));
        if (anyProved && tight) {
            e.standing = Standing::Proved;
            return e;
        }
        e.standing = Standing::NotProved;
        if (budget_.stopped())
            e.why = std::string("não foi possível decidir (") + budget_.reason() + ")";
        else if (std::any_of(candidates.begin(), candidates.end(), [](const Candidate& c) { return !c.regular; }))
            e.why = "f pode não ser contínua ou não estar definida perto deste ponto: o valor pode não ser atingido";
        else
            e.why = "os valores nestes pontos estão demasiado próximos para decidir qual é maior";
        return e;
    }

    /// f at x as a ball; the lower bound of the maximum goes up with it.
    Ball evaluate(double x)
    {
        Ball v = f_.value(Ball(x));
        if (v.definedEverywhere())
            lowerBound_ = std::max(lowerBound_, v.lower());
        return v;
    }

    void search()
    {
        const double finest = (b_ - a_) * FinestShare;
        std::deque<std::pair<double, double>> pending{{a_, b_}};
        int evaluations = 0;
        while (!pending.empty()) {
            const auto [lo, hi] = pending.front();
            pending.pop_front();
            const Jet<Ball> j = f_.jet(Jet<Ball>::variable(Ball::interval(lo, hi)));
            ++evaluations;
            Ball v = f_.value(Ball::interval(lo, hi));
            if (v.definedness == Definedness::Nowhere)
                continue;
            const bool smooth = smoothOver(j, v);
            if (smooth)
                v = tighter(lo, hi, j, v);
            if (v.finite() && v.upper() < lowerBound_)
                continue;
            if (smooth && j.d1.exactZero()) {
                pieces_.push_back({lo, hi, f_.value(Ball(lo)), true, true, false});
                evaluate(lo);
                continue;
            }
            if (smooth && !j.d1.containsZero()) {
                // Its largest value is at one end; that end is kept as a point of its own,
                // so that a corner between two monotone subintervals is not lost.
                const double end = j.d1.positive() ? hi : lo;
                const Ball fe = evaluate(end);
                if (fe.definedEverywhere())
                    pieces_.push_back({end, end, fe, true, false, false});
                continue;
            }
            const double m = lo + (hi - lo) / 2;
            const bool limits = evaluations >= MostPieces || budget_.exhausted();
            if (hi - lo <= finest || m <= lo || m >= hi || limits) {
                const bool regular = v.definedness == Definedness::Everywhere && v.regularity != Regularity::Jump && v.finite();
                pieces_.push_back({lo, hi, v, regular, false, limits});
                if (limits)
                    budget_.stop("os intervalos calculados são demasiado largos");
                continue;
            }
            evaluate(m);
            pending.emplace_back(lo, m);
            pending.emplace_back(m, hi);
        }
    }

    static bool smoothOver(const Jet<Ball>& j, const Ball& v)
    {
        return j.v.definedness == Definedness::Everywhere && j.v.regularity == Regularity::Smooth && j.d1.finite()
            && v.definedEverywhere();
    }

    /// The enclosure v of f over [lo, hi], where f is smooth, or the mean value form when
    /// that is tighter, as it often is.
    Ball tighter(double lo, double hi, const Jet<Ball>& j, const Ball& v) const
    {
        const double m = lo + (hi - lo) / 2;
        const Ball meanValue = f_.value(Ball(m)) + j.d1 * (Ball::interval(lo, hi) - Ball(m));
        return meanValue.finite() && meanValue.upper() < v.upper() ? meanValue : v;
    }

    void addEnd(double x)
    {
        const Ball v = f_.value(Ball(x));
        if (v.definedEverywhere())
            pieces_.push_back({x, x, v, true, false, false});
    }

    std::vector<Candidate> joinPieces()
    {
        // An end inside a stretch where f is constant is that stretch.
        std::erase_if(pieces_, [&](const Piece& p) {
            return p.from == p.to && std::any_of(pieces_.begin(), pieces_.end(), [&](const Piece& c) {
                       return c.constant && c.from <= p.from && p.from <= c.to;
                   });
        });
        // Pieces this close are one place: near a smooth maximum, points a few ulps of f below
        // it are kept beside the subintervals that hold it.
        const double joinGap = (b_ - a_) * 1e-7;
        std::erase_if(pieces_, [&](const Piece& p) { return p.value.finite() && p.value.upper() < lowerBound_; });
        std::sort(pieces_.begin(), pieces_.end(), [](const Piece& l, const Piece& r) {
            return l.from < r.from || (l.from == r.from && l.to < r.to);
        });
        std::vector<Candidate> candidates;
        for (const Piece& p : pieces_) {
            const double top = p.value.finite() ? p.value.upper() : Infinity;
            Candidate* last = candidates.empty() ? nullptr : &candidates.back();
            // Pieces that touch join, except a stretch where f is constant, which is told apart.
            if (last != nullptr && p.from <= last->to + joinGap && !p.constant && !last->constant) {
                last->to = std::max(last->to, p.to);
                last->upper = std::max(last->upper, top);
                last->regular = last->regular && p.regular;
                last->stopped = last->stopped || p.stopped;
                continue;
            }
            Candidate c;
            c.from = p.from;
            c.to = p.to;
            c.upper = top;
            c.regular = p.regular;
            c.constant = p.constant;
            c.stopped = p.stopped;
            candidates.push_back(c);
        }
        return candidates;
    }

    /// The largest value of f on the candidate, as exactly as can be told, and where it is; in
    /// haste (the budget is spent), from a few values only.
    void encloseMaximum(Candidate& c, bool haste)
    {
        if (c.from == c.to || c.constant) {
            exactAt(c, c.from);
            if (c.constant)
                c.x = shortestDoubleIn(c.from, c.to);
            return;
        }
        if (haste)
            c.stopped = true;
        if (!haste && maximumAtPoint(c))
            return;
        // Below: the best value at a point of the candidate; above: the enclosure over it.
        c.lower = -Infinity;
        const double q = shortestDoubleIn(c.from, c.to);
        c.x = q;
        for (double x : {q, c.from + (c.to - c.from) / 2, c.from, c.to}) {
            const Ball v = f_.value(Ball(x));
            if (v.definedEverywhere() && v.lower() > c.lower) {
                c.lower = v.lower();
                c.x = x;
            }
        }
        c.mid = c.lower > -Infinity && c.upper < Infinity ? c.lower + (c.upper - c.lower) / 2 : c.lower;
        if (c.lower == -Infinity)
            c.regular = false;
    }

    /// Where f is smooth over the candidate: its maximum at an end when f is monotone, or at
    /// the exact zero of a falling f'. Otherwise narrows the candidate to the zero of f' when
    /// f' falls, and returns false.
    bool maximumAtPoint(Candidate& c)
    {
        const Jet<Ball> j = f_.jet(Jet<Ball>::variable(Ball::interval(c.from, c.to)));
        const bool smooth = j.v.definedness == Definedness::Everywhere && j.v.regularity == Regularity::Smooth
            && j.d1.finite() && j.d2.finite();
        if (!smooth)
            return false;
        if (j.d1.positive() || j.d1.negative()) {
            exactAt(c, j.d1.positive() ? c.to : c.from);
            return true;
        }
        // f' falls through the candidate: its one zero is the one point of the maximum.
        if (j.d2.negative()) {
            const double p = shortestDoubleIn(c.from, c.to);
            if (f_.jet(Jet<Ball>::variable(Ball(p))).d1.exactZero()) {
                exactAt(c, p);
                return true;
            }
            narrowToZero(c);
        }
        return false;
    }

    /// Bisects the candidate on the sign of f' (positive on the left of its zero, negative on
    /// the right), keeping the zero, and with it the maximum, inside.
    void narrowToZero(Candidate& c)
    {
        double lo = c.from;
        double hi = c.to;
        for (int i = 0; i < 80; ++i) {
            const double m = lo + (hi - lo) / 2;
            if (m <= lo || m >= hi || budget_.exhausted())
                break;
            const Ball d = f_.jet(Jet<Ball>::variable(Ball(m))).d1;
            if (d.positive())
                lo = m;
            else if (d.negative())
                hi = m;
            else
                break;
        }
        c.from = lo;
        c.to = hi;
        const Ball v = f_.value(Ball::interval(lo, hi));
        if (v.finite())
            c.upper = std::min(c.upper, v.upper());
    }

    void exactAt(Candidate& c, double x)
    {
        const Ball v = f_.value(Ball(x));
        c.x = x;
        c.exactPoint = !c.constant;
        if (v.definedEverywhere()) {
            c.lower = v.lower();
            c.upper = v.upper();
            c.mid = v.mid();
        } else {
            c.lower = -Infinity;
            c.regular = false;
        }
    }

    const Function& f_;
    double a_, b_;
    Budget budget_;
    // The largest value f is proved to take so far: the maximum is at least this.
    double lowerBound_ = -Infinity;
    std::vector<Piece> pieces_;
};

Extreme negate(Extreme e)
{
    e.value = -e.value;
    const double lower = -e.upper;
    e.upper = -e.lower;
    e.lower = lower;
    return e;
}

} // namespace

AbsoluteExtrema absoluteExtrema(const Function& f, double a, double b, const StudyOptions& options)
{
    AbsoluteExtrema r;
    r.maximum = MaximumSearch(f, a, b, options).run();
    const Negated minus(f);
    r.minimum = negate(MaximumSearch(minus, a, b, options).run());
    return r;
}

} // namespace zelvora::calculus
