#include "calculus/statement.h"

#include "calculus/format.h"
#include "calculus/piecewise.h"
#include "calculus/tolerance.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace zelvora::calculus {

double toleranceScale(double xmin, double xmax, const std::vector<double>& points)
{
    if (std::isfinite(xmax - xmin))
        return xmax - xmin;
    double farthest = 12;
    for (const double p : points)
        if (std::isfinite(p))
            farthest = std::max(farthest, std::fabs(p));
    return 2 * farthest;
}

double toleranceScale(const FunctionStudy& s)
{
    std::vector<double> points;
    for (const DomainPiece& d : s.domain)
        points.insert(points.end(), {d.from, d.to});
    for (const auto* list : {&s.sign, &s.derivativeSign, &s.secondSign})
        for (const SignPiece& p : *list)
            points.insert(points.end(), {p.from, p.to});
    return toleranceScale(s.xmin, s.xmax, points);
}

double toleranceScale(const StudyStatements& s)
{
    std::vector<double> points;
    for (const Statement& st : s.items)
        points.insert(points.end(), {st.interval.from.at.value, st.interval.to.at.value, st.x.value});
    return toleranceScale(s.xmin, s.xmax, points);
}

namespace {

// Undecided stretches narrower than this share of the window are points that other statements
// already name (a zero not proved simple, a corner, an end of the domain).
constexpr double NegligibleShare = 1e-6;

Number valueNumber(double y, double lower, double upper)
{
    if (!std::isfinite(lower) || !std::isfinite(upper))
        return Number::estimate(y);
    return Number::enclosed(y, std::min(lower, y), std::max(upper, y));
}

Property signProperty(Sign s)
{
    switch (s) {
    case Sign::Positive: return Property::Positive;
    case Sign::Negative: return Property::Negative;
    case Sign::Zero: return Property::Null;
    case Sign::Unknown: break;
    }
    return Property::Unknown;
}

Property monotonyProperty(Sign s)
{
    switch (s) {
    case Sign::Positive: return Property::Increasing;
    case Sign::Negative: return Property::Decreasing;
    case Sign::Zero: return Property::Constant;
    case Sign::Unknown: break;
    }
    return Property::Unknown;
}

Property concavityProperty(Sign s)
{
    switch (s) {
    case Sign::Positive: return Property::ConcaveUp;
    case Sign::Negative: return Property::ConcaveDown;
    case Sign::Zero: return Property::Straight;
    case Sign::Unknown: break;
    }
    return Property::Unknown;
}

class Builder {
public:
    explicit Builder(const FunctionStudy& s)
        : s_(s)
        , near_(toleranceScale(s) * NearShare)
        , negligible_(toleranceScale(s) * NegligibleShare)
    {
    }

    StudyStatements build()
    {
        out_.expression = s_.expression;
        out_.xmin = s_.xmin;
        out_.xmax = s_.xmax;
        out_.degrees = s_.degrees;
        out_.complete = s_.complete;
        domain();
        edge(s_.xmin, s_.atXmin);
        edge(s_.xmax, s_.atXmax);
        breaks();
        holes();
        zeros(0, s_.zeros, s_.sign);
        signs(0, s_.sign);
        zeros(1, s_.derivativeZeros, s_.derivativeSign);
        pieces(1, s_.derivativeSign);
        extrema();
        zeros(2, s_.secondZeros, s_.secondSign);
        pieces(2, s_.secondSign);
        inflections();
        asymptotes();
        limits();
        for (const Undecided& u : s_.undecided) {
            Statement st;
            st.kind = StatementKind::Undecided;
            st.interval = {{exactEnd(u.from), true}, {exactEnd(u.to), true}};
            st.standing = Standing::NotProved;
            st.why = u.why;
            st.order = u.order;
            out_.items.push_back(st);
        }
        return std::move(out_);
    }

private:
    static Number exactEnd(double x) { return Number::exactly(x); }

    bool near(double e, double from, double to) const { return from - near_ <= e && e <= to + near_; }
    /// A piece next to a located zero ends on the zero's interval itself; an end merely near one
    /// is the end of something else (an undecided stretch by 0 in sen(ln(x^3)), where zeros
    /// crowd closer than the tolerance of near()).
    static bool on(double e, const Root& r) { return r.from <= e && e <= r.to; }

    /// An undecided stretch narrower than negligible_ is a point another statement names (a zero not
    /// proved simple, a corner, an end of the domain) and goes unsaid; one that no statement
    /// names is said, however narrow (a pole of 2/cos(ln(x)) at 5,9 × 10^-11).
    bool named(const SignPiece& p, int order) const
    {
        if (p.sign != Sign::Unknown || p.to - p.from > negligible_)
            return false;
        for (const Root& r : roots(order))
            if (r.from - near_ <= p.to && p.from <= r.to + near_)
                return true;
        for (const Break& k : s_.breaks)
            if (k.from - near_ <= p.to && p.from <= k.to + near_)
                return true;
        for (const DomainPiece& d : s_.domain)
            if (near(d.from, p.from, p.to) || near(d.to, p.from, p.to))
                return true;
        return s_.domain.empty();
    }

    const std::vector<Root>& roots(int order) const
    {
        return order == 0 ? s_.zeros : order == 1 ? s_.derivativeZeros : s_.secondZeros;
    }

    /// The end of a piece of f^(order)'s sign at e: the point the study names there, closed
    /// where f is defined there and the property of f that the piece gives (monotony for f',
    /// concavity for f'') holds up to and including it. The sign of f itself is an open claim.
    End endAt(double e, int order) const
    {
        for (const Root& r : roots(order)) {
            // The piece reaches the exact zero itself, or stops at the interval of a proved one.
            if (r.exactAt && e == r.x)
                return {Number::exactly(e), order >= 1};
            if (on(e, r)) {
                const Number x = r.standing == Standing::Proved ? rootNumber(r) : Number::enclosed(r.x, std::min(r.from, r.x), std::max(r.to, r.x));
                return {x, order >= 1 && r.standing == Standing::Proved};
            }
        }
        for (const Break& k : s_.breaks)
            if (near(e, k.from, k.to)) {
                // f is continuous at a corner: f is monotone up to and including it.
                const Number x = k.from == k.to ? Number::exactly(k.x) : Number::enclosed(k.x, k.from, k.to);
                return {x, order == 1 && k.ofDerivative && k.defined};
            }
        for (const DomainPiece& d : s_.domain)
            if (e == d.from || e == d.to) {
                // A window edge inside a piece where f is smooth up to it.
                const bool edge = (e == s_.xmin && d.closedFrom) || (e == s_.xmax && d.closedTo);
                return {Number::exactly(e), edge && order >= 1};
            }
        if (e == s_.xmin || e == s_.xmax)
            return {Number::exactly(e), order >= 1};
        return {Number::exactly(e), false};
    }

    void domain()
    {
        for (const DomainPiece& d : s_.domain) {
            Statement st;
            st.kind = StatementKind::Domain;
            st.interval = {{Number::exactly(d.from), d.closedFrom}, {Number::exactly(d.to), d.closedTo}};
            st.standing = Standing::Proved;
            out_.items.push_back(st);
        }
    }

    void edge(double x, const EdgeValue& v)
    {
        if (!v.defined)
            return;
        Statement st;
        st.kind = StatementKind::Value;
        st.x = Number::exactly(x);
        st.y = valueNumber(v.y, v.lower, v.upper);
        st.hasY = true;
        st.standing = Standing::Proved;
        out_.items.push_back(st);
    }

    /// A zero a hair outside an edge of the window is named as the one at an edge would be.
    void edgeZero(const EdgeValue& v)
    {
        if (!v.zeroBeyond)
            return;
        Statement st;
        st.kind = StatementKind::Zero;
        st.x = Number::estimate(v.zeroAt);
        st.standing = Standing::NotProved;
        st.why = "o zero fica fora da janela por uma diferença do tamanho do arredondamento do seu extremo";
        out_.items.push_back(st);
    }

    void breaks()
    {
        for (const Break& k : s_.breaks) {
            Statement st;
            st.kind = k.ofDerivative ? StatementKind::Corner : StatementKind::Discontinuity;
            st.x = k.from == k.to ? Number::exactly(k.x) : Number::enclosed(k.x, k.from, k.to);
            st.hasY = k.defined;
            if (k.defined)
                st.y = valueNumber(k.y, k.yLower, k.yUpper);
            // The library's flags say f is continuous and f' is not; that a corner really is
            // there (int(x^2) at 0 is listed too) is not proved.
            st.standing = Standing::NotProved;
            st.why = k.ofDerivative ? "f' pode não existir neste ponto" : "f pode não ser contínua neste ponto";
            out_.items.push_back(st);
        }
    }

    void holes()
    {
        for (std::size_t i = 0; i + 1 < s_.domain.size(); ++i) {
            const DomainPiece& l = s_.domain[i];
            const DomainPiece& r = s_.domain[i + 1];
            if (l.to != r.from || l.closedTo || r.closedFrom)
                continue;
            const OneSidedLimit* left = limitAt(l.to, Asymptote::Side::Left);
            const OneSidedLimit* right = limitAt(l.to, Asymptote::Side::Right);
            if (left == nullptr || right == nullptr || !std::isfinite(left->value) || !std::isfinite(right->value))
                continue;
            Statement st;
            st.kind = StatementKind::Hole;
            st.x = Number::exactly(l.to);
            st.side = Side::Both;
            const bool proved = left->standing == Standing::Proved && right->standing == Standing::Proved;
            if (proved) {
                const double lo = std::max(left->lower, right->lower);
                const double hi = std::min(left->upper, right->upper);
                st.limit = Number::enclosed(std::clamp((left->value + right->value) / 2, lo, hi), lo, hi);
            } else {
                st.limit = Number::estimate((left->value + right->value) / 2);
            }
            st.standing = proved ? Standing::Proved : Standing::Estimate;
            out_.items.push_back(st);
        }
    }

    const OneSidedLimit* limitAt(double x, Asymptote::Side side) const
    {
        for (const OneSidedLimit& l : s_.limits)
            if (l.x == x && l.side == side)
                return &l;
        return nullptr;
    }

    void zeros(int order, const std::vector<Root>& roots, const std::vector<SignPiece>& signs)
    {
        const std::size_t first = out_.items.size();
        for (const Root& r : roots) {
            Statement st;
            st.kind = StatementKind::Zero;
            st.order = order;
            st.x = rootNumber(r);
            st.standing = r.standing;
            st.why = r.why;
            out_.items.push_back(st);
        }
        if (order == 0) {
            edgeZero(s_.atXmin);
            edgeZero(s_.atXmax);
            std::stable_sort(out_.items.begin() + static_cast<std::ptrdiff_t>(first), out_.items.end(),
                             [](const Statement& a, const Statement& b) { return a.x.value < b.x.value; });
        }
        for (const SignPiece& p : signs)
            if (p.sign == Sign::Zero) {
                Statement st;
                st.kind = StatementKind::ZeroStretch;
                st.order = order;
                st.interval = {endAt(p.from, order), endAt(p.to, order)};
                st.standing = Standing::Proved;
                out_.items.push_back(st);
            }
    }

    /// Whether f, of sign s on both sides of the point e where a break is, has that sign at e.
    bool signAtBreak(double e, Sign s) const
    {
        for (const Break& k : s_.breaks)
            if (k.from == k.to && k.x == e && k.defined)
                return s == Sign::Positive ? k.yLower > 0 : s == Sign::Negative && k.yUpper < 0;
        return false;
    }

    void signs(int order, const std::vector<SignPiece>& pieces)
    {
        const SignPiece* last = nullptr;
        for (const SignPiece& p : pieces) {
            if (p.sign == Sign::Zero || named(p, order))
                continue;
            // One interval across a corner or jump where f has the same sign ("]-1; 5[" for abs(x-2)-3).
            if (order == 0 && last != nullptr && last->to == p.from && last->sign == p.sign && signAtBreak(p.from, p.sign)
                && out_.items.back().kind == StatementKind::Sign) {
                out_.items.back().interval.to = endAt(p.to, order);
                out_.items.back().interval.to.closed = false;
                last = &p;
                continue;
            }
            last = &p;
            Statement st;
            st.kind = StatementKind::Sign;
            st.order = order;
            st.property = signProperty(p.sign);
            st.interval = {endAt(p.from, order), endAt(p.to, order)};
            st.interval.from.closed = st.interval.to.closed = false;
            st.standing = p.sign == Sign::Unknown ? Standing::NotProved : Standing::Proved;
            if (p.sign == Sign::Unknown)
                st.why = std::string("não foi possível decidir o sinal de ") + (order == 0 ? "f" : order == 1 ? "f'" : "f''");
            out_.items.push_back(st);
        }
    }

    /// Whether f's monotony (order 1) or concavity (order 2) carries on across the end `e`
    /// between two pieces of the same sign: f is continuous there and the sign of f^(order) is
    /// proved to hold on the whole gap but at one point (a corner with f' of one sign on both
    /// sides, or a zero that keeps the sign).
    bool joins(double e, int order) const
    {
        for (const Root& r : roots(order))
            if (r.exactAt && e == r.x)
                return true; // both pieces reach the exact zero: f^(order) keeps its sign but there
        for (const Root& r : roots(order))
            if (on(e, r))
                return r.signKept;
        for (const Break& k : s_.breaks)
            if (near(e, k.from, k.to))
                return order == 1 && k.ofDerivative && k.defined;
        return false;
    }

    void pieces(int order, const std::vector<SignPiece>& signs)
    {
        std::vector<Statement> made;
        for (const SignPiece& p : signs) {
            if (named(p, order))
                continue;
            Statement st;
            st.kind = order == 1 ? StatementKind::Monotony : StatementKind::Concavity;
            st.property = order == 1 ? monotonyProperty(p.sign) : concavityProperty(p.sign);
            st.interval = {endAt(p.from, order), endAt(p.to, order)};
            st.standing = p.sign == Sign::Unknown ? Standing::NotProved : Standing::Proved;
            if (p.sign == Sign::Unknown) {
                st.interval.from.closed = st.interval.to.closed = false;
                st.why = order == 1 ? "não foi possível decidir o sinal de f'" : "não foi possível decidir o sinal de f''";
            }
            // Where f is constant or a segment the ends join the neighbours' only as points.
            const bool strictSign = p.sign == Sign::Positive || p.sign == Sign::Negative;
            if (!made.empty() && strictSign && made.back().property == st.property && made.back().standing == Standing::Proved
                && (made.back().interval.to.at.value == p.from ? joins(p.from, order)
                                                               : joins(made.back().interval.to.at.value, order) && joins(p.from, order))) {
                made.back().interval.to = st.interval.to;
                continue;
            }
            made.push_back(st);
        }
        out_.items.insert(out_.items.end(), made.begin(), made.end());
    }

    void extrema()
    {
        for (const Extremum& e : s_.extrema) {
            Statement st;
            st.kind = StatementKind::Extremum;
            st.property = e.kind == Extremum::Kind::Maximum ? Property::Maximum
                : e.kind == Extremum::Kind::Minimum         ? Property::Minimum
                                                            : Property::Neither;
            // An extremum proved in [from, to]: its abscissa is exactly x only when that is a point.
            st.x = e.from == e.to ? Number::exactly(e.x) : Number::enclosed(e.x, e.from, e.to);
            st.y = valueNumber(e.y, e.yLower, e.yUpper);
            st.hasY = true;
            st.standing = e.standing;
            if (e.standing != Standing::Proved)
                st.why = e.kind == Extremum::Kind::Stationary ? "f' anula-se sem mudar de sinal (não foi provado que não há extremo)"
                                                              : "não foi possível provar que é um extremo";
            out_.items.push_back(st);
        }
    }

    void inflections()
    {
        for (const Inflection& p : s_.inflections) {
            Statement st;
            st.kind = StatementKind::Inflection;
            st.x = p.from == p.to ? Number::exactly(p.x) : Number::enclosed(p.x, p.from, p.to);
            st.y = valueNumber(p.y, p.yLower, p.yUpper);
            st.hasY = true;
            st.standing = p.standing;
            out_.items.push_back(st);
        }
    }

    void asymptotes()
    {
        for (const Asymptote& a : s_.asymptotes) {
            Statement st;
            st.standing = a.standing;
            st.side = a.side == Asymptote::Side::Left ? Side::Left : Side::Right;
            if (a.kind == Asymptote::Kind::Vertical) {
                st.kind = StatementKind::VerticalAsymptote;
                st.x = Number::exactly(a.x);
            } else {
                st.kind = StatementKind::Asymptote;
                st.property = a.kind == Asymptote::Kind::Horizontal ? Property::Horizontal : Property::Oblique;
                st.m = a.kind == Asymptote::Kind::Horizontal ? Number::exactly(0) : Number::estimate(a.m);
                st.b = Number::estimate(a.b);
                st.seenAt = a.seenAt;
            }
            out_.items.push_back(st);
        }
    }

    void limits()
    {
        for (const OneSidedLimit& l : s_.limits) {
            Statement st;
            st.kind = StatementKind::Limit;
            st.x = Number::exactly(l.x);
            st.side = l.side == Asymptote::Side::Left ? Side::Left : Side::Right;
            st.limit = l.standing == Standing::Proved ? Number::enclosed(l.value, l.lower, l.upper)
                : std::isinf(l.value)                 ? Number::exactly(l.value)
                                                      : Number::estimate(l.value);
            st.standing = l.standing;
            out_.items.push_back(st);
        }
    }

    const FunctionStudy& s_;
    double near_;
    double negligible_;
    StudyStatements out_;
};

} // namespace

Number rootNumber(const Root& r)
{
    if (r.exactAt)
        return Number::exactly(r.x);
    return Number::enclosed(r.x, std::min(r.from, r.x), std::max(r.to, r.x));
}

StudyStatements statementsOf(const FunctionStudy& study)
{
    StudyStatements s = Builder(study).build();
    // A whole-line study's pieces that run past the window it proved stand on the algebra's word.
    for (Statement& st : s.items) {
        const int tail = st.kind == StatementKind::Domain ? 0
            : st.kind == StatementKind::Sign              ? 1 + st.order
            : st.kind == StatementKind::Monotony          ? 2
            : st.kind == StatementKind::Concavity         ? 3
                                                          : -1;
        if (tail < 0 || st.standing != Standing::Proved)
            continue;
        if ((st.interval.from.at.value < study.provedFrom && !study.leftTailProved[tail])
            || (st.interval.to.at.value > study.provedTo && !study.rightTailProved[tail]))
            st.standing = Standing::Symbolic;
    }
    try {
        if (const std::optional<BranchDefinition> d = readBranches(study.expression)) {
            s.branches = d->branches;
            s.junctions = junctionsOf(*d, study.xmin, study.xmax);
        }
    } catch (const EquationError&) {
        // The study was made, so its text was read; a refusal here would be a study of another text.
    }
    return s;
}

std::vector<const Statement*> ofKind(const StudyStatements& s, StatementKind kind, int order)
{
    std::vector<const Statement*> out;
    for (const Statement& st : s.items)
        if (st.kind == kind && (order < 0 || st.order == order))
            out.push_back(&st);
    return out;
}

} // namespace zelvora::calculus
