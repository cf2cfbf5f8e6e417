#pragma once

// The verdict's files share these: the judges of the estimated and the parity studies, and two
// helpers of the wording. Not for other callers.

#include "calculus/statement.h"
#include "fullstudy/verdict.h"

namespace zelvora::fullstudy::verdictparts {

/// ]a; b[ as the study writes it.
QString openInterval(const calculus::Number& a, const calculus::Number& b);
QString openInterval(double a, double b);
/// The length of the common part of [a, b] and [c, d] (negative where they do not meet).
double overlap(double a, double b, double c, double d);

/// The horizontal asymptote on the answer's side, against the study's estimate and f far away.
Verdict judgeHorizontal(const StudyAnswer& answer, const calculus::FunctionStudy& s,
                        const std::function<std::optional<double>(double)>& valueAt);
/// The oblique asymptotes on both sides, against the study's estimates.
Verdict judgeOblique(const StudyAnswer& answer, const calculus::FunctionStudy& s);
/// Even or odd, against the proved signs of f, f' and f''.
Verdict judgeParity(const StudyAnswer& answer, const calculus::FunctionStudy& s);

} // namespace zelvora::fullstudy::verdictparts
