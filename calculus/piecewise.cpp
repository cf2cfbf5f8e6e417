/*
 * Evaluates piecewise-defined functions with ball (interval) enclosures and studies the points
 * where branches meet. PiecewiseFunction turns each branch interval into a piece sorted by lower
 * bound. It answers a ball lying wholly inside one piece from that branch alone; for a ball
 * straddling bounds it joins the ranges of the pieces it touches and marks the result as a Jump.
 * junction builds, for one point c, f(c) from the branch holding there and one-sided limits and
 * derivatives from sideAt, then sets continuity and derivability verdicts, each with a Standing.
 * resolveJunction can later raise those verdicts from outside evidence, and the sentence functions
 * and bolzano turn junctions into Portuguese lines, mostly ending in ✓, ≐ or ?.
 */
#include "calculus/piecewise.h"

#include "calculus/exactforms.h"
#include "calculus/expression.h"
#include "calculus/format.h"
#include "calculus/removable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelvora::calculus {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

/// A bound of a branch's interval: its ball (the number expression as the study reads it).
struct Bound {
    // Defaults to an infinite end, so boundOf's empty return stands for either infinite end of an
    // interval.
    bool infinite = true;
    // Enclosure of the bound's number; it is only read when infinite is false and may be wider
    // than a point, such as for a bound typed as an irrational constant.
    Ball ball;
};

// One interval of one branch; a branch with several intervals yields several pieces that share the
// same branch index into branches_ and beside_.
struct Piece {
    Bound lo;
    Bound hi;
    BranchInterval interval;
    std::size_t branch = 0;
};

Bound boundOf(double value, const std::string& text)
{
    // Both infinite ends map to the same default Bound; the piece's lo or hi slot tells which end
    // it is.
    if (!std::isfinite(value))
        return {};
    // A bound has no x: its expression over any ball is its own enclosure.
    const Ball b = compileExpression(text)->value(Ball(0.0));
    // When the typed text cannot be enclosed everywhere, the parsed double is used as an exact
    // point ball instead.
    if (!b.definedEverywhere())
        return {false, Ball(value)};
    return {false, b};
}

enum class Relation { Inside, Outside, Partial };

// Inside means every point of x lies in the piece and Outside means none does; Partial covers both
// overlap and the cases the balls cannot decide. A closed exact bound may be touched from inside
// and an open exact bound from outside; an inexact bound must be cleared by its whole ball.
// Example with the exact piece [1; 2[: x = [1, 1.5] is Inside, x = [1.5, 2] is Partial, and x =
// [2, 3] is Outside because 2 is excluded.
Relation relation(const Ball& x, const Piece& p)
{
    const double a = x.lower();
    const double b = x.upper();
    const auto aboveLo = [&] {
        if (p.lo.infinite)
            return true;
        return a > p.lo.ball.upper() || (p.interval.loClosed && p.lo.ball.exact() && a >= p.lo.ball.upper());
    };
    const auto belowHi = [&] {
        if (p.hi.infinite)
            return true;
        return b < p.hi.ball.lower() || (p.interval.hiClosed && p.hi.ball.exact() && b <= p.hi.ball.lower());
    };
    if (aboveLo() && belowHi())
        return Relation::Inside;
    const bool left = !p.lo.infinite
        && (b < p.lo.ball.lower() || (!p.interval.loClosed && p.lo.ball.exact() && b <= p.lo.ball.lower()));
    const bool right = !p.hi.infinite
        && (a > p.hi.ball.upper() || (!p.interval.hiClosed && p.hi.ball.exact() && a >= p.hi.ball.upper()));
    return left || right ? Relation::Outside : Relation::Partial;
}

// Filler for the derivative slots of a jet over a straddling ball: no range, the value's
// definedness, and a Jump regularity.
Ball anything(const Ball& like)
{
    Ball r = Ball::undefined();
    r.definedness = like.definedness;
    r.regularity = Regularity::Jump;
    return r;
}

// Function for a whole branch definition. The constructor fills branches_ and beside_ with one
// entry per branch in the same order, so a piece's branch field indexes both.
class PiecewiseFunction : public Function {
public:
    explicit PiecewiseFunction(const BranchDefinition& d)
        : definition_(d)
    {
        for (std::size_t b = 0; b < d.branches.size(); ++b) {
            branches_.push_back(compileExpression(d.branches[b].expression));
            std::vector<double> ends;
            for (const BranchInterval& i : d.branches[b].intervals) {
                pieces_.push_back({boundOf(i.lo, i.loText), boundOf(i.hi, i.hiText), i, b});
                // Only finite, exactly known ends become removable points of the branch; inexact
                // ends such as an irrational constant are not passed on.
                for (const Bound& e : {pieces_.back().lo, pieces_.back().hi})
                    if (!e.infinite && e.ball.exact())
                        ends.push_back(e.ball.mid());
            }
            // A branch that is a 0/0 quotient at its own bound ((exp(x)-1)/(2x) for x < 0) has
            // plain jets too wide to decide anything up to it: beside the bound, its extension's.
            beside_.push_back(std::make_unique<RemovablePoints>(*branches_.back(), ends, RemovableRadius));
        }
        // Orders pieces by lower bound, with a closed lower end before an open one at equal
        // values. meeting therefore returns the pieces it meets in order of x, and covered relies
        // on that order.
        std::sort(pieces_.begin(), pieces_.end(), [](const Piece& p, const Piece& q) {
            return p.interval.lo < q.interval.lo || (p.interval.lo == q.interval.lo && p.interval.loClosed && !q.interval.loClosed);
        });
    }

    // Returns a single branch's value when x lies wholly in one piece. Otherwise it evaluates each
    // partly met branch on its clipped share of x and returns the hull of those ranges, carrying
    // the worst definedness and always a Jump regularity.
    Ball value(const Ball& x) const override
    {
        const Piece* inside = nullptr;
        std::vector<const Piece*> met = meeting(x, inside);
        if (inside)
            return branches_[inside->branch]->value(x);
        if (met.empty())
            return Ball::undefined();
        double lo = Infinity;
        double hi = -Infinity;
        // Starts from Everywhere only when the met pieces leave no gap over x; any gap makes f at
        // best partly defined there.
        Definedness worst = covered(x, met) ? Definedness::Everywhere : Definedness::PartOpen;
        bool some = false;
        for (const Piece* p : met) {
            // Clips to the outer edge of the bound's ball, so an inexact bound widens the share
            // given to the branch rather than narrowing it.
            double from = p->lo.infinite ? x.lower() : std::max(x.lower(), p->lo.ball.lower());
            double to = p->hi.infinite ? x.upper() : std::min(x.upper(), p->hi.ball.upper());
            // An excluded exact bound is left out of the branch's piece, so that the branch's own
            // trouble there (a 0/0 at the junction) does not count where the branch does not hold.
            if (!p->lo.infinite && !p->interval.loClosed && p->lo.ball.exact() && from == p->lo.ball.lower())
                from = std::nextafter(from, Infinity);
            if (!p->hi.infinite && !p->interval.hiClosed && p->hi.ball.exact() && to == p->hi.ball.upper())
                to = std::nextafter(to, -Infinity);
            // When the nudges at excluded bounds leave nothing of the piece, the piece contributes
            // neither range nor definedness.
            if (from > to)
                continue;
            Ball v = branches_[p->branch]->value(Ball::interval(from, to));
            // A branch that is undefined only because its share reaches an excluded bound, where
            // its extension is smooth, counts as defined but with unbounded range. The hull then
            // becomes the whole line and the result has no finite range.
            if (v.definedness != Definedness::Everywhere && definedUpTo(*p, from, to))
                v = unbounded();
            // A branch defined nowhere on its share gives no range, but it does show that part of
            // x is not covered.
            if (v.definedness == Definedness::Nowhere) {
                worst = worse(worst, Definedness::PartOpen);
                continue;
            }
            worst = worse(worst, v.definedness);
            if (!v.finite()) {
                lo = -Infinity;
                hi = Infinity;
            } else {
                lo = std::min(lo, v.lower());
                hi = std::max(hi, v.upper());
            }
            some = true;
        }
        // Every met piece was skipped or defined nowhere, so nothing is known of f over x except
        // that it is not defined throughout.
        if (!some) {
            Ball r = Ball::undefined();
            r.definedness = Definedness::PartOpen;
            r.regularity = Regularity::Jump;
            return r;
        }
        Ball r = std::isfinite(lo) && std::isfinite(hi) ? Ball::interval(lo, hi) : Ball::undefined();
        r.definedness = worst;
        r.regularity = Regularity::Jump;
        return r;
    }

    // Inside one piece, the jet comes through the branch's RemovablePoints wrapper, so quotients
    // that are 0/0 at the branch's own exact bounds still get usable derivatives. A straddling
    // ball gets the value from value() and no derivative information.
    Jet<Ball> jet(const Jet<Ball>& x) const override
    {
        const Piece* inside = nullptr;
        const std::vector<const Piece*> met = meeting(x.v, inside);
        if (inside)
            return beside_[inside->branch]->jet(x);
        if (met.empty())
            return Jet<Ball>(Ball::undefined(), Ball::undefined(), Ball::undefined(), Ball::undefined());
        Ball v = value(x.v);
        Ball any = anything(v);
        return Jet<Ball>(std::move(v), any, any, any);
    }

    // Point evaluation picks the branch from the definition itself, not from pieces_; a point that
    // no branch holds gives NaN in all four slots.
    Jet<double> jet(const Jet<double>& x) const override
    {
        const int b = definition_.branchAt(x.v);
        if (b < 0)
            return Jet<double>(NAN, NAN, NAN, NAN);
        return branches_[static_cast<std::size_t>(b)]->jet(x);
    }

    // Defers to the branch only when x lies wholly in one piece; across bounds there is no single
    // function to extend, so it returns nullopt.
    std::optional<Jet<Ball>> jetBeside(const Jet<Ball>& x, double c, Ball* limit) const override
    {
        const Piece* inside = nullptr;
        meeting(x.v, inside);
        if (!inside)
            return std::nullopt;
        return branches_[inside->branch]->jetBeside(x, c, limit);
    }

private:
    // Radius handed to RemovablePoints around each exact bound.
    static constexpr double RemovableRadius = 1e-2;

    // Ball with no range that still reports Everywhere as its definedness, used where a branch is
    // known to be defined but its values are not bounded by the computation.
    static Ball unbounded()
    {
        Ball r = Ball::undefined();
        r.definedness = Definedness::Everywhere;
        return r;
    }

    // Whether the branch is defined on the part [from, to] of its piece that ends next to an
    // excluded exact bound: its extension across the bound is smooth from the far end up to it.
    bool definedUpTo(const Piece& p, double from, double to) const
    {
        const Function& g = *branches_[p.branch];
        Ball limit;
        // Matches the clip from value() that stopped one double below an excluded exact upper
        // bound, then asks for the jet beside that bound starting from the far end of the share.
        // The share counts as defined only when a jet comes back with a finite, everywhere-defined
        // limit.
        if (!p.hi.infinite && !p.interval.hiClosed && p.hi.ball.exact() && std::nextafter(p.hi.ball.mid(), -Infinity) == to)
            return g.jetBeside(Jet<Ball>::variable(Ball(from)), p.hi.ball.mid(), &limit) && limit.finite()
                && limit.definedness == Definedness::Everywhere;
        // Mirror case: the share starts one double above an excluded exact lower bound.
        if (!p.lo.infinite && !p.interval.loClosed && p.lo.ball.exact() && std::nextafter(p.lo.ball.mid(), Infinity) == from)
            return g.jetBeside(Jet<Ball>::variable(Ball(to)), p.lo.ball.mid(), &limit) && limit.finite()
                && limit.definedness == Definedness::Everywhere;
        // A share that does not end next to an excluded exact bound cannot be rescued here.
        return false;
    }

    // Returns the Partial pieces in sorted order. On the first Inside piece it sets inside and
    // returns an empty list, so callers test inside before the list. inside is left untouched
    // unless an Inside piece is found, so callers set it to nullptr first.
    std::vector<const Piece*> meeting(const Ball& x, const Piece*& inside) const
    {
        std::vector<const Piece*> met;
        for (const Piece& p : pieces_) {
            const Relation r = relation(x, p);
            if (r == Relation::Inside) {
                inside = &p;
                return {};
            }
            if (r == Relation::Partial)
                met.push_back(&p);
        }
        return met;
    }

    // Whether the pieces met (in order of x) leave no gap over x.
    bool covered(const Ball& x, const std::vector<const Piece*>& met) const
    {
        const Piece& first = *met.front();
        const Piece& last = *met.back();
        // If the first piece's lower bound ball reaches into x, the part of x below it cannot be
        // shown covered.
        if (!(first.lo.infinite || (first.lo.ball.upper() < x.lower())))
            return false;
        if (!(last.hi.infinite || (last.hi.ball.lower() > x.upper())))
            return false;
        for (std::size_t k = 0; k + 1 < met.size(); ++k) {
            const BranchInterval& a = met[k]->interval;
            const BranchInterval& b = met[k + 1]->interval;
            // Disjoint branches that share a bound leave no gap unless both leave it out.
            if (a.hi != b.lo || (!a.hiClosed && !b.loClosed))
                return false;
        }
        return true;
    }

    BranchDefinition definition_;
    std::vector<std::unique_ptr<Function>> branches_;
    std::vector<std::unique_ptr<RemovablePoints>> beside_; ///< each branch with its bounds as removable points
    std::vector<Piece> pieces_;
};

// Keeps the ball's midpoint as the value and its ends as the enclosure.
Number numberOf(const Ball& b)
{
    return Number::enclosed(b.mid(), b.lower(), b.upper());
}

/// A value at a junction: enclosed, and a fraction where Arb gives it exactly ("1/2").
Number valueOf(const Ball& b)
{
    Number n = numberOf(b);
    // Only exact values get a fraction form; inexact ones stay plain enclosures.
    if (n.exact)
        n.form = fractionForm(n.value);
    return n;
}

// The side's limit and derivative at c, from its branch alone.
/// Defined and continuous on all of the ball: smooth, or with corners only.
bool continuous(const Ball& v)
{
    return v.definedEverywhere() && v.regularity != Regularity::Jump;
}

void sideAt(const Function& g, const Ball& c, double cDouble, double direction, double width, JunctionSide& limit,
            JunctionSide& derivative)
{
    // Both sides are marked as existing before any attempt. If only the double estimate succeeds,
    // the derivative stays unknown, which decideDerivability then reads as unproved derivability.
    limit.exists = derivative.exists = true;
    // Defined and continuous on a piece of that side up to c (its ball holds c): the limit is
    // g(c); differentiable there with a continuous g', the one-sided derivative is g'(c).
    const double margin = width * 1e-9;
    // Widens c's ball by a tiny margin on the studied side only. Example: c = 2, direction -1,
    // width 4 gives margin 4e-9 and side = [2 - 4e-9, 2].
    const Ball side = Ball::interval(std::min(c.lower(), c.lower() + direction * margin), std::max(c.upper(), c.upper() + direction * margin));
    const Jet<Ball> around = g.jet(Jet<Ball>::variable(side));
    // The jet at c itself supplies the reported values; the widened jet only vouches for
    // continuity and smoothness up to c.
    const Jet<Ball> j = g.jet(Jet<Ball>::variable(c));
    // A corner (abs, max, min) keeps g continuous: the limit is still g(c), the derivative not.
    if (continuous(around.v) && j.v.definedEverywhere()) {
        limit = {true, true, valueOf(j.v), Standing::Proved};
        // The derivative is proved only when the branch and its first derivative are smooth both
        // on the widened side and at c itself.
        if (around.v.smoothEverywhere() && j.v.smoothEverywhere() && around.d1.smoothEverywhere() && j.d1.smoothEverywhere())
            derivative = {true, true, valueOf(j.d1), Standing::Proved};
        return;
    }
    // A removable quotient at c: the jet of its extension there gives the limit and the
    // one-sided derivative.
    if (c.exact()) {
        const double step = width * 1e-9;
        // A small ball strictly off c on the studied side; min and max keep its ends ordered for
        // either direction. Example: c = 2, direction +1, width 4 gives step 4e-9 and piece = [2 +
        // 2e-9, 2 + 4e-9].
        const Ball piece = Ball::interval(std::min(cDouble + direction * step, cDouble + direction * step / 2),
                                          std::max(cDouble + direction * step, cDouble + direction * step / 2));
        if (const std::optional<Jet<Ball>> e = g.extensionAt(piece, cDouble); e && e->v.smoothEverywhere()) {
            limit = {true, true, valueOf(e->v), Standing::Proved};
            if (e->d1.smoothEverywhere())
                derivative = {true, true, valueOf(e->d1), Standing::Proved};
            return;
        }
    }
    // An estimate from the doubles beside c: a pole, or an expression the balls could not decide.
    std::vector<double> seen; // nearest first
    // Samples at 1e-7, 1e-6 and 1e-5 of the width from c, nearest first. Leading non-finite values
    // are skipped, and the first non-finite value after a finite one stops the walk, so seen holds
    // one unbroken run.
    for (double step : {1e-7, 1e-6, 1e-5}) {
        const Jet<double> near = g.jet(Jet<double>::variable(cDouble + direction * width * step));
        if (std::isfinite(near.v))
            seen.push_back(near.v);
        else if (seen.empty())
            continue;
        else
            break;
    }
    if (seen.empty())
        return;
    // Large, of one sign and growing at least threefold at each step tenfold nearer (ln(x)/x
    // at 0⁺, 1/√x): the estimate is an infinite limit, not the last value seen.
    bool growing = seen.size() == 3 && std::abs(seen[0]) > 1e3;
    for (std::size_t i = 0; growing && i + 1 < seen.size(); ++i)
        growing = std::signbit(seen[i]) == std::signbit(seen[i + 1]) && std::abs(seen[i]) >= 3 * std::abs(seen[i + 1]);
    const double v = seen.front();
    // Any nearest sample beyond 1e12 in magnitude is also read as an infinite limit of its sign.
    // Either way the standing is only Estimate, and the derivative is left unknown.
    limit = {true, true, Number::estimate(std::abs(v) > 1e12 || growing ? std::copysign(Infinity, v) : v), Standing::Estimate};
}

// The weaker of two standings: a proof needs both.
Standing worse(Standing a, Standing b)
{
    // Proved ranks best and NotProved next; every other standing, including Estimate and Symbolic,
    // shares the worst rank. On a tie, a is returned.
    const auto rank = [](Standing s) { return s == Standing::Proved ? 0 : s == Standing::NotProved ? 1 : 2; };
    return rank(a) >= rank(b) ? a : b;
}

bool apart(const Number& a, const Number& b)
{
    // True only when the enclosures are disjoint, so the numbers are proved different.
    return a.upper < b.lower || b.upper < a.lower;
}

bool same(const Number& a, const Number& b)
{
    // True only for two exact, equal values; overlapping inexact enclosures are neither apart nor
    // the same, which is the undecided case the callers grade as NotProved.
    return a.exact && b.exact && a.value == b.value;
}

std::string xName(const Junction& j)
{
    return "x = " + j.xText;
}

std::string mark(Standing s)
{
    // Any standing other than Proved and Symbolic, including Estimate, prints as " ?".
    return s == Standing::Proved ? " ✓" : s == Standing::Symbolic ? " ≐" : " ?";
}

} // namespace

std::unique_ptr<Function> compileBranches(const BranchDefinition& definition)
{
    return std::make_unique<PiecewiseFunction>(definition);
}

BranchesAt branchesAt(const BranchDefinition& d, double c)
{
    BranchesAt at;
    // owner holds c itself and follows closed and open ends; left and right below use only the
    // doubles and ignore closedness.
    at.owner = d.branchAt(c);
    // The branch just left of c holds up to c (whatever its end there); the same on the right.
    for (std::size_t b = 0; b < d.branches.size(); ++b)
        for (const BranchInterval& i : d.branches[b].intervals) {
            // Left is the first branch, in definition order, whose interval reaches c from below.
            // Example: ]-∞; 1[ as branch 0 and [1; +∞[ as branch 1 at c = 1 give left 0, right 1
            // and owner 1. Each is only set while it is still negative.
            if (at.left < 0 && i.lo < c && c <= i.hi)
                at.left = static_cast<int>(b);
            if (at.right < 0 && i.lo <= c && c < i.hi)
                at.right = static_cast<int>(b);
        }
    return at;
}

namespace {

// Derivability: f continuous at c, and the one-sided derivatives equal. `oneBranch`: the same
// branch holds on both sides and at c.
void decideDerivability(Junction& j, bool oneBranch)
{
    // Derivability starts as a copy of the continuity verdict; a discontinuity already decides it,
    // with the same standing.
    j.derivable = j.continuous;
    j.derivability = j.continuity;
    if (!j.continuous)
        return;
    // A side that exists but has no derivative value, as after a double-only estimate, blocks a
    // proof of derivability.
    for (const JunctionSide* s : {&j.derivativeLeft, &j.derivativeRight})
        if (s->exists && !s->known) {
            j.derivable = false;
            j.derivability = worse(j.derivability, Standing::NotProved);
        }
    // One branch holding on both sides and at c, with both derivatives proved, is differentiable
    // through c; this skips the comparison of their values.
    if (oneBranch && j.derivativeLeft.standing == Standing::Proved && j.derivativeRight.standing == Standing::Proved)
        return; // differentiable through c
    if (j.derivativeLeft.known && j.derivativeRight.known) {
        const Number& l = j.derivativeLeft.value;
        const Number& r = j.derivativeRight.value;
        const Standing both = worse(j.derivativeLeft.standing, j.derivativeRight.standing);
        // Proved-different derivatives make f not derivable. The standing is the worst of
        // continuity and the two derivatives, since the verdict needs all of them.
        if (apart(l, r)) {
            j.derivable = false;
            j.derivability = worse(j.continuity, both);
        } else if (!same(l, r)) {
            // Overlapping but not exactly equal derivatives leave derivable set but never Proved:
            // a pair of proved values drops to NotProved, and weaker pairs keep their own
            // standing.
            j.derivability = worse(j.derivability, both == Standing::Proved ? Standing::NotProved : both);
        }
    }
}

// What holds at c: f(c), the sides' limits and derivatives, and the verdicts.
Junction junction(const BranchDefinition& d, const std::vector<std::unique_ptr<Function>>& branches, double c,
                  const std::string& text, const Ball& cBall, double width)
{
    Junction j;
    j.xText = text;
    j.x = numberOf(cBall);
    const BranchesAt at = branchesAt(d, c);
    const int owner = at.owner;
    const int leftBranch = at.left;
    const int rightBranch = at.right;
    // f(c) is set only when the owner branch is defined on the whole ball of c; otherwise f counts
    // as undefined there.
    if (owner >= 0) {
        const Ball v = branches[static_cast<std::size_t>(owner)]->value(cBall);
        if (v.definedEverywhere()) {
            j.defined = true;
            j.value = valueOf(v);
        }
    }
    if (leftBranch >= 0)
        sideAt(*branches[static_cast<std::size_t>(leftBranch)], cBall, c, -1.0, width, j.left, j.derivativeLeft);
    if (rightBranch >= 0)
        sideAt(*branches[static_cast<std::size_t>(rightBranch)], cBall, c, 1.0, width, j.right, j.derivativeRight);

    // Continuity: every side there is meets f(c).
    j.continuous = j.defined;
    j.continuity = Standing::Proved;
    if (!j.defined) {
        // Where no branch holds, f is not defined: the definition says so exactly.
        j.continuity = c == j.x.value && j.x.exact ? Standing::Proved : Standing::NotProved;
    } else {
        bool apartSide = false;
        for (const auto& [s, branch] : {std::pair{&j.left, leftBranch}, std::pair{&j.right, rightBranch}}) {
            if (!s->exists)
                continue;
            // The branch that holds at c, shown continuous up to c from this side.
            const bool ownBranch = branch == owner && s->standing == Standing::Proved;
            j.leftContinuous = j.leftContinuous || (s == &j.left && ownBranch);
            j.rightContinuous = j.rightContinuous || (s == &j.right && ownBranch);
            if (ownBranch)
                continue;
            if (!s->known) {
                j.continuous = false;
                j.continuity = worse(j.continuity, Standing::NotProved);
            } else if (s->standing == Standing::Proved && apart(s->value, j.value)) {
                // One proved difference settles discontinuity, even if the other side is unknown
                // or undecided.
                apartSide = true; // proved apart: whatever the other side says
            } else if (s->standing == Standing::Proved && same(s->value, j.value)) {
                (s == &j.left ? j.leftContinuous : j.rightContinuous) = true;
            } else {
                // Overlapping enclosures or an estimate keep f continuous unless they are apart,
                // but the verdict drops to NotProved, or to the side's own weaker standing.
                j.continuous = j.continuous && !apart(s->value, j.value);
                j.continuity = worse(j.continuity, s->standing == Standing::Proved ? Standing::NotProved : s->standing);
            }
        }
        // Overrides any NotProved left by the other side: a proved gap is a proved discontinuity.
        if (apartSide) {
            j.continuous = false;
            j.continuity = Standing::Proved;
        }
    }

    // The single-branch shortcut applies only when the left, right and owner branches are all the
    // same branch.
    decideDerivability(j, leftBranch == rightBranch && leftBranch == owner);
    return j;
}

// The finite bounds of the branches that satisfy `keep`, once each, in order, as typed.
template <class Keep>
std::vector<std::pair<double, std::string>> boundsWhere(const BranchDefinition& d, Keep keep)
{
    std::vector<std::pair<double, std::string>> ends;
    for (const Branch& b : d.branches)
        for (const BranchInterval& i : b.intervals)
            for (const auto& [c, t] : {std::pair{i.lo, i.loText}, std::pair{i.hi, i.hiText}})
                if (std::isfinite(c) && keep(c))
                    ends.emplace_back(c, t);
    // Sorts by value, then keeps one entry per value; a bound shared by two branches is reported
    // once.
    std::sort(ends.begin(), ends.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    ends.erase(std::unique(ends.begin(), ends.end(), [](const auto& p, const auto& q) { return p.first == q.first; }), ends.end());
    return ends;
}

std::vector<std::unique_ptr<Function>> compiled(const BranchDefinition& d)
{
    // One compiled function per branch, in definition order, so owner, left and right indices from
    // branchesAt index this vector directly.
    std::vector<std::unique_ptr<Function>> branches;
    for (const Branch& b : d.branches)
        branches.push_back(compileExpression(b.expression));
    return branches;
}

} // namespace

std::vector<std::pair<double, std::string>> junctionBounds(const BranchDefinition& d, double xmin, double xmax)
{
    return boundsWhere(d, [&](double c) { return xmin <= c && c <= xmax; });
}

std::vector<Junction> junctionsOf(const BranchDefinition& d, double xmin, double xmax)
{
    const auto ends = boundsWhere(d, [&](double c) { return xmin <= c && c <= xmax; });
    const std::vector<std::unique_ptr<Function>> branches = compiled(d);
    std::vector<Junction> out;
    for (const auto& [c, text] : ends)
        out.push_back(junction(d, branches, c, text, boundOf(c, text).ball, xmax - xmin));
    return out;
}

BranchDefinition asBranches(const std::string& text)
{
    if (std::optional<BranchDefinition> d = readBranches(text))
        return *d;
    // One branch over the whole line: what holds at a point of an ordinary function.
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Both ends of the single interval are infinite and open.
    return BranchDefinition{{Branch{text, "", {BranchInterval{-inf, inf, false, false, {}, {}}}}}};
}

Junction junctionAt(const std::string& text, const Ball& a, const std::string& aText, double width)
{
    checkExpression(text);
    const BranchDefinition d = asBranches(text);
    // The double used to find branches is the ball's midpoint; the ball itself is used for f(c)
    // and the limits.
    return junction(d, compiled(d), a.mid(), aText, a, width);
}

bool atPoint(const Junction& j, double x)
{
    // Relative tolerance of 1e-9·(1 + |c|). Example: for c = 1000, points within about 1.001e-6 of
    // c count as at the junction.
    return std::fabs(x - j.x.value) <= 1e-9 * (1 + std::fabs(j.x.value));
}

// side < 0 gives the left limit, side > 0 the right limit, and 0 the two-sided limit. The
// two-sided limit is stated only when both sides are proved and exactly equal; proved-apart sides
// yield a sentence saying it does not exist, and any other case lists both one-sided limits.
std::string limitSentence(const Junction& j, int side)
{
    const auto one = [&](const JunctionSide& s, const char* sign) {
        const std::string name = "lim x→" + j.xText + sign + " f(x)";
        if (!s.exists || !s.known)
            return "não foi possível encontrar " + name + " ?";
        return name + " " + relationText(s.value) + (s.standing == Standing::Proved ? " ✓" : s.standing == Standing::Estimate ? " (estimativa)" : " ?");
    };
    if (side < 0)
        return one(j.left, "⁻");
    if (side > 0)
        return one(j.right, "⁺");
    if (!j.left.exists || !j.right.exists)
        return one(j.left.exists ? j.left : j.right, j.left.exists ? "⁻" : "⁺") + " (f só está definida de um lado)";
    if (!j.left.known || !j.right.known)
        return one(j.left, "⁻") + "; " + one(j.right, "⁺");
    const Standing both = worse(j.left.standing, j.right.standing);
    if (apart(j.left.value, j.right.value))
        return "não existe lim x→" + j.xText + " f(x): lim x→" + j.xText + "⁻ f(x) " + relationText(j.left.value) + " e lim x→"
            + j.xText + "⁺ f(x) " + relationText(j.right.value) + mark(both);
    if (same(j.left.value, j.right.value) && both == Standing::Proved)
        return "lim x→" + j.xText + " f(x) " + relationText(j.left.value) + " ✓";
    return one(j.left, "⁻") + "; " + one(j.right, "⁺");
}

namespace {

// Whether g is defined and continuous on [lo, hi], by halving up to a depth.
bool continuousOn(const Function& g, double lo, double hi, int depth)
{
    const Ball v = g.value(Ball::interval(lo, hi));
    if (continuous(v))
        return true;
    if (v.definedness == Definedness::Nowhere || depth == 0 || !(lo < hi))
        return false;
    const double mid = lo + (hi - lo) / 2;
    return continuousOn(g, lo, mid, depth - 1) && continuousOn(g, mid, hi, depth - 1);
}

std::string numberWords(const Ball& b) { return relationText(numberOf(b)); }

} // namespace

BolzanoArgument bolzano(const std::string& text, const Ball& aBall, const std::string& aText, const Ball& bBall,
                        const std::string& bText, const Ball& k, const std::string& kText)
{
    checkExpression(text);
    BolzanoArgument out;
    const double a = aBall.mid();
    const double b = bBall.mid();
    // The balls of a and b must be disjoint with a below, so a < b is proved rather than assumed
    // from the midpoints.
    if (!(aBall.upper() < bBall.lower())) {
        out.lines.push_back("a tem de ser menor do que b.");
        return out;
    }
    const std::string closed = "[" + aText + "; " + bText + "]";
    const BranchDefinition d = asBranches(text);
    const std::vector<std::unique_ptr<Function>> branches = compiled(d);
    const double width = b - a;
    // The same width·1e-9 margin that sideAt uses beside a point, so the stretches checked between
    // cuts end where the junction checks reach.
    const double margin = width * 1e-9;

    // 1. Continuity on [a; b]: at the junctions inside, at the ends from inside, and between.
    const auto cuts = boundsWhere(d, [&](double c) { return a < c && c < b; });
    std::string failure;
    for (const auto& [c, t] : cuts) {
        const Junction j = junction(d, branches, c, t, boundOf(c, t).ball, width);
        // Interior junctions must be continuous with a Proved standing. A continuous but unproved
        // junction gets an explicit unproved sentence ending in " ?"; a discontinuous one uses
        // continuitySentence.
        if (!(j.continuous && j.continuity == Standing::Proved)) {
            failure = j.continuous ? "não foi possível provar que f é contínua em x = " + t + " ?" : continuitySentence(j);
            break;
        }
    }
    if (failure.empty()) {
        const Junction ja = junction(d, branches, a, aText, aBall, width);
        const Junction jb = junction(d, branches, b, bText, bBall, width);
        // At a and b only the side facing into [a; b] matters, so the outer side of each end is
        // never checked.
        if (!ja.defined)
            failure = "f não está definida em x = " + aText + " ✓";
        else if (!jb.defined)
            failure = "f não está definida em x = " + bText + " ✓";
        else if (!ja.rightContinuous)
            failure = "não foi possível provar que lim x→" + aText + "⁺ f(x) = f(" + aText + ") ?";
        else if (!jb.leftContinuous)
            failure = "não foi possível provar que lim x→" + bText + "⁻ f(x) = f(" + bText + ") ?";
    }
    if (failure.empty()) {
        // Between the cuts, the branch that holds there, on the part its ends' checks leave.
        std::vector<double> points{a};
        for (const auto& c : cuts)
            points.push_back(c.first);
        points.push_back(b);
        for (std::size_t p = 0; p + 1 < points.size() && failure.empty(); ++p) {
            // Shrinks each stretch by the margin at interior cuts, which the junction checks
            // already covered, but not at a and b. Example: a = 0, b = 2 and a cut at 1 give the
            // stretches [0, 1 - 2e-9] and [1 + 2e-9, 2]. The branch holding each stretch is taken
            // at its midpoint.
            const double lo = points[p] + (p == 0 ? 0 : margin);
            const double hi = points[p + 1] - (p + 2 == points.size() ? 0 : margin);
            const int owner = d.branchAt(points[p] + (points[p + 1] - points[p]) / 2);
            if (owner < 0 || !(lo <= hi) || !continuousOn(*branches[static_cast<std::size_t>(owner)], lo, hi, 14))
                failure = owner < 0 ? "f não está definida em todo o intervalo " + closed + " ✓"
                                    : "não foi possível provar que f é contínua em " + closed + " ?";
        }
    }
    if (!failure.empty()) {
        // A hypothesis left unproved has not failed: the line says which it is.
        const bool unproved = failure.ends_with(" ?");
        out.lines.push_back((unproved ? "A hipótese de continuidade não foi provada: " : "A hipótese de continuidade falha: ") + failure);
        out.lines.push_back("Não se pode aplicar o Teorema de Bolzano em " + closed + ".");
        return out;
    }
    out.lines.push_back("f é contínua em " + closed + " ✓");

    // 2. f(a) and f(b), with k strictly between them.
    const Ball fa = compileExpression(text)->value(aBall);
    const Ball fb = compileExpression(text)->value(bBall);
    const std::string values = "f(" + aText + ") " + numberWords(fa) + " e f(" + bText + ") " + numberWords(fb);
    // Strictness is proved from the enclosures: f(a)'s whole ball lies below k's ball, which lies
    // below f(b)'s, or the reverse for down.
    const bool up = fa.upper() < k.lower() && k.upper() < fb.lower();
    const bool down = fb.upper() < k.lower() && k.upper() < fa.lower();
    if (!up && !down) {
        // outside means neither order is possible even allowing for the enclosures' width, so k is
        // proved not strictly between the values. Example: f(a) = 1, f(b) = 3, k = 5 is outside;
        // f(a) in [1.99, 2.01], f(b) = 3, k = 2 is only undecided.
        const bool outside = !(fa.lower() < k.upper() && k.lower() < fb.upper()) && !(fb.lower() < k.upper() && k.lower() < fa.upper());
        out.lines.push_back(values + ": " + (outside ? kText + " não está entre f(" + aText + ") e f(" + bText + ") ✓"
                                                     : "não foi possível provar que " + kText + " está estritamente entre eles ?"));
        out.lines.push_back("Não se pode aplicar o Teorema de Bolzano em " + closed + ".");
        return out;
    }
    out.lines.push_back(values + ", e f(" + (up ? aText : bText) + ") < " + kText + " < f(" + (up ? bText : aText) + ") ✓");
    out.lines.push_back("Pelo Teorema de Bolzano, existe pelo menos um c ∈ ]" + aText + "; " + bText + "[ tal que f(c) = " + kText + " ✓");
    out.holds = true;
    return out;
}

void resolveJunction(Junction& j, bool meets, bool derivativesMeet, bool meetsSymbolically)
{
    // Symbolic evidence only raises a continuity that was continuous but NotProved, and only when
    // exact evidence is absent. Derivability is then recomputed without the single-branch
    // shortcut.
    if (!meets && meetsSymbolically && j.defined && j.continuous && j.continuity == Standing::NotProved) {
        j.continuity = Standing::Symbolic;
        decideDerivability(j, false);
    }
    // Exact evidence that the values meet proves continuity from every existing side; any
    // continuous verdict not already Proved, including a Symbolic one, is raised.
    if (meets && j.defined && j.continuous && j.continuity != Standing::Proved) {
        j.continuity = Standing::Proved;
        j.leftContinuous = j.left.exists;
        j.rightContinuous = j.right.exists;
        decideDerivability(j, false);
    }
    // Derivability is raised to Proved only when continuity is proved, f is still judged
    // derivable, and both one-sided derivatives were proved.
    if (derivativesMeet && j.continuity == Standing::Proved && j.derivable && j.derivativeLeft.standing == Standing::Proved
        && j.derivativeRight.standing == Standing::Proved)
        j.derivability = Standing::Proved;
}

std::string junctionValuesSentence(const Junction& j)
{
    std::vector<std::string> parts;
    // The final mark reflects only the sides' limits: f(c) is either known or reported missing and
    // does not lower the standing.
    Standing standing = Standing::Proved;
    parts.push_back(j.defined ? "f(" + j.xText + ") " + relationText(j.value) : "f(" + j.xText + ") não existe");
    for (const auto& [side, sign] : {std::pair{&j.left, "⁻"}, std::pair{&j.right, "⁺"}}) {
        if (!side->exists)
            continue;
        if (!side->known) {
            parts.push_back("lim x→" + j.xText + sign + " f(x) não encontrado");
            standing = worse(standing, Standing::NotProved);
            continue;
        }
        parts.push_back("lim x→" + j.xText + sign + " f(x) " + relationText(side->value));
        standing = worse(standing, side->standing);
    }
    std::string text;
    for (const std::string& p : parts)
        text += (text.empty() ? "" : "; ") + p;
    return text + mark(standing);
}

std::string continuitySentence(const Junction& j)
{
    const std::string at = xName(j);
    if (j.continuous && j.continuity == Standing::Symbolic)
        return "f é contínua em " + at + " (cálculo simbólico)" + mark(j.continuity);
    if (j.continuous && j.continuity != Standing::Proved && j.defined) {
        // The enclosures meet but no exact computation showed the numbers equal.
        const bool left = !j.leftContinuous && j.left.known;
        const JunctionSide& side = left ? j.left : j.right;
        if (side.known) {
            // When the point's text names pi, the sentence adds the decimal value that was
            // computed with, since that decimal can explain the missing proof of equality.
            const bool pi = j.xText.find("pi") != std::string::npos;
            return "não foi possível provar que f é contínua em " + at + ": lim x→" + j.xText + (left ? "⁻" : "⁺") + " f(x) "
                + relationText(side.value) + " e f(" + j.xText + ") " + relationText(j.value)
                + " coincidem até à precisão do cálculo, sem prova de que são iguais"
                + (pi ? " (pi é o decimal 3,14159265358979)" : "") + " ?";
        }
    }
    if (j.continuous)
        return "f é contínua em " + at + mark(j.continuity);
    std::string s = "f não é contínua em " + at + ": ";
    if (!j.defined)
        return "f não está definida em " + at + ": " + j.xText + " não pertence ao domínio" + mark(j.continuity);
    const std::string fc = "f(" + j.xText + ") " + relationText(j.value);
    // Names the first side, left before right, whose known limit is not exactly equal to f(c).
    if (j.left.known && !same(j.left.value, j.value))
        return s + "lim x→" + j.xText + "⁻ f(x) " + relationText(j.left.value) + " e " + fc + mark(j.continuity);
    if (j.right.known && !same(j.right.value, j.value))
        return s + "lim x→" + j.xText + "⁺ f(x) " + relationText(j.right.value) + " e " + fc + mark(j.continuity);
    return s + "um dos limites laterais não foi encontrado" + mark(j.continuity);
}

std::string derivabilitySentence(const Junction& j)
{
    const std::string at = xName(j);
    if (!j.defined)
        return "f não está definida em " + at + mark(j.derivability);
    if (!j.continuous)
        return "f não é derivável em " + at + ": não é contínua em " + at + mark(j.derivability);
    const std::string l = "f'(" + j.xText + "⁻) " + relationText(j.derivativeLeft.value);
    const std::string r = "f'(" + j.xText + "⁺) " + relationText(j.derivativeRight.value);
    if (j.derivable) {
        // For a derivable junction the left derivative stands for f'(c) whenever it is known.
        if (j.derivativeLeft.known)
            return "f é derivável em " + at + ": f'(" + j.xText + ") " + relationText(j.derivativeLeft.value) + mark(j.derivability);
        return "f é derivável em " + at + mark(j.derivability);
    }
    if (j.derivativeLeft.known && j.derivativeRight.known)
        return "f não é derivável em " + at + ": " + l + " e " + r + mark(j.derivability);
    return "f não é derivável em " + at + mark(j.derivability);
}

std::string branchIntervalText(const BranchInterval& i)
{
    // Non-finite ends print as ∞ whatever their text, while the closedness flags are used as
    // stored; asBranches' whole line prints as ]-∞; +∞[.
    const std::string lo = std::isfinite(i.lo) ? i.loText : "-∞";
    const std::string hi = std::isfinite(i.hi) ? i.hiText : "+∞";
    // An interval with equal ends prints as a one-point set. Otherwise open ends use
    // outward-facing brackets, so [1; +∞[ is closed at 1 and open above.
    if (i.lo == i.hi)
        return "{" + lo + "}";
    return std::string(i.loClosed ? "[" : "]") + lo + "; " + hi + (i.hiClosed ? "]" : "[");
}

} // namespace zelvora::calculus
