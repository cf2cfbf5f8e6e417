#pragma once

// Reading rendered text back as a student reads it (numbers with a decimal comma, "=" or "≈",
// ends open or closed) and checking what it says against the function written in C++ and
// evaluated in 256-bit balls. Shared by the tests of the command line's text and of the window.

#include "calculus/statement.h"
#include "tests/calculus/randomfunction.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zelvora::calculus::testing::readback {


using Exact = std::function<Jet<Ball>(const Jet<Ball>&)>;

/// A number as the student reads it: the value and how far the truth may be from it.
struct Reading {
    double v = 0;
    double tolerance = 0; ///< 0 for a number written with "=" (or none): it is the value
    bool ok = false;
    std::string decimal;  ///< the digits as written, for Arb: "-0.1", "2.25e12"
};

inline Reading readNumber(std::string s)
{
    Reading r;
    // An exact form before the decimal ("ln 2 ≈ 0,69", "1/2 = 0,5"): the decimal is read.
    if (const auto about = s.find(" ≈ "); about != std::string::npos)
        s = s.substr(about + 1);
    else if (const auto equal = s.find(" = "); equal != std::string::npos)
        s = s.substr(equal + 3);
    // The window's tables write a minus sign for a sign cell; a number may carry one too.
    if (s.rfind("−", 0) == 0)
        s = "-" + s.substr(std::string("−").size());
    bool approximate = false;
    if (s.rfind("≈ ", 0) == 0) {
        approximate = true;
        s = s.substr(std::string("≈ ").size());
    }
    if (s == "+∞" || s == "-∞") {
        r.v = s[0] == '+' ? HUGE_VAL : -HUGE_VAL;
        r.ok = true;
        return r;
    }
    // A proved fraction written alone ("3/2", "-27/16"): exact, and read within the rounding of
    // its quotient where that is not a double.
    if (const auto slash = s.find('/'); slash != std::string::npos && slash > 0) {
        long p = 0, q = 0;
        const char* mid = s.data() + slash;
        const auto [pEnd, pError] = std::from_chars(s.data(), mid, p);
        const auto [qEnd, qError] = std::from_chars(mid + 1, s.data() + s.size(), q);
        if (pError != std::errc{} || pEnd != mid || qError != std::errc{} || qEnd != s.data() + s.size() || q <= 0)
            return r;
        r.v = static_cast<double>(p) / static_cast<double>(q);
        r.tolerance = (q & (q - 1)) == 0 ? 0 : 1e-15 * std::max(1.0, std::fabs(r.v));
        r.ok = true;
        return r;
    }
    int exponent = 0;
    const auto times = s.find(" × 10^");
    if (times != std::string::npos) {
        exponent = std::stoi(s.substr(times + std::string(" × 10^").size()));
        s = s.substr(0, times);
    }
    const auto comma = s.find(',');
    const int decimals = comma == std::string::npos ? 0 : static_cast<int>(s.size() - comma - 1);
    if (comma != std::string::npos)
        s[comma] = '.';
    double m = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), m);
    if (error != std::errc{} || end != s.data() + s.size())
        return r;
    r.v = m * std::pow(10.0, exponent);
    r.decimal = s + (exponent != 0 ? "e" + std::to_string(exponent) : std::string());
    // "≈" to so many decimals: within one and a half units of the last one written.
    r.tolerance = approximate ? 1.5 * std::pow(10.0, exponent - decimals) : 0;
    r.ok = true;
    return r;
}

struct ReadInterval {
    Reading from, to;
    bool closedFrom = false, closedTo = false;
    bool ok = false;
};

/// A name's number as written after it: "= 2", "≈ 1,73", "= ln 2 ≈ 0,69".
inline Reading readRelation(const std::string& s)
{
    return readNumber(s.rfind("= ", 0) == 0 ? s.substr(2) : s);
}

inline ReadInterval readInterval(const std::string& s)
{
    ReadInterval i;
    const auto semi = s.find("; ");
    if (s.size() < 5 || semi == std::string::npos)
        return i;
    i.closedFrom = s[0] == '[';
    i.closedTo = s.back() == ']';
    i.from = readNumber(s.substr(1, semi - 1));
    i.to = readNumber(s.substr(semi + 2, s.size() - semi - 3));
    i.ok = i.from.ok && i.to.ok && (s[0] == '[' || s[0] == ']') && (s.back() == '[' || s.back() == ']');
    return i;
}

/// f, f', f'' of the C++ function at a point or over an interval, in 256-bit balls.
struct Truth {
    Exact f;
    Ball at(double x, int k) const { return over(x, x, k); }
    Ball over(double a, double b, int k) const
    {
        const Ball::Precision bits(256);
        const Jet<Ball> j = f(Jet<Ball>::variable(a == b ? Ball(a) : Ball::interval(a, b)));
        return k == 0 ? j.v : k == 1 ? j.d1 : j.d2;
    }
    bool defined(double x) const
    {
        const Ball v = at(x, 0);
        return v.definedness == Definedness::Everywhere && v.finite();
    }
    /// Whether f is defined at the number read with "=": the decimal written ("1,9", "-0,1"),
    /// which its double only comes near. 1 yes, 0 no, -1 the balls cannot tell (sqr(x+0.1) at -0,1).
    int definedAt(const Reading& r) const
    {
        if (r.decimal.empty())
            return defined(r.v) ? 1 : 0;
        const Ball::Precision bits(256);
        const Ball v = f(Jet<Ball>::variable(Ball::decimal(r.decimal.c_str()))).v;
        if (v.definedness == Definedness::Everywhere && v.finite())
            return 1;
        return v.definedness == Definedness::Nowhere ? 0 : -1;
    }
    /// Too large for 256-bit balls to say (exp(exp(exp(x))) at 11): nothing can be checked there.
    bool beyond(double x) const { return at(x, 0).tooLarge; }
};

/// Collects what was checked and what was false.
struct Checker {
    const Truth& truth;
    std::string context;
    std::mt19937& rng;
    int checks = 0;

    void fail(const std::string& what) { ADD_FAILURE() << "false ✓: " << what << "\n" << context; }

    /// A proved sign of f^(k) on the interval as read: > 0 ('+'), < 0 ('-'), 0 ('0'), or, for
    /// a monotony or concavity, >= 0 ('g') or <= 0 ('l'): f^(k) may vanish at isolated points.
    void sign(const ReadInterval& i, int k, char want, const std::string& what)
    {
        const double lo = i.from.v + i.from.tolerance;
        const double hi = i.to.v - i.to.tolerance;
        if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi))
            return;
        // Random points, and a grid so that a wrong stretch of a tenth of the interval is met.
        std::uniform_real_distribution<double> in(lo, hi);
        std::vector<double> xs{lo + (hi - lo) * 1e-9, hi - (hi - lo) * 1e-9};
        for (int n = 0; n < 4; ++n)
            xs.push_back(in(rng));
        for (int n = 1; n < 12; ++n)
            xs.push_back(lo + (hi - lo) * n / 12);
        for (double x : xs) {
            if (!(x > i.from.v && x < i.to.v))
                continue;
            ++checks;
            if (!truth.defined(x)) {
                fail(what + ": f is not defined at " + std::to_string(x));
                return;
            }
            const Ball g = truth.at(x, k);
            const bool wrong = (want == '+' && g.nonpositive()) || (want == '-' && g.nonnegative()) || (want == '0' && !g.containsZero())
                || (want == 'g' && g.negative()) || (want == 'l' && g.positive());
            if (wrong) {
                fail(what + ": f^(" + std::to_string(k) + ")(" + std::to_string(x) + ") = " + g.text());
                return;
            }
        }
        // A closed end written with "=": f is defined there and the property holds up to it.
        for (const bool left : {true, false}) {
            const Reading& e = left ? i.from : i.to;
            if (!(left ? i.closedFrom : i.closedTo) || e.tolerance != 0 || !std::isfinite(e.v))
                continue;
            ++checks;
            if (const int defined = truth.definedAt(e); defined != 1) {
                if (defined == 0)
                    fail(what + ": closed at " + std::to_string(e.v) + " where f is not defined");
                continue;
            }
            if (k != 1 || (want != 'g' && want != 'l'))
                continue;
            const double inside = left ? e.v + (hi - lo) / 3 : e.v - (hi - lo) / 3;
            if (!truth.defined(inside))
                continue;
            const Ball rise = left ? truth.at(inside, 0) - truth.at(e.v, 0) : truth.at(e.v, 0) - truth.at(inside, 0);
            if ((want == 'g' && rise.negative()) || (want == 'l' && rise.positive()))
                fail(what + ": f is not monotone up to the closed end " + std::to_string(e.v));
        }
    }

    /// A proved zero of f^(k) at x as read.
    void zero(const Reading& x, int k, const std::string& what)
    {
        ++checks;
        if (x.tolerance == 0) {
            if (!truth.at(x.v, k).containsZero())
                fail(what + ": f^(" + std::to_string(k) + ") = " + truth.at(x.v, k).text() + " at the exact " + std::to_string(x.v));
            return;
        }
        const Ball l = truth.at(x.v - x.tolerance, k);
        const Ball r = truth.at(x.v + x.tolerance, k);
        const bool change = (l.positive() && r.negative()) || (l.negative() && r.positive()) || l.containsZero() || r.containsZero();
        if (!change && !truth.over(x.v - x.tolerance, x.v + x.tolerance, k).containsZero())
            fail(what + ": no zero of f^(" + std::to_string(k) + ") near " + std::to_string(x.v));
    }

    /// f's value at a point as read: y is f there (exact), or near f near there.
    void value(const Reading& x, const Reading& y, const std::string& what)
    {
        ++checks;
        const Ball f = truth.over(x.v - x.tolerance, x.v + x.tolerance, 0);
        if (!f.finite())
            return;
        const double lo = f.lower() - y.tolerance;
        const double hi = f.upper() + y.tolerance;
        const bool inside = x.tolerance == 0 && y.tolerance == 0 ? f.lower() <= y.v && y.v <= f.upper() : lo <= y.v && y.v <= hi;
        if (!inside)
            fail(what + ": f near " + std::to_string(x.v) + " is " + f.text() + ", written " + std::to_string(y.v));
    }

    /// f is defined on the interval as read: inside it and at its closed ends written with "=".
    void defined(const ReadInterval& i, const std::string& what)
    {
        const double lo = i.from.v + i.from.tolerance;
        const double hi = i.to.v - i.to.tolerance;
        for (const bool left : {true, false}) {
            const Reading& e = left ? i.from : i.to;
            ++checks;
            if ((left ? i.closedFrom : i.closedTo) && e.tolerance == 0 && truth.definedAt(e) == 0)
                return fail(what + ": f is not defined at its closed end " + std::to_string(e.v));
        }
        std::vector<double> xs;
        if (lo < hi && std::isfinite(lo) && std::isfinite(hi)) {
            std::uniform_real_distribution<double> in(lo, hi);
            for (int n = 0; n < 4; ++n)
                xs.push_back(in(rng));
        }
        for (double x : xs) {
            ++checks;
            if (!truth.defined(x) && !truth.beyond(x))
                return fail(what + ": f is not defined at " + std::to_string(x));
        }
    }

    /// f is not defined anywhere strictly between a and b.
    void undefined(double a, double b, const std::string& what)
    {
        if (!(a < b))
            return;
        std::uniform_real_distribution<double> in(a, b);
        for (int n = 0; n < 4; ++n) {
            const double x = in(rng);
            ++checks;
            const Ball v = truth.at(x, 0);
            if (v.definedness == Definedness::Everywhere && v.finite())
                return fail(what + ": f is defined at " + std::to_string(x) + ", f = " + v.text());
        }
    }

    /// f has no zero on the interval as read, where it is continuous: one sign at every point.
    void noZero(const ReadInterval& i, const std::string& what)
    {
        const double lo = i.from.v + i.from.tolerance;
        const double hi = i.to.v - i.to.tolerance;
        if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi))
            return;
        int seen = 0;
        for (int n = 1; n < 64; ++n) {
            const double x = lo + (hi - lo) * n / 64;
            if (!truth.defined(x))
                continue;
            ++checks;
            const Ball v = truth.at(x, 0);
            const int sign = v.positive() ? 1 : v.negative() ? -1 : 0;
            if (v.exactZero() || (sign != 0 && seen != 0 && sign != seen))
                return fail(what + ": f changes sign or vanishes near " + std::to_string(x));
            if (sign != 0)
                seen = sign;
        }
    }

    /// A proved sign of f^(k) at the point as read: '+', '-' or '0'.
    void pointSign(const Reading& x, int k, char want, const std::string& what)
    {
        if (want == '0')
            return zero(x, k, what);
        ++checks;
        const Ball g = truth.over(x.v - x.tolerance, x.v + x.tolerance, k);
        if ((want == '+' && g.nonpositive()) || (want == '-' && g.nonnegative()))
            fail(what + ": f^(" + std::to_string(k) + ") near " + std::to_string(x.v) + " is " + g.text());
    }

    /// The limit of f at a point written with "=", from one side (-1 left, +1 right), as read:
    /// f just beside the point has the sign of an infinite limit, or is near a finite one.
    void limit(const Reading& x, int side, const Reading& l, const std::string& what)
    {
        if (x.tolerance != 0 || !std::isfinite(x.v))
            return;
        const double p = x.v + side * 1e-10 * std::max(1.0, std::fabs(x.v));
        if (!truth.defined(p))
            return fail(what + ": f is not defined at " + std::to_string(p) + ", beside the limit's point");
        ++checks;
        const Ball v = truth.at(p, 0);
        if (std::isinf(l.v)) {
            if ((l.v > 0 && v.nonpositive()) || (l.v < 0 && v.nonnegative()))
                fail(what + ": f(" + std::to_string(p) + ") = " + v.text());
            return;
        }
        // f may still move by a little so near the point (sqr(x) moves by 1e-5 at 1e-10).
        const double slack = l.tolerance + 1e-3;
        if (!(v.lower() <= l.v + slack && v.upper() >= l.v - slack))
            fail(what + ": f(" + std::to_string(p) + ") = " + v.text() + ", far from the limit written");
    }

    /// A vertical asymptote at x as read: f is unbounded next to it.
    void unbounded(const Reading& x, const std::string& what)
    {
        ++checks;
        const double d = std::max(x.tolerance, 1e-9 * std::max(1.0, std::fabs(x.v)));
        const Ball near = truth.over(x.v - d, x.v + d, 0);
        if (near.finite() && near.definedness == Definedness::Everywhere)
            fail(what + ": f is bounded near " + std::to_string(x.v) + ": " + near.text());
    }

    /// f^(k) changes sign the given way (before, after: +1 or -1; 0 for either way) somewhere
    /// within what the reading of x allows: an extremum (k = 1) or an inflection point (k = 2).
    /// Looked for on a grid, so that a function turning faster than the reading's last digit
    /// (sen(x^3) near 9) is still judged by what the reading says.
    void turn(const Reading& x, int k, int before, int after, double gap, const std::string& what)
    {
        const double l = x.v - x.tolerance - gap;
        const double r = x.v + x.tolerance + gap;
        bool seen = false;
        // A coarse grid, then a fine one: an inflection point of abs(cos(x^2)) lies 10^-4 from a corner.
        for (const int points : {96, 3000}) {
            int last = 0;
            for (int i = 0; i <= points; ++i) {
                const double p = l + (r - l) * i / points;
                // Next to where f is not defined, f may turn faster than any grid (sen(ln(x)) near 0).
                if (!truth.defined(p))
                    return;
                const Ball g = truth.at(p, k);
                const int sign = g.positive() ? 1 : g.negative() ? -1 : 0;
                if (sign == 0)
                    continue;
                seen = true;
                if (last != 0 && sign != last && (before == 0 || (last == before && sign == after)))
                    return;
                last = sign;
            }
        }
        ++checks;
        if (seen)
            fail(what + ": f^(" + std::to_string(k) + ") does not change sign so between " + std::to_string(l) + " and " + std::to_string(r));
    }
};

inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

/// "(x; y)" at the start of s; exact forms inside may hold brackets of their own ("1/e^(1/2)").
inline bool readPoint(const std::string& s, Reading& x, Reading& y)
{
    if (s.empty() || s[0] != '(')
        return false;
    int depth = 0;
    std::size_t semi = std::string::npos;
    std::size_t close = std::string::npos;
    for (std::size_t k = 0; k < s.size() && close == std::string::npos; ++k) {
        if (s[k] == '(')
            ++depth;
        else if (s[k] == ')' && --depth == 0)
            close = k;
        else if (depth == 1 && s.compare(k, 2, "; ") == 0)
            semi = k;
    }
    if (close == std::string::npos || semi == std::string::npos)
        return false;
    x = readNumber(s.substr(1, semi - 1));
    y = readNumber(s.substr(semi + 2, close - semi - 2));
    return x.ok && y.ok;
}

struct Case {
    std::string text;
    Exact f;
    double a, b;
};

template <class F>
Case entry(const char* text, double a, double b, F f)
{
    return {text, [f](const Jet<Ball>& x) { return f(x); }, a, b};
}

inline std::vector<Case> corpus()
{
    const auto k = [](const Jet<Ball>& x, const char* v) { return num(x, v); };
    return {
        entry("x^3-3x", -12, 12, [k](const auto& x) { return x * x * x - k(x, "3") * x; }),
        entry("x^4-5x^2+4", -12, 12, [k](const auto& x) { return x * x * x * x - k(x, "5") * x * x + k(x, "4"); }),
        entry("(x-1)^2*(x+2)", -12, 12, [k](const auto& x) { return (x - k(x, "1")) * (x - k(x, "1")) * (x + k(x, "2")); }),
        entry("x^3", -12, 12, [](const auto& x) { return x * x * x; }),
        entry("x^4", -12, 12, [](const auto& x) { return x * x * x * x; }),
        entry("x^4-2x^3", -2, 3, [k](const auto& x) { return x * x * x * x - k(x, "2") * x * x * x; }),
        entry("1/(x-1)", -12, 12, [k](const auto& x) { return k(x, "1") / (x - k(x, "1")); }),
        entry("(x+1)/(x-2)", -12, 12, [k](const auto& x) { return (x + k(x, "1")) / (x - k(x, "2")); }),
        entry("x/(x^2+1)", -12, 12, [k](const auto& x) { return x / (x * x + k(x, "1")); }),
        entry("x^3/(x^2-1)", -12, 12, [k](const auto& x) { return x * x * x / (x * x - k(x, "1")); }),
        entry("(x^2-1)/(x-1)", -12, 12, [k](const auto& x) { return (x * x - k(x, "1")) / (x - k(x, "1")); }),
        entry("(exp(x)-1)/x", -4, 4, [k](const auto& x) { return (exp(x) - k(x, "1")) / x; }),
        entry("sen(x)/x", -12, 12, [](const auto& x) { return sin(x) / x; }),
        entry("x*exp(-x)", -12, 12, [](const auto& x) { return x * exp(-x); }),
        entry("exp(-x^2)", -3, 3, [](const auto& x) { return exp(-(x * x)); }),
        entry("ln(x)", -12, 12, [](const auto& x) { return log(x); }),
        entry("x^2*ln(x)", -12, 12, [](const auto& x) { return x * x * log(x); }),
        entry("ln(x)/x", -12, 12, [](const auto& x) { return log(x) / x; }),
        entry("2sen(x)+sen(2x)", 0, 6.283185307179586, [k](const auto& x) { return k(x, "2") * sin(x) + sin(k(x, "2") * x); }),
        entry("x*sen(x)", -12, 12, [](const auto& x) { return x * sin(x); }),
        entry("sqr(4-x^2)", -12, 12, [k](const auto& x) { return sqrt(k(x, "4") - x * x); }),
        entry("abs(x-2)-3", -6, 8, [k](const auto& x) { return abs(x - k(x, "2")) - k(x, "3"); }),
        entry("abs(x^2-4)", -12, 12, [k](const auto& x) { return abs(x * x - k(x, "4")); }),
        entry("x+1/x", -12, 12, [k](const auto& x) { return x + k(x, "1") / x; }),
        entry("x^2+1", -12, 12, [k](const auto& x) { return x * x + k(x, "1"); }),
        entry("x^2-2x+1", -12, 12, [k](const auto& x) { return x * x - k(x, "2") * x + k(x, "1"); }),
        entry("x^2-3", -12, 12, [k](const auto& x) { return x * x - k(x, "3"); }),
        entry("exp(x)-2", -4, 4, [k](const auto& x) { return exp(x) - k(x, "2"); }),
        entry("sen(x)/(x^2-x)", -12, 12, [](const auto& x) { return sin(x) / (x * x - x); }),
        // Points crowding towards 0, closer than the tables' tolerance.
        entry("sen(ln(x^3))", -3, 3, [](const auto& x) { return sin(log(x * x * x)); }),
        entry("2/cos(ln(x))", -12, 12, [k](const auto& x) { return k(x, "2") / cos(log(x)); }),
    };
}

} // namespace zelvora::calculus::testing::readback
