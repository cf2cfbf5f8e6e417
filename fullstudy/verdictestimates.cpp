// The verdict on the asymptotes at infinity, which the study estimates, and on parity, which
// it refutes from the proved signs of f, f' and f''.
#include "fullstudy/verdictparts.h"

#include "fullstudy/studyformat.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace zelvora::fullstudy {

namespace {

using namespace calculus;
using namespace verdictparts;
using Kind = Verdict::Kind;

// Two estimates of an asymptote's coefficient agree to this much (the answer is rounded to
// the hundredths).
constexpr double CoefficientAgreement = 0.01;

// Returns the first non-vertical asymptote, horizontal or oblique, whose side is Right exactly
// when `right` is true, or nullptr if there is none.
const Asymptote* estimateOn(const FunctionStudy& s, bool right)
{
    for (const Asymptote& a : s.asymptotes)
        if (a.kind != Asymptote::Kind::Vertical && (a.side == Asymptote::Side::Right) == right)
            return &a;
    return nullptr;
}

// The tolerance is relative for |b| > 1 and absolute below that, and it scales with the second
// argument only. For b = 36.84 it is 0.3684, so 37.1 agrees; for b = 0.5 it is 0.01.
bool agrees(double a, double b)
{
    return std::abs(a - b) <= CoefficientAgreement * std::max(1.0, std::abs(b));
}

// How far out the estimate was made, after it.
QString estimateReach(const Asymptote& a)
{
    // The absolute value makes a left-side reach read as a distance, not a negative abscissa.
    return QStringLiteral(" (estimativa numérica, vista até |x| ") + QString::fromStdString(relationText(given(std::abs(a.seenAt))))
        + QLatin1Char(')');
}

// The estimate's line, as the study states it: a horizontal one has slope 0.
QString estimateLine(const Asymptote& a)
{
    return line(a.kind == Asymptote::Kind::Horizontal ? given(0) : Number::estimate(a.m), Number::estimate(a.b));
}

QString levelText(double b) { return QStringLiteral("y ") + QString::fromStdString(relationText(Number::estimate(b))); }

// A proved piece of the sign of f, f' or f'' whose mirror image across the y axis carries a
// sign that parity forbids: `flip` is 1 where even parity of this function keeps the sign, -1
// where it reverses it.
QString parityBreak(const std::vector<SignPiece>& signs, int flip, const QString& name)
{
    // Zero and any undecided sign map to 0, and such pieces are skipped below.
    auto value = [](Sign s) { return s == Sign::Positive ? 1 : s == Sign::Negative ? -1 : 0; };
    for (const SignPiece& p : signs)
        for (const SignPiece& q : signs) {
            const int a = value(p.sign);
            const int b = value(q.sign);
            // A pair is skipped when the mirror already carries the sign parity requires. For even
            // f (flip 1), p positive and q negative gives 1 ≠ -1, so it is a candidate. p and q
            // may be the same piece, which catches a piece straddling zero.
            if (a == 0 || b == 0 || a * flip == b)
                continue;
            // The mirror of q is [-q.to, -q.from], and only a positive-length overlap counts. For
            // p = ]1; 3[ and q = ]-2; -0.5[, the mirror ]0.5; 2[ gives ]1; 2[ for p and ]-2; -1[
            // for q.
            if (overlap(p.from, p.to, -q.to, -q.from) > 0) {
                const double from = std::max(p.from, -q.to);
                const double to = std::min(p.to, -q.from);
                return name + (a > 0 ? QStringLiteral(" > 0 em ") : QStringLiteral(" < 0 em ")) + openInterval(from, to)
                    + QStringLiteral(" e ") + name + (b > 0 ? QStringLiteral(" > 0 em ") : QStringLiteral(" < 0 em "))
                    + openInterval(-to, -from) + QStringLiteral(" (provado)");
            }
        }
    // An empty string means no proved conflict was found in these signs.
    return {};
}

} // namespace

Verdict verdictparts::judgeHorizontal(const StudyAnswer& answer, const FunctionStudy& s,
                        const std::function<std::optional<double>(double)>& valueAt)
{
    // Any option other than "AssHorizDireita" is judged as the left side.
    const bool right = answer.option == QLatin1String("AssHorizDireita");
    const QString side = right ? QStringLiteral("à direita") : QStringLiteral("à esquerda");
    const Asymptote* estimate = estimateOn(s, right);
    // Together the two tests require |m| < 0.01.
    const bool horizontal = estimate && agrees(estimate->m, 0.0) && std::abs(estimate->m) < CoefficientAgreement;
    // No marks means the answer gave no horizontal asymptote on this side.
    if (answer.marks.empty()) {
        if (horizontal)
            return {Kind::Incomplete, QStringLiteral("o estudo estima ") + levelText(estimate->b) + QLatin1Char(' ')
                                          + side + estimateReach(*estimate)};
        return {Kind::Confirmed, QStringLiteral("o estudo também não estima nenhuma assíntota horizontal ") + side};
    }
    const double level = answer.marks.back().second;
    const double far = right ? FarAway : -FarAway;
    // The far value is checked before the estimate, so a disagreement at ±FarAway contradicts the
    // answer even when the estimate matches. The check is skipped when valueAt is empty, gives
    // nothing, or gives a non-finite value.
    if (const std::optional<double> value = valueAt ? valueAt(far) : std::nullopt;
        value && std::isfinite(*value) && !agrees(*value, level)) {
        // On the left, a value below the level also means f keeps rising toward the window. With
        // level 36 and f(10^16) ≈ 36.84, the difference 0.84 exceeds the tolerance 0.36, so the
        // answer is contradicted with "crescer".
        const bool grows = right ? *value > level : *value < level;
        return {Kind::Contradicted, (grows ? QStringLiteral("f continua a crescer, f(") : QStringLiteral("f continua a decrescer, f("))
                                        + number(given(far)) + QStringLiteral(") ") + QString::fromStdString(relationText(given(*value)))};
    }
    if (horizontal && agrees(estimate->b, level))
        return {Kind::Confirmed, QStringLiteral("o estudo também estima ") + levelText(estimate->b) + estimateReach(*estimate)};
    // An oblique estimate, or a horizontal one at another level, contradicts the answer.
    if (estimate)
        return {Kind::Contradicted, QStringLiteral("o estudo estima ") + estimateLine(*estimate) + estimateReach(*estimate)};
    return {Kind::Incomplete, QStringLiteral("o estudo não estima nenhuma assíntota horizontal ") + side};
}

Verdict verdictparts::judgeOblique(const StudyAnswer& answer, const FunctionStudy& s)
{
    QStringList missed;
    // The left side is judged first, and a contradiction or gap there returns before the right
    // side is looked at.
    for (bool right : {false, true}) {
        const QString side = right ? QStringLiteral("à direita") : QStringLiteral("à esquerda");
        const Asymptote* estimate = estimateOn(s, right);
        std::optional<std::pair<double, double>> answered;
        // When several answered lines share a side, the last one wins.
        for (const AnswerLine& l : answer.found.lines)
            if (l.right == right)
                answered = std::make_pair(l.m, l.b);
        if (answered && estimate && !(agrees(answered->first, estimate->m) && agrees(answered->second, estimate->b)))
            return {Kind::Contradicted, QStringLiteral("o estudo estima ") + side + QStringLiteral(" ")
                                            + estimateLine(*estimate) + estimateReach(*estimate)};
        if (answered && !estimate)
            return {Kind::Incomplete, QStringLiteral("o estudo não estima nenhuma assíntota ") + side};
        // A side the study estimates but the answer omits is collected and reported only after
        // both sides pass.
        if (!answered && estimate)
            missed << side + QStringLiteral(" ") + estimateLine(*estimate);
    }
    if (!missed.isEmpty())
        return {Kind::Incomplete, QStringLiteral("o estudo estima ") + missed.join(QStringLiteral(" e "))
                                      + QStringLiteral(" (estimativa numérica)")};
    // Reached when each side is either matched or absent from both the answer and the study.
    return {Kind::Confirmed, QStringLiteral("o estudo estima o mesmo (estimativa numérica)")};
}

Verdict verdictparts::judgeParity(const StudyAnswer& answer, const FunctionStudy& s)
{
    // Any option other than "Par" is judged as odd parity.
    const bool even = answer.option == QLatin1String("Par");
    // Even: f and f'' keep their signs across the y axis, f' reverses them; odd: the opposite.
    QString why = parityBreak(s.sign, even ? 1 : -1, QStringLiteral("f"));
    // f' and f'' are searched only while no reason has been found, so the first conflict wins.
    if (why.isEmpty())
        why = parityBreak(s.derivativeSign, even ? -1 : 1, QStringLiteral("f'"));
    if (why.isEmpty())
        why = parityBreak(s.secondSign, even ? 1 : -1, QStringLiteral("f''"));
    // When neither comparison holds, the answer made no claim, and a proved conflict yields
    // Incomplete.
    const bool answeredYes = answer.found.mirrorMatches == true;
    const bool answeredNo = answer.found.mirrorMatches == false;
    const QString parity = even ? QStringLiteral("par") : QStringLiteral("ímpar");
    if (!why.isEmpty()) {
        if (answeredYes)
            return {Kind::Contradicted, QStringLiteral("f não é ") + parity + QStringLiteral(": ") + why};
        if (answeredNo)
            return {Kind::Confirmed, QStringLiteral("f não é ") + parity + QStringLiteral(": ") + why};
        return {Kind::Incomplete, QStringLiteral("f não é ") + parity + QStringLiteral(": ") + why};
    }
    // Without a proved conflict, parity is never confirmed.
    return {Kind::Incomplete, QStringLiteral("o estudo não decide se f é ") + parity
                                  + QStringLiteral(" (a paridade não se prova na janela)")};
}

} // namespace zelvora::fullstudy
