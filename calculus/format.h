#pragma once

// Numbers and studies written as a Portuguese student writes them (to the hundredths, decimal
// comma), and the study as JSON for programs.

#include "calculus/study.h"

#include <string>

namespace zelvora::calculus {

/// x to the hundredths with a decimal comma: "-1,73", "-10,90"; a value that is exactly what is
/// written loses its zeros: "2", "0,5".
std::string hundredths(double x);
/// The same with "≈ " in front when that is not exactly the double x: "≈ 1,73", "2", "0,25".
std::string approximately(double x);
/// An interval by its ends: "]a; b[", "[a; b]", "[a; b[".
std::string interval(double a, double b, bool closedA, bool closedB);
/// A point of the plane: "(-1; 2)".
std::string point(double x, double y);
/// The words of a standing: "provado", "não provado", "estimativa".
std::string standingText(Standing s);

struct ExactStudy;

/// The whole study as Portuguese text, one statement a line; with the exact forms found for
/// it beside the decimals, when given.
std::string studyText(const FunctionStudy& study, const ExactStudy* exact = nullptr);
/// The whole study as one JSON object (ASCII field names; doubles with every digit); with the
/// exact forms, when given.
std::string studyJson(const FunctionStudy& study, const ExactStudy* exact = nullptr);

} // namespace zelvora::calculus
