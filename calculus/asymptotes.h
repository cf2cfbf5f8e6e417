#pragma once

// Asymptotes as numerical estimates: what f does far out, or next to a point where it is not
// defined. Never proofs.

#include "calculus/budget.h"
#include "calculus/function.h"
#include "calculus/study.h"

#include <optional>

namespace zelvora::calculus {

/// Whether |f| keeps growing, without slowing down, as x comes to c from the side given by its
/// sign (-1 from the left), down to 100 times width from c. False when the budget runs out.
bool growsWithoutBound(const Function& f, double c, int side, double width, Budget& budget);

/// The line y = m x + b that f approaches far to the right (side +1) or left (-1), if the
/// estimates out to |x| = 2.2e12 converge. None when f leaves the range a drawing can show
/// on the way out (its values are no doubles there), or when the budget runs out.
std::optional<Asymptote> farAsymptote(const Function& f, int side, Budget& budget);

} // namespace zelvora::calculus
