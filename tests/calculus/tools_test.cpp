// The calculator's tools against answers known exactly: the image of a number, f(x) = k, the
// intersection of two graphs, the absolute extremes on an interval, the tangent, the average
// rate of change and the table of values.
#include "calculus/expression.h"
#include "calculus/format.h"
#include "calculus/tools.h"
#include "interpreter/equationerror.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace zelvora::calculus;

namespace {

// Short name for the proved standing, which every exact case below expects.
constexpr auto P = Standing::Proved;
constexpr auto NP = Standing::NotProved;

// Compiles the text into a Function; callers dereference the returned pointer at once, so the
// temporary owns the function only until the end of the full expression it appears in.
std::unique_ptr<Function> f(const char* text) { return compileExpression(text); }

TEST(Tools, ReadNumber)
{
    // readNumber accepts constant expressions, including pi, roots written sqr and implicit
    // products such as 2(1+3) = 2·4 = 8; only mid() of the result is compared.
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"2", 2}, {"-0.5", -0.5}, {"pi/2", 3.14159265358979 / 2}, {"sqr(2)", std::sqrt(2.0)}, {"2(1+3)", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The pi/2 row uses a truncated pi literal about 3.2e-15 below pi, so its half, about
        // 1.6e-15 off, still lies within the 1e-14 tolerance.
        EXPECT_NEAR(readNumber(c.text).mid(), c.value, 1e-14);
    }
    // Each refusal is a ToolRefused carrying its exact message: blank text, a free variable, a
    // value outside the domain and a random value each have their own wording.
    struct Bad {
        const char* text;
        const char* message;
    } refused[] = {{"", "Escreva um número."},
                   {"   ", "Escreva um número."},
                   {"2x", "Escreva um número: \"2x\" tem uma variável."},
                   {"ln(0)", "\"ln(0)\" não tem valor."},
                   {"rnd", "Escreva um número: um valor ao acaso não serve."}};
    for (const Bad& b : refused) {
        SCOPED_TRACE(b.text);
        try {
            readNumber(b.text);
            // Reached only when readNumber returns; any throw of another type escapes the catch
            // below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const ToolRefused& r) {
            EXPECT_EQ(r.message, b.message);
        }
    }
    // Malformed syntax is not a ToolRefused but an EquationError, so the two kinds of failure stay
    // apart.
    EXPECT_THROW(readNumber("2+*3"), zelvora::EquationError);
}

TEST(Tools, ValueAt)
{
    // A point outside the domain is reported as undefined with Proved standing, and why names that
    // point; the last row keeps 1 outside the domain even though the fraction cancels to x + 1.
    struct Case {
        const char* f;
        const char* a;
        bool defined;
        double y;
        Standing standing;
        const char* why;
    } cases[] = {
        {"x^3-3x", "2", true, 2, P, ""},
        {"x^2", "0.1", true, 0.01, P, ""}, // the decimal typed, not its double
        {"ln(x)", "0", false, 0, P, "0 não pertence ao domínio de f"},
        {"sqr(x)", "-1", false, 0, P, "-1 não pertence ao domínio de f"},
        {"1/x", "0", false, 0, P, "0 não pertence ao domínio de f"},
        {"(x^2-1)/(x-1)", "1", false, 0, P, "1 não pertence ao domínio de f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.f) + " at " + c.a);
        const PointValue v = valueAt(*f(c.f), readNumber(c.a));
        EXPECT_EQ(v.defined, c.defined);
        // Undefined rows carry 0 for y, which is not compared.
        if (c.defined) {
            EXPECT_NEAR(v.y, c.y, 1e-15);
        }
        EXPECT_EQ(v.standing, c.standing);
        EXPECT_EQ(v.why, c.why);
    }
}

TEST(Tools, Crossings)
{
    struct Case {
        const char* f;
        const char* g;
        double xmin, xmax;
        std::vector<double> xs;
        std::vector<double> ys;
    } cases[] = {
        // f(x) = k is the crossing with the constant k.
        {"x^3-3x", "1", -12, 12, {-1.5320888862379562, -0.34729635533386072, 1.8793852415718169}, {1, 1, 1}},
        {"x^2", "2x+3", -12, 12, {-1, 3}, {1, 9}},
        {"x^2", "2x+3", 0, 12, {3}, {9}},           // only in the window
        {"x^2", "-1", -12, 12, {}, {}},             // none
        {"ln(x)", "1", -12, 12, {2.718281828459045}, {1}},
        {"sen(x)", "0.5", 0, 7, {0.52359877559829882, 2.6179938779914944, 6.8067840827778845}, {0.5, 0.5, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.f) + " = " + c.g);
        // The crossing with a constant k gives the solutions of f(x) = k; for x^2 = 2x + 3 they
        // are -1 and 3, with ys 1 and 9.
        const Crossings r = crossings(*f(c.f), *f(c.g), c.xmin, c.xmax);
        // ASSERT stops the row on a count mismatch, so the indexing below stays in range.
        ASSERT_EQ(r.roots.size(), c.xs.size());
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_NEAR(r.roots[i].x, c.xs[i], 1e-12);
            // from and to must enclose the exact root, so the reported x is backed by a bracket
            // and not only by closeness.
            EXPECT_LE(r.roots[i].from, c.xs[i]);
            EXPECT_GE(r.roots[i].to, c.xs[i]);
            EXPECT_EQ(r.roots[i].standing, P);
            EXPECT_NEAR(r.ys[i], c.ys[i], 1e-9);
        }
        // complete says no crossing in the window was missed, and whole lists stretches where the
        // graphs coincide, of which these rows have none.
        EXPECT_TRUE(r.complete);
        EXPECT_TRUE(r.whole.empty());
    }
    // x^2 = 0 touches without crossing: 0 is computed exactly and x^2 > 0 is proved on both
    // sides up to it, so the one solution is proved.
    const Crossings touch = crossings(*f("x^2"), *constant(zelvora::calculus::Ball(0.0)), -12, 12);
    ASSERT_EQ(touch.roots.size(), 1u);
    EXPECT_EQ(touch.roots[0].x, 0);
    EXPECT_EQ(touch.roots[0].standing, P);
    // The same function twice meets everywhere.
    const Crossings same = crossings(*f("2x+1"), *f("1+2x"), -1, 1);
    ASSERT_EQ(same.whole.size(), 1u);
    EXPECT_EQ(same.whole[0].from, -1);
    EXPECT_EQ(same.whole[0].to, 1);
}

TEST(Tools, AbsoluteExtrema)
{
    struct Place {
        double x;
        bool proved;
    };
    // For x^3 - 3x: f(-3) = -27 + 9 = -18, f(-2) = -8 + 6 = -2, f(-1) = 2, f(1) = -2 and f(2) = 8
    // - 6 = 2, which gives the repeated extremes listed.
    struct Case {
        const char* f;
        double a, b;
        double max;
        std::vector<Place> maxAt;
        double min;
        std::vector<Place> minAt;
    } cases[] = {
        // The exam's case: the maximum 2 is reached twice, at the relative maximum and at the end.
        {"x^3-3x", -3, 2, 2, {{-1, true}, {2, true}}, -18, {{-3, true}}},
        {"x^3-3x", -2, 2, 2, {{-1, true}, {2, true}}, -2, {{-2, true}, {1, true}}},
        {"x^2", -1, 2, 4, {{2, true}}, 0, {{0, true}}},
        {"abs(x-1)", 0, 3, 2, {{3, true}}, 0, {{1, true}}},       // a corner
        {"sen(x)", 0, 7, 1, {{3.14159265358979 / 2, true}}, -1, {{3 * 3.14159265358979 / 2, true}}},
        {"x*exp(-x)", 0, 5, std::exp(-1.0), {{1, true}}, 0, {{0, true}}},
        {"2x+1", 0, 0.5, 2, {{0.5, true}}, 1, {{0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.f) + " on [" + std::to_string(c.a) + ", " + std::to_string(c.b) + "]");
        const AbsoluteExtrema r = absoluteExtrema(*f(c.f), c.a, c.b);
        // Runs the same checks for maximum and minimum; each tuple holds a pointer to the extreme,
        // its expected value and a pointer to its expected places, compared index by index and so
        // in the listed order.
        for (const auto& [e, value, at] : {std::tuple{&r.maximum, c.max, &c.maxAt}, std::tuple{&r.minimum, c.min, &c.minAt}}) {
            ASSERT_TRUE(e->exists);
            // Streaming why makes a failed standing show the tool's own reason.
            EXPECT_EQ(e->standing, P) << e->why;
            EXPECT_NEAR(e->value, value, 1e-9);
            // lower and upper must enclose the expected value, with 1e-12 of slack.
            EXPECT_LE(e->lower, value + 1e-12);
            EXPECT_GE(e->upper, value - 1e-12);
            ASSERT_EQ(e->places.size(), at->size());
            for (std::size_t i = 0; i < at->size(); ++i) {
                EXPECT_NEAR(e->places[i].x, (*at)[i].x, 1e-9);
                EXPECT_EQ(e->places[i].proved, (*at)[i].proved);
            }
        }
    }
    // 1/x on ]0, 1]: no maximum, and nothing is called proved beside the pole.
    const AbsoluteExtrema pole = absoluteExtrema(*f("1/x"), 0, 1);
    // Only the standing is checked here, not whether a maximum exists.
    EXPECT_NE(pole.maximum.standing, P);
    // Undefined on the whole interval.
    EXPECT_FALSE(absoluteExtrema(*f("ln(x)"), -3, -1).maximum.exists);
    // Constant: reached at every point.
    const AbsoluteExtrema flat = absoluteExtrema(*f("3+0x"), -1, 1);
    ASSERT_EQ(flat.maximum.places.size(), 1u);
    EXPECT_TRUE(flat.maximum.places[0].everywhere);
    EXPECT_EQ(flat.maximum.value, 3);
}

TEST(Tools, TangentAndSecant)
{
    // Tangent y = f'(a)(x - a) + f(a): for x^3 - 3x at 2, f'(2) = 12 - 3 = 9 and f(2) = 2, so b =
    // 2 - 18 = -16; at 1, f'(1) = 0, which leaves y = -2.
    struct Case {
        const char* f;
        const char* a;
        const char* equation;
    } tangents[] = {
        {"x^2", "1", "y = 2x - 1"},
        {"x^3-3x", "2", "y = 9x - 16"},
        {"x^3-3x", "1", "y = -2"},
        {"sen(x)", "0", "y = x"},
        {"exp(x)", "0", "y = x + 1"},
        {"-x", "3", "y = -x"},
    };
    for (const Case& c : tangents) {
        SCOPED_TRACE(std::string(c.f) + " at " + c.a);
        const Line l = tangentAt(*f(c.f), readNumber(c.a));
        ASSERT_TRUE(l.exists);
        EXPECT_EQ(l.standing, P);
        // Comparing the formatted text checks slope and intercept together.
        EXPECT_EQ(lineEquation(l.m, l.b), c.equation);
    }
    const Line corner = tangentAt(*f("abs(x)"), readNumber("0"));
    EXPECT_FALSE(corner.exists);
    // The one message covers both a corner and a derivative that could not be proved.
    EXPECT_EQ(corner.why, "f não é derivável em x = 0 (ou não foi possível prová-lo)");
    EXPECT_FALSE(tangentAt(*f("ln(x)"), readNumber("-1")).exists);

    struct Rate {
        const char* f;
        const char* a;
        const char* b;
        double m;
    } rates[] = {{"x^2", "1", "3", 4}, {"x^3-3x", "-1", "1", -2}, {"2x+1", "0", "0.5", 2}};
    for (const Rate& r : rates) {
        SCOPED_TRACE(r.f);
        const Line l = secant(*f(r.f), readNumber(r.a), readNumber(r.b));
        ASSERT_TRUE(l.exists);
        EXPECT_EQ(l.standing, P);
        EXPECT_NEAR(l.m, r.m, 1e-15);
    }
    // Equal ends are refused, since a must be strictly below b.
    EXPECT_EQ(secant(*f("x"), readNumber("1"), readNumber("1")).why, "a deve ser menor que b");
    EXPECT_EQ(secant(*f("ln(x)"), readNumber("0"), readNumber("1")).why, "0 não pertence ao domínio de f");
}

TEST(Tools, TableOfValues)
{
    // The arguments are the start, the step and the row count, so the xs run 0, 0.5, 1, 1.5, 2;
    // value, defined and proved are indexed 0, 1 and 2 for f, f' and f''.
    const std::vector<TableRow> rows = tableOfValues(*f("2x+1"), readNumber("0"), readNumber("0.5"), 5);
    ASSERT_EQ(rows.size(), 5u);
    const double xs[] = {0, 0.5, 1, 1.5, 2};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].x, xs[i]);
        EXPECT_EQ(rows[i].value[0], 2 * xs[i] + 1);
        EXPECT_EQ(rows[i].value[1], 2);
        EXPECT_EQ(rows[i].value[2], 0);
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(rows[i].defined[k] && rows[i].proved[k]);
    }
    // Holes and corners: no value where f or its derivative has none.
    const std::vector<TableRow> log = tableOfValues(*f("ln(x)"), readNumber("-1"), readNumber("1"), 3);
    EXPECT_FALSE(log[0].defined[0]);
    EXPECT_FALSE(log[1].defined[0]);
    EXPECT_TRUE(log[2].defined[0]);
    EXPECT_EQ(log[2].value[1], 1);
    // At the corner of abs, f has a value but f' does not.
    const std::vector<TableRow> corner = tableOfValues(*f("abs(x)"), readNumber("0"), readNumber("1"), 1);
    EXPECT_TRUE(corner[0].defined[0]);
    EXPECT_FALSE(corner[0].defined[1]);
    // A request for 5000 rows yields 1000 here.
    EXPECT_EQ(tableOfValues(*f("x"), readNumber("0"), readNumber("1"), 5000).size(), 1000u);
}

TEST(Tools, LineEquation)
{
    struct Case {
        double m, b;
        const char* text;
    } cases[] = {{2, -1, "y = 2x - 1"}, {-1, 0.5, "y = -x + 0,5"}, {0, 3, "y = 3"}, {0, 0, "y = 0"},
                 {1, 0, "y = x"}, {1.0 / 3, -2.0 / 3, "y = 0,33x - 0,67"}};
    for (const Case& c : cases)
        EXPECT_EQ(lineEquation(c.m, c.b), c.text);
}

} // namespace
