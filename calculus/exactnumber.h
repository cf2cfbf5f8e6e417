#pragma once

// An exact form of a number of the study (ln 2, π/3, 2 - √3), as it is written beside the decimal.

#include <string>

namespace zelvora::calculus {

/// An exact form, written three ways, with its standing.
struct ExactForm {
    std::string text;  ///< as the student reads it: "ln 2", "π/3", "2 - √3", "-1/(2e)"
    std::string latex; ///< "\ln 2", "\frac{\pi}{3}", "2-\sqrt{3}"
    std::string expr;  ///< plain ASCII any reader evaluates: "ln(2)", "pi/3", "2-sqrt(3)"
    bool proved = false; ///< true: checked against the proved study; false: the algebra's word alone
};

} // namespace zelvora::calculus
