// What is rendered is read back as a student reads it (numbers with a decimal comma, "=" or "≈",
// ends open or closed) and every statement it marks proved is checked against the function
// written in C++ and evaluated in 256-bit balls: the signs of f, f', f'' inside each interval and
// at each closed end, zeros, extrema and inflection points against what the numbers say, "="
// only where the number is the value. Random functions from the property test's generator and
// functions students study; the command line's text and the exam tables' cells.
#include "calculus/format.h"
#include "calculus/statement.h"
#include "calculus/study.h"
#include "tests/calculus/readback.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace zelvora::calculus;
using namespace zelvora::calculus::testing;

namespace {

using namespace zelvora::calculus::testing::readback;

/// Reads the command line's text and checks every line marked proved.
void checkText(const std::string& text, Checker& c, double width)
{
    std::string section;
    for (const std::string& l : lines(text)) {
        if (l.rfind("  ", 0) != 0) {
            section = l.substr(0, l.find(':'));
            continue;
        }
        const std::string s = l.substr(2);
        const auto twoSpaces = s.find("  ");
        const std::string head = s.substr(0, twoSpaces);
        const std::string tail = twoSpaces == std::string::npos ? "" : s.substr(twoSpaces + 2);
        const bool proved = tail.find("(provado)") != std::string::npos;
        const int order = section == "Zeros de f" ? 0 : section == "Zeros de f'" ? 1 : section == "Zeros de f''" ? 2 : -1;
        if (order >= 0 && head.rfind("x ", 0) == 0) {
            const Reading x = readNumber(head.substr(head.rfind("= ", 2) == 2 ? 4 : 2));
            ASSERT_TRUE(x.ok) << l;
            if (proved)
                c.zero(x, order, l);
            continue;
        }
        if (order >= 0 && s.find(" é nula em ") != std::string::npos) {
            const ReadInterval i = readInterval(head.substr(head.find(" em ") + 4));
            ASSERT_TRUE(i.ok) << l;
            c.sign(i, order, '0', l);
            continue;
        }
        if (section == "Sinal de f" || section == "Monotonia" || section == "Concavidade") {
            const ReadInterval i = readInterval(head);
            ASSERT_TRUE(i.ok) << l;
            static const struct {
                const char* word;
                int k;
                char want;
            } words[] = {{"positivo", 0, '+'}, {"negativo", 0, '-'}, {"nulo", 0, '0'}, {"crescente", 1, 'g'}, {"decrescente", 1, 'l'},
                         {"constante", 1, '0'}, {"concavidade voltada para cima", 2, 'g'}, {"concavidade voltada para baixo", 2, 'l'},
                         {"sem concavidade (recta)", 2, '0'}};
            for (const auto& w : words)
                if (tail == w.word)
                    c.sign(i, w.k, w.want, l);
            continue;
        }
        Reading x, y;
        if (section == "Extremos relativos" && proved) {
            const bool maximum = s.rfind("máximo", 0) == 0;
            const bool minimum = s.rfind("mínimo", 0) == 0;
            // The point follows the words: "máximo relativo (x; y)", "ponto estacionário (nem máximo nem mínimo) (x; y)".
            const auto words = head.find(") (");
            ASSERT_TRUE(readPoint(head.substr(words == std::string::npos ? head.find('(') : words + 2), x, y)) << l;
            c.value(x, y, l);
            const double gap = x.tolerance > 0 ? x.tolerance / 2 : width * 1e-9;
            if (maximum || minimum)
                c.turn(x, 1, maximum ? 1 : -1, maximum ? -1 : 1, gap, l);
            else if (!maximum && !minimum && x.tolerance == 0)
                c.zero(x, 1, l);
        }
        if (section == "Pontos de inflexão" && proved) {
            ASSERT_TRUE(readPoint(s, x, y)) << l;
            c.value(x, y, l);
            const double gap = x.tolerance > 0 ? x.tolerance / 2 : width * 1e-9;
            c.turn(x, 2, 0, 0, gap, l);
        }
    }
}

/// Reads the tables' cells: each proved sign, arrow or concavity between two points as written.
void checkTables(const StudyStatements& s, Checker& c)
{
    const ExamTables t = examTables(s);
    for (const ExamTable* table : {&t.sign, &t.variation, &t.concavity}) {
        const int k = table == &t.sign ? 0 : table == &t.variation ? 1 : 2;
        const ExamRow& row = table->rows.front();
        for (std::size_t i = 1; i + 1 < table->columns.size(); ++i) {
            if (table->columns[i].point)
                continue;
            const std::string cell = cellText(row.cells[i]);
            ReadInterval between;
            between.from = readNumber(columnText(table->columns[i - 1]));
            between.to = readNumber(columnText(table->columns[i + 1]));
            ASSERT_TRUE(between.from.ok && between.to.ok) << columnText(table->columns[i - 1]) << " " << columnText(table->columns[i + 1]);
            const std::string what = "table cell \"" + cell + "\" between " + columnText(table->columns[i - 1]) + " and " + columnText(table->columns[i + 1]);
            if (cell == "+")
                c.sign(between, k, k == 0 ? '+' : 'g', what);
            else if (cell == "-")
                c.sign(between, k, k == 0 ? '-' : 'l', what);
            else if (cell == "0")
                c.sign(between, k, '0', what);
        }
        for (std::size_t i = 0; i < table->columns.size(); ++i)
            if (table->columns[i].point && cellText(row.cells[i]) == "0")
                c.zero(readNumber(columnText(table->columns[i])), k, "table zero at " + columnText(table->columns[i]));
    }
}

void checkStudy(const std::string& text, const Exact& f, double a, double b, std::mt19937& rng, int& checks)
{
    StudyOptions options;
    options.budget = std::chrono::milliseconds(1500);
    const FunctionStudy s = studyFunction(text, a, b, false, options);
    const std::string rendered = studyText(s);
    const Truth truth{f};
    Checker c{truth, "f(x) = " + text + " on [" + std::to_string(a) + ", " + std::to_string(b) + "]\n" + rendered, rng};
    checkText(rendered, c, b - a);
    checkTables(statementsOf(s), c);
    checks += c.checks;
}

TEST(Rendered, EveryProvedStatementReadsTrue)
{
    std::mt19937 rng(31);
    int checks = 0;
    for (const Case& e : corpus())
        checkStudy(e.text, e.f, e.a, e.b, rng, checks);
    const double windows[][2] = {{-12, 12}, {-3, 3}, {0.5, 7}, {-1, 0.25}};
    for (int n = 0; n < 300; ++n) {
        const std::shared_ptr<Node> tree = randomNode(rng, 3);
        const auto& w = windows[rng() % 4];
        checkStudy(tree->text(), [tree](const Jet<Ball>& x) { return tree->eval(x); }, w[0], w[1], rng, checks);
    }
    std::printf("%d readings checked\n", checks);
}

} // namespace
