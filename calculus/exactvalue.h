#pragma once

// The value of an exact form (the plain expression of cas/exactform.h) enclosed by Arb, to check
// a form the algebra system proposes against the proved study.

#include "cas/exactform.h"

#include <arb.h>

namespace zelvora::calculus {

/// Bits of the check: about 54 decimal digits.
inline constexpr slong ExactCheckPrecision = 180;

/// Encloses the form's value in `out`; false when it is not a finite real number (a square root
/// of a negative number, ln 0) or the form is not one of the plain expression language.
bool encloseExact(const cas::NodePtr& form, arb_t out, slong precision = ExactCheckPrecision);

} // namespace zelvora::calculus
