#include "calculus/removable.h"

#include <cmath>

namespace zelvora::calculus {

namespace {

bool smoothEverywhere(const Jet<Ball>& j)
{
    return j.v.smoothEverywhere() && j.d1.smoothEverywhere() && j.d2.smoothEverywhere() && j.d3.smoothEverywhere();
}

/// A derivative that is not known: every real number.
Ball unknown()
{
    Ball b;
    arb_zero_pm_inf(b.raw());
    return b;
}

Ball scaled(const Ball& b, double k) { return b / Ball(k); }

/// The narrower of two enclosures of the same quantity.
Ball meet(const Ball& a, const Ball& b)
{
    if (!a.finite())
        return b;
    if (!b.finite())
        return a;
    Ball r = a;
    if (!arb_intersection(r.raw(), a.raw(), b.raw(), Ball::precision()))
        return a;
    return r;
}

/// U = u / (x - c) from u's jets at c and over H (u(c) = 0): over the piece, at c, over H.
Beside divided(const Beside& u, const Ball& t)
{
    Beside r;
    const Ball& c1 = u.c.d1;
    const Ball& c2 = u.c.d2;
    const Ball& h3 = u.h.d3;
    r.h = Jet<Ball>(u.h.d1, scaled(u.h.d2, 2), scaled(u.h.d3, 3), unknown());
    r.c = Jet<Ball>(c1, scaled(c2, 2), scaled(u.c.d3, 3), unknown());
    const Ball t2 = t * t;
    r.x = Jet<Ball>(meet(c1 + scaled(c2, 2) * t + scaled(h3, 6) * t2, r.h.v), meet(scaled(c2, 2) + scaled(h3, 3) * t, r.h.d1), r.h.d2, unknown());
    return r;
}

} // namespace

Beside besideQuotient(const Beside& a, const Beside& b, const Ball& t)
{
    Beside plain{a.x / b.x, a.c / b.c, a.h / b.h};
    // u and v smooth on H, both exactly 0 at c.
    if (!a.c.v.exactZero() || !b.c.v.exactZero() || !smoothEverywhere(a.h) || !smoothEverywhere(b.h) || !a.c.d1.smoothEverywhere() || !a.c.d2.smoothEverywhere()
        || !b.c.d1.smoothEverywhere() || !b.c.d2.smoothEverywhere())
        return plain;
    const Beside u = divided(a, t);
    const Beside v = divided(b, t);
    Beside q{u.x / v.x, u.c / v.c, u.h / v.h};
    // Only where f itself is defined: on a piece that holds c, f is not defined at c.
    if (t.containsZero() || !q.x.v.smoothEverywhere())
        q.x = plain.x;
    return q;
}

Jet<Ball> RemovablePoints::jet(const Jet<Ball>& x) const
{
    Jet<Ball> plain = f_.jet(x);
    const double lo = x.v.lower();
    const double hi = x.v.upper();
    for (double c : points_) {
        if ((lo <= c && c <= hi) || lo > c + radius_ || hi < c - radius_)
            continue;
        const std::optional<Jet<Ball>> near = f_.jetBeside(x, c, nullptr);
        if (!near || !near->v.smoothEverywhere())
            return plain;
        if (!plain.v.smoothEverywhere())
            return *near;
        return {meet(plain.v, near->v), meet(plain.d1, near->d1), meet(plain.d2, near->d2), meet(plain.d3, near->d3)};
    }
    return plain;
}

std::optional<Ball> removableLimit(const Function& f, double c, double a, double b)
{
    Ball limit;
    if (!f.jetBeside(Jet<Ball>::variable(Ball::interval(a, b)), c, &limit) || !limit.smoothEverywhere())
        return std::nullopt;
    return limit;
}

} // namespace zelvora::calculus
