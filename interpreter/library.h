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

/// Value of the constant "pi": this decimal exactly, as the language defines it.
inline constexpr double PiConstant = 3.14159265358979;
/// Value of the constant "e": this decimal exactly.
inline constexpr double EConstant = 2.718281828;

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
