#include "calculus/rootrefinement.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zelvora::calculus {

namespace {

/// Bisection and Newton steps on doubles towards the root, keeping the bracket [lo, hi] whose
/// left end has the sign `left`. Nothing when the budget runs out.
std::optional<double> approach(const Function& f, int k, double a, double b, Sign left, int steps, Budget& budget)
{
    double lo = a;
    double hi = b;
    double x = a + (b - a) / 2;
    const double sLeft = left == Sign::Positive ? 1 : -1;
    for (int i = 0; i < steps && hi - lo > 0; ++i) {
        if (budget.exhausted())
            return std::nullopt;
        const Jet<double> j = f.jet(Jet<double>::variable(x));
        const double g = component(j, k);
        const double slope = component(j, k + 1);
        if (!std::isfinite(g))
            break;
        if (g == 0)
            break;
        if ((g > 0) == (sLeft > 0))
            lo = x;
        else
            hi = x;
        double next = x - g / slope;
        if (!(next > lo && next < hi))
            next = lo + (hi - lo) / 2;
        if (next == x)
            break;
        x = next;
    }
    return x;
}

} // namespace

Root refineRoot(Enclosures& enclosures, int k, double a, double b, Sign left, Sign right, const StudyOptions& options,
                Budget& budget)
{
    Root root;
    root.standing = Standing::Proved;
    if (left == Sign::Zero || right == Sign::Zero) {
        root.x = left == Sign::Zero ? a : b;
        root.from = root.to = root.x;
        root.exactAt = true;
        return root;
    }
    root.x = a + (b - a) / 2;
    root.from = a;
    root.to = b;
    if (budget.exhausted())
        return root; // proved all the same, in the whole subinterval
    const std::optional<double> found = approach(enclosures.function(), k, a, b, left, options.maxRefinementSteps, budget);
    if (!found)
        return root;
    const double x = *found;
    // The proof: strict opposite signs at points around x, as close as the balls allow.
    if (enclosures.at(x, k).exactZero()) {
        root.x = root.from = root.to = x;
        root.exactAt = true;
        return root;
    }
    root.x = x;
    double step = std::max(std::fabs(x), 1e-300) * 0x1p-52;
    for (int i = 0; i < options.maxProofWidenings && !budget.exhausted(); ++i, step *= 8) {
        const double l = std::max(a, x - step);
        const double r = std::min(b, x + step);
        if (signOf(enclosures.at(l, k)) == left && signOf(enclosures.at(r, k)) == right) {
            root.from = l;
            root.to = r;
            break;
        }
    }
    // The double nearest the root: a short decimal inside the bracket that is exactly a root, or
    // the point with the smaller value.
    const double s = shortestDoubleIn(root.from, root.to);
    if (s != x && enclosures.at(s, k).exactZero()) {
        root.x = root.from = root.to = s;
        root.exactAt = true;
    }
    return root;
}

} // namespace zelvora::calculus
