#include "calculus/commandline.h"
#include "calculus/exactforms.h"
#include "calculus/format.h"
#include "calculus/wholedomain.h"
#include "cas/client.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zelvora::calculus {
namespace {

TEST(WholeDomain, BoundsTheRootsOfRationalFunctionsOnly)
{
    struct Row {
        const char* expression;
        double beyondEveryRoot; // a root of f, f' or f'' (numerator or denominator) farthest out; -1: no bound
    } rows[] = {
        {"x^3-6x^2+9x-2", 2 + 1.7320508075688772},
        {"(2x+1)/(x-3)", 3},
        {"x+4/x", 2},
        {"(x^2-1)/(x^2+1)", 1},
        {"x^4-100x", 4.64},
        {"7", 0},
        {"x/2^2", 0},
        {"sen(x)", -1},
        {"sqr(x)", -1},
        {"2^x", -1},
        {"x^0.5", -1},
        {"abs(x)", -1},
        {"x+y", -1},
    };
    for (const Row& r : rows) {
        const std::optional<double> bound = rationalRootBound(r.expression);
        if (r.beyondEveryRoot < 0) {
            EXPECT_FALSE(bound) << r.expression;
            continue;
        }
        ASSERT_TRUE(bound) << r.expression;
        EXPECT_GE(*bound, r.beyondEveryRoot) << r.expression;
    }
}

TEST(WholeDomain, StudiesTheLineFromTheCommandLine)
{
    struct Row {
        std::vector<const char*> args;
        int status;
        std::vector<const char*> lines;
    } rows[] = {
        {{"zelvora", "--estudo", "x^3-6x^2+9x-2", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"na janela ]-∞; +∞[", "Domínio na janela: ]-∞; +∞[", "  ]-∞; 2 - √3 ≈ 0,27[  negativo", "  ]-∞; 1]  crescente",
          "  [1; 3]  decrescente", "  [3; +∞[  crescente", "quando x tende para -∞, f tende para -∞  (cálculo simbólico)"}},
        {{"zelvora", "--estudo", "(2x+1)/(x-3)", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"Domínio na janela: ]-∞; 3[ ∪ ]3; +∞[", "  ]3; +∞[  decrescente", "quando x tende para -∞, f tende para 2  (cálculo simbólico)"}},
        {{"zelvora", "--formato", "json", "--estudo", "x^2-1", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"\"janela\":[\"-inf\",\"+inf\"]", "\"dominio\":[{\"de\":\"-inf\",\"ate\":\"+inf\",\"fechado_de\":false,\"fechado_ate\":false}]"}},
        {{"zelvora", "--estudo", "ln(x)", "--xmin", "-inf", "--xmax", "+inf"}, 2,
         {"só é possível, por agora, para funções polinomiais e racionais"}},
        {{"zelvora", "--estudo", "x^2", "--xmin", "-inf"}, 2, {"pede --xmin -inf e --xmax +inf, os dois"}},
    };
    for (const Row& r : rows) {
        std::ostringstream out;
        std::ostringstream err;
        const auto status = runCommandLine(static_cast<int>(r.args.size()), r.args.data(), out, err);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, r.status) << err.str();
        const std::string said = r.status == 0 ? out.str() : err.str();
        for (const char* line : r.lines)
            EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
    }
}

// The exam's variation table from -∞ to +∞, its ends the algebra's limits with their own mark.
TEST(WholeDomain, TheVariationTableRunsFromMinusToPlusInfinity)
{
    struct Row {
        const char* expression;
        const char* f; // the row of f, cells joined by " | "
    } rows[] = {
        {"x^3-6x^2+9x-2", "-∞ ≐ | ↗ | 2 | ↘ | -2 | ↗ | +∞ ≐"},
        {"(2x+1)/(x-3)", "2 ≐ | ↘ | -∞ ‖ +∞ ? | ↘ | 2 ≐"},
    };
    for (const Row& r : rows) {
        std::optional<FunctionStudy> study = studyWholeDomain(r.expression, false);
        ASSERT_TRUE(study) << r.expression;
        study->expression = r.expression;
        cas::Client client(ZELVORA_CAS_PATH);
        const ExactStudy exact = findExactForms(*study, client, ExactOptions{std::chrono::milliseconds(60000)});
        StudyStatements statements = statementsOf(*study);
        attachExactForms(statements, *study, exact);
        const ExamTable variation = examTables(statements).variation;
        ASSERT_EQ(variation.rows.size(), 2u);
        std::string f;
        for (const ExamCell& c : variation.rows[1].cells)
            f += (f.empty() ? "" : " | ") + cellText(c);
        EXPECT_EQ(f, r.f) << r.expression;
    }
}

} // namespace
} // namespace zelvora::calculus
