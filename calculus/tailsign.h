#pragma once

// Signs of f, f' and f'' proved on an unbounded interval [a, +∞[ or ]-∞, a] by interval
// arithmetic whose ends may be infinite: on [1; +∞[, e^(-x) > 0 and 1 - x <= 0. Each number is
// the hull [lo, hi] of its values, with a sign proved strict where the rules of signs give one
// (a product of two positive factors is positive even where the hull of one of them reaches 0,
// as e^(-x) does at +∞). The arithmetic knows nothing of cancellation: x·e^(-x)'s derivative
// e^(-x) - x·e^(-x) on [2; +∞[ is -∞ to a positive number, and nothing is proved. What it says
// is true; where it cannot say, it says nothing.

#include "calculus/study.h"

#include <array>
#include <optional>
#include <string>

namespace zelvora::calculus {

/// Where f is defined and what signs are proved on one unbounded side.
struct TailSigns {
    bool defined = false;                   ///< f is proved defined on the whole side
    std::array<std::optional<Sign>, 3> of;  ///< the strict sign of f, f', f'' where proved
};

/// The signs on [a, +∞[ (outward 1) or on ]-∞, a] (outward -1); a must be finite. Functions the
/// arithmetic does not follow (anything but + - * /, powers, exp, ln, log and sqr) prove nothing.
TailSigns tailSigns(const std::string& expression, double a, int outward);

} // namespace zelvora::calculus
