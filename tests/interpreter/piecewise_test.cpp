// Functions defined by branches: every form the reader takes, every refusal it gives, and the
// promise that any other text is read exactly as before.
#include "interpreter/piecewise.h"
#include "tests/interpreter/outcome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zelvora {
namespace {

const double Inf = std::numeric_limits<double>::infinity();
const double Pi = 3.14159265358979; // the language's pi

// One point to evaluate: the x to set and the exact result that Solution must give there.
struct Expected {
    double x;
    double value; // UndefinedResult where no branch holds
};

// One accepted text: the intervals each branch must read to, in branch order, and the points to
// evaluate. name becomes the test's name.
struct FormCase {
    const char* name;
    const char* text;
    std::vector<std::vector<BranchInterval>> intervals; // per branch
    std::vector<Expected> values;
};

class Forms : public ::testing::TestWithParam<FormCase> {};

TEST_P(Forms, AreRead)
{
    const FormCase& c = GetParam();
    // readBranches gives no value for a text that is not a definition by branches, so this
    // assertion also proves the text was taken as one.
    const std::optional<BranchDefinition> d = readBranches(c.text);
    ASSERT_TRUE(d) << c.text;
    // A «senão» or «caso contrário» branch is counted too, with what the other branches leave as
    // its intervals; e.g. x<0 and 1<x<=2 leave [0,1] and (2,∞) to the third branch.
    ASSERT_EQ(d->branches.size(), c.intervals.size());
    for (std::size_t b = 0; b < c.intervals.size(); ++b) {
        const auto& got = d->branches[b].intervals;
        ASSERT_EQ(got.size(), c.intervals[b].size()) << "branch " << b + 1;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const BranchInterval& want = c.intervals[b][i];
            // EXPECT_DOUBLE_EQ allows a few units in the last place, so bounds read from texts
            // such as -pi/2 or -sqr(2) need not match Pi or std::sqrt bit for bit.
            EXPECT_DOUBLE_EQ(got[i].lo, want.lo) << "branch " << b + 1;
            EXPECT_DOUBLE_EQ(got[i].hi, want.hi) << "branch " << b + 1;
            EXPECT_EQ(got[i].loClosed, want.loClosed) << "branch " << b + 1;
            EXPECT_EQ(got[i].hiClosed, want.hiClosed) << "branch " << b + 1;
        }
    }
    // The same text goes through the evaluator as well. An x outside every branch gives
    // UndefinedResult, written U in the table.
    PiecewiseEquation f;
    f.Equation(c.text);
    for (const Expected& e : c.values) {
        f.Var("x", e.x);
        EXPECT_DOUBLE_EQ(f.Solution(), e.value) << c.text << " at x = " << e.x;
    }
}

// In these interval builders an infinite end is always open. The two trailing members are
// value-initialised, and the checks above compare only lo, hi and the two closed flags.
BranchInterval below(double v, bool closed) { return {-Inf, v, false, closed, {}, {}}; }
BranchInterval above(double v, bool closed) { return {v, Inf, closed, false, {}, {}}; }
BranchInterval between(double a, bool ac, double b, bool bc) { return {a, b, ac, bc, {}, {}}; }

const double U = UndefinedResult;

// The lambda at the end turns case names into test names, so each name must be unique and made of
// letters, digits and underscores. In point_and_not_equal, ≠ reads as two open intervals around 0
// and = reads as the closed interval [0,0].
INSTANTIATE_TEST_SUITE_P(Piecewise, Forms, ::testing::Values(
    FormCase{"exam_jump", "(exp(x)-1)/(2x) se x<0; x+1 se x>=0",
             {{below(0, false)}, {above(0, true)}},
             {{-1, (std::exp(-1.0) - 1) / -2}, {0, 1}, {2, 3}}},
    FormCase{"braces", "{(exp(x)-1)/(2x) se x<0; x+1 se x>=0}",
             {{below(0, false)}, {above(0, true)}}, {{0, 1}}},
    FormCase{"brace_opening_only", "{ x^2 se x <= 1 ; 2x-1 se x > 1", {{below(1, true)}, {above(1, false)}}, {{1, 1}, {3, 5}}},
    FormCase{"typed_signs", "x^2 se x ≤ 1; 2 se x > 1", {{below(1, true)}, {above(1, false)}}, {{1, 1}, {1.5, 2}}},
    FormCase{"greater_or_equal_sign", "1 se x ≥ 2; 0 se x < 2", {{above(2, true)}, {below(2, false)}}, {{2, 1}, {1.9, 0}}},
    FormCase{"bound_first", "1 se 0 < x; -1 se 0 >= x", {{above(0, false)}, {below(0, true)}}, {{0, -1}, {0.1, 1}}},
    FormCase{"double_inequality", "x se 0<=x<2; 2 se 2<=x<=3", {{between(0, true, 2, false)}, {between(2, true, 3, true)}},
             {{-1, U}, {0, 0}, {1.5, 1.5}, {3, 2}, {3.5, U}}},
    FormCase{"double_inequality_signs", "x se -1 < x ≤ 3", {{between(-1, false, 3, true)}}, {{-1, U}, {3, 3}}},
    FormCase{"double_inequality_downwards", "x se 3 >= x > -1", {{between(-1, false, 3, true)}}, {{-1, U}, {3, 3}}},
    FormCase{"number_expression_bounds", "sen(x) se -pi/2 <= x <= pi/2; 1 se x > pi/2",
             {{between(-Pi / 2, true, Pi / 2, true)}, {above(Pi / 2, false)}}, {{Pi / 2, 1}, {-2, U}}},
    FormCase{"root_bound", "x se x > -sqr(2)", {{above(-std::sqrt(2.0), false)}}, {{-1.5, U}, {-1, -1}}},
    FormCase{"typed_pi_bound", "x se x < π", {{below(Pi, false)}}, {{3, 3}, {4, U}}},
    FormCase{"otherwise_first_word", "x^2 se x<0; senão 0", {{below(0, false)}, {above(0, true)}}, {{0, 0}}},
    FormCase{"otherwise_last", "x^2 se x<-1; 0 senão", {{below(-1, false)}, {above(-1, true)}}, {{-2, 4}, {-1, 0}, {5, 0}}},
    FormCase{"otherwise_fills_gaps", "1 se x < 0; 2 se 1 < x <= 2; 3 caso contrário",
             {{below(0, false)}, {between(1, false, 2, true)}, {between(0, true, 1, true), above(2, false)}},
             {{0, 3}, {1, 3}, {1.5, 2}, {2, 2}, {2.5, 3}}},
    FormCase{"otherwise_capitals", "x se x>0; 0 SENÃO", {{above(0, false)}, {below(0, true)}}, {{0, 0}}},
    FormCase{"point_and_not_equal", "sen(x)/x se x ≠ 0; 1 se x = 0",
             {{below(0, false), above(0, false)}, {between(0, true, 0, true)}}, {{0, 1}, {Pi / 2, 2 / Pi}}},
    FormCase{"comma_before_se", "x + 1, se x >= 0; 1 - x, se x < 0", {{above(0, true)}, {below(0, false)}}, {{-2, 3}}},
    FormCase{"gap_in_domain", "x se x < 0; x^2 se x > 1", {{below(0, false)}, {above(1, false)}}, {{0.5, U}, {0, U}, {2, 4}}},
    FormCase{"capital_letters", "X^2 SE X<0; X SE X>=0", {{below(0, false)}, {above(0, true)}}, {{-3, 9}}},
    FormCase{"trailing_semicolon", "x se x<0; 0 se x>=0;", {{below(0, false)}, {above(0, true)}}, {}},
    FormCase{"lines", "x se x<0\n0 se x>=0", {{below(0, false)}, {above(0, true)}}, {}},
    FormCase{"bound_of_one_thousand", "x se x < 1000", {{below(1000, false)}}, {{999, 999}}},
    FormCase{"function_call_in_branch", "max(x,0) se x < 0; 1 se x >= 0", {{below(0, false)}, {above(0, true)}}, {{-1, 0}}}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// One refused text and the exact description that Solve must report, with the branch number and
// the quoted text included.
struct RefusalCase {
    const char* name;
    const char* text;
    const char* message; // the whole description
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, NameTheBranch)
{
    const RefusalCase& c = GetParam();
    PiecewiseEquation f;
    // Equation sits outside the try, so the test also requires that setting the text does not
    // throw: the refusal must come from Solve.
    f.Equation(c.text);
    f.Var("x", 0.5);
    try {
        f.Solve();
        // Reaching this line means Solve returned for a text that must be refused.
        FAIL() << c.text << " was taken";
    } catch (const EquationError& e) {
        EXPECT_EQ(e.number(), ParseBranches);
        EXPECT_EQ(e.description(), c.message);
        EXPECT_EQ(e.source(), "Interpretador");
    }
}

// When the overlapping conditions share a single point, the message names it (x = 0 in the first
// case). When they share an interval, it names no point.
INSTANTIATE_TEST_SUITE_P(Piecewise, Refusals, ::testing::Values(
    RefusalCase{"overlap", "x se x<=0; 1 se x>=0",
                "Os ramos 1 e 2 sobrepõem-se: as condições «x<=0» e «x>=0» verificam-se ambas em x = 0. Cada x só pode estar num ramo."},
    RefusalCase{"overlap_on_an_interval", "x se x<2; 1 se x>1",
                "Os ramos 1 e 2 sobrepõem-se: as condições «x<2» e «x>1» verificam-se ambas. Cada x só pode estar num ramo."},
    RefusalCase{"condition_on_another_letter", "x se y>0; 1 se x<=0",
                "Ramo 1 («x se y>0»): a condição «y>0» não é sobre x."},
    RefusalCase{"double_condition_on_another_letter", "x se 0<y<1",
                "Ramo 1 («x se 0<y<1»): a condição «0<y<1» não é sobre x."},
    RefusalCase{"bound_with_x", "x se x < x+1", "Ramo 1 («x se x < x+1»): o limite «x+1» não é um número."},
    RefusalCase{"bound_not_a_number", "x se x < sqr(-1)", "Ramo 1 («x se x < sqr(-1)»): o limite «sqr(-1)» não é um número."},
    RefusalCase{"branch_does_not_parse", "x se x<0; (x+1 se x>=0",
                "Ramo 2 («(x+1 se x>=0»): Número de parênteses incorrecto."},
    RefusalCase{"branch_with_unknown_function", "foo(x) se x<0; 1 se x>=0",
                "Ramo 1 («foo(x) se x<0»): Função não definida: foo()"},
    RefusalCase{"no_expression", "se x<0; 1 se x>=0", "Ramo 1 («se x<0»): falta a expressão antes de «se»."},
    RefusalCase{"no_condition", "x se x<0; 1", "Ramo 2 («1»): falta a condição (escreva «se …» depois da expressão, ou «senão» no último ramo)."},
    RefusalCase{"otherwise_not_last", "0 senão; x se x<0", "Ramo 1 («0 senão»): «senão» só pode ser o último ramo."},
    RefusalCase{"otherwise_with_nothing_left", "x se x<0; 1 se x>=0; 2 senão",
                "Ramo 3 («2 senão»): os outros ramos já abrangem todos os valores de x: não resta nenhum para «senão»."},
    RefusalCase{"empty_condition", "x se 2<x<1", "Ramo 1 («x se 2<x<1»): nenhum x verifica a condição «2<x<1»."},
    RefusalCase{"mixed_directions", "x se 0<x>1",
                "Ramo 1 («x se 0<x>1»): a condição «0<x>1» não é uma desigualdade em x (escreva, por exemplo, x < 0 ou 0 <= x < 2)."},
    RefusalCase{"three_signs", "x se 0<x<1<2",
                "Ramo 1 («x se 0<x<1<2»): a condição «0<x<1<2» não é uma desigualdade em x (escreva, por exemplo, x < 0 ou 0 <= x < 2)."},
    RefusalCase{"x_on_both_sides", "x se x<x<1",
                "Ramo 1 («x se x<x<1»): a condição «x<x<1» não é uma desigualdade em x (escreva, por exemplo, x < 0 ou 0 <= x < 2)."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Today's outcomes through PiecewiseEquation and through clsEquation, at several x.
const double Xs[] = {0.0, 1.0, -1.0, 0.5, 2.0, 1e-7, -12.0, 709.8, 2.5, -0.0, 3.5e-6};

// Works like evaluateCompiled but keeps one parsed PiecewiseEquation and changes only x between
// evaluations.
Outcome outcomeOf(PiecewiseEquation& f, double x)
{
    f.Var("x", x);
    try {
        const double v = f.Solution();
        if (v == UndefinedResult)
            return Outcome{Outcome::Undefined, 0, 0, {}};
        return Outcome{Outcome::Value, v, 0, {}};
    } catch (const EquationError& e) {
        return Outcome{Outcome::Error, 0, e.number(), e.description()};
    }
}

// A text read by branches was refused as it stands; any other text gives clsEquation's outcome.
void expectUnchangedUnlessBranches(const std::string& text)
{
    // A ParseBranches error from readBranches is a refusal of a text it recognised, so it counts
    // as read by branches. Any other error number fails the assertion and leaves the function.
    bool byBranches = false;
    try {
        byBranches = readBranches(text).has_value();
    } catch (const EquationError& e) {
        ASSERT_EQ(e.number(), ParseBranches) << text;
        byBranches = true;
    }
    // A text that the branch reader takes must be one that clsEquation refuses, with an error
    // numbered 1100 or above at one x of Xs at least. Otherwise reading by branches would change
    // the meaning of a valid text.
    if (byBranches) {
        bool refused = false;
        for (double x : Xs) {
            const Outcome today = evaluateCompiled(text, {{"x", x}});
            refused = refused || (today.kind == Outcome::Error && today.number >= 1100);
        }
        EXPECT_TRUE(refused) << "a text valid today was read by branches: " << text;
        return;
    }
    // Every other text must keep its outcome at each x of Xs. Outcome compares values bit for bit,
    // so -0.0 and 0.0 count as different.
    PiecewiseEquation f;
    f.Equation(text);
    for (double x : Xs)
        EXPECT_EQ(outcomeOf(f, x), evaluateCompiled(text, {{"x", x}})) << text << " at x = " << x;
}

TEST(Piecewise, FuzzCorpusKeepsItsMeaning)
{
    // The corpus is read from the source tree, located through ZELVORA_SOURCE_DIR.
    const std::filesystem::path corpus = std::filesystem::path(ZELVORA_SOURCE_DIR) / "tests/interpreter/fuzz_corpus";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // The first two bytes are not part of the text, so a file shorter than that holds no text;
        // e.g. a five-byte file gives a three-byte text.
        if (bytes.size() < 2)
            continue;
        expectUnchangedUnlessBranches(bytes.substr(2)); // bytes 0 and 1 choose x and the variables
        ++read;
    }
    // This fails when no file in the corpus held a text, so an empty corpus cannot pass.
    EXPECT_GT(read, 0);
}

// Random texts over the language's characters and the branches' own words and signs: the reader
// must leave alone whatever is not a definition by branches, however close to one it looks.
TEST(Piecewise, RandomTextsKeepTheirMeaning)
{
    // Fragments of words (s, n, e, se, so, c, o) and pieces of conditions let random joins spell,
    // or nearly spell, «se», «senão» and inequalities.
    const std::vector<std::string> atoms = {
        "x", "1", "2", ".", "0", "+", "-", "*", "/", "^", "\\", "%", "(", ")", ",", " ", "e", "s", "n", "se", " se ",
        "sen(", "senão", "caso contrário", ";", "<", ">", "=", "<=", ">=", "≤", "≥", "≠", "{", "}", "pi", "sqr(", "y",
        "ln(", "max(", "x<0", "x>=1", "0<x<1", "\n", "!", "c", "o", "so", "x^2", "se n(x)"};
    // The fixed seed gives the same 4000 texts on every run.
    std::mt19937 random(20261213);
    for (int n = 0; n < 4000; ++n) {
        std::string text;
        // random() % 12 gives 0 to 11, so each text has 1 to 12 atoms.
        const int length = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i)
            text += atoms[random() % atoms.size()];
        expectUnchangedUnlessBranches(text);
    }
}

// Texts from the interpreter's own tables, and a few that come near the branches' words.
TEST(Piecewise, NearMissesKeepTheirMeaning)
{
    // Each text must keep clsEquation's outcome, or, if the branch reader takes it, be one that
    // clsEquation refuses; e.g. "x se x" and "1 se n(x)" sit right next to the branch syntax.
    for (const char* text : {"x^2-3*x+2", "5sen(x+pi)/2", "{x+1}", "x;1", "x<0", "x<=1", "se n(x)", "1 se n(x)<+1",
                             "sen(x) se", "x+se", "2,5", "(x+1)(x-1)", "se", "x se x", "sec(x)", "x se(x)", "x≤1",
                             "1 se n(x)", "x sen x<0"})
        expectUnchangedUnlessBranches(text);
}

} // namespace
} // namespace zelvora
