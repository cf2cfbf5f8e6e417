#pragma once

// The program's expression language in Giac's syntax. The text is not rewritten: the
// interpreter's own steps (the ones the drawing and the proved study walk) are walked over
// Giac text, so the algebra reads the same function as they do. sen is sin, tg is tan, sqr is
// the square root, log is the natural logarithm, and "pi" and "e" are the language's decimals
// 3.14159265358979 and 2.718281828, not the true constants. The degrees flag changes no value,
// so it changes nothing here either.

#include <optional>
#include <string>

namespace zelvora::cas {

/// f in Giac's syntax with x as its variable, or nothing when the expression is malformed or
/// uses what has no exact counterpart (int, fix, sgn, mod, mant, min, max, "\", "%", random
/// numbers, other variables, a number with more than 15 significant digits).
std::optional<std::string> giacText(const std::string& expression);

/// A double that is a short decimal (at most `digits` significant digits: 3, -0.5), as an exact
/// fraction in Giac's syntax ("3", "-5/10") and in the plain expression language ("3", "-0.5").
struct ShortDecimal {
    std::string giac;
    std::string expr;
};
std::optional<ShortDecimal> shortDecimal(double v, int digits);

} // namespace zelvora::cas
