// Functions defined by branches as the exam sets them: the verdicts at each junction (value,
// one-sided limits, continuity, derivability), the sentences a student reads, and the domain.
#include "calculus/format.h"
#include "calculus/piecewise.h"
#include "calculus/statement.h"
#include "calculus/study.h"
#include "calculus/tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace zelvora::calculus {
namespace {

struct JunctionCase {
    const char* name;
    const char* text;
    double c;
    std::optional<double> value; // f(c), none where f is not defined
    std::optional<double> left;  // the one-sided limits
    std::optional<double> right;
    bool continuous;
    bool derivable;
    const char* continuity;   // the sentences, exactly
    const char* derivability;
};

class Junctions : public ::testing::TestWithParam<JunctionCase> {};

void expectEncloses(const JunctionSide& side, std::optional<double> want, const char* what)
{
    if (!want)
        return;
    ASSERT_TRUE(side.known) << what;
    EXPECT_EQ(side.standing, Standing::Proved) << what;
    EXPECT_LE(side.value.lower, *want) << what;
    EXPECT_GE(side.value.upper, *want) << what;
}

TEST_P(Junctions, AreDecidedAndWrittenAsTheExamDoes)
{
    const JunctionCase& c = GetParam();
    const std::optional<BranchDefinition> d = readBranches(c.text);
    ASSERT_TRUE(d);
    const std::vector<Junction> junctions = junctionsOf(*d, -3, 3);
    const Junction* j = nullptr;
    for (const Junction& k : junctions)
        if (k.x.value == c.c)
            j = &k;
    ASSERT_NE(j, nullptr) << "no junction at " << c.c;
    EXPECT_EQ(j->defined, c.value.has_value());
    if (c.value) {
        EXPECT_LE(j->value.lower, *c.value);
        EXPECT_GE(j->value.upper, *c.value);
    }
    expectEncloses(j->left, c.left, "limit from the left");
    expectEncloses(j->right, c.right, "limit from the right");
    EXPECT_EQ(j->continuous, c.continuous);
    EXPECT_EQ(j->continuity, Standing::Proved);
    EXPECT_EQ(j->derivable, c.derivable);
    EXPECT_EQ(j->derivability, Standing::Proved);
    EXPECT_EQ(continuitySentence(*j), c.continuity);
    EXPECT_EQ(derivabilitySentence(*j), c.derivability);
}

INSTANTIATE_TEST_SUITE_P(Piecewise, Junctions, ::testing::Values(
    JunctionCase{"jump", "x se x<1; x+2 se x>=1", 1, 3, 1, 3, false, false,
                 "f não é contínua em x = 1: lim x→1⁻ f(x) = 1 e f(1) = 3 ✓",
                 "f não é derivável em x = 1: não é contínua em x = 1 ✓"},
    JunctionCase{"jump_seen_from_the_right", "abs(x) se x<=2; 5 senão", 2, 2, 2, 5, false, false,
                 "f não é contínua em x = 2: lim x→2⁺ f(x) = 5 e f(2) = 2 ✓",
                 "f não é derivável em x = 2: não é contínua em x = 2 ✓"},
    JunctionCase{"removable_point_filled", "sen(x)/x se x≠0; 1 se x=0", 0, 1, 1, 1, true, true,
                 "f é contínua em x = 0 ✓", "f é derivável em x = 0: f'(0) = 0 ✓"},
    JunctionCase{"corner", "-x se x<0; 2x se x>=0", 0, 0, 0, 0, true, false,
                 "f é contínua em x = 0 ✓", "f não é derivável em x = 0: f'(0⁻) = -1 e f'(0⁺) = 2 ✓"},
    JunctionCase{"smooth_junction", "x^2 se x<1; 2x-1 se x>=1", 1, 1, 1, 1, true, true,
                 "f é contínua em x = 1 ✓", "f é derivável em x = 1: f'(1) = 2 ✓"},
    JunctionCase{"gap_in_the_domain", "x se x<0; x^2 se x>1", 1, std::nullopt, std::nullopt, 1, false, false,
                 "f não está definida em x = 1: 1 não pertence ao domínio ✓", "f não está definida em x = 1 ✓"},
    JunctionCase{"parameter_that_makes_it_continuous", "(exp(x)-1)/(2x) se x<0; x+1/2 se x>=0", 0, 0.5, 0.5, 0.5, true, false,
                 "f é contínua em x = 0 ✓", "f não é derivável em x = 0: f'(0⁻) = 1/4 e f'(0⁺) = 1 ✓"},
    JunctionCase{"another_parameter_leaves_a_jump", "(exp(x)-1)/(2x) se x<0; x+1 se x>=0", 0, 1, 0.5, 1, false, false,
                 "f não é contínua em x = 0: lim x→0⁻ f(x) = 1/2 e f(0) = 1 ✓",
                 "f não é derivável em x = 0: não é contínua em x = 0 ✓"}),
    [](const ::testing::TestParamInfo<JunctionCase>& info) { return std::string(info.param.name); });

// The study itself: the junction is a break, nothing is proved across it, and the domain leaves
// out what no branch covers.
TEST(Piecewise, TheStudyKeepsToEachBranch)
{
    const FunctionStudy jump = studyFunction("x se x<1; x+2 se x>=1", -3, 3, false);
    ASSERT_EQ(jump.domain.size(), 1u);
    EXPECT_EQ(jump.domain[0].from, -3);
    EXPECT_EQ(jump.domain[0].to, 3);
    ASSERT_FALSE(jump.breaks.empty());
    EXPECT_NEAR(jump.breaks[0].x, 1, 1e-9);
    EXPECT_FALSE(jump.breaks[0].ofDerivative);
    const StudyStatements statements = statementsOf(jump);
    for (const Statement* m : ofKind(statements, StatementKind::Monotony))
        EXPECT_FALSE(m->interval.from.at.value < 1 && 1 < m->interval.to.at.value) << "a monotony statement runs across the jump";

    const FunctionStudy gap = studyFunction("x se x<0; x^2 se x>1", -3, 3, false);
    ASSERT_EQ(gap.domain.size(), 2u);
    EXPECT_EQ(gap.domain[0].to, 0);
    EXPECT_FALSE(gap.domain[0].closedTo);
    EXPECT_EQ(gap.domain[1].from, 1);
    EXPECT_FALSE(gap.domain[1].closedFrom);
}

TEST(Piecewise, TextAndJsonCarryTheBranchesAndTheVerdicts)
{
    const FunctionStudy s = studyFunction("(exp(x)-1)/(2x) se x<0; x+1/2 se x>=0", -3, 3, false);
    const std::string text = studyText(s);
    EXPECT_NE(text.find("  f(x) = (exp(x)-1)/(2x) em ]-∞; 0[\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  f(x) = x+1/2 em [0; +∞[\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  f é contínua em x = 0 ✓\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  f(0) = 1/2; lim x→0⁻ f(x) = 1/2; lim x→0⁺ f(x) = 1/2 ✓\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  f não é derivável em x = 0: f'(0⁻) = 1/4 e f'(0⁺) = 1 ✓\n"), std::string::npos) << text;
    const std::string json = studyJson(s);
    for (const char* field : {"\"ramos\":", "\"continuidade\":", "\"derivabilidade\":", "\"limite_esquerda\":",
                              "\"limite_direita\":", "\"continua\":true", "\"derivavel\":false", "\"derivada_esquerda\":",
                              "\"fechado_de\":true", "\"de\":\"-inf\"",
                              "\"limite_esquerda\":{\"valor\":0.5,\"exacto\":true,\"de\":0.5,\"ate\":0.5,\"escrito\":\"1/2\","
                              "\"exato\":{\"texto\":\"1/2\",\"latex\":\"\\\\frac{1}{2}\",\"expr\":\"1/2\",\"estado\":\"provado\"}}"})
        EXPECT_NE(json.find(field), std::string::npos) << field << "\n" << json;
    // Nor does the JSON say beside "continua": true that f may not be continuous there.
    EXPECT_EQ(json.find("descontinuidade"), std::string::npos) << json;
    EXPECT_EQ(json.find("pode não ser contínua"), std::string::npos) << json;
    // A junction at a bound like pi/2 is told once, under the branches, not again as a possible jump.
    const std::string atPi = studyText(studyFunction("sen(x) se x<pi/2; 1 se x>=pi/2", -3, 3, false));
    EXPECT_EQ(atPi.find("Pontos singulares"), std::string::npos) << atPi;
    EXPECT_NE(atPi.find("não foi possível provar que f é contínua em x = pi/2"), std::string::npos) << atPi;
    // An ordinary function has none of them.
    EXPECT_EQ(studyJson(studyFunction("x^2", -3, 3, false)).find("\"ramos\""), std::string::npos);
}

// The junction's column of the variation table, as the exam writes it: f(c) alone where f is
// continuous, f(c) with the one-sided limits that are not f(c) at a jump, and "‖" with the
// limits only where f is not defined; in the f' row, "‖" only there too (its legend reads "f não
// está definida"), a proved corner named, the sign of f'(c) where f is derivable, and nothing at a jump.
TEST(Piecewise, TheTablesShowTheJunctionAsTheExamDoes)
{
    struct Row {
        const char* text;
        double c;
        const char* cell;
        const char* derivative; // the f' row at c
    } rows[] = {
        {"x se x<1; x+2 se x>=1", 1, "lim⁻ 1 | 3", ""},
        {"abs(x) se x<=2; 5 senão", 2, "2 | lim⁺ 5", ""},
        {"-x se x<0; 2x se x>=0", 0, "0", "ponto anguloso"},
        {"(exp(x)-1)/(2x) se x<0; x+1/2 se x>=0", 0, "1/2", "ponto anguloso"},
        {"(exp(x)-1)/(2x) se x<0; x+1 se x>=0", 0, "lim⁻ 1/2 | 1", ""},
        {"x^2 se x<1; 2x-1 se x>=1", 1, "1", "+"},
        {"x se x<0; x^2 se x>1", 0, "0 ‖", "‖"},
        {"x se x<0; x^2 se x>1", 1, "‖ 1", "‖"},
    };
    for (const Row& r : rows) {
        const ExamTables tables = examTables(statementsOf(studyFunction(r.text, -3, 3, false)));
        const ExamTable& t = tables.variation;
        std::optional<std::string> cell;
        std::string derivative;
        for (std::size_t c = 0; c < t.columns.size(); ++c)
            if (t.columns[c].point && t.columns[c].x.value == r.c) {
                cell = cellText(t.rows[1].cells[c]);
                derivative = cellText(t.rows[0].cells[c]);
            }
        ASSERT_TRUE(cell) << r.text << ": no column at " << r.c;
        EXPECT_EQ(*cell, r.cell) << r.text;
        EXPECT_EQ(derivative, r.derivative) << r.text;
    }
}

// A branch that the study refuses (random numbers) refuses the whole definition.
TEST(Piecewise, ABranchThatIsNoFunctionOfXIsRefused)
{
    EXPECT_THROW(studyFunction("rnd se x<0; x se x>=0", -3, 3, false), StudyRefused);
}

} // namespace
} // namespace zelvora::calculus

namespace zelvora::calculus {
namespace {

struct BolzanoCase {
    const char* name;
    const char* text;
    const char* a;
    const char* b;
    const char* k;
    bool holds;
    const char* first; // the first line of the argument
    const char* last;
};

class Bolzano : public ::testing::TestWithParam<BolzanoCase> {};

TEST_P(Bolzano, WritesTheArgumentOrTheHypothesisThatFails)
{
    const BolzanoCase& c = GetParam();
    const BolzanoArgument arg = bolzano(c.text, readNumber(c.a), c.a, readNumber(c.b), c.b, readNumber(c.k), c.k);
    EXPECT_EQ(arg.holds, c.holds);
    ASSERT_FALSE(arg.lines.empty());
    EXPECT_EQ(arg.lines.front(), c.first);
    EXPECT_EQ(arg.lines.back(), c.last);
}

INSTANTIATE_TEST_SUITE_P(Piecewise, Bolzano, ::testing::Values(
    BolzanoCase{"hypotheses_met", "x^3+x", "1", "2", "3", true, "f é contínua em [1; 2] ✓",
                "Pelo Teorema de Bolzano, existe pelo menos um c ∈ ]1; 2[ tal que f(c) = 3 ✓"},
    BolzanoCase{"met_across_a_continuous_junction", "x^2 se x<1; 2x-1 se x>=1", "0", "2", "2", true, "f é contínua em [0; 2] ✓",
                "Pelo Teorema de Bolzano, existe pelo menos um c ∈ ]0; 2[ tal que f(c) = 2 ✓"},
    BolzanoCase{"discontinuity_inside", "x se x<1; x+2 se x>=1", "0", "2", "2", false,
                "A hipótese de continuidade falha: f não é contínua em x = 1: lim x→1⁻ f(x) = 1 e f(1) = 3 ✓",
                "Não se pode aplicar o Teorema de Bolzano em [0; 2]."},
    BolzanoCase{"point_outside_the_domain", "1/x", "-1", "1", "0.5", false,
                "A hipótese de continuidade não foi provada: não foi possível provar que f é contínua em [-1; 1] ?",
                "Não se pode aplicar o Teorema de Bolzano em [-1; 1]."},
    // A corner is no break of continuity, inside the interval or at its end.
    BolzanoCase{"corner_inside", "abs(x-2)-3", "1", "6", "0", true, "f é contínua em [1; 6] ✓",
                "Pelo Teorema de Bolzano, existe pelo menos um c ∈ ]1; 6[ tal que f(c) = 0 ✓"},
    BolzanoCase{"corner_at_an_end", "abs(x-2)-3", "0", "2", "-2", true, "f é contínua em [0; 2] ✓",
                "Pelo Teorema de Bolzano, existe pelo menos um c ∈ ]0; 2[ tal que f(c) = -2 ✓"},
    BolzanoCase{"k_outside", "x^3+x", "1", "2", "20", false, "f é contínua em [1; 2] ✓",
                "Não se pode aplicar o Teorema de Bolzano em [1; 2]."}),
    [](const ::testing::TestParamInfo<BolzanoCase>& info) { return std::string(info.param.name); });

TEST(Piecewise, LimitsAtAPointFromEachSide)
{
    const Junction jump = junctionAt("x se x<1; x+2 se x>=1", readNumber("1"), "1", 6);
    EXPECT_EQ(limitSentence(jump, -1), "lim x→1⁻ f(x) = 1 ✓");
    EXPECT_EQ(limitSentence(jump, 1), "lim x→1⁺ f(x) = 3 ✓");
    EXPECT_EQ(limitSentence(jump, 0), "não existe lim x→1 f(x): lim x→1⁻ f(x) = 1 e lim x→1⁺ f(x) = 3 ✓");
    const Junction hole = junctionAt("sen(x)/x", readNumber("0"), "0", 6);
    EXPECT_EQ(limitSentence(hole, 0), "lim x→0 f(x) = 1 ✓");
    EXPECT_EQ(continuitySentence(hole), "f não está definida em x = 0: 0 não pertence ao domínio ✓");
    // Estimated infinite limits that grow slowly beside the point: "-∞", not the last value seen.
    const Junction slow = junctionAt("ln(x)/x", readNumber("0"), "0", 8);
    EXPECT_EQ(limitSentence(slow, 1), "lim x→0⁺ f(x) ≈ -∞ (estimativa)");
    const Junction root = junctionAt("1/sqr(x)", readNumber("0"), "0", 8);
    EXPECT_EQ(limitSentence(root, 1), "lim x→0⁺ f(x) ≈ +∞ (estimativa)");
    const Junction smooth = junctionAt("x^2", readNumber("3"), "3", 6);
    EXPECT_EQ(continuitySentence(smooth), "f é contínua em x = 3 ✓");
}

} // namespace
} // namespace zelvora::calculus
