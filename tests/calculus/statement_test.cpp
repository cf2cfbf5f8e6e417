// The statements of a study as a student reads them: numbers with "=" only when exact, lines as
// the exam writes them, the exam's tables, spoken words, and the cases a student found false
// as written, each with what it must now read.
#include "calculus/format.h"
#include "calculus/statement.h"
#include "calculus/study.h"
#include "calculus/expression.h"
#include "calculus/tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace zelvora::calculus;

namespace {

// Negative infinity for the infinite-limit row; an exact infinity keeps the "=" relation and reads
// "-∞".
const double inf = std::numeric_limits<double>::infinity();

// Each row pairs a Number with the text numberText must give and the text relationText must give.
// An exact value is written bare and related with "=" only when its decimal fits in full: 2 gives
// "2" and "= 2", but the exact 1/3 is rounded and so gets "≈" in both.
TEST(Statements, NumbersAreWrittenAsTheyAre)
{
    // name only labels a failing row; text is the expected numberText and relation the expected
    // relationText.
    struct Row {
        const char* name;
        Number n;
        const char* text;
        const char* relation;
    } rows[] = {
        {"an exact whole number", Number::exactly(2), "2", "= 2"},
        {"an exact short decimal in full", Number::exactly(-0.5625), "-0,5625", "= -0,5625"},
        {"an exact long one is rounded", Number::exactly(1.0 / 3), "≈ 0,33", "≈ 0,33"},
        {"a rounded value", Number::enclosed(0.6065306597126334, 0.6065306597126333, 0.6065306597126335), "≈ 0,61", "≈ 0,61"},
        {"a rounded end that reads 2,00", Number::enclosed(2.0000000000001, 2, 2.0000000000002), "≈ 2,00", "≈ 2,00"},
        {"never -0,00 when 0 may be meant", Number::enclosed(-1e-13, -2e-13, 1e-13), "≈ 0,00", "≈ 0,00"},
        {"a small number that is not 0", Number::enclosed(-0.0012345, -0.0012346, -0.0012344), "≈ -0,0012", "≈ -0,0012"},
        {"a tiny one", Number::enclosed(3.14e-7, 3.13e-7, 3.15e-7), "≈ 3,1 × 10^-7", "≈ 3,1 × 10^-7"},
        {"large numbers one way", Number::exactly(2246200000000.0), "≈ 2,25 × 10^12", "≈ 2,25 × 10^12"},
        {"a large exact one", Number::exactly(2e12), "2 × 10^12", "= 2 × 10^12"},
        {"an estimate", Number::estimate(1.0), "≈ 1,00", "≈ 1,00"},
        {"an infinite limit", Number::exactly(-inf), "-∞", "= -∞"},
    };
    // Both functions are checked on every row, so a row fails on either text independently.
    for (const Row& r : rows) {
        EXPECT_EQ(numberText(r.n), r.text) << r.name;
        EXPECT_EQ(relationText(r.n), r.relation) << r.name;
    }
    // An interval open at the exact 0 and closed at an enclosed end. The closed rounded end keeps
    // its "≈" inside the brackets, because a bare 0,61 would claim the end is that decimal.
    const Interval i{{Number::exactly(0), false}, {Number::enclosed(0.6065306597126334, 0.6065306597126333, 0.6065306597126335), true}};
    EXPECT_EQ(intervalText(i), "]0; ≈ 0,61]");
}

// lineText(m, b) writes y = mx + b. A slope of exactly 1 or -1 drops the coefficient, a zero slope
// drops the x term, and a zero ordinate drops the constant. Any rounded part moves the "≈" to
// follow the y.
TEST(Statements, LinesAsTheExamWritesThem)
{
    // near(v, r) encloses v with radius r. For example, near(-1e-17, 1e-16) spans [-1.1e-16,
    // 9e-17], which holds 0, so the line may be written as if that slope or ordinate were 0.
    const auto near = [](double v, double r) { return Number::enclosed(v, v - r, v + r); };
    // m is the slope, b the ordinate at 0, and text the line lineText must write.
    struct Row {
        const char* name;
        Number m;
        Number b;
        const char* text;
    } rows[] = {
        {"tangent of x^2 at 0,75: both exact", Number::exactly(1.5), Number::exactly(-0.5625), "y = 1,5x - 0,5625"},
        {"a slope of exactly 1", Number::exactly(1), Number::exactly(2), "y = x + 2"},
        {"a slope of exactly -1 and no ordinate", Number::exactly(-1), Number::exactly(0), "y = -x"},
        {"a horizontal line", Number::exactly(0), Number::exactly(3), "y = 3"},
        {"the x axis", Number::exactly(0), Number::exactly(0), "y = 0"},
        {"rounded slope near 0 and ordinate near 0", near(-1e-17, 1e-16), near(-2e-17, 1e-16), "y ≈ 0,00"},
        {"rounded slope near 0", near(-1e-17, 1e-16), near(1.0000001, 1e-9), "y ≈ 1,00"},
        {"rounded slope near 1 that may be 1", near(0.9999999999, 1e-9), Number::exactly(2), "y ≈ x + 2"},
        {"rounded slope near 1 that is not 1", near(1.0004, 1e-9), Number::exactly(2), "y ≈ 1,0004x + 2"},
        {"rounded slope, ordinate near 0", near(0.36787944117144233, 1e-15), near(1e-18, 1e-16), "y ≈ 0,37x"},
        {"a small slope that is not 0", near(1.2e-5, 1e-9), Number::exactly(0), "y ≈ 1,2 × 10^-5x"},
        {"rounded ordinate", Number::exactly(2), near(-0.56, 1e-3), "y ≈ 2x - 0,56"},
    };
    for (const Row& r : rows) {
        const std::string t = lineText(r.m, r.b);
        EXPECT_EQ(t, r.text) << r.name;
        // Each bad substring would print a rounded 0 or 1 as digits: a negative zero, a slope
        // written "1,00x" instead of x, or a term "0,00x" that should vanish.
        for (const char* bad : {"-0,00", "1,00x", "0,00x"})
            EXPECT_EQ(t.find(bad), std::string::npos) << r.name << ": " << t;
    }
}

// A proved monotony statement spoken aloud: minus signs read as "menos", the ends described as
// closed or open in words, and a rounded end as "aproximadamente". The written sentence puts the
// interval in brackets and the standing in parentheses.
TEST(Statements, SpokenWords)
{
    Statement s;
    s.kind = StatementKind::Monotony;
    s.property = Property::Increasing;
    s.interval = {{Number::exactly(-12), true}, {Number::exactly(-1), true}};
    s.standing = Standing::Proved;
    EXPECT_EQ(spokenSentence(s), "f é crescente no intervalo fechado de menos 12 a menos 1, provado");
    EXPECT_EQ(sentence(s), "f é crescente em [-12; -1] (provado)");
    // An interval open on the left and closed on the right, with a rounded end, checks the mixed
    // wording and the "aproximadamente" before 0,61.
    s.interval = {{Number::exactly(0), false}, {Number::enclosed(0.6065306597126334, 0.606, 0.607), true}};
    s.property = Property::Decreasing;
    EXPECT_EQ(spokenSentence(s), "f é decrescente no intervalo aberto à esquerda e fechado à direita de 0 a aproximadamente 0,61, provado");
}

/// The study's statements and command-line text of f on [a, b].
struct Rendered {
    // The members are initialised in declaration order. statements reads study, and tables reads
    // statements, so reordering these fields would read members that are not yet built.
    FunctionStudy study;
    StudyStatements statements;
    ExamTables tables;
    std::string text;

    // The study runs with its default options; the false argument is passed as studyFunction takes
    // it.
    Rendered(const char* f, double a, double b)
        : study(studyFunction(f, a, b, false))
        , statements(statementsOf(study))
        , tables(examTables(statements))
        , text(studyText(study))
    {
    }

    /// The cells of a table's row, as written, joined by " | ".
    static std::string row(const ExamTable& t, std::size_t r)
    {
        // Point columns are prefixed with their column text and ": ", interval columns give only
        // the cell. A point, interval, point row reads "0: 0 | + | ≈ 3,14: 0 ?", as the sign row
        // of 2sen(x)+sen(2x) below expects.
        std::string out;
        for (std::size_t i = 0; i < t.columns.size(); ++i)
            out += (i ? " | " : "") + (t.columns[i].point ? columnText(t.columns[i]) + ": " : std::string()) + cellText(t.rows[r].cells[i]);
        return out;
    }
};

// What the student found false as written, where the core and the command line write it.
TEST(Statements, CasesFoundFalseAsWritten)
{
    // Each row names a case, its function and window, and substrings that must or must not appear
    // in the text joined with its tables.
    struct Row {
        const char* name;
        const char* f;
        double a, b;
        std::vector<const char*> reads;    // in the text, or in a table row ("sinal:", "variação:", "concavidade:")
        // Substrings that must not appear anywhere, e.g. an interval "[0; 0[" that is empty or a
        // "?" left where every point is decided.
        std::vector<const char*> never;
    } rows[] = {
        {"2: abs(x-2)-3 is two segments with a corner", "abs(x-2)-3", -6, 8,
         {"ponto anguloso", "[-6; 2]  decrescente", "[2; 8]  crescente", "[-6; 2[  sem concavidade (recta)", "]2; 8]  sem concavidade (recta)",
          "mínimo relativo (2; -3)  (provado)", "| 2: ponto anguloso ? |"},
         {"[-6; 8]  sem concavidade", "| 2: ‖"}},
        {"3: (exp(x)-1)/x is proved up to its hole", "(exp(x)-1)/x", -4, 4,
         {"[-4; 0[  crescente", "]0; 4]  crescente", "[-4; 0[  concavidade voltada para cima", "o limite de f aí é 1  (provado)",
          "Zeros de f: nenhum", "| 0: 1 ‖ 1 |"},
         {"[0; 0[", "]0; 0]", "[-4; 0]", "[0; 4]", "?", "Por decidir"}},
        {"4: a rounded closed end reads as rounded", "x^2*ln(x)", -12, 12, {"]0; ≈ 0,61]  decrescente", "[≈ 0,61; 12]  crescente"},
         {"]0; 0,61]"}},
        {"6: zeros at both edges alike, one column a point", "2sen(x)+sen(2x)", 0, 2 * M_PI,
         {"x = 0  (provado)", "x ≈ 6,28  (não provado", "sinal:0: 0 | + | ≈ 3,14: 0 ? | - | ≈ 6,28: 0 ?"}, {"]3,14; 3,14["}},
        {"6: x^3 increases across its stationary point", "x^3", -12, 12,
         {"[-12; 12]  crescente", "ponto estacionário (nem máximo nem mínimo) (0; 0)  (provado)"}, {}},
        {"10: one-sided limits at a vertical asymptote", "1/(x-1)", -12, 12, {"| 1: -∞ ‖ +∞ ? |"}, {}},
        {"10: the limit at an open end of the domain", "ln(x)", -12, 12, {"variação:0: ‖ -∞ ? |"}, {"sinal:-12"}},
        {"10: the limits at a pole whose double has an image", "tg(x)", -2, 2, {"| ≈ 1,57: +∞ ‖ -∞ ? |"}, {}},
        {"11: large numbers one way", "x+1/x", -12, 12, {"vista até |x| ≈ 2,25 × 10^12"}, {"e+", "e-"}},
        {"11: no zero reads nenhum", "x^2+1", -12, 12, {"Zeros de f: nenhum"}, {"Nenhum zero na janela"}},
        {"a zero computed exactly at a corner is proved, as its minimum is", "abs(x^2-1)", -2, 2,
         {"x = -1  (provado)", "x = 1  (provado)", "mínimo relativo (1; 0)  (provado)"}, {"exactamente, mas"}},
        {"a zero computed exactly at an end of the domain is proved", "sqr(4-x^2)", -3, 3,
         {"x = -2  (provado)", "x = 2  (provado)"}, {"exactamente, mas"}},
        {"a double zero computed exactly, with the sign proved up to it on both sides, is proved", "(x-1)^2(x+2)", -3, 3,
         {"x = 1  (provado)", "mínimo relativo (1; 0)  (provado)"}, {"multiplicidade par"}},
        {"a double zero where f'' keeps f's sign on both sides is proved, its sign up to it", "x^2-2x+1", -12, 12,
         {"x = 1  (provado)", "]-12; 1[  positivo", "]1; 12[  positivo", "mínimo relativo (1; 0)  (provado)"},
         {"multiplicidade par", "≈ 1,00"}},
        {"a triple zero computed exactly is proved, as are f' and f'' there", "x^4-2x^3", -1, 3,
         {"Zeros de f:\n  x = 0  (provado)", "Zeros de f':\n  x = 0  (provado)"}, {"não foi provado que o zero é simples"}},
    };
    // Each table row is appended on its own line after a prefix naming its table. A wanted string
    // can then pin the start of a row ("sinal:0: 0 | + ...") or a run of cells in the middle ("|
    // 1: -∞ ‖ +∞ ? |").
    for (const Row& r : rows) {
        const Rendered d(r.f, r.a, r.b);
        std::string all = d.text;
        for (std::size_t i = 0; i < d.tables.sign.rows.size(); ++i)
            all += "\nsinal:" + Rendered::row(d.tables.sign, i);
        for (std::size_t i = 0; i < d.tables.variation.rows.size(); ++i)
            all += "\nvariação:" + Rendered::row(d.tables.variation, i);
        for (std::size_t i = 0; i < d.tables.concavity.rows.size(); ++i)
            all += "\nconcavidade:" + Rendered::row(d.tables.concavity, i);
        // Searched in the whole joined text, so a wanted line may match in the text or in any
        // table; the message prints all of it.
        for (const char* s : r.reads)
            EXPECT_NE(all.find(s), std::string::npos) << r.name << ": wants \"" << s << "\"\n" << all;
        for (const char* s : r.never)
            EXPECT_EQ(all.find(s), std::string::npos) << r.name << ": has \"" << s << "\"\n" << all;
    }
}

// A table's columns alternate points and intervals, the points in order and each once; every
// row has a cell per column.
TEST(Statements, TablesAreWellFormed)
{
    // Each function is studied on [-6, 8], which puts poles, holes, ends of the domain and corners
    // inside the window.
    for (const char* f : {"x^3-3x", "1/(x-1)", "sen(x)/x", "abs(x-2)-3", "ln(x)", "sqr(4-x^2)", "tg(x)"}) {
        const Rendered d(f, -6, 8);
        for (const ExamTable* t : {&d.tables.sign, &d.tables.variation, &d.tables.concavity}) {
            ASSERT_FALSE(t->columns.empty()) << f;
            // The first and last columns are points, and points sit at even indexes, so each table
            // has 2n + 1 columns for n intervals.
            EXPECT_TRUE(t->columns.front().point && t->columns.back().point) << f;
            for (std::size_t i = 0; i < t->columns.size(); ++i) {
                EXPECT_EQ(t->columns[i].point, i % 2 == 0) << f;
                if (i >= 2 && i % 2 == 0) {
                    // Each point is compared with the point two columns before it. Strict order
                    // rules out any point listed twice.
                    EXPECT_LT(t->columns[i - 2].x.value, t->columns[i].x.value) << f;
                }
            }
            // A row shorter or longer than the columns would misalign the cells under the points.
            for (const ExamRow& r : t->rows)
                EXPECT_EQ(r.cells.size(), t->columns.size()) << f << " " << r.label;
        }
    }
}

// Monotony is joined across a point only when the property is proved across it.
TEST(Statements, JoinedOnlyWhereProved)
{
    // For x^3 on [-2, 2], f' = 3x^2 is 0 only at 0, and f increases across it. Monotony must be
    // one proved statement with both window ends closed.
    const Rendered cubic("x^3", -2, 2);
    const auto m = ofKind(cubic.statements, StatementKind::Monotony);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]->standing, Standing::Proved);
    EXPECT_TRUE(m[0]->interval.from.closed && m[0]->interval.to.closed);
    // x^4 - 2x^3: f' = 2x^2 (2x - 3) keeps its sign across 0 (f'' = 0 there too, f''' = -12).
    const Rendered flat("x^4-2x^3", -2, 3);
    const auto n = ofKind(flat.statements, StatementKind::Monotony);
    ASSERT_FALSE(n.empty());
    // 1,5 is the exact zero of 2x - 3, so it is written without "≈". The decreasing piece is
    // joined across 0, where f' keeps its sign.
    EXPECT_EQ(sentence(*n.front()), "f é decrescente em [-2; 1,5] (provado)");
}

// The tools' answers read as exactly as they are: 5 of the cases found false as written.
TEST(Statements, ToolAnswers)
{
    // The tools take compiled expressions and numbers read from text.
    const auto square = compileExpression("x^2");
    const auto ln = compileExpression("ln(x)");
    const auto line = compileExpression("2-x");
    const auto exp = compileExpression("exp(x)");
    // For the tangent of x^2 at 0,75: slope 2·0,75 = 1,5 and ordinate 0,5625 - 1,5·0,75 = -0,5625.
    // Both are exact binary decimals, so the line needs no "≈".
    EXPECT_EQ(sentence(statementOf(tangentAt(*square, readNumber("0.75")), true)),
              "recta tangente ao gráfico em x = 0,75: y = 1,5x - 0,5625 (provado)");
    // For exp at 0, slope and ordinate are both 1, so the slope 1 is written as a bare x.
    EXPECT_EQ(sentence(statementOf(tangentAt(*exp, readNumber("0")), true)), "recta tangente ao gráfico em x = 0: y = x + 1 (provado)");
    // For x^2 at 0, slope and ordinate are both 0, so the line is the x axis, "y = 0".
    EXPECT_EQ(sentence(statementOf(tangentAt(*square, readNumber("0")), true)), "recta tangente ao gráfico em x = 0: y = 0 (provado)");
    // The secant of x^2 on [-1; 1] has rate (1 - 1)/2 = 0. The line through (-1; 1) is then y = 1.
    EXPECT_EQ(sentence(statementOf(secant(*square, readNumber("-1"), readNumber("1")), false)),
              "taxa média de variação em [-1; 1]: 0; recta secante: y = 1 (provado)");
    // ln 2 is irrational, so it is rounded with "≈"; ln 1 is exactly 0, so it gets "=".
    EXPECT_EQ(sentence(statementOf(valueAt(*ln, readNumber("2")))), "f(2) ≈ 0,69 (provado)");
    EXPECT_EQ(sentence(statementOf(valueAt(*ln, readNumber("1")))), "f(1) = 0 (provado)");
    // ln(x) and 2 - x meet once on [0,5; 3]. Both coordinates are rounded, and y ≈ 2 - 1,56 =
    // 0,44.
    const auto meet = statementsOf(crossings(*ln, *line, 0.5, 3));
    ASSERT_EQ(meet.size(), 1u);
    EXPECT_EQ(sentence(meet[0]), "x ≈ 1,56, no ponto (≈ 1,56; ≈ 0,44) (provado)");
    // The tools' boxes take the decimal comma every answer writes.
    EXPECT_EQ(sentence(statementOf(tangentAt(*square, readNumber("0,75")), true)),
              "recta tangente ao gráfico em x = 0,75: y = 1,5x - 0,5625 (provado)");
    // A lone "-1,5" takes a decimal point, while the comma inside max(1,5) is left as written.
    EXPECT_EQ(decimalPoint("-1,5"), "-1.5");
    EXPECT_EQ(decimalPoint("max(1,5)"), "max(1,5)");
    // For x^2 on [-1; 2], the right end gives 4, above the 1 at -1, so the absolute maximum sits
    // at the end x = 2.
    const auto top = statementsOf(absoluteExtrema(*square, -1, 2).maximum, true);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(sentence(top[0]), "máximo absoluto 4, atingido em x = 2 (provado)");
}

} // namespace
