// Scanning: tokens, priorities, evaluation order and the checks made before evaluation.
#include "interpreter/equationerror.h"
#include "interpreter/scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvora {
namespace {

// Flattens each token to its text and writes separators as "<,>", so a separator can't be confused
// with the comma a decimal point turns into ("1.5" scans to "1,5").
std::vector<std::string> texts(const TokenList& list)
{
    std::vector<std::string> out;
    for (const auto& t : list.tokens)
        out.push_back(t.kind == TokenKind::Separator ? "<,>" : t.text);
    return out;
}

// Collects each token's priority in scan order, matched index for index against the tokens from
// texts().
std::vector<int> priorities(const TokenList& list)
{
    std::vector<int> out;
    for (const auto& t : list.tokens)
        out.push_back(t.priority);
    return out;
}

// One table row. An empty priorities or order vector skips that check, so many rows test only the
// tokens.
struct ScanCase {
    const char* name;
    const char* text;
    std::vector<std::string> tokens;
    std::vector<int> priorities;
    std::vector<int> order;
};

class ScanTable : public ::testing::TestWithParam<ScanCase> {};

// As the rows show, priority is the token's rank plus 7 for each open parenthesis around it. Names
// rank 6, '^' 5, unary minus '~' 4, '*' '/' '\' 3, '%' 2, '+' '-' 1. Numbers and separators are
// always 0. Order lists the 1-based positions of tokens above 0, highest first and ties left to
// right. In "5sen(x+pi)/2", x and pi (13) give 4, 6, then '+' (8) gives 5, then "sen(" and ")" (7)
// give 3, 7, then '*' and '/' give 2, 8.
TEST_P(ScanTable, TokensPrioritiesAndOrder)
{
    const ScanCase& c = GetParam();
    const TokenList list = scanExpression(c.text);
    EXPECT_EQ(texts(list), c.tokens);
    if (!c.priorities.empty()) {
        EXPECT_EQ(priorities(list), c.priorities);
    }
    if (!c.order.empty()) {
        EXPECT_EQ(list.order, c.order);
    }
}

INSTANTIATE_TEST_SUITE_P(Scanner, ScanTable, ::testing::Values(
    ScanCase{"polynomial", "x^2-3*x+2",
             {"x", "^", "2", "-", "3", "*", "x", "+", "2"},
             {6, 5, 0, 1, 0, 3, 6, 1, 0},
             {1, 7, 2, 6, 4, 8}},
    ScanCase{"implicit_product_and_call", "5sen(x+pi)/2",
             {"5", "*", "sen(", "x", "+", "pi", ")", "/", "2"},
             {0, 3, 7, 13, 8, 13, 7, 3, 0},
             {4, 6, 5, 3, 7, 2, 8}},
    ScanCase{"every_operator_rank", "a+b%c*d/e\\f^-g",
             {"a", "+", "b", "%", "c", "*", "d", "/", "e", "\\", "f", "^", "~", "g"},
             {6, 1, 6, 2, 6, 3, 6, 3, 6, 3, 6, 5, 4, 6}, {}},
    ScanCase{"unary_minus_at_start_after_paren_comma_operator", "-(-x,-1)*-2",
             {"~", "(", "~", "x", "<,>", "~", "1", ")", "*", "~", "2"},
             {4, 7, 11, 13, 0, 11, 0, 7, 3, 4, 0}, {}},
    ScanCase{"two_x", "2x", {"2", "*", "x"}, {0, 3, 6}, {}},
    ScanCase{"number_before_paren", "2(x+1)", {"2", "*", "(", "x", "+", "1", ")"}, {}, {}},
    ScanCase{"two_pi", "2pi", {"2", "*", "pi"}, {}, {}},
    ScanCase{"no_product_after_close", "(x)2", {"(", "x", ")", "2"}, {}, {}},
    ScanCase{"two_groups", "(x+1)(x-1)", {"(", "x", "+", "1", ")", "(", "x", "-", "1", ")"}, {}, {}},
    ScanCase{"name_then_paren_is_call", "x(2)", {"x(", "2", ")"}, {}, {}},
    ScanCase{"blanks_do_not_end_numbers", "2 3", {"23"}, {}, {}},
    ScanCase{"blanks_do_not_end_names", "x y", {"xy"}, {}, {}},
    ScanCase{"blank_before_paren_still_call", "sen (x)", {"sen(", "x", ")"}, {}, {}},
    ScanCase{"no_exponent_notation", "1e5", {"1", "*", "e5"}, {}, {}},
    ScanCase{"comma_separates", "2,5", {"2", "<,>", "5"}, {0, 0, 0}, {}},
    ScanCase{"point_becomes_mark", "1.5", {"1,5"}, {}, {}},
    ScanCase{"digits_and_points_continue_names", "x2+x.5", {"x2", "+", "x,5"}, {}, {}},
    ScanCase{"underscore_is_a_letter", "_a1", {"_a1"}, {}, {}},
    ScanCase{"other_characters_ignored", "x\t=;\xc3\xa9y", {"xy"}, {}, {}},
    ScanCase{"empty_parens_pass", "()", {"(", ")"}, {7, 7}, {1, 2}},
    ScanCase{"close_before_open_passes", ")x(", {")", "x("}, {0, 0}, {}},
    ScanCase{"negative_level", ")-x(1", {")", "-", "x(", "1"}, {0, -6, 0, 0}, {}},
    ScanCase{"empty_text", "", {}, {}, {}},
    ScanCase{"ties_run_left_to_right", "2^3^2", {"2", "^", "3", "^", "2"}, {}, {2, 4}},
    ScanCase{"each_close_follows_its_open", "f(g(x),(1))",
             {"f(", "g(", "x", ")", "<,>", "(", "1", ")", ")"},
             {7, 14, 20, 14, 0, 14, 0, 14, 7},
             {3, 2, 4, 6, 8, 1, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

// asciiLower changes only bytes 'A' to 'Z', so a UTF-8 capital such as É keeps both of its bytes.
TEST(Scanner, UpperCaseIsLoweredOnEntryOnly)
{
    EXPECT_EQ(asciiLower("SEN(X)"), "sen(x)");
    // Only ASCII letters change; other bytes (an accented capital in UTF-8) stay as they are.
    EXPECT_EQ(asciiLower("\xc3\x89Z"), "\xc3\x89z");
}

struct ScanErrorCase {
    const char* name;
    std::string text;
    int number;
};

class ScanErrors : public ::testing::TestWithParam<ScanErrorCase> {};

// Every failure carries the source "Interpretador". Only error 1100 (unbalanced parentheses) has
// its description checked.
TEST_P(ScanErrors, Raise)
{
    try {
        scanExpression(GetParam().text);
        FAIL() << "no error";
    } catch (const EquationError& e) {
        EXPECT_EQ(e.number(), GetParam().number);
        EXPECT_EQ(e.source(), "Interpretador");
        if (e.number() == 1100) {
            EXPECT_EQ(e.description(), "Número de parênteses incorrecto.");
        }
    }
}

// Returns s repeated n times, or an empty string when n is 0 or less.
std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Error 6 marks each limit. 4682 leading ')' push the level to -4682*7 = -32774, below the 16-bit
// range. "2()" scans as "2", "*", "(", ")", so 10922 copies make 43688 tokens from only 32766
// characters, staying under the text limit.
INSTANTIATE_TEST_SUITE_P(Scanner, ScanErrors, ::testing::Values(
    ScanErrorCase{"open_without_close", "(x", 1100},
    ScanErrorCase{"close_without_open", "x)", 1100},
    ScanErrorCase{"text_over_32767_characters", std::string(32768, ' '), 6},
    ScanErrorCase{"4681_open_parentheses", repeat("(", 4681) + repeat(")", 4681), 6},
    ScanErrorCase{"level_below_16_bits", repeat(")", 4682) + repeat("(", 4682), 6},
    ScanErrorCase{"more_than_32767_tokens", repeat("2()", 10922), 6}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case sits just inside an error case above. 32767 blanks pass, and blanks become no tokens.
// The x inside 4680 parentheses gets 4680*7+6 = 32766. 4681 leading ')' reach -32767.
TEST(Scanner, LimitsThemselvesPass)
{
    EXPECT_NO_THROW(scanExpression(std::string(32767, ' ')));
    const TokenList deep = scanExpression(repeat("(", 4680) + "x" + repeat(")", 4680));
    EXPECT_EQ(deep.tokens[4680].priority, 4680 * 7 + 6);
    EXPECT_NO_THROW(scanExpression(repeat(")", 4681) + repeat("(", 4681)));
}

} // namespace
} // namespace zelvora
