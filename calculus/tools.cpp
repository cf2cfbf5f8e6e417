#include "calculus/tools.h"

#include "calculus/budget.h"
#include "calculus/expression.h"
#include "calculus/format.h"
#include "calculus/jet.h"
#include "interpreter/program.h"
#include "interpreter/variabletable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <limits>

namespace zelvora::calculus {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Pieces of [a, b] narrower than this share of it are not split again by the search for the
// extremes: the value there is known far below the hundredths.
constexpr double FinestShare = 0x1p-40;
// And the search evaluates f over at most this many pieces.
constexpr int MostPieces = 20000;

/// A ball narrow enough to be called the value: far below the hundredths shown.
bool narrow(const Ball& b)
{
    return b.finite() && b.upper() - b.lower() <= 1e-9 * std::max(1.0, std::fabs(b.mid()));
}

/// Whether f is proved smooth on a small interval around x: at a point alone a corner does not
/// show (|x| at exactly 0 looks smooth there), over an interval that holds it, it does.
bool smoothNear(const Function& f, double x)
{
    const double e = std::max(1.0, std::fabs(x)) * 0x1p-40;
    const Jet<Ball> j = f.jet(Jet<Ball>::variable(Ball::interval(x - e, x + e)));
    return j.v.definedness == Definedness::Everywhere && j.v.regularity == Regularity::Smooth;
}

class Difference : public Function {
public:
    Difference(const Function& f, const Function& g)
        : f_(f)
        , g_(g)
    {
    }
    Ball value(const Ball& x) const override { return f_.value(x) - g_.value(x); }
    Jet<Ball> jet(const Jet<Ball>& x) const override { return f_.jet(x) - g_.jet(x); }
    Jet<double> jet(const Jet<double>& x) const override { return f_.jet(x) - g_.jet(x); }

private:
    const Function& f_;
    const Function& g_;
};

class Constant : public Function {
public:
    explicit Constant(const Ball& k)
        : k_(k)
    {
    }
    Ball value(const Ball&) const override { return k_; }
    Jet<Ball> jet(const Jet<Ball>&) const override { return Jet<Ball>(k_); }
    Jet<double> jet(const Jet<double>&) const override { return Jet<double>(k_.mid()); }

private:
    Ball k_;
};

class Negated : public Function {
public:
    explicit Negated(const Function& f)
        : f_(f)
    {
    }
    Ball value(const Ball& x) const override { return -f_.value(x); }
    Jet<Ball> jet(const Jet<Ball>& x) const override { return -f_.jet(x); }
    Jet<double> jet(const Jet<double>& x) const override { return -f_.jet(x); }

private:
    const Function& f_;
};

// ---- The absolute maximum by branch and bound ----

/// The maximum of f on [a, b]: pieces where f stays below a value f reaches are dropped, and
/// so are pieces inside which f is smooth and monotone (their largest value is at an end,
/// which belongs to the next piece or is a or b, looked at on its own). What is left gathers
/// in narrow clusters that hold every point where the maximum is reached.
class MaximumSearch {
public:
    MaximumSearch(const Function& f, double a, double b, const StudyOptions& options)
        : f_(f)
        , a_(a)
        , b_(b)
        , budget_(options, Budget::ToolWords)
    {
    }

    Extreme run()
    {
        Extreme e;
        reach(a_);
        reach(b_);
        if (b_ > a_) {
            reach(a_ + (b_ - a_) / 2);
            search();
        }
        addEnd(a_);
        if (b_ > a_)
            addEnd(b_);
        std::vector<Cluster> clusters = gather();
        if (clusters.empty()) {
            e.why = "f não está definida em nenhum ponto do intervalo";
            return e;
        }
        for (Cluster& c : clusters)
            settle(c, mustStop());
        double lowest = -Infinity;
        for (const Cluster& c : clusters)
            lowest = std::max(lowest, c.lower);
        std::erase_if(clusters, [&](const Cluster& c) { return c.upper < lowest; });
        e.exists = true;
        e.lower = lowest;
        e.upper = -Infinity;
        for (const Cluster& c : clusters)
            e.upper = std::max(e.upper, c.upper);
        bool anyProved = false;
        const Cluster* best = &clusters.front();
        for (const Cluster& c : clusters) {
            // c holds a point of the maximum when its value is at least every other's: then
            // the largest value of f on c is the maximum (f reaches it there when f is
            // continuous on c; an exact point reaches it by itself).
            bool dominant = c.regular && !c.stopped;
            for (const Cluster& d : clusters)
                if (&d != &c && c.lower < d.upper)
                    dominant = false;
            Extreme::Place p;
            p.x = c.x;
            p.from = c.exactPoint ? c.x : c.from;
            p.to = c.exactPoint ? c.x : c.to;
            p.everywhere = c.constant;
            p.proved = dominant;
            anyProved = anyProved || dominant;
            if (c.lower > best->lower)
                best = &c;
            e.places.push_back(p);
        }
        e.value = best->mid;
        const bool tight = e.upper - e.lower <= 1e-9 * std::max(1.0, std::fabs(e.lower));
        if (anyProved && tight) {
            e.standing = Standing::Proved;
        } else {
            e.standing = Standing::NotProved;
            if (budget_.stopped())
                e.why = std::string("não foi possível decidir (") + budget_.reason() + ")";
            else if (std::any_of(clusters.begin(), clusters.end(), [](const Cluster& c) { return !c.regular; }))
                e.why = "f pode não ser contínua ou não estar definida perto deste ponto: o valor pode não ser atingido";
            else
                e.why = "os valores nestes pontos estão demasiado próximos para decidir qual é maior";
        }
        return e;
    }

private:
    struct Piece {
        double from, to;
        Ball value;       // an enclosure of f over the piece
        bool regular;     // defined at every point and without jumps
        bool constant;    // f' is exactly 0 over it
        bool stopped;     // left by the limits, not by its width
    };
    struct Cluster {
        double from, to;
        double lower = -Infinity, upper = Infinity; // the largest value of f on the cluster
        double x = 0;     // where it is reached (estimate)
        double mid = 0;
        bool regular = true;
        bool constant = false;
        bool stopped = false;
        bool exactPoint = false; // x is known exactly
    };

    bool mustStop() { return budget_.exhausted(); }

    /// f at x as a ball; the largest value reached so far goes up with it.
    Ball reach(double x)
    {
        Ball v = f_.value(Ball(x));
        if (v.definedEverywhere())
            reached_ = std::max(reached_, v.lower());
        return v;
    }

    void search()
    {
        const double finest = (b_ - a_) * FinestShare;
        std::deque<std::pair<double, double>> pending{{a_, b_}};
        int evaluations = 0;
        while (!pending.empty()) {
            const auto [lo, hi] = pending.front();
            pending.pop_front();
            const Jet<Ball> j = f_.jet(Jet<Ball>::variable(Ball::interval(lo, hi)));
            ++evaluations;
            Ball v = f_.value(Ball::interval(lo, hi));
            if (v.definedness == Definedness::Nowhere)
                continue;
            const bool smooth = j.v.definedness == Definedness::Everywhere && j.v.regularity == Regularity::Smooth
                && j.d1.finite() && v.definedEverywhere();
            if (smooth) {
                // The mean value form, often much tighter than f over the piece.
                const double m = lo + (hi - lo) / 2;
                const Ball meanValue = f_.value(Ball(m)) + j.d1 * (Ball::interval(lo, hi) - Ball(m));
                if (meanValue.finite() && meanValue.upper() < v.upper())
                    v = meanValue;
            }
            if (v.finite() && v.upper() < reached_)
                continue;
            if (smooth && j.d1.exactZero()) {
                pieces_.push_back({lo, hi, f_.value(Ball(lo)), true, true, false});
                reach(lo);
                continue;
            }
            if (smooth && !j.d1.containsZero()) {
                // Its largest value is at one end; that end is kept as a point of its own,
                // so that a corner between two monotone pieces is not lost.
                const double end = j.d1.positive() ? hi : lo;
                const Ball fe = reach(end);
                if (fe.definedEverywhere())
                    pieces_.push_back({end, end, fe, true, false, false});
                continue;
            }
            const double m = lo + (hi - lo) / 2;
            const bool limits = evaluations >= MostPieces || mustStop();
            if (hi - lo <= finest || m <= lo || m >= hi || limits) {
                const bool regular = v.definedness == Definedness::Everywhere && v.regularity != Regularity::Jump && v.finite();
                pieces_.push_back({lo, hi, v, regular, false, limits});
                if (limits)
                    budget_.stop("os intervalos calculados são demasiado largos");
                continue;
            }
            reach(m);
            pending.emplace_back(lo, m);
            pending.emplace_back(m, hi);
        }
    }

    void addEnd(double x)
    {
        const Ball v = f_.value(Ball(x));
        if (v.definedEverywhere())
            pieces_.push_back({x, x, v, true, false, false});
    }

    std::vector<Cluster> gather()
    {
        // An end inside a stretch where f is constant is that stretch.
        std::erase_if(pieces_, [&](const Piece& p) {
            return p.from == p.to && std::any_of(pieces_.begin(), pieces_.end(), [&](const Piece& c) {
                       return c.constant && c.from <= p.from && p.from <= c.to;
                   });
        });
        // Pieces this close are one place: near a smooth maximum, points a few ulps of f below
        // it are kept beside the pieces that hold it.
        const double joinGap = (b_ - a_) * 1e-7;
        std::erase_if(pieces_, [&](const Piece& p) { return p.value.finite() && p.value.upper() < reached_; });
        std::sort(pieces_.begin(), pieces_.end(), [](const Piece& l, const Piece& r) {
            return l.from < r.from || (l.from == r.from && l.to < r.to);
        });
        std::vector<Cluster> clusters;
        for (const Piece& p : pieces_) {
            const double top = p.value.finite() ? p.value.upper() : Infinity;
            Cluster* last = clusters.empty() ? nullptr : &clusters.back();
            // Pieces that touch join, except a stretch where f is constant, which is told apart.
            if (last != nullptr && p.from <= last->to + joinGap && !p.constant && !last->constant) {
                last->to = std::max(last->to, p.to);
                last->upper = std::max(last->upper, top);
                last->regular = last->regular && p.regular;
                last->stopped = last->stopped || p.stopped;
                continue;
            }
            Cluster c;
            c.from = p.from;
            c.to = p.to;
            c.upper = top;
            c.regular = p.regular;
            c.constant = p.constant;
            c.stopped = p.stopped;
            clusters.push_back(c);
        }
        return clusters;
    }

    /// The largest value of f on the cluster, as exactly as can be told, and where it is; in
    /// haste (the budget is spent), from a few values only.
    void settle(Cluster& c, bool haste)
    {
        if (c.from == c.to || c.constant) {
            exactAt(c, c.from);
            if (c.constant)
                c.x = shortestDoubleIn(c.from, c.to);
            return;
        }
        if (haste)
            c.stopped = true;
        const Jet<Ball> j = haste ? Jet<Ball>(Ball::undefined()) : f_.jet(Jet<Ball>::variable(Ball::interval(c.from, c.to)));
        const bool smooth = j.v.definedness == Definedness::Everywhere && j.v.regularity == Regularity::Smooth
            && j.d1.finite() && j.d2.finite();
        const double p = shortestDoubleIn(c.from, c.to);
        if (smooth) {
            if (j.d1.positive()) {
                exactAt(c, c.to);
                return;
            }
            if (j.d1.negative()) {
                exactAt(c, c.from);
                return;
            }
            // f' falls through the cluster: its one zero is the one point of the maximum.
            if (j.d2.negative()) {
                const Jet<Ball> at = f_.jet(Jet<Ball>::variable(Ball(p)));
                if (at.d1.exactZero()) {
                    exactAt(c, p);
                    return;
                }
                narrowToZero(c);
            }
        }
        // Below: the best value at a point of the cluster; above: the enclosure over it.
        c.lower = -Infinity;
        const double q = shortestDoubleIn(c.from, c.to);
        c.x = q;
        for (double x : {q, c.from + (c.to - c.from) / 2, c.from, c.to}) {
            const Ball v = f_.value(Ball(x));
            if (v.definedEverywhere() && v.lower() > c.lower) {
                c.lower = v.lower();
                c.x = x;
            }
        }
        c.mid = c.lower > -Infinity && c.upper < Infinity ? c.lower + (c.upper - c.lower) / 2 : c.lower;
        if (c.lower == -Infinity)
            c.regular = false;
    }

    /// Bisects the cluster on the sign of f' (positive on the left of its zero, negative on the
    /// right), keeping the zero, and with it the maximum, inside.
    void narrowToZero(Cluster& c)
    {
        double lo = c.from;
        double hi = c.to;
        for (int i = 0; i < 80; ++i) {
            const double m = lo + (hi - lo) / 2;
            if (m <= lo || m >= hi || mustStop())
                break;
            const Ball d = f_.jet(Jet<Ball>::variable(Ball(m))).d1;
            if (d.positive())
                lo = m;
            else if (d.negative())
                hi = m;
            else
                break;
        }
        c.from = lo;
        c.to = hi;
        const Ball v = f_.value(Ball::interval(lo, hi));
        if (v.finite())
            c.upper = std::min(c.upper, v.upper());
    }

    void exactAt(Cluster& c, double x)
    {
        const Ball v = f_.value(Ball(x));
        c.x = x;
        c.exactPoint = !c.constant;
        if (v.definedEverywhere()) {
            c.lower = v.lower();
            c.upper = v.upper();
            c.mid = v.mid();
        } else {
            c.lower = -Infinity;
            c.regular = false;
        }
    }

    const Function& f_;
    double a_, b_;
    Budget budget_;
    double reached_ = -Infinity;
    std::vector<Piece> pieces_;
};

Extreme negate(Extreme e)
{
    e.value = -e.value;
    const double lower = -e.upper;
    e.upper = -e.lower;
    e.lower = lower;
    return e;
}

} // namespace

std::string decimalPoint(const std::string& text)
{
    if (text.find('(') != std::string::npos)
        return text;
    std::string out = text;
    for (std::size_t i = 1; i + 1 < out.size(); ++i)
        if (out[i] == ',' && std::isdigit(static_cast<unsigned char>(out[i - 1])) && std::isdigit(static_cast<unsigned char>(out[i + 1])))
            out[i] = '.';
    return out;
}

Ball readNumber(const std::string& typed)
{
    const std::string text = decimalPoint(typed);
    if (text.find_first_not_of(" \t") == std::string::npos)
        throw ToolRefused{"Escreva um número."};
    VariableTable variables;
    const Program program = buildProgram(text, variables, NumberType::Any);
    if (!program.cells().empty())
        throw ToolRefused{"Escreva um número: \"" + typed + "\" tem uma variável."};
    std::unique_ptr<Function> f;
    try {
        f = compileExpression(text);
    } catch (const StudyRefused&) {
        throw ToolRefused{"Escreva um número: um valor ao acaso não serve."};
    }
    Ball v = f->value(Ball(0.0));
    if (!v.definedEverywhere())
        throw ToolRefused{"\"" + typed + "\" não tem valor."};
    return v;
}

std::unique_ptr<Function> difference(const Function& f, const Function& g) { return std::make_unique<Difference>(f, g); }

std::unique_ptr<Function> constant(const Ball& k) { return std::make_unique<Constant>(k); }

PointValue valueAt(const Function& f, const Ball& x)
{
    PointValue r;
    r.x = x.mid();
    const Ball v = f.value(x);
    if (v.definedness == Definedness::Nowhere || (v.definedness == Definedness::Everywhere && !v.finite())) {
        r.standing = Standing::Proved;
        r.why = hundredths(r.x) + " não pertence ao domínio de f";
        return r;
    }
    if (v.definedness != Definedness::Everywhere) {
        r.why = "não foi possível decidir se " + hundredths(r.x) + " pertence ao domínio de f";
        return r;
    }
    r.defined = true;
    r.y = v.mid();
    r.xNumber = numberOf(x);
    r.yNumber = numberOf(v);
    if (narrow(v))
        r.standing = Standing::Proved;
    else
        r.why = "o valor só é conhecido entre " + hundredths(v.lower()) + " e " + hundredths(v.upper());
    return r;
}

Crossings crossings(const Function& f, const Function& g, double xmin, double xmax, const StudyOptions& options)
{
    const std::unique_ptr<Function> h = difference(f, g);
    Crossings c;
    // f - g constant on the window (the same line typed twice, parallel lines): the enclosures
    // of a difference of equal things are not 0, but its derivative is exactly 0.
    const Jet<Ball> whole = h->jet(Jet<Ball>::variable(Ball::interval(xmin, xmax)));
    if (whole.v.definedness == Definedness::Everywhere && whole.v.regularity == Regularity::Smooth && whole.d1.exactZero()) {
        const Ball at = h->value(Ball(xmin));
        if (at.exactZero()) {
            c.whole.push_back({xmin, xmax, Sign::Zero});
            return c;
        }
        if (!at.containsZero())
            return c;
    }
    const FunctionStudy s = studyFunction(*h, xmin, xmax, false, options);
    c.complete = s.complete;
    for (const Root& r : s.zeros) {
        c.roots.push_back(r);
        c.ys.push_back(f.value(Ball(r.x)).mid());
        // The crossing lies somewhere in [from, to]: f there is what encloses its ordinate.
        const Ball y = r.exactAt ? f.value(Ball(r.x)) : f.value(Ball::interval(std::min(r.from, r.x), std::max(r.to, r.x)));
        c.yBounds.emplace_back(std::min(y.lower(), c.ys.back()), std::max(y.upper(), c.ys.back()));
    }
    const double tiny = (xmax - xmin) * 1e-6;
    for (const SignPiece& p : s.sign) {
        if (p.sign == Sign::Zero) {
            c.whole.push_back(p);
        } else if (p.sign == Sign::Unknown && p.to - p.from > tiny) {
            const bool inRoot = std::any_of(s.zeros.begin(), s.zeros.end(),
                                            [&](const Root& r) { return r.from <= p.from && p.to <= r.to; });
            if (!inRoot)
                c.undecided.push_back({p.from, p.to, "não foi possível decidir se há soluções aqui"});
        }
    }
    if (!c.undecided.empty() || !s.complete)
        c.complete = false;
    return c;
}

AbsoluteExtrema absoluteExtrema(const Function& f, double a, double b, const StudyOptions& options)
{
    AbsoluteExtrema r;
    r.maximum = MaximumSearch(f, a, b, options).run();
    const Negated minus(f);
    r.minimum = negate(MaximumSearch(minus, a, b, options).run());
    return r;
}

Line tangentAt(const Function& f, const Ball& a)
{
    Line l;
    l.x0 = l.x1 = a.mid();
    const Jet<Ball> j = f.jet(Jet<Ball>::variable(a));
    if (!j.v.definedEverywhere()) {
        l.why = hundredths(l.x0) + " não pertence ao domínio de f";
        return l;
    }
    if (j.v.regularity != Regularity::Smooth || !j.d1.finite() || !smoothNear(f, l.x0)) {
        l.why = "f não é derivável em x = " + hundredths(l.x0) + " (ou não foi possível prová-lo)";
        return l;
    }
    l.exists = true;
    l.y0 = l.y1 = j.v.mid();
    l.m = j.d1.mid();
    const Ball b = j.v - j.d1 * a;
    l.b = b.mid();
    l.mNumber = numberOf(j.d1);
    l.bNumber = numberOf(b);
    l.x0Number = l.x1Number = numberOf(a);
    l.y0Number = numberOf(j.v);
    if (narrow(j.d1) && narrow(b))
        l.standing = Standing::Proved;
    else
        l.why = "o declive só é conhecido entre " + hundredths(j.d1.lower()) + " e " + hundredths(j.d1.upper());
    return l;
}

Line secant(const Function& f, const Ball& a, const Ball& b)
{
    Line l;
    l.x0 = a.mid();
    l.x1 = b.mid();
    if (!(l.x0 < l.x1)) {
        l.why = "a deve ser menor que b";
        return l;
    }
    const Ball fa = f.value(a);
    const Ball fb = f.value(b);
    for (const auto& [v, x] : {std::pair{&fa, l.x0}, std::pair{&fb, l.x1}})
        if (!v->definedEverywhere()) {
            l.why = hundredths(x) + " não pertence ao domínio de f";
            return l;
        }
    l.exists = true;
    l.y0 = fa.mid();
    l.y1 = fb.mid();
    const Ball m = (fb - fa) / (b - a);
    const Ball c = fa - m * a;
    l.m = m.mid();
    l.b = c.mid();
    l.mNumber = numberOf(m);
    l.bNumber = numberOf(c);
    l.x0Number = numberOf(a);
    l.x1Number = numberOf(b);
    l.y0Number = numberOf(fa);
    if (narrow(m) && narrow(c))
        l.standing = Standing::Proved;
    else
        l.why = "a taxa só é conhecida entre " + hundredths(m.lower()) + " e " + hundredths(m.upper());
    return l;
}

std::vector<TableRow> tableOfValues(const Function& f, const Ball& start, const Ball& step, int rows, const StudyOptions& options)
{
    std::vector<TableRow> table;
    rows = std::clamp(rows, 0, MostRows);
    Budget budget(options, Budget::ToolWords);
    for (int i = 0; i < rows && !budget.exhausted(); ++i) {
        const Ball x = start + Ball(static_cast<double>(i)) * step;
        const Jet<Ball> j = f.jet(Jet<Ball>::variable(x));
        TableRow row;
        row.x = x.mid();
        const Ball* parts[3] = {&j.v, &j.d1, &j.d2};
        const bool smooth = j.v.regularity == Regularity::Smooth && smoothNear(f, row.x);
        for (int k = 0; k < 3; ++k) {
            // A derivative at a corner or a jump is no derivative: no value there.
            row.defined[k] = j.v.definedEverywhere() && parts[k]->finite() && (k == 0 || smooth);
            row.value[k] = row.defined[k] ? parts[k]->mid() : 0;
            row.proved[k] = row.defined[k] && narrow(*parts[k]);
        }
        table.push_back(row);
    }
    return table;
}

std::string lineEquation(double m, double b)
{
    std::string out = "y = ";
    const std::string mText = hundredths(std::fabs(m));
    const bool slope = hundredths(m) != "0";
    if (slope) {
        if (m < 0)
            out += "-";
        if (mText != "1")
            out += mText;
        out += "x";
    }
    const std::string bText = hundredths(b);
    if (!slope)
        return out + bText;
    if (bText == "0")
        return out;
    return out + (b < 0 ? " - " : " + ") + hundredths(std::fabs(b));
}

} // namespace zelvora::calculus
