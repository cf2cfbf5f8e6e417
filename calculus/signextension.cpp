/*
 * signHolds proves a sign of f^(k) on a closed interval by one of three enclosures; signHoldsUpTo
 * chains such proofs from e towards q on ever narrower subintervals; signKeptAroundRoot relies on
 * the second-order Taylor form.
 */
#include "calculus/signextension.h"

#include <algorithm>
#include <cmath>

namespace zelvora::calculus {

bool signHolds(Enclosures& enclosures, int k, double a, double b, Sign s)
{
    if (!(a <= b))
        return false;
    const Jet<Ball> j = enclosures.jetOver(a, b);
    if (!j.v.smoothEverywhere())
        return false;
    // The direct enclosure first: the mean value one costs f's jet at the middle.
    if (signOf(component(j, k)) == s)
        return true;
    if (signOf(component(enclosures.meanValue(j, a, b), k)) == s)
        return true;
    const Ball& slope = component(j, k + 1);
    return slope.finite() && isStrict(signOf(slope)) && signOf(component(enclosures.jetAt(a), k)) == s
        && signOf(component(enclosures.jetAt(b), k)) == s;
}

bool signHoldsUpTo(Enclosures& enclosures, int k, double e, double q, Sign s)
{
    constexpr double Slowest = 0.75;
    constexpr double Stride = 0x1p-20;
    // q is excluded, so the walk ends at the double next to it on e's side.
    const double last = std::nextafter(q, e);
    double from = e;
    double gap = std::fabs(q - e);
    const double enough = gap * 0x1p-64;
    double ratio = Stride;
    bool faster = true;
    for (int step = 0; step < 256 && gap > enough; ++step) {
        // Each subinterval ends at ratio of the remaining gap from q: at the first Stride of
        // 2^-20, a gap of 1 puts to about 10^-6 from q.
        double to = q < e ? q + gap * ratio : q - gap * ratio;
        if (to == q)
            to = last;
        if (to == from)
            return true;
        if (signHolds(enclosures, k, std::min(from, to), std::max(from, to), s)) {
            from = to;
            gap = std::fabs(q - to);
            if (faster && ratio != Stride)
                ratio = std::max(ratio * ratio, 0x1p-16);
        } else if (ratio == Stride) {
            ratio = Slowest;
        } else if (ratio < Slowest) {
            // Back to the slowest pace for good: the balls show the sign only at it.
            ratio = Slowest;
            faster = false;
        } else {
            // Failing even at the slowest pace leaves the sign unknown.
            return false;
        }
    }
    return gap <= enough;
}

bool signKeptAroundRoot(Enclosures& enclosures, int k, double p, double a, double b, Sign s)
{
    if (k > 1 || !enclosures.at(p, k + 1).exactZero())
        return false;
    return signOf(component(enclosures.jetOver(a, b), k + 2)) == s;
}

} // namespace zelvora::calculus
