// Evaluation through the public interface: values, undefined points, errors and the lazy rules.
#include "interpreter/equation.h"
#include "tests/commalocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace zelvora {
namespace {

// π/2 as 2·atan(1). At this double, sin rounds to exactly 1, so the five_sine_at_half_pi case can
// expect exactly 5.
const double HalfPi = 2 * std::atan(1.0);

// Evaluates `text` with x set when given; returns the value or rethrows.
double evaluate(const std::string& text, std::optional<double> x = std::nullopt)
{
    // A fresh object for each call, so no variable or flag carries over between cases. x is set
    // only when given.
    clsEquation eq;
    eq.Equation(text);
    if (x)
        eq.Var("x", *x);
    // The first read evaluates. An error reaches the caller as an EquationError.
    return eq.Solution();
}

// One exact-value case: the test-name suffix, the text, the value given to x, and the double
// expected.
struct ValueCase {
    const char* name;
    const char* text;
    double x;
    double expected;
};

class Values : public ::testing::TestWithParam<ValueCase> {};

TEST_P(Values, AreExact)
{
    const ValueCase& c = GetParam();
    // Doubles are compared with ==, so each expected value is computed as the evaluator does. For
    // example, pi is the decimal 3.14159265358979, not the library constant.
    EXPECT_EQ(evaluate(c.text, c.x), c.expected) << c.text;
}

// The name is used as given. Google Test allows only letters, digits and underscores in it.
std::string caseName(const char* name) { return name; }

// Worked rules: "-2^2" is -(2^2) = -4; "2^3^2" is (2^3)^2 = 64; "7\2" and "-7\2" truncate to 3 and
// -3; "2.5\1" gives 2 and "3.5\1" gives 4, so operands round half to even; "7%3*2" gives 7%6 = 1,
// so % binds looser than *; "(-2147483648)%(-1)" gives 0, while the same quotient is an overflow
// error below; "2 3" reads as 23; sen takes radians however the degrees flag is set.
INSTANTIATE_TEST_SUITE_P(Walk, Values, ::testing::Values(
    ValueCase{"worked_polynomial", "x^2-3*x+2", 4, 6},
    ValueCase{"worked_call", "5sen(x+pi)/2", 1, 5 * std::sin(1 + 3.14159265358979) / 2},
    ValueCase{"five_sine_at_half_pi", "5sen(x)", HalfPi, 5},
    ValueCase{"minus_binds_looser_than_power", "-2^2", 0, -4},
    ValueCase{"minus_binds_tighter_than_product", "2*-3", 0, -6},
    ValueCase{"minus_after_minus", "2--3", 0, 5},
    ValueCase{"power_left_associative", "2^3^2", 0, 64},
    ValueCase{"division_left_associative", "8/4/2", 0, 1},
    ValueCase{"integer_quotient", "7\\2", 0, 3},
    ValueCase{"integer_quotient_truncates", "-7\\2", 0, -3},
    ValueCase{"half_rounds_to_even_down", "2.5\\1", 0, 2},
    ValueCase{"half_rounds_to_even_up", "3.5\\1", 0, 4},
    ValueCase{"remainder_sign_of_dividend", "7%-2", 0, 1},
    ValueCase{"negative_remainder", "-7%2", 0, -1},
    ValueCase{"remainder_looser_than_product", "7%3*2", 0, 1},
    ValueCase{"remainder_of_int_min_by_minus_one", "(-2147483648)%(-1)", 0, 0},
    ValueCase{"group_of_negation", "-(-x)", 3, 3},
    ValueCase{"negative_exponent_in_group", "2^(-1)", 0, 0.5},
    ValueCase{"empty_group", "()", 0, 0},
    ValueCase{"product_with_empty_group", "2*()", 0, 0},
    ValueCase{"min_two", "min(3,1)", 0, 1},
    ValueCase{"min_one", "min(5)", 0, 5},
    ValueCase{"max_takes_first_and_last", "max(1,,3)", 0, 3},
    ValueCase{"implicit_product_with_group", "2(x+1)", 3, 8},
    ValueCase{"two_pi", "2pi", 0, 2 * 3.14159265358979},
    ValueCase{"pi_is_the_decimal", "pi", 0, 3.14159265358979},
    ValueCase{"e_is_the_decimal", "e", 0, 2.718281828},
    ValueCase{"blanks_join_digits", "2 3", 0, 23},
    ValueCase{"upper_case_text", "SEN(X)", 1, std::sin(1.0)},
    ValueCase{"decimal_point", "1.5+.5+2.", 0, 4},
    ValueCase{"power_is_pow", "x^0.5", 2, std::pow(2.0, 0.5)},
    ValueCase{"negative_base_integer_exponent", "(-2)^3", 0, -8},
    ValueCase{"zero_to_zero", "0^0", 0, 1},
    ValueCase{"tiny_number_reads_as_zero",
              "0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
              "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
              "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
              "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
              "00000000000000000000000000000000000000000000000000000000000000000000000000000000000001+1",
              0, 1},
    ValueCase{"graus_of_pi", "graus(pi)", 0, 3.14159265358979 * 57.2957795131},
    ValueCase{"degrees_flag_not_read", "sen(90)", 0, std::sin(90.0)}),
    [](const auto& info) { return caseName(info.param.name); });

// One case for the function library, always evaluated with no x set.
struct LibraryCase {
    const char* name;
    const char* text;
    double expected; // NAN: undefined (Solution gives 1000)
};

class Library : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(Library, ValueOrUndefined)
{
    const LibraryCase& c = GetParam();
    const double v = evaluate(c.text);
    // NaN never compares equal, so a NaN expectation switches the check to UndefinedResult.
    if (std::isnan(c.expected))
        EXPECT_EQ(v, UndefinedResult) << c.text;
    else
        EXPECT_EQ(v, c.expected) << c.text;
}

// Short name for the undefined mark used in the table.
const double U = std::numeric_limits<double>::quiet_NaN();
// The reference uses (e^x - e^-x)/2 and (e^x + e^-x)/2 rather than std::sinh or std::cosh, because
// the cases compare bit for bit.
double sh(double x) { return (std::exp(x) - std::exp(-x)) / 2; }
double ch(double x) { return (std::exp(x) + std::exp(-x)) / 2; }

// Every name at an inner point, and each function at the edges of its domain.
INSTANTIATE_TEST_SUITE_P(Functions, Library, ::testing::Values(
    LibraryCase{"abs", "abs(-2.5)", 2.5},
    LibraryCase{"arctg", "arctg(0.5)", std::atan(0.5)},
    LibraryCase{"atn", "atn(-3)", std::atan(-3.0)},
    LibraryCase{"cos", "cos(0.5)", std::cos(0.5)},
    LibraryCase{"exp", "exp(1)", std::exp(1.0)},
    LibraryCase{"exp_edge", "exp(709)", std::exp(709.0)},
    LibraryCase{"fix", "fix(-2.5)", -2},
    LibraryCase{"int", "int(-2.5)", -3},
    LibraryCase{"log", "log(2)", std::log(2.0)},
    LibraryCase{"log_zero", "log(0)", U},
    LibraryCase{"log_negative", "log(-1)", U},
    LibraryCase{"sgn_negative", "sgn(-0.1)", -1},
    LibraryCase{"sgn_zero", "sgn(0)", 0},
    LibraryCase{"sgn_positive", "sgn(7)", 1},
    LibraryCase{"sin", "sin(0.5)", std::sin(0.5)},
    LibraryCase{"sen", "sen(0.5)", std::sin(0.5)},
    LibraryCase{"sqr", "sqr(2)", std::sqrt(2.0)},
    LibraryCase{"sqr_zero", "sqr(0)", 0},
    LibraryCase{"sqr_negative", "sqr(-1)", U},
    LibraryCase{"tg", "tg(0.5)", std::tan(0.5)},
    LibraryCase{"tan", "tan(0.5)", std::tan(0.5)},
    LibraryCase{"min", "min(2,-1)", -1},
    LibraryCase{"max", "max(2,-1)", 2},
    LibraryCase{"random_degenerate", "random(3,3)", 3},
    LibraryCase{"mod", "mod(-7,2)", -1},
    LibraryCase{"mod_half_to_even", "mod(7,2.5)", 1},
    LibraryCase{"logn", "logn(8,2)", std::log(8.0) / std::log(2.0)},
    LibraryCase{"logn_zero", "logn(0,2)", U},
    LibraryCase{"logn_zero_base", "logn(2,0)", U},
    LibraryCase{"rand_zero", "rand(0)", 0},
    LibraryCase{"sec", "sec(0.5)", 1 / std::cos(0.5)},
    LibraryCase{"cosec", "cosec(0.5)", 1 / std::sin(0.5)},
    LibraryCase{"cotan", "cotan(0.5)", 1 / std::tan(0.5)},
    LibraryCase{"cotg", "cotg(0.5)", 1 / std::tan(0.5)},
    LibraryCase{"arcsin", "arcsin(0.5)", std::atan(0.5 / std::sqrt(1 - 0.25))},
    LibraryCase{"arcsen", "arcsen(-0.5)", std::atan(-0.5 / std::sqrt(1 - 0.25))},
    LibraryCase{"arcsin_one", "arcsin(1)", U},
    LibraryCase{"arcsin_minus_one", "arcsin(-1)", U},
    LibraryCase{"arccos", "arccos(0.5)", std::atan(-0.5 / std::sqrt(1 - 0.25)) + HalfPi},
    LibraryCase{"arccos_one", "arccos(1)", U},
    LibraryCase{"arcsec", "arcsec(2)", (std::atan(std::sqrt(3.0)) - HalfPi) + HalfPi},
    LibraryCase{"arcsec_one", "arcsec(1)", 0},
    LibraryCase{"arcsec_minus_one", "arcsec(-1)", 4 * std::atan(1.0)},
    LibraryCase{"arcsec_inside", "arcsec(0.5)", U},
    LibraryCase{"arccosec", "arccosec(-2)", -std::atan(1 / std::sqrt(3.0))},
    LibraryCase{"arccosec_one", "arccosec(1)", U},
    LibraryCase{"arccotg", "arccotg(0.5)", HalfPi - std::atan(0.5)},
    LibraryCase{"arccotan", "arccotan(-1)", HalfPi - std::atan(-1.0)},
    LibraryCase{"sinh", "sinh(0.5)", sh(0.5)},
    LibraryCase{"senh", "senh(-2)", sh(-2)},
    LibraryCase{"cosh", "cosh(0.5)", ch(0.5)},
    LibraryCase{"tgh", "tgh(0.5)", (std::exp(0.5) - std::exp(-0.5)) / (std::exp(-0.5) + std::exp(0.5))},
    LibraryCase{"tanh", "tanh(-1)", (std::exp(-1.0) - std::exp(1.0)) / (std::exp(1.0) + std::exp(-1.0))},
    LibraryCase{"sech", "sech(0.5)", 2 / (std::exp(-0.5) + std::exp(0.5))},
    LibraryCase{"cosech", "cosech(0.5)", 2 / (std::exp(0.5) - std::exp(-0.5))},
    LibraryCase{"cosech_zero", "cosech(0)", U},
    LibraryCase{"cotgh", "cotgh(0.5)", (std::exp(0.5) + std::exp(-0.5)) / (std::exp(0.5) - std::exp(-0.5))},
    LibraryCase{"cotanh", "cotanh(-0.5)", (std::exp(-0.5) + std::exp(0.5)) / (std::exp(-0.5) - std::exp(0.5))},
    LibraryCase{"cotgh_zero", "cotgh(0)", U},
    // Where e^|x| overflows the four take their limits; just before, the formula as always.
    LibraryCase{"tgh_far_right", "tgh(800)", 1},
    LibraryCase{"tgh_far_left", "tgh(-1000)", -1},
    LibraryCase{"tgh_last_by_formula", "tgh(709)", (std::exp(709.0) - std::exp(-709.0)) / (std::exp(-709.0) + std::exp(709.0))},
    LibraryCase{"cotgh_far_left", "cotgh(-710)", -1},
    LibraryCase{"sech_far_right", "sech(710)", 2 * std::exp(-710.0)},
    LibraryCase{"sech_far_left", "sech(-745)", 2 * std::exp(-745.0)},
    LibraryCase{"sech_below_the_doubles", "sech(800)", 0},
    LibraryCase{"sech_last_by_formula", "sech(709)", 2 / (std::exp(-709.0) + std::exp(709.0))},
    LibraryCase{"cosech_far_left", "cosech(-710)", -2 * std::exp(-710.0)},
    LibraryCase{"cosech_last_by_formula", "cosech(-709)", 2 / (std::exp(-709.0) - std::exp(709.0))},
    // Next to 0, where e^x - e^-x vanishes, cosech and cotgh are 1/x.
    LibraryCase{"cosech_next_to_zero", "cosech(10^(-300))", 1 / std::pow(10.0, -300)},
    LibraryCase{"cotgh_next_to_zero", "cotgh(-10^(-20))", -1 / std::pow(10.0, -20)},
    LibraryCase{"arcsinh", "arcsinh(0.5)", std::log(std::sqrt(1.25) + 0.5)},
    LibraryCase{"arcsenh", "arcsenh(-0.5)", -std::log(std::sqrt(1.25) + 0.5)},
    LibraryCase{"arccosh", "arccosh(2)", std::log(std::sqrt(3.0) + 2)},
    LibraryCase{"arccosh_one", "arccosh(1)", 0},
    LibraryCase{"arccosh_inside", "arccosh(0.5)", U},
    LibraryCase{"arccosh_minus_one", "arccosh(-1)", U},
    LibraryCase{"arctgh", "arctgh(0.5)", std::log(1.5 / 0.5) / 2},
    LibraryCase{"arctanh", "arctanh(-0.5)", std::log(0.5 / 1.5) / 2},
    LibraryCase{"arctgh_one", "arctgh(1)", U},
    LibraryCase{"arctgh_minus_one", "arctgh(-1)", U},
    LibraryCase{"arcsech", "arcsech(0.5)", std::log((std::sqrt(0.75) + 1) / 0.5)},
    LibraryCase{"arcsech_one", "arcsech(1)", 0},
    LibraryCase{"arcsech_zero", "arcsech(0)", U},
    LibraryCase{"arcsech_negative", "arcsech(-0.5)", U},
    LibraryCase{"arcsech_outside", "arcsech(2)", U},
    LibraryCase{"arccosech", "arccosech(0.5)", std::log((std::sqrt(1.25) + 1) / 0.5)},
    LibraryCase{"arccosech_negative", "arccosech(-0.5)", std::log((-std::sqrt(1.25) + 1) / -0.5)},
    LibraryCase{"arccosech_zero", "arccosech(0)", U},
    LibraryCase{"arccotgh", "arccotgh(2)", std::log(3.0 / 1.0) / 2},
    LibraryCase{"arccotanh", "arccotanh(-2)", std::log(-1.0 / -3.0) / 2},
    LibraryCase{"arccotgh_one", "arccotgh(1)", U},
    LibraryCase{"arccotgh_inside", "arccotgh(0.5)", U},
    LibraryCase{"arccotgh_minus_one", "arccotgh(-1)", U},
    LibraryCase{"log10", "log10(1000)", std::log(1000.0) / std::log(10.0)},
    LibraryCase{"log10_zero", "log10(0)", U},
    LibraryCase{"log2", "log2(8)", std::log(8.0) / std::log(2.0)},
    LibraryCase{"log2_zero", "log2(0)", U},
    LibraryCase{"ln", "ln(2)", std::log(2.0)},
    LibraryCase{"ln_zero", "ln(0)", U},
    LibraryCase{"graus", "graus(1)", 57.2957795131},
    LibraryCase{"rad", "rad(180)", 180 * 0.01745329251995},
    LibraryCase{"mant", "mant(-2.25)", 0.75},
    LibraryCase{"arguments_converted_before_domain", "sqr(1,4)", 1},
    LibraryCase{"undefined_stops_before_later_error", "log(0)+y", U},
    LibraryCase{"undefined_stops_before_later_call", "log(0)+foo(1)", U},
    LibraryCase{"division_missing_right", "5/", U},
    LibraryCase{"division_missing_left", "/5", U},
    LibraryCase{"division_by_small", "1/0.000001", U},
    LibraryCase{"division_just_above_guard", "1/0.0000011", 1 / 0.0000011},
    LibraryCase{"quotient_by_small", "1\\0", U},
    LibraryCase{"remainder_by_small", "1%0", U},
    LibraryCase{"division_by_zero_then_sum", "1/0+2", U}),
    [](const auto& info) { return caseName(info.param.name); });

// Fifty draws of each: rnd in [0, 1) and exactly a float; rnd(1) in [-10, 10); random(2,5) in the
// closed [2, 5]; rand(10) a whole number in [0, 10).
TEST(Library, RandomNumbersStayInTheirRanges)
{
    for (int i = 0; i < 50; ++i) {
        const double r = evaluate("rnd");
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 1);
        // A round trip through float keeps r unchanged only if r is a single-precision value.
        EXPECT_EQ(r, static_cast<double>(static_cast<float>(r)));
        const double s = evaluate("rnd(1)");
        EXPECT_GE(s, -10);
        EXPECT_LT(s, 10);
        const double t = evaluate("random(2,5)");
        EXPECT_GE(t, 2);
        EXPECT_LE(t, 5);
        const double u = evaluate("rand(10)");
        EXPECT_EQ(u, std::floor(u));
        EXPECT_GE(u, 0);
        EXPECT_LT(u, 10);
    }
}

// text is a std::string so that cases can hold built text, such as 400 nines or 32768 blanks.
struct ErrorCase {
    const char* name;
    std::string text;
    int number;
    const char* description;
};

class Errors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, CarryNumberSourceAndDescription)
{
    const ErrorCase& c = GetParam();
    clsEquation eq;
    eq.Equation(c.text);
    // x is 2 in every error case, so a text that uses x does not fail for want of it.
    eq.Var("x", 2);
    for (int attempt = 0; attempt < 2; ++attempt) { // a failed evaluation fails again on every read
        try {
            eq.Solution();
            FAIL() << c.text << ": no error";
        } catch (const EquationError& e) {
            EXPECT_EQ(e.number(), c.number) << c.text;
            // Every error names the same source, "Interpretador".
            EXPECT_EQ(e.source(), "Interpretador");
            EXPECT_EQ(e.description(), c.description) << c.text;
        }
    }
}

// Descriptions shared by many cases below.
const char* const Invalid = "Expressão inválida";
const char* const Overflow = "Capacidade excedida.";
const char* const ByZero = "Divisão por zero.";

// Numbers 1100 to 1104 mark problems in the text, and 5, 6 and 11 arithmetic ones. "1e5" has no
// exponent, so e5 is read as a name. The name "x.5" is reported as "x,5". In "foo(y)" the missing
// argument is reported before the unknown function. "--x" and "2^-1" are refused, while "2--3" and
// "2*-3" in the value table are not. The divisor 0.4 rounds to 0 in "7\0.4". "logn(1,1)" is 0/0
// and reported as overflow. "y+foo(1)" reports the function, though y comes first.
INSTANTIATE_TEST_SUITE_P(Walk, Errors, ::testing::Values(
    ErrorCase{"unbalanced", "(x", 1100, "Número de parênteses incorrecto."},
    ErrorCase{"unknown_function", "foo(1)", 1101, "Função não definida: foo()"},
    ErrorCase{"name_before_paren_is_call", "x(2)", 1101, "Função não definida: x()"},
    ErrorCase{"unknown_variable", "y", 1102, "Variável não definida: y"},
    ErrorCase{"exponent_is_a_name", "1e5", 1102, "Variável não definida: e5"},
    ErrorCase{"name_with_point", "x.5", 1102, "Variável não definida: x,5"},
    ErrorCase{"arguments_before_function_name", "foo(y)", 1102, "Variável não definida: y"},
    ErrorCase{"double_negation", "--x", 1103, Invalid},
    ErrorCase{"unary_minus_after_power", "2^-1", 1103, Invalid},
    ErrorCase{"no_unary_plus", "+5", 1103, Invalid},
    ErrorCase{"missing_right_operand", "5*", 1103, Invalid},
    ErrorCase{"lone_minus", "-", 1103, Invalid},
    ErrorCase{"empty_text", "", 1103, Invalid},
    ErrorCase{"only_separator", ",", 1103, Invalid},
    ErrorCase{"two_decimal_marks", "1.2.3", 1103, Invalid},
    ErrorCase{"lone_decimal_mark", ".+1", 1103, Invalid},
    ErrorCase{"operator_as_operand", "2*+3", 1103, Invalid},
    ErrorCase{"reversed_parentheses", ")x(", 1103, Invalid},
    ErrorCase{"empty_call", "sen()", 1104, "Argumento inválido na expressão: sen()"},
    ErrorCase{"empty_unknown_call", "foo()", 1104, "Argumento inválido na expressão: foo()"},
    ErrorCase{"negative_base_fraction_exponent", "(-8)^(1/3)", 5, "Argumento inválido."},
    ErrorCase{"exp_overflow", "exp(710)", 6, Overflow},
    ErrorCase{"sinh_overflow", "sinh(800)", 6, Overflow},
    ErrorCase{"cosh_overflow", "cosh(-710)", 6, Overflow},
    ErrorCase{"product_overflow", "10^200*10^200", 6, Overflow},
    ErrorCase{"power_overflow", "10^400", 6, Overflow},
    ErrorCase{"square_overflow_in_domain_test", "arcsin(10^200)", 6, Overflow},
    ErrorCase{"number_too_large", std::string(400, '9'), 6, Overflow},
    ErrorCase{"quotient_out_of_32_bits", "(-2147483648)\\(-1)", 6, Overflow},
    ErrorCase{"dividend_out_of_32_bits", "2147483648\\1", 6, Overflow},
    ErrorCase{"mod_out_of_32_bits", "mod(1,10^10)", 6, Overflow},
    ErrorCase{"logn_zero_over_zero", "logn(1,1)", 6, Overflow},
    ErrorCase{"text_too_long", std::string(32768, ' '), 6, Overflow},
    ErrorCase{"cosec_zero", "cosec(0)", 11, ByZero},
    ErrorCase{"cotan_zero", "cotan(0)", 11, ByZero},
    ErrorCase{"mod_by_zero", "mod(7,0)", 11, ByZero},
    ErrorCase{"quotient_divisor_rounds_to_zero", "7\\0.4", 11, ByZero},
    ErrorCase{"logn_base_one", "logn(2,1)", 11, ByZero},
    ErrorCase{"cosech_of_a_subnormal", "cosech(10^(-310))", 6, Overflow},
    ErrorCase{"zero_to_negative_power", "0^(-1)", 11, ByZero},
    ErrorCase{"arcsinh_square_overflow", "arcsinh(-10^200)", 6, Overflow},
    ErrorCase{"earlier_error_wins", "y+foo(1)", 1101, "Função não definida: foo()"}),
    [](const auto& info) { return caseName(info.param.name); });

// Values left beside the result at the end of the walk: before, the leftmost was the answer and
// the rest were dropped without a word ('2,5' gave 2, '(x+1)(x-1)' the graph of x+1); now the
// expression is refused. Empty separators hold no value, and whatever stops the walk earlier
// (an undefined point, an error) still decides.
struct LeftoverCase {
    const char* name;
    const char* text;
    double x;
    int error;       // 0: a value
    double expected; // the value, or UndefinedResult
};

// Makes Google Test print only the expression when it shows a failing parameter.
void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.text; }

class Leftovers : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(Leftovers, AreRefused)
{
    const LeftoverCase& c = GetParam();
    clsEquation eq;
    eq.Equation(c.text);
    eq.Var("x", c.x);
    // error 0 means a value is expected, which may be UndefinedResult.
    if (c.error == 0) {
        EXPECT_EQ(eq.Solution(), c.expected) << c.text;
        return;
    }
    try {
        eq.Solution();
        ADD_FAILURE() << c.text << " gave a value";
    } catch (const EquationError& e) {
        EXPECT_EQ(e.number(), c.error) << c.text;
        // The description is checked only for 1103; the other numbers carry names in their text.
        if (c.error == 1103) {
            EXPECT_EQ(e.description(), "Expressão inválida");
        }
    }
}

// A leftover value gives 1103: "2,5" and "(x)2" are refused. Empty separators add no value: "2+,3"
// is 5 and "max(,1,,5,)" is 5. Anything that stops the walk first still decides: "(1/(x-x))2" is
// undefined, "(y)(x)" is 1102 and "(x)(10^400)" is 6.
INSTANTIATE_TEST_SUITE_P(Walk, Leftovers, ::testing::Values(
    LeftoverCase{"two_groups_was_first_group", "(x+1)(x-1)", 2, 1103, 0},
    LeftoverCase{"decimal_comma_was_two", "2,5", 0, 1103, 0},
    LeftoverCase{"decimal_comma_product_was_zero", "0,5x", 3, 1103, 0},
    LeftoverCase{"number_after_group_was_ignored", "(x)2", 7, 1103, 0},
    LeftoverCase{"three_groups_was_six", "3(2)(4)", 0, 1103, 0},
    LeftoverCase{"middle_argument_was_ignored", "max(1,5,3)+1", 0, 1103, 0},
    LeftoverCase{"middle_argument_alone", "max(1,5,3)", 0, 1103, 0},
    LeftoverCase{"empty_separator_before_minus_operand", "-,5", 0, 0, -5},
    LeftoverCase{"empty_separator_before_right_operand", "2+,3", 0, 0, 5},
    LeftoverCase{"empty_arguments", "max(,1,,5,)", 0, 0, 5},
    LeftoverCase{"separator_in_group", "(,)", 0, 0, 0},
    LeftoverCase{"undefined_point_comes_first", "(1/(x-x))2", 1, 0, UndefinedResult},
    LeftoverCase{"undefined_call_comes_first", "(x)log(0)", 1, 0, UndefinedResult},
    LeftoverCase{"missing_variable_comes_first", "(y)(x)", 1, 1102, 0},
    LeftoverCase{"unknown_function_comes_first", "foo(1),2", 1, 1101, 0},
    LeftoverCase{"overflow_comes_first", "(x)(10^400)", 1, 6, 0}),
    [](const auto& info) { return caseName(info.param.name); });

// arcsinh for large negative x: ln(sqrt(x*x+1)+x) cancelled to a few digits near -10^7 and
// reached ln(0) (error 5) below about -10^8.
TEST(Library, ArcsinhIsOddAndAccurate)
{
    // The result must equal the negated result at -x, bit for bit. At x = 0 the run at -0.0 is
    // negated, so the sign of a zero result has to flip as well.
    for (double x : {-1e9, -1e6, -1.0, 0.0, 1.0, 1e6}) {
        for (const char* text : {"arcsinh(x)", "arcsenh(x)"}) {
            const double v = evaluate(text, x);
            const double mirrored = evaluate(text, -x);
            const double negated = -mirrored;
            EXPECT_EQ(std::memcmp(&v, &negated, sizeof v), 0) << text << " at " << x;
            // The tolerance is four epsilons relative to asinh(x), which is zero at x = 0, so
            // there the value must be exact.
            EXPECT_NEAR(v, std::asinh(x), 4 * std::numeric_limits<double>::epsilon() * std::fabs(std::asinh(x)))
                << text << " at " << x;
        }
    }
}

// The program runs under a Portuguese locale, whose decimal mark is a comma: numbers in the
// expression are read the same whatever the process locale says.
TEST(Numbers, IgnoreTheProcessLocale)
{
    double v = 0;
    std::string found;
    {
        // CommaLocale switches the process locale for its own scope. When no locale with a comma
        // as decimal mark is installed, name() is null and the test is skipped.
        const tests::CommaLocale comma;
        if (!comma.name())
            GTEST_SKIP() << "no locale with a decimal comma is installed";
        found = comma.name();
        v = evaluate("1.5+x", 0.25);
    }
    // 1.5 + 0.25 = 1.75 only if "1.5" is read as one and a half, not cut short at the point.
    EXPECT_EQ(v, 1.75) << found;
}

// The object's lifecycle: lazy evaluation and the stale flag.
TEST(Lifecycle, NamesMatchWithoutRegardToCase)
{
    // The variable is set before the expression exists, and "X" later matches the x in the text.
    clsEquation eq;
    eq.Var("X", 3);
    eq.Equation("x+1");
    EXPECT_EQ(eq.Solution(), 4);
    EXPECT_EQ(eq.Var("x"), 3);
    eq.Equation("SEN(X)");
    // The text is kept in lower case: "SEN(X)" reads back as "sen(x)".
    EXPECT_EQ(eq.Equation(), "sen(x)");
}

// Setting the name set last takes a shortcut; names that share a beginning stay apart, whether
// given as C text or as strings.
TEST(Lifecycle, SettingTheSameNameAgainKeepsNamesApart)
{
    // x and xy share a beginning. After the settings below x is 5 and xy is 3, so 5*100+3 = 503.
    // Then xy 6 and X 7 give 706, and x 9 gives 906.
    clsEquation eq;
    eq.Equation("x*100+xy");
    eq.Var("x", 1);
    eq.Var("xy", 2);
    eq.Var("xy", 3);
    eq.Var(std::string("x"), 4);
    eq.Var("x", 5);
    EXPECT_EQ(eq.Solution(), 503);
    eq.Var(std::string("xy"), 6);
    eq.Var("X", 7);
    EXPECT_EQ(eq.Solution(), 706);
    eq.Var(std::string("x\0y", 3), 8); // another name, not x
    eq.Var("x", 9);
    EXPECT_EQ(eq.Solution(), 906);
}

TEST(Lifecycle, FreshObject)
{
    clsEquation eq;
    EXPECT_EQ(eq.Solution(), 0); // not stale: Result before any evaluation
    EXPECT_FALSE(eq.Graus());
    EXPECT_EQ(eq.Var("never"), 0);
    EXPECT_EQ(eq.Equation(), "");
    EXPECT_THROW(eq.Solve(), EquationError); // no expression: empty, 1103
}

TEST(Lifecycle, FirstReadEvaluates)
{
    clsEquation eq;
    eq.Equation("2+3");
    EXPECT_EQ(eq.Solution(), 5);
}

// Solve evaluates at once and Solution reads the stored value. Because rnd draws anew on each
// evaluation, equal reads show that no new evaluation ran.
TEST(Lifecycle, ReadsAfterSolveDoNotEvaluateAgain)
{
    clsEquation eq;
    eq.Equation("rnd");
    eq.Solve();
    const double first = eq.Solution();
    EXPECT_EQ(eq.Solution(), first);
    eq.Graus(false); // the same value: still fresh
    EXPECT_EQ(eq.Solution(), first);
}

TEST(Lifecycle, EveryChangeMakesStale)
{
    clsEquation eq;
    eq.Equation("rnd");
    const double first = eq.Solution();
    // Each change below forces a new draw; twenty equal draws in a row would be a fault.
    int changed = 0;
    // Setting z, which the text never uses, still makes the result stale. Twenty tries leave room
    // for equal draws.
    for (int i = 0; i < 20; ++i) {
        eq.Var("z", i);
        changed += eq.Solution() != first;
    }
    EXPECT_GT(changed, 0);
    double before = eq.Solution();
    // Changing the degrees flag to a new value makes the result stale.
    eq.Graus(true);
    EXPECT_TRUE(eq.Graus());
    bool differs = false;
    for (int i = 0; i < 20 && !differs; ++i) {
        // Removing a name that was never set and clearing all names each make the result stale.
        // The loop stops at the first new draw.
        eq.VarRemove("nobody");
        differs = eq.Solution() != before;
        before = eq.Solution();
        eq.VarClear();
        differs = differs || eq.Solution() != before;
    }
    EXPECT_TRUE(differs);
}

TEST(Lifecycle, VariablesChangeTheOutcome)
{
    clsEquation eq;
    eq.Equation("x*y");
    // With y unset the read throws. Adding y after the text was given works without setting the
    // text again.
    eq.Var("x", 2);
    EXPECT_THROW(eq.Solution(), EquationError);
    eq.Var("y", 5); // a name added after the parse
    EXPECT_EQ(eq.Solution(), 10);
    // "Y" replaces y, so 2*6 = 12.
    eq.Var("Y", 6); // replaces
    EXPECT_EQ(eq.Solution(), 12);
    eq.VarRemove("y");
    // A removed name reads back as 0.
    EXPECT_EQ(eq.Var("y"), 0);
    EXPECT_THROW(eq.Solution(), EquationError);
    eq.Var("y", 1);
    EXPECT_EQ(eq.Solution(), 2);
    eq.VarClear();
    EXPECT_THROW(eq.Solution(), EquationError);
    eq.Var("x", 3);
    eq.Var("y", 3);
    EXPECT_EQ(eq.Solution(), 9);
}

TEST(Lifecycle, ErrorRepeatsUntilItsCauseIsGone)
{
    clsEquation eq;
    // At x = 4 the result is 2 + 0.25 = 2.25. At 0, 1/x is undefined, and at -1, sqr is. A text
    // error repeats on every read. Setting a new text keeps x, so "x" then gives -1.
    eq.Equation("sqr(x)+1/x");
    eq.Var("x", 4);
    EXPECT_EQ(eq.Solution(), 2.25);
    eq.Var("x", 0);
    EXPECT_EQ(eq.Solution(), UndefinedResult);
    eq.Var("x", -1);
    EXPECT_EQ(eq.Solution(), UndefinedResult);
    eq.Equation("(x");
    EXPECT_THROW(eq.Solution(), EquationError);
    EXPECT_THROW(eq.Solution(), EquationError);
    eq.Equation("x");
    EXPECT_EQ(eq.Solution(), -1);
}

TEST(Lifecycle, CopiesAreIndependent)
{
    clsEquation a;
    a.Equation("x+1");
    a.Var("x", 1);
    EXPECT_EQ(a.Solution(), 2);
    // The copy gets its own variables: setting x to 10 in b leaves a at 2. Assignment then carries
    // b's x into a.
    clsEquation b = a;
    b.Var("x", 10);
    EXPECT_EQ(b.Solution(), 11);
    EXPECT_EQ(a.Solution(), 2);
    a = b;
    EXPECT_EQ(a.Solution(), 11);
}

// A copy of an evaluated object must not run on the source's registers and variables.
TEST(Lifecycle, CopiesOutliveTheirSource)
{
    // Default-constructed and assigned only after the source has been evaluated at x = 3, giving 6
    // + 3·sin 3.
    clsEquation assigned;
    auto source = std::make_unique<clsEquation>();
    source->Equation("x*2+sen(x)*3");
    source->Var("x", 3);
    const double atThree = source->Solution();
    clsEquation copied(*source);
    assigned = *source;
    // The source is destroyed before either copy is read, so both must evaluate with their own
    // state.
    source.reset();
    EXPECT_EQ(copied.Solution(), atThree);
    copied.Var("x", 4);
    assigned.Var("x", 4);
    // After x is set to 4, both copies must give 8 + 3·sin 4.
    EXPECT_EQ(copied.Solution(), 4 * 2 + std::sin(4.0) * 3);
    EXPECT_EQ(assigned.Solution(), copied.Solution());
}

} // namespace
} // namespace zelvora
