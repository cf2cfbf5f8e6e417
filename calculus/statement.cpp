#include "calculus/statement.h"

#include "calculus/format.h"
#include "calculus/piecewise.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace zelvora::calculus {

namespace {

// The study locates the points where f or f' stops being defined or smooth to about 2^-44 of
// the window; the ends of its pieces next to such a point lie this close to it.
constexpr double NearShare = 0x1p-40;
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

/// The width the tolerances scale with: the window's; for the whole line, that of the part
/// where the study found anything (twice the farthest finite point, at least the default window).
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

// ---- Tables ----

/// The sign of f' or f'' that a monotony or concavity states.
Property signOfProperty(Property p)
{
    switch (p) {
    case Property::Increasing:
    case Property::ConcaveUp: return Property::Positive;
    case Property::Decreasing:
    case Property::ConcaveDown: return Property::Negative;
    case Property::Constant:
    case Property::Straight: return Property::Null;
    default: break;
    }
    return p;
}

bool inside(const Interval& i, double a, double b) { return i.from.at.value <= a && b <= i.to.at.value; }

bool same(double a, double b, double tolerance) { return a == b || std::fabs(a - b) <= tolerance; } // -∞ is -∞

class TableBuilder {
public:
    explicit TableBuilder(const StudyStatements& s)
        : s_(s)
        , near_(toleranceScale(s) * NearShare)
    {
    }

    ExamTable sign() const
    {
        ExamTable t;
        t.which = ExamTable::Which::Sign;
        t.columns = columns({StatementKind::Zero}, 0);
        ExamRow f{"f(x)", {}};
        for (const ExamColumn& c : t.columns)
            f.cells.push_back(signCell(c, 0));
        t.rows.push_back(f);
        return t;
    }

    ExamTable variation() const { return shape(ExamTable::Which::Variation, 1); }
    ExamTable concavity() const { return shape(ExamTable::Which::Concavity, 2); }

private:
    /// Points of x: the window's edges, the ends of the domain, holes, breaks, and the points
    /// of the given kinds for the given order; the open intervals between them.
    std::vector<ExamColumn> columns(std::initializer_list<StatementKind> kinds, int order) const
    {
        // The points the statements name come first: a piece that stops a hair from one of them
        // is read up to it where the point is written rounded.
        std::vector<Number> points{Number::exactly(s_.xmin), Number::exactly(s_.xmax)};
        for (const Statement& st : s_.items) {
            if (st.kind == StatementKind::Domain) {
                points.push_back(st.interval.from.at);
                points.push_back(st.interval.to.at);
            } else if (st.kind == StatementKind::Hole || st.kind == StatementKind::Discontinuity || (st.kind == StatementKind::Corner && order >= 1)
                       || st.kind == StatementKind::VerticalAsymptote) {
                points.push_back(st.x);
            } else if (std::find(kinds.begin(), kinds.end(), st.kind) != kinds.end() && (st.kind != StatementKind::Zero || st.order == order)) {
                points.push_back(st.x);
            }
        }
        // Ends of the pieces of the row's sign that no point above names (undecided ground).
        const std::size_t named = points.size();
        for (const Statement& st : s_.items)
            if ((order == 0 && st.kind == StatementKind::Sign && st.order == 0) || (order == 1 && st.kind == StatementKind::Monotony)
                || (order == 2 && st.kind == StatementKind::Concavity)) {
                points.push_back(st.interval.from.at);
                points.push_back(st.interval.to.at);
            }
        // The table spans the domain inside the window.
        double first = s_.xmin;
        double last = s_.xmax;
        const auto domain = ofKind(s_, StatementKind::Domain);
        if (!domain.empty()) {
            first = domain.front()->interval.from.at.value;
            last = domain.back()->interval.to.at.value;
        }
        std::vector<std::size_t> byValue(points.size());
        for (std::size_t i = 0; i < byValue.size(); ++i)
            byValue[i] = i;
        std::stable_sort(byValue.begin(), byValue.end(), [&](std::size_t a, std::size_t b) { return points[a].value < points[b].value; });
        std::vector<Number> unique;
        std::vector<bool> isNamed;
        for (std::size_t i : byValue) {
            const Number& p = points[i];
            if (p.value < first || p.value > last)
                continue;
            if (!unique.empty() && same(unique.back().value, p.value, near_)) {
                // A named point before a piece's end; an exact one before a rounded one.
                if ((i < named && !isNamed.back()) || ((i < named) == isNamed.back() && p.exact && !unique.back().exact)) {
                    unique.back() = p;
                    isNamed.back() = i < named;
                }
                continue;
            }
            unique.push_back(p);
            isNamed.push_back(i < named);
        }
        std::vector<ExamColumn> out;
        for (std::size_t i = 0; i < unique.size(); ++i) {
            if (i > 0) {
                ExamColumn between;
                between.between = {{unique[i - 1], false}, {unique[i], false}};
                out.push_back(between);
            }
            ExamColumn at;
            at.point = true;
            at.x = unique[i];
            out.push_back(at);
        }
        return out;
    }

    bool defined(double x) const
    {
        for (const Statement& st : s_.items)
            if (st.kind == StatementKind::Domain) {
                const Interval& i = st.interval;
                if ((i.from.at.value < x || (i.from.closed && i.from.at.value == x)) && (x < i.to.at.value || (i.to.closed && i.to.at.value == x)))
                    return true;
            }
        return false;
    }

    bool definedBetween(double a, double b) const
    {
        for (const Statement& st : s_.items)
            if (st.kind == StatementKind::Domain && inside(st.interval, a, b))
                return true;
        return false;
    }

    /// The statement of the kind at x: the nearest within the tolerance, so that points that
    /// crowd closer than it (zeros of sen(ln(x^3)) by 0) each find their own.
    const Statement* at(StatementKind kind, double x, int order = -1) const
    {
        const Statement* found = nullptr;
        for (const Statement& st : s_.items)
            if (st.kind == kind && (order < 0 || st.order == order) && same(st.x.value, x, near_)
                && (!found || std::fabs(st.x.value - x) < std::fabs(found->x.value - x)))
                found = &st;
        return found;
    }

    /// How far inside a column's rounded end a statement may start or stop and still be read
    /// as reaching it: a hair, and never more than half a unit of the last digit written (a
    /// stretch of 1,4 × 10^-12 past "≈ 5,7 × 10^-11" is not that end).
    double hair(const Number& end) const
    {
        if (writtenExactly(end))
            return 0;
        const std::string d = digits(end);
        const auto power = d.find(" × 10^");
        const std::string mantissa = d.substr(0, power);
        const auto comma = mantissa.find(',');
        const int decimals = comma == std::string::npos ? 0 : static_cast<int>(mantissa.size() - comma - 1);
        const int exponent = power == std::string::npos ? 0 : std::stoi(d.substr(power + std::string(" × 10^").size()));
        return std::min(near_, 0.5 * std::pow(10.0, exponent - decimals));
    }

    const Statement* covering(double a, double b, int order) const
    {
        for (const Statement& st : s_.items) {
            const bool row = (order == 0 && st.kind == StatementKind::Sign && st.order == 0)
                || (order == 1 && st.kind == StatementKind::Monotony) || (order == 2 && st.kind == StatementKind::Concavity)
                || (st.kind == StatementKind::ZeroStretch && st.order == order);
            if (row && inside(st.interval, a, b))
                return &st;
        }
        return nullptr;
    }

    /// The cell of f's value at a point, or the limits when f is not defined there.
    ExamCell valueCell(const ExamColumn& c) const
    {
        ExamCell cell;
        const double x = c.x.value;
        if (std::isinf(x)) {
            // An end of the whole line: the limit there, where it is known.
            for (const Statement& st : s_.items)
                if (st.kind == StatementKind::Limit && st.x.value == x) {
                    cell.kind = ExamCell::Kind::Value;
                    cell.value = st.limit;
                    cell.standing = st.standing;
                }
            return cell;
        }
        if (const Statement* h = at(StatementKind::Hole, x)) {
            cell.kind = ExamCell::Kind::Limits;
            cell.hasLeft = cell.hasRight = true;
            cell.left = cell.right = h->limit;
            cell.standing = h->standing;
            return cell;
        }
        for (const Junction& j : s_.junctions)
            if (same(j.x.value, x, near_))
                return junctionCell(j);
        if (!defined(x)) {
            cell.kind = ExamCell::Kind::Undefined;
            for (const Statement& st : s_.items)
                if (st.kind == StatementKind::Limit && same(st.x.value, x, near_)) {
                    cell.kind = ExamCell::Kind::Limits;
                    (st.side == Side::Left ? cell.hasLeft : cell.hasRight) = true;
                    (st.side == Side::Left ? cell.left : cell.right) = st.limit;
                    if (st.standing != Standing::Proved)
                        cell.standing = st.standing;
                }
            return cell;
        }
        return cell;
    }

    /// f at a junction of branches: f(c) with each one-sided limit not proved equal to it, or
    /// "‖" with the limits where f is not defined.
    static ExamCell junctionCell(const Junction& j)
    {
        ExamCell cell;
        cell.kind = j.defined ? ExamCell::Kind::Value : ExamCell::Kind::Limits;
        cell.value = j.value;
        cell.standing = j.continuity;
        for (const auto& [side, proved, has, limit] : {std::tuple{&j.left, j.leftContinuous, &cell.hasLeft, &cell.left},
                                                       std::tuple{&j.right, j.rightContinuous, &cell.hasRight, &cell.right}})
            if (side->exists && side->known && !(j.defined && (proved || (j.continuous && j.continuity == Standing::Proved)))) {
                *has = true;
                *limit = side->value;
            }
        return cell;
    }

    /// f' or f'' at a junction of branches. "‖" says f is not defined, so it stands only there;
    /// where f is defined but f' is not, the cell names a proved corner or stays empty.
    static ExamCell junctionDerivativeCell(const Junction& j, int order)
    {
        ExamCell cell;
        if (!j.defined) {
            cell.kind = ExamCell::Kind::Undefined;
            return cell;
        }
        if (order != 1 || j.derivability != Standing::Proved)
            return cell;
        if (!j.derivable) {
            if (j.continuous && j.continuity == Standing::Proved)
                cell.kind = ExamCell::Kind::Corner;
            return cell;
        }
        const Number& d = j.derivativeLeft.value;
        if (j.derivativeLeft.known && (d.lower > 0 || d.upper < 0 || (d.exact && d.value == 0))) {
            cell.kind = ExamCell::Kind::Sign;
            cell.property = d.lower > 0 ? Property::Positive : d.upper < 0 ? Property::Negative : Property::Null;
            cell.value = d;
        }
        return cell;
    }

    ExamCell signCell(const ExamColumn& c, int order) const
    {
        ExamCell cell;
        if (!c.point) {
            // A rounded end is read with its rounding: the statement may stop a hair from it.
            const double a = c.between.from.at.value + hair(c.between.from.at);
            const double b = c.between.to.at.value - hair(c.between.to.at);
            if (!definedBetween(a, b)) {
                cell.kind = ExamCell::Kind::Undefined;
                return cell;
            }
            cell.kind = ExamCell::Kind::Sign;
            const Statement* st = covering(a, b, order);
            if (st == nullptr) {
                cell.property = Property::Unknown;
                cell.standing = Standing::NotProved;
            } else {
                cell.property = st->kind == StatementKind::ZeroStretch ? Property::Null : signOfProperty(st->property);
                cell.standing = st->standing;
                cell.why = st->why;
            }
            return cell;
        }
        const double x = c.x.value;
        if (std::isinf(x))
            return cell; // f' and f'' have no value at an end of the line, nor is there a bar
        if (const Statement* z = at(StatementKind::Zero, x, order)) {
            cell.kind = ExamCell::Kind::Sign;
            cell.property = Property::Null;
            cell.value = z->x;
            cell.standing = z->standing;
            cell.why = z->why;
            return cell;
        }
        for (const Junction& j : s_.junctions)
            if (same(j.x.value, x, near_))
                return junctionDerivativeCell(j, order);
        if (order == 1 && at(StatementKind::Corner, x) != nullptr) {
            cell.kind = ExamCell::Kind::Corner;
            cell.standing = at(StatementKind::Corner, x)->standing;
            return cell;
        }
        if (!defined(x) || (order >= 1 && at(StatementKind::Discontinuity, x) != nullptr))
            cell.kind = ExamCell::Kind::Undefined;
        return cell;
    }

    ExamTable shape(ExamTable::Which which, int order) const
    {
        ExamTable t;
        t.which = which;
        if (order == 1)
            t.columns = columns({StatementKind::Zero, StatementKind::Extremum}, 1);
        else
            t.columns = columns({StatementKind::Zero, StatementKind::Inflection}, 2);
        ExamRow d{order == 1 ? "f'(x)" : "f''(x)", {}};
        ExamRow f{"f(x)", {}};
        for (const ExamColumn& c : t.columns) {
            d.cells.push_back(signCell(c, order));
            ExamCell cell;
            if (!c.point) {
                const ExamCell& s = d.cells.back();
                cell = s;
                if (s.kind == ExamCell::Kind::Sign) {
                    cell.kind = order == 1 ? ExamCell::Kind::Arrow : ExamCell::Kind::Concave;
                    const Statement* st = covering(c.between.from.at.value + hair(c.between.from.at),
                                                   c.between.to.at.value - hair(c.between.to.at), order);
                    cell.property = st != nullptr ? st->property : Property::Unknown;
                    if (st != nullptr && st->kind == StatementKind::ZeroStretch)
                        cell.property = order == 1 ? Property::Constant : Property::Straight;
                }
            } else {
                cell = valueCell(c);
                if (cell.kind == ExamCell::Kind::Empty)
                    cell = pointValue(c.x.value, order);
            }
            f.cells.push_back(cell);
        }
        t.rows.push_back(d);
        t.rows.push_back(f);
        return t;
    }

    /// f's value at a point where it is defined: an extremum or inflection point with its kind.
    ExamCell pointValue(double x, int order) const
    {
        ExamCell cell;
        const StatementKind kind = order == 1 ? StatementKind::Extremum : StatementKind::Inflection;
        if (const Statement* e = at(kind, x)) {
            cell.kind = order == 1 && e->property != Property::Neither ? ExamCell::Kind::Extremum
                : order == 2                                           ? ExamCell::Kind::Inflection
                                                                       : ExamCell::Kind::Value;
            cell.property = e->property;
            cell.value = e->y;
            cell.standing = e->standing;
            cell.why = e->why;
            return cell;
        }
        for (const Statement& st : s_.items)
            if ((st.kind == StatementKind::Corner || st.kind == StatementKind::Discontinuity) && st.hasY && same(st.x.value, x, near_)) {
                cell.kind = ExamCell::Kind::Value;
                cell.value = st.y;
                return cell;
            }
        if (const Statement* v = at(StatementKind::Value, x)) {
            cell.kind = ExamCell::Kind::Value;
            cell.value = v->y;
            cell.standing = v->standing;
        }
        return cell;
    }

    const StudyStatements& s_;
    double near_;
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

ExamTables examTables(const StudyStatements& s)
{
    const TableBuilder b(s);
    return {b.sign(), b.variation(), b.concavity()};
}

} // namespace zelvora::calculus
