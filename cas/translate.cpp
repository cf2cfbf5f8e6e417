#include "cas/translate.h"

#include "interpreter/run.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zelvora::cas {

namespace {

/// Giac text with how tightly it binds, so that brackets go only where they are needed.
struct Text {
    enum Binding { Sum = 1, Product, Power, Atom };
    std::string text;
    int binding = Atom;
};

std::string at(const Text& t, int binding) { return t.binding >= binding ? t.text : "(" + t.text + ")"; }

/// "-" before a, appended rather than added (GCC 12 warns falsely about "-" + a temporary).
std::string minus(const Text& a)
{
    std::string r = "-";
    r += at(a, Text::Product);
    return r;
}

/// The decimal a double stands for, as an exact fraction: the shortest decimal of at most
/// `most` significant digits that gives the double (the number as typed); nothing for a longer one.
std::optional<Text> exactDecimal(double v, int most = 15)
{
    if (!std::isfinite(v))
        return std::nullopt;
    char text[40];
    for (int digits = 1; digits <= most; ++digits) {
        const auto written = std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::scientific, digits - 1);
        double back = 0;
        std::from_chars(text, written.ptr, back);
        if (back != std::fabs(v))
            continue;
        // d.ddddde±NN: the digits without the point, over 10^(digits - 1 - NN).
        const std::string_view s(text, static_cast<std::size_t>(written.ptr - text));
        const std::size_t e = s.find('e');
        std::string mantissa;
        for (const char c : s.substr(0, e))
            if (c != '.')
                mantissa += c;
        const int exponent = std::atoi(std::string(s.substr(e + 1)).c_str()) - (digits - 1);
        std::string r = mantissa;
        if (exponent > 0)
            r += std::string(static_cast<std::size_t>(exponent), '0');
        else if (exponent < 0)
            r += "/1" + std::string(static_cast<std::size_t>(-exponent), '0');
        if (v < 0)
            r = "-" + r;
        return Text{r, r.find_first_of("/-") == std::string::npos ? Text::Atom : Text::Sum};
    }
    return std::nullopt;
}

/// The language's functions in Giac, each the function the calculus evaluates.
std::optional<std::string> function(FunctionId id, const std::string& x, const std::string& y)
{
    const std::string a = "(" + x + ")";
    switch (id) {
    case FunctionId::Abs: return "abs" + a;
    case FunctionId::Atn: return "atan" + a;
    case FunctionId::Cos: return "cos" + a;
    case FunctionId::Exp: return "exp" + a;
    case FunctionId::Log:
    case FunctionId::Ln: return "ln" + a;
    case FunctionId::Sin: return "sin" + a;
    case FunctionId::Sqr: return "sqrt" + a;
    case FunctionId::Tan: return "tan" + a;
    case FunctionId::Logn: return "(ln" + a + "/ln(" + y + "))";
    case FunctionId::Sec: return "(1/cos" + a + ")";
    case FunctionId::Cosec: return "(1/sin" + a + ")";
    case FunctionId::Cotan: return "(cos" + a + "/sin" + a + ")";
    case FunctionId::Arcsin: return "asin" + a;
    case FunctionId::Arccos: return "acos" + a;
    case FunctionId::Arcsec: return "acos(1/" + a + ")";
    case FunctionId::Arccosec: return "asin(1/" + a + ")";
    case FunctionId::Arccotg: return "(pi/2-atan" + a + ")";
    case FunctionId::Sinh: return "sinh" + a;
    case FunctionId::Cosh: return "cosh" + a;
    case FunctionId::Tanh: return "tanh" + a;
    case FunctionId::Sech: return "(1/cosh" + a + ")";
    case FunctionId::Cosech: return "(1/sinh" + a + ")";
    case FunctionId::Cotgh: return "(cosh" + a + "/sinh" + a + ")";
    case FunctionId::Arcsinh: return "asinh" + a;
    case FunctionId::Arccosh: return "acosh" + a;
    case FunctionId::Arctgh: return "atanh" + a;
    case FunctionId::Arcsech: return "acosh(1/" + a + ")";
    case FunctionId::Arccosech: return "asinh(1/" + a + ")";
    case FunctionId::Arccotgh: return "atanh(1/" + a + ")";
    case FunctionId::Log10: return "(ln" + a + "/ln(10))";
    case FunctionId::Log2: return "(ln" + a + "/ln(2))";
    case FunctionId::Graus: return "(" + x + ")*(572957795131/10000000000)";
    case FunctionId::Rad: return "(" + x + ")*(1745329251995/100000000000000)";
    default: return std::nullopt; // piecewise or random: no exact form is sought
    }
}

/// The walk's arithmetic over Giac text. A step with no exact counterpart stops the walk as an
/// undefined point would.
struct GiacOps {
    int fault = FaultNone;
    Random generator;

    Text number(double v) { return decimal(v); }
    // "pi" and "e" hold the language's decimals (3.14159265358979, 2.718281828), which their
    // doubles give back as their shortest decimals.
    Text constant(const Constant& c) { return decimal(c.value); }
    Text random() { return refuse(); }
    Text negate(const Text& a) { return {minus(a), Text::Sum}; }
    Text add(const Text& a, const Text& b) { return {at(a, Text::Sum) + "+" + at(b, Text::Product), Text::Sum}; }
    Text subtract(const Text& a, const Text& b) { return {at(a, Text::Sum) + "-" + at(b, Text::Product), Text::Sum}; }
    Text multiply(const Text& a, const Text& b) { return {at(a, Text::Product) + "*" + at(b, Text::Power), Text::Product}; }
    bool usableDivisor(const Text&) const { return true; }
    Text divide(const Text& a, const Text& b) { return {at(a, Text::Product) + "/" + at(b, Text::Power), Text::Product}; }
    Text quotient(const Text&, const Text&) { return refuse(); }
    Text remainder(const Text&, const Text&) { return refuse(); }
    Text power(const Text& a, const Text& b) { return {at(a, Text::Atom) + "^" + at(b, Text::Atom), Text::Power}; }
    Text function(FunctionId id, const Text& x, const Text& y)
    {
        if (const std::optional<std::string> f = function_(id, x.text, y.text))
            return {*f, Text::Atom};
        return refuse();
    }

private:
    static std::optional<std::string> function_(FunctionId id, const std::string& x, const std::string& y)
    {
        return cas::function(id, x, y);
    }
    Text decimal(double v)
    {
        if (const std::optional<Text> t = exactDecimal(v))
            return *t;
        return refuse();
    }
    Text refuse()
    {
        fault = FaultUndefined;
        return {};
    }
};

} // namespace

std::optional<ShortDecimal> shortDecimal(double v, int digits)
{
    const std::optional<Text> t = exactDecimal(v, digits);
    if (!t)
        return std::nullopt;
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed);
    if (written.ec != std::errc{})
        return std::nullopt; // far too long to be read as an exact point
    return ShortDecimal{t->text, std::string(text, written.ptr)};
}

std::optional<std::string> giacText(const std::string& expression)
{
    try {
        VariableTable variables;
        const Program program = buildProgram(expression, variables, NumberType::Any);
        if (program.cells().size() > 1)
            return std::nullopt; // a variable other than x
        GiacOps ops;
        const Evaluated<Text> e = evaluate(program, Text{"x", Text::Atom}, variables, ops);
        if (e.undefined || e.value.text.empty())
            return std::nullopt;
        return e.value.text;
    } catch (const EquationError&) {
        return std::nullopt;
    }
}

} // namespace zelvora::cas
