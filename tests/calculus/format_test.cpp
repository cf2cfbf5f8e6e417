// Numbers as the exam writes them, the JSON of a study, and the command line's answers to
// input it cannot study.
#include "calculus/commandline.h"
#include "calculus/format.h"
#include "calculus/study.h"
#include "tests/commalocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace zelvora::calculus;

namespace {

// Each row pairs a double with the text hundredths should give and the text approximately should
// give. Values that two decimals hold exactly keep their short form and get no mark: 0.25 gives
// "0,25". Values changed by rounding always show two decimals and get "≈ ": sqrt(3) = 1.7320…
// gives "1,73" and "≈ 1,73", and 1.999999 gives "2,00", not "2". A tiny negative rounds to "0,00"
// with no minus sign.
TEST(Format, NumbersToTheHundredths)
{
    // plain is the expected hundredths text, and marked is the expected approximately text for the
    // same x.
    struct Row {
        double x;
        const char* plain;
        const char* marked;
    } rows[] = {
        {2, "2", "2"},
        {-2, "-2", "-2"},
        {0.5, "0,5", "0,5"},
        {0.25, "0,25", "0,25"},
        {0.1, "0,1", "0,1"},                     // the double of 0.1 stands for 0.1
        {std::sqrt(3.0), "1,73", "≈ 1,73"},
        {-std::sqrt(3.0), "-1,73", "≈ -1,73"},
        {1.999999, "2,00", "≈ 2,00"},
        {-1e-13, "0,00", "≈ 0,00"},              // never "-0"
        {12.3456, "12,35", "≈ 12,35"},
        {-10.904, "-10,90", "≈ -10,90"},
    };
    for (const Row& r : rows) {
        // Streaming r.x makes a failure name the row that broke.
        EXPECT_EQ(hundredths(r.x), r.plain) << r.x;
        EXPECT_EQ(approximately(r.x), r.marked) << r.x;
    }
    // The two flags choose the bracket at each end: true closes it ("[" on the left, "]" on the
    // right), and false turns it outward. The ends are written by hundredths, not approximately,
    // so -sqrt(3) appears as "-1,73" with no mark.
    EXPECT_EQ(interval(-12, 12, true, true), "[-12; 12]");
    EXPECT_EQ(interval(0, 1.5, false, false), "]0; 1,5[");
    EXPECT_EQ(interval(-std::sqrt(3.0), 0, false, true), "]-1,73; 0]");
    // A semicolon separates the coordinates, because the comma is the decimal mark.
    EXPECT_EQ(point(-1, 2), "(-1; 2)");
}

// The windows run under the student's locale, whose decimal mark may be a comma: the numbers of
// the text, the decimals the core reads and the study's own writing must not follow it.
TEST(Format, TheProcessLocaleChangesNothing)
{
    // The strings are filled inside the block where the comma locale is in force, and they are
    // checked only after the block closes.
    std::string found, text, json, whole;
    {
        const zelvora::tests::CommaLocale comma;
        // A null name means no locale with a decimal comma could be set, so the test is skipped
        // rather than failed.
        if (!comma.name())
            GTEST_SKIP() << "no locale with a decimal comma is installed";
        found = comma.name();
        // The literal 2.25 is written with a point. The zeros ±1,5 in the text and 1.5 in the JSON
        // show it was read as two and a quarter, not cut at the point.
        const FunctionStudy s = studyFunction("x^2-2.25", -12, 12, false);
        text = studyText(s);
        json = studyJson(s);
        whole = hundredths(2);
    }
    EXPECT_NE(text.find("Domínio na janela: [-12; 12]"), std::string::npos) << found << "\n" << text;
    EXPECT_NE(text.find("x = -1,5  (provado)"), std::string::npos) << text;
    EXPECT_NE(text.find("x = 1,5  (provado)"), std::string::npos) << text;
    // The JSON keeps a point as its decimal mark whatever the process locale is.
    EXPECT_NE(json.find("\"x\":1.5,"), std::string::npos) << json;
    // hundredths of a whole number stays "2" under the comma locale, with no decimals added.
    EXPECT_EQ(whole, "2");
}

// For x^3-3x, f' = 3x²-3 vanishes at ±1, which gives the maximum (-1; 2) and the minimum (1; -2).
// f'' = 6x vanishes at 0, the inflexion (0; 0). The zeros are 0 and ±sqrt(3).
TEST(Format, JsonOfAStudy)
{
    FunctionStudy s = studyFunction("x^3-3x", -12, 12, false);
    // rfind with position 0 returns 0 only when the JSON starts with this prefix, so the first
    // keys and their order are pinned.
    EXPECT_EQ(studyJson(s).rfind("{\"expressao\":\"x^3-3x\",\"janela\":[-12,12],\"graus\":false,", 0), 0u);
    // Only the stored expression is changed, with no new study, so the next assertion checks just
    // the escaping of the quotes as \".
    s.expression = "x^3-3x \"quoted\"";
    const std::string json = studyJson(s);
    EXPECT_EQ(json.rfind("{\"expressao\":\"x^3-3x \\\"quoted\\\"\",", 0), 0u) << json;
    EXPECT_NE(json.find("\"dominio\":[{\"de\":-12,\"ate\":12,\"fechado_de\":true,\"fechado_ate\":true}]"), std::string::npos);
    EXPECT_NE(json.find("{\"tipo\":\"maximo\",\"x\":-1,\"y\":2,\"estado\":\"provado\""), std::string::npos);
    EXPECT_NE(json.find("{\"tipo\":\"minimo\",\"x\":1,\"y\":-2,\"estado\":\"provado\""), std::string::npos);
    // Full precision: the zero at -sqrt(3) with every digit of its double.
    EXPECT_NE(json.find("\"x\":-1.7320508075688772"), std::string::npos) << json;
    EXPECT_NE(json.find("\"inflexoes\":[{\"x\":0,\"y\":0,\"estado\":\"provado\",\"de\":0,\"ate\":0}]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"monotonia\":[{\"de\":-12,\"ate\":-1,\"sentido\":\"crescente\"}"), std::string::npos);
    EXPECT_NE(json.find("\"nao_resolvido\":[]"), std::string::npos);
    const std::string text = studyText(s);
    EXPECT_NE(text.find("x ≈ -1,73  (provado)"), std::string::npos) << text;
    EXPECT_NE(text.find("máximo relativo (-1; 2)  (provado)"), std::string::npos) << text;
    EXPECT_NE(text.find("mínimo relativo (1; -2)  (provado)"), std::string::npos) << text;
    EXPECT_NE(text.find("(0; 0)  (provado)"), std::string::npos) << text;
}

// Each row must end with status 0 and put every listed fragment somewhere in standard output.
// Standard error must be empty unless the row names a notice. The rows show that window bounds may
// be expressions ("-pi", "2*2") or use a decimal comma ("-0,5"). With no window given, the whole
// line is studied, except where the command line prints a notice and falls back to [-12; 12].
TEST(CommandLine, PrintsTheStudy)
{
    struct Row {
        // args starts with the program name, as argv does, and its size is passed as argc.
        std::vector<const char*> args;
        std::vector<const char*> lines;
        const char* notice = nullptr; ///< what standard error says, if anything
    } rows[] = {
        {{"zelvora", "--estudo", "x^3-3x", "--xmin", "-12", "--xmax", "12"},
         {"f(x) = x^3-3x, na janela [-12; 12]", "  x = -√3 ≈ -1,73  (provado)", "  x = 0  (provado)", "  x = √3 ≈ 1,73  (provado)",
          "  máximo relativo (-1; 2)  (provado)", "  mínimo relativo (1; -2)  (provado)", "  (0; 0)  (provado)"}},
        {{"zelvora", "--estudo", "x^4", "--xmin", "-12", "--xmax", "12"},
         {"  x = 0  (provado)", "  ]-12; 0[  positivo", "  ]0; 12[  positivo"}},
        {{"zelvora", "--estudo", "ln(x)", "--xmin", "-pi", "--xmax", "2*2", "--graus"},
         {"f(x) = ln(x), na janela [≈ -3,14; 4] (graus)", "Domínio na janela: ]0; 4]", "  x = 1  (provado)"}},
        {{"zelvora", "--formato", "json", "--estudo", "x^2", "--xmin", "-12", "--xmax", "12"}, {"{\"expressao\":\"x^2\",\"janela\":[-12,12],\"graus\":false,"}},
        {{"zelvora", "--estudo", "x^2", "--xmin", "-0,5", "--xmax", "2,25"}, {"f(x) = x^2, na janela [-0,5; 2,25]"}},
        // With no window asked for, the whole line; where that is refused, the window [-12; 12].
        {{"zelvora", "--estudo", "x^3-3x"},
         {"f(x) = x^3-3x, na janela ]-∞; +∞[", "  ]-∞; -1]  crescente", "  [1; +∞[  crescente", "  máximo relativo (-1; 2)  (provado)"}},
        {{"zelvora", "--estudo", "x+sen(x)"}, {"f(x) = x+sen(x), na janela [-12; 12]"}, "Estuda-se a janela [-12; 12]."},
        // The exact forms beside the decimals (the helper of this build: see exact_test.cpp).
        {{"zelvora", "--estudo", "exp(2x)-3exp(x)+2", "--xmin", "-12", "--xmax", "12"},
         {"  x = ln 2 ≈ 0,69  (provado)", "  mínimo relativo (ln(3/2) ≈ 0,41; -1/4 ≈ -0,25)  (provado)",
          "Limites no infinito:", "  quando x tende para -∞, f tende para 2  (cálculo simbólico)"}},
        {{"zelvora", "--estudo", "2sen(x)+sen(2x)", "--xmin", "0", "--xmax", "2pi"},
         {"  máximo relativo (π/3 ≈ 1,05; 3√3/2 ≈ 2,60)  (provado)", "  (π ≈ 3,14; 0)  (provado)"}},
        {{"zelvora", "--estudo", "(2x+1)/(x-3)", "--xmin", "-12", "--xmax", "12"},
         {"  quando x tende para +∞, f tende para 2  (cálculo simbólico)", "  y = 2  (horizontal, à direita, cálculo simbólico; estimativa numérica y ≈ 2,00, vista até"}},
        {{"zelvora", "--estudo", "(exp(x)-1)/x", "--xmin", "-12", "--xmax", "12"}, {"  quando x tende para -∞, f tende para 0  (cálculo simbólico)"}},
        // An end that is an exact point is written with its form; an oblique asymptote with its
        // exact equation, on the algebra's word.
        {{"zelvora", "--estudo", "exp(2x)-3exp(x)+2", "--xmin", "-12", "--xmax", "12"},
         {"  [-12; ln(3/2) ≈ 0,41]  decrescente", "  [ln(3/2) ≈ 0,41; 12]  crescente", "  ]0; ln 2 ≈ 0,69[  negativo"}},
        {{"zelvora", "--estudo", "2x+1+1/(x-1)", "--xmin", "-12", "--xmax", "12"},
         {"  y = 2x + 1  (oblíqua, à direita, cálculo simbólico; estimativa numérica y ≈ 2,00x + 1,00, vista até"}},
        {{"zelvora", "--formato", "json", "--estudo", "exp(2x)-3exp(x)+2", "--xmin", "-12", "--xmax", "12"},
         {"\"exato_x\":{\"texto\":\"ln 2\",\"latex\":\"\\\\ln 2\",\"expr\":\"ln(2)\",\"estado\":\"provado\"}",
          "\"exato_y\":{\"texto\":\"-1/4\",\"latex\":\"-\\\\frac{1}{4}\",\"expr\":\"-1/4\",\"estado\":\"provado\"}",
          "\"limites\":[{\"em\":\"-inf\",\"lado\":\"direita\",\"valor\":2,\"exato\":{\"texto\":\"2\"",
          "\"formas_exatas\":\"completas\""}},
    };
    for (const Row& r : rows) {
        std::ostringstream out;
        std::ostringstream err;
        const auto status = runCommandLine(static_cast<int>(r.args.size()), r.args.data(), out, err);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 0) << err.str();
        for (const char* line : r.lines)
            EXPECT_NE(out.str().find(line), std::string::npos) << line << "\n" << out.str();
        if (r.notice)
            EXPECT_NE(err.str().find(r.notice), std::string::npos) << err.str();
        else
            EXPECT_TRUE(err.str().empty()) << err.str();
    }
}

// Every refused input must give status 2, the listed message somewhere in standard error, and
// nothing at all in standard output.
TEST(CommandLine, RefusesWhatItCannotStudy)
{
    struct Row {
        std::vector<const char*> args;
        const char* message;
    } rows[] = {
        {{"zelvora", "--estudo", "foo(x)"}, "Erro na expressão analítica: Função não definida: foo()"},
        {{"zelvora", "--estudo", "x+y"}, "Erro na expressão analítica: Variável não definida: y"},
        {{"zelvora", "--estudo", "(x"}, "Erro na expressão analítica: Número de parênteses incorrecto."},
        {{"zelvora", "--estudo", "x*rnd"}, "números ao acaso"},
        {{"zelvora", "--estudo", "random(0,x)"}, "números ao acaso"},
        {{"zelvora", "--estudo", ""}, "Falta a expressão"},
        {{"zelvora", "--estudo"}, "Falta o valor da opção --estudo"},
        {{"zelvora", "--estudo", "x", "--xmin", "3", "--xmax", "1"}, "Xmín tem de ser menor"},
        {{"zelvora", "--estudo", "x", "--xmin", "log(0)"}, "Erro no valor de Xmín"},
        {{"zelvora", "--estudo", "x", "--formato", "xml"}, "Formato desconhecido"},
        {{"zelvora", "--estudo", "x", "--cor"}, "Opção desconhecida: --cor"},
    };
    for (const Row& r : rows) {
        std::ostringstream out;
        std::ostringstream err;
        const auto status = runCommandLine(static_cast<int>(r.args.size()), r.args.data(), out, err);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 2) << r.message;
        EXPECT_NE(err.str().find(r.message), std::string::npos) << err.str();
        // Nothing is printed before the refusal, including for errors found in options after
        // --estudo.
        EXPECT_TRUE(out.str().empty());
    }
    // With only the program name there is no option to act on, and runCommandLine returns an empty
    // optional instead of a status.
    const char* plain[] = {"zelvora"};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_FALSE(runCommandLine(1, plain, out, err).has_value());
}

} // namespace
