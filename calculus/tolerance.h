#pragma once

// The tolerances with which the statements and the exam tables compare the study's points.

#include "calculus/statement.h"
#include "calculus/study.h"

#include <vector>

namespace zelvora::calculus {

// The study locates the points where f or f' stops being defined or smooth to about 2^-44 of
// the window; the ends of its pieces next to such a point lie this close to it (times the scale).
constexpr double NearShare = 0x1p-40;

/// The width the tolerances scale with: the window's; for the whole line, that of the part
/// where the study found anything (twice the farthest finite point, at least the default window).
double toleranceScale(double xmin, double xmax, const std::vector<double>& points);
double toleranceScale(const FunctionStudy& s);
double toleranceScale(const StudyStatements& s);

} // namespace zelvora::calculus
