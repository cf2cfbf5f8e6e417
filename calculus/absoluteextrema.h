#pragma once

// The absolute maximum and minimum of f on a closed interval [a, b], by branch and bound on
// ball enclosures. Plain C++, no Qt.
//
// Contract of absoluteExtrema:
// - The value lies in [lower, upper] whenever `exists`; `exists` is false only when f has no
//   value at any point the search evaluated (f defined nowhere on [a, b]).
// - Standing::Proved means: [lower, upper] is narrower than 1e-9 of the value (at least 1e-9),
//   and every Place marked `proved` is a subinterval [from, to] (a single point when
//   from == to) on which f is defined and continuous and whose largest value is the extreme:
//   the extreme is reached there. A Place not marked proved is a candidate that may hold it.
// - Otherwise Standing::NotProved, with `why` in Portuguese; never a wrong value called proved.
// - Limits: subintervals narrower than 2^-40 of b - a are not bisected again; at most 20000
//   subintervals are enclosed; the time, cancel and memory limits are the options' Budget
//   (the tools' words). A search stopped by a limit is NotProved and says why.

#include "calculus/function.h"
#include "calculus/study.h"

#include <string>
#include <vector>

namespace zelvora::calculus {

/// The absolute maximum (or minimum) of f on [a, b] and where it is reached.
struct Extreme {
    struct Place {
        double x = 0;        ///< where (the estimate, or the exact point)
        double from = 0;     ///< the extreme is reached in [from, to] when proved
        double to = 0;
        bool everywhere = false; ///< f is constant on [from, to]: reached at every point
        bool proved = false;
    };
    bool exists = false;     ///< false when f is defined nowhere on [a, b]
    double value = 0;
    double lower = 0;        ///< the value lies in [lower, upper]
    double upper = 0;
    std::vector<Place> places;
    Standing standing = Standing::NotProved;
    std::string why;
};
struct AbsoluteExtrema {
    Extreme maximum;
    Extreme minimum;
};
/// Both, by branch and bound on balls (every subinterval where the extreme may lie is kept).
AbsoluteExtrema absoluteExtrema(const Function& f, double a, double b, const StudyOptions& options = {});

} // namespace zelvora::calculus
