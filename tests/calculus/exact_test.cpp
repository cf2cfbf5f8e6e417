#include "calculus/exactforms.h"
#include "calculus/exactvalue.h"
#include "calculus/format.h"
#include "calculus/expression.h"
#include "calculus/function.h"
#include "calculus/study.h"
#include "calculus/wholedomain.h"
#include "cas/client.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace zelvora::calculus {
namespace {

// Every study of this program, the command line's included, asks the helper of this build.
const bool helperNamed = setenv("ZELVORA_CAS", ZELVORA_CAS_PATH, 1) == 0;

struct Window {
    const char* expression;
    double xmin;
    double xmax;
};

constexpr double TwoPi = 6.28318530717958; // "2pi" in the language

/// Studies f and seeks its exact forms with a helper of its own.
struct Studied {
    FunctionStudy study;
    ExactStudy exact;
};

Studied studied(const Window& w, const char* helper = ZELVORA_CAS_PATH)
{
    Studied s;
    s.study = studyFunction(w.expression, w.xmin, w.xmax, false);
    cas::Client client(helper);
    // A generous budget: these tests check what is found, not how fast (bench/ does that).
    s.exact = findExactForms(s.study, client, ExactOptions{std::chrono::milliseconds(60000)});
    settleByExactForms(s.study, s.exact);
    return s;
}

std::string textOf(const std::optional<ExactForm>& f) { return f ? f->text : "(nada)"; }

/// What a row names: the exact form of a zero, an extremum's abscissa or ordinate, an
/// inflection point's, an asymptote's equation, or the limit at the row's point.
std::vector<std::string> named(const Studied& s, const std::string& what)
{
    std::vector<std::string> r;
    if (what == "zeros")
        for (const auto& z : s.exact.zeros)
            r.push_back(textOf(z));
    for (const auto& e : s.exact.extrema) {
        if (what == "extremos x")
            r.push_back(textOf(e.x));
        if (what == "extremos y")
            r.push_back(textOf(e.y));
    }
    for (const auto& p : s.exact.inflections) {
        if (what == "inflexoes") {
            std::string point = "("; // appended: GCC 12 warns falsely about "(" + a temporary
            point += textOf(p.x) + "; " + textOf(p.y) + ")";
            r.push_back(point);
        }
    }
    if (what == "assintotas")
        for (const auto& a : s.exact.asymptotes)
            r.push_back(textOf(a));
    if (what == "limites")
        for (const ExactLimit& l : s.exact.limits) {
            const std::string at = l.where == ExactLimit::Where::Point ? std::to_string(static_cast<int>(l.at)) + (l.fromLeft ? "-" : "+")
                : l.where == ExactLimit::Where::PlusInfinity ? "+inf" : "-inf";
            const std::string value = l.value == ExactLimit::Value::PlusInfinity ? "+inf"
                : l.value == ExactLimit::Value::MinusInfinity ? "-inf" : textOf(l.form);
            r.push_back(at + ": " + value);
        }
    return r;
}

TEST(ExactForms, GiveTheExamsAnswers)
{
    struct Row {
        Window w;
        const char* what;
        std::vector<std::string> expected;
    } rows[] = {
        {{"x^3-6x^2+9x-2", -12, 12}, "zeros", {"2 - √3", "2", "2 + √3"}},
        {{"x^3-6x^2+9x-2", -12, 12}, "extremos y", {"2", "-2"}},
        {{"exp(2x)-3exp(x)+2", -12, 12}, "zeros", {"0", "ln 2"}},
        {{"exp(2x)-3exp(x)+2", -12, 12}, "extremos x", {"ln(3/2)"}},
        {{"exp(2x)-3exp(x)+2", -12, 12}, "extremos y", {"-1/4"}},
        {{"x^2ln(x)", -12, 12}, "extremos x", {"e^(-1/2)"}},
        {{"x^2ln(x)", -12, 12}, "extremos y", {"-1/(2e)"}},
        {{"x^2ln(x)", -12, 12}, "limites", {"0+: 0", "+inf: +inf"}},
        {{"2sen(x)+sen(2x)", 0, TwoPi}, "extremos x", {"π/3", "π", "5π/3"}},
        {{"2sen(x)+sen(2x)", 0, TwoPi}, "extremos y", {"3√3/2", "0", "-3√3/2"}},
        {{"(2x+1)/(x-3)", -12, 12}, "assintotas", {"x = 3", "x = 3", "y = 2", "y = 2"}},
        {{"(2x+1)/(x-3)", -12, 12}, "limites", {"3-: -inf", "3+: +inf", "-inf: 2", "+inf: 2"}},
        {{"x+4/x", -12, 12}, "assintotas", {"x = 0", "x = 0", "y = x", "y = x"}},
        {{"2x+1+1/(x-1)", -12, 12}, "assintotas", {"x = 1", "x = 1", "y = 2x + 1", "y = 2x + 1"}},
        {{"(exp(x)-1)/x", -12, 12}, "limites", {"0-: 1", "0+: 1", "-inf: 0", "+inf: +inf"}},
        {{"x*exp(-x)", -12, 12}, "extremos y", {"1/e"}},
        {{"ln(x)/x", -12, 12}, "extremos x", {"e"}},
        {{"ln(x)/x", -12, 12}, "inflexoes", {"(e^(3/2); 3/(2e^(3/2)))"}},
    };
    ASSERT_TRUE(helperNamed);
    for (const Row& r : rows) {
        const Studied s = studied(r.w);
        EXPECT_TRUE(s.exact.complete) << r.w.expression;
        EXPECT_EQ(named(s, r.what), r.expected) << r.w.expression << ", " << r.what;
    }
}

TEST(ExactForms, AreProvedOnlyWhereTheStudyProvesThePoint)
{
    const Studied s = studied({"2sen(x)+sen(2x)", 0, TwoPi});
    for (std::size_t i = 0; i < s.study.extrema.size(); ++i) {
        if (s.study.extrema[i].standing != Standing::Proved) {
            EXPECT_FALSE(s.exact.extrema[i].x) << s.study.extrema[i].x;
        }
    }
    for (const auto& e : s.exact.extrema) {
        if (e.x) {
            EXPECT_TRUE(e.x->proved && e.y && e.y->proved);
        }
    }
    for (const ExactLimit& l : s.exact.limits)
        EXPECT_FALSE(l.form && l.form->proved);
    const Studied r = studied({"(2x+1)/(x-3)", -12, 12});
    for (const auto& a : r.exact.asymptotes)
        EXPECT_TRUE(a && !a->proved); // the algebra's word alone
}

// A zero of f' where f'' is 0 too and f' keeps its sign: the balls alone cannot prove it at a
// point that is no double; the exact form confirmed by the algebra, with f''' of one sign over
// its enclosure, can. The monotony is then one interval across it, and the point is proved no
// extremum. So for a zero of f where f' and f'' are 0 too (π for 2sen(x)+sen(2x)).
TEST(ExactForms, ProveZerosOfHigherMultiplicity)
{
    struct Row {
        Window w; // xmin -inf: the whole line
        std::vector<std::string> lines; // as the study's text writes them
    } rows[] = {
        {{"2sen(x)+sen(2x)", 0, TwoPi},
         {"Zeros de f:\n  x = 0  (provado)\n  x = π ≈ 3,14  (provado)", "  ]π ≈ 3,14; ≈ 6,28[  negativo",
          "Zeros de f':\n  x = π/3 ≈ 1,05  (provado)\n  x = π ≈ 3,14  (provado)", "  [π/3 ≈ 1,05; 5π/3 ≈ 5,24]  decrescente",
          "  ponto estacionário (nem máximo nem mínimo) (π ≈ 3,14; 0)  (provado)"}},
        // Past the window the algebra chose, the joined interval stands on the algebra's word.
        {{"(x^2+1)*exp(-x)", -HUGE_VAL, HUGE_VAL},
         {"  x = 1  (provado)", "  ]-∞; +∞[  decrescente  (cálculo simbólico)",
          "  ponto estacionário (nem máximo nem mínimo) (1; 2/e ≈ 0,74)  (provado)"}},
        {{"(3x-1)^3", 0, 1}, {"Zeros de f:\n  x = 1/3 ≈ 0,33  (provado)", "  ]1/3 ≈ 0,33; 1[  positivo", "  [0; 1]  crescente"}},
    };
    ASSERT_TRUE(helperNamed);
    for (const Row& r : rows) {
        Studied s;
        cas::Client client;
        s.study = std::isinf(r.w.xmin) ? studyWholeDomain(r.w.expression, false, {}, &client)
                                       : studyFunction(r.w.expression, r.w.xmin, r.w.xmax, false);
        s.study.expression = r.w.expression;
        s.exact = findExactForms(s.study, client, ExactOptions{std::chrono::milliseconds(60000)});
        EXPECT_TRUE(s.exact.complete) << r.w.expression;
        settleByExactForms(s.study, s.exact);
        const std::string text = studyText(s.study, &s.exact);
        for (const std::string& line : r.lines)
            EXPECT_NE(text.find(line + "\n"), std::string::npos) << r.w.expression << ": " << line << "\n" << text;
    }
}

/// The form's value at 180 bits, as a ball.
Ball valueOf(const ExactForm& f)
{
    Ball b;
    EXPECT_TRUE(encloseExact(cas::parseExpr(f.expr), b.raw())) << f.expr;
    return b;
}

// Every exact form shown agrees at 50 digits with the proved enclosure of its point, and with f
// evaluated at it: a zero's f (or f', f'') contains 0 there, an ordinate overlaps f there.
TEST(ExactForms, AgreeAt50DigitsWithTheirEnclosures)
{
    const Window corpus[] = {
        {"x^3-6x^2+9x-2", -12, 12}, {"exp(2x)-3exp(x)+2", -12, 12}, {"x^2ln(x)", -12, 12},
        {"2sen(x)+sen(2x)", 0, TwoPi}, {"(2x+1)/(x-3)", -12, 12}, {"x+4/x", -12, 12},
        {"x*exp(-x)", -12, 12}, {"ln(x)/x", -12, 12}, {"x^4-2x^2", -12, 12}, {"(x^2-1)/(x^2+1)", -12, 12},
        {"cos(2x)+sen(x)", 0, TwoPi}, {"x^2exp(x)", -12, 12}, {"ln(x^2+1)", -12, 12}, {"x/(x^2+1)", -12, 12},
        {"exp(-x^2)", -3, 3}, {"sqr(x^2+1)-x", -12, 12}, {"x^3-3x", -12, 12}, {"tg(x)-2x", -1.5, 1.5},
    };
    const Ball::Precision bits(ExactCheckPrecision);
    std::size_t checked = 0;
    for (const Window& w : corpus) {
        const Studied s = studied(w);
        const std::unique_ptr<Function> f = compileExpression(w.expression);
        const auto at = [&](const ExactForm& x) { return f->jet(Jet<Ball>::variable(valueOf(x))); };
        const auto check = [&](const std::optional<ExactForm>& x, const std::optional<ExactForm>& y, double from, double to, int order) {
            if (!x)
                return;
            ++checked;
            const Ball v = valueOf(*x);
            EXPECT_TRUE(arb_contains(Ball::interval(from, to).raw(), v.raw())) << w.expression << ": " << x->text;
            EXPECT_GE(arb_rel_accuracy_bits(v.raw()), 166) << x->expr; // 50 digits
            const Jet<Ball> j = at(*x);
            const Ball& d = order == 0 ? j.v : order == 1 ? j.d1 : j.d2;
            EXPECT_TRUE(d.containsZero()) << w.expression << ": f^(" << order << ") at " << x->text << " is " << d.text();
            if (y) {
                EXPECT_TRUE(arb_overlaps(j.v.raw(), valueOf(*y).raw())) << w.expression << ": f(" << x->text << ") is not " << y->text;
            }
        };
        for (std::size_t i = 0; i < s.exact.zeros.size(); ++i)
            check(s.exact.zeros[i], std::nullopt, s.study.zeros[i].from, s.study.zeros[i].to, 0);
        for (std::size_t i = 0; i < s.exact.extrema.size(); ++i)
            check(s.exact.extrema[i].x, s.exact.extrema[i].y, s.study.extrema[i].from, s.study.extrema[i].to, 1);
        for (std::size_t i = 0; i < s.exact.inflections.size(); ++i)
            check(s.exact.inflections[i].x, s.exact.inflections[i].y, s.study.inflections[i].from, s.study.inflections[i].to, 2);
    }
    EXPECT_GT(checked, 20u);
}

TEST(ExactForms, MissingWhenTheHelperFailsWhileTheDecimalsStay)
{
    const Window w{"exp(2x)-3exp(x)+2", -12, 12};
    const Studied good = studied(w);
    for (const char* helper : {STAND_INS "/crashes", STAND_INS "/hangs", STAND_INS "/absent"}) {
        Studied s;
        s.study = studyFunction(w.expression, w.xmin, w.xmax, false);
        cas::Client client(helper);
        s.exact = findExactForms(s.study, client, ExactOptions{std::chrono::milliseconds(300)});
        EXPECT_FALSE(s.exact.complete) << helper;
        for (const auto& z : s.exact.zeros)
            EXPECT_FALSE(z) << helper;
        EXPECT_EQ(s.study.zeros.size(), good.study.zeros.size());
    }
    // A helper killed in the middle of the search: the search says so, and the next works.
    cas::Client client(ZELVORA_CAS_PATH);
    FunctionStudy study = studyFunction(w.expression, w.xmin, w.xmax, false);
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(findExactForms(study, client, ExactOptions{std::chrono::milliseconds(60000), &cancel}).complete);
    const ExactStudy again = findExactForms(study, client, ExactOptions{std::chrono::milliseconds(60000)});
    EXPECT_TRUE(again.complete);
    ASSERT_EQ(again.zeros.size(), 2u);
    EXPECT_EQ(textOf(again.zeros[1]), "ln 2");
}

// At a junction the numbers the ball arithmetic proves without giving them exactly (1/3 is no
// double) get their forms from each branch at the bound, kept only inside the proved enclosure;
// the ones it gives exactly are fractions without the algebra.
TEST(ExactForms, AtTheJunctionsOfAFunctionByBranches)
{
    struct Row {
        const char* text;
        std::vector<std::string> lines; // as the study's text writes them
    } rows[] = {
        {"(exp(x)-1)/(3x) se x<0; x/2+1/3 se x>=0",
         {"  f(0) = 1/3 ≈ 0,33; lim x→0⁻ f(x) = 1/3 ≈ 0,33; lim x→0⁺ f(x) = 1/3 ≈ 0,33 ✓",
          // The limit of the 0/0 quotient is the algebra's: continuity rests on its word.
          "  f é contínua em x = 0 (cálculo simbólico) ≐"}},
        {"(exp(x)-1)/(3x) se x<0; ln(x+1/3)+1 se x>=0",
         {"  f não é contínua em x = 0: lim x→0⁻ f(x) = 1/3 ≈ 0,33 e f(0) = 1 - ln 3 ≈ -0,10 ✓"}},
        {"(exp(x)-1)/(2x) se x<0; x+1/2 se x>=0",
         {"  f(0) = 1/2; lim x→0⁻ f(x) = 1/2; lim x→0⁺ f(x) = 1/2 ✓", "  f é contínua em x = 0 ✓",
          "  f não é derivável em x = 0: f'(0⁻) = 1/4 e f'(0⁺) = 1 ✓"}},
        {"x^2 se x<1; 2x/3+1/3 se x>=1",
         {"  f é contínua em x = 1 ✓", "  f não é derivável em x = 1: f'(1⁻) = 2 e f'(1⁺) = 2/3 ≈ 0,67 ✓"}},
        // Bounds that are number expressions: a ball, not a double. Continuity is proved where
        // each side's branch takes f(c) exactly at the bound, and said unproved otherwise.
        {"x^2 se x<sqr(2); 2 se x>=sqr(2)",
         {"  f é contínua em x = sqr(2) ✓", "  f não é derivável em x = sqr(2): f'(sqr(2)⁻) = 2√2 ≈ 2,83 e f'(sqr(2)⁺) = 0 ✓"}},
        {"2x se x<pi/2; x+pi/2 se x>=pi/2",
         {"  f é contínua em x = pi/2 ✓", "  f não é derivável em x = pi/2: f'(pi/2⁻) = 2 e f'(pi/2⁺) = 1 ✓"}},
        {"x^3 se -1<=x<=sqr(3); 3x se x>sqr(3)",
         {"  f é contínua em x = sqr(3) ✓", "  f não é derivável em x = sqr(3): f'(sqr(3)⁻) = 9 e f'(sqr(3)⁺) = 3 ✓"}},
        {"x^2 se x<=sqr(3); 2*sqr(3)*x-3 se x>sqr(3)",
         {"  f é contínua em x = sqr(3) ✓", "  f é derivável em x = sqr(3): f'(sqr(3)) = 2√3 ≈ 3,46 ✓"}},
        {"sen(x) se x<pi/2; 1 se x>=pi/2",
         {"  não foi possível provar que f é contínua em x = pi/2: lim x→pi/2⁻ f(x) ≈ 1,00 e f(pi/2) = 1 coincidem até à "
          "precisão do cálculo, sem prova de que são iguais (pi é o decimal 3,14159265358979) ?"}},
    };
    ASSERT_TRUE(helperNamed);
    for (const Row& r : rows) {
        const Studied s = studied({r.text, -3, 3});
        EXPECT_TRUE(s.exact.complete) << r.text;
        const std::string text = studyText(s.study, &s.exact);
        for (const std::string& line : r.lines)
            EXPECT_NE(text.find(line + "\n"), std::string::npos) << r.text << ": " << line << "\n" << text;
    }
    // A proved form lies in its enclosure: x = 0 is no junction's value for x + 1/3.
    const Studied s = studied({"(exp(x)-1)/(3x) se x<0; x+1/3 se x>=0", -3, 3});
    ASSERT_EQ(s.exact.junctions.size(), 1u);
    ASSERT_TRUE(s.exact.junctions[0].derivativeLeft);
    EXPECT_EQ(s.exact.junctions[0].derivativeLeft->text, "1/6");
    EXPECT_TRUE(s.exact.junctions[0].derivativeLeft->proved);
    EXPECT_FALSE(s.exact.junctions[0].derivativeRight); // 1, exactly, needs no form
}

} // namespace
} // namespace zelvora::calculus
