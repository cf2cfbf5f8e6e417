#include "calculus/boundarylimits.h"

#include "calculus/asymptotes.h"
#include "calculus/removable.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zelvora::calculus {

namespace {

Asymptote vertical(double x, Asymptote::Side side)
{
    Asymptote a;
    a.kind = Asymptote::Kind::Vertical;
    a.side = side;
    a.x = x;
    a.standing = Standing::Estimate;
    return a;
}

/// The limit at an open end p of the domain (or a pole, where the double p itself may have an
/// image) from one side, estimated by f at `near`, the end of the narrow interval around p on
/// that side.
void oneSidedLimit(const Function& f, double p, double near, Asymptote::Side side, bool pole, FunctionStudy& out)
{
    const Ball v = f.value(Ball(near));
    if (!v.definedEverywhere())
        return;
    OneSidedLimit l;
    l.x = p;
    l.side = side;
    l.standing = Standing::Estimate;
    if (pole) {
        if (!v.positive() && !v.negative())
            return;
        l.value = v.positive() ? HUGE_VAL : -HUGE_VAL;
        l.lower = l.upper = l.value;
    } else if (const std::optional<Ball> limit = removableLimit(f, p, std::min(near, p), std::max(near, p))) {
        // A removable point: the limit is the value there of f's smooth extension.
        l.value = limit->mid();
        l.lower = limit->lower();
        l.upper = limit->upper();
        l.standing = Standing::Proved;
    } else {
        l.value = v.mid();
        l.lower = l.upper = l.value;
    }
    out.limits.push_back(l);
}

} // namespace

void boundaryLimits(Enclosures& enclosures, const std::vector<Boundary>& boundaries, FunctionStudy& out, Budget& budget)
{
    const Function& f = enclosures.function();
    for (const Boundary& bd : boundaries) {
        const bool open = !enclosures.valueAt(bd.p).definedEverywhere();
        if (bd.leftIn) {
            const bool pole = growsWithoutBound(f, bd.c0, -1, bd.c1 - bd.c0, budget);
            if (pole)
                out.asymptotes.push_back(vertical(bd.p, Asymptote::Side::Left));
            if (open || pole)
                oneSidedLimit(f, bd.p, bd.c0, Asymptote::Side::Left, pole, out);
        }
        if (bd.rightIn) {
            const bool pole = growsWithoutBound(f, bd.c1, +1, bd.c1 - bd.c0, budget);
            if (pole)
                out.asymptotes.push_back(vertical(bd.p, Asymptote::Side::Right));
            if (open || pole)
                oneSidedLimit(f, bd.p, bd.c1, Asymptote::Side::Right, pole, out);
        }
    }
}

} // namespace zelvora::calculus
