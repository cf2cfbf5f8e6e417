#include "fullstudy/verdict.h"

#include "fullstudy/studyformat.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace zelvora::fullstudy {

namespace {

using namespace calculus;
using Kind = Verdict::Kind;

// A list in words names at most this many items.
constexpr int MostNamed = 3;

// Two estimates of an asymptote's coefficient agree to this much (the answer is rounded to
// the hundredths).
constexpr double CoefficientAgreement = 0.01;

struct Stretch {
    double from;
    double to;
};

// The answer's marks as the answer told them: points and stretches.
std::vector<Stretch> stretches(const StudyAnswer& answer)
{
    std::vector<Stretch> out;
    for (const MarkGroup& g : markGroups(answer.marks, answer.step)) {
        const double a = answer.marks[g.first].first;
        const double b = answer.marks[g.last].first;
        out.push_back({std::min(a, b), std::max(a, b)});
    }
    return out;
}

QString named(const QStringList& items)
{
    if (items.size() <= MostNamed)
        return items.join(QStringLiteral(", "));
    return items.mid(0, MostNamed).join(QStringLiteral(", ")) + QStringLiteral(" e mais %1").arg(items.size() - MostNamed);
}

QString openInterval(double a, double b)
{
    return interval(a, b, false, false);
}

// One piece of the window with a proved property or its opposite.
struct Piece {
    double from;
    double to;
    int sense;    ///< +1 the property the run looks for, -1 not it, 0 undecided
    QString says; ///< what the study proves there, where sense is -1 ("f < 0")
};

// What a study that traces intervals looks for, and how the proved study says it.
struct IntervalQuestion {
    std::vector<Piece> pieces;
    QString yes; ///< "f > 0"
    QString no;  ///< "f < 0"
};

IntervalQuestion intervalQuestion(const QString& option, const FunctionStudy& s)
{
    IntervalQuestion q;
    auto fromSigns = [&](const std::vector<SignPiece>& signs, Sign wanted, Sign opposite) {
        for (const SignPiece& p : signs) {
            const int sense = p.sign == wanted ? 1 : p.sign == opposite || p.sign == Sign::Zero ? -1 : 0;
            q.pieces.push_back({p.from, p.to, sense, p.sign == Sign::Zero ? QStringLiteral("f = 0") : QString()});
        }
    };
    if (option == QLatin1String("Positiva")) {
        fromSigns(s.sign, Sign::Positive, Sign::Negative);
        q.yes = QStringLiteral("f > 0");
        q.no = QStringLiteral("f < 0");
    } else if (option == QLatin1String("Negativa")) {
        fromSigns(s.sign, Sign::Negative, Sign::Positive);
        q.yes = QStringLiteral("f < 0");
        q.no = QStringLiteral("f > 0");
    } else if (option == QLatin1String("Crescente") || option == QLatin1String("Decrescente")) {
        const bool up = option == QLatin1String("Crescente");
        for (const MonotonyPiece& p : s.monotony) {
            int sense = 0;
            if (p.direction == MonotonyPiece::Direction::Increasing)
                sense = up ? 1 : -1;
            else if (p.direction == MonotonyPiece::Direction::Decreasing)
                sense = up ? -1 : 1;
            else if (p.direction != MonotonyPiece::Direction::Unknown)
                sense = 1; // constant: both in the broad sense, and the run marks it for both
            q.pieces.push_back({p.from, p.to, sense, {}});
        }
        q.yes = up ? QStringLiteral("f é crescente") : QStringLiteral("f é decrescente");
        q.no = up ? QStringLiteral("f é decrescente") : QStringLiteral("f é crescente");
    } else {
        const bool up = option == QLatin1String("ConcavidadeCima");
        for (const ConcavityPiece& p : s.concavity) {
            int sense = -1;
            QString says;
            if (p.direction == ConcavityPiece::Direction::Unknown)
                sense = 0;
            else if (p.direction == ConcavityPiece::Direction::Up || p.direction == ConcavityPiece::Direction::Down)
                sense = (p.direction == ConcavityPiece::Direction::Up) == up ? 1 : -1;
            else
                says = QStringLiteral("o gráfico é um segmento de recta");
            q.pieces.push_back({p.from, p.to, sense, says});
        }
        q.yes = up ? QStringLiteral("a concavidade é voltada para cima") : QStringLiteral("a concavidade é voltada para baixo");
        q.no = up ? QStringLiteral("a concavidade é voltada para baixo") : QStringLiteral("a concavidade é voltada para cima");
    }
    return q;
}

double overlap(double a, double b, double c, double d)
{
    return std::min(b, d) - std::max(a, c);
}

Verdict judgeIntervals(const StudyAnswer& answer, const FunctionStudy& s, double tol)
{
    const IntervalQuestion q = intervalQuestion(answer.option, s);
    const std::vector<Stretch> told = stretches(answer);
    // An answered stretch over a piece where the opposite is proved.
    for (const Stretch& t : told)
        for (const Piece& p : q.pieces)
            if (p.sense < 0 && overlap(t.from, t.to, p.from, p.to) > 2 * tol) {
                const double a = std::max(t.from, p.from);
                const double b = std::min(t.to, p.to);
                return {Kind::Contradicted, (p.says.isEmpty() ? q.no : p.says) + QStringLiteral(" em ") + openInterval(a, b)
                                                + QStringLiteral(" (provado)")};
            }
    // The parts of the pieces where the property is proved that the answer leaves out (gaps
    // between its stretches wider than the tolerance on either side), and pieces it answers
    // that the study could not decide.
    std::vector<Stretch> covered = told;
    std::sort(covered.begin(), covered.end(), [](const Stretch& a, const Stretch& b) { return a.from < b.from; });
    QStringList missed;
    QStringList undecided;
    QStringList proved;
    for (const Piece& p : q.pieces) {
        if (p.sense > 0) {
            proved << openInterval(p.from, p.to);
            double from = p.from;
            for (const Stretch& c : covered) {
                if (c.to <= from)
                    continue;
                if (c.from >= p.to)
                    break;
                if (c.from - from > 2 * tol)
                    missed << openInterval(from, c.from);
                from = std::max(from, c.to);
            }
            if (p.to - from > 2 * tol)
                missed << openInterval(from, p.to);
        }
        double overlapping = 0;
        for (const Stretch& t : told)
            overlapping = std::max(overlapping, overlap(t.from, t.to, p.from, p.to));
        if (p.sense == 0 && overlapping > 2 * tol)
            undecided << openInterval(p.from, p.to);
    }
    if (!missed.isEmpty())
        return {Kind::Incomplete, q.yes + QStringLiteral(" também em ") + named(missed) + QStringLiteral(" (provado)")};
    if (!undecided.isEmpty() || !s.complete || q.pieces.empty())
        return {Kind::Incomplete, QStringLiteral("o estudo não decide ") + (undecided.isEmpty() ? QStringLiteral("toda a janela") : named(undecided))};
    if (proved.isEmpty())
        return {Kind::Confirmed, QStringLiteral("o estudo prova que em nenhum ponto da janela ") + q.yes};
    return {Kind::Confirmed, q.yes + QStringLiteral(" em ") + named(proved) + QStringLiteral(" (provado)")};
}

// A point a study looks for: where it is and whether the study proved it.
struct Target {
    double x;
    Standing standing;
};

// What a study that marks points looks for, and the proof that a point is none.
struct PointQuestion {
    std::vector<Target> targets;
    QString what;   ///< "zeros"
    QString proved = QStringLiteral("provados"); ///< agreeing with `what`
};

PointQuestion pointQuestion(const QString& option, const FunctionStudy& s)
{
    PointQuestion q;
    if (option == QLatin1String("Zeros")) {
        for (const Root& r : s.zeros)
            q.targets.push_back({r.x, r.standing});
        q.what = QStringLiteral("zeros");
    } else if (option == QStringLiteral("MáximosRelativos") || option == QStringLiteral("MínimosRelativos")) {
        const auto kind = option == QStringLiteral("MáximosRelativos") ? Extremum::Kind::Maximum : Extremum::Kind::Minimum;
        for (const Extremum& e : s.extrema)
            if (e.kind == kind)
                q.targets.push_back({e.x, e.standing});
        q.what = kind == Extremum::Kind::Maximum ? QStringLiteral("máximos relativos") : QStringLiteral("mínimos relativos");
    } else if (option == QStringLiteral("PontosInflexão")) {
        for (const Inflection& i : s.inflections)
            q.targets.push_back({i.x, i.standing});
        q.what = QStringLiteral("pontos de inflexão");
    } else {
        // One line for both sides; the study estimates them, and says so.
        for (const Asymptote& a : s.asymptotes)
            if (a.kind == Asymptote::Kind::Vertical
                && std::none_of(q.targets.begin(), q.targets.end(), [&](const Target& t) { return t.x == a.x; }))
                q.targets.push_back({a.x, a.standing});
        q.what = QStringLiteral("assíntotas verticais");
        q.proved = QStringLiteral("provadas");
    }
    return q;
}

bool inside(double x, double from, double to)
{
    return x > from && x < to;
}

bool inDomain(const FunctionStudy& s, double x)
{
    for (const DomainPiece& d : s.domain)
        if ((x > d.from && x < d.to) || (x == d.from && d.closedFrom) || (x == d.to && d.closedTo))
            return true;
    return false;
}

// Why the study proves that the stretch [a, b] holds none of what the option looks for
// (empty when it does not prove it).
QString disproof(const QString& option, const FunctionStudy& s, double a, double b, double tol)
{
    const double m = a + (b - a) / 2;
    // A point is none of what the option looks for where f is not defined: the study proves
    // the domain whenever it completes.
    if (option != QLatin1String("AssVerticais") && s.complete && !s.domain.empty() && !inDomain(s, m)
        && std::none_of(s.domain.begin(), s.domain.end(), [&](const DomainPiece& d) { return overlap(a, b, d.from, d.to) > 0; }))
        return QStringLiteral("f não está definida em ") + equalsOrApprox(QStringLiteral("x"), m) + QStringLiteral(" (provado)");
    if (option == QLatin1String("Zeros")) {
        for (const SignPiece& p : s.sign)
            if ((p.sign == Sign::Positive || p.sign == Sign::Negative) && overlap(a, b, p.from, p.to) >= 0
                && (inside(m, p.from, p.to) || b - a > 2 * tol)) {
                const double from = std::max(a, p.from);
                const double to = std::min(b, p.to);
                const QString where = to - from > tol ? QStringLiteral("em ") + openInterval(from, to)
                                                      : QStringLiteral("em ") + equalsOrApprox(QStringLiteral("x"), m);
                return (p.sign == Sign::Positive ? QStringLiteral("f > 0 ") : QStringLiteral("f < 0 ")) + where
                    + QStringLiteral(" (provado)");
            }
        return {};
    }
    // The marks matched no point of the study: strictly inside a piece where f is proved
    // monotonic, or concave one way, there is none.
    if (option == QStringLiteral("MáximosRelativos") || option == QStringLiteral("MínimosRelativos")) {
        for (const MonotonyPiece& p : s.monotony)
            if ((p.direction == MonotonyPiece::Direction::Increasing || p.direction == MonotonyPiece::Direction::Decreasing)
                && inside(m, p.from, p.to))
                return (p.direction == MonotonyPiece::Direction::Increasing ? QStringLiteral("f é crescente em ")
                                                                            : QStringLiteral("f é decrescente em "))
                    + openInterval(p.from, p.to) + QStringLiteral(" (provado)");
        return {};
    }
    if (option == QStringLiteral("PontosInflexão")) {
        for (const ConcavityPiece& p : s.concavity)
            if ((p.direction == ConcavityPiece::Direction::Up || p.direction == ConcavityPiece::Direction::Down)
                && inside(m, p.from, p.to))
                return (p.direction == ConcavityPiece::Direction::Up ? QStringLiteral("a concavidade é voltada para cima em ")
                                                                     : QStringLiteral("a concavidade é voltada para baixo em "))
                    + openInterval(p.from, p.to) + QStringLiteral(" (provado)");
        return {};
    }
    // Vertical asymptotes: f defined and continuous at the stretch's middle.
    const bool jump = std::any_of(s.breaks.begin(), s.breaks.end(), [&](const Break& k) {
        return !k.ofDerivative && std::abs(k.x - m) <= tol;
    });
    if (inDomain(s, m) && !jump && !s.domain.empty())
        return QStringLiteral("f está definida e é contínua em ") + equalsOrApprox(QStringLiteral("x"), m)
            + QStringLiteral(", que não é assíntota");
    return {};
}

Verdict judgePoints(const StudyAnswer& answer, const FunctionStudy& s, double tol)
{
    const PointQuestion q = pointQuestion(answer.option, s);
    const std::vector<Stretch> told = stretches(answer);
    const bool isZeros = answer.option == QLatin1String("Zeros");
    QStringList unconfirmed;
    std::vector<bool> found(q.targets.size(), false);
    for (const Stretch& t : told) {
        bool matched = false;
        for (std::size_t i = 0; i < q.targets.size(); ++i)
            if (q.targets[i].x >= t.from - tol && q.targets[i].x <= t.to + tol) {
                matched = true;
                found[i] = true;
            }
        const bool stretch = t.to - t.from > answer.pointWidth;
        if (matched && !(stretch && isZeros))
            continue;
        // A point that is none of them, or a band of zeros where the study proves a sign.
        const QString why = disproof(answer.option, s, t.from, t.to, tol);
        if (!why.isEmpty())
            return {Kind::Contradicted, why};
        if (!matched)
            unconfirmed << equalsOrApprox(QStringLiteral("x"), t.from + (t.to - t.from) / 2);
    }
    QStringList missed;
    QStringList unproved;
    bool estimated = false;
    for (std::size_t i = 0; i < q.targets.size(); ++i) {
        const QString where = equalsOrApprox(QStringLiteral("x"), q.targets[i].x);
        if (!found[i])
            missed << where;
        if (q.targets[i].standing == Standing::NotProved)
            unproved << where;
        if (q.targets[i].standing == Standing::Estimate)
            estimated = true;
    }
    if (!missed.isEmpty())
        return {Kind::Incomplete, QStringLiteral("faltam ") + q.what + QStringLiteral(" em ") + named(missed)};
    if (!unconfirmed.isEmpty())
        return {Kind::Incomplete, QStringLiteral("o estudo não confirma ") + named(unconfirmed)};
    if (!unproved.isEmpty())
        return {Kind::Incomplete, QStringLiteral("o estudo não prova ") + named(unproved)};
    if (!s.complete || (s.domain.empty() && q.targets.empty()))
        return {Kind::Incomplete, QStringLiteral("o estudo ficou incompleto")};
    if (q.targets.empty())
        return {Kind::Confirmed, QStringLiteral("o estudo prova que não há ") + q.what + QStringLiteral(" na janela")};
    QStringList all;
    for (const Target& t : q.targets)
        all << equalsOrApprox(QStringLiteral("x"), t.x);
    if (estimated)
        return {Kind::Confirmed, QStringLiteral("o estudo também estima ") + q.what + QStringLiteral(" em ") + named(all)
                                     + QStringLiteral(" (estimativa numérica)")};
    return {Kind::Confirmed, q.what + QLatin1Char(' ') + q.proved + QStringLiteral(" em ") + named(all)};
}

const Asymptote* estimateOn(const FunctionStudy& s, bool right)
{
    for (const Asymptote& a : s.asymptotes)
        if (a.kind != Asymptote::Kind::Vertical && (a.side == Asymptote::Side::Right) == right)
            return &a;
    return nullptr;
}

bool agrees(double a, double b)
{
    return std::abs(a - b) <= CoefficientAgreement * std::max(1.0, std::abs(b));
}


QString seen(const Asymptote& a)
{
    return QStringLiteral(" (estimativa numérica, vista até x = ")
        + rounded(a.side == Asymptote::Side::Right ? std::abs(a.seenAt) : -std::abs(a.seenAt)) + QLatin1Char(')');
}

Verdict judgeHorizontal(const StudyAnswer& answer, const FunctionStudy& s,
                        const std::function<std::optional<double>(double)>& valueAt)
{
    const bool right = answer.option == QLatin1String("AssHorizDireita");
    const QString side = right ? QStringLiteral("à direita") : QStringLiteral("à esquerda");
    const Asymptote* estimate = estimateOn(s, right);
    const bool horizontal = estimate && agrees(estimate->m, 0.0) && std::abs(estimate->m) < CoefficientAgreement;
    if (answer.marks.empty()) {
        if (horizontal)
            return {Kind::Incomplete, QStringLiteral("o estudo estima y ≈ ") + rounded(estimate->b) + QLatin1Char(' ')
                                          + side + seen(*estimate)};
        return {Kind::Confirmed, QStringLiteral("o estudo também não estima nenhuma assíntota horizontal ") + side};
    }
    const double level = answer.marks.back().second;
    const double far = right ? FarAway : -FarAway;
    if (const std::optional<double> value = valueAt ? valueAt(far) : std::nullopt;
        value && std::isfinite(*value) && !agrees(*value, level)) {
        const bool grows = right ? *value > level : *value < level;
        return {Kind::Contradicted, (grows ? QStringLiteral("f continua a crescer, f(") : QStringLiteral("f continua a decrescer, f("))
                                        + rounded(far) + QStringLiteral(") ≈ ") + rounded(*value)};
    }
    if (horizontal && agrees(estimate->b, level))
        return {Kind::Confirmed, QStringLiteral("o estudo também estima y ≈ ") + rounded(estimate->b) + seen(*estimate)};
    if (estimate)
        return {Kind::Contradicted, QStringLiteral("o estudo estima ") + lineEquation(estimate->m, estimate->b) + seen(*estimate)};
    return {Kind::Incomplete, QStringLiteral("o estudo não estima nenhuma assíntota horizontal ") + side};
}

Verdict judgeOblique(const StudyAnswer& answer, const FunctionStudy& s)
{
    QStringList missed;
    for (bool right : {false, true}) {
        const QString side = right ? QStringLiteral("à direita") : QStringLiteral("à esquerda");
        const Asymptote* estimate = estimateOn(s, right);
        std::optional<std::pair<double, double>> told;
        for (const AnswerLine& l : answer.found.lines)
            if (l.right == right)
                told = std::make_pair(l.m, l.b);
        if (told && estimate && !(agrees(told->first, estimate->m) && agrees(told->second, estimate->b)))
            return {Kind::Contradicted, QStringLiteral("o estudo estima ") + side + QStringLiteral(" ")
                                            + lineEquation(estimate->m, estimate->b) + seen(*estimate)};
        if (told && !estimate)
            return {Kind::Incomplete, QStringLiteral("o estudo não estima nenhuma assíntota ") + side};
        if (!told && estimate)
            missed << side + QStringLiteral(" ") + lineEquation(estimate->m, estimate->b);
    }
    if (!missed.isEmpty())
        return {Kind::Incomplete, QStringLiteral("o estudo estima ") + missed.join(QStringLiteral(" e "))
                                      + QStringLiteral(" (estimativa numérica)")};
    return {Kind::Confirmed, QStringLiteral("o estudo estima o mesmo (estimativa numérica)")};
}

// A proved piece of the sign of f, f' or f'' whose mirror image across the y axis carries a
// sign that parity forbids: `flip` says whether even parity of this function keeps the sign (1)
// or reverses it (-1).
QString parityBreak(const std::vector<SignPiece>& signs, int flip, const QString& name)
{
    auto value = [](Sign s) { return s == Sign::Positive ? 1 : s == Sign::Negative ? -1 : 0; };
    for (const SignPiece& p : signs)
        for (const SignPiece& q : signs) {
            const int a = value(p.sign);
            const int b = value(q.sign);
            if (a == 0 || b == 0 || a * flip == b)
                continue;
            if (overlap(p.from, p.to, -q.to, -q.from) > 0) {
                const double from = std::max(p.from, -q.to);
                const double to = std::min(p.to, -q.from);
                return name + (a > 0 ? QStringLiteral(" > 0 em ") : QStringLiteral(" < 0 em ")) + openInterval(from, to)
                    + QStringLiteral(" e ") + name + (b > 0 ? QStringLiteral(" > 0 em ") : QStringLiteral(" < 0 em "))
                    + openInterval(-to, -from) + QStringLiteral(" (provado)");
            }
        }
    return {};
}

Verdict judgeParity(const StudyAnswer& answer, const FunctionStudy& s)
{
    const bool even = answer.option == QLatin1String("Par");
    // Even: f and f'' keep their signs across the y axis, f' reverses them; odd: the opposite.
    QString why = parityBreak(s.sign, even ? 1 : -1, QStringLiteral("f"));
    if (why.isEmpty())
        why = parityBreak(s.derivativeSign, even ? -1 : 1, QStringLiteral("f'"));
    if (why.isEmpty())
        why = parityBreak(s.secondSign, even ? 1 : -1, QStringLiteral("f''"));
    const bool saysYes = answer.found.mirrorMatches == true;
    const bool saysNo = answer.found.mirrorMatches == false;
    const QString parity = even ? QStringLiteral("par") : QStringLiteral("ímpar");
    if (!why.isEmpty()) {
        if (saysYes)
            return {Kind::Contradicted, QStringLiteral("f não é ") + parity + QStringLiteral(": ") + why};
        if (saysNo)
            return {Kind::Confirmed, QStringLiteral("f não é ") + parity + QStringLiteral(": ") + why};
        return {Kind::Incomplete, QStringLiteral("f não é ") + parity + QStringLiteral(": ") + why};
    }
    return {Kind::Incomplete, QStringLiteral("o estudo não decide se f é ") + parity
                                  + QStringLiteral(" (a paridade não se prova na janela)")};
}

} // namespace

QString Verdict::word() const
{
    switch (kind) {
    case Kind::Confirmed:
        return QStringLiteral("confirmada");
    case Kind::Contradicted:
        return QStringLiteral("contrariada");
    case Kind::Incomplete:
        break;
    }
    return QStringLiteral("incompleta");
}

std::optional<Verdict> judge(const StudyAnswer& answer, const FunctionStudy& study,
                             const std::function<std::optional<double>(double)>& valueAt)
{
    const QString& o = answer.option;
    // Marks closer than this to a point of the study are that point: the sweep's own spacing
    // and the width of a few pixels that the answer counts as one point.
    const double tol = std::max({3 * std::abs(answer.step), answer.pointWidth, 1e-9 * std::abs(study.xmax - study.xmin)});
    if (o == QLatin1String("Positiva") || o == QLatin1String("Negativa") || o == QLatin1String("Crescente")
        || o == QLatin1String("Decrescente") || o == QLatin1String("ConcavidadeCima") || o == QLatin1String("ConcavidadeBaixo"))
        return judgeIntervals(answer, study, tol);
    if (o == QLatin1String("Zeros") || o == QStringLiteral("MáximosRelativos") || o == QStringLiteral("MínimosRelativos")
        || o == QStringLiteral("PontosInflexão") || o == QLatin1String("AssVerticais"))
        return judgePoints(answer, study, tol);
    if (o == QLatin1String("AssHorizDireita") || o == QLatin1String("AssHorizEsquerda"))
        return judgeHorizontal(answer, study, valueAt);
    if (o == QStringLiteral("AssOblíquas"))
        return judgeOblique(answer, study);
    if (o == QLatin1String("Par") || o == QStringLiteral("Ímpar"))
        return judgeParity(answer, study);
    return std::nullopt;
}

} // namespace zelvora::fullstudy
