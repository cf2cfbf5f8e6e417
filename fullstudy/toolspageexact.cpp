// The tools whose numbers may have exact forms: f(a), f(x) = k, the intersection with g, the
// extreme values on [a, b] and the tangent. Each gives its decimals at once and, as its `exact`,
// the search for the exact forms that the page runs afterwards.
#include "fullstudy/toolspageanswers.h"

#include "calculus/expression.h"
#include "calculus/function.h"
#include "calculus/toolexact.h"
#include "cas/translate.h"
#include "fullstudy/spoken.h"
#include "fullstudy/toolspagetext.h"

#include <QRegularExpression>

namespace zelvora::fullstudy {

using namespace calculus;
using namespace toolwords;

namespace {

// Bundles the two-second ExactBudget with a pointer to the page's cancel flag. The options hold
// only the address, so they must not outlive the `exact` call whose `cancelled` they point to.
ExactOptions exactOptions(const std::atomic<bool>& cancelled)
{
    ExactOptions options;
    options.budget = ExactBudget;
    options.cancel = &cancelled;
    return options;
}

/// The expression in Giac's syntax; throws ToolRefused when it has no exact counterpart, which
/// ends the search for exact forms quietly.
std::string giac(const std::string& expression)
{
    const std::optional<std::string> g = cas::giacText(expression);
    if (!g)
        throw ToolRefused{"sem forma exata"};
    return *g;
}

/// a - b in Giac's syntax (appended piece by piece: GCC 12 warns wrongly about a chain of +).
std::string minus(const std::string& a, const std::string& b)
{
    // Each side is bracketed so precedence survives: "x+1" minus "2" gives "(x+1)-(2)", not
    // "x+1-2". For a sum on the right, "x" minus "a+b" gives "(x)-(a+b)".
    std::string out = "(";
    out.append(a).append(")-(").append(b).append(")");
    return out;
}

/// A whole number or the double itself: nothing for an exact form to add.
bool plain(const Number& n) { return writtenExactly(n); }

// Shared by the decimal answer and the exact one, which differ only in y, so both read alike, e.g.
// "f(2) = ln 2 ≈ 0,69 ✓". The spoken form replaces the symbols with words, standing included.
ToolAnswer imageText(const QString& a, const PointValue& v, const Number& y)
{
    ToolAnswer out;
    out.text = QStringLiteral("f(%1) %2").arg(a, equalsText(y)) + standingSuffix(v.standing, v.why);
    out.spoken = spoken::relation(QStringLiteral("f de ") + spoken::expression(a), y) + QStringLiteral(", ")
        + spoken::standing(v.standing, v.why);
    return out;
}

} // namespace

ToolAnswer imageAnswer(const ToolSubject& s, const QString& typed)
{
    // The echo of the typed box with the decimal comma; the core reads the same box through
    // readTyped, so "0,5" is shown as typed and computed as 0.5.
    const QString a = typedText(typed);
    const std::unique_ptr<Function> f = compileExpression(s.expression);
    // The typed value goes in as a Ball rather than a double, so the answer can be proved for the
    // whole enclosure of what the student wrote.
    const PointValue v = valueAt(*f, readTyped(typed));
    // Three outcomes: no image proved (with ✓), no image undecided, or a value; only the last
    // offers a point and an exact search.
    if (!v.defined) {
        if (v.standing == Standing::Proved)
            return plainAnswer(QStringLiteral("%1 não tem imagem: %2 ✓").arg(a, q(v.why)));
        return plainAnswer(QStringLiteral("Não se sabe se %1 tem imagem: %2.").arg(a, q(v.why)));
    }
    ToolAnswer out = imageText(a, v, v.yNumber);
    // The point is offered for labelling even when unproved; its last flag tells the export
    // whether the value was proved.
    out.points.push_back({QStringLiteral("Imagem"), v.xNumber, v.yNumber, v.standing == Standing::Proved});
    // Exact forms are sought only for a proved value that is not already a whole number or the
    // double itself: f(2) = 4 has nothing to add, f(2) = ln 2 does.
    if (v.standing == Standing::Proved && !plain(v.yNumber))
        out.exact = [s, typed, v](cas::Client& client, const std::atomic<bool>& cancelled) {
            ToolAlgebra algebra(client, exactOptions(cancelled));
            const std::unique_ptr<Function> f = compileExpression(s.expression);
            Number y = v.yNumber;
            // The 0 asks for f itself (the tangent passes 1 for f'). The enclosure of f(a), taken
            // from the compiled function, goes with the exact argument.
            y.form = algebra.valueAt(giac(s.expression), 0, giac(typedValue(typed)), f->value(readTyped(typed)));
            // An empty answer tells the page no form was found, and the decimals stay as shown.
            return y.form ? imageText(typedText(typed), v, y) : ToolAnswer{};
        };
    return out;
}

namespace {

/// "f(x) = 1 tem 3 soluções em [-12; 12]:" and a line for each solution.
QString equationText(const QString& k, const ToolSubject& s, const Crossings& c, const std::vector<Number>& xs)
{
    const QString window = windowText(s.xmin, s.xmax);
    QString out = QStringLiteral("f(x) = %1").arg(k);
    // Neither isolated roots nor whole stretches: ✓ only when the search covered the whole window,
    // otherwise the answer limits itself to what was found.
    if (c.roots.empty() && c.whole.empty())
        out += QStringLiteral(" não tem soluções em %1").arg(window)
            + (c.complete ? QStringLiteral(" ✓") : QStringLiteral(" que se tenham encontrado."));
    else
        // A stretch where f = k holds infinitely many solutions: no count of the isolated ones;
        // with parts left undecided, the count is at least one.
        out += !c.whole.empty()        ? QStringLiteral(" tem infinitas soluções em %1:").arg(window)
            : c.roots.size() == 1 ? (c.complete ? QStringLiteral(" tem uma solução em %1:") : QStringLiteral(" tem pelo menos uma solução em %1:")).arg(window)
                                  : (c.complete ? QStringLiteral(" tem %1 soluções em %2:") : QStringLiteral(" tem pelo menos %1 soluções em %2:"))
                                        .arg(c.roots.size())
                                        .arg(window);
    // xs runs parallel to c.roots, so the same text serves the decimals and, later, the abscissas
    // with exact forms.
    for (std::size_t i = 0; i < c.roots.size(); ++i)
        out += QStringLiteral("\nx %1").arg(equalsText(xs[i])) + standingSuffix(c.roots[i].standing, c.roots[i].why);
    // Adds what c holds beyond the isolated roots, each after the given prefix.
    listCrossings(out, c, QStringLiteral("\ntodos os x de "));
    return out;
}

/// The exact abscissas of the proved solutions of g = 0 (g = f - k or f - g) that are not
/// written exactly already; false when none was found.
bool exactSolutions(ToolAlgebra& algebra, const std::string& g, const ToolSubject& s, const Crossings& c, std::vector<Number>& xs)
{
    bool found = false;
    // The candidates are solved for once over the whole window and then matched to each root,
    // rather than solved per root.
    const std::vector<ExactForm> candidates = algebra.solutions(g, 0, s.xmin, s.xmax);
    // With no candidate there is nothing to match, so the loop does not start.
    for (std::size_t i = 0; i < c.roots.size() && !candidates.empty(); ++i) {
        const Root& r = c.roots[i];
        // Unproved roots are left as decimals; an exact form is attached only where a root is
        // certain.
        if (r.standing != Standing::Proved || plain(xs[i]))
            continue;
        // The ball spans the root's bracket widened to reach x, so x lies inside even if it falls
        // just outside [from, to]. Example: from 1.41, to 1.42, x 1.4142 gives [1.41; 1.42].
        xs[i].form = algebra.zeroIn(g, 0, candidates, Ball::interval(std::min(r.from, r.x), std::max(r.to, r.x)));
        // One form is enough for the exact answer to be worth showing; roots left without one keep
        // their decimals.
        found = found || xs[i].form;
    }
    return found;
}

} // namespace

ToolAnswer equationAnswer(const ToolSubject& s, const QString& typed, const StudyOptions& options)
{
    const QString k = typedText(typed);
    // k is kept as a ball: "0,1" is not exactly representable, and the constant function carries
    // that width into the crossings.
    const Ball kBall = readTyped(typed);
    const std::unique_ptr<Function> f = compileExpression(s.expression);
    // Solving f(x) = k is finding where f crosses the constant function k over the drawn window.
    const Crossings c = crossings(*f, *constant(kBall), s.xmin, s.xmax, options);
    std::vector<Number> xs;
    for (const Root& r : c.roots)
        xs.push_back(rootNumber(r));
    ToolAnswer out;
    out.text = equationText(k, s, c, xs);
    // Every solution has k as its ordinate, so one enclosed number serves all the offered points.
    const Number kValue = enclosed(kBall.mid(), kBall.lower(), kBall.upper());
    for (std::size_t i = 0; i < c.roots.size(); ++i)
        out.points.push_back({QStringLiteral("Solução de f(x) = k"), xs[i], kValue, c.roots[i].standing == Standing::Proved});
    // No roots means no abscissas to make exact, and `exact` stays empty so the page runs no
    // search.
    if (!c.roots.empty())
        out.exact = [s, typed, c, decimals = xs](cas::Client& client, const std::atomic<bool>& cancelled) {
            ToolAlgebra algebra(client, exactOptions(cancelled));
            std::vector<Number> xs = decimals;
            // g is f - k in Giac's syntax, e.g. "(x^2)-(2)" for k = 2; its zeros are the
            // solutions.
            const std::string g = minus(giac(s.expression), giac(typedValue(typed)));
            // Only the text is redone; the points offered earlier keep their decimals.
            return exactSolutions(algebra, g, s, c, xs) ? plainAnswer(equationText(typedText(typed), s, c, xs)) : ToolAnswer{};
        };
    return out;
}

namespace {

QString intersectionText(const ToolSubject& s, const Crossings& c, const std::vector<Statement>& solutions)
{
    const QString window = windowText(s.xmin, s.xmax);
    QString out;
    // Same layout as equationText, with the ordinates written too, since each crossing is a point
    // of both graphs.
    if (c.roots.empty() && c.whole.empty())
        out = QStringLiteral("Os gráficos de f e g não se intersectam em %1").arg(window)
            + (c.complete ? QStringLiteral(" ✓") : QStringLiteral(" nos pontos decididos."));
    else
        out = !c.whole.empty() ? QStringLiteral("Os gráficos de f e g intersectam-se em infinitos pontos em %1:").arg(window)
            : c.roots.size() == 1
            ? (c.complete ? QStringLiteral("Os gráficos de f e g intersectam-se num ponto em %1:") : QStringLiteral("Os gráficos de f e g intersectam-se em pelo menos um ponto em %1:"))
                  .arg(window)
            : (c.complete ? QStringLiteral("Os gráficos de f e g intersectam-se em %1 pontos em %2:") : QStringLiteral("Os gráficos de f e g intersectam-se em pelo menos %1 pontos em %2:"))
                  .arg(c.roots.size())
                  .arg(window);
    for (std::size_t i = 0; i < c.roots.size(); ++i)
        out += QStringLiteral("\n") + pointAt(solutions[i].x, solutions[i].y) + standingSuffix(c.roots[i].standing, c.roots[i].why);
    listCrossings(out, c, QStringLiteral("\nf = g em todos os x de "));
    return out;
}

} // namespace

ToolAnswer intersectionAnswer(const ToolSubject& s, const QString& typed, const StudyOptions& options)
{
    const std::unique_ptr<Function> f = compileExpression(s.expression);
    // typedValue turns the decimal comma into a point but keeps the comma between the arguments of
    // min(3,1).
    const std::unique_ptr<Function> g = compileExpression(typedValue(typed));
    const Crossings c = crossings(*f, *g, s.xmin, s.xmax, options);
    // One statement per root, parallel to c.roots, giving both coordinates of each crossing.
    const std::vector<Statement> solutions = statementsOf(c);
    ToolAnswer out;
    out.text = intersectionText(s, c, solutions);
    for (std::size_t i = 0; i < c.roots.size(); ++i)
        out.points.push_back({QStringLiteral("Intersecção com g"), solutions[i].x, solutions[i].y, c.roots[i].standing == Standing::Proved});
    // Without crossings there is no exact search to offer.
    if (c.roots.empty())
        return out;
    out.exact = [s, typed, c, found = solutions](cas::Client& client, const std::atomic<bool>& cancelled) {
        ToolAlgebra algebra(client, exactOptions(cancelled));
        std::vector<Statement> solutions = found;
        // f in Giac's syntax, used both in f - g for the abscissas and alone for the ordinates.
        const std::string fg = giac(s.expression);
        std::vector<Number> xs;
        for (const Statement& st : solutions)
            xs.push_back(st.x);
        if (!exactSolutions(algebra, minus(fg, giac(typedValue(typed))), s, c, xs))
            return ToolAnswer{};
        const std::unique_ptr<Function> f = compileExpression(s.expression);
        // An ordinate is sought only when its abscissa gained a form and the decimal is not
        // already exact; it is f at that form, checked against f over x's enclosure.
        for (std::size_t i = 0; i < solutions.size(); ++i) {
            solutions[i].x = xs[i];
            if (xs[i].form && !plain(solutions[i].y))
                solutions[i].y.form = algebra.valueAt(fg, 0, xs[i].form->expr, f->value(Ball::interval(xs[i].lower, xs[i].upper)));
        }
        return plainAnswer(intersectionText(s, c, solutions));
    };
    return out;
}

namespace {

/// An extreme's value and where it is reached, as written (with exact forms once found).
struct ExtremeNumbers {
    // The extreme value, enclosed, shared by every place it is reached.
    Number value;
    // Parallel to Extreme::places; entries for whole stretches are kept but never written as a
    // single x.
    std::vector<Number> places;
};

ExtremeNumbers numbersOf(const Extreme& e)
{
    // The places start empty and are filled in the order of e.places, keeping the two vectors
    // aligned by index.
    ExtremeNumbers n{enclosed(e.value, e.lower, e.upper), {}};
    for (const Extreme::Place& p : e.places)
        n.places.push_back(placeNumber(p));
    return n;
}

/// "Máximo = 2, atingido em x = -1 e em x = 2 ✓".
QString extremeText(const char* name, const Extreme& e, const ExtremeNumbers& n)
{
    // Leading newline: extremaText stacks the Máximo and Mínimo lines under "Em [a; b]:".
    QString out = QStringLiteral("\n") + QString::fromUtf8(name);
    if (!e.exists)
        return out + QStringLiteral(": não existe (") + q(e.why) + QStringLiteral(")");
    out += QStringLiteral(" ") + equalsText(n.value) + QStringLiteral(", atingido ");
    QStringList places;
    for (std::size_t i = 0; i < e.places.size(); ++i) {
        const Extreme::Place& p = e.places[i];
        QString where = p.everywhere ? QStringLiteral("em todos os x de ") + windowText(p.from, p.to)
                                     : QStringLiteral("em x ") + equalsText(n.places[i]);
        // With several places some may be unproved, so those are marked; a lone place's doubt
        // shows in the standing suffix.
        if (!p.proved && e.places.size() > 1)
            where += QStringLiteral(" (talvez)");
        places << where;
    }
    return out + places.join(QStringLiteral(" e ")) + standingSuffix(e.standing, e.why);
}

QString extremaText(double from, double to, const AbsoluteExtrema& r, const ExtremeNumbers& maximum, const ExtremeNumbers& minimum)
{
    return QStringLiteral("Em %1:").arg(windowText(from, to)) + extremeText("Máximo", r.maximum, maximum)
        + extremeText("Mínimo", r.minimum, minimum);
}

/// The exact forms of a proved extreme: each place inside ]a, b[ as a zero of f', the value
/// as f there or at an end of the interval. False when none was found.
bool exactExtreme(ToolAlgebra& algebra, const std::string& f, const std::vector<ExactForm>& critical, const Extreme& e, ExtremeNumbers& n)
{
    // Unproved or absent extremes keep their decimals; there would be nothing certain to make
    // exact.
    if (!e.exists || e.standing != Standing::Proved)
        return false;
    bool found = false;
    // The enclosure an exact value is checked against is the decimal one already shown.
    const Ball value = Ball::interval(n.value.lower, n.value.upper);
    for (std::size_t i = 0; i < e.places.size(); ++i) {
        const Extreme::Place& p = e.places[i];
        std::optional<std::string> at;
        if (p.everywhere || !p.proved)
            continue;
        // A place with no width is an end of the interval: its abscissa is written as a decimal of
        // up to 15 digits instead of being sought as a zero of f'.
        if (p.from == p.to) {
            if (const auto end = cas::shortDecimal(p.x, 15))
                at = end->giac;
        } else if ((n.places[i].form = algebra.zeroIn(f, 1, critical, Ball::interval(n.places[i].lower, n.places[i].upper)))) {
            at = n.places[i].form->expr;
            found = true;
        }
        // The value is sought at the first place that yields an abscissa; later places skip it
        // once it has a form.
        if (at && !n.value.form && !plain(n.value))
            n.value.form = algebra.valueAt(f, 0, *at, value);
        found = found || n.value.form;
    }
    return found;
}

} // namespace

ToolAnswer extremaAnswer(const ToolSubject& s, const QString& typedA, const QString& typedB, const StudyOptions& options)
{
    // The ends are the midpoints of the typed balls, as the extremes are sought on an interval of
    // doubles.
    const double from = readTyped(typedA).mid();
    const double to = readTyped(typedB).mid();
    // Written as !(from < to) so equal ends and NaN are refused too.
    if (!(from < to))
        throw ToolRefused{"O valor de a deve ser menor que o de b."};
    const std::unique_ptr<Function> f = compileExpression(s.expression);
    const AbsoluteExtrema r = absoluteExtrema(*f, from, to, options);
    const ExtremeNumbers maximum = numbersOf(r.maximum);
    const ExtremeNumbers minimum = numbersOf(r.minimum);
    ToolAnswer out;
    out.text = extremaText(from, to, r, maximum, minimum);
    // Pairs each extreme's name with its numbers so one loop offers both. Whole stretches offer no
    // point, and a point is proved only when both its place and the extreme are.
    for (const auto& [kind, e, n] : {std::tuple{"Máximo em [a, b]", &r.maximum, &maximum}, std::tuple{"Mínimo em [a, b]", &r.minimum, &minimum}})
        for (std::size_t i = 0; i < e->places.size(); ++i)
            if (e->exists && !e->places[i].everywhere)
                out.points.push_back({QString::fromUtf8(kind), n->places[i], n->value, e->places[i].proved && e->standing == Standing::Proved});
    // r and copies of the decimals are captured; the lambda works on its own copies, so the shown
    // answer keeps its decimals.
    out.exact = [s, from, to, r, decimals = std::pair{maximum, minimum}](cas::Client& client, const std::atomic<bool>& cancelled) {
        ToolAlgebra algebra(client, exactOptions(cancelled));
        auto [maximum, minimum] = decimals;
        const std::string f = giac(s.expression);
        // The zeros of f' (order 1) in [from, to], solved once and shared by the maximum and the
        // minimum.
        const std::vector<ExactForm> critical = algebra.solutions(f, 1, from, to);
        // The maximum is searched into `found` first, so the minimum's search below always runs
        // too rather than being skipped by a short-circuit.
        const bool found = exactExtreme(algebra, f, critical, r.maximum, maximum);
        if (!exactExtreme(algebra, f, critical, r.minimum, minimum) && !found)
            return ToolAnswer{};
        return plainAnswer(extremaText(from, to, r, maximum, minimum));
    };
    return out;
}

namespace {

/// The line with its exact coefficients: "y = ex", "y = (e^2)x - e^2", "y = (1/2)x + ln 2 - 1".
QString exactLine(const Number& m, const Number& b)
{
    // Each coefficient in its exact form when it has one, otherwise its digits.
    const auto text = [](const Number& n) { return n.form ? q(n.form->text) : q(digits(n)); };
    const QString intercept = text(b);
    // A proved zero slope gives a horizontal line: "y = 3".
    if (plain(m) && m.value == 0)
        return QStringLiteral("y = ") + intercept;
    QString slope = text(m);
    // A slope of 1 or -1 loses its digit: "y = x", "y = -x".
    if (slope == QStringLiteral("1") || slope == QStringLiteral("-1"))
        slope.chop(1);
    else if (slope.contains(QRegularExpression(QStringLiteral("[ /^(]"))))
        slope = QLatin1Char('(') + slope + QLatin1Char(')');
    QString out = QStringLiteral("y = ") + slope + QLatin1Char('x');
    if (intercept == QStringLiteral("0"))
        return out;
    // A negative intercept takes its sign into the operator: "-e^2" gives "y = (e^2)x - e^2".
    return out + (intercept.startsWith(QLatin1Char('-')) ? QStringLiteral(" - ") + intercept.mid(1) : QStringLiteral(" + ") + intercept);
}

/// The exact decimal a number written exactly stands for, in the plain expression language.
std::optional<std::string> exprOf(const Number& n)
{
    // A found form gives its expression; a plain number gives its short decimal of up to 15
    // digits; otherwise nothing, which stops the intercept search.
    if (n.form)
        return n.form->expr;
    if (const auto d = plain(n) ? cas::shortDecimal(n.value, 15) : std::nullopt)
        return d->expr;
    return std::nullopt;
}

QString tangentText(const QString& a, const Line& l, const Number& m, const Number& b, const Number& y0)
{
    // The decimal equation is the base; it is replaced only when each coefficient is exact.
    QString equation = q(lineText(m, b));
    // Written with "=" only when each coefficient is exact, by its digits or by its form.
    const bool exact = (m.form || plain(m)) && (b.form || plain(b));
    // Only when at least one coefficient gained a form and the decimal text does not already start
    // with "y = ". The exact line then goes in front of lineText's equation less its first
    // character.
    if (exact && (m.form || b.form) && !equation.startsWith(QStringLiteral("y = ")))
        equation = exactLine(m, b) + equation.mid(1);
    return QStringLiteral("Recta tangente em x = %1: %2").arg(a, equation) + standingSuffix(l.standing, l.why)
        + QStringLiteral("\nPonto de tangência %1; declive f'(%2) %3").arg(pointAt(l.x0Number, y0), a, equalsText(m));
}

} // namespace

ToolAnswer tangentAnswer(const ToolSubject& s, const QString& typed)
{
    const QString a = typedText(typed);
    const std::unique_ptr<Function> f = compileExpression(s.expression);
    // The tangent is computed at the typed value's ball, so its standing covers the whole
    // enclosure.
    const Line l = tangentAt(*f, readTyped(typed));
    if (!l.exists)
        return plainAnswer(QStringLiteral("Não há recta tangente em x = %1: %2.").arg(a, q(l.why)));
    ToolAnswer out;
    out.text = tangentText(a, l, l.mNumber, l.bNumber, l.y0Number);
    // The drawing uses the double slope and intercept and marks the point of tangency; its name
    // keeps the decimal equation.
    out.line = ToolLine{QStringLiteral("tangente em x = %1: %2").arg(a, q(lineText(l.mNumber, l.bNumber))), l.m, l.b, {QPointF(l.x0, l.y0)}};
    out.points.push_back({QStringLiteral("Ponto de tangência"), l.x0Number, l.y0Number, l.standing == Standing::Proved});
    // Nothing to seek when unproved, or when slope, intercept and ordinate are all already exact.
    if (l.standing != Standing::Proved || (plain(l.mNumber) && plain(l.bNumber) && plain(l.y0Number)))
        return out;
    out.exact = [s, typed, l](cas::Client& client, const std::atomic<bool>& cancelled) {
        ToolAlgebra algebra(client, exactOptions(cancelled));
        const std::string g = giac(s.expression);
        const std::string at = giac(typedValue(typed));
        const std::unique_ptr<Function> f = compileExpression(s.expression);
        Number m = l.mNumber, b = l.bNumber, y0 = l.y0Number;
        // y0 = f(a), order 0, checked against f over the typed ball.
        if (!plain(y0))
            y0.form = algebra.valueAt(g, 0, at, f->value(readTyped(typed)));
        // m = f'(a), order 1, checked against the decimal slope's enclosure.
        if (!plain(m))
            m.form = algebra.valueAt(g, 1, at, Ball::interval(m.lower, m.upper));
        const auto y0Expr = exprOf(y0);
        const auto mExpr = exprOf(m);
        // b = y0 - a·m, built from the exact pieces and evaluated as a constant at x = 0. For f =
        // e^x at a = 1: y0 = e, m = e, b = e - 1·e = 0. It needs both y0 and m as expressions.
        if (!plain(b) && y0Expr && mExpr)
            b.form = algebra.valueAt(minus(*y0Expr, "(" + at + ")*(" + *mExpr + ")"), 0, "0", Ball::interval(b.lower, b.upper));
        // Only an answer with at least one new form replaces the decimals.
        if (!y0.form && !m.form && !b.form)
            return ToolAnswer{};
        return plainAnswer(tangentText(typedText(typed), l, m, b, y0));
    };
    return out;
}

} // namespace zelvora::fullstudy
