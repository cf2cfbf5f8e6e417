#include "calculus/asymptotes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelvora::calculus {

namespace {

/// A value a drawing can show: a finite double, with its enclosure too.
bool drawable(const Ball& v)
{
    return v.definedEverywhere() && std::isfinite(v.lower()) && std::isfinite(v.upper());
}

/// An estimate close to a whole number (or 0) is that number.
double integerIfClose(double v)
{
    const double r = std::round(v);
    return std::fabs(v - r) <= 1e-9 * std::max(1.0, std::fabs(r)) ? r : v;
}

} // namespace

bool growsWithoutBound(const Function& f, double c, int side, double width, Budget& budget)
{
    const Ball::Precision bits(128);
    double previous = -1;
    double firstRise = -1;
    double rise = 0;
    const double scale = std::max(1.0, std::fabs(c));
    int count = 0;
    for (int k = 2; k <= 14; ++k) {
        const double step = scale * std::pow(10.0, -k);
        if (step < 100 * width)
            break;
        if (budget.exhausted())
            return false;
        const Ball v = f.value(Ball(c + side * step));
        if (!drawable(v))
            return false;
        const double size = std::fabs(v.mid());
        if (previous >= 0) {
            rise = size - previous;
            if (rise <= 0)
                return false;
            if (firstRise < 0)
                firstRise = rise;
        }
        previous = size;
        ++count;
    }
    // Growth that slows down by decades means a finite limit (atn(1/x) at 0); log-like growth
    // keeps its pace, poles speed up.
    return count >= 6 && rise >= 0.5 * firstRise && previous > 10;
}

std::optional<Asymptote> farAsymptote(const Function& f, int side, Budget& budget)
{
    const Ball::Precision bits(128);
    std::vector<double> ms;
    std::vector<double> bs;
    double seen = 0;
    for (int k = 3; k <= 12; ++k) {
        // Not round numbers: int(x) - x is 0 at every whole x, and has no limit.
        const double x = side * 1.1231 * std::pow(10.0, k);
        if (budget.exhausted())
            return std::nullopt;
        const Ball f1 = f.value(Ball(x));
        if (!drawable(f1))
            return std::nullopt;
        const Ball f2 = f.value(Ball(2 * x));
        if (!drawable(f2))
            return std::nullopt;
        const Ball m = (f2 - f1) / Ball(x);
        const Ball b = f1 - m * Ball(x);
        if (!m.finite() || !b.finite())
            return std::nullopt;
        ms.push_back(m.mid());
        bs.push_back(b.mid());
        seen = 2 * std::fabs(x);
    }
    const std::size_t n = ms.size();
    // Converged: the last two estimates agree, and closer than two decades before.
    auto converged = [n](const std::vector<double>& v) {
        const double last = v[n - 1];
        const double d1 = std::fabs(v[n - 1] - v[n - 2]);
        const double d3 = std::fabs(v[n - 3] - v[n - 4]);
        return d1 <= 1e-6 * (1 + std::fabs(last)) && d1 <= d3 + 1e-12 * (1 + std::fabs(last));
    };
    if (n < 4 || !converged(ms) || !converged(bs))
        return std::nullopt;
    Asymptote a;
    a.side = side > 0 ? Asymptote::Side::Right : Asymptote::Side::Left;
    a.m = integerIfClose(ms.back());
    a.b = integerIfClose(bs.back());
    a.kind = a.m == 0 ? Asymptote::Kind::Horizontal : Asymptote::Kind::Oblique;
    a.seenAt = seen;
    a.standing = Standing::Estimate;
    return a;
}

} // namespace zelvora::calculus
