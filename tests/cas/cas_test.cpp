/*
 * Checks three parts of the CAS layer against fixed tables: exact forms parsed from expressions
 * and rendered as exam text, LaTeX and plain text; the Json type's write-then-read round trip; and
 * the translation of the program's expression language into Giac input. Each test walks an array
 * of rows and reports the offending input with each failed expectation. Rows with an empty
 * expected column mark input that must be refused.
 */
#include "cas/exactform.h"
#include "cas/json.h"
#include "cas/translate.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvora::cas {
namespace {

TEST(ExactForm, IsWrittenAsTheExamWritesIt)
{
    // One case per row: the expression given to parseExpr, then the screen text, the LaTeX and the
    // plain writing that render must produce.
    struct Row {
        const char* expr;
        const char* text;
        const char* latex;
        const char* plain;
    } rows[] = {
        {"ln(2)", "ln 2", "\\ln 2", "ln(2)"},
        {"pi/3", "π/3", "\\frac{\\pi}{3}", "pi/3"},
        {"1/3*pi", "π/3", "\\frac{\\pi}{3}", "pi/3"},
        {"3*sqrt(3)/2", "3√3/2", "\\frac{3\\sqrt{3}}{2}", "3*sqrt(3)/2"},
        {"-sqrt(3)+2", "2 - √3", "2-\\sqrt{3}", "2-sqrt(3)"},
        {"sqrt(3)+2", "2 + √3", "2+\\sqrt{3}", "2+sqrt(3)"},
        {"-1/(2*exp(1))", "-1/(2e)", "-\\frac{1}{2e}", "-1/(2*e)"},
        {"-1/2*exp(-1)", "-1/(2e)", "-\\frac{1}{2e}", "-1/(2*e)"},
        {"exp(-1/2)", "e^(-1/2)", "e^{-\\frac{1}{2}}", "exp(-1/2)"},
        {"-3/(2*exp(3))", "-3/(2e^3)", "-\\frac{3}{2e^{3}}", "-3/(2*exp(3))"},
        {"ln(3/2)", "ln(3/2)", "\\ln\\left(\\frac{3}{2}\\right)", "ln(3/2)"},
        {"5*pi/3", "5π/3", "\\frac{5\\pi}{3}", "5*pi/3"},
        {"-2*atan(sqrt(15)/3)+2*pi", "2π - 2 arctg(√15/3)", "2\\pi-2\\operatorname{arctg}\\left(\\frac{\\sqrt{15}}{3}\\right)",
         "2*pi-2*atan(sqrt(15)/3)"},
        {"2*ln(2)*3", "2·3 ln 2", "2\\cdot 3\\ln 2", "2*3*ln(2)"},
        {"2-ln(2)^2", "2 - (ln 2)^2", "2-\\left(\\ln 2\\right)^{2}", "2-ln(2)^2"}, // not ln 2^2, which reads ln 4
        {"2*exp(2)^2-3*exp(2)", "2(e^2)^2 - 3e^2", "2\\left(e^{2}\\right)^{2}-3e^{2}", "2*exp(2)^2-3*exp(2)"}, // not e^2^2
        {"-1/2", "-1/2", "-\\frac{1}{2}", "-1/2"},
        {"0.5", "0,5", "0{,}5", "0.5"},
        {"sqrt(1+sqrt(5))", "√(1 + √5)", "\\sqrt{1+\\sqrt{5}}", "sqrt(1+sqrt(5))"},
        {"(1+sqrt(5))/2", "(1 + √5)/2", "\\frac{\\left(1+\\sqrt{5}\\right)}{2}", "(1+sqrt(5))/2"},
        {"abs(x)", "", "", ""}, // x is no constant: not an exact form
    };
    for (const Row& r : rows) {
        const NodePtr form = parseExpr(r.expr);
        // An empty text column marks an expression that is no exact form, so parseExpr must return
        // nullptr; the other columns are then empty and not compared.
        if (*r.text == '\0') {
            EXPECT_EQ(form, nullptr) << r.expr;
            continue;
        }
        // ASSERT, not EXPECT, so that a refused form stops the test before render is handed a null
        // pointer.
        ASSERT_NE(form, nullptr) << r.expr;
        const Rendered w = render(form);
        EXPECT_EQ(w.text, r.text) << r.expr;
        EXPECT_EQ(w.latex, r.latex) << r.expr;
        EXPECT_EQ(w.expr, r.plain) << r.expr;
        // The plain writing reads back as the same form.
        const NodePtr back = parseExpr(w.expr);
        // Reading the plain writing back and rendering it again must give the same plain writing.
        // For example, "1/3*pi" renders as "pi/3", which parses and renders as "pi/3" again.
        ASSERT_NE(back, nullptr) << w.expr;
        EXPECT_EQ(render(back).expr, w.expr);
    }
}

// Among these inputs are 50000 nested brackets and MaxNesting + 5 leading minus signs. parseExpr
// must return nullptr for them by its depth limit, without recursing that deep.
TEST(ExactForm, RefusesWhatIsNoFormWithoutWalkingIt)
{
    for (const std::string& bad : {std::string(""), std::string("2e"), std::string("ln 2"), std::string("1+"),
                                  std::string("(2"), std::string("foo(2)"), std::string("2..5"),
                                  std::string(50000, '(') + "1" + std::string(50000, ')'),
                                  std::string(MaxNesting + 5, '-') + "1"})
        EXPECT_EQ(parseExpr(bad), nullptr) << bad.substr(0, 40);
    // Fifty levels of brackets still parse, so the refusals above come from depth and not from
    // brackets as such.
    EXPECT_NE(parseExpr(std::string(50, '(') + "1" + std::string(50, ')')), nullptr);
}

TEST(Json, ReadsWhatItWrites)
{
    Json j = Json::object();
    j.set("texto", "√3 \"a\"\n").set("n", 2.5).set("ok", true).set("lista", Json(std::vector<Json>{Json(1), Json("x")}));
    // Writing with dump and reading back with parse must keep the quotes, the newline and the
    // non-ASCII character in "texto".
    const std::optional<Json> back = Json::parse(j.dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text("texto"), "√3 \"a\"\n");
    EXPECT_EQ((*back)["n"].number(), 2.5);
    EXPECT_TRUE((*back)["ok"].boolean());
    EXPECT_EQ((*back)["lista"].array().size(), 2u);
    // An unclosed object, a key without a value, a trailing comma, text after the value and 100
    // nested arrays must each make parse return nothing.
    for (const std::string& bad : {std::string("{"), std::string("{\"a\":}"), std::string("[1,]"), std::string("{} x"),
                                  std::string(100, '[') + std::string(100, ']')})
        EXPECT_FALSE(Json::parse(bad)) << bad.substr(0, 20);
}

// giacText reads the language's own rules. At x = 3, -x^2 gives -9, x^2^x groups from the left to
// give 729, and x/2x gives 4.5. Decimal numbers, including the language's pi and e, become exact
// fractions.
TEST(Translation, ReadsTheLanguageAsTheInterpreterDoes)
{
    struct Row {
        const char* text;
        const char* giac; // "" when there is no exact counterpart
    } rows[] = {
        {"x^3-6x^2+9x-2", "x^3-6*x^2+9*x-2"},
        {"2sen(x)+sen(2x)", "2*sin(x)+sin(2*x)"},
        {"tg(x)", "tan(x)"},
        {"sqr(x)", "sqrt(x)"},          // the square root, not the square
        {"log(x)", "ln(x)"},            // the natural logarithm
        {"x^2ln(x)", "x^2*ln(x)"},
        {"exp(2x)-3exp(x)+2", "exp(2*x)-3*exp(x)+2"},
        {"(2x+1)/(x-3)", "(2*x+1)/(x-3)"},
        {"-x^2", "-x^2"},               // -9 at 3, as the interpreter gives
        {"x^2^x", "(x^2)^x"},           // 729 at 3
        {"x/2x", "x/2*x"},              // 4.5 at 3
        {"0.1x", "(1/10)*x"},
        {"pi*x", "(314159265358979/100000000000000)*x"}, // the language's decimal, not π
        {"e^x", "(2718281828/1000000000)^x"},
        {"cotg(x)", "(cos(x)/sin(x))"},
        {"arcsen(x)+arctg(x)", "asin(x)+atan(x)"},
        {"logn(x,2)", "(ln(x)/ln(2))"},
        {"int(x)", ""},
        {"x\\2", ""},
        {"rnd*x", ""},
        {"x+y", ""},
        {"(x", ""},
        {"sgn(x)*x", ""},
    };
    for (const Row& r : rows) {
        const std::optional<std::string> giac = giacText(r.text);
        // An empty Giac column means giacText must return nothing; the message shows whatever it
        // returned instead.
        if (*r.giac == '\0')
            EXPECT_FALSE(giac) << r.text << " -> " << giac.value_or("");
        else
            EXPECT_EQ(giac.value_or("(none)"), r.giac) << r.text;
    }
}

} // namespace
} // namespace zelvora::cas
