#include "calculus/format.h"

#include "calculus/exactforms.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace zelvora::calculus {

namespace {

// Numbers are written and read back with std::to_chars and std::from_chars, which ignore the
// process locale: the windows run under the student's locale, whose decimal mark may be a comma.
std::string printed(double x, std::chars_format format, int precision)
{
    char buffer[400]; // the longest double in fixed notation with two decimals fits
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x, format, precision);
    return error == std::errc{} ? std::string(buffer, end) : std::string("?");
}

double readBack(const std::string& s)
{
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::string fixedTwo(double x)
{
    std::string s = printed(x, std::chars_format::fixed, 2);
    if (s == "-0.00")
        s = "0.00";
    return s;
}

const char* signWord(Sign s)
{
    switch (s) {
    case Sign::Negative: return "negativo";
    case Sign::Positive: return "positivo";
    case Sign::Zero: return "nulo";
    case Sign::Unknown: break;
    }
    return "?";
}

const char* extremumWord(Extremum::Kind k)
{
    switch (k) {
    case Extremum::Kind::Maximum: return "maximo";
    case Extremum::Kind::Minimum: return "minimo";
    case Extremum::Kind::Stationary: break;
    }
    return "estacionario";
}

const char* monotonyWord(MonotonyPiece::Direction d)
{
    switch (d) {
    case MonotonyPiece::Direction::Increasing: return "crescente";
    case MonotonyPiece::Direction::Decreasing: return "decrescente";
    case MonotonyPiece::Direction::Constant: return "constante";
    case MonotonyPiece::Direction::Unknown: break;
    }
    return "?";
}

const char* concavityWord(ConcavityPiece::Direction d)
{
    switch (d) {
    case ConcavityPiece::Direction::Up: return "cima";
    case ConcavityPiece::Direction::Down: return "baixo";
    case ConcavityPiece::Direction::None: return "nenhuma";
    case ConcavityPiece::Direction::Unknown: break;
    }
    return "?";
}

const char* asymptoteWord(Asymptote::Kind k)
{
    switch (k) {
    case Asymptote::Kind::Vertical: return "vertical";
    case Asymptote::Kind::Horizontal: return "horizontal";
    case Asymptote::Kind::Oblique: break;
    }
    return "obliqua";
}

const char* sideWord(Asymptote::Side s) { return s == Asymptote::Side::Left ? "esquerda" : "direita"; }

// ---- JSON ----

std::string number(double x)
{
    if (!std::isfinite(x))
        return "null";
    return printed(x, std::chars_format::general, 17);
}

std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

const char* standingJson(Standing s)
{
    switch (s) {
    case Standing::Proved: return "provado";
    case Standing::NotProved: return "nao provado";
    case Standing::Estimate: break;
    }
    return "estimativa";
}

/// Builds one JSON object field by field.
class Object {
public:
    Object& field(const char* name, const std::string& json)
    {
        text_ += text_.empty() ? '{' : ',';
        text_ += quoted(name);
        text_ += ':';
        text_ += json;
        return *this;
    }
    Object& num(const char* name, double x) { return field(name, number(x)); }
    Object& str(const char* name, const std::string& s) { return field(name, quoted(s)); }
    Object& flag(const char* name, bool b) { return field(name, b ? "true" : "false"); }
    std::string done() const { return text_.empty() ? "{}" : text_ + "}"; }

private:
    std::string text_;
};

template <class T, class F>
std::string array(const std::vector<T>& items, F each)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ',';
        out += each(items[i]);
    }
    return out + "]";
}

std::string exactJson(const ExactForm& e)
{
    return Object().str("texto", e.text).str("latex", e.latex).str("expr", e.expr)
        .str("estado", e.proved ? "provado" : "calculo simbolico").done();
}

/// The exact form of entry i of a list, when there is one.
template <class T>
const T* exactAt(const std::vector<T>* list, std::size_t i)
{
    return list && i < list->size() ? &(*list)[i] : nullptr;
}

void exactPointJson(Object& o, const ExactPoint* p)
{
    if (p && p->x)
        o.field("exato_x", exactJson(*p->x));
    if (p && p->y)
        o.field("exato_y", exactJson(*p->y));
}

std::string rootsJson(const std::vector<Root>& roots, const std::vector<std::optional<ExactForm>>* exact = nullptr)
{
    std::size_t i = 0;
    return array(roots, [&](const Root& r) {
        Object o;
        o.num("x", r.x).num("de", r.from).num("ate", r.to).str("estado", standingJson(r.standing));
        if (!r.why.empty())
            o.str("porque", r.why);
        if (const auto* e = exactAt(exact, i++); e && *e)
            o.field("exato_x", exactJson(**e));
        return o.done();
    });
}

std::string limitEnd(ExactLimit::Value v) { return v == ExactLimit::Value::PlusInfinity ? "\"+inf\"" : "\"-inf\""; }

std::string limitsJson(const std::vector<ExactLimit>& limits)
{
    return array(limits, [](const ExactLimit& l) {
        Object o;
        o.field("em", l.where == ExactLimit::Where::Point ? number(l.at)
                      : l.where == ExactLimit::Where::PlusInfinity ? "\"+inf\"" : "\"-inf\"");
        o.str("lado", l.fromLeft ? "esquerda" : "direita");
        if (l.value == ExactLimit::Value::Finite) {
            o.num("valor", l.number);
            if (l.form)
                o.field("exato", exactJson(*l.form));
        } else {
            o.field("valor", limitEnd(l.value));
        }
        return o.str("estado", "calculo simbolico").done();
    });
}

std::string signsJson(const std::vector<SignPiece>& pieces)
{
    return array(pieces, [](const SignPiece& p) { return Object().num("de", p.from).num("ate", p.to).str("sinal", signWord(p.sign)).done(); });
}

// ---- Text ----

bool tiny(const FunctionStudy& s, double a, double b) { return b - a <= (s.xmax - s.xmin) * 1e-6; }

// The ends of the narrow interval of a zero that is not proved lie a hair from it (0 +- 3e-12):
// written to the hundredths they are that number, not "0,00".
double snap(const FunctionStudy& s, double x)
{
    const double r = std::round(x * 100) / 100;
    return std::fabs(x - r) <= (s.xmax - s.xmin) * 1e-9 ? r : x;
}

std::string span(const FunctionStudy& s, double a, double b, bool closedA, bool closedB)
{
    return interval(snap(s, a), snap(s, b), closedA, closedB);
}

void line(std::string& out, const std::string& text) { out += text + "\n"; }

/// A decimal with its exact form in front, as the exam writes it: "ln 2 ≈ 0,69", "2", "1/2 = 0,5".
std::string withExact(double x, const std::optional<ExactForm>& exact)
{
    const std::string decimal = approximately(x);
    if (!exact || exact->text == decimal)
        return decimal;
    return exact->text + (decimal.rfind("≈", 0) == 0 ? " " : " = ") + decimal;
}

std::string rootsText(const FunctionStudy& s, const std::vector<Root>& roots, const std::vector<SignPiece>& signs, const char* name,
                      const std::vector<std::optional<ExactForm>>* exact = nullptr)
{
    std::string out;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const Root& r = roots[i];
        const auto* e = exactAt(exact, i);
        const std::string value = e && *e ? withExact(r.x, *e) : approximately(r.x);
        out += "\n  x " + std::string(value.rfind("≈", 0) == 0 ? "" : "= ") + value + "  ("
            + standingText(r.standing) + (r.why.empty() ? "" : ": " + r.why) + ")";
    }
    // Where the function is exactly 0 on a whole stretch, every point there is a zero.
    for (const SignPiece& p : signs)
        if (p.sign == Sign::Zero)
            out += "\n  " + std::string(name) + " é nula em " + span(s, p.from, p.to, false, false) + " (provado)";
    return out.empty() ? " nenhum" : out;
}

/// A point of the plane with its exact coordinates in front where found:
/// "(π/3; 3√3/2) ≈ (1,05; 2,6)".
std::string exactPoint(double x, double y, const ExactPoint* exact)
{
    const std::string decimal = point(x, y);
    if (!exact || !exact->x)
        return decimal;
    const std::string ys = exact->y ? exact->y->text : hundredths(y);
    const std::string exactText = "(" + exact->x->text + "; " + ys + ")";
    if (exactText == decimal)
        return decimal;
    if (!exact->y)
        return decimal + ", x = " + exact->x->text;
    return exactText + " ≈ " + decimal;
}

std::string limitText(const ExactLimit& l)
{
    std::string where;
    switch (l.where) {
    case ExactLimit::Where::MinusInfinity: where = "x → −∞"; break;
    case ExactLimit::Where::PlusInfinity: where = "x → +∞"; break;
    case ExactLimit::Where::Point: where = "x → " + hundredths(l.at) + (l.fromLeft ? "⁻" : "⁺"); break;
    }
    if (l.value != ExactLimit::Value::Finite)
        return where + ": " + (l.value == ExactLimit::Value::PlusInfinity ? "+∞" : "−∞");
    return where + ": " + withExact(l.number, l.form);
}

std::string signsText(const FunctionStudy& s, const std::vector<SignPiece>& pieces)
{
    std::string out;
    for (const SignPiece& p : pieces) {
        if (p.sign == Sign::Unknown && tiny(s, p.from, p.to))
            continue;
        out += "\n  " + span(s, p.from, p.to, false, false) + "  " + signWord(p.sign);
    }
    return out.empty() ? " nada a dizer" : out;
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
    const double written = readBack(fixedTwo(x));
    return written == x ? hundredths(x) : "≈ " + hundredths(x);
}

std::string interval(double a, double b, bool closedA, bool closedB)
{
    return std::string(closedA ? "[" : "]") + hundredths(a) + "; " + hundredths(b) + (closedB ? "]" : "[");
}

std::string point(double x, double y) { return std::string("(") + hundredths(x) + "; " + hundredths(y) + ")"; }

std::string standingText(Standing s)
{
    switch (s) {
    case Standing::Proved: return "provado";
    case Standing::NotProved: return "não provado";
    case Standing::Estimate: break;
    }
    return "estimativa";
}

std::string studyText(const FunctionStudy& s, const ExactStudy* exact)
{
    std::string out;
    line(out, "f(x) = " + s.expression + ", na janela " + interval(s.xmin, s.xmax, true, true)
            + (s.degrees ? " (graus)" : ""));
    std::string domain;
    for (const DomainPiece& d : s.domain)
        domain += (domain.empty() ? "" : " ∪ ") + (d.from == d.to ? "{" + hundredths(d.from) + "}" : span(s, d.from, d.to, d.closedFrom, d.closedTo));
    line(out, "Domínio na janela: " + (domain.empty() ? std::string("vazio") : domain));
    if (!s.breaks.empty()) {
        std::string b;
        for (const Break& k : s.breaks)
            b += "\n  x = " + approximately(k.x) + (k.ofDerivative ? "  (f é contínua, f' não existe: ponto anguloso)" : "  (f pode não ser contínua)");
        line(out, "Pontos singulares:" + b);
    }
    line(out, "Zeros de f:" + rootsText(s, s.zeros, s.sign, "f", exact ? &exact->zeros : nullptr));
    line(out, "Sinal de f:" + signsText(s, s.sign));
    line(out, "Zeros de f':" + rootsText(s, s.derivativeZeros, s.derivativeSign, "f'", exact ? &exact->derivativeZeros : nullptr));
    std::string monotony;
    for (const MonotonyPiece& m : s.monotony) {
        if (m.direction == MonotonyPiece::Direction::Unknown && tiny(s, m.from, m.to))
            continue;
        monotony += "\n  " + span(s, m.from, m.to, false, false) + "  " + monotonyWord(m.direction);
    }
    line(out, "Monotonia:" + (monotony.empty() ? std::string(" nada a dizer") : monotony));
    std::string extrema;
    for (std::size_t i = 0; i < s.extrema.size(); ++i) {
        const Extremum& e = s.extrema[i];
        const char* word = e.kind == Extremum::Kind::Maximum ? "máximo relativo"
            : e.kind == Extremum::Kind::Minimum ? "mínimo relativo" : "ponto estacionário (nem máximo nem mínimo)";
        extrema += "\n  " + std::string(word) + " " + exactPoint(e.x, e.y, exactAt(exact ? &exact->extrema : nullptr, i)) + "  ("
            + standingText(e.standing) + ")";
    }
    line(out, "Extremos relativos:" + (extrema.empty() ? std::string(" nenhum") : extrema));
    line(out, "Zeros de f'':" + rootsText(s, s.secondZeros, s.secondSign, "f''", exact ? &exact->secondZeros : nullptr));
    std::string concavity;
    for (const ConcavityPiece& c : s.concavity) {
        if (c.direction == ConcavityPiece::Direction::Unknown && tiny(s, c.from, c.to))
            continue;
        const char* word = c.direction == ConcavityPiece::Direction::Up ? "concavidade voltada para cima"
            : c.direction == ConcavityPiece::Direction::Down ? "concavidade voltada para baixo"
            : c.direction == ConcavityPiece::Direction::None ? "sem concavidade (recta)" : "?";
        concavity += "\n  " + span(s, c.from, c.to, false, false) + "  " + word;
    }
    line(out, "Concavidade:" + (concavity.empty() ? std::string(" nada a dizer") : concavity));
    std::string inflections;
    for (std::size_t i = 0; i < s.inflections.size(); ++i) {
        const Inflection& p = s.inflections[i];
        inflections += "\n  " + exactPoint(p.x, p.y, exactAt(exact ? &exact->inflections : nullptr, i)) + "  ("
            + standingText(p.standing) + ")";
    }
    line(out, "Pontos de inflexão:" + (inflections.empty() ? std::string(" nenhum") : inflections));
    std::string asymptotes;
    for (std::size_t i = 0; i < s.asymptotes.size(); ++i) {
        const Asymptote& a = s.asymptotes[i];
        const std::string side = a.side == Asymptote::Side::Left ? "à esquerda" : "à direita";
        const auto* e = exactAt(exact ? &exact->asymptotes : nullptr, i);
        const std::string symbolic = e && *e ? "; cálculo simbólico: " + (*e)->text : "";
        if (a.kind == Asymptote::Kind::Vertical) {
            asymptotes += "\n  x = " + hundredths(a.x) + "  (vertical, " + side + symbolic + ")";
        } else {
            std::string eq = "y = ";
            if (a.m != 0)
                eq += (a.m == 1 ? "" : a.m == -1 ? "-" : hundredths(a.m)) + "x" + (a.b == 0 ? "" : (a.b > 0 ? " + " : " - ") + hundredths(std::fabs(a.b)));
            else
                eq += hundredths(a.b);
            asymptotes += "\n  " + eq + "  (" + std::string(a.kind == Asymptote::Kind::Horizontal ? "horizontal" : "oblíqua") + ", " + side
                + ", vista até |x| = " + printed(a.seenAt, std::chars_format::scientific, 0) + symbolic + ")";
        }
    }
    line(out, "Assíntotas (estimativas numéricas, não provadas):" + (asymptotes.empty() ? std::string(" nenhuma encontrada") : asymptotes));
    if (exact && !exact->limits.empty()) {
        std::string limits;
        for (const ExactLimit& l : exact->limits)
            limits += "\n  " + limitText(l);
        line(out, "Limites (cálculo simbólico):" + limits);
    }
    if (exact && !exact->complete)
        line(out, "Formas exatas não encontradas a tempo.");
    if (!s.undecided.empty()) {
        std::string u;
        for (const Undecided& d : s.undecided)
            u += "\n  " + span(s, d.from, d.to, true, true) + ": " + d.why;
        line(out, "Por decidir:" + u);
    }
    if (!s.complete)
        line(out, "O estudo ficou incompleto.");
    return out;
}

std::string studyJson(const FunctionStudy& s, const ExactStudy* exact)
{
    Object o;
    o.str("expressao", s.expression);
    o.field("janela", "[" + number(s.xmin) + "," + number(s.xmax) + "]");
    o.flag("graus", s.degrees);
    o.field("dominio", array(s.domain, [](const DomainPiece& d) {
        return Object().num("de", d.from).num("ate", d.to).flag("fechado_de", d.closedFrom).flag("fechado_ate", d.closedTo).done();
    }));
    o.field("zeros", rootsJson(s.zeros, exact ? &exact->zeros : nullptr));
    o.field("sinal", signsJson(s.sign));
    std::size_t extremum = 0;
    o.field("extremos", array(s.extrema, [&](const Extremum& e) {
        Object x;
        x.str("tipo", extremumWord(e.kind)).num("x", e.x).num("y", e.y).str("estado", standingJson(e.standing)).num("de", e.from).num("ate", e.to);
        exactPointJson(x, exactAt(exact ? &exact->extrema : nullptr, extremum++));
        return x.done();
    }));
    o.field("monotonia", array(s.monotony, [](const MonotonyPiece& m) {
        return Object().num("de", m.from).num("ate", m.to).str("sentido", monotonyWord(m.direction)).done();
    }));
    std::size_t inflection = 0;
    o.field("inflexoes", array(s.inflections, [&](const Inflection& p) {
        Object x;
        x.num("x", p.x).num("y", p.y).str("estado", standingJson(p.standing)).num("de", p.from).num("ate", p.to);
        exactPointJson(x, exactAt(exact ? &exact->inflections : nullptr, inflection++));
        return x.done();
    }));
    o.field("concavidade", array(s.concavity, [](const ConcavityPiece& c) {
        return Object().num("de", c.from).num("ate", c.to).str("sentido", concavityWord(c.direction)).done();
    }));
    std::size_t asymptote = 0;
    o.field("assintotas", array(s.asymptotes, [&](const Asymptote& a) {
        Object x;
        x.str("tipo", asymptoteWord(a.kind)).str("lado", sideWord(a.side));
        if (a.kind == Asymptote::Kind::Vertical)
            x.num("x", a.x);
        else
            x.num("m", a.m).num("b", a.b).num("visto_ate", a.seenAt);
        x.str("estado", standingJson(a.standing));
        if (const auto* e = exactAt(exact ? &exact->asymptotes : nullptr, asymptote++); e && *e)
            x.field("exato", exactJson(**e));
        return x.done();
    }));
    o.field("nao_resolvido", array(s.undecided, [](const Undecided& d) {
        return Object().num("de", d.from).num("ate", d.to).str("porque", d.why).done();
    }));
    // Beyond the fields above: the zeros and signs of f' and f'', the points where f or f'
    // is not continuous, and whether the study ran to its end.
    o.field("zeros_derivada", rootsJson(s.derivativeZeros, exact ? &exact->derivativeZeros : nullptr));
    o.field("sinal_derivada", signsJson(s.derivativeSign));
    o.field("zeros_segunda_derivada", rootsJson(s.secondZeros, exact ? &exact->secondZeros : nullptr));
    o.field("sinal_segunda_derivada", signsJson(s.secondSign));
    o.field("quebras", array(s.breaks, [](const Break& b) {
        return Object().num("x", b.x).str("tipo", b.ofDerivative ? "ponto_anguloso" : "descontinuidade").done();
    }));
    o.flag("completo", s.complete);
    if (exact) {
        o.field("limites", limitsJson(exact->limits));
        o.str("formas_exatas", exact->complete ? "completas" : "nao encontradas a tempo");
    }
    return o.done() + "\n";
}

} // namespace zelvora::calculus
