// The number types over every function of the library: the jets' derivatives against finite
// differences of the interpreter's own values, and the balls over an interval holding the balls
// at its points. A wrong derivative formula would make the study prove false things.
#include "calculus/expression.h"
#include "calculus/library.h"
#include "interpreter/equation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace zelvora;
using namespace zelvora::calculus;

namespace {

// An expression and a point chosen where it is defined and smooth, so that derivatives and
// enclosures exist there.
struct Row {
    const char* text;
    double x;
};

// Each function of the library at points inside its domain and away from its jumps.
const Row Rows[] = {
    {"abs(x-1)", 2.5}, {"abs(x-1)", -0.5}, {"atn(x)", 0.7}, {"cos(x)", 1.9}, {"exp(x)", 0.7},
    {"fix(x)", -2.5}, {"int(x)", 2.5}, {"log(x)", 1.9}, {"sgn(x)", -0.7}, {"sen(x)", 0.7},
    {"sqr(x)", 1.9}, {"tg(x)", 0.7}, {"min(x,x^2)", 0.5}, {"min(x,x^2)", 2}, {"max(x,x^2)", 0.5},
    {"max(x^2,x)", 1.9}, {"mod(x,3)", 7.2}, {"logn(x,3)", 1.9}, {"logn(3,x)", 1.9},
    {"sec(x)", 0.7}, {"cosec(x)", 0.7}, {"cotan(x)", 0.7}, {"cotg(x)", 2.5}, {"arcsen(x)", 0.3},
    {"arccos(x)", -0.3}, {"arcsec(x)", 2.5}, {"arcsec(x)", -2.5}, {"arccosec(x)", -2.5},
    {"arccotg(x)", 0.7}, {"senh(x)", 0.7}, {"cosh(x)", -1.9}, {"tanh(x)", 0.7}, {"sech(x)", 0.7},
    {"cosech(x)", 0.7}, {"cotgh(x)", -0.7}, {"arcsenh(x)", -1.9}, {"arccosh(x)", 2.5},
    {"arctgh(x)", 0.3}, {"arcsech(x)", 0.3}, {"arccosech(x)", -2.5}, {"arccosech(x)", 0.7},
    {"arccotgh(x)", 2.5}, {"log10(x)", 1.9}, {"log2(x)", 0.7}, {"ln(x)", 0.3}, {"graus(x)", 0.7},
    {"rad(x)", 0.7}, {"mant(x)", 2.3}, {"x^x", 1.7}, {"2^x", 0.7}, {"x^0.5", 1.9}, {"(x-3)^3", 1.9},
    {"x^(-2)", 0.7}, {"x\\3", 7.2}, {"x%3", 7.2}, {"-x/(x+3)", 0.7}, {"pi*e*x^2", 0.7},
    {"sen(x)^2*exp(-x)/(x+3)", 1.9}, {"5sen(x)", -1.1},
    // Typed symbols mean for the study what they mean for the windows.
    {"x²−4", 1.9}, {"√x·π", 1.9},
};

/// The interpreter's value at x.
double solve(clsEquation& e, double x)
{
    // e keeps the value of x between calls, so each call overwrites it before the equation set by
    // Equation is evaluated.
    e.Var("x", x);
    return e.Solution();
}

// The compiled function's jet (the value and three derivatives) is checked against the
// interpreter, a separate evaluator of the same text. This way, a wrong derivative rule in the jet
// cannot agree with itself.
TEST(Numbers, DerivativesAgreeWithDifferencesOfTheInterpretersValues)
{
    for (const Row& r : Rows) {
        SCOPED_TRACE(std::string(r.text) + " at " + std::to_string(r.x));
        clsEquation e;
        e.Equation(r.text);
        const std::unique_ptr<Function> f = compileExpression(r.text);
        const Jet<double> j = f->jet(Jet<double>::variable(r.x));
        auto at = [&](double x) { return solve(e, x); };
        const double f0 = at(r.x);
        // The tolerance is relative to |f0|, and the floor of 1 makes it absolute near zero.
        EXPECT_NEAR(j.v, f0, 1e-12 * std::max(1.0, std::fabs(f0)));
        const double h = 1e-3;
        const double p1 = at(r.x + h), m1 = at(r.x - h), p2 = at(r.x + 2 * h), m2 = at(r.x - 2 * h);
        // This is the five-point central difference for f', with truncation error of order h⁴
        // (about 1e-12 when h = 1e-3) and rounding of about eps/h.
        const double d1 = (-p2 + 8 * p1 - 8 * m1 + m2) / (12 * h);
        // This is the five-point stencil for f''. Rounding grows like eps/h², about 2e-10 here, so
        // its tolerance is looser than for f'.
        const double d2 = (-p2 + 16 * p1 - 30 * f0 + 16 * m1 - m2) / (12 * h * h);
        const double k = 2e-3;
        // This central stencil for f''' has error of order k². A larger k = 2e-3 keeps the
        // rounding, eps/k³ ≈ 3e-8, well below the tolerance.
        const double d3 = (at(r.x + 2 * k) - 2 * at(r.x + k) + 2 * at(r.x - k) - at(r.x - 2 * k)) / (2 * k * k * k);
        // Tolerances widen with each order, following how much accuracy each stencil loses.
        EXPECT_NEAR(j.d1, d1, 1e-7 * std::max(1.0, std::fabs(d1)));
        EXPECT_NEAR(j.d2, d2, 1e-5 * std::max(1.0, std::fabs(d2)));
        EXPECT_NEAR(j.d3, d3, 2e-3 * std::max(1.0, std::fabs(d3)));
        // The sampler must give the jet's value and first two derivatives bit for bit, not just
        // nearly.
        const DerivativeSampler sampler(r.text);
        const DerivativeSampler::Value v = sampler.at(r.x);
        EXPECT_TRUE(v.defined);
        EXPECT_EQ(v.f, j.v);
        EXPECT_EQ(v.d1, j.d1);
        EXPECT_EQ(v.d2, j.d2);
    }
}

// k = 0 selects the value, and 1 and 2 select the first and second derivatives. Any other k gives
// d3.
const Ball& component(const Jet<Ball>& j, int k) { return k == 0 ? j.v : (k == 1 ? j.d1 : (k == 2 ? j.d2 : j.d3)); }

// A ball jet evaluated over [x-1e-3, x+1e-3] must contain the ball jet at each end, at the centre
// and at an off-centre point, for the value and each derivative.
TEST(Numbers, BallsOverAnIntervalHoldTheBallsAtItsPoints)
{
    for (const Row& r : Rows) {
        SCOPED_TRACE(std::string(r.text) + " near " + std::to_string(r.x));
        const std::unique_ptr<Function> f = compileExpression(r.text);
        const double a = r.x - 1e-3;
        const double b = r.x + 1e-3;
        const Jet<Ball> over = f->jet(Jet<Ball>::variable(Ball::interval(a, b)));
        const Jet<double> d = f->jet(Jet<double>::variable(r.x));
        for (double x : {a, r.x, b, r.x + 3.7e-4}) {
            const Jet<Ball> at = f->jet(Jet<Ball>::variable(Ball(x)));
            // The rows lie inside the domain, so each point ball must be defined everywhere;
            // otherwise the comparison below would mean nothing.
            ASSERT_EQ(at.v.definedness, Definedness::Everywhere);
            for (int k = 0; k < 4; ++k) {
                if (!component(over, k).finite())
                    continue; // a corner or a jump inside: nothing is claimed there
                // arb_contains(a, b) holds when the ball b lies wholly inside the ball a.
                EXPECT_TRUE(arb_contains(component(over, k).raw(), component(at, k).raw()))
                    << "f^(" << k << ") at " << x << ": " << component(at, k).text() << " outside " << component(over, k).text();
            }
        }
        // The ball at the point and the double agree.
        const Jet<Ball> at = f->jet(Jet<Ball>::variable(Ball(r.x)));
        // At a single point, the ball's midpoint must match the double jet to near double
        // precision.
        EXPECT_NEAR(at.v.mid(), d.v, 1e-12 * std::max(1.0, std::fabs(d.v)));
        EXPECT_NEAR(at.d1.mid(), d.d1, 1e-12 * std::max(1.0, std::fabs(d.d1)));
        EXPECT_NEAR(at.d2.mid(), d.d2, 1e-11 * std::max(1.0, std::fabs(d.d2)));
    }
}

TEST(Numbers, LiteralsAreTheDecimalsTyped)
{
    const Ball::Precision bits(200);
    struct Case {
        const char* text;
        const char* decimal;
        bool exact;
    } cases[] = {{"0.1", "0.1", false}, {"2", "2", true}, {"0.5", "0.5", true}, {"pi", "3.14159265358979", false},
                 {"e", "2.718281828", false}, {"12345.6789", "12345.6789", false}};
    for (const Case& c : cases) {
        const std::unique_ptr<Function> f = compileExpression(c.text);
        // A constant does not depend on x, so any argument gives its value.
        const Ball v = f->value(Ball(0.0));
        const Ball want = Ball::decimal(c.decimal);
        EXPECT_TRUE(arb_contains(v.raw(), want.raw())) << c.text << ": " << v.text();
        // exact is true only for 2 and 0.5, which binary holds exactly. Decimals such as 0.1 have
        // no finite binary form and must come back as a ball with a radius.
        EXPECT_EQ(v.exact(), c.exact) << c.text;
        // Tight: within a few units of 2^-64 of the decimal.
        EXPECT_LT(arf_get_d(arb_midref(v.raw()), ARF_RND_NEAR) - std::strtod(c.decimal, nullptr), 1e-15);
    }
}

} // namespace
