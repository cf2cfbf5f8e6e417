/*
 * Gives enclosures of f and its first three derivatives over intervals and at points. Each point
 * jet is cached by its exact double in points_, so a point asked for again costs no new
 * evaluation. meanValue narrows an interval jet using the cached jet at the midpoint.
 */
#include "calculus/enclosures.h"

namespace zelvora::calculus {

Sign signOf(const Ball& b)
{
    if (b.exactZero())
        return Sign::Zero;
    if (b.positive())
        return Sign::Positive;
    if (b.negative())
        return Sign::Negative;
    return Sign::Unknown;
}

const Ball& component(const Jet<Ball>& j, int k)
{
    switch (k) {
    case 0: return j.v;
    case 1: return j.d1;
    case 2: return j.d2;
    // Any k outside 0 to 2 yields the third derivative.
    default: return j.d3;
    }
}

double component(const Jet<double>& j, int k)
{
    switch (k) {
    case 0: return j.v;
    case 1: return j.d1;
    case 2: return j.d2;
    default: return j.d3;
    }
}

const Jet<Ball>& Enclosures::jetAt(double x)
{
    auto found = points_.find(x);
    if (found != points_.end())
        return found->second;
    return points_.emplace(x, f_.jet(Jet<Ball>::variable(Ball(x)))).first->second;
}

Ball Enclosures::at(double x, int k)
{
    // For k = 0, f is evaluated alone, without computing or caching a jet.
    if (k == 0)
        return f_.value(Ball(x));
    return component(jetAt(x), k);
}

Jet<Ball> Enclosures::meanValue(const Jet<Ball>& j, double a, double b)
{
    const double m = a + (b - a) / 2;
    // When a and b are adjacent doubles, the midpoint equals one of them, and j is returned
    // unchanged.
    if (!(m > a && m < b))
        return j;
    const Jet<Ball> at = jetAt(m);
    const Ball offset = Ball::interval(a, b) - Ball(m);
    Jet<Ball> r = j;
    // Only v, d1 and d2 are narrowed, since each bound needs the next derivative and d3 has none
    // in the jet.
    for (int k = 0; k < 3; ++k) {
        const Ball mvf = component(at, k) + component(j, k + 1) * offset;
        Ball& out = k == 0 ? r.v : (k == 1 ? r.d1 : r.d2);
        // A non-finite mean-value bound is skipped; a non-finite direct bound is replaced
        // outright.
        if (!mvf.finite())
            continue;
        if (!out.finite())
            out = mvf;
        else
            arb_intersection(out.raw(), component(j, k).raw(), mvf.raw(), Ball::precision());
    }
    return r;
}

} // namespace zelvora::calculus
