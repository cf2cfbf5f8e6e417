// Symbols typed or pasted from elsewhere: each reads as the ASCII writing the student means,
// any other character outside ASCII is refused with its own error, and ASCII text goes
// through untouched.
#include "interpreter/typedsymbols.h"
#include "tests/interpreter/outcome.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvora {
namespace {

// One typed text and its ASCII reading, both evaluated at the same x.
struct SymbolCase {
    const char* name;
    const char* typed;
    const char* means; // the same expression in the language's own writing
    double x;
};

// Lets gtest show the typed text in failure messages in place of the struct's raw bytes.
void PrintTo(const SymbolCase& c, std::ostream* os) { *os << c.typed; }

class TypedSymbols : public ::testing::TestWithParam<SymbolCase> {};

// The check that the result is not an Error matters because two identical errors would also
// compare equal.
TEST_P(TypedSymbols, ReadAsMeant)
{
    const SymbolCase& c = GetParam();
    const std::map<std::string, double> x{{"x", c.x}};
    const Outcome typed = evaluateCompiled(c.typed, x);
    EXPECT_EQ(typed, evaluateCompiled(c.means, x)) << c.typed;
    EXPECT_NE(typed.kind, Outcome::Error) << c.typed;
}

// √ takes the single operand after it: a name, a number, a call, a group, π or another root,
// together with any power on it. Anything after that multiplies, as in √2x = sqr(2)*x. At x = -3,
// √x² is sqr(9) = 3, so the power is applied under the root. No-break spaces count as blanks, and
// blanks don't end numbers, so "1 000" reads 1000.
INSTANTIATE_TEST_SUITE_P(Interpreter, TypedSymbols, ::testing::Values(
    SymbolCase{"squared", "x²+1", "x^2+1", 3},
    SymbolCase{"squared_parabola_zero", "x²-4", "x^2-4", -2},
    SymbolCase{"cubed", "2x³", "2x^3", -1.5},
    SymbolCase{"squared_then_digit_is_a_product", "x²3", "x^2*3", 2},
    SymbolCase{"squared_group", "(x+1)²", "(x+1)^2", 0.5},
    SymbolCase{"minus_sign", "x−1", "x-1", 3},
    SymbolCase{"unary_minus_sign", "−x", "-x", 3},
    SymbolCase{"times", "2×x", "2*x", 3},
    SymbolCase{"middle_dot", "x·x", "x*x", 3},
    SymbolCase{"divide", "1÷x", "1/x", 4},
    SymbolCase{"pi", "π", "pi", 0},
    SymbolCase{"number_times_pi", "2π", "2pi", 0},
    SymbolCase{"name_times_pi", "xπ", "x*pi", 2},
    SymbolCase{"pi_times_name", "πx", "pi*x", 2},
    SymbolCase{"pi_times_group", "π(x+1)", "pi*(x+1)", 2},
    SymbolCase{"pi_squared", "π²", "pi^2", 0},
    SymbolCase{"root_of_group", "√(x)", "sqr(x)", 9},
    SymbolCase{"root_of_name", "√x", "sqr(x)", 9},
    SymbolCase{"root_of_name_then_sum", "√x+1", "sqr(x)+1", 4},
    SymbolCase{"root_of_number_then_name", "√2x", "sqr(2)*x", 3},
    SymbolCase{"root_of_negative_is_undefined", "√x", "sqr(x)", -1},
    SymbolCase{"root_of_call", "√sen(x)", "sqr(sen(x))", 1},
    SymbolCase{"root_of_root", "√√x", "sqr(sqr(x))", 16},
    SymbolCase{"root_of_pi", "√π", "sqr(pi)", 0},
    SymbolCase{"power_binds_tighter_than_root", "√x²", "sqr(x^2)", -3},
    SymbolCase{"power_of_group_under_root", "√(x)²", "sqr((x)^2)", -3},
    SymbolCase{"caret_power_under_root", "√x^3", "sqr(x^3)", 4},
    SymbolCase{"number_times_root", "2√x", "2*sqr(x)", 4},
    SymbolCase{"name_times_root", "x√x", "x*sqr(x)", 4},
    SymbolCase{"group_times_root", "(x+1)√x", "(x+1)*sqr(x)", 4},
    SymbolCase{"root_times_root", "√x√x", "sqr(x)*sqr(x)", 4},
    SymbolCase{"blanks_after_root", "√ x", "sqr(x)", 4},
    SymbolCase{"no_break_space_is_a_blank", "2\u00A0x", "2 x", 3},
    SymbolCase{"narrow_no_break_space_is_a_blank", "1\u202F000", "1000", 0},
    SymbolCase{"symbols_together", "√(x²+1)−2π÷4", "sqr(x^2+1)-2pi/4", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Expected refusal: the error number and the exact description shown to the user.
struct RefusalCase {
    const char* name;
    const char* text;
    int number;
    const char* description;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.text; }

class Refused : public ::testing::TestWithParam<RefusalCase> {};

// A refusal is an Error outcome with value 0 and the given number and description.
TEST_P(Refused, NamesWhatItRefuses)
{
    const RefusalCase& c = GetParam();
    const Outcome got = evaluateCompiled(c.text, {{"x", 1}});
    EXPECT_EQ(got, (Outcome{Outcome::Error, 0, c.number, c.description})) << c.text;
}

// 1105 names only the first character refused, so ≤ is named before ∞. A byte that isn't valid
// UTF-8 is named as U+FFFD. 1104 follows when √ has no operand, whether at the end or before an
// operator.
INSTANTIATE_TEST_SUITE_P(Interpreter, Refused, ::testing::Values(
    RefusalCase{"accented_letter", "raíz(x)", 1105, "Carácter inválido na expressão: í"},
    RefusalCase{"en_dash", "x–1", 1105, "Carácter inválido na expressão: –"},
    RefusalCase{"euro_sign", "2€", 1105, "Carácter inválido na expressão: €"},
    RefusalCase{"superscript_minus", "x⁻¹", 1105, "Carácter inválido na expressão: ⁻"},
    RefusalCase{"not_utf8", "x\xff", 1105, "Carácter inválido na expressão: \uFFFD"},
    RefusalCase{"first_one_named", "√x≤π∞", 1105, "Carácter inválido na expressão: ≤"},
    RefusalCase{"root_of_nothing", "√", 1104, "Argumento inválido na expressão: sqr()"},
    RefusalCase{"root_of_an_operator", "√-x", 1104, "Argumento inválido na expressão: sqr()"}),
    [](const auto& info) { return std::string(info.param.name); });

// These texts include the empty one and characters the scanner later drops.
TEST(TypedSymbols, LeaveAsciiAsItIs)
{
    // Characters the scan drops keep being dropped, as before: nothing ASCII is refused.
    for (const std::string text : {"5sen(x)", "x = 2; y", "#$&'!?@[]{}|~\"`:<>", "\t x \r\n", ""})
        EXPECT_EQ(translateTypedSymbols(text), text);
}

// 5000 roots nest 5000 calls, far past the 4680 levels of parentheses the scanner accepts. The
// outcome must be error 6, the scanner's limit number, and not a crash.
TEST(TypedSymbols, DeepRootsAreRefusedNotOverflowingTheStack)
{
    std::string roots;
    for (int i = 0; i < 5000; ++i)
        roots += "√";
    const Outcome got = evaluateCompiled(roots + "x", {{"x", 1}});
    EXPECT_EQ(got.kind, Outcome::Error);
    EXPECT_EQ(got.number, 6);
}

} // namespace
} // namespace zelvora
