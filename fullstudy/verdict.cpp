#include "fullstudy/verdict.h"

#include "fullstudy/studyformat.h"
#include "fullstudy/verdictparts.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace zelvora::fullstudy {

QString verdictparts::openInterval(const calculus::Number& a, const calculus::Number& b)
{
    return interval({{a, false}, {b, false}});
}

QString verdictparts::openInterval(double a, double b)
{
    return openInterval(given(a), given(b));
}

double verdictparts::overlap(double a, double b, double c, double d)
{
    return std::min(b, d) - std::max(a, c);
}

namespace {

using namespace calculus;
using namespace verdictparts;
using Kind = Verdict::Kind;

// A list in words names at most this many items.
constexpr int MostNamed = 3;

// An interval the answer marked: [from, to], one point where from = to.
struct MarkedInterval {
    double from;
    double to;
};

// The answer's marks, grouped into the points and intervals it marked.
std::vector<MarkedInterval> markedIntervals(const StudyAnswer& answer)
{
    std::vector<MarkedInterval> out;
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


QString at(double x) { return relation(QStringLiteral("x"), given(x)); }

// What the study proves of the property a run looks for on one piece of the window.
enum class Finding { Holds, Fails, Undecided };

// One piece of the window with a proved property or its opposite, with its ends as the study
// states them.
struct Piece {
    double from;
    double to;
    Finding finding;
    QString opposite; ///< what the study proves there where the property fails ("f = 0"), when
                      ///< it is not the plain opposite of the question
    Number fromAt;
    Number toAt;

    /// An end of a part of the piece: the piece's own where it is one, else the mark's.
    Number end(double x) const { return x == from ? fromAt : x == to ? toAt : given(x); }
    QString part(double a, double b) const { return openInterval(end(a), end(b)); }
};

// What a study that traces intervals looks for, and how the proved study states it.
struct IntervalQuestion {
    std::vector<Piece> pieces;
    QString yes; ///< "f > 0"
    QString no;  ///< "f < 0"
};

IntervalQuestion intervalQuestion(const QString& option, const StudyStatements& s)
{
    IntervalQuestion q;
    auto piece = [&](const Statement& st, Finding finding, const QString& opposite) {
        q.pieces.push_back({st.interval.from.at.value, st.interval.to.at.value, finding, opposite, st.interval.from.at, st.interval.to.at});
    };
    // Only what is proved decides.
    auto proved = [](const Statement& st, Property holds, Property fails) {
        if (st.standing != Standing::Proved)
            return Finding::Undecided;
        return st.property == holds ? Finding::Holds : st.property == fails ? Finding::Fails : Finding::Undecided;
    };
    auto fromSigns = [&](Property wanted, Property opposite) {
        for (const Statement* st : ofKind(s, StatementKind::Sign, 0))
            piece(*st, proved(*st, wanted, opposite), {});
        for (const Statement* st : ofKind(s, StatementKind::ZeroStretch, 0))
            piece(*st, Finding::Fails, QStringLiteral("f = 0"));
        std::sort(q.pieces.begin(), q.pieces.end(), [](const Piece& a, const Piece& b) { return a.from < b.from; });
    };
    if (option == QLatin1String("Positiva")) {
        fromSigns(Property::Positive, Property::Negative);
        q.yes = QStringLiteral("f > 0");
        q.no = QStringLiteral("f < 0");
    } else if (option == QLatin1String("Negativa")) {
        fromSigns(Property::Negative, Property::Positive);
        q.yes = QStringLiteral("f < 0");
        q.no = QStringLiteral("f > 0");
    } else if (option == QLatin1String("Crescente") || option == QLatin1String("Decrescente")) {
        const bool up = option == QLatin1String("Crescente");
        for (const Statement* st : ofKind(s, StatementKind::Monotony)) {
            // Constant: both in the broad sense, and the run marks it for both.
            const bool constant = st->standing == Standing::Proved && st->property == Property::Constant;
            piece(*st, constant ? Finding::Holds : up ? proved(*st, Property::Increasing, Property::Decreasing)
                                                      : proved(*st, Property::Decreasing, Property::Increasing), {});
        }
        q.yes = up ? QStringLiteral("f é crescente") : QStringLiteral("f é decrescente");
        q.no = up ? QStringLiteral("f é decrescente") : QStringLiteral("f é crescente");
    } else {
        const bool up = option == QLatin1String("ConcavidadeCima");
        for (const Statement* st : ofKind(s, StatementKind::Concavity)) {
            Finding finding = Finding::Fails;
            QString opposite;
            if (st->standing != Standing::Proved || st->property == Property::Unknown)
                finding = Finding::Undecided;
            else if (st->property == Property::ConcaveUp || st->property == Property::ConcaveDown)
                finding = (st->property == Property::ConcaveUp) == up ? Finding::Holds : Finding::Fails;
            else
                opposite = QStringLiteral("o gráfico é um segmento de recta");
            piece(*st, finding, opposite);
        }
        q.yes = up ? QStringLiteral("a concavidade é voltada para cima") : QStringLiteral("a concavidade é voltada para baixo");
        q.no = up ? QStringLiteral("a concavidade é voltada para baixo") : QStringLiteral("a concavidade é voltada para cima");
    }
    return q;
}


Verdict judgeIntervals(const StudyAnswer& answer, const FunctionStudy& study, const StudyStatements& s, double tol)
{
    const IntervalQuestion q = intervalQuestion(answer.option, s);
    const std::vector<MarkedInterval> marked = markedIntervals(answer);
    // A marked interval over a piece where the opposite is proved.
    for (const MarkedInterval& t : marked)
        for (const Piece& p : q.pieces)
            if (p.finding == Finding::Fails && overlap(t.from, t.to, p.from, p.to) > 2 * tol) {
                const double a = std::max(t.from, p.from);
                const double b = std::min(t.to, p.to);
                return {Kind::Contradicted, (p.opposite.isEmpty() ? q.no : p.opposite) + QStringLiteral(" em ") + p.part(a, b)
                                                + QStringLiteral(" (provado)")};
            }
    // The parts of the pieces where the property is proved that the answer leaves out (gaps
    // between its marked intervals wider than the tolerance on either side), and pieces it
    // marks that the study could not decide.
    std::vector<MarkedInterval> covered = marked;
    std::sort(covered.begin(), covered.end(), [](const MarkedInterval& a, const MarkedInterval& b) { return a.from < b.from; });
    QStringList missed;
    QStringList undecided;
    QStringList proved;
    for (const Piece& p : q.pieces) {
        if (p.finding == Finding::Holds) {
            proved << p.part(p.from, p.to);
            double from = p.from;
            for (const MarkedInterval& c : covered) {
                if (c.to <= from)
                    continue;
                if (c.from >= p.to)
                    break;
                if (c.from - from > 2 * tol)
                    missed << p.part(from, c.from);
                from = std::max(from, c.to);
            }
            if (p.to - from > 2 * tol)
                missed << p.part(from, p.to);
        }
        double overlapping = 0;
        for (const MarkedInterval& t : marked)
            overlapping = std::max(overlapping, overlap(t.from, t.to, p.from, p.to));
        if (p.finding == Finding::Undecided && overlapping > 2 * tol)
            undecided << p.part(p.from, p.to);
    }
    if (!missed.isEmpty())
        return {Kind::Incomplete, q.yes + QStringLiteral(" também em ") + named(missed) + QStringLiteral(" (provado)")};
    if (!undecided.isEmpty() || !study.complete || q.pieces.empty())
        return {Kind::Incomplete, QStringLiteral("o estudo não decide ") + (undecided.isEmpty() ? QStringLiteral("toda a janela") : named(undecided))};
    if (proved.isEmpty())
        return {Kind::Confirmed, QStringLiteral("o estudo prova que em nenhum ponto da janela ") + q.yes};
    return {Kind::Confirmed, q.yes + QStringLiteral(" em ") + named(proved) + QStringLiteral(" (provado)")};
}

// A point a study looks for: where it is and whether the study proved it.
struct Target {
    double x;
    Standing standing;
    Number at; ///< x as the study states it
};

// What a study that marks points looks for, and the proof that a point is none.
struct PointQuestion {
    std::vector<Target> targets;
    QString what;   ///< "zeros"
    QString proved = QStringLiteral("provados"); ///< agreeing with `what`
};

PointQuestion pointQuestion(const QString& option, const StudyStatements& s)
{
    PointQuestion q;
    auto add = [&](const Statement& st) { q.targets.push_back({st.x.value, st.standing, st.x}); };
    if (option == QLatin1String("Zeros")) {
        for (const Statement* z : ofKind(s, StatementKind::Zero, 0))
            add(*z);
        q.what = QStringLiteral("zeros");
    } else if (option == QStringLiteral("MáximosRelativos") || option == QStringLiteral("MínimosRelativos")) {
        const Property kind = option == QStringLiteral("MáximosRelativos") ? Property::Maximum : Property::Minimum;
        for (const Statement* e : ofKind(s, StatementKind::Extremum))
            if (e->property == kind)
                add(*e);
        q.what = kind == Property::Maximum ? QStringLiteral("máximos relativos") : QStringLiteral("mínimos relativos");
    } else if (option == QStringLiteral("PontosInflexão")) {
        for (const Statement* i : ofKind(s, StatementKind::Inflection))
            add(*i);
        q.what = QStringLiteral("pontos de inflexão");
    } else {
        // One line for both sides; the study estimates them, and states so.
        for (const Statement* a : ofKind(s, StatementKind::VerticalAsymptote))
            if (std::none_of(q.targets.begin(), q.targets.end(), [&](const Target& t) { return t.x == a->x.value; }))
                add(*a);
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

// Why the study proves that the marked interval [a, b] holds none of what the option looks for
// (empty when it does not prove it).
QString refutation(const QString& option, const FunctionStudy& s, const StudyStatements& statements, double a, double b, double tol)
{
    const double m = a + (b - a) / 2;
    // A point is none of what the option looks for where f is not defined: the study proves
    // the domain whenever it completes.
    if (option != QLatin1String("AssVerticais") && s.complete && !s.domain.empty() && !inDomain(s, m)
        && std::none_of(s.domain.begin(), s.domain.end(), [&](const DomainPiece& d) { return overlap(a, b, d.from, d.to) > 0; }))
        return QStringLiteral("f não está definida em ") + at(m) + QStringLiteral(" (provado)");
    auto stated = [](const Statement& st) {
        return interval({{st.interval.from.at, false}, {st.interval.to.at, false}});
    };
    if (option == QLatin1String("Zeros")) {
        for (const Statement* p : ofKind(statements, StatementKind::Sign, 0)) {
            const double from = std::max(a, p->interval.from.at.value);
            const double to = std::min(b, p->interval.to.at.value);
            if (p->standing == Standing::Proved && (p->property == Property::Positive || p->property == Property::Negative)
                && to - from >= 0 && (inside(m, p->interval.from.at.value, p->interval.to.at.value) || b - a > 2 * tol)) {
                const Number fromAt = from == p->interval.from.at.value ? p->interval.from.at : given(from);
                const Number toAt = to == p->interval.to.at.value ? p->interval.to.at : given(to);
                const QString where = to - from > tol ? QStringLiteral("em ") + openInterval(fromAt, toAt) : QStringLiteral("em ") + at(m);
                return (p->property == Property::Positive ? QStringLiteral("f > 0 ") : QStringLiteral("f < 0 ")) + where
                    + QStringLiteral(" (provado)");
            }
        }
        return {};
    }
    // The marks matched no point of the study: strictly inside a piece where f is proved
    // monotonic, or concave one way, there is none.
    if (option == QStringLiteral("MáximosRelativos") || option == QStringLiteral("MínimosRelativos")) {
        for (const Statement* p : ofKind(statements, StatementKind::Monotony))
            if (p->standing == Standing::Proved && (p->property == Property::Increasing || p->property == Property::Decreasing)
                && inside(m, p->interval.from.at.value, p->interval.to.at.value))
                return (p->property == Property::Increasing ? QStringLiteral("f é crescente em ") : QStringLiteral("f é decrescente em "))
                    + stated(*p) + QStringLiteral(" (provado)");
        return {};
    }
    if (option == QStringLiteral("PontosInflexão")) {
        for (const Statement* p : ofKind(statements, StatementKind::Concavity))
            if (p->standing == Standing::Proved && (p->property == Property::ConcaveUp || p->property == Property::ConcaveDown)
                && inside(m, p->interval.from.at.value, p->interval.to.at.value))
                return (p->property == Property::ConcaveUp ? QStringLiteral("a concavidade é voltada para cima em ")
                                                           : QStringLiteral("a concavidade é voltada para baixo em "))
                    + stated(*p) + QStringLiteral(" (provado)");
        return {};
    }
    // Vertical asymptotes: f defined and continuous at the marked interval's middle.
    const bool jump = std::any_of(s.breaks.begin(), s.breaks.end(), [&](const Break& k) {
        return !k.ofDerivative && std::abs(k.x - m) <= tol;
    });
    if (inDomain(s, m) && !jump && !s.domain.empty())
        return QStringLiteral("f está definida e é contínua em ") + at(m)
            + QStringLiteral(", que não é assíntota");
    return {};
}

Verdict judgePoints(const StudyAnswer& answer, const FunctionStudy& s, const StudyStatements& statements, double tol)
{
    const PointQuestion q = pointQuestion(answer.option, statements);
    const std::vector<MarkedInterval> marked = markedIntervals(answer);
    const bool isZeros = answer.option == QLatin1String("Zeros");
    QStringList unconfirmed;
    std::vector<bool> found(q.targets.size(), false);
    for (const MarkedInterval& t : marked) {
        bool matched = false;
        for (std::size_t i = 0; i < q.targets.size(); ++i)
            if (q.targets[i].x >= t.from - tol && q.targets[i].x <= t.to + tol) {
                matched = true;
                found[i] = true;
            }
        const bool wide = t.to - t.from > answer.pointWidth;
        if (matched && !(wide && isZeros))
            continue;
        // A point that is none of them, or a band of zeros where the study proves a sign.
        const QString why = refutation(answer.option, s, statements, t.from, t.to, tol);
        if (!why.isEmpty())
            return {Kind::Contradicted, why};
        if (!matched)
            unconfirmed << at(t.from + (t.to - t.from) / 2);
    }
    QStringList missed;
    QStringList unproved;
    bool estimated = false;
    for (std::size_t i = 0; i < q.targets.size(); ++i) {
        const QString where = relation(QStringLiteral("x"), q.targets[i].at);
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
        all << relation(QStringLiteral("x"), t.at);
    if (estimated)
        return {Kind::Confirmed, QStringLiteral("o estudo também estima ") + q.what + QStringLiteral(" em ") + named(all)
                                     + QStringLiteral(" (estimativa numérica)")};
    return {Kind::Confirmed, q.what + QLatin1Char(' ') + q.proved + QStringLiteral(" em ") + named(all)};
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
        return judgeIntervals(answer, study, statementsOf(study), tol);
    if (o == QLatin1String("Zeros") || o == QStringLiteral("MáximosRelativos") || o == QStringLiteral("MínimosRelativos")
        || o == QStringLiteral("PontosInflexão") || o == QLatin1String("AssVerticais"))
        return judgePoints(answer, study, statementsOf(study), tol);
    if (o == QLatin1String("AssHorizDireita") || o == QLatin1String("AssHorizEsquerda"))
        return judgeHorizontal(answer, study, valueAt);
    if (o == QStringLiteral("AssOblíquas"))
        return judgeOblique(answer, study);
    if (o == QLatin1String("Par") || o == QStringLiteral("Ímpar"))
        return judgeParity(answer, study);
    return std::nullopt;
}

} // namespace zelvora::fullstudy
