#include "calculus/ball.h"

#include <arb_hypgeom.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace zelvora::calculus {

namespace {

// 64 bits: one limb, Arb's fast case; enough for enclosures far narrower than a double's ulp
// at the points where the study looks.
thread_local long workingPrecision = 64;

// An Arb float, 0 until set.
struct Float {
    arf_t v;
    Float() { arf_init(v); }
    ~Float() { arf_clear(v); }
    Float(const Float&) = delete;
    Float& operator=(const Float&) = delete;
    operator arf_ptr() { return v; }
    operator arf_srcptr() const { return v; }
};

// Lower and upper bound of a ball as Arb floats, rounded outward.
struct Bounds {
    Float lo;
    Float hi;
    explicit Bounds(const Ball& a) { arb_get_interval_arf(lo, hi, a.raw(), Ball::precision()); }
};

// A result of finite operands that is not finite, or whose size passed the cap, is too large: it
// is not kept (the next operation on it would be slow, or would build a huge number), and its
// enclosure becomes every number. Results of operands that were not finite inherit their state.
Ball fenced(Ball r, bool fromFinite)
{
    if (!fromFinite || r.tooLarge)
        return r;
    if (r.finite() && arf_cmpabs_2exp_si(arb_midref(r.raw()), MostMagnitudeBits) < 0
        && mag_cmp_2exp_si(arb_radref(r.raw()), MostMagnitudeBits) < 0)
        return r;
    arb_indeterminate(r.raw());
    r.tooLarge = true;
    return r;
}

Ball fenced(Ball r, const Ball& a) { return fenced(std::move(r), a.finite()); }
Ball fenced(Ball r, const Ball& a, const Ball& b) { return fenced(std::move(r), a.finite() && b.finite()); }

// [0, hi]: the values of a function >= 0 over a ball that reaches below 0.
Ball fromZeroTo(arf_srcptr hi)
{
    const Float zero;
    return Ball::bounds(zero, hi);
}

using ArbUnary = void (*)(arb_ptr, arb_srcptr, slong);
using ArbBinary = void (*)(arb_ptr, arb_srcptr, arb_srcptr, slong);

// Whether a function's values grow without bound from finite operands (exp, sinh, cosh), so
// that its result must be fenced.
enum class Growth : bool { Bounded, Unbounded };

// A function Arb computes for every real operand: its ball, with the operand's state.
Ball everywhere(ArbUnary f, const Ball& a, Growth growth)
{
    Ball r;
    r.inherit(a);
    f(r.raw(), a.raw(), Ball::precision());
    return growth == Growth::Unbounded ? fenced(std::move(r), a) : r;
}

// An arithmetic operation Arb computes for every pair of operands, fenced.
Ball everywhere(ArbBinary f, const Ball& a, const Ball& b)
{
    Ball r;
    r.inherit(a, b);
    f(r.raw(), a.raw(), b.raw(), Ball::precision());
    return fenced(std::move(r), a, b);
}

// The smaller or larger of two: a corner may lie where a - b changes sign.
Ball extremum(ArbBinary f, const Ball& a, const Ball& b)
{
    Ball r;
    r.inherit(a, b);
    f(r.raw(), a.raw(), b.raw(), Ball::precision());
    if ((a - b).crossesZero())
        r.regularity = worse(r.regularity, Regularity::Corner);
    return r;
}

// A result that exists nowhere: its value is never read.
Ball nowhere(const Ball& from)
{
    Ball r = Ball::undefined();
    r.regularity = from.regularity;
    return r;
}

} // namespace

long Ball::precision() { return workingPrecision; }

Ball::Precision::Precision(long bits)
    : saved_(workingPrecision)
{
    workingPrecision = std::clamp(bits, 2L, MostPrecision);
}

Ball::Precision::~Precision() { workingPrecision = saved_; }

Ball Ball::interval(double a, double b)
{
    Float lo;
    Float hi;
    arf_set_d(lo, a);
    arf_set_d(hi, b);
    return bounds(lo, hi);
}

Ball Ball::decimal(const char* text)
{
    Ball r;
    // Arb reads the decimal exactly and rounds it outward: the ball holds the decimal itself.
    if (arb_set_str(r.b_, text, precision() + 64) != 0)
        arb_indeterminate(r.b_);
    return r;
}

Ball Ball::pi()
{
    Ball r;
    arb_const_pi(r.b_, precision());
    return r;
}

Ball Ball::bounds(const arf_t lo, const arf_t hi)
{
    Ball r;
    arb_set_interval_arf(r.b_, lo, hi, precision());
    return r;
}

Ball Ball::undefined()
{
    Ball r;
    arb_indeterminate(r.b_);
    r.definedness = Definedness::Nowhere;
    return r;
}

bool Ball::crossesZero() const
{
    Bounds bounds(*this);
    return arf_sgn(bounds.lo) < 0 && arf_sgn(bounds.hi) > 0;
}

double Ball::mid() const { return arf_get_d(arb_midref(b_), ARF_RND_NEAR); }

double Ball::lower() const
{
    Bounds bounds(*this);
    return arf_get_d(bounds.lo, ARF_RND_FLOOR);
}

double Ball::upper() const
{
    Bounds bounds(*this);
    return arf_get_d(bounds.hi, ARF_RND_CEIL);
}

std::string Ball::text() const
{
    char* s = arb_get_str(b_, 20, 0);
    std::string out(s);
    flint_free(s);
    return out;
}

void Ball::restrict(bool nowhereAtAll, bool everywhere, bool closed)
{
    if (nowhereAtAll)
        definedness = Definedness::Nowhere;
    else if (!everywhere)
        definedness = worse(definedness, closed ? Definedness::PartClosed : Definedness::PartOpen);
}

Ball operator+(const Ball& a, const Ball& b) { return everywhere(arb_add, a, b); }

Ball operator-(const Ball& a, const Ball& b) { return everywhere(arb_sub, a, b); }

Ball operator*(const Ball& a, const Ball& b)
{
    // a * a is a square, never below 0.
    if (&a == &b)
        return powInt(a, 2);
    return everywhere(arb_mul, a, b);
}

Ball operator/(const Ball& a, const Ball& b)
{
    Ball r;
    r.inherit(a, b);
    if (b.exactZero()) {
        r.definedness = Definedness::Nowhere;
        arb_indeterminate(r.raw());
        return r;
    }
    if (b.containsZero()) {
        // Undefined where the divisor vanishes, which may be nowhere, a point or more.
        r.restrict(false, false, false);
        arb_indeterminate(r.raw());
        return r;
    }
    return everywhere(arb_div, a, b);
}

Ball operator-(const Ball& a)
{
    Ball r;
    r.inherit(a);
    arb_neg(r.raw(), a.raw());
    return r;
}

Ball exp(const Ball& a) { return everywhere(arb_exp, a, Growth::Unbounded); }

Ball log(const Ball& a)
{
    if (a.nonpositive())
        return nowhere(a);
    Ball r;
    r.inherit(a);
    if (!a.positive()) {
        r.restrict(false, false, false);
        arb_indeterminate(r.raw());
        return r;
    }
    arb_log(r.raw(), a.raw(), Ball::precision());
    return r;
}

Ball sqrt(const Ball& a)
{
    if (a.negative())
        return nowhere(a);
    Ball r;
    r.inherit(a);
    if (!a.nonnegative())
        r.restrict(false, false, true);
    // The square root of the part >= 0: where the function is defined, the value lies inside.
    arb_sqrtpos(r.raw(), a.raw(), Ball::precision());
    return r;
}

Ball sin(const Ball& a) { return everywhere(arb_sin, a, Growth::Bounded); }

Ball cos(const Ball& a) { return everywhere(arb_cos, a, Growth::Bounded); }

Ball tan(const Ball& a)
{
    // Undefined where the cosine vanishes: at the odd multiples of the right angle.
    Ball c = cos(a);
    Ball r;
    r.inherit(a);
    if (c.containsZero()) {
        r.restrict(c.exactZero(), false, false);
        arb_indeterminate(r.raw());
        return r;
    }
    arb_tan(r.raw(), a.raw(), Ball::precision());
    return r;
}

Ball atan(const Ball& a) { return everywhere(arb_atan, a, Growth::Bounded); }

Ball sinh(const Ball& a) { return everywhere(arb_sinh, a, Growth::Unbounded); }

Ball cosh(const Ball& a) { return everywhere(arb_cosh, a, Growth::Unbounded); }

Ball tanh(const Ball& a) { return everywhere(arb_tanh, a, Growth::Bounded); }

Ball abs(const Ball& a)
{
    Ball r;
    r.inherit(a);
    Bounds bounds(a);
    if (arf_sgn(bounds.lo) >= 0) {
        arb_set(r.raw(), a.raw());
    } else if (arf_sgn(bounds.hi) <= 0) {
        arb_neg(r.raw(), a.raw());
    } else {
        // [0, max |a|]: Arb's own absolute value of a ball around 0 would reach below 0.
        Float top;
        arb_get_abs_ubound_arf(top, a.raw(), Ball::precision());
        r = fromZeroTo(top);
        r.inherit(a);
        r.regularity = worse(r.regularity, Regularity::Corner);
    }
    return r;
}

Ball powInt(const Ball& a, long n)
{
    if (n < 0) {
        if (a.exactZero())
            return nowhere(a);
        return Ball(1.0) / powInt(a, -n);
    }
    Ball r;
    r.inherit(a);
    if (n % 2 == 0 && n > 0 && a.crossesZero()) {
        // An even power of a ball around 0 is [0, max |a|^n], never below 0.
        Float top;
        arb_get_abs_ubound_arf(top, a.raw(), Ball::precision());
        Ball t = Ball::bounds(top, top);
        arb_pow_ui(t.raw(), t.raw(), static_cast<unsigned long>(n), Ball::precision());
        arb_get_ubound_arf(top, t.raw(), Ball::precision());
        r = fromZeroTo(top);
        r.inherit(a);
        return fenced(std::move(r), a);
    }
    arb_pow_ui(r.raw(), a.raw(), static_cast<unsigned long>(n), Ball::precision());
    return fenced(std::move(r), a);
}

Ball pow(const Ball& a, const Ball& b)
{
    // A whole exponent that fits: the power of any base.
    if (b.exact() && arb_is_int(b.raw())) {
        const double n = b.mid();
        if (std::abs(n) <= 1e6) {
            Ball r = powInt(a, static_cast<long>(n));
            r.inherit(r, b);
            return r;
        }
    }
    Ball r;
    r.inherit(a, b);
    if (a.negative() || (a.nonpositive() && !b.positive()))
        return nowhere(r);
    if (a.positive()) {
        arb_pow(r.raw(), a.raw(), b.raw(), Ball::precision());
        return fenced(std::move(r), a, b);
    }
    // The base reaches 0 or below: defined for the base's part >= 0 (0 itself only when the
    // exponent is > 0), where the power lies in [0, max(a)^b] for an exponent > 0.
    r.restrict(false, false, b.positive());
    if (b.positive()) {
        Bounds bounds(a);
        Ball top = Ball::bounds(bounds.hi, bounds.hi);
        arb_pow(top.raw(), top.raw(), b.raw(), Ball::precision());
        Float hi;
        arb_get_ubound_arf(hi, top.raw(), Ball::precision());
        Ball folded = fromZeroTo(hi);
        folded.inherit(r);
        r = fenced(std::move(folded), a, b);
    } else {
        arb_indeterminate(r.raw());
    }
    return r;
}

namespace {

// A piecewise constant function applied to the bounds: rounding is monotone, so the values over
// the ball lie between those at its ends; a jump lies inside when the two differ.
template <class Round>
Ball stepwise(const Ball& a, Round round)
{
    Bounds bounds(a);
    Float lo;
    Float hi;
    round(lo, bounds.lo);
    round(hi, bounds.hi);
    Ball r = Ball::bounds(lo, hi);
    r.inherit(a);
    if (!a.finite())
        arb_indeterminate(r.raw());
    if (arf_cmp(lo, hi) != 0)
        r.regularity = Regularity::Jump;
    return r;
}

} // namespace

Ball floor(const Ball& a)
{
    return stepwise(a, [](arf_t out, const arf_t in) { arf_floor(out, in); });
}

Ball trunc(const Ball& a)
{
    return stepwise(a, [](arf_t out, const arf_t in) {
        if (arf_sgn(in) < 0)
            arf_ceil(out, in);
        else
            arf_floor(out, in);
    });
}

Ball sgn(const Ball& a)
{
    return stepwise(a, [](arf_t out, const arf_t in) { arf_set_si(out, arf_sgn(in)); });
}

Ball roundEven(const Ball& a)
{
    return stepwise(a, [](arf_t out, const arf_t in) {
        // A whole number is its own, and below 1/2 in size the nearest is 0: v + 1/2 written
        // exactly would take as many bits as v is large, or small. Any other bound has its bits
        // within the precision of the point.
        if (arf_is_int(in)) {
            arf_set(out, in);
            return;
        }
        if (arf_cmpabs_2exp_si(in, -1) < 0) {
            arf_zero(out);
            return;
        }
        // floor(v + 1/2), except that an exact half goes to the even neighbour.
        arf_t half;
        arf_init(half);
        arf_set_d(half, 0.5);
        arf_add(out, in, half, ARF_PREC_EXACT, ARF_RND_DOWN);
        arf_floor(out, out);
        arf_t back;
        arf_init(back);
        arf_sub(back, out, in, ARF_PREC_EXACT, ARF_RND_DOWN);
        if (arf_equal(back, half)) {
            // in = out - 1/2 exactly: take out - 1 when out is odd.
            fmpz_t n;
            fmpz_init(n);
            arf_get_fmpz(n, out, ARF_RND_DOWN);
            if (fmpz_is_odd(n))
                arf_sub_si(out, out, 1, ARF_PREC_EXACT, ARF_RND_DOWN);
            fmpz_clear(n);
        }
        arf_clear(back);
        arf_clear(half);
    });
}

Ball min(const Ball& a, const Ball& b) { return extremum(arb_min, a, b); }

Ball max(const Ball& a, const Ball& b) { return extremum(arb_max, a, b); }

double shortestDoubleIn(double a, double b)
{
    if (a <= 0 && 0 <= b)
        return 0;
    for (int digits = -6; digits <= 17; ++digits) {
        const double scale = std::pow(10.0, digits);
        const double c = std::ceil(a * scale) / scale;
        if (c >= a && c <= b)
            return c;
    }
    return a + (b - a) / 2;
}

} // namespace zelvora::calculus
