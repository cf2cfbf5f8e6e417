#pragma once

// Whole powers of a double as the C library's pow gives them, from products carried exactly
// enough in double-doubles (a value hi + lo in two doubles): the pow call is left for the rare
// power that lies too near a rounding boundary for the products to tell.
#include "interpreter/library.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zelvora {

namespace doubledouble {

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
// K by groups of 64 binades, numbered by the top five bits of the biased exponent: group g holds
// 2^(64g - 1023) <= |p| < 2^(64g - 959), and takes the margin of its largest |e|. The groups that
// reach beyond 2^+-960 (0, 30 and 31, with the subnormal numbers, infinity and not a number) have
// not a number for K, which fails the test.
struct RoundingScales {
    double of[32];
    constexpr RoundingScales() : of{}
    {
        for (int g = 0; g < 32; ++g) {
            const int low = 64 * g - 1023;
            const int high = low + 63;
            of[g] = low < -960 || high >= 960 ? std::numeric_limits<double>::quiet_NaN()
                                              : roundingScale(-low > high ? low : high);
        }
    }
};
inline constexpr RoundingScales Scales{};

inline bool clearlyRounded(double p, double error)
{
    constexpr std::uint64_t MantissaMask = 0x000fffffffffffffull;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(p);
    if ((bits & MantissaMask) == 0)
        return false;
    return p + error * Scales.of[(bits << 1) >> 59] == p;
}

// hi + lo, a value carried in two doubles; lo is at most half a unit of hi.
struct DoubleDouble {
    double hi;
    double lo;
};

// The product of two double-doubles, to about 2^-104 relative: hi * hi' exactly through productError, the
// cross terms once rounded, lo * lo' (below 2^-106) left out. Within 2^+-960 every term is far
// from under- and overflow.
template <bool Fused>
[[gnu::always_inline]] inline DoubleDouble product(DoubleDouble a, DoubleDouble b)
{
    const double p = a.hi * b.hi;
    const double e = productError<Fused>(a.hi, b.hi, p) + (a.hi * b.lo + a.lo * b.hi);
    const double h = p + e;
    return DoubleDouble{h, e - (h - p)}; // exact: |e| is far below |p| (Fast2Sum)
}

// The same with a second factor that is a plain double, and the square of a plain double.
template <bool Fused>
[[gnu::always_inline]] inline DoubleDouble product(DoubleDouble a, double x)
{
    const double p = a.hi * x;
    const double e = productError<Fused>(a.hi, x, p) + a.lo * x;
    const double h = p + e;
    return DoubleDouble{h, e - (h - p)};
}

template <bool Fused>
[[gnu::always_inline]] inline DoubleDouble exactSquare(double x)
{
    const double p = x * x;
    return DoubleDouble{p, squareError<Fused>(x, p)}; // exact, and already at most half a unit of p
}

// The double that pow gives for the power the double-double approximates, or for its
// reciprocal: true with value set where it decides (see clearlyRounded), false where pow must.
// The double-double of x^n, built by at most 12 products for n up to 64, is within n * 2^-100 of
// x^n relative, below 2^-40 ulp: far inside the margin.
template <bool Fused>
[[gnu::always_inline]] inline bool roundedPower(DoubleDouble power, bool reciprocal, double& value)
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

} // namespace doubledouble

/// x raised to the whole k (1 <= |k| <= 64) through double-double products, square by square:
/// the same double as the C library's pow(x, k). The run builds its powers from the same pieces,
/// sharing the products between the powers of one base.
template <bool Fused = false>
inline double powInteger(double x, int k)
{
    const unsigned n = static_cast<unsigned>(k < 0 ? -k : k);
    doubledouble::DoubleDouble power{x, 0};
    for (int bit = 30 - __builtin_clz(n); bit >= 0; --bit) {
        power = power.lo == 0 && power.hi == x ? doubledouble::exactSquare<Fused>(x)
                                               : doubledouble::product<Fused>(power, power);
        if (n >> bit & 1)
            power = doubledouble::product<Fused>(power, x);
    }
    double value = 0;
    if (doubledouble::roundedPower<Fused>(power, k < 0, value))
        return value;
    return powSlow(x, k);
}

} // namespace zelvora
