#pragma once

// Asymptotes as numerical estimates: what f does far out, or next to a point where it is not
// defined. Never proofs.

#include "calculus/function.h"
#include "calculus/study.h"

#include <optional>

namespace zelvora::calculus {

/// Whether |f| keeps growing, without slowing down, as x comes to c from the side given by its
/// sign (-1 from the left), down to 100 times width from c.
bool growsWithoutBound(const Function& f, double c, int side, double width);

/// The line y = m x + b that f approaches far to the right (side +1) or left (-1), if the
/// estimates out to |x| = 2.2e12 settle down.
std::optional<Asymptote> farAsymptote(const Function& f, int side);

} // namespace zelvora::calculus
