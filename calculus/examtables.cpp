#include "calculus/statement.h"

#include "calculus/format.h"
#include "calculus/tolerance.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace zelvora::calculus {

namespace {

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

ExamTables examTables(const StudyStatements& s)
{
    const TableBuilder b(s);
    return {b.sign(), b.variation(), b.concavity()};
}

} // namespace zelvora::calculus
