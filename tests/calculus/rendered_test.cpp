// What is rendered is read back as a student reads it (numbers with a decimal comma, "=" or "≈",
// ends open or closed) and every statement it marks proved is checked against the function
// written in C++ and evaluated in 256-bit balls: the signs of f, f', f'' inside each interval and
// at each closed end, zeros, extrema and inflection points against what the numbers say, "="
// only where the number is the value. Random functions from the property test's generator and
// functions students study; the command line's text and the exam tables' cells.
#include "calculus/format.h"
#include "calculus/statement.h"
#include "calculus/study.h"
#include "tests/calculus/randomfunction.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace zelvora::calculus;
using namespace zelvora::calculus::testing;

namespace {

using Exact = std::function<Jet<Ball>(const Jet<Ball>&)>;

/// A number as the student reads it: the value and how far the truth may be from it.
struct Reading {
    double v = 0;
    double tolerance = 0; ///< 0 for a number written with "=" (or none): it is the value
    bool ok = false;
};

Reading readNumber(std::string s)
{
    Reading r;
    bool approximate = false;
    if (s.rfind("≈ ", 0) == 0) {
        approximate = true;
        s = s.substr(std::string("≈ ").size());
    }
    if (s == "+∞" || s == "-∞") {
        r.v = s[0] == '+' ? HUGE_VAL : -HUGE_VAL;
        r.ok = true;
        return r;
    }
    int exponent = 0;
    const auto times = s.find(" × 10^");
    if (times != std::string::npos) {
        exponent = std::stoi(s.substr(times + std::string(" × 10^").size()));
        s = s.substr(0, times);
    }
    const auto comma = s.find(',');
    const int decimals = comma == std::string::npos ? 0 : static_cast<int>(s.size() - comma - 1);
    if (comma != std::string::npos)
        s[comma] = '.';
    double m = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), m);
    if (error != std::errc{} || end != s.data() + s.size())
        return r;
    r.v = m * std::pow(10.0, exponent);
    // "≈" to so many decimals: within one and a half units of the last one written.
    r.tolerance = approximate ? 1.5 * std::pow(10.0, exponent - decimals) : 0;
    r.ok = true;
    return r;
}

struct ReadInterval {
    Reading from, to;
    bool closedFrom = false, closedTo = false;
    bool ok = false;
};

ReadInterval readInterval(const std::string& s)
{
    ReadInterval i;
    const auto semi = s.find("; ");
    if (s.size() < 5 || semi == std::string::npos)
        return i;
    i.closedFrom = s[0] == '[';
    i.closedTo = s.back() == ']';
    i.from = readNumber(s.substr(1, semi - 1));
    i.to = readNumber(s.substr(semi + 2, s.size() - semi - 3));
    i.ok = i.from.ok && i.to.ok && (s[0] == '[' || s[0] == ']') && (s.back() == '[' || s.back() == ']');
    return i;
}

/// f, f', f'' of the C++ function at a point or over an interval, in 256-bit balls.
struct Truth {
    Exact f;
    Ball at(double x, int k) const { return over(x, x, k); }
    Ball over(double a, double b, int k) const
    {
        const Ball::Precision bits(256);
        const Jet<Ball> j = f(Jet<Ball>::variable(a == b ? Ball(a) : Ball::interval(a, b)));
        return k == 0 ? j.v : k == 1 ? j.d1 : j.d2;
    }
    bool defined(double x) const
    {
        const Ball v = at(x, 0);
        return v.definedness == Definedness::Everywhere && v.finite();
    }
};

/// Collects what was checked and what was false.
struct Checker {
    const Truth& truth;
    std::string context;
    std::mt19937& rng;
    int checks = 0;

    void fail(const std::string& what) { ADD_FAILURE() << "false ✓: " << what << "\n" << context; }

    /// A proved sign of f^(k) on the interval as read: > 0 ('+'), < 0 ('-'), 0 ('0'), or, for
    /// a monotony or concavity, >= 0 ('g') or <= 0 ('l'): f^(k) may vanish at isolated points.
    void sign(const ReadInterval& i, int k, char want, const std::string& what)
    {
        const double lo = i.from.v + i.from.tolerance;
        const double hi = i.to.v - i.to.tolerance;
        if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi))
            return;
        std::uniform_real_distribution<double> in(lo, hi);
        std::vector<double> xs{lo + (hi - lo) * 1e-9, hi - (hi - lo) * 1e-9};
        for (int n = 0; n < 4; ++n)
            xs.push_back(in(rng));
        for (double x : xs) {
            if (!(x > i.from.v && x < i.to.v))
                continue;
            ++checks;
            if (!truth.defined(x)) {
                fail(what + ": f is not defined at " + std::to_string(x));
                return;
            }
            const Ball g = truth.at(x, k);
            const bool wrong = (want == '+' && g.nonpositive()) || (want == '-' && g.nonnegative()) || (want == '0' && !g.containsZero())
                || (want == 'g' && g.negative()) || (want == 'l' && g.positive());
            if (wrong) {
                fail(what + ": f^(" + std::to_string(k) + ")(" + std::to_string(x) + ") = " + g.text());
                return;
            }
        }
        // A closed end written with "=": f is defined there and the property holds up to it.
        for (const bool left : {true, false}) {
            const Reading& e = left ? i.from : i.to;
            if (!(left ? i.closedFrom : i.closedTo) || e.tolerance != 0 || !std::isfinite(e.v))
                continue;
            ++checks;
            if (!truth.defined(e.v)) {
                fail(what + ": closed at " + std::to_string(e.v) + " where f is not defined");
                continue;
            }
            if (k != 1 || (want != 'g' && want != 'l'))
                continue;
            const double inside = left ? e.v + (hi - lo) / 3 : e.v - (hi - lo) / 3;
            if (!truth.defined(inside))
                continue;
            const Ball rise = left ? truth.at(inside, 0) - truth.at(e.v, 0) : truth.at(e.v, 0) - truth.at(inside, 0);
            if ((want == 'g' && rise.negative()) || (want == 'l' && rise.positive()))
                fail(what + ": f is not monotone up to the closed end " + std::to_string(e.v));
        }
    }

    /// A proved zero of f^(k) at x as read.
    void zero(const Reading& x, int k, const std::string& what)
    {
        ++checks;
        if (x.tolerance == 0) {
            if (!truth.at(x.v, k).containsZero())
                fail(what + ": f^(" + std::to_string(k) + ") = " + truth.at(x.v, k).text() + " at the exact " + std::to_string(x.v));
            return;
        }
        const Ball l = truth.at(x.v - x.tolerance, k);
        const Ball r = truth.at(x.v + x.tolerance, k);
        const bool change = (l.positive() && r.negative()) || (l.negative() && r.positive()) || l.containsZero() || r.containsZero();
        if (!change && !truth.over(x.v - x.tolerance, x.v + x.tolerance, k).containsZero())
            fail(what + ": no zero of f^(" + std::to_string(k) + ") near " + std::to_string(x.v));
    }

    /// f's value at a point as read: y is f there (exact), or near f near there.
    void value(const Reading& x, const Reading& y, const std::string& what)
    {
        ++checks;
        const Ball f = truth.over(x.v - x.tolerance, x.v + x.tolerance, 0);
        if (!f.finite())
            return;
        const double lo = f.lower() - y.tolerance;
        const double hi = f.upper() + y.tolerance;
        const bool inside = x.tolerance == 0 && y.tolerance == 0 ? f.lower() <= y.v && y.v <= f.upper() : lo <= y.v && y.v <= hi;
        if (!inside)
            fail(what + ": f near " + std::to_string(x.v) + " is " + f.text() + ", written " + std::to_string(y.v));
    }

    /// f^(k) changes sign the given way (before, after: +1 or -1; 0 for either way) somewhere
    /// within what the reading of x allows: an extremum (k = 1) or an inflection point (k = 2).
    /// Looked for on a grid, so that a function turning faster than the reading's last digit
    /// (sen(x^3) near 9) is still judged by what the reading says.
    void turn(const Reading& x, int k, int before, int after, double gap, const std::string& what)
    {
        const double l = x.v - x.tolerance - gap;
        const double r = x.v + x.tolerance + gap;
        constexpr int Points = 96;
        int last = 0;
        bool seen = false;
        for (int i = 0; i <= Points; ++i) {
            const double p = l + (r - l) * i / Points;
            // Next to where f is not defined, f may turn faster than any grid (sen(ln(x)) near 0).
            if (!truth.defined(p))
                return;
            const Ball g = truth.at(p, k);
            const int sign = g.positive() ? 1 : g.negative() ? -1 : 0;
            if (sign == 0)
                continue;
            seen = true;
            if (last != 0 && sign != last && (before == 0 || (last == before && sign == after)))
                return;
            last = sign;
        }
        ++checks;
        if (seen)
            fail(what + ": f^(" + std::to_string(k) + ") does not change sign so between " + std::to_string(l) + " and " + std::to_string(r));
    }
};

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

/// "(x; y)" at the start of s.
bool readPoint(const std::string& s, Reading& x, Reading& y)
{
    const auto close = s.find(')');
    const auto semi = s.find("; ");
    if (s.empty() || s[0] != '(' || close == std::string::npos || semi == std::string::npos || semi > close)
        return false;
    x = readNumber(s.substr(1, semi - 1));
    y = readNumber(s.substr(semi + 2, close - semi - 2));
    return x.ok && y.ok;
}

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
            ASSERT_TRUE(readPoint(head.substr(head.rfind('(')), x, y)) << l;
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

struct Case {
    std::string text;
    Exact f;
    double a, b;
};

template <class F>
Case entry(const char* text, double a, double b, F f)
{
    return {text, [f](const Jet<Ball>& x) { return f(x); }, a, b};
}

std::vector<Case> corpus()
{
    const auto k = [](const Jet<Ball>& x, const char* v) { return num(x, v); };
    return {
        entry("x^3-3x", -12, 12, [k](const auto& x) { return x * x * x - k(x, "3") * x; }),
        entry("x^4-5x^2+4", -12, 12, [k](const auto& x) { return x * x * x * x - k(x, "5") * x * x + k(x, "4"); }),
        entry("(x-1)^2*(x+2)", -12, 12, [k](const auto& x) { return (x - k(x, "1")) * (x - k(x, "1")) * (x + k(x, "2")); }),
        entry("x^3", -12, 12, [](const auto& x) { return x * x * x; }),
        entry("x^4", -12, 12, [](const auto& x) { return x * x * x * x; }),
        entry("x^4-2x^3", -2, 3, [k](const auto& x) { return x * x * x * x - k(x, "2") * x * x * x; }),
        entry("1/(x-1)", -12, 12, [k](const auto& x) { return k(x, "1") / (x - k(x, "1")); }),
        entry("(x+1)/(x-2)", -12, 12, [k](const auto& x) { return (x + k(x, "1")) / (x - k(x, "2")); }),
        entry("x/(x^2+1)", -12, 12, [k](const auto& x) { return x / (x * x + k(x, "1")); }),
        entry("x^3/(x^2-1)", -12, 12, [k](const auto& x) { return x * x * x / (x * x - k(x, "1")); }),
        entry("(x^2-1)/(x-1)", -12, 12, [k](const auto& x) { return (x * x - k(x, "1")) / (x - k(x, "1")); }),
        entry("(exp(x)-1)/x", -4, 4, [k](const auto& x) { return (exp(x) - k(x, "1")) / x; }),
        entry("sen(x)/x", -12, 12, [](const auto& x) { return sin(x) / x; }),
        entry("x*exp(-x)", -12, 12, [](const auto& x) { return x * exp(-x); }),
        entry("exp(-x^2)", -3, 3, [](const auto& x) { return exp(-(x * x)); }),
        entry("ln(x)", -12, 12, [](const auto& x) { return log(x); }),
        entry("x^2*ln(x)", -12, 12, [](const auto& x) { return x * x * log(x); }),
        entry("ln(x)/x", -12, 12, [](const auto& x) { return log(x) / x; }),
        entry("2sen(x)+sen(2x)", 0, 6.283185307179586, [k](const auto& x) { return k(x, "2") * sin(x) + sin(k(x, "2") * x); }),
        entry("x*sen(x)", -12, 12, [](const auto& x) { return x * sin(x); }),
        entry("sqr(4-x^2)", -12, 12, [k](const auto& x) { return sqrt(k(x, "4") - x * x); }),
        entry("abs(x-2)-3", -6, 8, [k](const auto& x) { return abs(x - k(x, "2")) - k(x, "3"); }),
        entry("abs(x^2-4)", -12, 12, [k](const auto& x) { return abs(x * x - k(x, "4")); }),
        entry("x+1/x", -12, 12, [k](const auto& x) { return x + k(x, "1") / x; }),
        entry("x^2+1", -12, 12, [k](const auto& x) { return x * x + k(x, "1"); }),
    };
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
