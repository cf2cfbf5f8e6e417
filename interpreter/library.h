#pragma once

#include "interpreter/random.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace zelvora {

/// How an arithmetic step ended: a value, an undefined point, or a numbered error.
enum Fault : int {
    FaultNone = 0,
    FaultUndefined = -1, ///< outside the domain: the point has no value
    FaultArgument = 5,   ///< argument refused (negative base with a non-integer exponent)
    FaultOverflow = 6,   ///< overflow, invalid operation, out of the 32-bit range
    FaultDivision = 11,  ///< division by zero
};

/// The 44 functions of the library; several have two names.
enum class FunctionId : std::uint8_t {
    Abs, Atn, Cos, Exp, Fix, Int, Log, Rnd, Sgn, Sin, Sqr, Tan, Min, Max, Random, Mod, Logn, Rand,
    Sec, Cosec, Cotan, Arcsin, Arccos, Arcsec, Arccosec, Arccotg, Sinh, Cosh, Tanh, Sech, Cosech,
    Cotgh, Arcsinh, Arccosh, Arctgh, Arcsech, Arccosech, Arccotgh, Log10, Log2, Ln, Graus, Rad, Mant,
};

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
/// number (error 1103); sets fault to FaultOverflow when the number is too large for a double.
bool convertNumberText(std::string_view text, double& value, int& fault);

/// x raised to y, with the language's refusals (negative base and non-integer exponent: 5; zero
/// base and negative exponent: 11; overflow: 6).
double powerOf(double x, double y, int& fault);

/// The C library's pow(x, n), called where the compiler cannot see n.
double powSlow(double x, double n);

namespace detail {

// Splits a double into two halves of 26 bits whose products are exact (Veltkamp).
inline void split(double a, double& hi, double& lo)
{
    const double c = 134217729.0 * a; // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

// The rounding error of a * b: a * b == p + error exactly, away from under- and overflow. Fused:
// one fused multiply-add, which is exact by definition (a single instruction where the caller is
// compiled for it, the C library's exact fma otherwise); else Dekker's products of halves. This
// and the other helpers that take Fused are always inlined, so that they become part of the
// caller compiled for fused multiply-adds instead of a copy of their own that calls the library.
template <bool Fused>
[[gnu::always_inline]] inline double productError(double a, double b, double p)
{
    if constexpr (Fused) {
        return __builtin_fma(a, b, -p);
    } else {
        double ah = 0;
        double al = 0;
        double bh = 0;
        double bl = 0;
        split(a, ah, al);
        split(b, bh, bl);
        return ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    }
}

// The rounding error of x * x, exactly; Dekker's form with the two cross terms added at once.
template <bool Fused>
[[gnu::always_inline]] inline double squareError(double x, double p)
{
    if constexpr (Fused) {
        return __builtin_fma(x, x, -p);
    } else {
        double h = 0;
        double l = 0;
        split(x, h, l);
        return ((h * h - p) + 2 * (h * l)) + l * l;
    }
}

// The library's pow is not correctly rounded. Its own error analysis bounds its result to 0.509
// of a unit in the last place (ulp) of the exact power (0.511 where it runs without fused
// multiply-adds), plus 1.5 * 2^-15 ulp per unit of |ln| of the result (the logarithm's relative
// error, 1.5 * 2^-68, carried through the exponential). For a result with 2^e <= |p| < 2^(e+1),
// |ln p| <= n * ln 2 with n = |e| + 1 (1 - e below 1), so that is at most
// 0.511 + n * 3.18e-5 ulp. If the exact power lies within 0.4885 - n * 3.18e-5 ulp of a double p,
// every other double is more than 0.5115 + n * 3.18e-5 ulp from it, which leaves 0.0005 ulp for
// the error of the caller's own computation of that distance: pow must return p. Otherwise
// (near a rounding boundary, at a power of two where the unit below is half as large, beyond
// 2^+-960 where the caller's products could underflow) pow itself decides.
// The test is made by rounding: with K = 0.5 / margin, the exact power lies within the margin of
// p exactly when p + error * K rounds back to p (at the halfway point the margin's slack
// absorbs the difference).
// K of the binade 2^e <= |p| < 2^(e+1), from its margin.
constexpr double roundingScale(int e)
{
    return 0.5 / (0.4885 - 3.18e-5 * ((e < 0 ? -e : e) + 1));
}
// K by groups of 64 binades, from 2^-960 to 2^960; each group takes the margin of its largest |e|.
struct RoundingScales {
    double of[30];
    constexpr RoundingScales() : of{}
    {
        for (int g = 0; g < 30; ++g) {
            const int low = -960 + 64 * g;
            const int high = low + 63;
            of[g] = roundingScale(-low > high ? low : high);
        }
    }
};
inline constexpr RoundingScales Scales{};
// Between 2^-64 and 2^64 the margin is at least 0.4885 - 65 * 3.18e-5 > 0.4864.
inline constexpr double NearScale = 0.5 / 0.4864;

inline bool clearlyRounded(double p, double error)
{
    constexpr std::uint64_t ExponentMask = 0x7ff0000000000000ull;
    constexpr std::uint64_t MantissaMask = 0x000fffffffffffffull;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(p);
    if ((bits & MantissaMask) == 0)
        return false;
    const double size = std::fabs(p);
    if (size >= 0x1p-64 && size < 0x1p64) [[likely]]
        return p + error * NearScale == p;
    constexpr std::uint64_t Lowest = (1023ull - 960) << 52;
    const std::uint64_t offset = (bits & ExponentMask) - Lowest;
    if (offset >= (1920ull << 52))
        return false;
    return p + error * Scales.of[offset >> 58] == p;
}

// hi + lo, a value carried in two doubles; lo is at most half a unit of hi.
struct Pair {
    double hi;
    double lo;
};

// The product of two pairs, to about 2^-104 relative: hi * hi' exactly through productError, the
// cross terms once rounded, lo * lo' (below 2^-106) left out. Within 2^+-960 every term is far
// from under- and overflow.
template <bool Fused>
[[gnu::always_inline]] inline Pair pairProduct(Pair a, Pair b)
{
    const double p = a.hi * b.hi;
    const double e = productError<Fused>(a.hi, b.hi, p) + (a.hi * b.lo + a.lo * b.hi);
    const double h = p + e;
    return Pair{h, e - (h - p)}; // exact: |e| is far below |p| (Fast2Sum)
}

// The same with a second factor that is a plain double, and the square of a plain double.
template <bool Fused>
[[gnu::always_inline]] inline Pair pairProduct(Pair a, double x)
{
    const double p = a.hi * x;
    const double e = productError<Fused>(a.hi, x, p) + a.lo * x;
    const double h = p + e;
    return Pair{h, e - (h - p)};
}

template <bool Fused>
[[gnu::always_inline]] inline Pair pairSquare(double x)
{
    const double p = x * x;
    return Pair{p, squareError<Fused>(x, p)}; // exact, and already at most half a unit of p
}

// The double that pow gives for the power the pair approximates, or for its reciprocal: true
// with value set where the pair decides it (see clearlyRounded), false where pow must. The pair
// of x^n, built by at most 12 products for n up to 64, is within n * 2^-100 of x^n relative,
// below 2^-40 ulp: far inside the margin.
template <bool Fused>
[[gnu::always_inline]] inline bool roundedPower(Pair power, bool reciprocal, double& value)
{
    if (!reciprocal) {
        value = power.hi;
        return clearlyRounded(power.hi, power.lo);
    }
    // 1 / (hi + lo) = q + (r - q * lo) / (hi + lo) with q the rounded 1 / hi and r = 1 - q * hi,
    // which is exact; the correction c is far below q, so its own rounding does not count.
    const double q = 1 / power.hi;
    const double qh = q * power.hi;
    const double r = (1 - qh) - productError<Fused>(q, power.hi, qh);
    const double c = (r - q * power.lo) * q;
    const double v = q + c;
    value = v;
    return clearlyRounded(v, c - (v - q));
}

} // namespace detail

namespace detail {

// x raised to N (2 or 3) where that needs no call: true with value set to the same double as the
// C library's pow(x, N); false near a rounding boundary or out of range, where pow must decide.
// A value given here lies between 2^-960 and 2^960, so it is finite. Fused: the exact errors come
// from fused multiply-adds; both ways compute the same errors exactly, so they give the same double.
template <int N, bool Fused>
[[gnu::always_inline]] inline bool smallPowerWithoutCall(double x, double& value)
{
    const double square = x * x;
    if constexpr (N == 2) {
        value = square;
        return clearlyRounded(square, squareError<Fused>(x, square));
    } else {
        // clearlyRounded answers only for q between 2^-960 and 2^960, so |x| between 2^-320
        // and 2^320, where every term below is far from under- and overflow; elsewhere the terms
        // may be lost, infinite or not a number, and the answer is false.
        const double p = square * x;
        // x^3 == square * x + squareError * x == p + error, up to a rounding far below p's unit;
        // q is then the double nearest x^3 and rest what separates them (exactly: Fast2Sum).
        const double error = productError<Fused>(square, x, p) + squareError<Fused>(x, square) * x;
        const double q = p + error;
        const double rest = (p - q) + error;
        value = q;
        return clearlyRounded(q, rest);
    }
}

} // namespace detail

/// x raised to n, for n equal to 2 or 3: the same double as the C library's pow(x, n), mostly
/// without calling it.
template <bool Fused = false>
inline double powSmallInteger(double x, double n)
{
    double value = 0;
    if (n == 2 ? detail::smallPowerWithoutCall<2, Fused>(x, value) : detail::smallPowerWithoutCall<3, Fused>(x, value))
        return value;
    // The exponent goes on as a value the compiler cannot see: a literal 2 would let it turn
    // the call into x * x, which is exactly what must not happen here.
    return powSlow(x, n);
}

/// x raised to the whole k (1 <= |k| <= 64) through products of pairs, square by square: the
/// same double as the C library's pow(x, k). The evaluator builds its powers from the same
/// pieces, sharing the products between the powers of one base.
template <bool Fused = false>
inline double powInteger(double x, int k)
{
    const unsigned n = static_cast<unsigned>(k < 0 ? -k : k);
    detail::Pair power{x, 0};
    for (int bit = 30 - __builtin_clz(n); bit >= 0; --bit) {
        power = power.lo == 0 && power.hi == x ? detail::pairSquare<Fused>(x) : detail::pairProduct<Fused>(power, power);
        if (n >> bit & 1)
            power = detail::pairProduct<Fused>(power, x);
    }
    double value = 0;
    if (detail::roundedPower<Fused>(power, k < 0, value))
        return value;
    return powSlow(x, k);
}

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
