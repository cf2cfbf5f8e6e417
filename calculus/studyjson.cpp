// The study as one JSON object for programs: ASCII field names, doubles with every digit.

#include "calculus/exactforms.h"
#include "calculus/format.h"
#include "calculus/piecewise.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <optional>

namespace zelvora::calculus {

namespace {

// Maps a sign to its word in the JSON. Unknown leaves the switch and takes the "?" after it, as
// does any value the switch does not list.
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

// Stationary leaves the switch and gets "estacionario" from the final return, as would any kind
// not listed.
const char* extremumWord(Extremum::Kind k)
{
    switch (k) {
    case Extremum::Kind::Maximum: return "maximo";
    case Extremum::Kind::Minimum: return "minimo";
    case Extremum::Kind::Stationary: break;
    }
    return "estacionario";
}

// Unknown, and any direction not listed, falls through to "?".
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

// As for monotony: Unknown, and any unlisted direction, is written "?".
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

// Oblique is reached only through the final return, the same path any unlisted kind would take.
const char* asymptoteWord(Asymptote::Kind k)
{
    switch (k) {
    case Asymptote::Kind::Vertical: return "vertical";
    case Asymptote::Kind::Horizontal: return "horizontal";
    case Asymptote::Kind::Oblique: break;
    }
    return "obliqua";
}

// Every side other than Left is written as the right one.
const char* sideWord(Asymptote::Side s) { return s == Asymptote::Side::Left ? "esquerda" : "direita"; }

// ---- JSON ----

std::string number(double x)
{
    // A JSON number cannot be infinite, so an infinite end is written as a quoted string: +∞
    // becomes "+inf", quotes included.
    if (std::isinf(x))
        return x > 0 ? "\"+inf\"" : "\"-inf\""; // the ends of a study of the whole line
    // Past the infinity test only NaN is left here, and it becomes JSON null.
    if (!std::isfinite(x))
        return "null";
    // Seventeen significant digits are enough to read a double back as the same value; the general
    // format picks fixed or exponent notation as the number needs.
    return printed(x, std::chars_format::general, 17);
}

/// "[a,b]".
std::string numberPair(double a, double b)
{
    // For example, numberPair(-1, +∞) gives [-1,"+inf"], because each end goes through number().
    std::string out = "[";
    out += number(a);
    out += ',';
    out += number(b);
    return out + ']';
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

// Estimate, and any value the switch does not list, reaches the final return.
const char* standingJson(Standing s)
{
    switch (s) {
    case Standing::Proved: return "provado";
    case Standing::NotProved: return "nao provado";
    case Standing::Symbolic: return "calculo simbolico";
    case Standing::Estimate: break;
    }
    return "estimativa";
}

/// Builds one JSON object field by field.
class Object {
public:
    // The first field opens the brace and each later one adds a comma first. The name goes through
    // quoted(), but json is inserted as given, so it must already be valid JSON text. The object
    // stays unclosed until done().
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
    // Adds the closing brace without changing text_, so calling it twice gives the same string; an
    // object with no fields is "{}".
    std::string done() const { return text_.empty() ? "{}" : text_ + "}"; }

private:
    std::string text_;
};

// Joins each(item) with commas in the vector's order. each must return valid JSON text, and an
// empty vector gives [].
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

// The state word depends only on the proved flag: a form that is not proved is marked as symbolic
// calculation.
std::string exactJson(const ExactForm& e)
{
    return Object().str("texto", e.text).str("latex", e.latex).str("expr", e.expr)
        .str("estado", e.proved ? "provado" : "calculo simbolico").done();
}

/// Entry i of a list of exact forms, when there is one.
template <class T>
const T* exactAt(const std::vector<T>* list, std::size_t i)
{
    // Gives null when the list is absent or i runs past its end, so items beyond a shorter list of
    // exact forms simply get no exact field.
    return list && i < list->size() ? &(*list)[i] : nullptr;
}

void exactPointJson(Object& o, const ExactPoint* p)
{
    // Each coordinate is added only when the point exists and that coordinate is present.
    if (p && p->x)
        o.field("exato_x", exactJson(*p->x));
    if (p && p->y)
        o.field("exato_y", exactJson(*p->y));
}

std::string rootsJson(const std::vector<Root>& roots, const std::vector<std::optional<ExactForm>>* exact = nullptr)
{
    // array() calls the lambda once per root, in order, so i counts the roots and the k-th root
    // takes the k-th exact form.
    std::size_t i = 0;
    return array(roots, [&](const Root& r) {
        Object o;
        o.num("x", r.x).num("de", r.from).num("ate", r.to).str("estado", standingJson(r.standing));
        if (!r.why.empty())
            o.str("porque", r.why);
        // An entry that exists but holds no form (nullopt) adds no field.
        if (const auto* e = exactAt(exact, i++); e && *e)
            o.field("exato_x", exactJson(**e));
        return o.done();
    });
}

// Unlike number(), this writes an infinity chosen by a flag, not by a value.
std::string infinity(bool plus) { return plus ? "\"+inf\"" : "\"-inf\""; }

std::string limitsJson(const std::vector<ExactLimit>& limits)
{
    return array(limits, [](const ExactLimit& l) {
        Object o;
        // A limit at a point writes its abscissa as a number; any other place is +∞ when it is
        // PlusInfinity and −∞ otherwise.
        o.field("em", l.where == ExactLimit::Where::Point ? number(l.at) : infinity(l.where == ExactLimit::Where::PlusInfinity));
        o.str("lado", l.fromLeft ? "esquerda" : "direita");
        if (l.value == ExactLimit::Value::Finite) {
            o.num("valor", l.number);
            if (l.form)
                o.field("exato", exactJson(*l.form));
        } else {
            // A limit that is not finite is +∞ when it is PlusInfinity and −∞ for any other value.
            o.field("valor", infinity(l.value == ExactLimit::Value::PlusInfinity));
        }
        // Every limit from the algebra is marked as symbolic calculation.
        return o.str("estado", "calculo simbolico").done();
    });
}

std::string signsJson(const std::vector<SignPiece>& pieces)
{
    return array(pieces, [](const SignPiece& p) { return Object().num("de", p.from).num("ate", p.to).str("sinal", signWord(p.sign)).done(); });
}

// Stable ASCII tags for the statement kinds; any value the switch does not list becomes "?".
const char* kindJson(StatementKind k)
{
    switch (k) {
    case StatementKind::Domain: return "dominio";
    case StatementKind::Value: return "valor";
    case StatementKind::Zero: return "zero";
    case StatementKind::ZeroStretch: return "nula_em_intervalo";
    case StatementKind::Sign: return "sinal";
    case StatementKind::Monotony: return "monotonia";
    case StatementKind::Concavity: return "concavidade";
    case StatementKind::Extremum: return "extremo";
    case StatementKind::Inflection: return "inflexao";
    case StatementKind::Corner: return "ponto_anguloso";
    case StatementKind::Discontinuity: return "descontinuidade";
    case StatementKind::Hole: return "ponto_removivel";
    case StatementKind::VerticalAsymptote: return "assintota_vertical";
    case StatementKind::Asymptote: return "assintota";
    case StatementKind::Limit: return "limite";
    case StatementKind::Undecided: return "por_decidir";
    case StatementKind::ToolAnswer: return "ferramenta";
    }
    return "?";
}

const char* propertyJson(Property p)
{
    switch (p) {
    // None maps to the empty string, but statementJson only writes a property when it is not None.
    case Property::None: return "";
    case Property::Positive: return "positivo";
    case Property::Negative: return "negativo";
    case Property::Null: return "nulo";
    case Property::Unknown: return "?";
    case Property::Increasing: return "crescente";
    case Property::Decreasing: return "decrescente";
    case Property::Constant: return "constante";
    case Property::ConcaveUp: return "cima";
    case Property::ConcaveDown: return "baixo";
    case Property::Straight: return "nenhuma";
    case Property::Maximum: return "maximo";
    case Property::Minimum: return "minimo";
    case Property::Neither: return "estacionario";
    case Property::Horizontal: return "horizontal";
    case Property::Oblique: return "obliqua";
    }
    return "?";
}

std::string numberJson(const Number& n)
{
    // Infinite values and missing bounds as text, which JSON numbers cannot hold.
    const auto value = [](double v) { return std::isfinite(v) ? number(v) : quoted(v > 0 ? "+inf" : v < 0 ? "-inf" : "nan"); };
    // Unlike number(), the local helper writes NaN as the string "nan" rather than null, so a
    // missing bound stays visible as text.
    Object o;
    o.field("valor", value(n.value)).flag("exacto", n.exact).field("de", value(n.lower)).field("ate", value(n.upper)).str("escrito", numberText(n));
    if (n.form)
        o.field("exato", exactJson(*n.form));
    return o.done();
}


std::string statementJson(const Statement& st)
{
    Object o;
    o.str("tipo", kindJson(st.kind));
    if (st.property != Property::None)
        o.str("propriedade", propertyJson(st.property));
    // The order of the derivative is written only for the kinds that concern f, f' or f'' by
    // order.
    switch (st.kind) {
    case StatementKind::Zero:
    case StatementKind::ZeroStretch:
    case StatementKind::Sign:
    case StatementKind::Undecided: o.num("ordem", st.order); break;
    default: break;
    }
    // Kinds that cover a stretch carry an interval, an asymptote carries its line, and every other
    // kind (Zero, Extremum, Hole, Limit, breaks) carries a point x with an optional y.
    switch (st.kind) {
    case StatementKind::Domain:
    case StatementKind::ZeroStretch:
    case StatementKind::Sign:
    case StatementKind::Monotony:
    case StatementKind::Concavity:
    case StatementKind::Undecided:
        o.field("intervalo", Object()
                                 .field("de", numberJson(st.interval.from.at))
                                 .flag("fechado_de", st.interval.from.closed)
                                 .field("ate", numberJson(st.interval.to.at))
                                 .flag("fechado_ate", st.interval.to.closed)
                                 .done());
        break;
    case StatementKind::Asymptote:
        o.field("m", numberJson(st.m)).field("b", numberJson(st.b)).num("visto_ate", st.seenAt);
        break;
    default:
        o.field("x", numberJson(st.x));
        if (st.hasY)
            o.field("y", numberJson(st.y));
        break;
    }
    // Hole and Limit also carry the limit value, written beside their x from the default branch
    // above.
    if (st.kind == StatementKind::Hole || st.kind == StatementKind::Limit)
        o.field("limite", numberJson(st.limit));
    if (st.kind == StatementKind::Limit || st.kind == StatementKind::VerticalAsymptote || st.kind == StatementKind::Asymptote)
        o.str("lado", st.side == Side::Left ? "esquerda" : "direita");
    o.str("estado", standingJson(st.standing));
    if (!st.why.empty())
        o.str("porque", st.why);
    // The readable sentence comes from sentence() in format.h and is always the last field.
    return o.str("texto", sentence(st)).done();
}

/// The extrema, the monotony, the inflection points, the concavity and the asymptotes, with
/// their exact forms when given.
void pointsJson(Object& o, const FunctionStudy& s, const ExactStudy* exact)
{
    // Counts the extrema as array() visits them in order, so the k-th extremum gets the k-th exact
    // point.
    std::size_t extremum = 0;
    o.field("extremos", array(s.extrema, [&](const Extremum& e) {
        Object x;
        x.str("tipo", extremumWord(e.kind)).num("x", e.x).num("y", e.y).str("estado", standingJson(e.standing)).num("de", e.from).num("ate", e.to);
        // exactAt returns null when no exact study is given, so exactPointJson then adds nothing.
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
        // A vertical asymptote has only its abscissa. The other kinds carry slope, intercept and
        // the |x| up to which the line was seen.
        if (a.kind == Asymptote::Kind::Vertical)
            x.num("x", a.x);
        else
            x.num("m", a.m).num("b", a.b).num("visto_ate", a.seenAt);
        x.str("estado", standingJson(a.standing));
        // As with the zeros, the index advances for every asymptote, so the forms stay aligned
        // even where one is empty.
        if (const auto* e = exactAt(exact ? &exact->asymptotes : nullptr, asymptote++); e && *e)
            x.field("exato", exactJson(**e));
        return x.done();
    }));
}

/// A function by branches: its branches, and its continuity and derivability at each junction.
void branchesJson(Object& o, const StudyStatements& statements)
{
    // Branch bounds may be infinite, so infinite ones are written as quoted strings.
    const auto bound = [](double v) { return std::isfinite(v) ? number(v) : quoted(v > 0 ? "+inf" : "-inf"); };
    o.field("ramos", array(statements.branches, [&](const Branch& br) {
        return Object()
            .str("expressao", br.expression)
            .str("condicao", br.condition)
            .field("intervalos", array(br.intervals, [&](const BranchInterval& i) {
                return Object()
                    .field("de", bound(i.lo))
                    .flag("fechado_de", i.loClosed)
                    .field("ate", bound(i.hi))
                    .flag("fechado_ate", i.hiClosed)
                    .str("escrito", branchIntervalText(i))
                    .done();
            }))
            .done();
    }));
    // A junction side without a known value is JSON null.
    const auto side = [](const JunctionSide& j) { return j.known ? numberJson(j.value) : std::string("null"); };
    o.field("continuidade", array(statements.junctions, [&](const Junction& j) {
        return Object()
            .field("x", numberJson(j.x))
            .field("valor", j.defined ? numberJson(j.value) : std::string("null"))
            .field("limite_esquerda", side(j.left))
            .field("limite_direita", side(j.right))
            .flag("continua", j.continuous)
            .str("estado", standingJson(j.continuity))
            .str("texto", continuitySentence(j))
            .done();
    }));
    // Walks the same junction list as "continuidade", so the two arrays line up index by index.
    o.field("derivabilidade", array(statements.junctions, [&](const Junction& j) {
        return Object()
            .field("x", numberJson(j.x))
            .field("derivada_esquerda", side(j.derivativeLeft))
            .field("derivada_direita", side(j.derivativeRight))
            .flag("derivavel", j.derivable)
            .str("estado", standingJson(j.derivability))
            .str("texto", derivabilitySentence(j))
            .done();
    }));
}

} // namespace

// Fields come in a fixed order. Exact forms, limits and their status are added only when exact is
// given, and the result ends with a newline.
std::string studyJson(const FunctionStudy& s, const ExactStudy* exact)
{
    Object o;
    o.str("expressao", s.expression);
    o.field("janela", numberPair(s.xmin, s.xmax));
    o.flag("graus", s.degrees);
    // Each domain piece gives its ends and whether each end is closed.
    o.field("dominio", array(s.domain, [](const DomainPiece& d) {
        return Object().num("de", d.from).num("ate", d.to).flag("fechado_de", d.closedFrom).flag("fechado_ate", d.closedTo).done();
    }));
    o.field("zeros", rootsJson(s.zeros, exact ? &exact->zeros : nullptr));
    o.field("sinal", signsJson(s.sign));
    pointsJson(o, s, exact);
    o.field("nao_resolvido", array(s.undecided, [](const Undecided& d) {
        return Object().num("de", d.from).num("ate", d.to).str("porque", d.why).num("ordem", d.order).done();
    }));
    // An empty "dominio" proves an empty domain only where nothing is left undecided about it.
    o.flag("dominio_por_decidir", undecidedFor(s.undecided, -1));
    // Beyond the fields above: the zeros and signs of f' and f'', the points where f or f'
    // is not continuous, and whether the study ran to its end.
    o.field("zeros_derivada", rootsJson(s.derivativeZeros, exact ? &exact->derivativeZeros : nullptr));
    o.field("sinal_derivada", signsJson(s.derivativeSign));
    o.field("zeros_segunda_derivada", rootsJson(s.secondZeros, exact ? &exact->secondZeros : nullptr));
    o.field("sinal_segunda_derivada", signsJson(s.secondSign));
    // A junction of branches has its own verdicts under "continuidade" and "derivabilidade": the
    // study's own "may not be continuous there" is not repeated beside them.
    StudyStatements statements = statementsOf(s);
    // Tests a break's x against every junction with atPoint, the same test used later to drop
    // statements.
    const auto atJunction = [&](double x) {
        return std::any_of(statements.junctions.begin(), statements.junctions.end(), [&](const Junction& j) { return atPoint(j, x); });
    };
    std::vector<Break> breaks;
    // Breaks at a junction are copied out, leaving s.breaks itself unchanged.
    std::copy_if(s.breaks.begin(), s.breaks.end(), std::back_inserter(breaks), [&](const Break& b) { return !atJunction(b.x); });
    o.field("quebras", array(breaks, [](const Break& b) {
        return Object().num("x", b.x).str("tipo", b.ofDerivative ? "ponto_anguloso" : "descontinuidade").done();
    }));
    o.flag("completo", s.complete);
    // Written only when at least one end of the proved range is finite.
    if (std::isfinite(s.provedFrom) || std::isfinite(s.provedTo))
        o.field("provado_em", numberPair(s.provedFrom, s.provedTo));
    // Written only for a positive period, whose exact form is then always taken from periodForm.
    if (s.period > 0)
        o.field("periodo", Object().num("valor", s.period).field("exato", exactJson(s.periodForm)).str("estado", standingJson(Standing::Symbolic)).done());
    // The same study as the statements every output renders, each with its sentence.
    if (exact) {
        // The exact forms are attached to the statements before they are rendered, so those under
        // "enunciados" show them only when exact is given.
        attachExactForms(statements, s, *exact);
        o.field("limites", limitsJson(exact->limits));
        o.str("formas_exatas", exact->complete ? "completas" : "nao encontradas a tempo");
    }
    // Drops the discontinuities and corners that fall on junctions, because branchesJson reports
    // those points with its own verdicts.
    std::erase_if(statements.items, [&](const Statement& st) {
        return (st.kind == StatementKind::Discontinuity || st.kind == StatementKind::Corner) && atJunction(st.x.value);
    });
    o.field("enunciados", array(statements.items, [](const Statement& st) { return statementJson(st); }));
    // "ramos", "continuidade" and "derivabilidade" appear only for a function given by branches.
    if (!statements.branches.empty())
        branchesJson(o, statements);
    // The trailing newline ends the output as one line of text.
    return o.done() + "\n";
}

} // namespace zelvora::calculus
