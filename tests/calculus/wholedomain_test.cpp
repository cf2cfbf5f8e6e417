#include "calculus/commandline.h"
#include "calculus/wholedomain.h"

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
         {"na janela ]-∞; +∞[", "Domínio na janela: ]-∞; +∞[", "  ]-∞; ≈ 0,27[  negativo", "  ]-∞; 1]  crescente",
          "  [1; 3]  decrescente", "  [3; +∞[  crescente", "  x → −∞: −∞", "  x → +∞: +∞"}},
        {{"zelvora", "--estudo", "(2x+1)/(x-3)", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"Domínio na janela: ]-∞; 3[ ∪ ]3; +∞[", "  ]3; +∞[  decrescente", "  x → −∞: 2"}},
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

} // namespace
} // namespace zelvora::calculus
