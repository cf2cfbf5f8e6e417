#include "calculus/tailsign.h"

#include "interpreter/run.h"

#include <arb.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelvora::calculus {

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// Every result of + - * / is correctly rounded: one step outward holds the true value.
double down(double v) { return std::nextafter(v, -Inf); }
double up(double v) { return std::nextafter(v, Inf); }

/// The hull [lo, hi] of a number's values on the tail, and a strict sign where one is proved.
struct Range {
    double lo = 0;
    double hi = 0;
    int sign = 0; ///< 1: every value is > 0; -1: every value is < 0; 0: only the hull says
};

/// The strict sign of every value, or 0.
int strict(const Range& r) { return r.sign != 0 ? r.sign : r.lo > 0 ? 1 : r.hi < 0 ? -1 : 0; }

bool usable(const Range& r) { return !std::isnan(r.lo) && !std::isnan(r.hi) && r.lo <= r.hi && r.lo < Inf && r.hi > -Inf; }

Range exactly(double v) { return {v, v, v > 0 ? 1 : v < 0 ? -1 : 0}; }

/// A number of the expression: the double, or the decimal it stands for, which lies within one
/// step of it.
Range point(double v)
{
    if (v == std::trunc(v) && std::fabs(v) < 0x1p53)
        return exactly(v);
    return {down(v), up(v), v > 0 ? 1 : -1};
}

Range negate(const Range& a) { return {-a.hi, -a.lo, -a.sign}; }

// A sum that comes out 0 is exactly 0 (with gradual underflow a sum never rounds to 0).
double sumDown(double a, double b) { return a + b == 0 ? 0 : down(a + b); }
double sumUp(double a, double b) { return a + b == 0 ? 0 : up(a + b); }

Range add(const Range& a, const Range& b)
{
    Range r{sumDown(a.lo, b.lo), sumUp(a.hi, b.hi), 0};
    const int sa = strict(a);
    const int sb = strict(b);
    // A sum of a strictly positive number and one that is not negative is strictly positive.
    if ((sa > 0 && (sb > 0 || b.lo >= 0)) || (sb > 0 && a.lo >= 0))
        r.sign = 1;
    else if ((sa < 0 && (sb < 0 || b.hi <= 0)) || (sb < 0 && a.hi <= 0))
        r.sign = -1;
    return r;
}

Range subtract(const Range& a, const Range& b) { return add(a, negate(b)); }

// An end of a product: 0 times anything is 0 (the values are finite; an infinite end is only a
// bound), and a product that underflows to 0 is rounded outward like any other.
double productDown(double a, double b) { return a == 0 || b == 0 ? 0 : down(a * b); }
double productUp(double a, double b) { return a == 0 || b == 0 ? 0 : up(a * b); }

Range multiply(const Range& a, const Range& b)
{
    const double lows[] = {productDown(a.lo, b.lo), productDown(a.lo, b.hi), productDown(a.hi, b.lo), productDown(a.hi, b.hi)};
    const double highs[] = {productUp(a.lo, b.lo), productUp(a.lo, b.hi), productUp(a.hi, b.lo), productUp(a.hi, b.hi)};
    Range r{*std::min_element(std::begin(lows), std::end(lows)), *std::max_element(std::begin(highs), std::end(highs)), 0};
    r.sign = strict(a) * strict(b);
    return r;
}

/// 1/b, for b of one strict sign; nothing otherwise.
std::optional<Range> reciprocal(const Range& b)
{
    const int s = strict(b);
    if (s > 0)
        return Range{b.hi == Inf ? 0 : down(1 / b.hi), b.lo <= 0 ? Inf : up(1 / b.lo), 1};
    if (s < 0)
        return Range{b.hi >= 0 ? -Inf : down(1 / b.hi), b.lo == -Inf ? 0 : up(1 / b.lo), -1};
    return std::nullopt;
}

/// A bound of an elementary function at a double, from Arb: below (floor) or above (ceiling).
double bound(void (*f)(arb_t, const arb_t, slong), double x, bool above)
{
    constexpr slong Bits = 128;
    arb_t v;
    arb_init(v);
    arb_set_d(v, x);
    f(v, v, Bits);
    arf_t b;
    arf_init(b);
    double r = above ? Inf : -Inf;
    if (arb_is_finite(v)) {
        if (above) {
            arb_get_ubound_arf(b, v, Bits);
            r = arf_get_d(b, ARF_RND_CEIL);
        } else {
            arb_get_lbound_arf(b, v, Bits);
            r = arf_get_d(b, ARF_RND_FLOOR);
        }
    }
    arf_clear(b);
    arb_clear(v);
    // A bound past the doubles is the largest double: the values themselves are finite.
    if (!above && r == Inf)
        return std::numeric_limits<double>::max();
    if (above && r == -Inf)
        return -std::numeric_limits<double>::max();
    return r;
}

Range exponential(const Range& u)
{
    return {u.lo == -Inf ? 0 : std::max(0.0, bound(arb_exp, u.lo, false)), u.hi == Inf ? Inf : bound(arb_exp, u.hi, true), 1};
}

std::optional<Range> logarithm(const Range& u)
{
    if (strict(u) <= 0)
        return std::nullopt;
    return Range{u.lo <= 0 ? -Inf : bound(arb_log, u.lo, false), u.hi == Inf ? Inf : bound(arb_log, u.hi, true), 0};
}

std::optional<Range> root(const Range& u)
{
    if (strict(u) <= 0)
        return std::nullopt;
    return Range{u.lo <= 0 ? 0 : bound(arb_sqrt, u.lo, false), u.hi == Inf ? Inf : bound(arb_sqrt, u.hi, true), 1};
}

/// u^n for a whole n >= 0.
Range wholePower(const Range& u, long n)
{
    if (n == 0)
        return exactly(1);
    Range r = u;
    for (long i = 1; i < n; ++i)
        r = multiply(r, u);
    if (n % 2 == 0) {
        // An even power is not negative, and positive where u is of one strict sign.
        r.lo = std::max(r.lo, 0.0);
        r.sign = strict(u) != 0 ? 1 : 0;
    }
    return r;
}

/// f, f' and f'' on the tail.
struct TailJet {
    Range v;
    Range d1;
    Range d2;
};

TailJet constantJet(const Range& c) { return {c, exactly(0), exactly(0)}; }

bool isConstant(const TailJet& j)
{
    return j.d1.lo == 0 && j.d1.hi == 0 && j.d2.lo == 0 && j.d2.hi == 0;
}

/// The walk's arithmetic over tail jets; whatever it cannot follow ends the walk as undefined,
/// and the caller proves nothing.
struct TailOps {
    int fault = FaultNone;
    Random generator;

    TailJet number(double v) { return constantJet(point(v)); }
    TailJet constant(const Constant& c) { return number(c.value); }
    TailJet random() { return refuse(); }
    TailJet negate(const TailJet& a) { return {calculus::negate(a.v), calculus::negate(a.d1), calculus::negate(a.d2)}; }
    TailJet add(const TailJet& a, const TailJet& b) { return {calculus::add(a.v, b.v), calculus::add(a.d1, b.d1), calculus::add(a.d2, b.d2)}; }
    TailJet subtract(const TailJet& a, const TailJet& b)
    {
        return {calculus::subtract(a.v, b.v), calculus::subtract(a.d1, b.d1), calculus::subtract(a.d2, b.d2)};
    }
    TailJet multiply(const TailJet& a, const TailJet& b)
    {
        // (ab)' = a'b + ab', (ab)'' = a''b + 2a'b' + ab''.
        const Range cross = calculus::multiply(exactly(2), calculus::multiply(a.d1, b.d1));
        return {calculus::multiply(a.v, b.v), calculus::add(calculus::multiply(a.d1, b.v), calculus::multiply(a.v, b.d1)),
                calculus::add(calculus::add(calculus::multiply(a.d2, b.v), cross), calculus::multiply(a.v, b.d2))};
    }
    // The language refuses a divisor as small as a millionth: it must be beyond that everywhere.
    bool usableDivisor(const TailJet& b) const { return b.v.lo > SmallestDivisor || b.v.hi < -SmallestDivisor; }
    TailJet divide(const TailJet& a, const TailJet& b)
    {
        const std::optional<Range> r = reciprocal(b.v);
        if (!r)
            return refuse();
        // q = a/b, q' = (a' - q b')/b, q'' = (a'' - 2q'b' - q b'')/b.
        const Range q = calculus::multiply(a.v, *r);
        const Range q1 = calculus::multiply(calculus::subtract(a.d1, calculus::multiply(q, b.d1)), *r);
        const Range q2 = calculus::multiply(
            calculus::subtract(calculus::subtract(a.d2, calculus::multiply(exactly(2), calculus::multiply(q1, b.d1))), calculus::multiply(q, b.d2)),
            *r);
        return {q, q1, q2};
    }
    TailJet quotient(const TailJet&, const TailJet&) { return refuse(); }
    TailJet remainder(const TailJet&, const TailJet&) { return refuse(); }
    TailJet power(const TailJet& a, const TailJet& b)
    {
        if (isConstant(b) && b.v.lo == b.v.hi && b.v.lo == std::trunc(b.v.lo) && std::fabs(b.v.lo) <= 64)
            return whole(a, static_cast<long>(b.v.lo));
        // a^b = e^(b ln a), for a positive base.
        if ((isConstant(b) || isConstant(a)) && strict(a.v) > 0)
            return exponential(multiply(b, logarithm(a)));
        return refuse();
    }
    TailJet function(FunctionId id, const TailJet& x, const TailJet&)
    {
        switch (id) {
        case FunctionId::Exp: return exponential(x);
        case FunctionId::Ln:
        case FunctionId::Log: return logarithm(x);
        case FunctionId::Sqr: return root(x);
        case FunctionId::Abs:
            if (strict(x.v) > 0)
                return x;
            if (strict(x.v) < 0)
                return negate(x);
            return refuse();
        default: return refuse();
        }
    }

private:
    TailJet refuse()
    {
        fault = FaultUndefined;
        return constantJet(exactly(0));
    }
    TailJet exponential(const TailJet& u)
    {
        // (e^u)' = e^u u', (e^u)'' = e^u (u'' + u'^2).
        const Range e = calculus::exponential(u.v);
        return {e, calculus::multiply(e, u.d1), calculus::multiply(e, calculus::add(u.d2, calculus::multiply(u.d1, u.d1)))};
    }
    TailJet logarithm(const TailJet& u)
    {
        const std::optional<Range> l = calculus::logarithm(u.v);
        const std::optional<Range> r = reciprocal(u.v);
        if (!l || !r)
            return refuse();
        // (ln u)' = u'/u, (ln u)'' = u''/u - (u'/u)^2.
        const Range d1 = calculus::multiply(u.d1, *r);
        return {*l, d1, calculus::subtract(calculus::multiply(u.d2, *r), calculus::multiply(d1, d1))};
    }
    TailJet root(const TailJet& u)
    {
        const std::optional<Range> s = calculus::root(u.v);
        if (!s)
            return refuse();
        const std::optional<Range> half = reciprocal(calculus::multiply(exactly(2), *s));
        if (!half)
            return refuse();
        // s' = u'/(2s), s'' = (u'' - 2s'^2)/(2s).
        const Range d1 = calculus::multiply(u.d1, *half);
        return {*s, d1, calculus::multiply(calculus::subtract(u.d2, calculus::multiply(exactly(2), calculus::multiply(d1, d1))), *half)};
    }
    TailJet whole(const TailJet& u, long n)
    {
        if (n == 0)
            return constantJet(exactly(1));
        if (n < 0) {
            const TailJet p = whole(u, -n);
            if (fault != FaultNone)
                return p;
            return divide(constantJet(exactly(1)), p);
        }
        // p = u^n, p' = n u^(n-1) u', p'' = n (n-1) u^(n-2) u'^2 + n u^(n-1) u''.
        const Range k = exactly(static_cast<double>(n));
        const Range below = wholePower(u.v, n - 1);
        const Range d1 = calculus::multiply(calculus::multiply(k, below), u.d1);
        Range d2 = calculus::multiply(calculus::multiply(k, below), u.d2);
        if (n >= 2)
            d2 = calculus::add(d2, calculus::multiply(calculus::multiply(exactly(static_cast<double>(n * (n - 1))), wholePower(u.v, n - 2)),
                                                      calculus::multiply(u.d1, u.d1)));
        return {wholePower(u.v, n), d1, d2};
    }
};

} // namespace

TailSigns tailSigns(const std::string& expression, double a, int outward)
{
    TailSigns out;
    if (!std::isfinite(a))
        return out;
    try {
        VariableTable variables;
        const Program program = buildProgram(expression, variables, NumberType::Any);
        if (program.cells().size() > 1)
            return out;
        const Range x = outward > 0 ? Range{a, Inf, a > 0 ? 1 : 0} : Range{-Inf, a, a < 0 ? -1 : 0};
        TailOps ops;
        const Evaluated<TailJet> e = evaluate(program, TailJet{x, exactly(1), exactly(0)}, variables, ops);
        if (e.undefined || ops.fault != FaultNone)
            return out;
        const Range* values[3] = {&e.value.v, &e.value.d1, &e.value.d2};
        for (const Range* r : values)
            if (!usable(*r))
                return out;
        out.defined = true;
        for (int k = 0; k < 3; ++k) {
            const int s = strict(*values[k]);
            if (s != 0)
                out.of[k] = s > 0 ? Sign::Positive : Sign::Negative;
        }
    } catch (const EquationError&) {
        // Not an expression the interpreter reads: nothing is proved.
    }
    return out;
}

} // namespace zelvora::calculus
