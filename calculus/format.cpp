/*
 * Turns the study's numbers, intervals, lines, statements and table cells into Portuguese text,
 * either as written text or as words for a screen reader. Every number passes through write, which
 * chooses an exact short decimal, scientific notation from a magnitude of 1e6, or a fixed form
 * whose decimals shrink as the enclosure widens. numberText then joins that decimal with the
 * number's exact algebraic form, if it has one. Statements go through words with a Phrasing that
 * picks the written or the spoken rendering, and sentence or spokenSentence append the standing.
 * All digits come from to_chars and from_chars with a point, and withComma swaps in the comma only
 * after any read-back.
 */
#include "calculus/format.h"

#include "calculus/exactforms.h"
#include "calculus/piecewise.h"
#include "cas/exactform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace zelvora::calculus {

// Numbers are written and read back with std::to_chars and std::from_chars, which ignore the
// process locale: the windows run under the student's locale, whose decimal mark may be a comma.
std::string printed(double x, std::chars_format format, int precision)
{
    char buffer[400]; // the longest double in fixed notation with two decimals fits
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x, format, precision);
    // When the buffer is too small, to_chars reports an error and the text becomes "?", the same
    // mark write uses for NaN.
    return error == std::errc{} ? std::string(buffer, end) : std::string("?");
}

std::string sideText(Side s)
{
    // Any side other than Left or Right gives an empty text.
    return s == Side::Left ? "à esquerda" : s == Side::Right ? "à direita" : "";
}

std::string sideOfLimit(const Statement& s)
{
    // A limit at an infinite x has no side, so no "pela esquerda" or "pela direita" is added.
    if (std::isinf(s.x.value))
        return "";
    return s.side == Side::Left ? " pela esquerda" : " pela direita";
}

namespace {

double readBack(const std::string& s)
{
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::string fixedTwo(double x)
{
    std::string s = printed(x, std::chars_format::fixed, 2);
    // A small negative value such as -0.001 rounds to "-0.00", which would show a signed zero.
    if (s == "-0.00")
        s = "0.00";
    return s;
}

// ---- Numbers of statements ----

constexpr double Large = 1e6;

std::string withComma(std::string s)
{
    // Replaces every point, so it runs last, after any comparison that reads the text back.
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s;
}

std::string trimmed(std::string s)
{
    // Without a point, trailing zeros belong to the integer ("100"), so nothing is stripped.
    if (s.find('.') == std::string::npos)
        return s;
    // For example "2.5000" becomes "2.5", and "3.000" becomes "3." and then "3".
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

/// "2,25 × 10^12": a mantissa with at most `decimals` decimals (trimmed when exact).
std::string scientific(double x, int decimals, bool trim)
{
    std::string s = printed(x, std::chars_format::scientific, decimals);
    const auto e = s.find('e');
    std::string mantissa = s.substr(0, e);
    // to_chars writes the exponent as "e+12" or "e-12", and stoi reads "+12" as 12 and "-12" as
    // -12.
    int exponent = std::stoi(s.substr(e + 1));
    if (trim)
        mantissa = trimmed(mantissa);
    return withComma(mantissa) + " × 10^" + std::to_string(exponent);
}

/// The shortest decimal of x in fixed notation, when it has at most `most` decimals.
std::optional<std::string> shortFixed(double x, int most)
{
    // 0.5 with most 4 gives "0.5000", which reads back as 0.5 and becomes "0.5". 1/3 gives
    // "0.3333", which reads back as a different double, so there is no short form.
    const std::string s = printed(x, std::chars_format::fixed, most);
    if (readBack(s) != x)
        return std::nullopt;
    return trimmed(s);
}

struct Written {
    // exact is true only when the text reads back as the value itself, with no rounding.
    std::string text;
    bool exact = false;
};

Written write(const Number& n)
{
    const double x = n.value;
    if (std::isnan(x))
        return {"?", false};
    // Infinity keeps the number's own exactness, so a proved infinite limit reads "+∞" without
    // "≈".
    if (std::isinf(x))
        return {x > 0 ? "+∞" : "-∞", n.exact};
    // An exact zero is written "0" and not "0,00".
    if (x == 0 && n.exact)
        return {"0", true};
    if (std::fabs(x) >= Large) {
        // An exact large value whose two-decimal mantissa reads back unchanged counts as written
        // exactly: 2.25e12 gives "2,25 × 10^12". Any other large value gets a rounded mantissa
        // that is not exact.
        if (n.exact) {
            const std::string s = printed(x, std::chars_format::scientific, 2);
            if (readBack(s) == x)
                return {scientific(x, 2, true), true};
        }
        return {scientific(x, 2, false), false};
    }
    // An exact value needing at most 4 decimals is written in full, so 0.125 gives "0,125".
    if (n.exact)
        if (const auto s = shortFixed(x, 4))
            return {withComma(*s), true};
    // To the hundredths, or fewer decimals when the enclosure is wider than that.
    int decimals = 2;
    const double width = n.upper - n.lower;
    // Width 0.05 exceeds 10^-2 but not 10^-1, so 1 decimal is used. Width 0.5 leaves 0 decimals.
    // An infinite width keeps 2 decimals.
    while (decimals > 0 && std::isfinite(width) && width > std::pow(10.0, -decimals))
        --decimals;
    std::string s = printed(x, std::chars_format::fixed, decimals);
    // The rounded text is all zeros (for example "0.00" or "-0.0"), so it hides a value that may
    // not be zero.
    if (s.find_first_not_of("-0.") == std::string::npos) {
        if (s[0] == '-')
            s.erase(0, 1);
        // The enclosure contains 0, so a plain rounded zero is honest.
        if (n.lower <= 0 && 0 <= n.upper)
            return {withComma(s), false};
        // Two significant digits, or one when the enclosure is wider than the second's unit: a
        // maximum of sen(ln(x^3)) enclosed in [2,05; 2,73] × 10^-12 is "≈ 2 × 10^-12".
        const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(x))));
        // For x = 0.0034 the magnitude is -3. A width above 10^-4 drops the second significant
        // digit.
        const int second = std::isfinite(width) && width > std::pow(10.0, magnitude - 1) ? 0 : 1;
        // With second = 1 and magnitude -3 there are 4 decimals, so 0.0034 prints "0,0034". Values
        // below 1e-4 go to scientific notation with `second` mantissa decimals.
        if (std::fabs(x) >= 1e-4)
            return {withComma(trimmed(printed(x, std::chars_format::fixed, second - magnitude))), false};
        return {scientific(x, second, false), false};
    }
    return {withComma(s), false};
}

const char* property(Property p)
{
    switch (p) {
    case Property::Positive: return "positiva";
    case Property::Negative: return "negativa";
    case Property::Null: return "nula";
    case Property::Increasing: return "crescente";
    case Property::Decreasing: return "decrescente";
    case Property::Constant: return "constante";
    case Property::ConcaveUp: return "com a concavidade voltada para cima";
    case Property::ConcaveDown: return "com a concavidade voltada para baixo";
    case Property::Straight: return "um segmento de recta (sem concavidade)";
    case Property::Maximum: return "máximo relativo";
    case Property::Minimum: return "mínimo relativo";
    case Property::Neither: return "ponto estacionário (nem máximo nem mínimo)";
    // Any other property, such as Unknown, falls to "?".
    default: break;
    }
    return "?";
}

// Every order above 1 is named "f''".
const char* derivativeName(int order) { return order == 0 ? "f" : order == 1 ? "f'" : "f''"; }

/// Numbers, intervals and points as written, or as a screen reader speaks them.
struct Phrasing {
    bool spoken;
    std::string num(const Number& n) const { return spoken ? spokenNumber(n) : numberText(n); }
    std::string rel(const Number& n) const
    {
        // Spoken, "igual a " is added only when the number is exact or carries a form. A rounded
        // one already starts with "aproximadamente".
        return spoken ? (writtenExactly(n) || writtenWithForm(n) ? "igual a " : "") + spokenNumber(n) : relationText(n);
    }
    // The written form adds "em ", while spokenInterval begins with its own "no intervalo".
    std::string in(const Interval& i) const { return spoken ? spokenInterval(i) : "em " + intervalText(i); }
    std::string at(const Number& x, const Number& y, bool hasY) const
    {
        // Without an ordinate only the abscissa is given, as a relation.
        if (!hasY)
            return "em x " + rel(x);
        return spoken ? "no ponto de abcissa " + num(x) + " e ordenada " + num(y) : pointText(x, y);
    }
};

/// A tool's answer in words.
std::string toolWords(const Statement& s, const Phrasing& p)
{
    // Tools are told apart by their name string. An unknown name is returned as it stands.
    if (s.tool == "tangente")
        return "recta tangente ao gráfico em x " + p.rel(s.x) + ": " + lineText(s.m, s.b);
    if (s.tool == "secante")
        return "taxa média de variação em " + (p.spoken ? spokenInterval(s.interval) : intervalText(s.interval)) + ": "
            + p.num(s.m) + "; recta secante: " + lineText(s.m, s.b);
    if (s.tool == "solução")
        return "x " + p.rel(s.x) + (s.hasY ? ", no ponto " + p.at(s.x, s.y, true) : std::string());
    if (s.tool == "solução em intervalo")
        return "todos os pontos " + p.in(s.interval);
    // An extremum reached on an interval of positive length names the interval, otherwise the
    // single x.
    if (s.tool == "máximo absoluto" || s.tool == "mínimo absoluto")
        return s.tool + " " + p.num(s.y) + ", atingido " + (s.interval.from.at.value < s.interval.to.at.value ? p.in(s.interval) : "em x " + p.rel(s.x));
    if (s.tool == "imagem")
        return "f(" + p.num(s.x) + ") não existe";
    return s.tool;
}

/// The statement's words, without its standing; `spoken` reads numbers and intervals as words.
std::string words(const Statement& s, bool spoken)
{
    const Phrasing p{spoken};
    const std::string f = derivativeName(s.order);
    switch (s.kind) {
    case StatementKind::Domain:
        // A degenerate interval, from equal to to, is read as one point.
        if (s.interval.from.at.value == s.interval.to.at.value)
            return "f está definida no ponto x " + p.rel(s.interval.from.at);
        return "f está definida " + p.in(s.interval);
    case StatementKind::Value:
        return "f(" + p.num(s.x) + ") " + p.rel(s.y);
    case StatementKind::Zero:
        return "x " + p.rel(s.x) + " é zero de " + f;
    case StatementKind::ZeroStretch:
        return f + " é nula " + p.in(s.interval);
    case StatementKind::Sign:
        if (s.property == Property::Unknown)
            return "o sinal de " + f + " não foi decidido " + p.in(s.interval);
        return f + " é " + property(s.property) + " " + p.in(s.interval);
    case StatementKind::Monotony:
        if (s.property == Property::Unknown)
            return "a monotonia de f não foi decidida " + p.in(s.interval);
        return "f é " + std::string(property(s.property)) + " " + p.in(s.interval);
    case StatementKind::Concavity:
        if (s.property == Property::Unknown)
            return "a concavidade do gráfico não foi decidida " + p.in(s.interval);
        if (s.property == Property::Straight)
            return "o gráfico é " + std::string(property(s.property)) + " " + p.in(s.interval);
        // substr(6) drops the leading "com a " of the ConcaveUp and ConcaveDown texts, so the
        // sentence reads "tem a concavidade voltada para cima".
        return "o gráfico tem a " + std::string(property(s.property)).substr(6) + " " + p.in(s.interval);
    case StatementKind::Extremum:
        return std::string(property(s.property)) + " " + p.at(s.x, s.y, s.hasY);
    case StatementKind::Inflection:
        return "ponto de inflexão " + p.at(s.x, s.y, s.hasY);
    case StatementKind::Corner:
        return "ponto anguloso " + p.at(s.x, s.y, s.hasY) + ": f é contínua, f' não existe";
    case StatementKind::Discontinuity:
        return "f pode não ser contínua em x " + p.rel(s.x);
    case StatementKind::Hole:
        return "f não está definida em x " + p.rel(s.x) + " e tende para " + p.num(s.limit) + " quando x tende para " + p.num(s.x);
    case StatementKind::VerticalAsymptote:
        return "assíntota vertical x " + p.rel(s.x) + " " + sideText(s.side);
    case StatementKind::Asymptote:
        // The Left side is the asymptote as x tends to minus infinity, and any other side to plus
        // infinity.
        return std::string(s.property == Property::Horizontal ? "assíntota horizontal " : "assíntota oblíqua ") + lineText(s.m, s.b)
            + (s.side == Side::Left ? " quando x tende para menos infinito" : " quando x tende para mais infinito");
    case StatementKind::Limit:
        return "o limite de f quando x tende para " + p.num(s.x) + sideOfLimit(s)
            + " é " + p.num(s.limit);
    case StatementKind::Undecided:
        return "por decidir " + p.in(s.interval) + ": " + s.why;
    case StatementKind::ToolAnswer: return toolWords(s, p);
    }
    // A kind value outside the listed ones gives an empty text.
    return "";
}

} // namespace

std::string hundredths(double x)
{
    std::string s = fixedTwo(x);
    // A value written exactly loses its zeros ("2", "0,5"); a rounded one keeps both decimals.
    if (readBack(s) == x) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s;
}

std::string approximately(double x)
{
    // 1/3 gives "0.33", which is not 1/3, so the text is "≈ 0,33".
    const double written = readBack(fixedTwo(x));
    return written == x ? hundredths(x) : "≈ " + hundredths(x);
}

std::string interval(double a, double b, bool closedA, bool closedB)
{
    // Open ends use the outward bracket, as in "]0; 2]".
    return std::string(closedA ? "[" : "]") + hundredths(a) + "; " + hundredths(b) + (closedB ? "]" : "[");
}

std::string point(double x, double y) { return std::string("(") + hundredths(x) + "; " + hundredths(y) + ")"; }

std::string standingText(Standing s)
{
    switch (s) {
    case Standing::Proved: return "provado";
    case Standing::NotProved: return "não provado";
    case Standing::Symbolic: return "cálculo simbólico";
    case Standing::Estimate: break;
    }
    // Estimate, and any value not listed, is "estimativa".
    return "estimativa";
}

bool undecidedFor(const std::vector<Undecided>& undecided, int order)
{
    // An entry of order -1 counts for every order.
    return std::any_of(undecided.begin(), undecided.end(), [&](const Undecided& u) { return u.order == -1 || u.order == order; });
}


} // namespace zelvora::calculus

namespace zelvora::calculus {

std::string digits(const Number& n) { return write(n).text; }

bool writtenExactly(const Number& n)
{
    const Written w = write(n);
    // Both the number itself and its decimal text must be exact.
    return n.exact && w.exact;
}

std::string numberText(const Number& n)
{
    const std::string decimal = writtenExactly(n) ? digits(n) : "≈ " + digits(n);
    if (!n.form || n.form->text == decimal)
        return decimal;
    // Proved to be a whole number, or the number written: "0", not "0 ≈ 0,00".
    const std::string& e = n.form->expr;
    // A form made only of digits, with an optional leading minus as in "-3", is a whole number.
    const bool whole = !e.empty() && e.find_first_not_of("0123456789", e[0] == '-' ? 1 : 0) == std::string::npos;
    // Proved, and the decimal is the number itself: the exam writes the form alone ("1/2").
    if (n.form->proved && (whole || n.form->text == digits(n) || writtenExactly(n)))
        return n.form->text;
    if (n.form->text == digits(n))
        return decimal; // the algebra's word adds nothing to what is written
    // An unproved form with an exact decimal gives "1/4 = 0,25". With a rounded decimal the form
    // is followed by "≈ " and the digits.
    return n.form->text + (writtenExactly(n) ? " = " : " ") + decimal;
}

std::string relationText(const Number& n)
{
    // A form that differs from the digits, or a proved one, goes through numberText. Otherwise
    // only the relation sign and the digits are written.
    if (n.form && (n.form->text != digits(n) || n.form->proved))
        return "= " + numberText(n);
    return writtenExactly(n) ? "= " + digits(n) : "≈ " + digits(n);
}

std::string intervalText(const Interval& i)
{
    return std::string(i.from.closed ? "[" : "]") + numberText(i.from.at) + "; " + numberText(i.to.at) + (i.to.closed ? "]" : "[");
}

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain of + from a literal.
std::string pointText(const Number& x, const Number& y)
{
    std::string out = "(";
    out += numberText(x);
    out += "; ";
    out += numberText(y);
    return out + ')';
}

std::string lineText(const Number& m, const Number& b)
{
    // A coefficient that is, or may be, 0 or 1 and reads so disappears as in the exam; when it is
    // only rounded, the equation keeps its "≈".
    const auto reads = [](const Number& n, double v) {
        // An exact coefficient compares by magnitude, so -1 reads as 1 and the sign is added when
        // the text is built.
        if (writtenExactly(n))
            return std::fabs(n.value) == v;
        const double target = n.value < 0 ? -v : v;
        const std::string d = digits(n);
        const bool looks = v == 0 ? d == "0,00" : (d == "1,00" || d == "-1,00");
        // A rounded coefficient disappears only if its text shows 0,00 or ±1,00 and its enclosure
        // really contains that value.
        return looks && n.lower <= target && target <= n.upper;
    };
    // A rounded slope that reads 1,00 but is not 1: as many decimals as it takes to tell.
    const auto slope = [](const Number& n) {
        std::string d = digits(n);
        if (writtenExactly(n) || (d != "1,00" && d != "-1,00"))
            return d;
        // 1.0004 gives "1" at 3 decimals and "1.0004" at 4, where it stops. A value still reading
        // 1 at 15 decimals keeps "1".
        for (int k = 3; k <= 15; ++k) {
            d = trimmed(printed(n.value, std::chars_format::fixed, k));
            if (d != "1" && d != "-1")
                break;
        }
        return withComma(d);
    };
    // If either coefficient is rounded, the whole equation takes "≈".
    const bool rounded = !writtenExactly(m) || !writtenExactly(b);
    std::string out;
    const bool noX = reads(m, 0);
    if (!noX) {
        out = reads(m, 1) ? (m.value < 0 ? "-x" : "x") : slope(m) + "x";
    }
    const bool noB = reads(b, 0);
    if (noX) {
        // With no x term the line is horizontal and b is written even when it is zero ("y = 0").
        out = digits(b);
    } else if (!noB) {
        const std::string d = digits(b);
        // A negative intercept is written "x - 3" rather than "x + -3".
        out += d[0] == '-' ? " - " + d.substr(1) : " + " + d;
    }
    return (rounded ? "y ≈ " : "y = ") + out;
}

std::string standingNote(Standing s, const std::string& why)
{
    std::string out = "(";
    out += standingText(s);
    // A reason is shown only for NotProved.
    if (s == Standing::NotProved && !why.empty())
        out += ": " + why;
    return out + ')';
}

std::string sentence(const Statement& s)
{
    return words(s, false) + " " + standingNote(s.standing, s.why);
}

std::string cellText(const ExamCell& c)
{
    std::string text;
    const Property p = c.property;
    switch (c.kind) {
    case ExamCell::Kind::Empty: return "";
    case ExamCell::Kind::Value:
        // At a junction of branches, the one-sided limits that are not f(c) on either side of it.
        text = (c.hasLeft ? "lim⁻ " + numberText(c.left) + " | " : std::string()) + numberText(c.value)
            + (c.hasRight ? " | lim⁺ " + numberText(c.right) : std::string());
        break;
    case ExamCell::Kind::Extremum:
    case ExamCell::Kind::Inflection: text = numberText(c.value); break;
    case ExamCell::Kind::Sign:
        // Cells map each property to a symbol, and any other property becomes "?".
        text = p == Property::Positive ? "+" : p == Property::Negative ? "-" : p == Property::Null ? "0" : "?";
        break;
    case ExamCell::Kind::Arrow:
        text = p == Property::Increasing ? "↗" : p == Property::Decreasing ? "↘" : p == Property::Constant ? "→" : "?";
        break;
    case ExamCell::Kind::Concave:
        text = p == Property::ConcaveUp ? "∪" : p == Property::ConcaveDown ? "∩" : p == Property::Straight ? "—" : "?";
        break;
    case ExamCell::Kind::Undefined: return "‖";
    case ExamCell::Kind::Limits:
        // The double bar marks the excluded point, with the one-sided limits that exist on each
        // side of it.
        text = (c.hasLeft ? numberText(c.left) + " " : std::string()) + "‖" + (c.hasRight ? " " + numberText(c.right) : std::string());
        break;
    case ExamCell::Kind::Corner: text = "ponto anguloso"; break;
    }
    if (text != "?" && c.standing != Standing::Proved)
        text += c.standing == Standing::Symbolic ? " ≐" : " ?"; // the algebra's word alone: its own mark
    return text;
}

// Only columns at a point carry an abscissa.
std::string columnText(const ExamColumn& c) { return c.point ? numberText(c.x) : std::string(); }

namespace {

/// An exact form in words: "logaritmo de 2", "pi sobre 3", "2 menos raiz quadrada de 3".
std::string formWords(const cas::NodePtr& n)
{
    using cas::Node;
    // Joins the words of every argument with the given connective.
    const auto all = [&](const char* between) {
        std::string out;
        for (std::size_t i = 0; i < n->args.size(); ++i)
            out += (i ? between : "") + formWords(n->args[i]);
        return out;
    };
    switch (n->kind) {
    case Node::Kind::Number: return withComma(n->text);
    case Node::Kind::Pi: return "pi";
    case Node::Kind::E: return "e";
    case Node::Kind::Add: {
        std::string out;
        for (std::size_t i = 0; i < n->args.size(); ++i) {
            const cas::NodePtr& a = n->args[i];
            // A negated term after the first is spoken with "menos" instead of "mais menos".
            if (i > 0 && a->kind == Node::Kind::Negate)
                out += " menos " + formWords(a->args[0]);
            else
                out += (i ? " mais " : "") + formWords(a);
        }
        return out;
    }
    case Node::Kind::Multiply: return all(" vezes ");
    case Node::Kind::Negate: return "menos " + formWords(n->args[0]);
    case Node::Kind::Divide: return all(" sobre ");
    case Node::Kind::Power: return all(" elevado a ");
    case Node::Kind::Function: {
        static const std::pair<const char*, const char*> names[] = {
            {"sqrt", "raiz quadrada de "}, {"ln", "logaritmo de "}, {"exp", "exponencial de "}, {"sin", "seno de "},
            {"cos", "cosseno de "}, {"tan", "tangente de "}, {"asin", "arco seno de "}, {"acos", "arco cosseno de "},
            {"atan", "arco tangente de "}, {"abs", "módulo de "}};
        for (const auto& [name, words] : names)
            if (n->text == name)
                return words + formWords(n->args[0]);
        // A function not in the table is spoken by its own name followed by "de".
        return n->text + " de " + formWords(n->args[0]);
    }
    }
    // Any other node kind gives an empty text.
    return {};
}

} // namespace

// The form counts as written only when numberText begins with the form's text.
bool writtenWithForm(const Number& n) { return n.form && numberText(n).rfind(n.form->text, 0) == 0; }

std::string spokenNumber(const Number& n)
{
    // Its exact form first where it is written with one, then the decimal the text gives beside it.
    if (writtenWithForm(n))
        if (const cas::NodePtr form = cas::parseExpr(n.form->expr)) {
            const std::string words = formWords(form);
            // When numberText shows the form alone, the words of the form are the whole reading.
            if (numberText(n) == n.form->text)
                return words;
            // With the form removed, the recursive call speaks only the decimal and cannot loop
            // back into the form.
            Number plain = n;
            plain.form.reset();
            return words + (writtenExactly(plain) ? ", igual a " : ", ") + spokenNumber(plain);
        }

    std::string d = digits(n);
    std::string out = writtenExactly(n) ? "" : "aproximadamente ";
    if (d == "+∞")
        return out + "mais infinito";
    if (d == "-∞")
        return out + "menos infinito";
    if (!d.empty() && d[0] == '-')
        d = "menos " + d.substr(1);
    const auto times = d.find(" × 10^");
    if (times != std::string::npos) {
        // In UTF-8, "×" takes two bytes, so the separator " × 10^" is seven bytes long and the
        // exponent starts just after it.
        std::string e = d.substr(times + 7);
        if (!e.empty() && e[0] == '-')
            e = "menos " + e.substr(1);
        d = d.substr(0, times) + " vezes 10 elevado a " + e;
    }
    return out + d;
}

std::string spokenInterval(const Interval& i)
{
    std::string kind;
    // Each of the four mixes of closed and open ends gets its own name.
    if (i.from.closed && i.to.closed)
        kind = "fechado";
    else if (!i.from.closed && !i.to.closed)
        kind = "aberto";
    else
        kind = i.from.closed ? "fechado à esquerda e aberto à direita" : "aberto à esquerda e fechado à direita";
    return "no intervalo " + kind + " de " + spokenNumber(i.from.at) + " a " + spokenNumber(i.to.at);
}

std::string spokenSentence(const Statement& s)
{
    // Spoken, the standing follows a comma instead of being put in parentheses.
    std::string out = words(s, true) + ", " + standingText(s.standing);
    if (s.standing == Standing::NotProved && !s.why.empty())
        out += ": " + s.why;
    return out;
}

} // namespace zelvora::calculus
