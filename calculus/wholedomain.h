#pragma once

// The study of a polynomial or rational function on the whole real line. Cauchy's bound on the
// roots of the numerators and denominators of f, f' and f'' gives an R beyond which none of them
// vanishes, so outside [-R, R] f is defined and f, f' and f'' keep their signs: the study of a
// window a little wider than [-R, R] is the study of ]-∞; +∞[, its outer pieces running on to
// infinity.

#include "calculus/study.h"

#include <optional>
#include <string>

namespace zelvora::calculus {

/// An R such that every real root of the numerators and denominators of f, f' and f'' lies in
/// [-R, R], proved with ball arithmetic; nothing when f is not a rational function of x (a
/// function of the library, a power that is not a whole constant) or a leading coefficient
/// cannot be told apart from 0.
std::optional<double> rationalRootBound(const std::string& expression);

/// The study on ]-∞; +∞[ (xmin and xmax infinite, and the outer ends of the domain, sign,
/// monotony and concavity pieces); nothing when the expression is not a rational function whose
/// roots lie within a window the study can take (|R| up to a million).
std::optional<FunctionStudy> studyWholeDomain(const std::string& expression, bool degrees, const StudyOptions& options = {});

} // namespace zelvora::calculus
