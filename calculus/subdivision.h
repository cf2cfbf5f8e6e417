#pragma once

// Subdivision of the window: bisection into subintervals, each classified by f's enclosures over
// it, as isolating the roots of f, f' and f'' at once.
//
// Contract. The subintervals returned cover [xmin, xmax] without overlap, sorted. A Smooth one
// has f defined and smooth all over it and, for each order k of 0 to 2, a SignClass that holds
// on the whole closed subinterval: one sign of f^(k), or one isolated root (exactly one simple
// root, f^(k) being strictly monotone with opposite or zero signs at the ends), or unknown. An
// Undefined one has f defined nowhere on it. A Singular one is neither shown: it may hold a pole,
// a hole, a jump, a corner or an end of the domain. A subinterval is bisected until it is
// decided, or narrower than options.finestWidth of the window; it is given up (`givenUp`, and
// unknown where it was not decided) when the budget or options.maxEvaluations runs out, or when
// too many narrow ones crowd one level (options.maxPending), the lowest priority first.

#include "calculus/ball.h"
#include "calculus/budget.h"
#include "calculus/enclosures.h"
#include "calculus/study.h"

#include <vector>

namespace zelvora::calculus {

/// What the enclosures say of f^(k) on a subinterval where f is defined and smooth.
struct SignClass {
    enum Kind { Unknown, OneSign, IsolatedRoot } kind = Unknown;
    Sign sign = Sign::Unknown;  // OneSign: the sign on the whole closed subinterval
    Sign left = Sign::Unknown;  // IsolatedRoot: the signs at the two ends (one may be Zero: the root)
    Sign right = Sign::Unknown;
};

/// A subinterval of the window, classified.
struct Subinterval {
    double a = 0;
    double b = 0;
    enum Kind { Smooth, Undefined, Singular } kind = Singular;
    Definedness definedness = Definedness::Everywhere;
    Regularity regularity = Regularity::Smooth;
    SignClass g[3];        // Smooth: f, f', f''
    bool givenUp = false;  // left unknown by the budget, a cancel or too many subintervals
    bool tooLarge = false; // f, f' or f'' passed the cap of the balls somewhere on it
};

/// What the subdivision classifies.
enum class Classify {
    ValuesOnly, ///< where f is defined and smooth alone, from f's value (no signs sought)
    Signs,      ///< that, and the signs and isolated roots of f, f' and f''
};

/// Subdivides [xmin, xmax]. Subintervals whose priority (0: the domain and the jumps; 1 + k:
/// the sign of f^(k) still unknown; 4: decided) is `cutoff` or above are not bisected.
std::vector<Subinterval> subdivide(Enclosures& enclosures, double xmin, double xmax, Classify what, int cutoff,
                                   const StudyOptions& options, Budget& budget);

} // namespace zelvora::calculus
