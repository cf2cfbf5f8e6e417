#pragma once

// An expression text as a Function of the calculus: the interpreter's own steps walked over
// balls and jets, so that the study and the graph read the same text the same way.

#include "calculus/function.h"

#include <memory>
#include <string>

namespace zelvora::calculus {

/// Throws the interpreter's EquationError when the text is not a valid expression of x, and
/// StudyRefused when it draws random numbers (rnd, random, rand): no function of x then.
void checkExpression(const std::string& text);

/// The Function the text means (checked first, as checkExpression does).
std::unique_ptr<Function> compileExpression(const std::string& text);

} // namespace zelvora::calculus
