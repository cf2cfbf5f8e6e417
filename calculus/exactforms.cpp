#include "calculus/exactforms.h"

#include "calculus/ball.h"
#include "calculus/budget.h"
#include "calculus/exactvalue.h"
#include "calculus/expression.h"
#include "calculus/function.h"
#include "calculus/piecewise.h"
#include "cas/client.h"
#include "cas/translate.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace zelvora::calculus {

namespace {

using cas::Json;

// A point of the domain's edge is looked at exactly only when it is a short decimal (0, 3,
// -0.5): the study locates such an end to 2^-44 and writes the shortest decimal there.
constexpr int ShortDigits = 6;

/// An asymptote's exact coefficients agree with the study's estimate to this (relative) width.
constexpr double EstimateAgreement = 1e-3;

ExactForm formOf(const Json& j, bool proved)
{
    return ExactForm{j.text("text"), j.text("latex"), j.text("expr"), proved};
}

/// The form's value enclosed at about 50 digits; false when it has none.
bool enclosed(const ExactForm& form, arb_t value)
{
    return encloseExact(cas::parseExpr(form.expr), value);
}

bool inside(const ExactForm& form, const Ball& enclosure)
{
    arb_t v;
    arb_init(v);
    const bool in = enclosed(form, v) && arb_contains(enclosure.raw(), v);
    arb_clear(v);
    return in;
}

double decimalOf(const ExactForm& form)
{
    arb_t v;
    arb_init(v);
    const double d = enclosed(form, v) ? arf_get_d(arb_midref(v), ARF_RND_NEAR) : NAN;
    arb_clear(v);
    return d;
}

/// A window end for the algebra: the decimal as typed, or the whole number beyond it.
std::string windowEnd(double v, bool lower)
{
    if (std::isinf(v))
        return v < 0 ? "-inf" : "+inf"; // no bound on that side
    if (const auto d = cas::shortDecimal(v, 15))
        return d->giac;
    const double whole = lower ? std::floor(v) : std::ceil(v);
    char text[40];
    std::snprintf(text, sizeof text, "%.0f", whole);
    return text;
}

/// "x" after a slope: "", "-", "2", "(1/2)".
std::string slope(const ExactForm& m, bool latex)
{
    if (m.expr == "1")
        return "";
    if (m.expr == "-1")
        return "-";
    const std::string& t = latex ? m.latex : m.text;
    return t.find_first_of(" /+") == std::string::npos || latex ? t : "(" + t + ")";
}

/// "y = mx + b" from the two exact coefficients.
ExactForm lineOf(const ExactForm& m, const ExactForm& b)
{
    ExactForm line;
    const bool flat = m.expr == "0";
    line.text = "y = ";
    line.latex = "y=";
    if (flat) {
        line.text += b.text;
        line.latex += b.latex;
        line.expr = b.expr;
        return line;
    }
    line.text += slope(m, false) + "x";
    line.latex += slope(m, true) + "x";
    line.expr = "(" + m.expr + ")*x";
    if (b.expr != "0") {
        const bool negative = b.text.rfind("-", 0) == 0 && b.text.find(' ') == std::string::npos;
        line.text += negative ? " - " + b.text.substr(1) : " + " + b.text;
        line.latex += negative ? b.latex : "+" + b.latex;
        line.expr += "+(" + b.expr + ")";
    }
    return line;
}

class Search {
public:
    Search(const FunctionStudy& s, const Function& f, cas::Client& client, const ExactOptions& options)
        : s_(s)
        , f_(f)
        , client_(client)
        , limits_(limitsOf(options))
        , budget_(limits_, Budget::ToolWords)
    {
        out_.zeros.resize(s.zeros.size());
        out_.derivativeZeros.resize(s.derivativeZeros.size());
        out_.secondZeros.resize(s.secondZeros.size());
        out_.extrema.resize(s.extrema.size());
        out_.inflections.resize(s.inflections.size());
        out_.asymptotes.resize(s.asymptotes.size());
    }

    ExactStudy run()
    {
        if (const std::optional<BranchDefinition> d = branchesOf(s_.expression)) {
            junctions(*d);
            return out_;
        }
        const std::optional<std::string> giac = cas::giacText(s_.expression);
        if (!giac)
            return out_; // no exact counterpart (int, sgn, random...): nothing to seek
        giac_ = *giac;
        points();
        limits();
        asymptotes();
        return out_;
    }

private:
    /// The helper's answer, or nothing: an answer that is not "ok" leaves the search going,
    /// no answer at all (time, cancel, crash) ends it.
    std::optional<Json> ask(Json request)
    {
        if (!out_.complete)
            return std::nullopt;
        const std::chrono::milliseconds left = budget_.left();
        if (budget_.exhausted() || left.count() <= 0) {
            out_.complete = false;
            return std::nullopt;
        }
        const cas::Client::Reply reply = client_.request(std::move(request), left, limits_.cancel);
        if (reply.status != cas::Client::Status::Answered) {
            out_.complete = false;
            return std::nullopt;
        }
        if (!reply.answer["ok"].boolean())
            return std::nullopt;
        return reply.answer;
    }

    Json request(const char* op, int order, const std::string& f) const
    {
        Json r = Json::object();
        r.set("op", op);
        r.set("f", f);
        r.set("order", order);
        return r;
    }

    std::vector<ExactForm> solutions(int order)
    {
        Json r = request("solve", order, giac_);
        r.set("a", windowEnd(s_.xmin, true));
        r.set("b", windowEnd(s_.xmax, false));
        std::vector<ExactForm> forms;
        if (const auto a = ask(std::move(r)))
            for (const Json& v : (*a)["values"].array())
                forms.push_back(formOf(v, true));
        return forms;
    }

    /// The algebra's exact value of f^(order) at the form.
    std::optional<Json> valueAt(int order, const ExactForm& x) { return valueAt(order, giac_, x.expr); }

    std::optional<Json> valueAt(int order, const std::string& g, const std::string& at)
    {
        Json r = request("value", order, g);
        r.set("at", at);
        return ask(std::move(r));
    }

    /// The candidate inside [from, to] at which f^(order) is exactly 0.
    std::optional<ExactForm> zeroIn(int order, const std::vector<ExactForm>& candidates, double from, double to)
    {
        const Ball enclosure = Ball::interval(from, to);
        for (const ExactForm& c : candidates) {
            if (!inside(c, enclosure))
                continue;
            const std::optional<Json> v = valueAt(order, c);
            if (v && (*v)["zero"].boolean())
                return c;
        }
        return std::nullopt;
    }

    /// f at the exact abscissa, kept when it lies in the enclosure of f over [from, to].
    std::optional<ExactForm> ordinate(const ExactForm& x, double from, double to)
    {
        const std::optional<Json> v = valueAt(0, x);
        if (!v)
            return std::nullopt;
        const ExactForm y = formOf((*v)["form"], true);
        if (!inside(y, f_.value(Ball::interval(from, to))))
            return std::nullopt;
        return y;
    }

    /// The proved zeros of f^(order) with their exact forms.
    void roots(int order, const std::vector<ExactForm>& candidates, const std::vector<Root>& list,
               std::vector<std::optional<ExactForm>>& exact)
    {
        for (std::size_t i = 0; i < list.size() && !candidates.empty(); ++i)
            if (list[i].standing == Standing::Proved)
                exact[i] = zeroIn(order, candidates, list[i].from, list[i].to);
    }

    void points()
    {
        const auto anyProved = [](const auto& list) {
            for (const auto& p : list)
                if (p.standing == Standing::Proved)
                    return true;
            return false;
        };
        if (anyProved(s_.zeros) || anyToSettle(0)) {
            const std::vector<ExactForm> c = solutions(0);
            roots(0, c, s_.zeros, out_.zeros);
            settleZeros(0, c);
        }
        if (anyProved(s_.derivativeZeros) || anyProved(s_.extrema) || anyToSettle(1)) {
            const std::vector<ExactForm> c = solutions(1);
            roots(1, c, s_.derivativeZeros, out_.derivativeZeros);
            coordinates(1, c, s_.extrema, out_.extrema);
            settleZeros(1, c);
        }
        if (anyProved(s_.secondZeros) || anyProved(s_.inflections)) {
            const std::vector<ExactForm> c = solutions(2);
            roots(2, c, s_.secondZeros, out_.secondZeros);
            coordinates(2, c, s_.inflections, out_.inflections);
        }
    }

    /// The signs of f^(order) on the proved pieces that end at the zero's enclosure and start
    /// after it, where both are strict; nothing otherwise.
    std::optional<std::pair<Sign, Sign>> signsAround(int order, const Root& r) const
    {
        Sign before = Sign::Unknown;
        Sign after = Sign::Unknown;
        for (const SignPiece& p : order == 0 ? s_.sign : s_.derivativeSign) {
            if (p.to == r.from && p.from < r.from)
                before = p.sign;
            if (p.from == r.to && p.to > r.to)
                after = p.sign;
        }
        const auto strict = [](Sign s) { return s == Sign::Positive || s == Sign::Negative; };
        if (!strict(before) || !strict(after))
            return std::nullopt;
        return std::pair{before, after};
    }

    bool anyToSettle(int order) const
    {
        for (const Root& r : order == 0 ? s_.zeros : s_.derivativeZeros)
            if (r.standing != Standing::Proved && signsAround(order, r))
                return true;
        return false;
    }

    /// The zeros of f^(order) (f or f') that the balls left unproved between two pieces of
    /// strict sign, proved where the algebra gives an exact c in the enclosure at which f^(order)
    /// and the next derivatives up to f^(n-1) are exactly 0, and Arb shows f^(n) of one sign over
    /// the whole enclosure (n at most 3, the jet's last): by Taylor f^(order)(x) =
    /// f^(n)(t)(x - c)^(n-order)/(n-order)!, so c is its only zero there, with the signs of the
    /// pieces on each side. For f' with the same sign on both sides, f is strictly monotone
    /// across c, which is a stationary point and no extremum.
    void settleZeros(int order, const std::vector<ExactForm>& candidates)
    {
        const std::vector<Root>& list = order == 0 ? s_.zeros : s_.derivativeZeros;
        std::vector<bool>& settled = out_.settled[static_cast<std::size_t>(order)];
        settled.assign(list.size(), false);
        for (std::size_t i = 0; i < list.size() && !candidates.empty(); ++i) {
            const Root& r = list[i];
            const auto signs = r.standing == Standing::Proved ? std::nullopt : signsAround(order, r);
            if (!signs)
                continue;
            const Jet<Ball> j = f_.jet(Jet<Ball>::variable(Ball::interval(r.from, r.to)));
            if (!j.v.smoothEverywhere())
                continue;
            // The first derivative past f^(order) of one strict sign over the enclosure.
            int n = order + 1;
            const Ball* d = &j.d1;
            for (; n <= 3; ++n) {
                d = n == 1 ? &j.d1 : n == 2 ? &j.d2 : &j.d3;
                if (d->definedEverywhere() && (d->positive() || d->negative()))
                    break;
            }
            if (n > 3 || n == order + 1)
                continue; // none, or a simple zero, which the balls prove themselves
            const Sign right = d->positive() ? Sign::Positive : Sign::Negative;
            const Sign left = (n - order) % 2 == 0 ? right : (right == Sign::Positive ? Sign::Negative : Sign::Positive);
            if (signs->first != left || signs->second != right)
                continue;
            const std::optional<ExactForm> c = zeroIn(order, candidates, r.from, r.to);
            if (!c)
                continue;
            bool zero = true;
            for (int k = order + 1; k < n && zero; ++k) {
                const std::optional<Json> v = valueAt(k, *c);
                zero = v && (*v)["zero"].boolean();
            }
            if (!zero)
                continue;
            (order == 0 ? out_.zeros : out_.derivativeZeros)[i] = c;
            settled[i] = true;
            if (order == 0)
                continue;
            for (std::size_t k = 0; k < s_.extrema.size(); ++k) {
                const Extremum& e = s_.extrema[k];
                if (e.from == r.from && e.to == r.to) {
                    out_.extrema[k].x = c;
                    out_.extrema[k].y = ordinate(*c, r.from, r.to);
                }
            }
        }
    }

    /// The exact coordinates of the proved extrema (order 1) or inflection points (order 2).
    template <class Point>
    void coordinates(int order, const std::vector<ExactForm>& candidates, const std::vector<Point>& list, std::vector<ExactPoint>& exact)
    {
        for (std::size_t i = 0; i < list.size() && !candidates.empty(); ++i) {
            const Point& q = list[i];
            if (q.standing != Standing::Proved)
                continue;
            ExactPoint& p = exact[i];
            p.x = zeroIn(order, candidates, q.from, q.to);
            if (p.x)
                p.y = ordinate(*p.x, q.from, q.to);
        }
    }

    /// The limit of g at a point ("+inf", "-inf" or an exact point), from one side.
    std::optional<ExactLimit> limitOf(const std::string& g, const std::string& at, int side, int order = 0)
    {
        Json r = request("limit", order, g);
        r.set("at", at);
        r.set("side", side);
        const std::optional<Json> a = ask(std::move(r));
        if (!a)
            return std::nullopt;
        ExactLimit l;
        l.fromLeft = side < 0;
        const std::string value = a->text("value");
        if (value == "+inf" || value == "-inf") {
            l.value = value == "+inf" ? ExactLimit::Value::PlusInfinity : ExactLimit::Value::MinusInfinity;
            return l;
        }
        if (!(*a)["form"].isObject())
            return std::nullopt;
        l.form = formOf((*a)["form"], false);
        l.number = decimalOf(*l.form);
        if (!std::isfinite(l.number))
            return std::nullopt;
        return l;
    }

    void limits()
    {
        // One-sided at the open ends of the domain inside the window.
        for (const DomainPiece& d : s_.domain) {
            for (const bool start : {true, false}) {
                const double end = start ? d.from : d.to;
                const bool open = start ? !d.closedFrom : !d.closedTo;
                if (!open || end <= s_.xmin || end >= s_.xmax)
                    continue;
                const auto point = cas::shortDecimal(end, ShortDigits);
                if (!point)
                    continue;
                if (auto l = limitOf(giac_, point->giac, start ? 1 : -1)) {
                    l->at = end;
                    out_.limits.push_back(*l);
                }
            }
        }
        for (const bool plus : {false, true}) {
            if (auto l = limitOf(giac_, plus ? "+inf" : "-inf", 0)) {
                l->where = plus ? ExactLimit::Where::PlusInfinity : ExactLimit::Where::MinusInfinity;
                l->fromLeft = plus;
                out_.limits.push_back(*l);
            }
        }
    }

    void asymptotes()
    {
        for (std::size_t i = 0; i < s_.asymptotes.size(); ++i) {
            const Asymptote& a = s_.asymptotes[i];
            const bool left = a.side == Asymptote::Side::Left;
            if (a.kind == Asymptote::Kind::Vertical) {
                const auto point = cas::shortDecimal(a.x, ShortDigits);
                if (!point)
                    continue;
                bool infinite = false;
                for (const int side : {-1, 1})
                    if (const auto l = limitOf(giac_, point->giac, side))
                        infinite = infinite || l->value != ExactLimit::Value::Finite;
                if (infinite)
                    if (const cas::NodePtr x = cas::parseExpr(point->expr)) {
                        const cas::Rendered r = cas::render(x);
                        out_.asymptotes[i] = ExactForm{"x = " + r.text, "x=" + r.latex, r.expr, false};
                    }
                continue;
            }
            const std::string end = left ? "-inf" : "+inf";
            const auto m = limitOf("(" + giac_ + ")/x", end, 0);
            if (!m || !m->form || std::fabs(m->number - a.m) > EstimateAgreement * (1 + std::fabs(a.m)))
                continue;
            const auto b = limitOf("(" + giac_ + ")-(" + m->form->expr + ")*x", end, 0);
            if (!b || !b->form || std::fabs(b->number - a.b) > EstimateAgreement * (1 + std::fabs(a.b)))
                continue;
            out_.asymptotes[i] = lineOf(*m->form, *b->form);
        }
    }

    static std::optional<BranchDefinition> branchesOf(const std::string& text)
    {
        try {
            return readBranches(text);
        } catch (...) {
            return std::nullopt; // not a definition the study could have read
        }
    }

    /// A number of a junction proved with an enclosure that is not a point: the algebra's form,
    /// kept as proved when it lies in that enclosure.
    static std::optional<ExactForm> confirmed(const std::optional<ExactForm>& form, const Number& n)
    {
        if (!form || !inside(*form, Ball::interval(n.lower, n.upper)) || longDigits(form->text))
            return std::nullopt;
        ExactForm f = *form;
        f.proved = true;
        return f;
    }

    /// A form with a run of more than six digits: a decimal of the language turned into a
    /// fraction (pi/2 is 314159265358979/200000000000000), which no exam writes.
    static bool longDigits(const std::string& text)
    {
        int run = 0;
        for (const char c : text) {
            run = std::isdigit(static_cast<unsigned char>(c)) ? run + 1 : 0;
            if (run > 6)
                return true;
        }
        return false;
    }

    /// Whether the algebra's exact value of f^(order) - g^(order) at the point is 0.
    bool equalAt(int order, const std::string& f, const std::string& g, const std::string& at)
    {
        const std::optional<Json> v = valueAt(order, "(" + f + ")-(" + g + ")", at);
        return v && (*v)["zero"].boolean();
    }

    static bool sought(const JunctionSide& s) { return s.known && s.standing == Standing::Proved && !s.value.exact; }

    /// f(c), the one-sided limits and derivatives at each junction, where the ball arithmetic
    /// proved them without giving them exactly: each branch's value or limit at the bound.
    void junctions(const BranchDefinition& d)
    {
        const std::vector<Junction> list = junctionsOf(d, s_.xmin, s_.xmax);
        const auto bounds = junctionBounds(d, s_.xmin, s_.xmax);
        out_.junctions.resize(list.size());
        std::vector<std::optional<std::string>> giac;
        for (const Branch& b : d.branches)
            giac.push_back(cas::giacText(b.expression));
        const auto branch = [&](int b) { return b >= 0 ? giac[static_cast<std::size_t>(b)] : std::nullopt; };
        for (std::size_t i = 0; i < list.size() && i < bounds.size() && out_.complete; ++i) {
            const Junction& j = list[i];
            const std::optional<std::string> at = cas::giacText(j.xText);
            if (!at)
                continue;
            const BranchesAt which = branchesAt(d, bounds[i].first);
            ExactJunction& e = out_.junctions[i];
            if (const auto g = branch(which.owner); g && j.defined && !j.value.exact)
                if (const std::optional<Json> v = valueAt(0, *g, *at))
                    e.value = confirmed(formOf((*v)["form"], true), j.value);
            const auto side = [&](int b, int direction, int order, const JunctionSide& s) -> std::optional<ExactForm> {
                const auto g = branch(b);
                if (!g || !sought(s))
                    return std::nullopt;
                const std::optional<ExactLimit> l = limitOf(*g, *at, direction, order);
                return l ? confirmed(l->form, s.value) : std::nullopt;
            };
            e.left = side(which.left, -1, 0, j.left);
            e.right = side(which.right, 1, 0, j.right);
            e.derivativeLeft = side(which.left, -1, 1, j.derivativeLeft);
            e.derivativeRight = side(which.right, 1, 1, j.derivativeRight);

            // Continuity the balls could not decide: each side's branch, proved defined up to c,
            // takes f(c) exactly there.
            const auto owner = branch(which.owner);
            if (j.defined && j.continuous && j.continuity != Standing::Proved && owner) {
                e.meets = true;
                for (const auto& [b, s] : {std::pair{which.left, &j.left}, std::pair{which.right, &j.right}}) {
                    if (!s->exists)
                        continue;
                    const auto g = branch(b);
                    e.meets = e.meets && s->known && s->standing == Standing::Proved && g
                        && (b == which.owner || equalAt(0, *g, *owner, *at));
                }
            }
            if (!e.meets && j.defined && j.continuous && j.continuity != Standing::Proved) {
                const std::optional<ExactForm>& value = e.value ? e.value : j.value.form;
                e.meetsSymbolically = value.has_value();
                for (const auto& [s, form] : {std::pair{&j.left, &e.left}, std::pair{&j.right, &e.right}}) {
                    const std::optional<ExactForm>& limit = *form ? *form : s->value.form;
                    if (s->exists)
                        e.meetsSymbolically = e.meetsSymbolically && s->known && limit && value && limit->expr == value->expr;
                }
            }
            const auto left = branch(which.left);
            const auto right = branch(which.right);
            const bool continuous = j.continuous && (j.continuity == Standing::Proved || e.meets);
            if (continuous && j.derivability != Standing::Proved && left && right && which.left != which.right
                && j.derivativeLeft.standing == Standing::Proved && j.derivativeRight.standing == Standing::Proved)
                e.derivativesMeet = equalAt(1, *left, *right, *at);
        }
    }

    static StudyOptions limitsOf(const ExactOptions& options)
    {
        StudyOptions limits;
        limits.budget = options.budget;
        limits.cancel = options.cancel;
        return limits;
    }

    const FunctionStudy& s_;
    const Function& f_;
    cas::Client& client_;
    StudyOptions limits_; // before budget_, which reads it
    Budget budget_;
    std::string giac_;
    ExactStudy out_;
};

} // namespace

std::optional<ExactForm> fractionForm(double v)
{
    // Up to sixty-fourths: the fractions an exam writes; a longer one reads better as its decimal.
    if (!std::isfinite(v) || v == std::floor(v) || std::fabs(v) > 1e12)
        return std::nullopt;
    for (int denominator = 2; denominator <= 64; denominator *= 2) {
        const double numerator = v * denominator; // exact: a power of two
        if (numerator != std::floor(numerator))
            continue;
        char text[64];
        std::snprintf(text, sizeof text, "%.0f/%d", numerator, denominator);
        const cas::Rendered r = cas::render(cas::parseExpr(text));
        return ExactForm{r.text, r.latex, r.expr, true};
    }
    return std::nullopt;
}

ExactStudy findExactForms(const FunctionStudy& study, const Function& f, cas::Client& client, const ExactOptions& options)
{
    return Search(study, f, client, options).run();
}

ExactStudy findExactForms(const FunctionStudy& study, cas::Client& client, const ExactOptions& options)
{
    const std::unique_ptr<Function> f = compileExpression(study.expression);
    return findExactForms(study, *f, client, options);
}

void settleByExactForms(FunctionStudy& study, const ExactStudy& exact)
{
    for (const int order : {0, 1}) {
        std::vector<Root>& list = order == 0 ? study.zeros : study.derivativeZeros;
        const std::vector<bool>& settled = exact.settled[static_cast<std::size_t>(order)];
        if (settled.size() != list.size())
            continue; // not the forms of this study
        for (std::size_t i = 0; i < list.size(); ++i) {
            Root& r = list[i];
            if (!settled[i] || r.standing == Standing::Proved)
                continue;
            r.standing = Standing::Proved;
            r.why.clear();
            // The zero's enclosure now holds the one point where f^(order) is 0, as a simple
            // zero's does: no piece of unknown sign is left there.
            const auto gap = [&](const auto& p) { return p.from == r.from && p.to == r.to; };
            std::erase_if(order == 0 ? study.sign : study.derivativeSign, [&](const SignPiece& p) { return gap(p) && p.sign == Sign::Unknown; });
            if (order == 0)
                continue;
            std::erase_if(study.monotony, [&](const MonotonyPiece& p) { return gap(p) && p.direction == MonotonyPiece::Direction::Unknown; });
            // The same sign of f' on both sides: the study named the point stationary.
            for (Extremum& e : study.extrema)
                if (gap(e) && e.kind == Extremum::Kind::Stationary) {
                    e.standing = Standing::Proved;
                    r.signKept = true;
                }
        }
    }
}

} // namespace zelvora::calculus

namespace zelvora::calculus {

namespace {

/// The entry of a study's list that a statement's point stands for: the same double, or the
/// entry whose interval holds it.
template <class T>
std::optional<std::size_t> entryAt(const std::vector<T>& list, double x)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].x == x)
            return i;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].from <= x && x <= list[i].to)
            return i;
    return std::nullopt;
}

} // namespace

const ExactForm* asymptoteForm(const Statement& st, const FunctionStudy& study, const ExactStudy& exact)
{
    if (st.kind != StatementKind::Asymptote)
        return nullptr;
    for (std::size_t i = 0; i < study.asymptotes.size() && i < exact.asymptotes.size(); ++i) {
        const Asymptote& a = study.asymptotes[i];
        if (a.kind != Asymptote::Kind::Vertical && a.m == st.m.value && a.b == st.b.value
            && (a.side == Asymptote::Side::Left) == (st.side == Side::Left) && exact.asymptotes[i])
            return &*exact.asymptotes[i];
    }
    return nullptr;
}

void attachExactForms(StudyStatements& statements, const FunctionStudy& study, const ExactStudy& exact)
{
    for (Statement& st : statements.items) {
        switch (st.kind) {
        case StatementKind::Zero: {
            const auto& roots = st.order == 0 ? study.zeros : st.order == 1 ? study.derivativeZeros : study.secondZeros;
            const auto& forms = st.order == 0 ? exact.zeros : st.order == 1 ? exact.derivativeZeros : exact.secondZeros;
            if (const auto i = entryAt(roots, st.x.value); i && *i < forms.size())
                st.x.form = forms[*i];
            break;
        }
        case StatementKind::Extremum:
        case StatementKind::Inflection: {
            const bool extremum = st.kind == StatementKind::Extremum;
            const auto i = extremum ? entryAt(study.extrema, st.x.value) : entryAt(study.inflections, st.x.value);
            const auto& points = extremum ? exact.extrema : exact.inflections;
            if (i && *i < points.size()) {
                st.x.form = points[*i].x;
                if (st.hasY)
                    st.y.form = points[*i].y;
            }
            break;
        }
        case StatementKind::Limit:
            // The study's estimate of a limit at an open end, with the algebra's exact value.
            for (const ExactLimit& l : exact.limits)
                if (l.where == ExactLimit::Where::Point && l.at == st.x.value && l.fromLeft == (st.side == Side::Left) && l.form)
                    st.limit.form = l.form;
            break;
        case StatementKind::VerticalAsymptote:
            for (std::size_t i = 0; i < study.asymptotes.size() && i < exact.asymptotes.size(); ++i) {
                const Asymptote& a = study.asymptotes[i];
                if (a.kind != Asymptote::Kind::Vertical || a.x != st.x.value || !exact.asymptotes[i])
                    continue;
                if (const cas::NodePtr x = cas::parseExpr(exact.asymptotes[i]->expr)) {
                    const cas::Rendered r = cas::render(x);
                    st.x.form = ExactForm{r.text, r.latex, r.expr, false};
                }
            }
            break;
        default: break;
        }
    }
    // An end of an interval that is a point given exactly (the minimum at ln(3/2) ends the pieces of
    // monotony beside it) is written with the same form: the same double of the same point, and
    // exact alike, so that a window's edge never takes the form of a zero a hair from it.
    std::vector<const Number*> points;
    for (const Statement& st : statements.items)
        if ((st.kind == StatementKind::Zero || st.kind == StatementKind::Extremum || st.kind == StatementKind::Inflection) && st.x.form
            && st.x.form->proved)
            points.push_back(&st.x);
    for (Statement& st : statements.items) {
        if (st.kind != StatementKind::Sign && st.kind != StatementKind::Monotony && st.kind != StatementKind::Concavity
            && st.kind != StatementKind::ZeroStretch && st.kind != StatementKind::Domain)
            continue;
        for (End* end : {&st.interval.from, &st.interval.to})
            for (const Number* p : points)
                if (!end->at.form && p->value == end->at.value && p->exact == end->at.exact)
                    end->at.form = p->form;
    }
    for (std::size_t i = 0; i < statements.junctions.size() && i < exact.junctions.size(); ++i) {
        Junction& j = statements.junctions[i];
        const ExactJunction& e = exact.junctions[i];
        for (const auto& [number, form] : {std::pair{&j.value, &e.value}, std::pair{&j.left.value, &e.left},
                                           std::pair{&j.right.value, &e.right}, std::pair{&j.derivativeLeft.value, &e.derivativeLeft},
                                           std::pair{&j.derivativeRight.value, &e.derivativeRight}})
            if (*form && !number->form)
                number->form = *form;
        resolveJunction(j, e.meets, e.derivativesMeet, e.meetsSymbolically);
    }
    // The limits at -∞ and +∞, which the study does not reach, from the algebra alone.
    for (const ExactLimit& l : exact.limits) {
        if (l.where == ExactLimit::Where::Point)
            continue;
        Statement st;
        st.kind = StatementKind::Limit;
        const double inf = std::numeric_limits<double>::infinity();
        st.x = Number::exactly(l.where == ExactLimit::Where::PlusInfinity ? inf : -inf);
        st.side = l.fromLeft ? Side::Left : Side::Right;
        if (l.value == ExactLimit::Value::Finite) {
            // A whole number is written as itself ("2"); any other form before its decimal.
            const std::string& e = l.form ? l.form->expr : std::string();
            const bool whole = !e.empty() && e.find_first_not_of("0123456789", e[0] == '-' ? 1 : 0) == std::string::npos;
            st.limit = whole ? Number::exactly(l.number) : Number::estimate(l.number);
            st.limit.form = l.form;
        } else {
            st.limit = Number::exactly(l.value == ExactLimit::Value::PlusInfinity ? inf : -inf);
        }
        st.standing = Standing::Symbolic;
        statements.items.push_back(st);
    }
}

} // namespace zelvora::calculus
