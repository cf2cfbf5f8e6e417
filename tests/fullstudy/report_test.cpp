/*
 * Checks makeReport's output for hand-made studies against literal expected strings: the domain
 * and zeros, the headers and rows of the sign, variation and concavity tables, the sentences on
 * extrema, inflections, monotony, concavity and asymptotes, two tkz-tab rows, and how an
 * incomplete or empty study is written. withEdges first stores the values of f at the window's
 * ends, which fill the edge cells of the f rows. The expected strings use the Portuguese
 * formatting the test program sets: decimal comma, "≈" for enclosed values, "✓" for proved and "?"
 * for unproved claims.
 */
#include "fullstudy/studyreport.h"
#include "tests/fullstudy/handmade.h"

#include "tests/fullstudy/printers.h"

#include <gtest/gtest.h>
#include <optional>

namespace zelvora::fullstudy {

namespace {

// Column headers in order, so a table's columns compare as one list.
QStringList headers(const StudyTable& t)
{
    QStringList out;
    for (const TableColumn& c : t.columns)
        out << c.header;
    return out;
}

// f at the window's edges, where the study found it defined (exactly that double).
struct Edges {
    // An empty optional leaves the study's own value at that end unchanged.
    std::optional<double> atMin;
    std::optional<double> atMax;
};

calculus::FunctionStudy withEdges(calculus::FunctionStudy s, const Edges& e)
{
    // The flag is set and all three numbers take the same double.
    if (e.atMin)
        s.atXmin = {true, *e.atMin, *e.atMin, *e.atMin};
    if (e.atMax)
        s.atXmax = {true, *e.atMax, *e.atMax, *e.atMax};
    return s;
}

// One function's study and what its tables must read.
struct TableCase {
    const char* name;
    calculus::FunctionStudy study;
    Edges edges;
    // Each list follows column order; for the variation and concavity tables the derivative row
    // precedes the f row.
    QStringList domain;
    QStringList zeros;
    QStringList signHeaders;
    QStringList sign;
    QStringList variationHeaders;
    QStringList derivative;
    QStringList variation;
    QStringList concavityHeaders;
    QStringList second;
    QStringList concavity;
};

std::vector<TableCase> cases()
{
    using namespace handmade;
    // Edge values: cubic f(±12) = ±(1728 - 36) = ±1692; rational f(-12) = 140/-13 ≈ -10,77 and
    // f(12) = 140/11 ≈ 12,73; ln 12 ≈ 2,48; quartic 12^4 = 20736; x·e^(-x) has no edges given, so
    // its edge cells are empty.
    return {
        {"x^3-3x", cubic(), {-1692.0, 1692.0}, list({"[-12; 12]"}),
         list({"x ≈ -1,73 ✓", "x = 0 ✓", "x ≈ 1,73 ✓"}),
         list({"-12", "]-12; ≈ -1,73[", "≈ -1,73", "]≈ -1,73; 0[", "0", "]0; ≈ 1,73[", "≈ 1,73", "]≈ 1,73; 12[", "12"}),
         list({"", "−", "0 ✓", "+", "0 ✓", "−", "0 ✓", "+", ""}),
         list({"-12", "]-12; -1[", "-1", "]-1; 1[", "1", "]1; 12[", "12"}),
         list({"", "+", "0 ✓", "−", "0 ✓", "+", ""}),
         list({"-1692", "↗", "2 máx. ✓", "↘", "-2 mín. ✓", "↗", "1692"}),
         list({"-12", "]-12; 0[", "0", "]0; 12[", "12"}),
         list({"", "−", "0 ✓", "+", ""}),
         list({"-1692", "∩", "0 p.i. ✓", "∪", "1692"})},
        {"(x^2-4)/(x-1)", rational(), {-140.0 / 13, 140.0 / 11}, list({"[-12; 1[ ∪ ]1; 12]"}),
         list({"x = -2 ✓", "x = 2 ✓"}),
         list({"-12", "]-12; -2[", "-2", "]-2; 1[", "1", "]1; 2[", "2", "]2; 12[", "12"}),
         list({"", "−", "0 ✓", "+", "‖", "−", "0 ✓", "+", ""}),
         list({"-12", "]-12; 1[", "1", "]1; 12[", "12"}),
         list({"", "+", "‖", "+", ""}),
         list({"≈ -10,77", "↗", "‖", "↗", "≈ 12,73"}),
         list({"-12", "]-12; 1[", "1", "]1; 12[", "12"}),
         list({"", "+", "‖", "−", ""}),
         list({"≈ -10,77", "∪", "‖", "∩", "≈ 12,73"})},
        {"x·e^(-x)", xExp(), {}, list({"[-12; 12]"}), list({"x = 0 ✓"}),
         list({"-12", "]-12; 0[", "0", "]0; 12[", "12"}), list({"", "−", "0 ✓", "+", ""}),
         list({"-12", "]-12; 1[", "1", "]1; 12[", "12"}), list({"", "+", "0 ✓", "−", ""}),
         list({"", "↗", "≈ 0,37 máx. ✓", "↘", ""}),
         list({"-12", "]-12; 2[", "2", "]2; 12[", "12"}), list({"", "−", "0 ✓", "+", ""}),
         list({"", "∩", "≈ 0,27 p.i. ✓", "∪", ""})},
        {"ln(x)", logarithm(), {std::nullopt, std::log(12.0)}, list({"]0; 12]"}), list({"x = 1 ✓"}),
         list({"0", "]0; 1[", "1", "]1; 12[", "12"}), list({"‖", "−", "0 ✓", "+", ""}),
         list({"0", "]0; 12[", "12"}), list({"‖", "+", ""}), list({"‖", "↗", "≈ 2,48"}),
         list({"0", "]0; 12[", "12"}), list({"‖", "−", ""}), list({"‖", "∩", "≈ 2,48"})},
        // The window's right end is the double nearest 2π, a rounded number; π/2, π and the
        // values there are only enclosed.
        {"2sen(x)+1 on [0, 2π]", sine(), {1.0, 1.0 - 4.9e-16}, list({"[0; ≈ 6,28]"}),
         list({"x ≈ 3,67 ✓", "x ≈ 5,76 ✓"}),
         list({"0", "]0; ≈ 3,67[", "≈ 3,67", "]≈ 3,67; ≈ 5,76[", "≈ 5,76", "]≈ 5,76; ≈ 6,28[", "≈ 6,28"}),
         list({"", "+", "0 ✓", "−", "0 ✓", "+", ""}),
         list({"0", "]0; ≈ 1,57[", "≈ 1,57", "]≈ 1,57; ≈ 4,71[", "≈ 4,71", "]≈ 4,71; ≈ 6,28[", "≈ 6,28"}),
         list({"", "+", "0 ✓", "−", "0 ✓", "+", ""}),
         // f at the window's right end, the double nearest 2π, is a hair below 1.
         list({"1", "↗", "≈ 3,00 máx. ✓", "↘", "≈ -1,00 mín. ✓", "↗", "≈ 1,00"}),
         list({"0", "]0; ≈ 3,14[", "≈ 3,14", "]≈ 3,14; ≈ 6,28[", "≈ 6,28"}), list({"", "−", "0 ✓", "+", ""}),
         list({"1", "∩", "≈ 1,00 p.i. ✓", "∪", "≈ 1,00"})},
        {"sqr(4-x^2)", semicircle(), {}, list({"[-2; 2]"}), list({"x = -2 ✓", "x = 2 ✓"}),
         list({"-2", "]-2; 2[", "2"}), list({"0 ✓", "+", "0 ✓"}),
         list({"-2", "]-2; 0[", "0", "]0; 2[", "2"}), list({"", "+", "0 ✓", "−", ""}),
         list({"0 mín. ✓", "↗", "2 máx. ✓", "↘", "0 mín. ✓"}),
         list({"-2", "]-2; 2[", "2"}), list({"", "−", ""}), list({"", "∩", ""})},
        {"x^4", quartic(), {20736.0, 20736.0}, list({"[-12; 12]"}),
         list({"x = 0 ? (não provado: possível zero de multiplicidade par)"}),
         list({"-12", "]-12; 0[", "0", "]0; 12[", "12"}), list({"", "+", "0 ?", "+", ""}),
         list({"-12", "]-12; 0[", "0", "]0; 12[", "12"}), list({"", "−", "0 ?", "+", ""}),
         list({"20736", "↘", "0 mín. ?", "↗", "20736"}),
         list({"-12", "]-12; 0[", "0", "]0; 12[", "12"}), list({"", "+", "0 ?", "+", ""}),
         list({"20736", "∪", "", "∪", "20736"})},
    };
}

} // namespace

// Row counts are asserted before the rows are indexed, so a short table stops the case instead of
// overrunning.
TEST(StudyReport, TablesOfTheHandMadeStudies)
{
    for (const TableCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const StudyReport r = makeReport(withEdges(c.study, c.edges));
        EXPECT_EQ(QStringList {r.domain}, c.domain);
        EXPECT_EQ(r.zeros, c.zeros);
        EXPECT_EQ(headers(r.sign), c.signHeaders);
        ASSERT_EQ(r.sign.rows.size(), 1u);
        EXPECT_EQ(r.sign.rows[0], c.sign);
        EXPECT_EQ(headers(r.variation), c.variationHeaders);
        ASSERT_EQ(r.variation.rows.size(), 2u);
        EXPECT_EQ(r.variation.rows[0], c.derivative);
        EXPECT_EQ(r.variation.rows[1], c.variation);
        EXPECT_EQ(headers(r.concavity), c.concavityHeaders);
        ASSERT_EQ(r.concavity.rows.size(), 2u);
        EXPECT_EQ(r.concavity.rows[0], c.second);
        EXPECT_EQ(r.concavity.rows[1], c.concavity);
    }
}

TEST(StudyReport, ExtremaInflectionsAndAsymptotesInWords)
{
    const StudyReport cubic = makeReport(handmade::cubic());
    EXPECT_EQ(cubic.extrema, list({"Máximo relativo 2 em x = -1 ✓", "Mínimo relativo -2 em x = 1 ✓"}));
    EXPECT_EQ(cubic.inflections, list({"Ponto de inflexão (0; 0) ✓"}));
    EXPECT_EQ(cubic.monotony, list({"f é crescente em [-12; -1] e em [1; 12] ✓", "f é decrescente em [-1; 1] ✓"}));
    EXPECT_EQ(cubic.concavityWords, list({"O gráfico tem a concavidade voltada para cima em [0; 12] ✓",
                                          "O gráfico tem a concavidade voltada para baixo em [-12; 0] ✓"}));
    EXPECT_EQ(cubic.asymptotes, list({"Nenhuma assíntota vertical na janela", "Nenhuma assíntota horizontal ou oblíqua estimada"}));
    EXPECT_TRUE(cubic.windowNote.contains(QStringLiteral("nada se afirma fora dela")));

    const StudyReport rational = makeReport(handmade::rational());
    EXPECT_EQ(rational.asymptotes,
              list({"Vertical: x = 1 (estimativa numérica ≈)",
                    "Oblíqua à esquerda: y ≈ x + 1,00 (estimativa numérica ≈, vista até |x| = 1 × 10^8)",
                    "Oblíqua à direita: y ≈ x + 1,00 (estimativa numérica ≈, vista até |x| = 1 × 10^8)"}));
    EXPECT_EQ(rational.extrema, list({"Nenhum extremo relativo na janela"}));
    // tkz-tab's line of variation through the pole: a double bar between the two rising arrows.
    EXPECT_EQ(makeReport(withEdges(handmade::rational(), {-140.0 / 13, 140.0 / 11})).variation.latexRows[1],
              list({"-/ $\\approx -10{,}77$", "+D-/  / ", "+/ $\\approx 12{,}73$"}));
    EXPECT_EQ(makeReport(withEdges(handmade::logarithm(), {std::nullopt, std::log(12.0)})).variation.latexRows[1],
              list({"D-/ ", "+/ $\\approx 2{,}48$"}));
    // Not joined across the pole; open at it; a sliver left undecided beside it is no interval.
    EXPECT_EQ(rational.monotony, list({"f é crescente em [-12; 1[ e em ]1; 12] ✓"}));
    calculus::FunctionStudy sliver = handmade::rational();
    // The Unknown piece runs from 1 to 1, zero width, placed between the two rising pieces.
    sliver.monotony.insert(sliver.monotony.begin() + 1, {1, 1, calculus::MonotonyPiece::Direction::Unknown});
    EXPECT_EQ(makeReport(sliver).monotony, rational.monotony);
    // Joined across 0, where f'' vanishes exactly at a point the core does not prove a change of
    // concavity: one interval.
    EXPECT_EQ(makeReport(handmade::quartic()).concavityWords,
              list({"O gráfico tem a concavidade voltada para cima em [-12; 12] ✓"}));

    const StudyReport xExp = makeReport(handmade::xExp());
    EXPECT_EQ(xExp.extrema, list({"Máximo relativo ≈ 0,37 em x = 1 ✓"}));
    EXPECT_EQ(xExp.inflections, list({"Ponto de inflexão (2; ≈ 0,27) ✓"}));
    EXPECT_EQ(xExp.asymptotes.last(),
              QStringLiteral("Horizontal à direita: y ≈ 0,00 (estimativa numérica ≈, vista até |x| = 1 × 10^16)"));

    const StudyReport quartic = makeReport(handmade::quartic());
    // An unproved minimum keeps its "?" and the reason in parentheses.
    EXPECT_EQ(quartic.extrema, list({"Mínimo relativo 0 em x = 0 ? (não provado: não foi possível provar que é um extremo)"}));
}

TEST(StudyReport, WhatCouldNotBeDecidedIsSaid)
{
    // Degrades the cubic: incomplete, the second sign piece ]≈ -1,73; 0[ (table column 3) unknown,
    // no zeros, one undecided stretch; each place that cannot conclude must show "?" or a note.
    calculus::FunctionStudy s = handmade::cubic();
    s.complete = false;
    s.sign[1].sign = calculus::Sign::Unknown;
    s.zeros.clear();
    // The undecided bounds come back with a decimal comma: [-1,8; -1,7].
    s.undecided = {{-1.8, -1.7, "a função varia depressa demais para as enclosures"}};
    const StudyReport r = makeReport(s);
    EXPECT_FALSE(r.state.isEmpty());
    EXPECT_EQ(r.zeros, list({"Nenhum zero na janela ?"}));
    EXPECT_EQ(r.sign.rows[0][3], QStringLiteral("?"));
    ASSERT_EQ(r.sign.notes.size(), 1);
    EXPECT_TRUE(r.sign.notes[0].contains(QStringLiteral("]≈ -1,73; 0["))) << r.sign.notes[0].toStdString();
    EXPECT_EQ(r.undecided, list({"Por decidir em [-1,8; -1,7]: a função varia depressa demais para as enclosures"}));

    // A study with no domain (nothing computed) shows empty tables and says so.
    calculus::FunctionStudy empty = handmade::base("x");
    empty.complete = false;
    const StudyReport none = makeReport(empty);
    EXPECT_EQ(none.domain, QStringLiteral("? (não determinado)"));
    // With no domain the sign row has one unknown interval cell between two empty edge cells.
    EXPECT_EQ(none.sign.rows[0], list({"", "?", ""}));
    EXPECT_EQ(none.extrema, list({"Nenhum extremo relativo na janela ?"}));
}

} // namespace zelvora::fullstudy
