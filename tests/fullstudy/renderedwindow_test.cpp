// The "Estudo da função" window's sentences and table cells read back as a student reads them
// (numbers with a decimal comma, "=" or "≈", ends open or closed, exact forms before their
// decimals) and every one marked ✓ checked against the function written in C++ and evaluated in
// 256-bit balls. The same random functions and studied functions as the command line's test;
// the studied ones also with the exact forms the helper finds.
#include "calculus/exactforms.h"
#include "calculus/study.h"
#include "cas/client.h"
#include "fullstudy/studyreport.h"
#include "tests/calculus/readback.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace zelvora::fullstudy {
namespace {

using namespace calculus;
using namespace calculus::testing;
using namespace calculus::testing::readback;

// toStdString gives UTF-8, so marks such as "✓", "∪" and "≈" are matched below as multi-byte
// sequences and all sizes are byte counts.
std::string s(const QString& q) { return q.toStdString(); }

bool endsWith(const std::string& text, const std::string& end)
{
    // The size test comes first so the offset text.size() - end.size() cannot wrap around for a
    // text shorter than its ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// The line's claim, without its mark, when the line is marked proved.
bool proved(const std::string& line, std::string& claim)
{
    if (!endsWith(line, " ✓"))
        return false;
    // The claim keeps everything before the " ✓" suffix, so "x = 0 ✓" yields "x = 0"; a line
    // ending otherwise, such as "… ?", returns false and leaves claim untouched.
    claim = line.substr(0, line.size() - std::string(" ✓").size());
    return true;
}

/// The claims of the lines marked proved, without their mark.
std::vector<std::string> provedClaims(const QStringList& lines)
{
    // Lines not marked proved are dropped here, so unproved and undecided sentences are never
    // checked.
    std::vector<std::string> out;
    std::string claim;
    for (const QString& l : lines)
        if (proved(s(l), claim))
            out.push_back(claim);
    return out;
}

std::vector<std::string> split(const std::string& text, const std::string& by)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    // Each separator found closes one field and the search resumes after it; the remainder is
    // pushed last, so "A ∪ B" gives {"A", "B"}, a text with no separator gives itself, and an
    // empty text gives one empty field.
    for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + by.size())
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

std::string after(const std::string& text, const std::string& prefix)
{
    // rfind with position 0 only matches at the start; callers read an empty result as "not this
    // form", so a prefix followed by nothing counts as no match.
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : std::string();
}

/// The domain line: each piece defined; between pieces, f undefined where nothing is left undecided.
void checkDomain(const StudyReport& r, Checker& c, double a, double b, bool complete)
{
    const std::string domain = s(r.domain);
    // An empty domain, an undetermined one starting "?", or an empty set "∅" has no pieces to
    // check.
    if (domain.empty() || domain[0] == '?' || domain.rfind("∅", 0) == 0)
        return;
    std::vector<ReadInterval> pieces;
    for (const std::string& piece : split(domain, " ∪ ")) {
        ReadInterval i;
        // A piece in braces is a single point: without its braces it is read as a number and
        // becomes a closed interval from that number to itself, ok only if the number read.
        if (piece[0] == '{') {
            i.from = i.to = readNumber(piece.substr(1, piece.size() - 2));
            i.closedFrom = i.closedTo = i.ok = i.from.ok;
        } else {
            i = readInterval(piece);
        }
        ASSERT_TRUE(i.ok) << domain;
        c.defined(i, "domain piece " + piece);
        pieces.push_back(i);
    }
    // The gaps between pieces are checked only for a complete study, since an incomplete one may
    // have left parts of the window unexamined.
    if (!complete)
        return;
    std::vector<ReadInterval> undecided;
    for (const QString& u : r.undecided) {
        const std::string line = s(u);
        // Each undecided line reads "Por decidir em I: reason"; the interval text lies between
        // that prefix and the first ": ".
        undecided.push_back(readInterval(line.substr(std::string("Por decidir em ").size(), line.find(": ") - std::string("Por decidir em ").size())));
    }
    // Walks every gap: from a to the first piece, between consecutive pieces, and after the last
    // piece up to b, with k == pieces.size() standing for that last gap; each gap end is pulled
    // away from the piece by the reading's tolerance, so an edge written "≈ 1,73" never puts an
    // uncertain point inside a gap.
    double from = a;
    for (std::size_t k = 0; k <= pieces.size(); ++k) {
        const double to = k < pieces.size() ? pieces[k].from.v - pieces[k].from.tolerance : b;
        // A gap that overlaps any undecided interval, widened by its tolerances, is left unchecked
        // because the study made no claim there.
        const bool unsure = std::any_of(undecided.begin(), undecided.end(),
                                        [&](const ReadInterval& u) { return u.ok && u.from.v - u.from.tolerance < to && u.to.v + u.to.tolerance > from; });
        // For "[-12; 1[ ∪ ]1; 12]", k = 1 gives from = to = 1 with both ends exact, so the point
        // branch runs instead of an interval check.
        if (!unsure && from == to && k > 0 && k < pieces.size() && pieces[k - 1].to.tolerance == 0 && pieces[k].from.tolerance == 0) {
            // Two pieces meet at a point written with "=" that the domain leaves out.
            ++c.checks;
            // Failing here needs the truth to report 1 at the excluded point, as for the planted
            // domain "[-12; 0[ ∪ ]0; 12]" on the cubic.
            if (c.truth.definedAt(pieces[k].from) == 1)
                c.fail("the domain " + domain + " leaves out " + std::to_string(from) + ", where f is defined");
        } else if (!unsure) {
            c.undefined(from, to, "outside the domain " + domain);
        }
        // The next gap starts just past this piece's right end plus its tolerance.
        if (k < pieces.size())
            from = pieces[k].to.v + pieces[k].to.tolerance;
    }
}

/// The lines of intervals ("f é crescente em I e em J ✓") of monotony and concavity.
void checkIntervals(const QStringList& lines, Checker& c)
{
    // Each phrase names the derivative order it speaks of (1 for monotony, 2 for concavity) and
    // the code handed to the sign check, the same codes checkTable uses for ↗/∪ ('g'), ↘/∩ ('l')
    // and →/— ('0').
    static const struct {
        const char* words;
        int k;
        char want;
    } phrases[] = {{"f é crescente em ", 1, 'g'},
                   {"f é decrescente em ", 1, 'l'},
                   {"f é constante em ", 1, '0'},
                   {"O gráfico tem a concavidade voltada para cima em ", 2, 'g'},
                   {"O gráfico tem a concavidade voltada para baixo em ", 2, 'l'},
                   {"O gráfico é um segmento de recta (sem concavidade) em ", 2, '0'}};
    for (const std::string& claim : provedClaims(lines)) {
        for (const auto& p : phrases) {
            // A claim that begins with none of the phrases is ignored without failing.
            const std::string rest = after(claim, p.words);
            if (rest.empty())
                continue;
            // Intervals are joined with " e em ", so "f é crescente em [-12; -1] e em [1; 12]"
            // gives two intervals, each checked on its own.
            for (const std::string& piece : split(rest, " e em ")) {
                const ReadInterval i = readInterval(piece);
                ASSERT_TRUE(i.ok) << claim;
                c.sign(i, p.k, p.want, claim);
            }
        }
    }
}

/// Holes and corners.
void checkPoints(const StudyReport& r, Checker& c)
{
    for (const std::string& claim : provedClaims(r.points)) {
        // The hole form is "f não está definida em x <relation>; o limite de f aí é <number>".
        if (const std::string hole = after(claim, "f não está definida em x "); !hole.empty()) {
            const auto semi = hole.find("; o limite de f aí é ");
            ASSERT_NE(semi, std::string::npos) << claim;
            const Reading x = readRelation(hole.substr(0, semi));
            const Reading limit = readNumber(hole.substr(semi + std::string("; o limite de f aí é ").size()));
            ASSERT_TRUE(x.ok && limit.ok) << claim;
            // Only an exact position, tolerance 0, is tested for being undefined; an enclosed one
            // could land on a nearby point where f is defined.
            if (x.tolerance == 0 && c.truth.definedAt(x) == 1)
                c.fail(claim + ": f is defined there");
            // The one stated limit is checked from both sides, -1 for the left and 1 for the
            // right.
            c.limit(x, -1, limit, claim);
            c.limit(x, 1, limit, claim);
        } else if (const std::string corner = after(claim, "Ponto anguloso em x "); !corner.empty()) {
            // The corner's position ends at whichever of ", f(x) " or ": f é contínua" comes
            // first; an absent one is npos, so std::min picks the other.
            const auto colon = corner.find(": f é contínua");
            const auto comma = corner.find(", f(x) ");
            const Reading x = readRelation(corner.substr(0, std::min(colon, comma)));
            ASSERT_TRUE(x.ok) << claim;
            if (comma != std::string::npos) {
                const Reading y = readRelation(corner.substr(comma + std::string(", f(x) ").size(), colon - comma - std::string(", f(x) ").size()));
                ASSERT_TRUE(y.ok) << claim;
                c.value(x, y, claim);
            }
            if (x.tolerance == 0) {
                // f' is probed a relative step of 1e-7·max(1, |x|) to each side; for x = 2 the
                // step is 2e-7, and the corner passes only if the two enclosures are more than
                // 1e-3 apart.
                const double d = 1e-7 * std::max(1.0, std::fabs(x.v));
                const Ball left = c.truth.at(x.v - d, 1);
                const Ball right = c.truth.at(x.v + d, 1);
                ++c.checks;
                if (!(left.upper() + 1e-3 < right.lower() || right.upper() + 1e-3 < left.lower()))
                    c.fail(claim + ": f' is " + left.text() + " and " + right.text() + " on the two sides");
            }
        }
    }
}

void checkZeros(const StudyReport& r, Checker& c)
{
    // A zero not proved says why after its mark.
    for (const std::string& claim : provedClaims(r.zeros)) {
        // "x = 0" or "x ≈ 1,73" is read as a relation and checked as a zero of order 0, f itself.
        if (const std::string x = after(claim, "x "); !x.empty()) {
            const Reading at = readRelation(x);
            ASSERT_TRUE(at.ok) << claim;
            c.zero(at, 0, claim);
        } else if (const std::string stretch = after(claim, "f é nula em "); !stretch.empty()) {
            const ReadInterval i = readInterval(stretch);
            ASSERT_TRUE(i.ok) << claim;
            c.sign(i, 0, '0', claim);
        } else if (claim == "Nenhum zero na janela") {
            const std::string domain = s(r.domain);
            for (const std::string& piece : split(domain, " ∪ "))
                if (!piece.empty() && (piece[0] == '[' || piece[0] == ']'))
                    c.noZero(readInterval(piece), claim + " in " + piece);
        }
    }
}

void checkExtremaAndInflections(const StudyReport& r, Checker& c, double width)
{
    for (const std::string& claim : provedClaims(r.extrema)) {
        Reading x, y;
        const bool maximum = claim.rfind("Máximo relativo ", 0) == 0;
        const bool minimum = claim.rfind("Mínimo relativo ", 0) == 0;
        if (maximum || minimum) {
            // "Máximo relativo " and "Mínimo relativo " have the same byte length, since "á" and
            // "í" are two bytes each, so one substr serves both.
            const std::string rest = claim.substr(std::string("Máximo relativo ").size());
            const auto at = rest.find(" em x ");
            ASSERT_NE(at, std::string::npos) << claim;
            y = readNumber(rest.substr(0, at));
            x = readRelation(rest.substr(at + std::string(" em x ").size()));
        } else {
            ASSERT_TRUE(readPoint(after(claim, "Ponto estacionário que não é extremo: "), x, y)) << claim;
        }
        ASSERT_TRUE(x.ok && y.ok) << claim;
        c.value(x, y, claim);
        // The turn is looked for at half the tolerance away from an enclosed x, or a billionth of
        // the window from an exact one: 2.4e-8 on [-12, 12].
        const double gap = x.tolerance > 0 ? x.tolerance / 2 : width * 1e-9;
        // A maximum passes signs 1 then -1 for f', a minimum the reverse; a stationary point that
        // is no extremum only gets f'(x) = 0 checked, and only when x is exact.
        if (maximum || minimum)
            c.turn(x, 1, maximum ? 1 : -1, maximum ? -1 : 1, gap, claim);
        else if (x.tolerance == 0)
            c.zero(x, 1, claim);
    }
    for (const std::string& claim : provedClaims(r.inflections)) {
        Reading x, y;
        ASSERT_TRUE(readPoint(after(claim, "Ponto de inflexão "), x, y)) << claim;
        c.value(x, y, claim);
        // An inflection point passes order 2 with 0 and 0 as its two signs.
        c.turn(x, 2, 0, 0, x.tolerance > 0 ? x.tolerance / 2 : width * 1e-9, claim);
    }
}

void checkAsymptotesAndLimits(const StudyReport& r, Checker& c)
{
    for (const std::string& claim : provedClaims(r.asymptotes)) {
        // Only vertical asymptotes are checked; the text before " (" is the position.
        if (const std::string v = after(claim, "Vertical: x "); !v.empty()) {
            const Reading x = readRelation(v.substr(0, v.find(" (")));
            ASSERT_TRUE(x.ok) << claim;
            c.unbounded(x, claim);
        }
    }
    for (const std::string& claim : provedClaims(r.limits)) {
        const std::string rest = after(claim, "Quando x tende para ");
        const auto to = rest.find(", f tende para ");
        ASSERT_NE(to, std::string::npos) << claim;
        std::string where = rest.substr(0, to);
        int side = 0;
        // A trailing " pela esquerda" or " pela direita" sets the side to -1 or 1 and is cut off
        // before x is read; a limit with neither, such as one at infinity, is read but not
        // checked.
        for (const auto& [words, sign] : {std::pair {" pela esquerda", -1}, std::pair {" pela direita", 1}})
            if (endsWith(where, words)) {
                where.resize(where.size() - std::string(words).size());
                side = sign;
            }
        const Reading x = readNumber(where);
        const Reading limit = readNumber(rest.substr(to + std::string(", f tende para ").size()));
        ASSERT_TRUE(x.ok && limit.ok) << claim;
        if (side != 0)
            c.limit(x, side, limit, claim);
    }
}

/// A table's cells: each proved sign, arrow or bend between two points as written, each proved
/// zero, value, extremum, inflection point and pair of limits at a point.
void checkTable(const StudyTable& t, int k, Checker& c, double width)
{
    // Row 0 holds derivative k (f itself in the sign table, k = 0); in the variation and concavity
    // tables row 1 holds f.
    for (std::size_t row = 0; row < t.rows.size(); ++row) {
        const int order = row == 0 ? k : 0; // the second row is f itself
        for (std::size_t col = 0; col < t.columns.size(); ++col) {
            const TableColumn& column = t.columns[col];
            const std::string cell = s(t.rows[row][static_cast<qsizetype>(col)]);
            const std::string what = t.title.toStdString() + ", row " + s(t.rowHeaders.value(static_cast<qsizetype>(row))) + ", column "
                + s(column.header) + ": \"" + cell + "\"";
            // An interval column's cell is a sign, arrow or bend; a point column's cell is a
            // value, a sign, a bar or a pair of limits at that x.
            if (!column.point) {
                const ReadInterval i = readInterval(s(column.header));
                ASSERT_TRUE(i.ok) << what;
                static const std::pair<const char*, char> marks[] = {{"+", '+'}, {"−", '-'}, {"0", '0'}, {"↗", 'g'}, {"↘", 'l'},
                                                                      {"→", '0'}, {"∪", 'g'}, {"∩", 'l'}, {"—", '0'}};
                for (const auto& [text, want] : marks)
                    if (cell == text) {
                        // Signs of f', f'' in the first row stand for monotony or concavity there.
                        const char w = order > 0 && want == '+' ? 'g' : order > 0 && want == '-' ? 'l' : want;
                        const int of = row == 1 ? k : order;
                        c.sign(i, of, row == 1 ? want : w, what);
                    }
                continue;
            }
            const Reading x = readNumber(s(column.header));
            ASSERT_TRUE(x.ok) << what;
            std::string claim;
            // Empty cells, a bare "‖" and cells ending " ?" (not proved) are skipped.
            if (cell.empty() || cell == "‖" || endsWith(cell, " ?"))
                continue;
            if (proved(cell, claim)) {
                // A bare sign at a point is checked as the sign of derivative order there.
                if (claim == "0" || claim == "+" || claim == "−")
                    c.pointSign(x, order, claim == "0" ? '0' : claim == "+" ? '+' : '-', what);
                else if (endsWith(claim, " máx.") || endsWith(claim, " mín.")) {
                    const bool maximum = endsWith(claim, " máx.");
                    const Reading y = readNumber(claim.substr(0, claim.size() - std::string(" máx.").size()));
                    ASSERT_TRUE(y.ok) << what;
                    c.value(x, y, what);
                    c.turn(x, 1, maximum ? 1 : -1, maximum ? -1 : 1, x.tolerance > 0 ? x.tolerance / 2 : width * 1e-9, what);
                } else if (endsWith(claim, " p.i.")) {
                    const Reading y = readNumber(claim.substr(0, claim.size() - std::string(" p.i.").size()));
                    ASSERT_TRUE(y.ok) << what;
                    c.value(x, y, what);
                    c.turn(x, 2, 0, 0, x.tolerance > 0 ? x.tolerance / 2 : width * 1e-9, what);
                } else if (claim.find("‖") != std::string::npos) {
                    const auto bar = claim.find("‖");
                    const std::string left = bar > 0 ? claim.substr(0, bar - 1) : std::string();
                    const std::string right = claim.substr(std::min(claim.size(), bar + std::string("‖ ").size()));
                    if (!left.empty())
                        c.limit(x, -1, readNumber(left), what);
                    if (!right.empty())
                        c.limit(x, 1, readNumber(right), what);
                }
                continue;
            }
            // A value with no mark is proved: f there, in the row of f.
            if (row == t.rows.size() - 1 && order == 0 && std::isfinite(x.v)) {
                const Reading y = readNumber(cell);
                if (y.ok)
                    c.value(x, y, what);
            }
        }
    }
}

// One Checker over the true function, labelled with the expression, the window and every sentence
// joined by newlines for failure messages, runs each check in turn; its count is added to checks.
void checkReport(const StudyReport& r, const Case& e, bool complete, std::mt19937& rng, int& checks)
{
    const Truth truth {e.f};
    QStringList all {r.function, r.window, r.domain};
    all << r.points << r.zeros << r.monotony << r.extrema << r.concavityWords << r.inflections << r.asymptotes << r.limits << r.undecided;
    Checker c {truth, "f(x) = " + e.text + " on [" + std::to_string(e.a) + ", " + std::to_string(e.b) + "]\n" + s(all.join('\n')), rng};
    const double width = e.b - e.a;
    checkDomain(r, c, e.a, e.b, complete);
    checkPoints(r, c);
    checkZeros(r, c);
    checkIntervals(r.monotony, c);
    checkIntervals(r.concavityWords, c);
    checkExtremaAndInflections(r, c, width);
    checkAsymptotesAndLimits(r, c);
    // k = 0, 1, 2 selects the sign table of f, the variation table of f' and f, and the concavity
    // table of f'' and f.
    checkTable(r.sign, 0, c, width);
    checkTable(r.variation, 1, c, width);
    checkTable(r.concavity, 2, c, width);
    checks += c.checks;
}

// A 1.5 s budget can leave a hard random function incomplete; the caller passes st.complete on so
// domain gaps are then left alone.
FunctionStudy study(const Case& e)
{
    StudyOptions options;
    options.budget = std::chrono::milliseconds(1500);
    return studyFunction(e.text, e.a, e.b, false, options);
}

TEST(RenderedWindow, EveryProvedSentenceAndCellReadsTrue)
{
    // A fixed seed makes the 300 random functions, their windows and the checker's choices the
    // same on every run.
    std::mt19937 rng(31);
    int checks = 0;
    for (const Case& e : corpus()) {
        const FunctionStudy st = study(e);
        checkReport(makeReport(st), e, st.complete, rng, checks);
    }
    const double windows[][2] = {{-12, 12}, {-3, 3}, {0.5, 7}, {-1, 0.25}};
    for (int n = 0; n < 300; ++n) {
        const std::shared_ptr<Node> tree = randomNode(rng, 3);
        const auto& w = windows[rng() % 4];
        // The lambda holds the tree's shared_ptr, so the tree lives as long as the evaluator that
        // uses it.
        const Case e {tree->text(), [tree](const Jet<Ball>& x) { return tree->eval(x); }, w[0], w[1]};
        const FunctionStudy st = study(e);
        checkReport(makeReport(st), e, st.complete, rng, checks);
    }
    std::printf("%d readings checked\n", checks);
}

// With the exact forms the helper finds: "=" before a form only where the form is the value.
TEST(RenderedWindow, ExactFormsReadTrue)
{
    std::mt19937 rng(34);
    int checks = 0;
    cas::Client client(ZELVORA_CAS_PATH);
    for (const Case& e : corpus()) {
        const FunctionStudy st = study(e);
        const ExactStudy exact = findExactForms(st, client, ExactOptions {std::chrono::milliseconds(20000)});
        checkReport(makeReport(st, &exact), e, st.complete, rng, checks);
    }
    std::printf("%d readings checked\n", checks);
}

// The reader is not blind: a false sentence or cell planted in a true study is caught.
TEST(RenderedWindow, APlantedFalseClaimIsCaught)
{
    // The plants assume the corpus starts with the cubic; the assertion stops the test if it does
    // not.
    const Case cubic = corpus().front(); // x^3-3x on [-12; 12]: maximum 2 at -1, minimum -2 at 1
    ASSERT_EQ(cubic.text, "x^3-3x");
    const FunctionStudy st = study(cubic);
    // Each plant swaps one part of the true cubic report for a false claim, and each must make
    // checkReport raise at least one failure.
    const std::function<void(StudyReport&)> plants[] = {
        [](StudyReport& r) { r.monotony = QStringList {QStringLiteral("f é crescente em [-12; 12] ✓")}; },
        [](StudyReport& r) { r.zeros = QStringList {QStringLiteral("x = 2 ✓")}; },
        [](StudyReport& r) { r.zeros = QStringList {QStringLiteral("Nenhum zero na janela ✓")}; },
        [](StudyReport& r) { r.extrema = QStringList {QStringLiteral("Máximo relativo 2 em x = 1 ✓")}; },
        [](StudyReport& r) { r.extrema = QStringList {QStringLiteral("Mínimo relativo ≈ -2,50 em x ≈ 1,00 ✓")}; },
        [](StudyReport& r) { r.inflections = QStringList {QStringLiteral("Ponto de inflexão (1; -2) ✓")}; },
        [](StudyReport& r) { r.concavityWords = QStringList {QStringLiteral("O gráfico tem a concavidade voltada para cima em [-12; 0] ✓")}; },
        [](StudyReport& r) { r.domain = QStringLiteral("[-12; 0[ ∪ ]0; 12]"); },
        [](StudyReport& r) { r.asymptotes = QStringList {QStringLiteral("Vertical: x = 0 ✓")}; },
        [](StudyReport& r) { r.limits = QStringList {QStringLiteral("Quando x tende para 1 pela esquerda, f tende para +∞ ✓")}; },
        [](StudyReport& r) {
            // The first arrow of the variation table turned the other way.
            for (QString& cell : r.variation.rows[1])
                if (cell == QStringLiteral("↗"))
                    return void(cell = QStringLiteral("↘"));
        },
        [](StudyReport& r) {
            // Turns the first "+" of the sign row into "−".
            for (QString& cell : r.sign.rows[0])
                if (cell == QStringLiteral("+"))
                    return void(cell = QStringLiteral("−"));
        },
    };
    for (std::size_t n = 0; n < std::size(plants); ++n) {
        StudyReport r = makeReport(st);
        plants[n](r);
        // A fresh generator and counter per plant keep one plant's checks from changing the next
        // plant's random choices.
        std::mt19937 rng(1);
        int checks = 0;
        ::testing::TestPartResultArray failures;
        {
            // The fake reporter collects the failures raised on this thread instead of failing
            // this test; its scope closes before the expectation below, which then reports
            // normally.
            const ::testing::ScopedFakeTestPartResultReporter quiet(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                                    &failures);
            checkReport(r, cubic, st.complete, rng, checks);
        }
        EXPECT_GT(failures.size(), 0) << "plant " << n << " not caught";
    }
}

} // namespace
} // namespace zelvora::fullstudy
