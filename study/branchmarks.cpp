#include "study/branchmarks.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zelvora {

namespace {

// The branch's expression at x, where it is defined.
std::optional<double> valueOf(const Branch& branch, double x)
{
    try {
        clsEquation e;
        e.Equation(branch.expression);
        e.Var("x", x);
        const double y = e.Solution();
        if (y != UndefinedResult && std::isfinite(y))
            return y;
    } catch (const EquationError&) {
    }
    return std::nullopt;
}

// The branch's value as x comes to c from one side: at c itself where defined, otherwise at the
// nearest of a few points beside it (the language refuses divisors under 0.000001, so a quotient
// like (exp(x)-1)/(2x) needs a step wider than that).
std::optional<double> limitOf(const Branch& branch, double c, double direction, double width)
{
    if (const std::optional<double> y = valueOf(branch, c))
        return y;
    for (double step : {1e-7, 1e-6, 1e-5, 1e-4})
        if (const std::optional<double> y = valueOf(branch, c + direction * step * width))
            return y;
    return std::nullopt;
}

// The branch with an interval that ends at c on the given side of it (hi == c for the left).
const Branch* sideBranch(const BranchDefinition& d, double c, bool left)
{
    for (const Branch& b : d.branches)
        for (const BranchInterval& i : b.intervals)
            if (left ? (i.hi == c && i.lo < c) : (i.lo == c && i.hi > c))
                return &b;
    return nullptr;
}

} // namespace

std::vector<EndMark> branchEndMarks(const BranchDefinition& d, double xmin, double xmax, double yTolerance)
{
    std::vector<double> ends;
    for (const Branch& b : d.branches)
        for (const BranchInterval& i : b.intervals)
            for (double c : {i.lo, i.hi})
                if (std::isfinite(c) && xmin <= c && c <= xmax)
                    ends.push_back(c);
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());

    const double width = xmax - xmin;
    std::vector<EndMark> open;
    std::vector<EndMark> filled;
    for (double c : ends) {
        const int owner = d.branchAt(c);
        double value = 0;
        bool defined = false;
        if (owner >= 0)
            if (const std::optional<double> y = valueOf(d.branches[static_cast<std::size_t>(owner)], c))
                value = *y, defined = true;
        bool whole = defined;
        for (bool left : {true, false}) {
            const Branch* side = sideBranch(d, c, left);
            if (!side) {
                whole = false; // an end of the domain
                continue;
            }
            const std::optional<double> limit = limitOf(*side, c, left ? -1.0 : 1.0, width);
            if (!limit) {
                whole = false;
                continue;
            }
            if (defined && std::abs(*limit - value) <= yTolerance)
                continue;
            whole = false;
            open.push_back({c, *limit, false});
        }
        if (defined && !whole)
            filled.push_back({c, value, true});
    }
    // The open circles first, so that a filled dot drawn over one wins.
    open.insert(open.end(), filled.begin(), filled.end());
    return open;
}

} // namespace zelvora
