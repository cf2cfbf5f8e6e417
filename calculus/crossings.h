#pragma once

// The solutions of f(x) = g(x) on a window [xmin, xmax]: the proved study of the zeros of
// f - g. Plain C++, no Qt.
//
// Contract of crossings:
// - Each root is an isolated root of f - g as the study proves zeros (its standing says whether
//   it is proved), with f's value there and an enclosure [yBounds] of f over the root's interval.
// - `whole` lists the subintervals where f = g at every point (f - g identically 0).
// - `undecided` lists the subintervals, wider than 1e-6 of the window, where the enclosures
//   could not exclude a solution; narrower ones belong to a neighbouring root.
// - `complete` is false when anything is undecided or the study stopped on its budget: then
//   solutions outside the lists may exist. When true, there is no other solution in the window.

#include "calculus/function.h"
#include "calculus/study.h"

#include <utility>
#include <vector>

namespace zelvora::calculus {

/// Where f(x) = g(x) on a window: the proved study of f - g.
struct Crossings {
    std::vector<Root> roots;          ///< each with its x; proved as zeros are
    std::vector<double> ys;           ///< f at each root's x
    std::vector<std::pair<double, double>> yBounds; ///< f at each root lies in [first, second]
    std::vector<SignPiece> whole;     ///< stretches where f = g at every point
    std::vector<Undecided> undecided; ///< stretches where a solution may hide
    bool complete = true;
};
/// Every x of [xmin, xmax] with f(x) = g(x).
Crossings crossings(const Function& f, const Function& g, double xmin, double xmax, const StudyOptions& options = {});

} // namespace zelvora::calculus
