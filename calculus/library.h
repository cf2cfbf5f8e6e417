#pragma once

// The language's operators and functions over the calculus number types: double, Ball, and the
// jets of either. Each is the true mathematical function, with the domain the language gives it;
// the interpreter's sampling conventions (the guard on small divisors, the placeholder 1000,
// overflow as an error) are not part of it. Doubles mark an undefined value as not finite.

#include "calculus/ball.h"
#include "calculus/jet.h"
#include "interpreter/library.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace zelvora::calculus {

// ---- Doubles: the same primitives as Ball offers, under the same names. ----

inline double powInt(double a, long n) { return std::pow(a, static_cast<double>(n)); }
inline double pow(double a, double b)
{
    if (a == 0 && b <= 0)
        return NAN;
    return std::pow(a, b); // a negative base with a fraction gives NaN
}
inline double sgn(double a) { return a > 0 ? 1.0 : (a < 0 ? -1.0 : 0.0); }
inline double roundEven(double a) { return std::nearbyint(a); } // the default mode: halves to even
inline double min(double a, double b) { return a < b ? a : b; }
inline double max(double a, double b) { return a > b ? a : b; }

// ---- What the generic code needs to know of each type. ----

/// Whether a value is exactly zero (a constant's derivative).
inline bool isExactZero(double a) { return a == 0; }
inline bool isExactZero(const Ball& a) { return a.exactZero(); }

/// The whole number a is exactly, if it is one.
inline bool exactInteger(double a, long& n)
{
    if (!(std::fabs(a) <= 1e6) || std::floor(a) != a)
        return false;
    n = static_cast<long>(a);
    return true;
}
inline bool exactInteger(const Ball& a, long& n)
{
    if (!a.exact() || !arb_is_int(a.raw()) || !(std::fabs(a.mid()) <= 1e6))
        return false;
    n = static_cast<long>(a.mid());
    return true;
}

/// Somewhere between a and b: the union of the two where a corner or a tie leaves both possible.
inline double unite(double a, double) { return a; }
inline Ball unite(const Ball& a, const Ball& b)
{
    Ball r;
    r.inherit(a, b);
    arb_union(r.raw(), a.raw(), b.raw(), Ball::precision());
    return r;
}

/// Number literals and constants of each type.
template <class N>
struct Numbers;

template <>
struct Numbers<double> {
    static double decimal(const char* text)
    {
        double v = 0;
        std::from_chars(text, text + std::char_traits<char>::length(text), v); // whatever the locale
        return v;
    }
    static double pi() { return std::numbers::pi; }
};

template <>
struct Numbers<Ball> {
    static Ball decimal(const char* text) { return Ball::decimal(text); }
    static Ball pi() { return Ball::pi(); }
};

template <class T>
struct Numbers<Jet<T>> {
    static Jet<T> decimal(const char* text) { return Jet<T>(Numbers<T>::decimal(text)); }
    static Jet<T> pi() { return Jet<T>(Numbers<T>::pi()); }
};

// ---- Jets: each primitive through the chain rule. ----

template <class T>
Jet<T> exp(const Jet<T>& u)
{
    using std::exp;
    const T e = exp(u.v);
    return chain(u, e, e, e, e);
}

template <class T>
Jet<T> log(const Jet<T>& u)
{
    using std::log;
    const T inv = T(1.0) / u.v;
    const T inv2 = inv * inv;
    return chain(u, log(u.v), inv, -inv2, T(2.0) * inv2 * inv);
}

template <class T>
Jet<T> sqrt(const Jet<T>& u)
{
    using std::sqrt;
    const T s = sqrt(u.v);
    const T g1 = T(0.5) / s;
    const T g2 = -g1 / (T(2.0) * u.v);
    const T g3 = T(-1.5) * g2 / u.v;
    return chain(u, s, g1, g2, g3);
}

/// The sine and cosine of a (or the hyperbolic pair): each is the other's derivative, up to sign.
template <class T>
std::pair<T, T> sinCos(const T& a)
{
    using std::cos;
    using std::sin;
    return {sin(a), cos(a)};
}
template <class T>
std::pair<T, T> sinhCosh(const T& a)
{
    using std::cosh;
    using std::sinh;
    return {sinh(a), cosh(a)};
}

template <class T>
Jet<T> sin(const Jet<T>& u)
{
    const auto [s, c] = sinCos(u.v);
    return chain(u, s, c, -s, -c);
}

template <class T>
Jet<T> cos(const Jet<T>& u)
{
    const auto [s, c] = sinCos(u.v);
    return chain(u, c, -s, -c, s);
}

template <class T>
Jet<T> tan(const Jet<T>& u)
{
    using std::tan;
    const T t = tan(u.v);
    const T sec2 = T(1.0) + t * t;
    return chain(u, t, sec2, T(2.0) * t * sec2, sec2 * (T(2.0) + T(6.0) * t * t));
}

template <class T>
Jet<T> atan(const Jet<T>& u)
{
    using std::atan;
    const T g1 = T(1.0) / (T(1.0) + u.v * u.v);
    return chain(u, atan(u.v), g1, T(-2.0) * u.v * g1 * g1, (T(6.0) * u.v * u.v - T(2.0)) * g1 * g1 * g1);
}

template <class T>
Jet<T> sinh(const Jet<T>& u)
{
    const auto [s, c] = sinhCosh(u.v);
    return chain(u, s, c, s, c);
}

template <class T>
Jet<T> cosh(const Jet<T>& u)
{
    const auto [s, c] = sinhCosh(u.v);
    return chain(u, c, s, c, s);
}

template <class T>
Jet<T> tanh(const Jet<T>& u)
{
    using std::tanh;
    const T t = tanh(u.v);
    const T g1 = T(1.0) - t * t;
    return chain(u, t, g1, T(-2.0) * t * g1, (T(6.0) * t * t - T(2.0)) * g1);
}

template <class T>
Jet<T> powInt(const Jet<T>& u, long n)
{
    if (n == 0)
        return Jet<T>(powInt(u.v, 0));
    const T c(static_cast<double>(n));
    const T c1(static_cast<double>(n - 1));
    const T c2(static_cast<double>(n - 2));
    // A coefficient that is 0 is exactly 0: x^2's third derivative is not 0 * x^-1, which is
    // every number over a ball that holds 0.
    const T g2 = n == 1 ? T(0.0) : c * c1 * powInt(u.v, n - 2);
    const T g3 = n == 1 || n == 2 ? T(0.0) : c * c1 * c2 * powInt(u.v, n - 3);
    return chain(u, powInt(u.v, n), c * powInt(u.v, n - 1), g2, g3);
}

template <class T>
Jet<T> pow(const Jet<T>& u, const Jet<T>& w)
{
    if (isExactZero(w.d1) && isExactZero(w.d2) && isExactZero(w.d3)) {
        long n = 0;
        if (exactInteger(w.v, n))
            return powInt(u, n);
        const T one(1.0);
        const T c = w.v;
        return chain(u, pow(u.v, c), c * pow(u.v, c - one), c * (c - one) * pow(u.v, c - T(2.0)),
                     c * (c - one) * (c - T(2.0)) * pow(u.v, c - T(3.0)));
    }
    // A varying exponent: u^w = exp(w ln u), which needs u > 0.
    Jet<T> r = exp(w * log(u));
    r.v = pow(u.v, w.v);
    return r;
}

template <class T>
Jet<T> abs(const Jet<T>& u)
{
    using std::abs;
    const T s = sgn(u.v);
    return {abs(u.v), s * u.d1, s * u.d2, s * u.d3};
}

/// A piecewise constant function of u: its derivatives are 0 wherever it is smooth.
template <class T, class F>
Jet<T> stepJet(const Jet<T>& u, F f)
{
    return Jet<T>(f(u.v));
}

template <class T>
Jet<T> floor(const Jet<T>& u)
{
    return stepJet(u, [](const T& a) { using std::floor; return floor(a); });
}

template <class T>
Jet<T> trunc(const Jet<T>& u)
{
    return stepJet(u, [](const T& a) { using std::trunc; return trunc(a); });
}

template <class T>
Jet<T> sgn(const Jet<T>& u)
{
    return stepJet(u, [](const T& a) { return sgn(a); });
}

template <class T>
Jet<T> roundEven(const Jet<T>& u)
{
    return stepJet(u, [](const T& a) { return roundEven(a); });
}

/// min and max: the smaller (larger) one where the order is certain, else either.
template <class T>
Jet<T> pickJet(const Jet<T>& a, const Jet<T>& b, bool smaller)
{
    const T diff = a.v - b.v;
    const bool aBelow = diff < T(0.0);
    const bool bBelow = T(0.0) < diff;
    if (aBelow || bBelow)
        return (aBelow == smaller) ? a : b;
    return {smaller ? min(a.v, b.v) : max(a.v, b.v), unite(a.d1, b.d1), unite(a.d2, b.d2), unite(a.d3, b.d3)};
}

template <class T>
Jet<T> min(const Jet<T>& a, const Jet<T>& b)
{
    return pickJet(a, b, true);
}

template <class T>
Jet<T> max(const Jet<T>& a, const Jet<T>& b)
{
    return pickJet(a, b, false);
}

/// Certain order of two balls (both bounds on the same side), as for doubles.
inline bool operator<(const Ball& a, const Ball& b) { return (b - a).positive(); }

// ---- The language's operators and functions, built from the primitives. ----

/// The integer quotient "\": both sides to their nearest integers, then the quotient truncated.
template <class N>
N integerQuotient(const N& a, const N& b)
{
    using std::trunc;
    return trunc(roundEven(a) / roundEven(b));
}

/// The integer remainder "%" and "mod(": the sign of the dividend.
template <class N>
N integerRemainder(const N& a, const N& b)
{
    using std::trunc;
    const N ra = roundEven(a);
    const N rb = roundEven(b);
    return ra - trunc(ra / rb) * rb;
}

/// The library function id of x (first argument) and y (last argument), as the interpreter's run
/// over any number type calls it. rnd(, random( and
/// rand( are not functions of x: the study refuses them before it evaluates anything, and here
/// they give an undefined value.
template <class N>
N libraryFunction(FunctionId id, const N& x, const N& y)
{
    using std::atan;
    using std::cos;
    using std::cosh;
    using std::exp;
    using std::floor;
    using std::log;
    using std::sin;
    using std::sinh;
    using std::sqrt;
    using std::tan;
    using std::tanh;
    using std::trunc;
    using std::abs;
    using K = Numbers<N>;
    // Made only where a function needs them: over jets of balls they cost as much as a logarithm.
    const auto one = [] { return K::decimal("1"); };
    const auto halfPi = [] { return K::pi() / K::decimal("2"); };
    switch (id) {
    case FunctionId::Abs: return abs(x);
    case FunctionId::Atn: return atan(x);
    case FunctionId::Cos: return cos(x);
    case FunctionId::Exp: return exp(x);
    case FunctionId::Fix: return trunc(x);
    case FunctionId::Int: return floor(x);
    case FunctionId::Log: return log(x);
    case FunctionId::Sgn: return sgn(x);
    case FunctionId::Sin: return sin(x);
    case FunctionId::Sqr: return sqrt(x);
    case FunctionId::Tan: return tan(x);
    case FunctionId::Min: return min(x, y);
    case FunctionId::Max: return max(x, y);
    case FunctionId::Mod: return integerRemainder(x, y);
    case FunctionId::Logn: return log(x) / log(y);
    case FunctionId::Sec: return one() / cos(x);
    case FunctionId::Cosec: return one() / sin(x);
    // The cotangent itself, defined where the sine is not 0 (also where the tangent is not).
    case FunctionId::Cotan: return cos(x) / sin(x);
    case FunctionId::Arcsin: return atan(x / sqrt(one() - powInt(x, 2)));
    case FunctionId::Arccos: return atan(-x / sqrt(one() - powInt(x, 2))) + halfPi();
    case FunctionId::Arcsec: return (atan(sqrt(powInt(x, 2) - one())) - halfPi()) * sgn(x) + halfPi();
    case FunctionId::Arccosec: return sgn(x) * atan(one() / sqrt(powInt(x, 2) - one()));
    case FunctionId::Arccotg: return halfPi() - atan(x);
    case FunctionId::Sinh: return sinh(x);
    case FunctionId::Cosh: return cosh(x);
    case FunctionId::Tanh: return tanh(x);
    case FunctionId::Sech: return one() / cosh(x);
    case FunctionId::Cosech: return one() / sinh(x);
    case FunctionId::Cotgh: return cosh(x) / sinh(x);
    case FunctionId::Arcsinh: return log(sqrt(powInt(x, 2) + one()) + x);
    case FunctionId::Arccosh: return log(sqrt(powInt(x, 2) - one()) + x);
    case FunctionId::Arctgh: return log((x + one()) / (one() - x)) / K::decimal("2");
    case FunctionId::Arcsech: return log((sqrt(one() - powInt(x, 2)) + one()) / x);
    case FunctionId::Arccosech: return log((sgn(x) * sqrt(powInt(x, 2) + one()) + one()) / x);
    case FunctionId::Arccotgh: return log((x + one()) / (x - one())) / K::decimal("2");
    case FunctionId::Log10: return log(x) / log(K::decimal("10"));
    case FunctionId::Log2: return log(x) / log(K::decimal("2"));
    case FunctionId::Ln: return log(x);
    case FunctionId::Graus: return x * K::decimal(DegreesPerRadian.text);
    case FunctionId::Rad: return x * K::decimal(RadiansPerDegree.text);
    case FunctionId::Mant: return x - floor(x);
    case FunctionId::Rnd:
    case FunctionId::Random:
    case FunctionId::Rand: break;
    }
    return log(x - x - one()); // nowhere defined
}

} // namespace zelvora::calculus
