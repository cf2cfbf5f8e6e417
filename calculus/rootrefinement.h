#pragma once

// Refinement of an isolated root of f^(k).
//
// Contract. Given [a, b] on which f is smooth and f^(k) strictly monotone, with the signs
// `left` and `right` at the ends, opposite or one of them Zero (an isolated root: exactly one
// simple root in [a, b]), returns that root as Proved: x the best double found, and a bracket
// [from, to] inside [a, b] that holds it, as narrow as the balls at a few ulps around x show
// strict opposite signs (the whole [a, b] when the budget runs out). Where the double x, or a
// short decimal in the bracket, is exactly a root, the bracket is that point and `exactAt` is
// set. At most options.maxRefinementSteps bisection and Newton steps on doubles, then at most
// options.maxProofWidenings brackets tried.

#include "calculus/budget.h"
#include "calculus/enclosures.h"
#include "calculus/study.h"

namespace zelvora::calculus {

Root refineRoot(Enclosures& enclosures, int k, double a, double b, Sign left, Sign right, const StudyOptions& options,
                Budget& budget);

} // namespace zelvora::calculus
