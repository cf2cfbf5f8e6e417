/*
 * Implements the point tools over a Function: reading a typed number into a ball, the image of f
 * at a point, the tangent and secant lines, and a table of f, f' and f''. Each tool evaluates f's
 * ball or jet at the ball the box gave and reports midpoints. It is marked Proved only when the
 * definedness checks pass and every enclosure it relies on passes narrow; otherwise `why` carries
 * a Portuguese reason. lineEquation turns a slope and intercept into text at hundredths.
 */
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

namespace zelvora::calculus {

namespace {

/// A ball narrow enough to be called the value: far below the hundredths shown.
bool narrow(const Ball& b)
{
    // The width limit is relative to |mid| but never below 1e-9 absolute: a value near 1000 may be
    // up to 1e-6 wide, one near 0.5 only 1e-9.
    return b.finite() && b.upper() - b.lower() <= 1e-9 * std::max(1.0, std::fabs(b.mid()));
}

/// Whether f is proved smooth on a small interval around x: at a point alone a corner does not
/// show (|x| at exactly 0 looks smooth there), over an interval that holds it, it does.
bool smoothNear(const Function& f, double x)
{
    // The half-width is 2^-40 of |x| (at least 1), about 2^12 double spacings, so the interval
    // always strictly contains x.
    const double e = std::max(1.0, std::fabs(x)) * 0x1p-40;
    const Jet<Ball> j = f.jet(Jet<Ball>::variable(Ball::interval(x - e, x + e)));
    return j.v.definedness == Definedness::Everywhere && j.v.regularity == Regularity::Smooth;
}

// Holds references only: both functions must outlive the Difference.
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

} // namespace

std::string decimalPoint(const std::string& text)
{
    // Any parenthesis keeps every comma in the text. The loop starts at 1 and stops before the
    // last character so both neighbours exist: "-1,5e3" has ',' between '1' and '5' and becomes
    // "-1.5e3".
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
    // A non-empty cell list means the text names a variable.
    if (!program.cells().empty())
        throw ToolRefused{"Escreva um número: \"" + typed + "\" tem uma variável."};
    std::unique_ptr<Function> f;
    try {
        // A StudyRefused from compilation is reported as a text that needs a random value.
        f = compileExpression(text);
    } catch (const StudyRefused&) {
        throw ToolRefused{"Escreva um número: um valor ao acaso não serve."};
    }
    // The expression has no variable, so any argument gives its value; 0 is used.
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
    // An infinite value that is defined everywhere counts as outside the domain, with the same
    // proved standing as Nowhere.
    if (v.definedness == Definedness::Nowhere || (v.definedness == Definedness::Everywhere && !v.finite())) {
        r.standing = Standing::Proved;
        r.why = hundredths(r.x) + " não pertence ao domínio de f";
        return r;
    }
    // A partly defined ball, as when x straddles a domain edge, leaves the standing NotProved.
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

Line tangentAt(const Function& f, const Ball& a)
{
    Line l;
    l.x0 = l.x1 = a.mid();
    const Jet<Ball> j = f.jet(Jet<Ball>::variable(a));
    if (!j.v.definedEverywhere()) {
        l.why = hundredths(l.x0) + " não pertence ao domínio de f";
        return l;
    }
    // smoothNear is needed because a jet taken at the point alone can look smooth at a corner.
    if (j.v.regularity != Regularity::Smooth || !j.d1.finite() || !smoothNear(f, l.x0)) {
        l.why = "f não é derivável em x = " + hundredths(l.x0) + " (ou não foi possível prová-lo)";
        return l;
    }
    l.exists = true;
    l.y0 = l.y1 = j.v.mid();
    l.m = j.d1.mid();
    // The intercept comes from the balls, so its width carries the widths of both f(a) and f'(a):
    // with f = x² and a = 3, b = 9 - 6·3 = -9.
    const Ball b = j.v - j.d1 * a;
    l.b = b.mid();
    l.mNumber = numberOf(j.d1);
    l.bNumber = numberOf(b);
    l.x0Number = l.x1Number = numberOf(a);
    l.y0Number = numberOf(j.v);
    // Both slope and intercept must be narrow, though the reason quotes only the slope.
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
    // The comparison uses midpoints; equal or reversed ends are refused.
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
    // The ball of b - a is the divisor, not the midpoints: f = x², a = 1, b = 3 gives m = (9 - 1)
    // / 2 = 4 and c = 1 - 4·1 = -3.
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
    // A negative count gives an empty table and a larger one is capped at MostRows.
    rows = std::clamp(rows, 0, MostRows);
    Budget budget(options, Budget::ToolWords);
    // The budget is checked before each row, so a partial table may be returned.
    for (int i = 0; i < rows && !budget.exhausted(); ++i) {
        // Each x is start + i·step in balls rather than a running sum, so rounding does not build
        // up from row to row.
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
    // The slope is tested after rounding: m = 0.004 prints "0" and gives no x term, and m = -1
    // writes "y = -x".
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
    // With m = 2 and b = -1 this yields "y = 2x - 1".
    return out + (b < 0 ? " - " : " + ") + hundredths(std::fabs(b));
}

} // namespace zelvora::calculus
