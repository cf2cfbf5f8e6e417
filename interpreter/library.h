#pragma once

#include "interpreter/equationerror.h"
#include "interpreter/random.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace zelvora {

/// The 44 functions of the library; several have two names.
enum class FunctionId : std::uint8_t {
    Abs, Atn, Cos, Exp, Fix, Int, Log, Rnd, Sgn, Sin, Sqr, Tan, Min, Max, Random, Mod, Logn, Rand,
    Sec, Cosec, Cotan, Arcsin, Arccos, Arcsec, Arccosec, Arccotg, Sinh, Cosh, Tanh, Sech, Cosech,
    Cotgh, Arcsinh, Arccosh, Arctgh, Arcsech, Arccosech, Arccotgh, Log10, Log2, Ln, Graus, Rad, Mant,
};

/// True for the functions that draw from the random generator ("rnd(", "random(", "rand(").
constexpr bool drawsRandom(FunctionId id)
{
    return id == FunctionId::Rnd || id == FunctionId::Random || id == FunctionId::Rand;
}

/// Looks a function token up ("sen(" for instance); returns false when it names no function.
bool findFunction(std::string_view token, FunctionId& id);

/// Computes a library function from its first argument x and its last argument y.
/// Domain tests come first and set fault to FaultUndefined; failures set the fault's number.
double callFunction(FunctionId id, double x, double y, Random& random, int& fault);

/// A decimal the language defines, written once: its text, which the proved study encloses
/// exactly, and its nearest double, which the drawing computes with.
struct LanguageDecimal {
    const char* text;
    double value;
};

/// The decimal of a text of digits with at most one point ("57.2957795131"). The digits make a
/// whole number below 2^53 and the decimals are at most 22, so both are exact doubles and their
/// one quotient is the nearest double, as a correctly rounded reading of the text gives.
consteval LanguageDecimal languageDecimal(const char* text)
{
    std::uint64_t digits = 0;
    double scale = 1;
    bool point = false;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '.' && !point) {
            point = true;
            continue;
        }
        if (*c < '0' || *c > '9' || digits >= (std::uint64_t{1} << 53) / 10 || scale >= 1e22)
            throw "not a short decimal";
        digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
        if (point)
            scale *= 10;
    }
    return {text, static_cast<double>(digits) / scale};
}

/// The constant "pi": this decimal, as the language defines it.
inline constexpr LanguageDecimal PiDecimal = languageDecimal("3.14159265358979");
/// The constant "e": this decimal.
inline constexpr LanguageDecimal EDecimal = languageDecimal("2.718281828");
/// The factors of "graus(" and "rad(".
inline constexpr LanguageDecimal DegreesPerRadian = languageDecimal("57.2957795131");
inline constexpr LanguageDecimal RadiansPerDegree = languageDecimal("0.01745329251995");

/// Divisors of "/", "\" and "%" must be larger than this in magnitude; smaller ones leave the point undefined.
inline constexpr double SmallestDivisor = 0.000001;

/// True when a divisor passes the guard of "/", "\" and "%".
inline bool divisorUsable(double y) { return std::fabs(y) > SmallestDivisor; }

/// Reads a number token's text ("," is the decimal mark). Returns false when the text is not a
/// number (ParseInvalidExpression); sets fault to FaultOverflow when the number is too large for a double.
bool convertNumberText(std::string_view text, double& value, int& fault);

/// x raised to y, with the language's refusals (negative base and non-integer exponent: 5; zero
/// base and negative exponent: 11; overflow: 6).
double powerOf(double x, double y, int& fault);

/// The C library's pow(x, n), called where the compiler cannot see n.
double powSlow(double x, double n);

/// Integer quotient of the "\" operator on the nearest 32-bit integers.
double integerQuotient(double x, double y, int& fault);

/// Remainder of the "%" operator and of "mod(" on the nearest 32-bit integers.
double integerRemainder(double x, double y, int& fault);

/// Sets fault to FaultOverflow when an arithmetic result is infinite or not a number.
inline double checkedResult(double v, int& fault)
{
    if (!std::isfinite(v))
        fault = FaultOverflow;
    return v;
}

} // namespace zelvora
