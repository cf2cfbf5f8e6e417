/*
 * Checks the study of a function on its whole domain, from -∞ to +∞. rationalRootBound must bound
 * every root of f, f' and f'' of a rational expression. runCommandLine, given --xmin -inf --xmax
 * +inf, must print expected fragments in text or JSON, or refuse with status 2. tailSigns must
 * claim only signs that balls evaluated far out do not contradict. cas::Client is driven both by
 * helpers that fail and by the algebra at ZELVORA_CAS_PATH, which builds the exam's variation
 * table.
 */
#include "calculus/commandline.h"
#include "calculus/exactforms.h"
#include "calculus/expression.h"
#include "calculus/format.h"
#include "calculus/function.h"
#include "calculus/tailsign.h"
#include "calculus/wholedomain.h"
#include "cas/client.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zelvora::calculus {
namespace {

TEST(WholeDomain, BoundsTheRootsOfRationalFunctionsOnly)
{
    // For x^3 - 6x^2 + 9x - 2 = (x - 2)(x^2 - 4x + 1), the roots are 2 and 2 ± √3, f' has roots 1
    // and 3, and f'' has root 2, so the farthest is 2 + √3 ≈ 3.73; for x^4 - 100x the farthest is
    // 100^(1/3) ≈ 4.64.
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
        // A negative entry means no bound may be returned: the expression is not rational in x
        // alone, as with sen, a fractional power, abs or a second variable.
        if (r.beyondEveryRoot < 0) {
            EXPECT_FALSE(bound) << r.expression;
            continue;
        }
        ASSERT_TRUE(bound) << r.expression;
        // Only a lower limit is checked, so any bound at or beyond the farthest root passes.
        EXPECT_GE(*bound, r.beyondEveryRoot) << r.expression;
    }
}

TEST(WholeDomain, StudiesTheLineFromTheCommandLine)
{
    // Each line is searched as a substring, in standard output when status is 0 and in the error
    // stream otherwise; fragments ending in a newline must also end an output line.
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
        // Beyond a window past every zero of f, f' and f'' and every end of the domain the
        // algebra knows of, the tails are its word, unless interval arithmetic proves them.
        {{"zelvora", "--estudo", "ln(x)", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"Domínio na janela: ]0; +∞[\n", "  ]0; 1[  negativo\n", "  ]1; +∞[  positivo\n", "quando x tende para 0 pela direita, f tende para -∞",
          "quando x tende para +∞, f tende para +∞  (cálculo simbólico)"}},
        {{"zelvora", "--estudo", "x*exp(-x)", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"Domínio na janela: ]-∞; +∞[\n", "  x = 0  (provado)", "  ]-∞; 0[  negativo\n", "  ]-∞; 1]  crescente\n",
          "  [1; +∞[  decrescente  (cálculo simbólico)", "máximo relativo (1; 1/e ≈ 0,37)  (provado)",
          "  (2; 2/e^2 ≈ 0,27)  (provado)", "quando x tende para -∞, f tende para -∞  (cálculo simbólico)",
          "quando x tende para +∞, f tende para 0  (cálculo simbólico)"}},
        {{"zelvora", "--estudo", "x^2*ln(x)", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"Domínio na janela: ]0; +∞[", "  ]0; 1[  negativo\n", "mínimo relativo (e^(-1/2) ≈ 0,61; -1/(2e) ≈ -0,18)  (provado)",
          "  ]0; e^(-1/2) ≈ 0,61]  decrescente\n", "(e^(-3/2) ≈ 0,22; -3/(2e^3) ≈ -0,07)  (provado)",
          "quando x tende para +∞, f tende para +∞  (cálculo simbólico)"}},
        {{"zelvora", "--estudo", "ln(x)/x", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"máximo relativo (e ≈ 2,72; 1/e ≈ 0,37)  (provado)", "(e^(3/2) ≈ 4,48; 3/(2e^(3/2)) ≈ 0,33)  (provado)",
          "  [e ≈ 2,72; +∞[  decrescente  (cálculo simbólico)", "quando x tende para 0 pela direita, f tende para -∞",
          "quando x tende para +∞, f tende para 0  (cálculo simbólico)"}},
        {{"zelvora", "--estudo", "exp(x)/x", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"Domínio na janela: ]-∞; 0[ ∪ ]0; +∞[", "Zeros de f: nenhum", "  ]-∞; 0[  decrescente\n",
          "  ]0; +∞[  concavidade voltada para cima  (cálculo simbólico)",
          "  ]0; 1]  decrescente\n", "mínimo relativo (1; e ≈ 2,72)  (provado)",
          "quando x tende para 0 pela esquerda, f tende para -∞", "quando x tende para 0 pela direita, f tende para +∞",
          "quando x tende para -∞, f tende para 0  (cálculo simbólico)"}},
        {{"zelvora", "--estudo", "exp(2x)-3exp(x)+2", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"  x = 0  (provado)", "  x = ln 2 ≈ 0,69  (provado)", "  ]0; ln 2 ≈ 0,69[  negativo\n",
          "mínimo relativo (ln(3/2) ≈ 0,41; -1/4 ≈ -0,25)  (provado)", "(ln(3/4) ≈ -0,29; 5/16 ≈ 0,31)  (provado)",
          "quando x tende para -∞, f tende para 2  (cálculo simbólico)"}},
        {{"zelvora", "--estudo", "(x^2+1)*exp(-x)", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"Zeros de f: nenhum", "  ]-∞; +∞[  positivo\n", "  (1; 2/e ≈ 0,74)  (provado)",
          "  (3; 10/e^3 ≈ 0,50)  (provado)", "quando x tende para +∞, f tende para 0  (cálculo simbólico)"}},
        // A bounded domain is inside the window: all of it proved, and no limit at infinity.
        {{"zelvora", "--estudo", "sqr(4-x^2)", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"Domínio na janela: [-2; 2]\n", "  x = -2  (provado)", "  ]-2; 0]  crescente\n", "máximo relativo (0; 2)  (provado)",
          "  ]-2; 2[  concavidade voltada para baixo\n"}},
        {{"zelvora", "--estudo", "ln(x^2-1)", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"Domínio na janela: ]-∞; -1[ ∪ ]1; +∞[", "  x = -√2 ≈ -1,41  (provado)", "  ]-√2 ≈ -1,41; -1[  negativo\n",
          "  ]-∞; -1[  decrescente\n", "  ]1; +∞[  crescente\n", "  ]1; +∞[  concavidade voltada para baixo  (cálculo simbólico)",
          "quando x tende para -1 pela esquerda, f tende para -∞", "quando x tende para 1 pela direita, f tende para -∞",
          "quando x tende para +∞, f tende para +∞  (cálculo simbólico)"}},
        {{"zelvora", "--estudo", "x+4/x", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"  ]-∞; -2]  crescente\n", "máximo relativo (-2; -4)  (provado)", "mínimo relativo (2; 4)  (provado)",
          "y = x", "quando x tende para 0 pela direita, f tende para +∞"}},
        // A corner of abs is an end like those of the domain: the window reaches past it.
        {{"zelvora", "--estudo", "exp(-abs(x-15))", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"  ]-∞; 15]  crescente\n", "  [15; +∞[  decrescente\n",
          "máximo relativo (15; 1)  (provado)"}},
        // A periodic function: one period, and the period, with the algebra's standing.
        {{"zelvora", "--estudo", "2sen(x)+sen(2x)", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"na janela [0; ≈ 6,28]", "f é periódica de período 2π ≈ 6,28  (cálculo simbólico)",
          "máximo relativo (π/3 ≈ 1,05; 3√3/2 ≈ 2,60)  (provado)", "mínimo relativo (5π/3 ≈ 5,24; -3√3/2 ≈ -2,60)  (provado)"}},
        {{"zelvora", "--formato", "json", "--estudo", "2sen(x)+sen(2x)", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"\"periodo\":{\"valor\":6.2831853071795862,\"exato\":{\"texto\":\"2π\",\"latex\":\"2\\\\pi\",\"expr\":\"2*pi\",\"estado\":\"calculo simbolico\"}"}},
        {{"zelvora", "--formato", "json", "--estudo", "x*exp(-x)", "--xmin", "-inf", "--xmax", "+inf"}, 0,
         {"\"janela\":[\"-inf\",\"+inf\"]", "\"provado_em\":[-12,12]",
          "\"dominio\":[{\"de\":\"-inf\",\"ate\":\"+inf\",\"fechado_de\":false,\"fechado_ate\":false}]"}},
        // What the algebra cannot speak for is refused, with what to do instead: x + sen(x) has
        // zeros of f' without end, abs its derivative the algebra cannot solve.
        {{"zelvora", "--estudo", "x+sen(x)", "--xmin", "-inf", "--xmax", "+inf"}, 2,
         {"O estudo em todo o domínio não se fez para esta função", "Indique a janela com --xmin e --xmax."}},
        {{"zelvora", "--estudo", "int(x)", "--xmin", "-inf", "--xmax", "+inf"}, 2,
         {"O estudo em todo o domínio não se fez para esta função"}},
        {{"zelvora", "--estudo", "x^2", "--xmin", "-inf"}, 2, {"pede --xmin -inf e --xmax +inf, os dois"}},
    };
    for (const Row& r : rows) {
        std::ostringstream out;
        std::ostringstream err;
        // argv is the row's vector of C strings, passed as its size and data.
        const auto status = runCommandLine(static_cast<int>(r.args.size()), r.args.data(), out, err);
        // Every row must yield a status; an empty result fails at once.
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, r.status) << err.str();
        const std::string said = r.status == 0 ? out.str() : err.str();
        for (const char* line : r.lines)
            EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
    }
}

// The signs interval arithmetic proves on an unbounded side. A sign written +/- must be proved
// and is the true one; one written p/n is the true one, which the arithmetic may not reach (a
// naive sum of e^(-x) and -x·e^(-x) at +∞); each proved sign is looked at with balls out to
// ten thousand times the side's end.
TEST(WholeDomain, TheTailsProveOnlyTrueSigns)
{
    struct Row {
        const char* expression;
        // a is the side's end and outward its direction, +1 toward +∞ and -1 toward -∞.
        double a;
        int outward;
        bool defined;
        const char* signs; // of f, f', f''
    } rows[] = {
        {"x*exp(-x)", 12, 1, true, "+np"},
        {"x*exp(-x)", -12, -1, true, "-+-"},
        {"ln(x)", 12, 1, true, "++-"},
        {"ln(x)", -12, -1, false, ""},
        {"sqr(x)", 12, 1, true, "++-"},
        {"x^0.5", 12, 1, true, "+pn"},
        {"exp(x)/x", -12, -1, true, "---"},
        {"exp(x)/x", 12, 1, true, "+pp"},
        {"(x^2+1)*exp(-x)", -12, -1, true, "+np"},
        {"2^x", 12, 1, true, "+++"},
        {"x^2*ln(x)", 12, 1, true, "++p"},
        // The language refuses a divisor below a millionth: e^(-x) is one past x ≈ 13,8.
        {"1/exp(-x)", 12, 1, false, ""},
        {"sen(x)", 12, 1, false, ""},
    };
    for (const Row& r : rows) {
        // t.of holds an optional sign for f, f' and f'', and defined says whether the side could
        // be studied at all.
        const TailSigns t = tailSigns(r.expression, r.a, r.outward);
        ASSERT_EQ(t.defined, r.defined) << r.expression << " " << r.a;
        if (!r.defined)
            continue;
        const std::unique_ptr<Function> f = compileExpression(r.expression);
        for (int k = 0; k < 3; ++k) {
            const char c = r.signs[k];
            const Sign truth = c == '+' || c == 'p' ? Sign::Positive : Sign::Negative;
            // A sign written + or - must be present; one written p or n may be absent.
            if (c == '+' || c == '-') {
                EXPECT_TRUE(t.of[k]) << r.expression << " " << r.a << " order " << k;
            }
            // An absent sign is not spot-checked.
            if (!t.of[k])
                continue;
            EXPECT_EQ(*t.of[k], truth) << r.expression << " " << r.a << " order " << k;
            // a·m keeps the sign of a, so for a = -12 the balls go out to -120000 on the same
            // side.
            for (const double m : {1.0, 1.5, 3.0, 10.0, 100.0, 1e4}) {
                // variable seeds x with derivative 1, so the jet's v, d1 and d2 are f, f' and f''
                // at that ball.
                const Jet<Ball> j = f->jet(Jet<Ball>::variable(Ball(r.a * m)));
                const Ball& b = k == 0 ? j.v : k == 1 ? j.d1 : j.d2;
                // Only a ball wholly of the opposite sign fails; one straddling 0 passes, so this
                // catches a false proved sign, not an imprecise one.
                EXPECT_FALSE(truth == Sign::Positive ? b.negative() : b.positive()) << r.expression << " at " << r.a * m << " order " << k;
            }
        }
    }
}

// An algebra that hangs, dies or is not there leaves a refusal that says so, never a freeze.
TEST(WholeDomain, AnAlgebraWithNoAnswerLeavesAMessage)
{
    const struct {
        const char* helper;
        const char* message;
    } rows[] = {
        {STAND_INS "/hangs", WholeDomainLate},
        {STAND_INS "/crashes", WholeDomainLate},
        {STAND_INS "/babbles", WholeDomainLate},
        {STAND_INS "/absent", WholeDomainNoAlgebra},
    };
    for (const auto& r : rows) {
        // Each row gets a client on a different helper under STAND_INS, and the study gets a
        // budget of 300 ms.
        cas::Client client(r.helper);
        StudyOptions options;
        options.budget = std::chrono::milliseconds(300);
        try {
            // The study must throw StudyRefused; any return counts as a failure for that helper.
            studyWholeDomain("x*exp(-x)", false, options, &client);
            ADD_FAILURE() << r.helper;
        } catch (const StudyRefused& refused) {
            // The helpers named hangs, crashes and babbles all give WholeDomainLate; only absent
            // gives WholeDomainNoAlgebra.
            EXPECT_EQ(refused.message, r.message) << r.helper;
        }
    }
}

// The exam's variation table from -∞ to +∞, its ends the algebra's limits with their own mark.
TEST(WholeDomain, TheVariationTableRunsFromMinusToPlusInfinity)
{
    struct Row {
        const char* expression;
        // For x^3 - 6x^2 + 9x - 2, f(1) = 1 - 6 + 9 - 2 = 2 and f(3) = 27 - 54 + 27 - 2 = -2,
        // which are the cells between the arrows.
        const char* f; // the row of f, cells joined by " | "
    } rows[] = {
        {"x^3-6x^2+9x-2", "-∞ ≐ | ↗ | 2 | ↘ | -2 | ↗ | +∞ ≐"},
        {"(2x+1)/(x-3)", "2 ≐ | ↘ | -∞ ‖ +∞ ? | ↘ | 2 ≐"},
        {"x*exp(-x)", "-∞ ≐ | ↗ | 1/e ≈ 0,37 | ↘ ≐ | 0 ≐"},
        {"x^2*ln(x)", "‖ 0 ≈ 0,00 ? | ↘ | -1/(2e) ≈ -0,18 | ↗ | +∞ ≐"},
        {"exp(2x)-3exp(x)+2", "2 ≐ | ↘ ≐ | -1/4 ≈ -0,25 | ↗ ≐ | +∞ ≐"},
        {"ln(x^2-1)", "+∞ ≐ | ↘ | -∞ ‖ ? | ‖ | ‖ -∞ ? | ↗ | +∞ ≐"},
    };
    for (const Row& r : rows) {
        // A new client on the algebra at ZELVORA_CAS_PATH for each row, with the default study
        // options.
        cas::Client client(ZELVORA_CAS_PATH);
        FunctionStudy study = studyWholeDomain(r.expression, false, {}, &client);
        study.expression = r.expression;
        // The order is study, exact forms with a 60 s budget, statements with those forms
        // attached, then the exam tables built from the statements.
        const ExactStudy exact = findExactForms(study, client, ExactOptions{std::chrono::milliseconds(60000)});
        StudyStatements statements = statementsOf(study);
        attachExactForms(statements, study, exact);
        const ExamTable variation = examTables(statements).variation;
        // Row 1 is the row of f compared below.
        ASSERT_EQ(variation.rows.size(), 2u);
        std::string f;
        // Cells are joined with " | " and no leading separator, each rendered by cellText.
        for (const ExamCell& c : variation.rows[1].cells)
            f += (f.empty() ? "" : " | ") + cellText(c);
        EXPECT_EQ(f, r.f) << r.expression;
    }
}

} // namespace
} // namespace zelvora::calculus
