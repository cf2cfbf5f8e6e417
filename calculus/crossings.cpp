#include "calculus/crossings.h"

#include "calculus/jet.h"
#include "calculus/tools.h"

#include <algorithm>

namespace zelvora::calculus {

namespace {

// An undecided subinterval narrower than this share of the window lies beside a root the
// study isolated: it is part of that root's uncertainty, not a place of its own.
constexpr double NegligibleShare = 1e-6;

} // namespace

Crossings crossings(const Function& f, const Function& g, double xmin, double xmax, const StudyOptions& options)
{
    const std::unique_ptr<Function> h = difference(f, g);
    Crossings c;
    // f - g constant on the window (the same line typed twice, parallel lines): the enclosures
    // of a difference of equal things are not 0, but its derivative is exactly 0.
    const Jet<Ball> whole = h->jet(Jet<Ball>::variable(Ball::interval(xmin, xmax)));
    if (whole.v.definedness == Definedness::Everywhere && whole.v.regularity == Regularity::Smooth && whole.d1.exactZero()) {
        const Ball at = h->value(Ball(xmin));
        if (at.exactZero()) {
            c.whole.push_back({xmin, xmax, Sign::Zero});
            return c;
        }
        if (!at.containsZero())
            return c;
    }
    const FunctionStudy s = studyFunction(*h, xmin, xmax, false, options);
    c.complete = s.complete;
    for (const Root& r : s.zeros) {
        c.roots.push_back(r);
        c.ys.push_back(f.value(Ball(r.x)).mid());
        // The crossing lies somewhere in [from, to]: f there is what encloses its ordinate.
        const Ball y = r.exactAt ? f.value(Ball(r.x)) : f.value(Ball::interval(std::min(r.from, r.x), std::max(r.to, r.x)));
        c.yBounds.emplace_back(std::min(y.lower(), c.ys.back()), std::max(y.upper(), c.ys.back()));
    }
    const double negligible = (xmax - xmin) * NegligibleShare;
    for (const SignPiece& p : s.sign) {
        if (p.sign == Sign::Zero) {
            c.whole.push_back(p);
        } else if (p.sign == Sign::Unknown && p.to - p.from > negligible) {
            const bool inRoot = std::any_of(s.zeros.begin(), s.zeros.end(),
                                            [&](const Root& r) { return r.from <= p.from && p.to <= r.to; });
            if (!inRoot)
                c.undecided.push_back({p.from, p.to, "não foi possível decidir se há soluções aqui"});
        }
    }
    if (!c.undecided.empty() || !s.complete)
        c.complete = false;
    return c;
}

} // namespace zelvora::calculus
