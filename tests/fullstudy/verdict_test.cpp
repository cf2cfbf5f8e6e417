/*
 * Tests `judge`, which weighs a `StudyAnswer` (the option a run answered, the samples it marked,
 * its step and point width, and any lines or parity check it found) against a
 * `calculus::FunctionStudy` and returns an optional `Verdict` whose text is compared word for
 * word. The first test judges against hand-made studies and passes a callback that gives f far
 * out. The second runs `calculus::studyFunction` on real expressions and passes no callback. The
 * last checks that an answer with no option gets no verdict.
 */
#include "fullstudy/verdict.h"
#include "tests/fullstudy/handmade.h"

#include "tests/fullstudy/printers.h"

#include <gtest/gtest.h>
#include <cmath>

namespace zelvora::fullstudy {

namespace {

// The step and point width of a run on the default window, whose drawing area is 629 pixels
// over 26 units (the window and its margins).
constexpr double Step = 24.0 / 50000;
// 24.0 / 50000 is 0.00048 units between samples, and 3 × 26 / 629 ≈ 0.124 units is three pixels of
// the drawing.
const double PointWidth = 3 * 26.0 / 629;

// The samples a run marks, every step from `from` to `to`, at the ordinate y(x).
template <class Y>
MarkedSamples sweep(double from, double to, Y&& y)
{
    MarkedSamples marks;
    // The step is added again and again, so `to` is seldom reached exactly: sweep(-1.0005,
    // -0.9995) gives three samples, at about -1.0005, -1.00002 and -0.99954.
    for (double x = from; x <= to; x += Step)
        marks.emplace_back(x, y(x));
    return marks;
}

// Every answer gets the same `Step` and `PointWidth`, so `judge` reads the marks as if a run on
// the default window made them.
StudyAnswer answer(const char* option, MarkedSamples marks, const QString& text = QStringLiteral("resposta"))
{
    StudyAnswer a;
    a.option = QString::fromUtf8(option);
    a.text = text;
    a.marks = std::move(marks);
    a.step = Step;
    a.pointWidth = PointWidth;
    return a;
}

// Going by the expected texts, an `AnswerLine` whose flag is false stands for the left side and
// one whose flag is true for the right.
StudyAnswer withLines(StudyAnswer a, std::vector<AnswerLine> lines)
{
    a.found.lines = std::move(lines);
    return a;
}

// Both parity cases set the flag to true, yet "Par" is contradicted and "Ímpar" is left
// incomplete, so the verdict does not rest on this flag alone.
StudyAnswer mirrored(StudyAnswer a, bool matches)
{
    a.found.mirrorMatches = matches;
    return a;
}

struct VerdictCase {
    const char* name;
    StudyAnswer answer;
    calculus::FunctionStudy study;
    // Returned by the callback whatever x it is asked about; empty means there is no far-out
    // value.
    std::optional<double> far; // f at ±10^16
    const char* expected;
};

} // namespace

TEST(Verdict, OnTheAnswersOfTheStudyRuns)
{
    using namespace handmade;
    auto cube = [](double x) { return x * x * x - 3 * x; };
    const VerdictCase cases[] = {
        {"the maximum of x^3-3x, confirmed", answer("MáximosRelativos", sweep(-1.0005, -0.9995, cube)), cubic(), {},
         "confirmada: máximos relativos provados em x = -1"},
        {"the minima of sqr(4-x^2) at the ends of its domain, missed", answer("MínimosRelativos", {}), semicircle(), {},
         "incompleta: faltam mínimos relativos em x = -2, x = 2"},
        {"a horizontal asymptote of ln(x), contradicted far out",
         answer("AssHorizDireita", {{100000002.0, std::log(100000002.0)}}), logarithm(), std::log(1e16),
         "contrariada: f continua a crescer, f(1 × 10^16) ≈ 36,84"},
        {"the band of zeros of x^4, contradicted by the proved sign",
         answer("Zeros", sweep(-0.177, 0.177, [](double) { return 0.0; })), quartic(), {},
         "contrariada: f > 0 em ]-0,177; 0[ (provado)"},
        {"where x^3-3x is positive, cut by the top of the drawing",
         answer("Positiva", [&] {
             // The right stretch stops at 3.9, where x^3-3x ≈ 47.6, so the expected text names ]≈
             // 3,90; 12[ as the part left out.
             MarkedSamples m = sweep(-1.7315, -0.0005, cube);
             const MarkedSamples right = sweep(1.7325, 3.9, cube);
             m.insert(m.end(), right.begin(), right.end());
             return m;
         }()),
         cubic(), {}, "incompleta: f > 0 também em ]≈ 3,90; 12[ (provado)"},
        {"where x^3-3x increases, all of it",
         answer("Crescente", [&] {
             // Both stretches together cover all of ]-12; -1[ and ]1; 12[, so nothing is missing
             // and the answer is confirmed.
             MarkedSamples m = sweep(-12, -1.0, cube);
             const MarkedSamples right = sweep(1.0, 12, cube);
             m.insert(m.end(), right.begin(), right.end());
             return m;
         }()),
         cubic(), {}, "confirmada: f é crescente em ]-12; -1[, ]1; 12[ (provado)"},
        {"an even x^3-3x, contradicted",
         mirrored(answer("Par", {{1, -2}}), true), cubic(), {},
         "contrariada: f não é par: f < 0 em ]-12; ≈ -1,73[ e f > 0 em ]≈ 1,73; 12[ (provado)"},
        {"an odd x^3-3x cannot be proved on a window",
         mirrored(answer("Ímpar", {{1, -2}}), true), cubic(), {},
         "incompleta: o estudo não decide se f é ímpar (a paridade não se prova na janela)"},
        {"the horizontal asymptote of x·e^(-x), as the study estimates it",
         answer("AssHorizDireita", {{100000002.0, 0.0}}), xExp(), 0.0,
         "confirmada: o estudo também estima y ≈ 0,00 (estimativa numérica, vista até |x| = 1 × 10^16)"},
        {"the oblique asymptotes of the rational function",
         withLines(answer("AssOblíquas", {}), {{false, 1, 1}, {true, 1, 1}}),
         rational(), {}, "confirmada: o estudo estima o mesmo (estimativa numérica)"},
        {"an oblique asymptote told on one side only",
         withLines(answer("AssOblíquas", {}), {{true, 1, 1}}),
         rational(), {}, "incompleta: o estudo estima à esquerda y ≈ x + 1,00 (estimativa numérica)"},
        {"an oblique asymptote with another slope",
         withLines(answer("AssOblíquas", {}), {{false, -0.5, -2.25}, {true, 1, 1}}),
         rational(), {}, "contrariada: o estudo estima à esquerda y ≈ x + 1,00 (estimativa numérica, vista até |x| = 1 × 10^8)"},
        {"the vertical asymptote of the rational function", answer("AssVerticais", sweep(0.9995, 1.0005, [](double) { return 1e4; })),
         rational(), {}, "confirmada: o estudo também estima assíntotas verticais em x = 1 (estimativa numérica)"},
        {"vertical asymptotes where x^4 is only large",
         answer("AssVerticais", sweep(5.63, 12, [](double x) { return x * x * x * x; })), quartic(), {},
         "contrariada: f está definida e é contínua em x ≈ 8,81, que não é assíntota"},
    };
    for (const VerdictCase& c : cases) {
        const std::optional<double> far = c.far;
        // `far` is copied into the lambda, so each case answers with its own value for any x.
        const std::optional<Verdict> v = judge(c.answer, c.study, [far](double) { return far; });
        ASSERT_TRUE(v) << c.name;
        EXPECT_EQ(v->text(), QString::fromUtf8(c.expected)) << c.name;
    }
}

// The verdict judges what the run marked, as numbers, against the proved study of the real
// function: a marked point that is false contradicts the answer, and what the answer leaves out
// is named as the parts it leaves out.
TEST(Verdict, OnMarksAgainstTheProvedStudy)
{
    struct Case {
        const char* name;
        const char* expression;
        double xmin;
        double xmax;
        StudyAnswer answer;
        const char* expected;
    };
    // f'(x) = 3x² - 12x + 9 = 3(x-1)(x-3), so on [-1, 5] f increases on ]-1; 1[ and ]3; 5[; the
    // cases below cut or repeat these stretches.
    auto rising = [](double x) { return x * x * x - 6 * x * x + 9 * x - 2; };
    // Stretches are appended as given, overlaps included; in the case that marks [-1, 0.5] twice,
    // only ]≈ 0,50; 1[ is reported missing, so the repeat counts for nothing.
    auto cuts = [&](std::initializer_list<std::pair<double, double>> stretches) {
        MarkedSamples m;
        for (const auto& [from, to] : stretches) {
            const MarkedSamples part = sweep(from, to, rising);
            m.insert(m.end(), part.begin(), part.end());
        }
        return m;
    };
    // The two marks sit at x = 0.0003 and x = 0.004, both with y = 0; the proved concavity on ]0;
    // ≈ 0,22[ contradicts them.
    const Case cases[] = {
        {"inflection points of x^2*ln(x) marked at x = 0 as the answer rounds them, where the concavity is proved",
         "x^2*ln(x)", -12, 12, answer("PontosInflexão", {{0.0003, 0}, {0.004, 0}}),
         "contrariada: a concavidade é voltada para baixo em ]0; ≈ 0,22[ (provado)"},
        {"an inflection point of x^2*ln(x) marked outside the domain", "x^2*ln(x)", -12, 12,
         answer("PontosInflexão", {{-1, 0}}), "contrariada: f não está definida em x = -1 (provado)"},
        {"where x^3-6x^2+9x-2 increases, cut at both ends", "x^3-6x^2+9x-2", -1, 5,
         answer("Crescente", cuts({{-0.28, 1}, {3, 4.28}})),
         "incompleta: f é crescente também em ]-1; -0,28[, ]≈ 4,28; 5[ (provado)"},
        {"where x^3-6x^2+9x-2 increases, twice over the same stretch", "x^3-6x^2+9x-2", -1, 5,
         answer("Crescente", cuts({{-1, 0.5}, {-1, 0.5}, {3, 5}})), "incompleta: f é crescente também em ]≈ 0,50; 1[ (provado)"},
        {"where x^3-6x^2+9x-2 increases, all of it", "x^3-6x^2+9x-2", -1, 5, answer("Crescente", cuts({{-1, 1}, {3, 5}})),
         "confirmada: f é crescente em ]-1; 1[, ]3; 5[ (provado)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const calculus::FunctionStudy study = calculus::studyFunction(c.expression, c.xmin, c.xmax, false);
        // The empty callback gives `judge` no way to evaluate f far out, so these verdicts rest on
        // the marks and the study alone.
        const std::optional<Verdict> v = judge(c.answer, study, {});
        ASSERT_TRUE(v);
        EXPECT_EQ(v->text().toStdString(), c.expected);
    }
}

TEST(Verdict, NothingToJudgeWithoutAnOption)
{
    // With an empty option there is nothing to judge, so `judge` returns an empty optional and not
    // a verdict.
    EXPECT_FALSE(judge(answer("", {}), handmade::cubic(), {}));
}

} // namespace zelvora::fullstudy
