/*
 * Turns tool results (point values, lines, crossings and extremes) into Statements, carrying over
 * their Number enclosures, standing and reason, and labels each ToolAnswer with a fixed tool name.
 */
#include "calculus/tools.h"

namespace zelvora::calculus {

// Exact only for an exact ball with equal ends; otherwise the midpoint is stated with its bounds.
Number numberOf(const Ball& b)
{
    const double lo = b.lower();
    const double hi = b.upper();
    if (b.exact() && lo == hi)
        return Number::exactly(lo);
    return Number::enclosed(b.mid(), lo, hi);
}

Statement statementOf(const PointValue& v)
{
    Statement s;
    // An inexact xNumber with equal ends is replaced by v.x, taken exactly.
    s.x = v.xNumber.exact || v.xNumber.lower != v.xNumber.upper ? v.xNumber : Number::exactly(v.x);
    s.standing = v.standing;
    s.why = v.why;
    if (v.defined) {
        s.kind = StatementKind::Value;
        s.y = v.yNumber;
        s.hasY = true;
    } else {
        s.kind = StatementKind::ToolAnswer;
        s.tool = "imagem";
    }
    return s;
}

Statement statementOf(const Line& l, bool tangent)
{
    Statement s;
    s.kind = StatementKind::ToolAnswer;
    s.tool = tangent ? "tangente" : "secante";
    s.x = l.x0Number;
    s.m = l.mNumber;
    s.b = l.bNumber;
    s.interval = {{l.x0Number, true}, {l.x1Number, true}};
    // A line that does not exist is stated NotProved, whatever its standing.
    s.standing = l.exists ? l.standing : Standing::NotProved;
    s.why = l.why;
    return s;
}

std::vector<Statement> statementsOf(const Crossings& c)
{
    std::vector<Statement> out;
    for (std::size_t i = 0; i < c.roots.size(); ++i) {
        const Root& r = c.roots[i];
        Statement s;
        s.kind = StatementKind::ToolAnswer;
        s.tool = "solução";
        // The enclosure is widened to contain r.x itself.
        s.x = r.exactAt ? Number::exactly(r.x) : Number::enclosed(r.x, std::min(r.from, r.x), std::max(r.to, r.x));
        // Bounds give an enclosed y, a bare ys entry only an estimate, and neither leaves hasY
        // false.
        if (i < c.yBounds.size()) {
            s.y = Number::enclosed(c.ys[i], c.yBounds[i].first, c.yBounds[i].second);
            s.hasY = true;
        } else if (i < c.ys.size()) {
            s.y = Number::estimate(c.ys[i]);
            s.hasY = true;
        }
        s.standing = r.standing;
        s.why = r.why;
        out.push_back(s);
    }
    for (const SignPiece& p : c.whole) {
        Statement s;
        s.kind = StatementKind::ToolAnswer;
        s.tool = "solução em intervalo";
        s.interval = {{Number::exactly(p.from), true}, {Number::exactly(p.to), true}};
        // A whole piece where f is zero is stated Proved.
        s.standing = Standing::Proved;
        out.push_back(s);
    }
    return out;
}

std::vector<Statement> statementsOf(const Extreme& e, bool maximum)
{
    std::vector<Statement> out;
    if (!e.exists)
        return out;
    for (const Extreme::Place& p : e.places) {
        Statement s;
        s.kind = StatementKind::ToolAnswer;
        s.tool = maximum ? "máximo absoluto" : "mínimo absoluto";
        // A place whose ends coincide is stated exactly.
        s.x = p.from == p.to ? Number::exactly(p.x) : Number::enclosed(p.x, std::min(p.from, p.x), std::max(p.to, p.x));
        if (p.everywhere)
            s.interval = {{Number::exactly(p.from), true}, {Number::exactly(p.to), true}};
        s.y = Number::enclosed(e.value, std::min(e.lower, e.value), std::max(e.upper, e.value));
        s.hasY = true;
        s.standing = p.proved ? e.standing : Standing::NotProved;
        s.why = e.why;
        out.push_back(s);
    }
    return out;
}

} // namespace zelvora::calculus
