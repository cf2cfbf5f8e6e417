#pragma once

// The one-sided limits of f at the ends of its domain inside the window, and the vertical
// asymptotes there.
//
// Contract. A vertical asymptote and an infinite limit are estimates (|f| seen growing without
// bound, calculus/asymptotes.h); a finite limit is proved only at a removable point, where it is
// the enclosed value of f's smooth extension (calculus/removable.h), and an estimate otherwise.

#include "calculus/budget.h"
#include "calculus/enclosures.h"
#include "calculus/study.h"
#include "calculus/studyassembly.h"

#include <vector>

namespace zelvora::calculus {

/// Adds the vertical asymptotes and one-sided limits at the boundaries to the study.
void boundaryLimits(Enclosures& enclosures, const std::vector<Boundary>& boundaries, FunctionStudy& out, Budget& budget);

} // namespace zelvora::calculus
