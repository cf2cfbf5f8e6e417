// The compiled evaluation against the step-by-step slot walk: same value bit for bit, same
// undefined points, same error at the same step.
#include "tests/interpreter/outcome.h"
#include "tests/interpreter/randomexpression.h"

#include "interpreter/run.h"
#include "interpreter/scanner.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zelvora {
namespace {

const std::map<std::string, double> XandY{{"x", 0.75}, {"y", -2}};

class Tricky : public ::testing::TestWithParam<const char*> {};

TEST_P(Tricky, CompiledMatchesWalk)
{
    // Values that are not finite too: a caller may set them, and they must fail the same way.
    const double inf = std::numeric_limits<double>::infinity();
    for (double x : {-2.0, -1.0, 0.0, 1e-7, 0.5, 1.0, 3.0, inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        std::map<std::string, double> vars{{"x", x}, {"y", 2}};
        EXPECT_EQ(evaluateCompiled(GetParam(), vars), evaluateByWalk(GetParam(), vars))
            << GetParam() << " at x = " << x;
    }
}

const char* const TrickyTexts[] = {
    "x^2-3*x+2", "5sen(x+pi)/2", "1/x+2", "2x+1+1/x", "(x^3-2*x)/(x^2+1)", "max(1,x,3)+x",
    "max(1,(1..2),3)", "(1..2)", "((x))", "(())", "()+()", "2*()-()", "(,)", "(x,)", "(,x)",
    "f(,)", "sen(,x)", "sen(x,)", "min(x,,y)", "x,y", ",x", "x,", "-(x)", "-()", "(-)", "x-",
    "-x-", "x/y/", "x\\(x-x)", "(x)\\(0.4)", "x%(y*0)", "1/(x-x)+q", "q+1/(x-x)", "(q)/0",
    "log(x-1)+q", "q+log(x-1)", "sqr(x)*foo(1)", "foo(x)+sqr(-1)", "x(1)", "x^-y", "x^(-y)",
    "2^3^2", "-2^2", "--x", "---x", "x--x", "x---x", "*x", "x*", "x**x", ")x(", ")-x(1", "())(",
    "(1))((2)", "1e400", "1.5.5", ".", "..", "x.", ".x", "1.", ".5", "x y", "2 3x", "2(3)(4)",
    "mod(x,y)", "mod(7,0.4)", "7\\0.4", "7\\0.0000001", "graus(x)rad(x)", "x+pi*e",
    "abs(x)atn(x)cos(x)", "arcsec(x)+arccosh(x)+arcsech(x)", "cosech(x-x)", "exp(x*1000)",
    "((((x))))^((((2))))", "sen(sen(sen(x)))", "(x+1)(x-1)", "(x)2", "2,5",
    // repeated steps share one register, and stop the walk at the first of them
    "1/x+1/x", "log(x)+log(x)*q", "x^2+x^2+x^3-x^3", "(x+1)*(x+1)/(x+1)", "y+y+z", "sqr(x)+sqr(x)",
    "1/(x-1)+1/(x-1)", "2*x+2*x", "-x-x-(-x)", "max(x,2)+max(x,2)", "x\\2+x\\2", "e+e*pi+pi",
    // a function and a product that reads it
    "5sen(x)", "x*cos(x)", "tg(x)y", "atn(x)*atn(x)", "2sen(x)+sen(x)", "exp(x*1000)*0", "0*exp(x*1000)",
    "abs(x)*10^308*10", "exp(x)*(x+1)", "cos(3x)*exp(-x*x)", "sen(x)*q",
    // values that are not finite, met by the sum, difference or product after them
    "x*10^308*10+1", "exp(x*1000)-1", "x^3*10^307*10-x", "1/x*10^308*10^10", "x*10^308*10/2",
    "x*10^308*10+q", "log(x)*10^308*10^308+2", "10^308*x^2+10^308*x^2", "(10^308*x)*(10^308*x)",
    "atn(x*10^308*10)", "1/(x*10^308*10)",
    // whole powers share the products of their base, and constant steps are folded
    "x^4-3x^3+2", "x^40", "x^(-3)", "x^5+x^7+x^12+x^5", "(x+1)^9*(x+1)^(-9)", "x^64", "x^65", "x^(-64)",
    "x^1", "x^(-1)", "x^0", "0^(-2)", "x^(-2)+1/x", "(x*10^100)^4", "(x/10^100)^(-4)", "x^(2+3)", "x^(-(4))",
    "2^(-1)", "(-2)^(-3)", "10^308*10", "1/(2-2)", "sen(1)+log(-1)", "(1/0.0000001)^2", "x^2.5", "y^9+y^(-9)",
    // a value that is not finite before a quotient, divisors too small on either side, squares
    // and cubes out of range
    "3/(x*10^200*10^100*10^10)", "(x*10^200*10^100*10^10)/3", "3/(x*10^308*10-x*10^308)", "(x^2+1)/(x-x)", "(x^3-1)/0.0000001",
    "(x*10^200)^2+1", "(x*10^200)^3/2", "2/(x*10^-200)^2", "(x/10^110)^3-1", "1/x*2", "1/x/x", "x/(1/x)",
    "(x-1)/(x+1)", "2-x*x", "x*x-2", "(x+y)*(x-y)", "y/(x^2-1)", "(1/x)/0.0000001", "x^3*x-1/x^2",
    // the same after a function or a change of sign
    "sen(x)+1", "1-cos(x)", "ln(x)*2", "ln(x-1)/(x-x)", "sqr(x)/x", "2/sqr(x-1)", "-x*x", "2-(-x)",
    "1/abs(x)", "abs(x)/0.0000001", "exp(x*1000)/2", "3/exp(x*1000)", "3/exp(x)", "x-tg(x)", "atn(x)*y",
    "ln(x-3)+1/(x-x)", "-sen(x)/x", "-x/x", "-x/0.0000001", "3/-x",
    // a value that is not finite before a quotient two steps later
    "3/(x*10^300*10^10)", "(x*10^300*10^10)/3", "1/x*2+1", "(x+1)*2/(x-x)", "x/7/(x-x)", "(x-1)*(x+2)*3-x",
    "x^2*x/0.0000001", "x^3*2-x*10^308*10", "(x^2+1)/(x-1)",
};

// Folding and the double-double powers change no double: the program built for any number type,
// walked over doubles with the language's arithmetic, ends as clsEquation does.
Outcome walkPlainProgram(const std::string& text, const std::map<std::string, double>& variables)
{
    VariableTable table;
    for (const auto& [name, value] : variables)
        table.set(name, value);
    Random random;
    try {
        const Program program = buildProgram(text, table, NumberType::Any);
        DoubleOps<false> ops{&random};
        const Evaluated<double> e = evaluate(program, variables.at("x"), table, ops);
        if (e.undefined || e.value == UndefinedResult)
            return Outcome{Outcome::Undefined, 0, 0, {}};
        return Outcome{Outcome::Value, e.value, 0, {}};
    } catch (const EquationError& e) {
        return Outcome{Outcome::Error, 0, e.number(), e.description()};
    }
}

TEST_P(Tricky, ProgramForAnyTypeGivesTheSameDoubles)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double x : {-2.0, -1.0, 0.0, 1e-7, 0.5, 1.0, 3.0, 1e100, inf, std::numeric_limits<double>::quiet_NaN()}) {
        const std::map<std::string, double> vars{{"x", x}, {"y", 2}};
        EXPECT_EQ(walkPlainProgram(GetParam(), vars), evaluateCompiled(GetParam(), vars)) << GetParam() << " at x = " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Differential, Tricky, ::testing::ValuesIn(TrickyTexts));

// A product is rounded before the sum or difference after it, as the walk rounds it: fusing the
// two would give a closer, but another, double.
TEST(Differential, ProductsAreRoundedBeforeTheSumAfterThem)
{
    const std::pair<const char*, double> rows[] = {
        {"x^4-3x^3+2", -1.0009884106998612},
        {"x^4-3x^3", -1.0009884106998612},
    };
    for (const auto& [text, x] : rows) {
        const std::map<std::string, double> vars{{"x", x}};
        EXPECT_EQ(evaluateCompiled(text, vars), evaluateByWalk(text, vars)) << text << " at x = " << x;
    }
}

// `xs` and then `count` doubles of both signs, by turns from the plot's range, of any magnitude,
// subnormal, and close to 1.
std::vector<double> withDoublesOfEverySize(std::vector<double> xs, int count, unsigned seed)
{
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> plotRange(-12, 12);
    std::uniform_real_distribution<double> logs(-745, 710);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < count; ++i) {
        double x = 0;
        switch (i % 4) {
        case 0: x = plotRange(gen); break;
        case 1: x = std::exp(logs(gen)); break;
        case 2: x = std::bit_cast<double>(bits(gen) & 0x000fffffffffffffull); break; // subnormal
        default: x = 1 + plotRange(gen) * 1e-4; break;
        }
        xs.push_back(i % 2 ? -x : x);
    }
    return xs;
}

// Bases near 2^(j/k) whose power x^k or x^-k pow rounds to a power of two, of both signs: the
// exact power is not one (x is not), so it lies just above or just below, in the binade whose
// unit is half as large, where a rounding test is easiest to get wrong.
std::vector<double> landingOnPowersOfTwo()
{
    const auto powerOfTwo = [](double v) {
        int e = 0;
        return std::frexp(v, &e) == 0.5;
    };
    std::vector<double> xs;
    for (int k = 2; k <= 64; ++k) {
        for (int j = -2 * k; j <= 2 * k; ++j) {
            double x = std::exp2(static_cast<double>(j) / k);
            for (int i = 0; i < 64; ++i)
                x = std::nextafter(x, 0.0);
            for (int i = 0; i < 128; ++i, x = std::nextafter(x, 10.0))
                if (!powerOfTwo(x) && (powerOfTwo(std::pow(x, k)) || powerOfTwo(std::pow(x, -k))))
                    xs.insert(xs.end(), {x, -x});
        }
    }
    return xs;
}

// x^k through the evaluator for every whole k from -64 to 64 and bases of every size and sign:
// the same double as pow, or the same error.
TEST(Differential, WholePowersAreThoseOfPow)
{
    double (*volatile libraryPow)(double, double) = [](double a, double b) { return std::pow(a, b); };
    std::vector<double> bases = withDoublesOfEverySize(
        {0.0, -0.0, 1.0, -1.0, 2.0, 0.5, 0x1p-1074, -0x1p-1022, 1e300, -1e-300, 1.7976931348623157e308}, 3000, 4011);
    const std::vector<double> landing = landingOnPowersOfTwo();
    ASSERT_FALSE(landing.empty());
    bases.insert(bases.end(), landing.begin(), landing.end());
    for (int k = -64; k <= 64; ++k) {
        std::string text = "x^";
        text.append(k < 0 ? "(" : "").append(std::to_string(k)).append(k < 0 ? ")" : "");
        clsEquation eq;
        eq.Equation(text);
        for (double x : bases) {
            eq.Var("x", x);
            const std::map<std::string, double> vars{{"x", x}};
            const double expected = libraryPow(x, k);
            if (std::isfinite(expected) && !(x == 0 && k < 0) && expected != UndefinedResult) {
                const double v = eq.Solution();
                ASSERT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << text << " at x = " << x;
            } else {
                ASSERT_EQ(evaluateCompiled(text, vars), evaluateByWalk(text, vars)) << text << " at x = " << x;
            }
        }
    }
}

// A sum of many powers of one base (they share their products) against the walk, at bases from
// the plot's range out to where the powers overflow or vanish.
TEST(Differential, SumOfPowersMatchesTheWalk)
{
    std::string text;
    for (int k = 1; k <= 40; ++k)
        text.append(k > 1 ? "+" : "").append(std::to_string(k)).append("*x^").append(std::to_string(k)).append("/(1+x^2)");
    text += "+x^(-7)+x^(-40)";
    std::mt19937_64 gen(77);
    std::uniform_real_distribution<double> logs(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        const double x = (i % 2 ? -1 : 1) * (i % 3 ? -12.0 + 24.0 * i / 20000 : std::exp(logs(gen)));
        const std::map<std::string, double> vars{{"x", x}};
        ASSERT_EQ(evaluateCompiled(text, vars), evaluateByWalk(text, vars)) << "x = " << x;
    }
}

// Long expressions run in stretches; values, undefined points and errors late in the walk must
// come out as in the walk.
std::string longSum(int terms, const std::string& last)
{
    std::string s;
    for (int k = 1; k <= terms; ++k)
        s += std::to_string(k) + (k % 2 ? "*x+" : "*x^2/(1+x^2)+");
    return s + last;
}

TEST(Differential, LongExpressionsMatchTheWalk)
{
    const std::string texts[] = {
        longSum(40, "0"), longSum(300, "1/(x-x)"), longSum(300, "q"), longSum(300, "log(x-5)"),
        longSum(500, "foo(1)"), longSum(700, "x"), "q+" + longSum(200, "1"), longSum(200, "(x") + ")",
    };
    for (const std::string& text : texts)
        for (double x : {-1.5, 0.0, 2.0, 6.0}) {
            const std::map<std::string, double> vars{{"x", x}};
            EXPECT_EQ(evaluateCompiled(text, vars), evaluateByWalk(text, vars)) << text.substr(0, 40) << " at " << x;
        }
}

TEST(Differential, DeepNestingMatchesTheWalk)
{
    std::string calls;
    std::string groups;
    for (int i = 0; i < 4680; ++i) {
        calls += i % 2 ? "sen(" : "abs(";
        groups += "(";
    }
    calls += "x";
    groups += "x+1";
    calls += std::string(4680, ')');
    groups += std::string(4680, ')');
    const std::map<std::string, double> vars{{"x", 0.5}};
    EXPECT_EQ(evaluateCompiled(calls, vars), evaluateByWalk(calls, vars));
    EXPECT_EQ(evaluateCompiled(groups, vars), evaluateByWalk(groups, vars));
    EXPECT_EQ(evaluateCompiled(groups, vars).value, 1.5);
}

TEST(Differential, RandomExpressionsMatchTheWalk)
{
    std::mt19937 gen(20261212);
    std::uniform_real_distribution<double> xs(-3, 3);
    int values = 0;
    for (int i = 0; i < 40000; ++i) {
        const std::string text = randomExpression(gen);
        std::map<std::string, double> vars{{"x", xs(gen)}, {"y", (i % 3) - 1.0}};
        const Outcome compiled = evaluateCompiled(text, vars);
        const Outcome walked = evaluateByWalk(text, vars);
        ASSERT_EQ(compiled, walked) << text << " at x = " << vars["x"];
        values += compiled.kind == Outcome::Value;
    }
    EXPECT_GT(values, 1000); // the soup does reach values, not only errors
}

} // namespace
} // namespace zelvora
